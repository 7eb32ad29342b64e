PROCEDURE CNC_CONS_PREC_RECEBIMENTO (@Data_Ini DATE, @Data_Fim DATE, @Adm VARCHAR(2), @Lojas LIST, @Banco INTEGER)
AS
-- The forecasts that receipts settle: those of the administrator and the stores of the
-- list, paid through the bank on a day of the period (the day the money arrived, else the
-- forecast's payment date). MF carries the financial status under the name the lists bind.
SELECT p.*, p.PRec_Conc_Admin_Mov_Financ AS MF
  FROM VW_Previsao_Recebimento_GRID p
 WHERE p.Adm_Codigo_Admin = @Adm
   AND p.Loj_Numero_Loja IN (SELECT value FROM json_each(@Lojas))
   AND p.PRec_Banco = @Banco
   AND COALESCE(p.PRec_Data_Pag_Real, p.PRec_Data_Pag) BETWEEN @Data_Ini AND @Data_Fim
 ORDER BY p.Loj_Numero_Loja, p.PRec_Data_RO, p.PRec_Numero_RO, p.PRec_Numero_Parcela;
