PROCEDURE CNC_Concil_Manual_Ajustes_Inc (@Id INTEGER, @Adm VARCHAR(2), @Numero_RV VARCHAR(12), @Data_Ajuste DATE,
                                         @Data_Pag DATE, @Loja INTEGER, @Identificador VARCHAR(20),
                                         @Marca INTEGER = NULL)
AS
-- Links an adjustment to a header and gives it the header's status. Nothing is written when
-- the adjustment is linked to the header already, or when its latest reconciliation is this
-- very one and it still has that status. @Marca, when given, refuses an adjustment reconciled
-- since the user's screen read it, whoever wrote it (see CNC_Concil_Manual_Trans_Inc).
DECLARE @Aj_Id INTEGER, @Achou INTEGER, @Ligada INTEGER, @Igual INTEGER, @OrdemUltima INTEGER;
-- As for a transaction (CNC_Concil_Manual_Trans_Inc): the adjustment's links in one
-- aggregate whose bare columns come from its latest link, and the link written with its
-- order at once.
SELECT @Aj_Id = Aj_Id
  FROM CNC_AJUSTES
 WHERE Adm_Codigo_Admin = @Adm AND Aj_Numero_RV = @Numero_RV
   AND Aj_Data_Ajuste >= @Data_Ajuste AND Aj_Data_Ajuste < datetime(@Data_Ajuste, '+1 day')
   AND PRec_Data_Pag = @Data_Pag AND Loj_Numero_Loja = @Loja AND Aj_Identificador = @Identificador;
IF @Aj_Id IS NULL
    RAISE_ERROR('Ajuste não encontrado.');
SELECT @Achou = 1 FROM CNC_CONCIL_MANUAL WHERE CMan_Id_Conciliacao = @Id;
IF @Achou IS NULL
    RAISE_ERROR('Conciliação manual ' || @Id || ' não encontrada.');
SELECT @Ligada = SUM(l.CMan_Id_Conciliacao = @Id),
       @OrdemUltima = MAX(COALESCE(l.CMan_Ordem, l.CMan_Id_Conciliacao)),
       @Igual = c.TCon_Tipo_Conciliacao IS n.TCon_Tipo_Conciliacao
                AND c.CMan_Status_Conciliacao IS n.CMan_Status_Conciliacao AND c.just_codigo IS n.just_codigo
                AND c.CMan_Descricao IS n.CMan_Descricao
                AND a.Aj_Conc_Admin_Mov_Financ IS n.CMan_Status_Conciliacao
  FROM CNC_CONCIL_MANUAL_AJUSTE l
  JOIN CNC_CONCIL_MANUAL c ON c.CMan_Id_Conciliacao = l.CMan_Id_Conciliacao
  JOIN CNC_CONCIL_MANUAL n ON n.CMan_Id_Conciliacao = @Id
  JOIN CNC_AJUSTES a ON a.Aj_Id = @Aj_Id
 WHERE l.Aj_Id = @Aj_Id;
IF @Ligada > 0
    RETURN;
IF @OrdemUltima IS NOT NULL
    IF @Igual = 1
        RETURN;
IF @OrdemUltima > @Marca
    RAISE_ERROR('Registro alterado por outro usuário.');
EXEC CNC_PEGA_PROX_ORDEM_MAN;
INSERT INTO CNC_CONCIL_MANUAL_AJUSTE (CMan_Id_Conciliacao, Aj_Id, CMan_Ordem)
SELECT @Id, @Aj_Id, Cont_Valor FROM CNC_CONTADOR WHERE Cont_Nome = 'CNC_CONCIL_MANUAL_LIGACAO';
EXEC CNC_ATU_CONCIL_MANUAL_AJ @Id, @Aj_Id;
