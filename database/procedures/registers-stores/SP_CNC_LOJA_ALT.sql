PROCEDURE SP_CNC_LOJA_ALT (@Numero INTEGER, @Nome VARCHAR(20), @Descricao VARCHAR(30), @Rua VARCHAR(40),
    @Complemento VARCHAR(15), @Bairro VARCHAR(20), @Cidade VARCHAR(30), @Estado CHAR(2), @Telefone VARCHAR(14),
    @CGC VARCHAR(17), @Centro_Custo VARCHAR(20), @Reservado1 INTEGER, @Reservado2 INTEGER, @Tipo_Loja INTEGER,
    @Tipo_Operacao INTEGER, @Loja_Sup INTEGER, @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME, @Ativa CHAR(1),
    @Horario_Verao CHAR(1))
AS
-- Changes the store of the number, refused when someone changed it since it was read. The
-- identification may change but stays unique; the parent may be neither the store itself
-- nor a store below it, which would close a cycle in the store hierarchy.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Numero);
SELECT RAISE_ERROR('Registro alterado por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Numero AND Data_Hora_Altr = @Data_Hora_Altr);
SELECT RAISE_ERROR('É necessário digitar a Identificação da loja!') WHERE TRIM(COALESCE(@Nome, '')) = '';
SELECT RAISE_ERROR('Já existe uma Loja com essa identificação!')
WHERE EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Nome_Loja = @Nome AND Loj_Numero_Loja <> @Numero);
SELECT RAISE_ERROR('Uma Loja não pode ser o seu próprio Nível Superior.') WHERE @Loja_Sup = @Numero;
SELECT RAISE_ERROR('O Nível Superior escolhido não está cadastrado.')
WHERE @Loja_Sup IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Loja_Sup);
SELECT RAISE_ERROR('O Nível Superior escolhido está abaixo desta Loja na hierarquia.')
WHERE @Loja_Sup IN (WITH RECURSIVE abaixo (n) AS (
                        SELECT Loj_Numero_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja_Sup = @Numero
                        UNION
                        SELECT l.Loj_Numero_Loja FROM CNC_LOJA l JOIN abaixo a ON l.Loj_Numero_Loja_Sup = a.n)
                    SELECT n FROM abaixo);
UPDATE CNC_LOJA
   SET Loj_Nome_Loja = @Nome, Loj_Descricao_Loja = @Descricao, Loj_Rua = @Rua, Loj_Complemento = @Complemento,
       Loj_Bairro = @Bairro, Loj_Cidade = @Cidade, EST_Sigla = @Estado, Loj_Telefone = @Telefone, Loj_CGC = @CGC,
       Loj_Centro_Custo = @Centro_Custo, TpLoj_Codigo_Interno_Tp_Loja = @Tipo_Loja,
       TpOp_Codigo_Interno_Tp_Oper = @Tipo_Operacao, Loj_Numero_Loja_Sup = @Loja_Sup, Usuario_Altr = @Usuario,
       Loj_Ind_Ativa = COALESCE(@Ativa, 'S'), Loj_Horario_Verao = COALESCE(@Horario_Verao, 'N'),
       Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Loj_Numero_Loja = @Numero;
