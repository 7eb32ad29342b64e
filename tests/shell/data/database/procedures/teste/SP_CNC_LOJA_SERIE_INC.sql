-- Adds the stores @De to @Ate in one statement: a write long enough to be cancelled midway.
PROCEDURE SP_CNC_LOJA_SERIE_INC (@De INTEGER, @Ate INTEGER)
AS
INSERT INTO LOJA (Loj_Codigo, Loj_Nome)
WITH RECURSIVE n(i) AS (SELECT @De UNION ALL SELECT i + 1 FROM n WHERE i < @Ate)
SELECT i, 'Serie' FROM n;
