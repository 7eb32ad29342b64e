PROCEDURE SP_CNC_ALUGUEL_POS_EXC (@Adm_Codigo_Admin VARCHAR(2), @Loj_Numero_Loja INTEGER, @APOS_Numero_Contrato VARCHAR(20))
AS
-- Deletes a POS rental contract.
IF NOT EXISTS (SELECT 1 FROM CNC_ALUGUEL_POS WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
                                               AND APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, ''))
    RAISE_ERROR('Registro não encontrado: pode ter sido excluído por outro usuário.');
DELETE FROM CNC_ALUGUEL_POS
 WHERE Adm_Codigo_Admin = @Adm_Codigo_Admin AND Loj_Numero_Loja = @Loj_Numero_Loja
   AND APOS_Numero_Contrato = COALESCE(@APOS_Numero_Contrato, '');
