PROCEDURE SP_CNC_PROD_ADMIN_ALT (@Adm_Codigo_Admin VARCHAR(2), @Prod_Codigo VARCHAR(2), @Prod_Admin_Inf VARCHAR(10))
AS
-- Sets the information of the link of an administrator and a product. A pair with several
-- informations cannot tell which one changes: those are deleted and added one by one.
DECLARE @Links INTEGER;
SELECT @Links = COUNT(*) FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Prod_Codigo = @Prod_Codigo;
IF @Links = 0
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF @Links > 1
    RAISE_ERROR('A Administradora tem esse Produto com mais de uma informação: exclua a informação que não vale mais e inclua a nova.');
UPDATE CNC_PRODUTO_ADMIN SET Prod_Admin_Inf = COALESCE(@Prod_Admin_Inf, '')
 WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Prod_Codigo = @Prod_Codigo;
