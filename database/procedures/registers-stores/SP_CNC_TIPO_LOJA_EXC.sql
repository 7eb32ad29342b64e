PROCEDURE SP_CNC_TIPO_LOJA_EXC (@Codigo INTEGER, @Data_Hora_Altr DATETIME)
AS
-- Deletes the row of the internal code, unless someone changed it since it was read or a
-- store still has it.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_LOJA WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_TIPO_LOJA WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('O Tipo de Loja está associado a lojas e não pode ser excluído.')
WHERE EXISTS (SELECT 1 FROM CNC_LOJA WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo);
DELETE FROM CNC_TIPO_LOJA WHERE TpLoj_Codigo_Interno_Tp_Loja = @Codigo;
