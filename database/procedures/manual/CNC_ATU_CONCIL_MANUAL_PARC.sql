PROCEDURE CNC_ATU_CONCIL_MANUAL_PARC (@Id INTEGER, @Conc_Id INTEGER, @Parcela INTEGER)
AS
-- Gives the parcels linked to a header (one with @Conc_Id and @Parcela, all with NULL) the
-- header's MF or MB status, unless a link of the same type written later (CMan_Ordem) gave
-- the parcel another; then each of their transactions takes for that movement the status
-- its parcels share, or the open status while they differ.
-- The parcels and links of one transaction are found by a range on its key (the whole range
-- for NULL), so that a call for one parcel reads that transaction's rows, not every parcel
-- nor every link of the header.
-- Each type writes its own column alone, and only where it differs: a column set, even to
-- its own value, costs the upkeep of every index holding it and a look-up of the table it
-- refers to, and a header applied again after a run (its links gave the status already)
-- would rewrite every parcel and transaction of it. The type is read as a number
-- (@Coluna: 1 MF, 2 MB), whose tests need no statement of their own.
DECLARE @Tipo CHAR(2), @Status CHAR(2), @Coluna INTEGER;
SELECT @Tipo = TCon_Tipo_Conciliacao, @Status = CMan_Status_Conciliacao,
       @Coluna = CASE TCon_Tipo_Conciliacao WHEN 'MF' THEN 1 WHEN 'MB' THEN 2 END
  FROM CNC_CONCIL_MANUAL
 WHERE CMan_Id_Conciliacao = @Id;
IF @Coluna IS NULL
    RETURN;
IF @Coluna = 1
BEGIN
    UPDATE CNC_CONCIL_PARCELA
       SET CParc_Conc_Admin_Mov_Financ = @Status
     WHERE Conc_Id BETWEEN IFNULL(@Conc_Id, -9223372036854775808) AND IFNULL(@Conc_Id, 9223372036854775807)
       AND CParc_Conc_Admin_Mov_Financ IS NOT @Status
       AND EXISTS (SELECT 1
                     FROM CNC_CONCIL_MANUAL_PARC l
                    WHERE l.CMan_Id_Conciliacao = @Id
                      AND l.Conc_Id = CNC_CONCIL_PARCELA.Conc_Id
                      AND l.CParc_Numero_Parcela = CNC_CONCIL_PARCELA.CParc_Numero_Parcela
                      AND (@Conc_Id IS NULL OR l.Conc_Id = @Conc_Id)
                      AND (@Parcela IS NULL OR l.CParc_Numero_Parcela = @Parcela)
                      AND NOT EXISTS (SELECT 1
                                        FROM CNC_CONCIL_MANUAL_PARC p
                                        JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = p.CMan_Id_Conciliacao
                                       WHERE p.Conc_Id = l.Conc_Id
                                         AND p.CParc_Numero_Parcela = l.CParc_Numero_Parcela
                                         AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                             > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)
                                         AND c.TCon_Tipo_Conciliacao = @Tipo));
    UPDATE CNC_CONCIL_TRANSACAO
       SET CSint_Conc_Admin_Mov_Financ = (SELECT CASE WHEN COUNT(DISTINCT COALESCE(p.CParc_Conc_Admin_Mov_Financ, '  ')) = 1
                                THEN MAX(COALESCE(p.CParc_Conc_Admin_Mov_Financ, '  ')) ELSE '  ' END
                      FROM CNC_CONCIL_PARCELA p
                     WHERE p.Conc_Id = CNC_CONCIL_TRANSACAO.Conc_Id)
     WHERE Conc_Id IN (SELECT l.Conc_Id
                         FROM CNC_CONCIL_MANUAL_PARC l
                        WHERE l.CMan_Id_Conciliacao = @Id
                          AND l.Conc_Id BETWEEN IFNULL(@Conc_Id, -9223372036854775808) AND IFNULL(@Conc_Id, 9223372036854775807))
       AND CSint_Conc_Admin_Mov_Financ IS NOT (SELECT CASE WHEN COUNT(DISTINCT COALESCE(p.CParc_Conc_Admin_Mov_Financ, '  ')) = 1
                                THEN MAX(COALESCE(p.CParc_Conc_Admin_Mov_Financ, '  ')) ELSE '  ' END
                      FROM CNC_CONCIL_PARCELA p
                     WHERE p.Conc_Id = CNC_CONCIL_TRANSACAO.Conc_Id);
END
ELSE
BEGIN
    UPDATE CNC_CONCIL_PARCELA
       SET CParc_Conc_Admin_Mov_Banco = @Status
     WHERE Conc_Id BETWEEN IFNULL(@Conc_Id, -9223372036854775808) AND IFNULL(@Conc_Id, 9223372036854775807)
       AND CParc_Conc_Admin_Mov_Banco IS NOT @Status
       AND EXISTS (SELECT 1
                     FROM CNC_CONCIL_MANUAL_PARC l
                    WHERE l.CMan_Id_Conciliacao = @Id
                      AND l.Conc_Id = CNC_CONCIL_PARCELA.Conc_Id
                      AND l.CParc_Numero_Parcela = CNC_CONCIL_PARCELA.CParc_Numero_Parcela
                      AND (@Conc_Id IS NULL OR l.Conc_Id = @Conc_Id)
                      AND (@Parcela IS NULL OR l.CParc_Numero_Parcela = @Parcela)
                      AND NOT EXISTS (SELECT 1
                                        FROM CNC_CONCIL_MANUAL_PARC p
                                        JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = p.CMan_Id_Conciliacao
                                       WHERE p.Conc_Id = l.Conc_Id
                                         AND p.CParc_Numero_Parcela = l.CParc_Numero_Parcela
                                         AND COALESCE(p.CMan_Ordem, p.CMan_Id_Conciliacao)
                                             > COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)
                                         AND c.TCon_Tipo_Conciliacao = @Tipo));
    UPDATE CNC_CONCIL_TRANSACAO
       SET CSint_Conc_Admin_Mov_Banco = (SELECT CASE WHEN COUNT(DISTINCT COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) = 1
                                THEN MAX(COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) ELSE '  ' END
                      FROM CNC_CONCIL_PARCELA p
                     WHERE p.Conc_Id = CNC_CONCIL_TRANSACAO.Conc_Id)
     WHERE Conc_Id IN (SELECT l.Conc_Id
                         FROM CNC_CONCIL_MANUAL_PARC l
                        WHERE l.CMan_Id_Conciliacao = @Id
                          AND l.Conc_Id BETWEEN IFNULL(@Conc_Id, -9223372036854775808) AND IFNULL(@Conc_Id, 9223372036854775807))
       AND CSint_Conc_Admin_Mov_Banco IS NOT (SELECT CASE WHEN COUNT(DISTINCT COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) = 1
                                THEN MAX(COALESCE(p.CParc_Conc_Admin_Mov_Banco, '  ')) ELSE '  ' END
                      FROM CNC_CONCIL_PARCELA p
                     WHERE p.Conc_Id = CNC_CONCIL_TRANSACAO.Conc_Id);
END
