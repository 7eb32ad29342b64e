PROCEDURE CNC_CONS_AJ_GRID (@Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE, @Data_Pag DATE, @Loja INTEGER,
                            @Identificador VARCHAR(20))
AS
-- The adjustments of one summary (RV) of a store: those the administrator made with the
-- summary's number and date for its forecast payment date, each with the day it was paid
-- (Data_Pagamento). Without an identifier, every one of them; with one, that one alone.
SELECT g.*
  FROM VW_AJUSTES_GRID g
 WHERE g.Adm_Codigo_Admin = @Adm
   AND g.Aj_Numero_RV = @Numero_RV
   AND g.Aj_Data_Ajuste = @Data_Ajuste
   AND g.PRec_Data_Pag = @Data_Pag
   AND g.Loj_Numero_Loja = @Loja
   AND (@Identificador IS NULL OR g.Aj_Identificador = @Identificador)
 ORDER BY g.Aj_Identificador;
