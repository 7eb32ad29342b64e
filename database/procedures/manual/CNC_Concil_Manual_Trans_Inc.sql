PROCEDURE CNC_Concil_Manual_Trans_Inc (@Id INTEGER, @NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME,
                                       @Marca INTEGER = NULL)
AS
-- Links a transaction to a header and gives it the header's status. Nothing is written (no
-- row changes) when the transaction is linked to the header already, or when its latest
-- reconciliation of the type is this very one (same status, justification, description,
-- divergence and lot data) and it still has that status: a run repeated, or two
-- workstations reconciling the same transaction at once, link it once.
-- @Marca, when given, is the write mark under which the user's screen read the transaction
-- (CNC_CONS_MARCA_CONCIL_MAN): a transaction reconciled in the type since then is refused,
-- whoever wrote it (another user, or the same login on another screen or workstation), so
-- that no one overwrites a reconciliation his screen has not shown.
DECLARE @Conc_Id INTEGER, @Tipo CHAR(2), @Status CHAR(2), @DV CHAR(2), @Lote DATETIME, @Captura CHAR(2),
        @Coluna INTEGER, @Divergencia INTEGER, @Ligada INTEGER, @Igual INTEGER, @OrdemUltima INTEGER;
-- Every item of a run comes through here, so it reads and writes as little as it can: the
-- header and the transaction in one statement (the header's type also as a number, and a
-- divergence of MV as a flag, which the tests below compare without a statement of their
-- own), its links of the type in one aggregate that tells whether it is linked to the
-- header already, the order of its latest link and whether that link's header carries
-- the very data of this one (the bare columns of a MAX come from the row of the maximum:
-- the latest link, with no sort; all NULL, and so alike, when it has no link). They are
-- worked out for every link the scan passes, so the comparison stops at its first
-- difference, the description, the dearest to compare, last.
SELECT @Conc_Id = (SELECT Conc_Id
                     FROM CNC_CONCIL_TRANSACAO
                    WHERE Adm_Codigo_Admin = @Adm AND Conc_NSU_Admin = @NSU AND Conc_Data_Transacao = @Data),
       @Tipo = TCon_Tipo_Conciliacao, @Status = CMan_Status_Conciliacao, @DV = CMan_Status_DV,
       @Lote = CMan_Data_Lote, @Captura = CMan_Tipo_Captura,
       @Coluna = CASE TCon_Tipo_Conciliacao WHEN 'MV' THEN 1 WHEN 'MF' THEN 2 WHEN 'MB' THEN 3 WHEN 'EF' THEN 4
                                            WHEN 'LT' THEN 5 END,
       @Divergencia = CASE WHEN TCon_Tipo_Conciliacao = 'MV' AND CMan_Status_Conciliacao = 'DV' THEN 1 ELSE 0 END
  FROM CNC_CONCIL_MANUAL
 WHERE CMan_Id_Conciliacao = @Id;
-- Without the header nothing was read: the transaction is looked for on its own, so that
-- a missing transaction is told first.
IF @Tipo IS NULL
BEGIN
    IF NOT EXISTS (SELECT 1
                     FROM CNC_CONCIL_TRANSACAO
                    WHERE Adm_Codigo_Admin = @Adm AND Conc_NSU_Admin = @NSU AND Conc_Data_Transacao = @Data)
        RAISE_ERROR('Transação não encontrada.');
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
END
IF @Conc_Id IS NULL
    RAISE_ERROR('Transação não encontrada.');
SELECT @Ligada = SUM(l.CMan_Id_Conciliacao = @Id),
       @OrdemUltima = MAX(COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)),
       @Igual = CASE WHEN c.CMan_Status_Conciliacao IS NOT n.CMan_Status_Conciliacao THEN 0
                     WHEN c.just_codigo IS NOT n.just_codigo THEN 0
                     WHEN CASE @Coluna WHEN 1 THEN t.CSint_Conc_Admin_Mov_Vendas
                                       WHEN 2 THEN t.CSint_Conc_Admin_Mov_Financ
                                       WHEN 3 THEN t.CSint_Conc_Admin_Mov_Banco
                                       WHEN 4 THEN t.CSint_Conc_Admin_Evt_Fut
                                       ELSE t.CSint_Conc_Loja_Tef END IS NOT n.CMan_Status_Conciliacao THEN 0
                     WHEN c.CMan_Status_DV IS NOT n.CMan_Status_DV THEN 0
                     WHEN c.CMan_Data_Lote IS NOT n.CMan_Data_Lote THEN 0
                     WHEN c.CMan_Tipo_Captura IS NOT n.CMan_Tipo_Captura THEN 0
                     WHEN c.CMan_Descricao IS NOT n.CMan_Descricao THEN 0
                     ELSE 1 END
  FROM CNC_CONCIL_MANUAL_TRANS l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  JOIN CNC_CONCIL_MANUAL n ON n.CMan_Id_Conciliacao = @Id
  JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = @Conc_Id
 WHERE l.Conc_Id = @Conc_Id AND c.TCon_Tipo_Conciliacao = @Tipo;
IF @Ligada > 0
    RETURN;
IF @OrdemUltima IS NOT NULL
    IF @Igual = 1
        RETURN;
IF @OrdemUltima > @Marca
    RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id, CMan_Ordem)
VALUES (@Id, @Conc_Id, (SELECT Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO'));
-- The link just written is the transaction's latest of the type, since the order only
-- grows: the transaction takes the header's status in its type's column (MV sales, MF
-- financial, with its parcels, MB bank, with its parcels, EF future event, LT store with
-- TEF), a "DV" of MV the divergence the header names, and a header with lot data its lot
-- date and capture type. Only the columns of the type are written: a column set, even to
-- its own value, costs the upkeep of every index holding it and a look-up of the table it
-- refers to.
IF @Coluna = 1
BEGIN
    UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Vendas = @Status WHERE Conc_Id = @Conc_Id;
    IF @Divergencia = 1
        UPDATE CNC_CONCIL_TRANSACAO
           SET CSint_Status_DV_Valor = CASE WHEN @DV = 'VL' THEN 'X' ELSE CSint_Status_DV_Valor END,
               CSint_Status_DV_Taxa = CASE WHEN @DV = 'TX' THEN 'X' ELSE CSint_Status_DV_Taxa END,
               CSint_Status_DV_Pag = CASE WHEN @DV = 'VE' THEN 'X' ELSE CSint_Status_DV_Pag END
         WHERE Conc_Id = @Conc_Id;
END
ELSE IF @Coluna = 2
BEGIN
    UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Financ = @Status WHERE Conc_Id = @Conc_Id;
    UPDATE CNC_CONCIL_PARCELA SET CParc_Conc_Admin_Mov_Financ = @Status WHERE Conc_Id = @Conc_Id;
END
ELSE IF @Coluna = 3
BEGIN
    UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Mov_Banco = @Status WHERE Conc_Id = @Conc_Id;
    UPDATE CNC_CONCIL_PARCELA SET CParc_Conc_Admin_Mov_Banco = @Status WHERE Conc_Id = @Conc_Id;
END
ELSE IF @Coluna = 4
    UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Admin_Evt_Fut = @Status WHERE Conc_Id = @Conc_Id;
ELSE IF @Coluna = 5
    UPDATE CNC_CONCIL_TRANSACAO SET CSint_Conc_Loja_Tef = @Status WHERE Conc_Id = @Conc_Id;
IF @Lote IS NOT NULL
    UPDATE CNC_CONCIL_TRANSACAO SET Conc_Data_Lote = @Lote, CSint_Tipo_Captura = @Captura WHERE Conc_Id = @Conc_Id;
