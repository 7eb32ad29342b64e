PROCEDURE HBN_Consultar_Usuario_Codigo (@Codigo_Usuario INTEGER)
AS
SELECT *
FROM VW_USUARIO_ACESSO v
WHERE @Codigo_Usuario IS NULL OR v.Codigo_Usuario = @Codigo_Usuario
ORDER BY v.Codigo_Usuario;
