PROCEDURE SP_CNC_LOJA_INC (@Numero INTEGER, @Nome VARCHAR(20), @Descricao VARCHAR(30), @Rua VARCHAR(40),
    @Complemento VARCHAR(15), @Bairro VARCHAR(20), @Cidade VARCHAR(30), @Estado CHAR(2), @Telefone VARCHAR(14),
    @CGC VARCHAR(17), @Centro_Custo VARCHAR(20), @Reservado1 INTEGER, @Reservado2 INTEGER, @Tipo_Loja INTEGER,
    @Tipo_Operacao INTEGER, @Loja_Sup INTEGER, @Usuario VARCHAR(20), @Ativa CHAR(1), @Horario_Verao CHAR(1))
AS
-- A new store. Its number is its key in every table that names a store, so it must be a
-- number above zero; a new store has no stores below it, so its parent can only close a
-- cycle by being the store itself. The two zeros the register sends stand for nothing.
SELECT RAISE_ERROR('O número da Loja deve ser maior que zero.') WHERE COALESCE(@Numero, 0) <= 0;
SELECT RAISE_ERROR('É necessário digitar a Identificação da loja!') WHERE TRIM(COALESCE(@Nome, '')) = '';
SELECT RAISE_ERROR('Já existe um registro com esse número de Loja!')
WHERE EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Numero);
SELECT RAISE_ERROR('Já existe uma Loja com essa identificação!')
WHERE EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Nome_Loja = @Nome);
SELECT RAISE_ERROR('Uma Loja não pode ser o seu próprio Nível Superior.') WHERE @Loja_Sup = @Numero;
SELECT RAISE_ERROR('O Nível Superior escolhido não está cadastrado.')
WHERE @Loja_Sup IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Loja_Sup);
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Descricao_Loja, Loj_Rua, Loj_Complemento, Loj_Bairro,
                      Loj_Cidade, EST_Sigla, Loj_Telefone, Loj_CGC, Loj_Centro_Custo, TpLoj_Codigo_Interno_Tp_Loja,
                      TpOp_Codigo_Interno_Tp_Oper, Loj_Numero_Loja_Sup, Usuario_Altr, Loj_Ind_Ativa, Loj_Horario_Verao)
VALUES (@Numero, @Nome, @Descricao, @Rua, @Complemento, @Bairro, @Cidade, @Estado, @Telefone, @CGC, @Centro_Custo,
        @Tipo_Loja, @Tipo_Operacao, @Loja_Sup, @Usuario, COALESCE(@Ativa, 'S'), COALESCE(@Horario_Verao, 'N'));
