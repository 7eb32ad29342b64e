PROCEDURE SP_CNC_PROD_ADMIN_INC (@Adm_Codigo_Admin VARCHAR(2), @Prod_Codigo VARCHAR(2), @Prod_Admin_Inf VARCHAR(10))
AS
-- Links a product to an administrator with an information (none is kept as the empty text).
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Administradora não cadastrada.');
IF NOT EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('Produto não cadastrado.');
IF EXISTS (SELECT 1 FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Prod_Codigo = @Prod_Codigo
                                             AND Prod_Admin_Inf = COALESCE(@Prod_Admin_Inf, ''))
    RAISE_ERROR('Relacionamento já cadastrado na base de dados.');
INSERT INTO CNC_PRODUTO_ADMIN (Adm_Codigo_Admin, Prod_Codigo, Prod_Admin_Inf)
VALUES (@Adm_Codigo_Admin, @Prod_Codigo, COALESCE(@Prod_Admin_Inf, ''));
