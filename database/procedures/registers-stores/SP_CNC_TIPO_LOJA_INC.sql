PROCEDURE SP_CNC_TIPO_LOJA_INC (@Nome VARCHAR(20), @Descricao VARCHAR(50), @Usuario VARCHAR(20))
AS
-- A new row of the store types; the database gives it the next internal code.
SELECT RAISE_ERROR('É necessário digitar o Tipo da Loja.') WHERE TRIM(COALESCE(@Nome, '')) = '';
SELECT RAISE_ERROR('Já existe um Tipo de Loja com esse Nome!') WHERE EXISTS (SELECT 1 FROM CNC_TIPO_LOJA WHERE TpLoj_Tipo_Loja = @Nome);
INSERT INTO CNC_TIPO_LOJA (TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Usuario_Altr) VALUES (@Nome, @Descricao, @Usuario);
