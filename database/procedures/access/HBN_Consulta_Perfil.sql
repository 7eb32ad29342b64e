PROCEDURE HBN_Consulta_Perfil (@Codigo INTEGER)
AS
-- One row per profile; Cod_Sistema names a system in which the profile holds grants (the
-- first by name), Null while it holds none.
SELECT p.Codigo_Perfil AS Codigo,
       p.Descricao,
       (SELECT MIN(g.Cod_Sistema) FROM FJX_OPCAO_MENU_PERFIL g
        WHERE g.Codigo_Perfil = p.Codigo_Perfil) AS Cod_Sistema,
       p.Codigo_Perfil_Superior,
       s.Descricao AS Descricao_Superior,
       p.Numero_Versao,
       p.Data_Inicio_Validade,
       p.Usuario_Altr,
       p.Data_Hora_Altr
FROM FJX_PERFIL p
LEFT JOIN FJX_PERFIL s ON s.Codigo_Perfil = p.Codigo_Perfil_Superior
WHERE @Codigo IS NULL OR p.Codigo_Perfil = @Codigo
ORDER BY p.Codigo_Perfil;
