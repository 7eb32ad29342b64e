PROCEDURE CNC_CONS_PROD (@Prod_Codigo VARCHAR(2), @Prod_Nome_Produto VARCHAR(10))
AS
-- Products: every one, or the one of a code or name.
SELECT p.*
  FROM CNC_PRODUTO p
 WHERE (@Prod_Codigo IS NULL OR p.Prod_Codigo = @Prod_Codigo)
   AND (@Prod_Nome_Produto IS NULL OR p.Prod_Nome_Produto = @Prod_Nome_Produto)
 ORDER BY p.Prod_Nome_Produto;
