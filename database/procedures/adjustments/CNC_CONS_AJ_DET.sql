PROCEDURE CNC_CONS_AJ_DET (@Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE, @Data_Pag DATE, @Loja INTEGER,
                           @Identificador VARCHAR(20))
AS
-- One adjustment in full, by its key: the adjustment's day (whatever its time of day) and
-- its forecast payment day, with the names of its administrator, stores, reason, type and
-- product.
SELECT g.*
  FROM VW_AJUSTES_GRID g
 WHERE g.Adm_Codigo_Admin = @Adm
   AND g.Aj_Numero_RV = @Numero_RV
   AND g.Aj_Data_Ajuste >= @Data_Ajuste AND g.Aj_Data_Ajuste < datetime(@Data_Ajuste, '+1 day')
   AND g.PRec_Data_Pag = @Data_Pag
   AND g.Loj_Numero_Loja = @Loja
   AND g.Aj_Identificador = @Identificador;
