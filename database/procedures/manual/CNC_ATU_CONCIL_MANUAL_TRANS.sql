PROCEDURE CNC_ATU_CONCIL_MANUAL_TRANS (@Id INTEGER, @Conc_Id INTEGER)
AS
-- Gives the transactions linked to a header (one of them with @Conc_Id, all with NULL) the
-- header's status in its type's column: MV sales, MF financial, MB bank, EF future event,
-- LT store with TEF. A transaction reconciled again in the type keeps the status of the
-- link written last (CMan_Ordem), whatever the header ids. MF and MB of a whole
-- transaction go to its parcels as well; a "DV" of MV marks the divergence the header
-- names; a header with lot data gives the transactions its lot date and capture type.
-- The link of one transaction is found by a range on its key (the whole range for NULL), so
-- that a header of many links costs one index lookup per transaction instead of a scan of
-- its links.
DECLARE @Tipo CHAR(2), @Status CHAR(2), @DV CHAR(2), @Lote DATETIME, @Captura CHAR(2);
SELECT @Tipo = TCon_Tipo_Conciliacao, @Status = CMan_Status_Conciliacao, @DV = CMan_Status_DV,
       @Lote = CMan_Data_Lote, @Captura = CMan_Tipo_Captura
  FROM CNC_CONCIL_MANUAL
 WHERE CMan_Id_Conciliacao = @Id;
IF @Tipo IS NULL
    RETURN;
UPDATE CNC_CONCIL_TRANSACAO
   SET CSint_Conc_Admin_Mov_Vendas = CASE WHEN @Tipo = 'MV' THEN @Status ELSE CSint_Conc_Admin_Mov_Vendas END,
       CSint_Conc_Admin_Mov_Financ = CASE WHEN @Tipo = 'MF' THEN @Status ELSE CSint_Conc_Admin_Mov_Financ END,
       CSint_Conc_Admin_Mov_Banco = CASE WHEN @Tipo = 'MB' THEN @Status ELSE CSint_Conc_Admin_Mov_Banco END,
       CSint_Conc_Admin_Evt_Fut = CASE WHEN @Tipo = 'EF' THEN @Status ELSE CSint_Conc_Admin_Evt_Fut END,
       CSint_Conc_Loja_Tef = CASE WHEN @Tipo = 'LT' THEN @Status ELSE CSint_Conc_Loja_Tef END,
       CSint_Status_DV_Valor = CASE WHEN @Tipo = 'MV' AND @Status = 'DV' AND @DV = 'VL' THEN 'X' ELSE CSint_Status_DV_Valor END,
       CSint_Status_DV_Taxa = CASE WHEN @Tipo = 'MV' AND @Status = 'DV' AND @DV = 'TX' THEN 'X' ELSE CSint_Status_DV_Taxa END,
       CSint_Status_DV_Pag = CASE WHEN @Tipo = 'MV' AND @Status = 'DV' AND @DV = 'VE' THEN 'X' ELSE CSint_Status_DV_Pag END,
       Conc_Data_Lote = COALESCE(@Lote, Conc_Data_Lote),
       CSint_Tipo_Captura = CASE WHEN @Lote IS NULL THEN CSint_Tipo_Captura ELSE @Captura END
 WHERE Conc_Id IN (SELECT l.Conc_Id
                     FROM CNC_CONCIL_MANUAL_TRANS l
                    WHERE l.CMan_Id_Conciliacao = @Id
                      AND l.Conc_Id BETWEEN IFNULL(@Conc_Id, -9223372036854775808) AND IFNULL(@Conc_Id, 9223372036854775807)
                      AND NOT EXISTS (SELECT 1
                                        FROM CNC_CONCIL_MANUAL_TRANS p
                                        JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = p.CMan_Id_Conciliacao
                                       WHERE p.Conc_Id = l.Conc_Id
                                         AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                             > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)
                                         AND c.TCon_Tipo_Conciliacao = @Tipo));
IF @Tipo IN ('MF', 'MB')
    UPDATE CNC_CONCIL_PARCELA
       SET CParc_Conc_Admin_Mov_Financ = CASE WHEN @Tipo = 'MF' THEN @Status ELSE CParc_Conc_Admin_Mov_Financ END,
           CParc_Conc_Admin_Mov_Banco = CASE WHEN @Tipo = 'MB' THEN @Status ELSE CParc_Conc_Admin_Mov_Banco END
     WHERE Conc_Id IN (SELECT l.Conc_Id
                         FROM CNC_CONCIL_MANUAL_TRANS l
                        WHERE l.CMan_Id_Conciliacao = @Id
                          AND l.Conc_Id BETWEEN IFNULL(@Conc_Id, -9223372036854775808) AND IFNULL(@Conc_Id, 9223372036854775807)
                          AND NOT EXISTS (SELECT 1
                                            FROM CNC_CONCIL_MANUAL_TRANS p
                                            JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = p.CMan_Id_Conciliacao
                                           WHERE p.Conc_Id = l.Conc_Id
                                             AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                                 > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)
                                             AND c.TCon_Tipo_Conciliacao = @Tipo));
