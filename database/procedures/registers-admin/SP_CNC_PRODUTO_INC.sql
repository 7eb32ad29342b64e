PROCEDURE SP_CNC_PRODUTO_INC (@Prod_Codigo VARCHAR(2), @Prod_Nome_Produto VARCHAR(10),
    @Prod_Descricao_Produto VARCHAR(50), @Prod_Tipo_Receita CHAR(1), @Usuario VARCHAR(20), @Prod_Int_CPag CHAR(1))
AS
-- A new card product: revenue type "T" (fee) or empty (net value), payables flag "1" or "0".
-- An empty description is kept as none.
IF TRIM(COALESCE(@Prod_Codigo, '')) = '' OR TRIM(COALESCE(@Prod_Nome_Produto, '')) = ''
    RAISE_ERROR('É necessário informar a identificação e o nome do Produto.');
IF EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('Já existe um produto com essa Identificação.');
IF EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Nome_Produto = @Prod_Nome_Produto)
    RAISE_ERROR('Já existe um produto com esse Nome.');
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Descricao_Produto, Prod_Tipo_Receita, Prod_Int_CPag,
    Usuario_Altr, Data_Hora_Altr)
VALUES (@Prod_Codigo, @Prod_Nome_Produto, NULLIF(@Prod_Descricao_Produto, ''), COALESCE(@Prod_Tipo_Receita, ''),
    CASE WHEN @Prod_Int_CPag = '1' THEN 1 ELSE 0 END, @Usuario, now_text());
