PROCEDURE SP_CNC_ALUGUEL_POS_INC (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @APOS_Numero_Contrato VARCHAR(20), @APOS_Quantidade_POS INTEGER, @APOS_Valor_Unitario NUMERIC(15,2),
    @Usuario VARCHAR(20))
AS
-- A new POS rental contract of a store with an administrator.
IF NOT EXISTS (SELECT 1 FROM CNC_Administradora WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin)
    RAISE_ERROR('Administradora não cadastrada.');
IF NOT EXISTS (SELECT 1 FROM CNC_LOJA WHERE Loj_Numero_Loja = @Loj_Numero_Loja)
    RAISE_ERROR('Loja não cadastrada.');
IF COALESCE(@APOS_Quantidade_POS, 0) < 0 OR COALESCE(@APOS_Valor_Unitario, 0) < 0
    RAISE_ERROR('A quantidade de POSs e o valor unitário não podem ser negativos.');
IF EXISTS (SELECT 1 FROM CNC_ALUGUEL_POS WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
                                           AND APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, ''))
    RAISE_ERROR('Já existe um registro com essa Loja, Administradora e Contrato cadastrados.');
INSERT INTO CNC_ALUGUEL_POS (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS,
    APOS_Valor_Unitario, Usuario_Altr, Data_Hora_Altr)
VALUES (@Adm_Codigo_Admin, @Loj_Numero_Loja, COALESCE(@APOS_Numero_Contrato, ''), COALESCE(@APOS_Quantidade_POS, 0),
    COALESCE(@APOS_Valor_Unitario, 0), @Usuario, now_text());
