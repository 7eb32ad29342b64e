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
DECLARE @Conc_Id INTEGER, @Tipo CHAR(2), @Ultima INTEGER, @OrdemUltima INTEGER, @Ordem INTEGER;
SELECT @Conc_Id = Conc_Id
  FROM CNC_CONCIL_TRANSACAO
 WHERE Adm_Codigo_Admin = @Adm AND Conc_NSU_Admin = @NSU AND Conc_Data_Transacao = @Data;
IF @Conc_Id IS NULL
    RAISE_ERROR('Transação não encontrada.');
SELECT @Tipo = TCon_Tipo_Conciliacao FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Tipo IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
IF EXISTS (SELECT 1 FROM CNC_CONCIL_MANUAL_TRANS WHERE CMan_Id_Conciliacao = @Id AND Conc_Id = @Conc_Id)
    RETURN;
-- The latest link of the type: the one of the highest order (a maximum, which needs no sort;
-- the link's header comes with it).
SELECT @Ultima = l.CMan_Id_Conciliacao, @OrdemUltima = MAX(COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao))
  FROM CNC_CONCIL_MANUAL_TRANS l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
 WHERE l.Conc_Id = @Conc_Id AND c.TCon_Tipo_Conciliacao = @Tipo;
IF EXISTS (SELECT 1
             FROM CNC_CONCIL_MANUAL u, CNC_CONCIL_MANUAL n, CNC_CONCIL_TRANSACAO t
            WHERE u.CMan_Id_Conciliacao = @Ultima AND n.CMan_Id_Conciliacao = @Id AND t.Conc_Id = @Conc_Id
              AND u.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND u.just_codigo IS n.just_codigo
              AND u.CMan_Descricao IS n.CMan_Descricao AND u.CMan_Status_DV IS n.CMan_Status_DV
              AND u.CMan_Data_Lote IS n.CMan_Data_Lote AND u.CMan_Tipo_Captura IS n.CMan_Tipo_Captura
              AND CASE @Tipo WHEN 'MV' THEN t.CSint_Conc_Admin_Mov_Vendas
                             WHEN 'MF' THEN t.CSint_Conc_Admin_Mov_Financ
                             WHEN 'MB' THEN t.CSint_Conc_Admin_Mov_Banco
                             WHEN 'EF' THEN t.CSint_Conc_Admin_Evt_Fut
                             ELSE t.CSint_Conc_Loja_Tef END IS n.CMan_Status_Conciliacao)
    RETURN;
IF @Marca IS NOT NULL
    IF EXISTS (SELECT 1
                 FROM CNC_CONCIL_MANUAL_TRANS l
                 JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
                WHERE l.Conc_Id = @Conc_Id AND c.TCon_Tipo_Conciliacao = @Tipo
                  AND COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao) > @Marca)
        RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
SELECT @Ordem = Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id, CMan_Ordem) VALUES (@Id, @Conc_Id, @Ordem);
EXEC CNC_ATU_CONCIL_MANUAL_TRANS @Id, @Conc_Id;
