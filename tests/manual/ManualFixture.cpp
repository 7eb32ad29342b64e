/*
 * Prepares each manual-reconciliation test and reads the database back as text. SetUp loads the
 * business rows into the database that DatabaseFixture::SetUp prepares, pins the clock and logs
 * in. TearDown undoes this before handing back to the base fixture: it drops the connection,
 * releases the clock, clears both caches and resets the two flags. sbEntraNoAlias is the one login
 * step, used by entra and by any process a test starts. coluna and retrato turn query results into
 * strings, so a test can compare states with plain equality.
 */
#include "manual/ManualFixture.h"

#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"

namespace {

// Besides what the header lists, the figures fit together: transaction 2's three instalments of 50
// sum to its CSint_Valor_Admin of 150, and the receipt's 92 equals the forecast's
// PRec_Valor_Credito. Transaction 4 has instalment 1 but no CNC_CONCIL_DETALHE row.
const char* const kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora, Prod_Codigo, Adm_Resto_Parcelamento) VALUES
    ('01', 'Cartão Alfa', 'CC', 'P');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S');
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acerto de valor'), (2, 'Venda cancelada');
INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) VALUES
    ('2024-02-01 00:00:00', 1, 1, 0);
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Numero_Parcelas, CSint_Tipo_Captura, CSint_Conc_Admin_Mov_Vendas,
    CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, Conc_Data_Lote,
    CSint_Data_Prev_Pag, CSint_Flag_Exportado) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 'CC', '01', 100, 1, '01', '  ', '  ', '  ', '  ', '  ', '2024-03-05 00:00:00',
     '2024-04-04 00:00:00', NULL),
    (2, 1002, '01', '2024-03-06 11:00:00', 11, 'CC', '03', 150, 3, '01', '  ', '  ', '  ', '  ', '  ', '2024-03-06 00:00:00',
     '2024-04-05 00:00:00', NULL),
    (3, 1003, '01', '2024-03-07 12:00:00', 11, 'CC', '01', 80, 1, '01', '00', '00', '  ', '  ', '  ', '2024-03-07 00:00:00',
     '2024-02-10 00:00:00', 1),
    (4, 1004, '01', '2024-03-08 09:00:00', 11, 'CC', '01', 60, 1, '01', '  ', '  ', '  ', '  ', '  ', '2024-03-08 00:00:00',
     '2024-04-08 00:00:00', NULL);
INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV) VALUES
    (1, 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00'),
    (2, 'RV2', '2024-03-06 00:00:00', '2024-04-05 00:00:00'),
    (3, 'RV3', '2024-03-07 00:00:00', '2024-02-10 00:00:00');
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Valor_Parcela,
    CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco) VALUES
    (1, 1, '2024-04-04 00:00:00', 100, '  ', '  '),
    (2, 1, '2024-04-05 00:00:00', 50, '  ', '  '), (2, 2, '2024-05-06 00:00:00', 50, '  ', '  '),
    (2, 3, '2024-06-05 00:00:00', 50, '  ', '  '),
    (3, 1, '2024-02-10 00:00:00', 80, '00', '  '),
    (4, 1, '2024-04-08 00:00:00', 60, '  ', '  ');
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Prod_Codigo, Aj_Conc_Admin_Mov_Financ) VALUES
    (1, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'AJ1', '2024-04-04 00:00:00', -5, 'CC', '  '),
    (2, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'AJ2', '2024-04-02 00:00:00', -3, 'CC', '  '),
    (3, '01', 'RV1', '2024-03-05 00:00:00', '2024-02-15 00:00:00', 11, 'AJ3', '2024-02-15 00:00:00', -1, 'CC', '  ');
INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja,
    Prod_Codigo, PRec_Banco, PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Credito, PRec_Concil_Bancaria) VALUES
    (1, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'CC', 341, 100, 92, 92, '  ');
INSERT INTO CNC_RECEBIMENTO (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito, Rec_Concil_Bancaria)
    VALUES ('01', 11, '2024-04-04 00:00:00', 341, 92, '  ');
)sql";

} // namespace

void ManualFixture::SetUp()
{
    DatabaseFixture::SetUp();
    // This must come after the base SetUp, because that call prepares the database the script
    // writes into.
    exec(QString::fromUtf8(kNegocio));
    // The pinned moment equals transaction 1001's time, 05/03/2024 10:00.
    appclock::setFixedNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // This is the default login. A subclass may call entra again for another dialect, since each
    // call rebuilds the connection and clears the caches.
    entra(dbengine::Dialect::SqlServer);
}

void ManualFixture::TearDown()
{
    // The connection is dropped before the caches are cleared, so no live connection is left
    // holding settings that have already been discarded.
    goConexao.reset();
    // Passing a null QDateTime undoes the pin that SetUp set.
    appclock::setFixedNow(QDateTime());
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // Both flags go back to false, so the next test does not inherit what this one switched on.
    gbValidaExportado = false;
    gbAlteraConcAutomatica = false;
    DatabaseFixture::TearDown();
}

