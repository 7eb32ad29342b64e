PROCEDURE HBN_Consultar_Usuario (@Usuario VARCHAR(20), @Senha VARCHAR(200))
AS
-- The user of a login (or of a user code given as text: the writes read their row back
-- that way), every user when none is given. Passwords are kept only as one-way hashes, so
-- the password argument selects nothing.
SELECT u.Usu_Codigo_Usuario AS Codigo_Usuario,
       u.Usu_Digito_Verificador AS Digito_Verificador,
       u.Usu_Nome_Usuario AS Nome,
       u.Usu_Nome_Usuario,
       u.Usu_Nome_Completo,
       u.Usu_Tipo_Usuario AS Tipo_Usuario,
       u.Perf_Codigo_Interno_Perfil AS Codigo_Perfil,
       u.Perf_Codigo_Interno_Perfil AS id_perfil,
       u.Usu_Localidade AS Localidade,
       u.Usu_Lingua AS Lingua,
       u.Usu_Padrao_Hora AS Padrao_Hora,
       u.Usu_Padrao_Data AS Padrao_Data,
       u.Usu_Padrao_Numero AS Padrao_Numero,
       u.Usu_Separador_Decimal AS Separador_Decimal,
       u.Usu_Separador_Grupo AS Separador_Grupo,
       u.Usu_Padrao_Intervalo AS Padrao_Intervalo,
       u.Usu_Numero_Loja AS Numero_Loja,
       u.Usu_Tipo_Calculo AS Tipo_Calculo,
       u.Usu_Senha_Numerica AS Senha_Numerica,
       u.Usu_Data_Final_Validade_Senha AS Data_Final_Validade_Senha,
       u.Usu_Data_Cadastramento AS Data_Cadastramento,
       u.Usu_Data_Final_Validade AS Data_Final_Validade,
       u.Usu_Habilitado,
       u.Numero_Versao,
       u.Data_Inicio_Validade,
       u.Usuario_Altr,
       u.Data_Hora_Altr
FROM CNC_USUARIO u
WHERE @Usuario IS NULL OR u.Usu_Nome_Usuario = @Usuario
   OR CAST(u.Usu_Codigo_Usuario AS TEXT) = TRIM(@Usuario)
ORDER BY u.Usu_Nome_Usuario;
