PROCEDURE CNC_CONS_LISTA_CRESP ()
AS
-- Every response code, for the inquiry's combo.
SELECT CR_Codigo, CR_Descricao AS Descricao
  FROM CNC_CODIGO_RESPOSTA
 ORDER BY CR_Codigo;
