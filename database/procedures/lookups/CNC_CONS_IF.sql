PROCEDURE CNC_CONS_IF (@IF_Codigo INTEGER)
AS
-- The financial institution of a number.
SELECT IF_Codigo, IF_Nome
  FROM CNC_INSTITUICAO_FINANCEIRA
 WHERE IF_Codigo = @IF_Codigo;
