PROCEDURE SP_CNC_MOTIVOS_AJUSTE_ALT (@Adm_Codigo_Admin VARCHAR(2), @Mot_Codigo VARCHAR(20), @Mot_Descricao VARCHAR(50),
    @TA_Codigo VARCHAR(2), @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
-- Changes the description and the type of a reason as it was read: a row changed since is
-- refused.
IF NOT EXISTS (SELECT 1 FROM CNC_MOTIVO_AJUSTE WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_MOTIVO_AJUSTE WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo
                                                 AND Data_Hora_Altr = @Data_Hora_Altr)
    RAISE_ERROR('Registro alterado por outro usuário.');
IF NULLIF(@TA_Codigo, '') IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = @TA_Codigo)
    RAISE_ERROR('Tipo de Ajuste não cadastrado.');
UPDATE CNC_MOTIVO_AJUSTE
   SET Mot_Descricao = @Mot_Descricao, TA_Codigo = NULLIF(@TA_Codigo, ''), Usuario_Altr = @Usuario,
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo;
