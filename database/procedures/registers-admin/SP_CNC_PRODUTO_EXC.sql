PROCEDURE SP_CNC_PRODUTO_EXC (@Prod_Codigo VARCHAR(2))
AS
-- Deletes a card product that no administrator has as its default or among its products.
IF NOT EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF EXISTS (SELECT 1 FROM CNC_Administradora WHERE Prod_Codigo = @Prod_Codigo)
   OR EXISTS (SELECT 1 FROM CNC_PRODUTO_ADMIN WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('O Produto não pode ser excluído: há administradoras ligadas a ele.');
DELETE FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo;
