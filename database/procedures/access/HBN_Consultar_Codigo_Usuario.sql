PROCEDURE HBN_Consultar_Codigo_Usuario (@Codigo_Usuario VARCHAR(20))
AS
SELECT *
FROM VW_USUARIO_ACESSO v
WHERE @Codigo_Usuario IS NULL OR v.Codigo_Usuario = CAST(TRIM(@Codigo_Usuario) AS INTEGER)
ORDER BY v.Codigo_Usuario;
