PROCEDURE SP_CNC_TIPO_AJUSTE_ALT (@TA_Codigo VARCHAR(2), @TA_Descricao VARCHAR(50))
AS
-- The description of an adjustment type.
IF NOT EXISTS (SELECT 1 FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = TRIM(@TA_Codigo))
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF TRIM(COALESCE(@TA_Descricao, '')) = ''
    RAISE_ERROR('É necessário informar a descrição do Tipo de Ajuste.');
UPDATE CNC_TIPO_AJUSTE SET TA_Descricao = @TA_Descricao WHERE TA_Codigo = TRIM(@TA_Codigo);
