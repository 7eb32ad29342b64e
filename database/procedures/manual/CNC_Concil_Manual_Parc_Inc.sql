PROCEDURE CNC_Concil_Manual_Parc_Inc (@Id INTEGER, @NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME, @Parcela INTEGER,
                                      @Marca INTEGER = NULL)
AS
-- Links a parcel of a transaction to a header and gives it the header's status (and its
-- transaction the status its parcels share). Nothing is written when the parcel is linked
-- to the header already, or when its latest reconciliation of the type is this very one
-- and it still has that status. @Marca, when given, refuses a parcel reconciled in the
-- type since the user's screen read it, whoever wrote it (see CNC_Concil_Manual_Trans_Inc).
DECLARE @Conc_Id INTEGER, @Tipo CHAR(2), @Achou INTEGER, @Ligada INTEGER, @Igual INTEGER, @OrdemUltima INTEGER;
-- As for a transaction (CNC_Concil_Manual_Trans_Inc): the transaction, the parcel and the
-- header read in one statement, the parcel's links of the type in one aggregate whose bare
-- columns come from its latest link, and the link written with its order at once.
SELECT @Conc_Id = t.Conc_Id,
       @Achou = (SELECT 1 FROM CNC_CONCIL_PARCELA p WHERE p.Conc_Id = t.Conc_Id AND p.CParc_Numero_Parcela = @Parcela),
       @Tipo = (SELECT TCon_Tipo_Conciliacao FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id)
  FROM CNC_CONCIL_TRANSACAO t
 WHERE t.Adm_Codigo_Admin = @Adm AND t.Conc_NSU_Admin = @NSU AND t.Conc_Data_Transacao = @Data;
IF @Conc_Id IS NULL
    RAISE_ERROR('Transação não encontrada.');
IF @Achou IS NULL
    RAISE_ERROR('Parcela ' || @Parcela || ' não encontrada.');
IF @Tipo IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
SELECT @Ligada = SUM(l.CMan_Id_Conciliacao = @Id),
       @OrdemUltima = MAX(COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)),
       @Igual = c.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND c.just_codigo IS n.just_codigo
                AND c.CMan_Descricao IS n.CMan_Descricao AND c.CMan_Status_DV IS n.CMan_Status_DV
                AND CASE @Tipo WHEN 'MF' THEN p.CParc_Conc_Admin_Mov_Financ
                               ELSE p.CParc_Conc_Admin_Mov_Banco END IS n.CMan_Status_Conciliacao
  FROM CNC_CONCIL_MANUAL_PARC l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  JOIN CNC_CONCIL_MANUAL n ON n.CMan_Id_Conciliacao = @Id
  JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = @Conc_Id AND p.CParc_Numero_Parcela = @Parcela
 WHERE l.Conc_Id = @Conc_Id AND l.CParc_Numero_Parcela = @Parcela AND c.TCon_Tipo_Conciliacao = @Tipo;
IF @Ligada > 0
    RETURN;
IF @OrdemUltima IS NOT NULL
    IF @Igual = 1
        RETURN;
IF @OrdemUltima > @Marca
    RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
INSERT INTO CNC_CONCIL_MANUAL_PARC (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela, CMan_Ordem)
SELECT @Id, @Conc_Id, @Parcela, Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
EXEC CNC_ATU_CONCIL_MANUAL_PARC @Id, @Conc_Id, @Parcela;
