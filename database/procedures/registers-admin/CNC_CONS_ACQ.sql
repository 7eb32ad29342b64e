PROCEDURE CNC_CONS_ACQ (@Acq_Codigo_Acquirer VARCHAR(2), @Acq_Nome_Van VARCHAR(20))
AS
-- Acquirers: every one, or the one of a code, or those of a VAN name.
SELECT a.Acq_Codigo_Acquirer, a.Acq_Nome_Van, a.Usuario_Altr, a.Data_Hora_Altr
  FROM CNC_ACQUIRER a
 WHERE (@Acq_Codigo_Acquirer IS NULL OR a.Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
   AND (@Acq_Nome_Van IS NULL OR COALESCE(a.Acq_Nome_Van, '') = @Acq_Nome_Van)
 ORDER BY a.Acq_Codigo_Acquirer;
