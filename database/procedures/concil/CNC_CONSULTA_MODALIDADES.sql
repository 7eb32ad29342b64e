PROCEDURE CNC_CONSULTA_MODALIDADES (@NSU INTEGER, @Adm VARCHAR(2), @Data DATE)
AS
-- The payment modalities of a transaction paid in several ways, with the value of each;
-- the transaction is found by its NSU and administrator on the day given.
SELECT mo.Mod_Descricao, m.CMod_Valor_Loja
  FROM CNC_CONCIL_TRANSACAO t
  JOIN CNC_CONCIL_MODALIDADE m ON m.Conc_Id = t.Conc_Id
  JOIN CNC_MODALIDADE mo ON mo.Mod_Codigo = m.Mod_Codigo
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU
   AND t.Conc_Data_Transacao >= @Data AND t.Conc_Data_Transacao < datetime(@Data, '+1 day')
 ORDER BY m.Mod_Codigo;
