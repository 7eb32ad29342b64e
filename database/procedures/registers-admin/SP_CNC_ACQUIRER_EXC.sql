PROCEDURE SP_CNC_ACQUIRER_EXC (@Acq_Codigo_Acquirer VARCHAR(2), @Data_Hora_Altr DATETIME)
AS
-- Deletes an acquirer as it was read, unless an administrator still names it.
IF NOT EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer
                                             AND Data_Hora_Altr = @Data_Hora_Altr)
    RAISE_ERROR('Registro alterado por outro usuário.');
IF EXISTS (SELECT 1 FROM CNC_Administradora WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
    RAISE_ERROR('O Acquirer não pode ser excluído: há administradoras ligadas a ele.');
DELETE FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer;
