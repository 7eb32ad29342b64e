PROCEDURE sp_FJX_PERFIL_i02 (@Codigo INTEGER, @Descricao VARCHAR(40), @Codigo_Perfil_Superior INTEGER,
    @Numero_Versao NUMERIC(10,2), @Data_Inicio_Validade DATETIME, @Usuario VARCHAR(20))
AS
INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao, Codigo_Perfil_Superior, Numero_Versao,
    Data_Inicio_Validade, Usuario_Altr)
VALUES (@Codigo, @Descricao, @Codigo_Perfil_Superior, COALESCE(@Numero_Versao, 1),
    @Data_Inicio_Validade, @Usuario);
