PROCEDURE SP_CNC_ACQUIRER_ALT (@Acq_Codigo_Acquirer VARCHAR(2), @Acq_Nome_Van VARCHAR(20), @Usuario VARCHAR(20),
    @Data_Hora_Altr DATETIME)
AS
-- Renames the VAN of an acquirer as it was read: a row changed since is refused.
IF NOT EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer
                                             AND Data_Hora_Altr = @Data_Hora_Altr)
    RAISE_ERROR('Registro alterado por outro usuário.');
IF EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE COALESCE(Acq_Nome_Van, '') = COALESCE(@Acq_Nome_Van, '')
                                         AND Acq_Codigo_Acquirer <> @Acq_Codigo_Acquirer)
    RAISE_ERROR('Já existe um Acquirer com esse Nome VAN.');
UPDATE CNC_ACQUIRER
   SET Acq_Nome_Van = @Acq_Nome_Van, Usuario_Altr = @Usuario, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer;
