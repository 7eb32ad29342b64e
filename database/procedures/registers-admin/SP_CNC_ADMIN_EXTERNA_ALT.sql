PROCEDURE SP_CNC_ADMIN_EXTERNA_ALT (@AExt_Adm_Codigo_Externo VARCHAR(10), @Adm_Codigo_Admin VARCHAR(2))
AS
-- Moves an external code to another administrator.
IF NOT EXISTS (SELECT 1 FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = @AExt_Adm_Codigo_Externo)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Administradora não cadastrada.');
UPDATE CNC_ADMIN_EXTERNA SET Adm_Codigo_Admin = @Adm_Codigo_Admin WHERE AExt_Adm_Codigo_Externo = @AExt_Adm_Codigo_Externo;
