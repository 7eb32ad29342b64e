-- A store's name with the version of this procedure; a test of an upgrade while a session
-- is open writes another version.
PROCEDURE CNC_CONS_VERSAO (@Loja INTEGER)
AS
SELECT 1 AS Versao, Loj_Nome FROM LOJA WHERE Loj_Codigo = @Loja;
