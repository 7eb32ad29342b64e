PROCEDURE SP_CNC_PRODUTO_ALT (@Prod_Codigo VARCHAR(2), @Prod_Nome_Produto VARCHAR(10),
    @Prod_Descricao_Produto VARCHAR(50), @Prod_Tipo_Receita CHAR(1), @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME,
    @Prod_Int_CPag CHAR(1))
AS
-- Changes a card product as it was read (a row changed since is refused); a new name must
-- not be another product's.
IF NOT EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Codigo = @Prod_Codigo AND Data_Hora_Altr = @Data_Hora_Altr)
    RAISE_ERROR('Registro alterado por outro usuário.');
IF TRIM(COALESCE(@Prod_Nome_Produto, '')) = ''
    RAISE_ERROR('É necessário informar o nome do Produto.');
IF EXISTS (SELECT 1 FROM CNC_PRODUTO WHERE Prod_Nome_Produto = @Prod_Nome_Produto AND Prod_Codigo <> @Prod_Codigo)
    RAISE_ERROR('Já existe um produto com esse Nome.');
UPDATE CNC_PRODUTO
   SET Prod_Nome_Produto = @Prod_Nome_Produto, Prod_Descricao_Produto = NULLIF(@Prod_Descricao_Produto, ''),
       Prod_Tipo_Receita = COALESCE(@Prod_Tipo_Receita, ''), Prod_Int_CPag = CASE WHEN @Prod_Int_CPag = '1' THEN 1 ELSE 0 END,
       Usuario_Altr = @Usuario, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Prod_Codigo = @Prod_Codigo;
