PROCEDURE CNC_CONS_FCONT (@Mes INTEGER, @Ano INTEGER)
AS
-- The accounting closing of a month (its current state, the highest sequence, first), of
-- a year, or of every month. No row: the month is open.
SELECT FCont_Data,
       FCont_Sequencial,
       FCont_Status,
       FCont_Status_Proc,
       strftime('%m/%Y', FCont_Data) AS MES_ANO,
       CASE FCont_Status WHEN 0 THEN 'Aberto' ELSE 'Fechado' END AS DESC_STATUS,
       CASE FCont_Status_Proc WHEN 0 THEN 'Habilitado' ELSE 'Desabilitado' END AS DESC_STATUS_PROC,
       Usuario_Altr,
       Data_Hora_Altr
  FROM CNC_FECHAMENTO_CONTABIL
 WHERE (@Ano IS NULL OR FCont_Data >= printf('%04d-01-01 00:00:00', @Ano) AND FCont_Data < printf('%04d-01-01 00:00:00', @Ano + 1))
   AND (@Mes IS NULL OR CAST(strftime('%m', FCont_Data) AS INTEGER) = @Mes)
 ORDER BY FCont_Data, FCont_Sequencial DESC;
