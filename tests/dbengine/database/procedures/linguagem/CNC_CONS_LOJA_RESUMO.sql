-- A store's name, total and number of movements, decided step by step.
PROCEDURE CNC_CONS_LOJA_RESUMO (@Loja INTEGER)
AS
DECLARE @Nome VARCHAR(40) = 'sem nome', @Total NUMERIC(15,2) = 0, @Qtde INTEGER;
SELECT @Nome = Loj_Nome FROM LOJA WHERE Loj_Codigo = @Loja; -- no row keeps 'sem nome'
SELECT @Total = COALESCE(SUM(Mov_Valor), 0), @Qtde = COUNT(*) FROM MOVIMENTO WHERE Loj_Codigo = @Loja;
IF @Qtde = 0
    SET @Nome = @Nome || ' (sem movimento)';
ELSE IF @Qtde > 1
BEGIN
    SET @Nome = UPPER(@Nome);
END
SELECT @Nome AS Nome, @Total AS Total, @Qtde AS Qtde;
