PROCEDURE CNC_CONS_PREC_GRID (@Adm VARCHAR(2), @Loja INTEGER, @Numero_RO VARCHAR(40), @Data_RO DATE, @Data_Pag DATE)
AS
-- One forecast by its key (administrator, store, RO number, RO date, payment date), with
-- the names, bank data, values and statuses its detail shows. No row when the key names
-- none (an RO number longer than the column's names none).
SELECT p.*
  FROM VW_Previsao_Recebimento_GRID p
 WHERE p.Adm_Codigo_Admin = @Adm
   AND p.Loj_Numero_Loja = @Loja
   AND p.PRec_Numero_RO = @Numero_RO
   AND p.PRec_Data_RO = @Data_RO
   AND p.PRec_Data_Pag = @Data_Pag;
