PROCEDURE sp_FJX_MENU_i02 (@Codigo INTEGER, @Descricao VARCHAR(60), @Usuario VARCHAR(20))
AS
INSERT INTO FJX_MENU (Codigo, Descricao, Usuario_Altr) VALUES (@Codigo, @Descricao, @Usuario);
