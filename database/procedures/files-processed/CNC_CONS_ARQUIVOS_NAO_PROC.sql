PROCEDURE CNC_CONS_ARQUIVOS_NAO_PROC (@Or_Codigo VARCHAR(2), @Inicio DATETIME, @Fim DATETIME, @Lojas LIST = NULL)
AS
-- The files an origin's weekly schedule expected from @Inicio to @Fim that were not
-- processed, in one call: the day runs from @Inicio (its time of day kept) one day at a
-- time while it is not later than @Fim, and a day is expected when the origin's flag of
-- its weekday is set. An origin with one file for the whole chain expects one file of any
-- store a day (the day alone, no store); one with a file per store expects one from every
-- active store, by day then store, or, given @Lojas (a store and its hierarchy), from
-- each active store of the list, by store then day. An origin without schedule gives no
-- row. Columns: Loj_Numero_Loja, Loja (the store's name), datas.
DECLARE @Or_Loja INTEGER, @Dom INTEGER, @Seg INTEGER, @Ter INTEGER, @Qua INTEGER, @Qui INTEGER, @Sex INTEGER, @Sab INTEGER;
SELECT @Or_Loja = Or_Loja, @Dom = Or_Domingo, @Seg = Or_Segunda, @Ter = Or_Terca, @Qua = Or_Quarta,
       @Qui = Or_Quinta, @Sex = Or_Sexta, @Sab = Or_Sabado
  FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = @Or_Codigo;
CREATE TEMP TABLE #Dias (Ordem INTEGER PRIMARY KEY, Dia DATETIME, Inicio DATETIME, Fim DATETIME);
INSERT INTO #Dias (Ordem, Dia, Inicio, Fim)
WITH RECURSIVE dias (n, d) AS (
    SELECT 0, datetime(@Inicio) WHERE datetime(@Inicio) <= datetime(@Fim)
    UNION ALL
    SELECT n + 1, datetime(d, '+1 day') FROM dias WHERE datetime(d, '+1 day') <= datetime(@Fim))
SELECT n, d, date(d), date(d, '+1 day')
  FROM dias
 WHERE @Or_Loja IS NOT NULL
   AND CASE CAST(strftime('%w', d) AS INTEGER)
           WHEN 0 THEN COALESCE(@Dom, 0) WHEN 1 THEN COALESCE(@Seg, 0) WHEN 2 THEN COALESCE(@Ter, 0)
           WHEN 3 THEN COALESCE(@Qua, 0) WHEN 4 THEN COALESCE(@Qui, 0) WHEN 5 THEN COALESCE(@Sex, 0)
           ELSE COALESCE(@Sab, 0) END <> 0;
IF @Or_Loja = 1
BEGIN
    SELECT CAST(NULL AS INTEGER) AS Loj_Numero_Loja, CAST(NULL AS VARCHAR(20)) AS Loja, d.Inicio AS datas
      FROM #Dias d
     WHERE NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_PROCESSADOS ap
                        WHERE ap.Or_Codigo = @Or_Codigo
                          AND ap.AProc_Data_Movimento >= d.Inicio AND ap.AProc_Data_Movimento < d.Fim)
     ORDER BY d.Ordem;
    RETURN;
END
IF @Lojas IS NULL
BEGIN
    SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja AS Loja, d.Dia AS datas
      FROM #Dias d CROSS JOIN CNC_LOJA l
     WHERE @Or_Loja = 0 AND l.Loj_Ind_Ativa = 'S'
       AND NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_PROCESSADOS ap
                        WHERE ap.Or_Codigo = @Or_Codigo AND ap.Loj_Numero_Loja = l.Loj_Numero_Loja
                          AND ap.AProc_Data_Movimento >= d.Inicio AND ap.AProc_Data_Movimento < d.Fim)
     ORDER BY d.Ordem, l.Loj_Numero_Loja;
    RETURN;
END
SELECT l.Loj_Numero_Loja, l.Loj_Nome_Loja AS Loja, d.Dia AS datas
  FROM CNC_LOJA l CROSS JOIN #Dias d
 WHERE @Or_Loja = 0 AND in_list(l.Loj_Numero_Loja, @Lojas) = 1 AND l.Loj_Ind_Ativa = 'S'
   AND NOT EXISTS (SELECT 1 FROM CNC_ARQUIVOS_PROCESSADOS ap
                    WHERE ap.Or_Codigo = @Or_Codigo AND ap.Loj_Numero_Loja = l.Loj_Numero_Loja
                      AND ap.AProc_Data_Movimento >= d.Inicio AND ap.AProc_Data_Movimento < d.Fim)
 ORDER BY l.Loj_Numero_Loja, d.Ordem;
