PROCEDURE sp_fjx_usuario_e02 (@Codigo_Usuario INTEGER, @Tipo_Exclusao INTEGER, @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Codigo_Usuario = @Codigo_Usuario);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Codigo_Usuario = @Codigo_Usuario AND Data_Hora_Altr = @Data_Hora_Altr);
DELETE FROM CNC_USUARIO WHERE Usu_Codigo_Usuario = @Codigo_Usuario;
