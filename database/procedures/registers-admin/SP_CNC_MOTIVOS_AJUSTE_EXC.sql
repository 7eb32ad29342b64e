PROCEDURE SP_CNC_MOTIVOS_AJUSTE_EXC (@Adm_Codigo_Admin VARCHAR(2), @Mot_Codigo VARCHAR(20))
AS
-- Deletes an adjustment reason that no adjustment gives.
IF NOT EXISTS (SELECT 1 FROM CNC_MOTIVO_AJUSTE WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF EXISTS (SELECT 1 FROM CNC_AJUSTES WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo)
    RAISE_ERROR('O Motivo de Ajuste não pode ser excluído: há ajustes com esse motivo.');
DELETE FROM CNC_MOTIVO_AJUSTE WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Mot_Codigo = @Mot_Codigo;
