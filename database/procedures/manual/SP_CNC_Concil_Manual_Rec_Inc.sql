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
DECLARE @Achou INTEGER, @Ultima INTEGER, @Ordem INTEGER;
IF NOT EXISTS (SELECT 1 FROM CNC_RECEBIMENTO
                WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag)
    RAISE_ERROR('Recebimento não encontrado.');
SELECT @Achou = 1 FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Achou IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
IF EXISTS (SELECT 1 FROM CNC_CONCIL_MANUAL_REC
            WHERE CMan_Id_Conciliacao = @Id AND Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja
              AND Rec_Data_Pag = @Data_Pag)
    RETURN;
SELECT @Ultima = CMan_Id_Conciliacao
  FROM CNC_CONCIL_MANUAL_REC
 WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag
 ORDER BY COALESCE(CMan_Ordem, CMan_Id_Conciliacao) DESC
 LIMIT 1;
IF COALESCE(@Previsoes, 0) <> 1
   AND EXISTS (SELECT 1
                 FROM CNC_CONCIL_MANUAL u, CNC_CONCIL_MANUAL n
                WHERE u.CMan_Id_Conciliacao = @Ultima AND n.CMan_Id_Conciliacao = @Id
                  AND u.TCon_Tipo_Conciliacao IS n.TCon_Tipo_Conciliacao
                  AND u.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND u.just_codigo IS n.just_codigo
                  AND u.CMan_Descricao IS n.CMan_Descricao)
    RETURN;
IF @Marca IS NOT NULL
    IF EXISTS (SELECT 1
                 FROM CNC_CONCIL_MANUAL_REC l
                 JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
                WHERE l.Adm_Codigo_Admin = @Adm AND l.Loj_Numero_Loja = @Loja AND l.Rec_Data_Pag = @Data_Pag
                  AND COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao) > @Marca)
        RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
SELECT @Ordem = Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, CMan_Ordem)
VALUES (@Id, @Adm, @Loja, @Data_Pag, @Ordem);
