PROCEDURE CNC_ATU_USUARIO (@Habilitado CHAR(1), @Data_Acesso DATE, @Data_Ativacao DATE, @Senha VARCHAR(200),
    @Qtd_Acesso_Neg INTEGER, @Login VARCHAR(20))
AS
-- The login's status changes: a NULL argument keeps its column. A new password or a new
-- enabled flag is a change of the row that the user register must notice, so it moves the
-- row's last-change timestamp; the last access and the failure count do not.
UPDATE CNC_USUARIO
SET Usu_Habilitado = COALESCE(@Habilitado, Usu_Habilitado),
    Usu_Data_Acesso = COALESCE(@Data_Acesso, Usu_Data_Acesso),
    Usu_Data_Ativacao = COALESCE(@Data_Ativacao, Usu_Data_Ativacao),
    Usu_Senha = COALESCE(@Senha, Usu_Senha),
    Usu_Qtd_Acesso_Neg = COALESCE(@Qtd_Acesso_Neg, Usu_Qtd_Acesso_Neg),
    Data_Hora_Altr = CASE WHEN @Senha IS NULL AND @Habilitado IS NULL THEN Data_Hora_Altr
                          ELSE next_change_time(Data_Hora_Altr) END
WHERE Usu_Nome_Usuario = @Login;
