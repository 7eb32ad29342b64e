PROCEDURE CNC_CONS_TPOP (@Codigo INTEGER, @Nome VARCHAR(20))
AS
-- The operation types: every one, or the one with the internal code, or the one with the name.
SELECT TpOp_Codigo_Interno_Tp_Oper, TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, Data_Hora_Altr
  FROM CNC_TIPO_OPERACAO
 WHERE (@Codigo IS NULL OR TpOp_Codigo_Interno_Tp_Oper = @Codigo)
   AND (@Nome IS NULL OR TpOp_Tipo_Operacao = @Nome)
 ORDER BY TpOp_Tipo_Operacao;
