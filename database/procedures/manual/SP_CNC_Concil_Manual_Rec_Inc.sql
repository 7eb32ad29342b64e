PROCEDURE SP_CNC_Concil_Manual_Rec_Inc (@Id INTEGER, @Adm VARCHAR(2), @Data_Pag DATE, @Loja INTEGER)
AS
-- Links the receipts of an administrator, store and payment day (every bank) to a header;
-- their forecasts go with them. The caller has given the receipts their status
-- (CNC_ATU_STATUS_CONC_REC) in the same transaction. Nothing is written when they are
-- linked to the header already, or when their latest reconciliation is this very one.
DECLARE @Achou INTEGER, @Ultima INTEGER;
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
SELECT @Ultima = MAX(CMan_Id_Conciliacao)
  FROM CNC_CONCIL_MANUAL_REC
 WHERE Adm_Codigo_Admin = @Adm AND Loj_Numero_Loja = @Loja AND Rec_Data_Pag = @Data_Pag;
IF EXISTS (SELECT 1
             FROM CNC_CONCIL_MANUAL u, CNC_CONCIL_MANUAL n
            WHERE u.CMan_Id_Conciliacao = @Ultima AND n.CMan_Id_Conciliacao = @Id
              AND u.TCon_Tipo_Conciliacao IS n.TCon_Tipo_Conciliacao
              AND u.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND u.just_codigo IS n.just_codigo
              AND u.CMan_Descricao IS n.CMan_Descricao)
    RETURN;
INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag)
VALUES (@Id, @Adm, @Loja, @Data_Pag);
