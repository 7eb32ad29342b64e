PROCEDURE CNC_CONS_CR (@CR_Codigo VARCHAR(3))
AS
-- The response code of a transaction.
SELECT CR_Codigo, CR_Descricao
  FROM CNC_CODIGO_RESPOSTA
 WHERE CR_Codigo = @CR_Codigo;
