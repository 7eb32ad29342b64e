PROCEDURE SP_CNC_Concil_Manual_Inc (@Id INTEGER, @Descricao VARCHAR(100), @Tipo CHAR(2), @Justificativa INTEGER,
                                    @Status CHAR(2), @Usuario VARCHAR(20), @Data DATETIME, @Status_DV CHAR(2),
                                    @Data_Lote DATETIME, @Tipo_Captura CHAR(2))
AS
-- The header of a manual reconciliation of one type: the status it gives its items, the
-- justification, the description, the divergence field of a "DV" status and, when given, the
-- new lot data of its transactions; the author and the moment are recorded with it. Its
-- items are linked afterwards, in the same transaction (the link procedures).
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo,
                               CMan_Descricao, CMan_Data_Conciliacao, CMan_Status_DV, CMan_Data_Lote,
                               CMan_Tipo_Captura, Usuario_Incl, Data_Hora_Incl)
VALUES (@Id, @Tipo, @Status, @Justificativa, @Descricao, @Data, COALESCE(@Status_DV, ''), @Data_Lote, @Tipo_Captura,
        @Usuario, now_text());
