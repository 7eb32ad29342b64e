PROCEDURE CNC_CONS_HIERARQUIA (@Loja INTEGER, @Com_Loja INTEGER)
AS
-- One row, HIERARQUIA: the numbers of the stores in the hierarchy of the store, every level below it,
-- as a comma list for an IN (...) list. With @Com_Loja = 1 the store itself leads the
-- list, so it is never empty; with 0 only the stores below it come (empty when none).
SELECT COALESCE(group_concat(n, ','), '') AS HIERARQUIA
  FROM (WITH RECURSIVE abaixo (n) AS (
            SELECT Loj_Numero_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja_Sup = @Loja
            UNION
            SELECT l.Loj_Numero_Loja FROM CNC_LOJA l JOIN abaixo a ON l.Loj_Numero_Loja_Sup = a.n)
        SELECT n, ordem
          FROM (SELECT @Loja AS n, 0 AS ordem WHERE @Com_Loja = 1
                UNION
                SELECT n, 1 AS ordem FROM abaixo WHERE n <> @Loja)
         ORDER BY ordem, n);
