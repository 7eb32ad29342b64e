PROCEDURE SP_CNC_Concil_Manual_Rec_Inc (@Id INTEGER, @Adm VARCHAR(2), @Data_Pag DATE, @Loja INTEGER,
                                        @Marca INTEGER = NULL, @Previsoes INTEGER = NULL)
AS
-- Links the receipts of an administrator, store and payment day (every bank) to a header;
-- their forecasts go with them. The caller has given the receipts their status
-- (CNC_ATU_STATUS_CONC_REC) in the same transaction. Nothing is written when they are
-- linked to the header already, or when their latest reconciliation is this very one,
-- unless @Previsoes is 1: the run reconciled forecasts of the receipt that were not yet,
-- and the link carries them. @Marca, when given, refuses a receipt reconciled since
-- the user's screen read it, whoever wrote it (see CNC_Concil_Manual_Trans_Inc).
DECLARE @Achou INTEGER, @Ligada INTEGER, @Igual INTEGER, @OrdemUltima INTEGER;
-- As for a transaction (CNC_Concil_Manual_Trans_Inc): the receipts' links in one aggregate
-- whose bare columns come from their latest link, and the link written with its order at
-- once.
IF NOT EXISTS (SELECT 1 FROM CNC_RECEBIMENTO
                WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag)
    RAISE_ERROR('Recebimento não encontrado.');
SELECT @Achou = 1 FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Achou IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
SELECT @Ligada = SUM(l.CMan_Id_Conciliacao = @Id),
       @OrdemUltima = MAX(COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)),
       @Igual = c.TCon_Tipo_Conciliacao IS n.TCon_Tipo_Conciliacao
                AND c.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND c.just_codigo IS n.just_codigo
                AND c.CMan_Descricao IS n.CMan_Descricao
  FROM CNC_CONCIL_MANUAL_REC l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  JOIN CNC_CONCIL_MANUAL n ON n.CMan_Id_Conciliacao = @Id
 WHERE l.Adm_Codigo_Admin = @Adm AND l.Loj_Numero_Loja = @Loja AND l.Rec_Data_Pag = @Data_Pag;
IF @Ligada > 0
    RETURN;
IF @OrdemUltima IS NOT NULL
    IF @Igual = 1
        IF COALESCE(@Previsoes, 0) <> 1
            RETURN;
IF @OrdemUltima > @Marca
    RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, CMan_Ordem)
SELECT @Id, @Adm, @Loja, @Data_Pag, Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
