PROCEDURE SP_CNC_ORIGEM_ARQUIVO_ALT (@Or_Codigo VARCHAR(2), @Or_Nome VARCHAR(20), @Path_Entrada VARCHAR(100), @Path_Saida VARCHAR(100),
    @Sequencial INTEGER, @Segunda INTEGER, @Terca INTEGER, @Quarta INTEGER, @Quinta INTEGER, @Sexta INTEGER,
    @Sabado INTEGER, @Domingo INTEGER, @Agrupamento INTEGER, @Nome_Executavel VARCHAR(40),
    @Path_Executavel VARCHAR(100))
AS
-- Changes the file origin of the code; its name may change and stays unique.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = @Or_Codigo);
SELECT RAISE_ERROR('É necessário digitar o Nome da Origem!') WHERE TRIM(COALESCE(@Or_Nome, '')) = '';
SELECT RAISE_ERROR('É necessário digitar o Código Interno!') WHERE TRIM(COALESCE(@Or_Codigo, '')) = '';
SELECT RAISE_ERROR('Já existe um Registro com esse Nome de Origem!')
WHERE EXISTS (SELECT 1 FROM CNC_ORIGEM_ARQUIVO WHERE Or_Nome = @Or_Nome AND Or_Codigo <> @Or_Codigo);
UPDATE CNC_ORIGEM_ARQUIVO
   SET Or_Nome = @Or_Nome, Or_Path_Entrada = @Path_Entrada, Or_Path_Saida = @Path_Saida,
       Or_Sequencial = COALESCE(@Sequencial, 0), Or_Segunda = COALESCE(@Segunda, 0), Or_Terca = COALESCE(@Terca, 0),
       Or_Quarta = COALESCE(@Quarta, 0), Or_Quinta = COALESCE(@Quinta, 0), Or_Sexta = COALESCE(@Sexta, 0),
       Or_Sabado = COALESCE(@Sabado, 0), Or_Domingo = COALESCE(@Domingo, 0), Or_Loja = @Agrupamento,
       Or_Nome_Executavel = @Nome_Executavel, Or_Path_Executavel = @Path_Executavel
 WHERE Or_Codigo = @Or_Codigo;
