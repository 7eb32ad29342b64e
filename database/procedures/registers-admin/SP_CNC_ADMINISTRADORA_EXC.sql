PROCEDURE SP_CNC_ADMINISTRADORA_EXC (@Adm_Codigo_Admin VARCHAR(2))
AS
-- Deletes a card administrator that no register row refers to any more.
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF EXISTS (SELECT 1 FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
   OR EXISTS (SELECT 1 FROM CNC_ADMIN_EXTERNA WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
   OR EXISTS (SELECT 1 FROM CNC_ALUGUEL_POS WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
   OR EXISTS (SELECT 1 FROM CNC_MOTIVO_AJUSTE WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('A Administradora não pode ser excluída: há produtos, códigos externos, aluguéis de POS ou motivos de ajuste ligados a ela.');
DELETE FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin;
