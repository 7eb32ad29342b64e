PROCEDURE SP_CNC_USUARIO_INC (@Login VARCHAR(20), @Nome_Completo VARCHAR(50), @Senha VARCHAR(200), @Cargo VARCHAR(30), @Setor VARCHAR(30), @Telefone VARCHAR(20), @Ramal VARCHAR(10), @Centro_Custo VARCHAR(30), @Perfil INTEGER, @Usuario VARCHAR(20), @Habilitado CHAR(1))
AS
-- A new user. The login is kept without the blanks around it: every later command of the
-- register (links, password history, dates) names the user by the trimmed login.
SELECT RAISE_ERROR('É necessário informar o nome do Usuário.')
WHERE TRIM(COALESCE(@Login, '')) = '';
SELECT RAISE_ERROR('Esse nome de Usuário já foi cadastrado!')
WHERE EXISTS (SELECT 1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = TRIM(@Login));
SELECT RAISE_ERROR('Perfil não cadastrado.')
WHERE @Perfil IS NOT NULL AND NOT EXISTS (SELECT 1 FROM FJX_PERFIL WHERE Codigo_Perfil = @Perfil);
INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Codigo_Usuario, Usu_Nome_Completo, Usu_Senha, Usu_Cargo,
                         Usu_Setor, Usu_Telefone, Usu_Ramal, Usu_Centro_Custo, Perf_Codigo_Interno_Perfil,
                         Usu_Habilitado, Usu_Qtd_Acesso_Neg, Usu_Data_Cadastramento, Usuario_Altr, Data_Hora_Altr)
VALUES (TRIM(@Login),
        (SELECT COALESCE(MAX(Usu_Codigo_Usuario), 0) + 1 FROM CNC_USUARIO),
        @Nome_Completo, @Senha, @Cargo, @Setor, @Telefone, @Ramal, @Centro_Custo, @Perfil,
        CASE WHEN UPPER(@Habilitado) = 'S' THEN 'S' ELSE 'N' END,
        0,
        now_text(),
        @Usuario,
        now_text());
