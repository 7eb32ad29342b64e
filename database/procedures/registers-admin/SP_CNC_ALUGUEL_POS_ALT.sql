PROCEDURE SP_CNC_ALUGUEL_POS_ALT (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER,
    @APOS_Numero_Contrato VARCHAR(20), @APOS_Quantidade_POS INTEGER, @APOS_Valor_Unitario NUMERIC(15,2),
    @Usuario VARCHAR(20), @Data_Hora_Altr DATETIME)
AS
-- Changes the quantity and the unit value of a rental as it was read: a row changed since
-- is refused.
IF NOT EXISTS (SELECT 1 FROM CNC_ALUGUEL_POS WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
                                               AND APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, ''))
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
IF NOT EXISTS (SELECT 1 FROM CNC_ALUGUEL_POS WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
                                               AND APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, '')
                                               AND Data_Hora_Altr = @Data_Hora_Altr)
    RAISE_ERROR('Registro alterado por outro usuário.');
IF COALESCE(@APOS_Quantidade_POS, 0) < 0 OR COALESCE(@APOS_Valor_Unitario, 0) < 0
    RAISE_ERROR('A quantidade de POSs e o valor unitário não podem ser negativos.');
UPDATE CNC_ALUGUEL_POS
   SET APOS_Quantidade_POS = COALESCE(@APOS_Quantidade_POS, 0), APOS_Valor_Unitario = COALESCE(@APOS_Valor_Unitario, 0),
       Usuario_Altr = @Usuario, Data_Hora_Altr = next_change_time(Data_Hora_Altr)
 WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
   AND APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, '');
