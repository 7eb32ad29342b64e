PROCEDURE SP_CNC_TIPO_AJUSTE_EXC (@TA_Codigo VARCHAR(2))
AS
-- Deletes an adjustment type that no adjustment reason belongs to.
IF NOT EXISTS (SELECT 1 FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = TRIM(@TA_Codigo))
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF EXISTS (SELECT 1 FROM CNC_MOTIVO_AJUSTE WHERE TA_Codigo = TRIM(@TA_Codigo))
    RAISE_ERROR('O Tipo de Ajuste não pode ser excluído: há motivos de ajuste desse tipo.');
DELETE FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = TRIM(@TA_Codigo);
