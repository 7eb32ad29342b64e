PROCEDURE SP_CNC_PROD_ADMIN_EXC (@Adm_Codigo_Admin VARCHAR(2), @Prod_Codigo VARCHAR(2), @Prod_Admin_Inf VARCHAR(10))
AS
-- Deletes the link of the three values.
IF NOT EXISTS (SELECT 1 FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Prod_Codigo = @Prod_Codigo
                                                 AND Prod_Admin_Inf = COALESCE(@Prod_Admin_Inf, ''))
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
DELETE FROM CNC_PRODUTO_ADMIN
 WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Prod_Codigo = @Prod_Codigo AND Prod_Admin_Inf = COALESCE(@Prod_Admin_Inf, '');
