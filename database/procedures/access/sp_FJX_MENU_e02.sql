PROCEDURE sp_FJX_MENU_e02 (@Codigo INTEGER, @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_MENU WHERE Codigo = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_MENU WHERE Codigo = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
DELETE FROM FJX_MENU WHERE Codigo = @Codigo;
