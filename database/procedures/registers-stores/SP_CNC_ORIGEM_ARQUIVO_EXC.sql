PROCEDURE SP_CNC_ORIGEM_ARQUIVO_EXC (@Or_Codigo VARCHAR(2))
AS
-- Deletes the file origin of the code. Processed files and processor runs keep their origin
-- by its key, so an origin that has them stays.
SELECT RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.')
WHERE NOT EXISTS (SELECT 1 FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = @Or_Codigo);
DELETE FROM CNC_ORIGEM_ARQUIVO WHERE Or_Codigo = @Or_Codigo;
