PROCEDURE CNC_ATU_CONCIL_MANUAL_TRANS (@Id INTEGER)
AS
-- Gives the transactions linked to a header the header's status in its type's column (MV
-- sales, MF financial, MB bank, EF future event, LT store with TEF). A transaction
-- reconciled again in the type keeps the status of the link written last (CMan_Ordem),
-- whatever the header ids. MF and MB of a whole transaction go to its parcels as well; a
-- "DV" of MV marks the divergence the header names; a header with lot data gives the
-- transactions its lot date and capture type. One statement over the header's links
-- writes only the transactions it changes (a column set, even to its own value, costs the
-- upkeep of every index holding it): after a run their links gave them the status already
-- (CNC_Concil_Manual_Trans_Inc, which writes the transaction of each link it makes).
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
                      AND NOT EXISTS (SELECT 1
                                        FROM CNC_CONCIL_MANUAL_TRANS p
                                        JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = p.CMan_Id_Conciliacao
                                       WHERE p.Conc_Id = l.Conc_Id
                                         AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                             > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)
                                         AND c.TCon_Tipo_Conciliacao = @Tipo))
   AND (CASE @Tipo WHEN 'MV' THEN CSint_Conc_Admin_Mov_Vendas WHEN 'MF' THEN CSint_Conc_Admin_Mov_Financ
                   WHEN 'MB' THEN CSint_Conc_Admin_Mov_Banco WHEN 'EF' THEN CSint_Conc_Admin_Evt_Fut
                   WHEN 'LT' THEN CSint_Conc_Loja_Tef END IS NOT @Status
        OR @Tipo = 'MV' AND @Status = 'DV'
           AND CASE @DV WHEN 'VL' THEN CSint_Status_DV_Valor WHEN 'TX' THEN CSint_Status_DV_Taxa
                        WHEN 'VE' THEN CSint_Status_DV_Pag ELSE 'X' END IS NOT 'X'
        OR @Lote IS NOT NULL AND (Conc_Data_Lote IS NOT @Lote OR CSint_Tipo_Captura IS NOT @Captura));
IF @Tipo IN ('MF', 'MB')
    UPDATE CNC_CONCIL_PARCELA
       SET CParc_Conc_Admin_Mov_Financ = CASE WHEN @Tipo = 'MF' THEN @Status ELSE CParc_Conc_Admin_Mov_Financ END,
           CParc_Conc_Admin_Mov_Banco = CASE WHEN @Tipo = 'MB' THEN @Status ELSE CParc_Conc_Admin_Mov_Banco END
     WHERE Conc_Id IN (SELECT l.Conc_Id
                         FROM CNC_CONCIL_MANUAL_TRANS l
                        WHERE l.CMan_Id_Conciliacao = @Id
                          AND NOT EXISTS (SELECT 1
                                            FROM CNC_CONCIL_MANUAL_TRANS p
                                            JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = p.CMan_Id_Conciliacao
                                           WHERE p.Conc_Id = l.Conc_Id
                                             AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                                 > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)
                                             AND c.TCon_Tipo_Conciliacao = @Tipo))
       AND CASE @Tipo WHEN 'MF' THEN CParc_Conc_Admin_Mov_Financ ELSE CParc_Conc_Admin_Mov_Banco END IS NOT @Status;
