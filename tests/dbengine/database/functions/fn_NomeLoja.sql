-- The name of a store, "?" for an unknown one.
FUNCTION dbo.fn_NomeLoja (@Loja INTEGER) RETURNS VARCHAR(40)
AS
DECLARE @Nome VARCHAR(40);
SELECT @Nome = Loj_Nome FROM LOJA WHERE Loj_Codigo = @Loja;
IF @Nome IS NULL
    SET @Nome = '?';
RETURN @Nome;
