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
DECLARE @Conc_Id INTEGER, @Tipo CHAR(2), @Ligada INTEGER, @Igual INTEGER, @OrdemUltima INTEGER;
-- Every item of a run comes through here: the transaction and the header are read in one
-- statement, and its links of the type in one aggregate that tells whether it is linked to
-- the header already, the order of its latest link and whether that link's header carries
-- the very data of this one (the bare columns of a MAX come from the row of the maximum:
-- the latest link, with no sort; all NULL, and so alike, when it has no link).
SELECT @Conc_Id = (SELECT Conc_Id
                     FROM CNC_CONCIL_TRANSACAO
                    WHERE Adm_Codigo_Admin = @Adm AND Conc_NSU_Admin = @NSU AND Conc_Data_Transacao = @Data),
       @Tipo = (SELECT TCon_Tipo_Conciliacao FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id);
IF @Conc_Id IS NULL
    RAISE_ERROR('Transação não encontrada.');
IF @Tipo IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
SELECT @Ligada = SUM(l.CMan_Id_Conciliacao = @Id),
       @OrdemUltima = MAX(COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)),
       @Igual = c.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND c.just_codigo IS n.just_codigo
                AND c.CMan_Descricao IS n.CMan_Descricao AND c.CMan_Status_DV IS n.CMan_Status_DV
                AND c.CMan_Data_Lote IS n.CMan_Data_Lote AND c.CMan_Tipo_Captura IS n.CMan_Tipo_Captura
                AND CASE @Tipo WHEN 'MV' THEN t.CSint_Conc_Admin_Mov_Vendas
                               WHEN 'MF' THEN t.CSint_Conc_Admin_Mov_Financ
                               WHEN 'MB' THEN t.CSint_Conc_Admin_Mov_Banco
                               WHEN 'EF' THEN t.CSint_Conc_Admin_Evt_Fut
                               ELSE t.CSint_Conc_Loja_Tef END IS n.CMan_Status_Conciliacao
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
SELECT @Id, @Conc_Id, Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
EXEC CNC_ATU_CONCIL_MANUAL_TRANS @Id, @Conc_Id;
