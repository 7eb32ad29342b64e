PROCEDURE SP_CNC_MOTIVOS_AJUSTE_INC (@Adm_Codigo_Admin VARCHAR(2), @Mot_Codigo VARCHAR(20), @Mot_Descricao VARCHAR(50),
    @TA_Codigo VARCHAR(2), @Usuario VARCHAR(20))
AS
-- A new adjustment reason of an administrator; an empty type is kept as none.
IF TRIM(COALESCE(@Mot_Codigo, '')) = ''
    RAISE_ERROR('É necessário informar o código do ajuste.');
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Administradora não cadastrada.');
IF NULLIF(@TA_Codigo, '') IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = @TA_Codigo)
    RAISE_ERROR('Tipo de Ajuste não cadastrado.');
IF EXISTS (SELECT 1 FROM CNC_MOTIVO_AJUSTE WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo)
    RAISE_ERROR('Já existe um registro com essa administradora e código de ajuste cadastrado.');
INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo, Usuario_Altr, Data_Hora_Altr)
VALUES (@Adm_Codigo_Admin, @Mot_Codigo, @Mot_Descricao, NULLIF(@TA_Codigo, ''), @Usuario, now_text());
