PROCEDURE HBN_Consultar_Menu (@Codigo INTEGER)
AS
SELECT Codigo, Descricao, Usuario_Altr, Data_Hora_Altr
FROM FJX_MENU
WHERE @Codigo IS NULL OR Codigo = @Codigo
ORDER BY Codigo;
