PROCEDURE SP_CNC_TIPO_OPERACAO_EXC (@Codigo INTEGER, @Data_Hora_Altr DATETIME)
AS
-- Deletes the row of the internal code, unless someone changed it since it was read or a
-- store still has it.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_OPERACAO WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_OPERACAO WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('O Tipo de Operação está associado a lojas e não pode ser excluído.')
WHERE EXISTS (SELECT 1 FROM CNC_LOJA WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo);
DELETE FROM CNC_TIPO_OPERACAO WHERE TpOp_Codigo_Interno_Tp_Oper = @Codigo;
