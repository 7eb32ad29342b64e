PROCEDURE SP_CNC_ADMIN_EXTERNA_EXC (@AExt_Adm_Codigo_Externo VARCHAR(10))
AS
-- Deletes an external code.
IF NOT EXISTS (SELECT 1 FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = @AExt_Adm_Codigo_Externo)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
DELETE FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = @AExt_Adm_Codigo_Externo;
