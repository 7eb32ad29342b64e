PROCEDURE CNC_ATU_CONCIL_MANUAL_AJ (@Id INTEGER, @Aj_Id INTEGER)
AS
-- Gives the adjustments linked to a header (one with @Aj_Id, all with NULL) the header's
-- status as their financial-movement status, unless a link written later (CMan_Ordem) gave
-- one of them another. The link of one adjustment is found by a range on its key (the
-- whole range for NULL), so that a header of many links costs one index lookup per
-- adjustment. Only an adjustment whose status differs is written: a header applied again
-- after a run (its links gave the status already) writes nothing.
DECLARE @Status CHAR(2), @Achou INTEGER;
SELECT @Achou = 1, @Status = CMan_Status_Conciliacao FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Achou IS NULL
    RETURN;
UPDATE CNC_AJUSTES
   SET Aj_Conc_Admin_Mov_Financ = @Status
 WHERE Aj_Conc_Admin_Mov_Financ IS NOT @Status
   AND Aj_Id IN (SELECT l.Aj_Id
                   FROM CNC_CONCIL_MANUAL_AJUSTE l
                  WHERE l.CMan_Id_Conciliacao = @Id
                    AND l.Aj_Id BETWEEN IFNULL(@Aj_Id, -9223372036854775808) AND IFNULL(@Aj_Id, 9223372036854775807)
                    AND NOT EXISTS (SELECT 1 FROM CNC_CONCIL_MANUAL_AJUSTE p
                                     WHERE p.Aj_Id = l.Aj_Id
                                       AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                           > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)));
