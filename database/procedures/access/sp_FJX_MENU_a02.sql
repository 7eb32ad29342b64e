PROCEDURE sp_FJX_MENU_a02 (@Codigo INTEGER, @Descricao VARCHAR(60), @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_MENU WHERE Codigo = @Codigo);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM FJX_MENU WHERE Codigo = @Codigo AND Data_Hora_Altr = @Data_Hora_Altr);
UPDATE FJX_MENU
SET Descricao = @Descricao, Usuario_Altr = @Usuario, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
WHERE Codigo = @Codigo;
