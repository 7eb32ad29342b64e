PROCEDURE CNC_Concil_Manual_Parc_Inc (@Id INTEGER, @NSU INTEGER, @Adm VARCHAR(2), @Data DATETIME, @Parcela INTEGER,
                                      @Marca INTEGER = NULL)
AS
-- Links a parcel of a transaction to a header and gives it the header's status (and its
-- transaction the status its parcels share). Nothing is written when the parcel is linked
-- to the header already, or when its latest reconciliation of the type is this very one
-- and it still has that status. @Marca, when given, refuses a parcel reconciled in the
-- type since the user's screen read it, whoever wrote it (see CNC_Concil_Manual_Trans_Inc).
DECLARE @Conc_Id INTEGER, @Tipo CHAR(2), @Ultima INTEGER, @Ordem INTEGER;
SELECT @Conc_Id = Conc_Id
  FROM CNC_CONCIL_TRANSACAO
 WHERE Adm_Codigo_Admin = @Adm AND Conc_NSU_Admin = @NSU AND Conc_Data_Transacao = @Data;
IF @Conc_Id IS NULL
    RAISE_ERROR('Transação não encontrada.');
IF NOT EXISTS (SELECT 1 FROM CNC_CONCIL_PARCELA WHERE Conc_Id = @Conc_Id AND CParc_Numero_Parcela = @Parcela)
    RAISE_ERROR('Parcela ' || @Parcela || ' não encontrada.');
SELECT @Tipo = TCon_Tipo_Conciliacao FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Tipo IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
IF EXISTS (SELECT 1 FROM CNC_CONCIL_MANUAL_PARC
            WHERE CMan_Id_Conciliacao = @Id AND Conc_Id = @Conc_Id AND CParc_Numero_Parcela = @Parcela)
    RETURN;
SELECT @Ultima = l.CMan_Id_Conciliacao
  FROM CNC_CONCIL_MANUAL_PARC l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
 WHERE l.Conc_Id = @Conc_Id AND l.CParc_Numero_Parcela = @Parcela AND c.TCon_Tipo_Conciliacao = @Tipo
 ORDER BY COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao) DESC
 LIMIT 1;
IF EXISTS (SELECT 1
             FROM CNC_CONCIL_MANUAL u, CNC_CONCIL_MANUAL n, CNC_CONCIL_PARCELA p
            WHERE u.CMan_Id_Conciliacao = @Ultima AND n.CMan_Id_Conciliacao = @Id
              AND p.Conc_Id = @Conc_Id AND p.CParc_Numero_Parcela = @Parcela
              AND u.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND u.just_codigo IS n.just_codigo
              AND u.CMan_Descricao IS n.CMan_Descricao AND u.CMan_Status_DV IS n.CMan_Status_DV
              AND CASE @Tipo WHEN 'MF' THEN p.CParc_Conc_Admin_Mov_Financ
                             ELSE p.CParc_Conc_Admin_Mov_Banco END IS n.CMan_Status_Conciliacao)
    RETURN;
IF @Marca IS NOT NULL
    IF EXISTS (SELECT 1
                 FROM CNC_CONCIL_MANUAL_PARC l
                 JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
                WHERE l.Conc_Id = @Conc_Id AND l.CParc_Numero_Parcela = @Parcela AND c.TCon_Tipo_Conciliacao = @Tipo
                  AND COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao) > @Marca)
        RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
SELECT @Ordem = Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
INSERT INTO CNC_CONCIL_MANUAL_PARC (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela, CMan_Ordem)
VALUES (@Id, @Conc_Id, @Parcela, @Ordem);
EXEC CNC_ATU_CONCIL_MANUAL_PARC @Id, @Conc_Id, @Parcela;
