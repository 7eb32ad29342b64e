PROCEDURE CNC_CONS_APROC_GRID_NPROC (@Or_Codigo VARCHAR(2), @Dia DATE, @Loja INTEGER, @Status CHAR(1) = NULL)
AS
-- The files of an origin processed on a movement day: of one store, or of any store when
-- the store is Null; of one status when it is given. No row: the expected file is missing.
SELECT ap.AProc_Id, ap.Or_Codigo, ap.Loj_Numero_Loja, ap.AProc_Data_Movimento, ap.Aproc_Ind_Status
  FROM CNC_ARQUIVOS_PROCESSADOS ap
 WHERE ap.Or_Codigo = @Or_Codigo
   AND (@Loja IS NULL OR ap.Loj_Numero_Loja = @Loja)
   AND ap.AProc_Data_Movimento >= date(@Dia)
   AND ap.AProc_Data_Movimento < date(@Dia, '+1 day')
   AND (@Status IS NULL OR ap.Aproc_Ind_Status = @Status)
 LIMIT 1;
