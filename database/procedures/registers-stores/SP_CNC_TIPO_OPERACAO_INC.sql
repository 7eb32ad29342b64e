PROCEDURE SP_CNC_TIPO_OPERACAO_INC (@Nome VARCHAR(20), @Descricao VARCHAR(50), @Usuario VARCHAR(20))
AS
-- A new row of the operation types; the database gives it the next internal code.
SELECT RAISE_ERROR('É necessário digitar o Tipo de Operação.') WHERE TRIM(COALESCE(@Nome, '')) = '';
SELECT RAISE_ERROR('Já existe um Tipo de Operação com esse Nome!') WHERE EXISTS (SELECT 1 FROM CNC_TIPO_OPERACAO WHERE TpOp_Tipo_Operacao = @Nome);
INSERT INTO CNC_TIPO_OPERACAO (TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, Usuario_Altr) VALUES (@Nome, @Descricao, @Usuario);
