PROCEDURE SP_CNC_ACQUIRER_INC (@Acq_Codigo_Acquirer VARCHAR(2), @Acq_Nome_Van VARCHAR(20), @Usuario VARCHAR(20))
AS
-- A new acquirer. Its VAN name is not one of another acquirer's.
IF TRIM(COALESCE(@Acq_Codigo_Acquirer, '')) = ''
    RAISE_ERROR('É necessário informar o código do Acquirer.');
IF EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = @Acq_Codigo_Acquirer)
    RAISE_ERROR('Já existe um Acquirer com esse código.');
IF EXISTS (SELECT 1 FROM CNC_ACQUIRER WHERE COALESCE(Acq_Nome_Van, '') = COALESCE(@Acq_Nome_Van, ''))
    RAISE_ERROR('Já existe um Acquirer com esse Nome VAN.');
INSERT INTO CNC_ACQUIRER (Acq_Codigo_Acquirer, Acq_Nome_Van, Usuario_Altr, Data_Hora_Altr)
VALUES (@Acq_Codigo_Acquirer, @Acq_Nome_Van, @Usuario, now_text());