void sbEntraNoAlias(const QString& alias, const QString& usuario)
{
    // The caches are cleared before gsSistema changes, so nothing cached for the previous alias
    // survives the switch.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    gsSistema = alias;
    gsUsuario = usuario;
    gbValidaExportado = false;
    gbAlteraConcAutomatica = false;
    // A new connection replaces any earlier one. It is built only after the alias, user and flags
    // are in place.
    goConexao = std::make_unique<cConexaoSQL>();
}

void ManualFixture::entra(dbengine::Dialect dialeto, const QString& usuario)
{
    // Oracle maps to kOracleAlias, and any other dialect maps to kSqlServerAlias.
    sbEntraNoAlias(QString::fromLatin1(dialeto == dbengine::Dialect::Oracle ? kOracleAlias : kSqlServerAlias), usuario);
}

QString ManualFixture::coluna(const QString& sql) const
{
    const auto rs = query(sql);
    QStringList valores;
    // Only column 0 is read. A null result set ends the loop at once, so coluna returns an empty
    // string. For example, rows 'a' and 'b' give "a|b".
    for (int i = 0; rs && i < rs->rowCount(); ++i)
        valores << rs->value(i, 0).toString();
    return valores.join(QLatin1Char('|'));
}

QStringList ManualFixture::retrato() const
{
    // Each query yields one text column. Concatenating with a NULL gives NULL, so every nullable
    // column goes through IFNULL(..., '-'), which keeps the row and shows the NULL as '-'. The
    // prefixes T, P, A, R, AJ, REC:, PREC: and CONT: tell the tables apart once all rows share one
    // list. The ORDER BY clauses keep two snapshots of the same data identical.
    const char* const consultas[] = {
        "SELECT CMan_Id_Conciliacao || ';' || TCon_Tipo_Conciliacao || ';' || IFNULL(CMan_Status_Conciliacao, '-') || ';' || "
        "IFNULL(just_codigo, '-') || ';' || IFNULL(CMan_Descricao, '-') FROM CNC_CONCIL_MANUAL ORDER BY 1",
        "SELECT 'T' || CMan_Id_Conciliacao || ';' || Conc_Id FROM CNC_CONCIL_MANUAL_TRANS ORDER BY 1",
        "SELECT 'P' || CMan_Id_Conciliacao || ';' || Conc_Id || ';' || CParc_Numero_Parcela FROM CNC_CONCIL_MANUAL_PARC ORDER BY 1",
        "SELECT 'A' || CMan_Id_Conciliacao || ';' || Aj_Id FROM CNC_CONCIL_MANUAL_AJUSTE ORDER BY 1",
        "SELECT 'R' || CMan_Id_Conciliacao || ';' || Loj_Numero_Loja || ';' || Rec_Data_Pag FROM CNC_CONCIL_MANUAL_REC ORDER BY 1",
        "SELECT Conc_Id || ':' || IFNULL(CSint_Conc_Admin_Mov_Vendas, '-') || IFNULL(CSint_Conc_Admin_Mov_Financ, '-') || "
        "IFNULL(CSint_Conc_Admin_Mov_Banco, '-') || IFNULL(CSint_Conc_Admin_Evt_Fut, '-') || IFNULL(CSint_Conc_Loja_Tef, '-') || "
        "IFNULL(CSint_Status_DV_Valor, '-') || IFNULL(CSint_Status_DV_Taxa, '-') || IFNULL(CSint_Status_DV_Pag, '-') || "
        "IFNULL(Conc_Data_Lote, '-') || IFNULL(CSint_Tipo_Captura, '-') FROM CNC_CONCIL_TRANSACAO ORDER BY Conc_Id",
        "SELECT Conc_Id || '/' || CParc_Numero_Parcela || ':' || IFNULL(CParc_Conc_Admin_Mov_Financ, '-') || "
        "IFNULL(CParc_Conc_Admin_Mov_Banco, '-') FROM CNC_CONCIL_PARCELA ORDER BY Conc_Id, CParc_Numero_Parcela",
        "SELECT 'AJ' || Aj_Id || ':' || IFNULL(Aj_Conc_Admin_Mov_Financ, '-') FROM CNC_AJUSTES ORDER BY Aj_Id",
        "SELECT 'REC:' || IFNULL(Rec_Concil_Bancaria, '-') FROM CNC_RECEBIMENTO",
        "SELECT 'PREC:' || IFNULL(PRec_Concil_Bancaria, '-') || IFNULL(PRec_Data_Pag_Real, '-') FROM CNC_PREVISAO_RECEBIMENTO",
        "SELECT 'CONT:' || Cont_Valor FROM CNC_CONTADOR",
    };
    QStringList linhas;
    for (const char* sql : consultas) {
        // A query that returns no result set adds no lines and does not stop the remaining
        // queries.
        const auto rs = query(QString::fromLatin1(sql));
        for (int i = 0; rs && i < rs->rowCount(); ++i)
            linhas << rs->value(i, 0).toString();
    }
    // The lines follow the order of the queries, and within each query the order of its rows.
    return linhas;
}
