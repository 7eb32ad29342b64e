PROCEDURE sp_CNC_Justificativas_exc (@Codigo INTEGER)
AS
-- Deletes a justification that no manual reconciliation gives.
SELECT RAISE_ERROR('A Justificativa foi usada em conciliações manuais e não pode ser excluída.')
WHERE EXISTS (SELECT 1 FROM CNC_CONCIL_MANUAL WHERE just_codigo = @Codigo);
DELETE FROM CNC_JUSTIFICATIVA WHERE just_codigo = @Codigo;
