PROCEDURE SP_CNC_ADMIN_EXTERNA_INC (@AExt_Adm_Codigo_Externo VARCHAR(10), @Adm_Codigo_Admin VARCHAR(2))
AS
-- A new external code of an administrator; a code names one administrator only.
IF TRIM(COALESCE(@AExt_Adm_Codigo_Externo, '')) = ''
    RAISE_ERROR('É necessário informar o Código Externo.');
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Administradora não cadastrada.');
IF EXISTS (SELECT 1 FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = @AExt_Adm_Codigo_Externo)
    RAISE_ERROR('Código Externo já cadastrado na base de dados.');
INSERT INTO CNC_ADMIN_EXTERNA (AExt_Adm_Codigo_Externo, Adm_Codigo_Admin) VALUES (@AExt_Adm_Codigo_Externo, @Adm_Codigo_Admin);
