PROCEDURE SP_CNC_TIPO_AJUSTE_INC (@TA_Codigo VARCHAR(2), @TA_Descricao VARCHAR(50))
AS
-- A new adjustment type; its code is kept without blanks around it.
IF TRIM(COALESCE(@TA_Codigo, '')) = ''
    RAISE_ERROR('É necessário informar o código do Tipo de Ajuste.');
IF TRIM(COALESCE(@TA_Descricao, '')) = ''
    RAISE_ERROR('É necessário informar a descrição do Tipo de Ajuste.');
IF EXISTS (SELECT 1 FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = TRIM(@TA_Codigo))
    RAISE_ERROR('Já existe um Tipo de Ajuste com esse código.');
INSERT INTO CNC_TIPO_AJUSTE (TA_Codigo, TA_Descricao) VALUES (TRIM(@TA_Codigo), @TA_Descricao);
