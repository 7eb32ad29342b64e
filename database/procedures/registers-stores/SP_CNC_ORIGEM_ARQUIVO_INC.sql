PROCEDURE SP_CNC_ORIGEM_ARQUIVO_INC (@Or_Codigo VARCHAR(2), @Or_Nome VARCHAR(20), @Path_Entrada VARCHAR(100), @Path_Saida VARCHAR(100),
    @Sequencial INTEGER, @Segunda INTEGER, @Terca INTEGER, @Quarta INTEGER, @Quinta INTEGER, @Sexta INTEGER,
    @Sabado INTEGER, @Domingo INTEGER, @Agrupamento INTEGER, @Nome_Executavel VARCHAR(40),
    @Path_Executavel VARCHAR(100))
AS
-- A new file origin: folders, last sequence, the weekdays on which a file is expected (1),
-- the grouping (1 one file for the chain, 0 one per store, Null no schedule) and the
-- processor executable. Code and name are unique.
SELECT RAISE_ERROR('É necessário digitar o Nome da Origem!') WHERE TRIM(COALESCE(@Or_Nome, '')) = '';
SELECT RAISE_ERROR('É necessário digitar o Código Interno!') WHERE TRIM(COALESCE(@Or_Codigo, '')) = '';
SELECT RAISE_ERROR('Já existe um Registro com esse Código Interno!')
WHERE EXISTS (SELECT 1 FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = @Or_Codigo);
SELECT RAISE_ERROR('Já existe um Registro com esse Nome de Origem!')
WHERE EXISTS (SELECT 1 FROM CNC_ORIGEM_ARQUIVO WHERE Or_Nome = @Or_Nome);
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Path_Entrada, Or_Path_Saida, Or_Sequencial, Or_Segunda,
                                Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta, Or_Sabado, Or_Domingo, Or_Loja,
                                Or_Nome_Executavel, Or_Path_Executavel)
VALUES (@Or_Codigo, @Or_Nome, @Path_Entrada, @Path_Saida, COALESCE(@Sequencial, 0), COALESCE(@Segunda, 0),
        COALESCE(@Terca, 0), COALESCE(@Quarta, 0), COALESCE(@Quinta, 0), COALESCE(@Sexta, 0), COALESCE(@Sabado, 0),
        COALESCE(@Domingo, 0), @Agrupamento, @Nome_Executavel, @Path_Executavel);
