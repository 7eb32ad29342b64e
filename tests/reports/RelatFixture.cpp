/*
 * Builds the shared setting for the report tests. The base database fixture is set up first, then
 * a small business is loaded into it, the clock is pinned, process-wide caches and the form
 * registry are emptied, and a fresh global connection is made. Tests call instalaRelatorios to put
 * the report definitions where the program reads them, entra to open a main window for a login,
 * and abreRelatorios to reach the reports form through its menu. TearDown undoes the same state in
 * reverse order, dropping the main window before the form registry and the connection it was built
 * on.
 */
#include "RelatFixture.h"

#include "platform/clock/Clock.h"
#include "reports/frmRelat.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"

#include <QDir>
#include <QFile>

namespace {

// Seed rows for every report test, run as one script. The transaction values, dates, movement
// codes and export flags here are what the tests' expected totals are worked from, so changing any
// row changes those totals. INSERT OR IGNORE on the adjustment types keeps the script from failing
// where those codes already exist.
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', ''), ('CD', 'Débito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa'), ('02', 'Rede Beta');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (20, 'Avulsa', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Num_Exportador) VALUES ('EXP SAP', 'Exportação SAP', 3);
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acordo');
INSERT OR IGNORE INTO CNC_TIPO_AJUSTE (TA_Codigo, TA_Descricao) VALUES ('AL', 'ALUGUEL DE POS/PIN'), ('CB', 'CHARGEBACK');
INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo) VALUES
    ('01', 'ALU', 'Aluguel', 'AL'), ('01', 'EST', 'Estorno', 'CB'), ('02', 'ALU', 'Aluguel', 'AL');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Tipo_Plano, CSint_Valor_Loja, CSint_Valor_Admin, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ,
    CSint_Conc_Admin_Mov_Banco, CSint_Flag_Exportado, CSint_Data_Prev_Pag, CSint_Data_Contabil, CSint_Conc_Loja_Tef) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 'CC', '01', 100, 100, '00', 'CM', '  ', 8, '2024-04-05 00:00:00', '2024-03-05 00:00:00', NULL),
    (2, 1002, '01', '2024-03-06 11:00:00', 11, 'CC', '03', 150, 140, 'DV', '  ', NULL, NULL, '2024-04-06 00:00:00', '2024-03-06 00:00:00', NULL),
    (3, 2001, '02', '2024-03-07 09:00:00', 20, 'CD', '01', 80, 80, 'CM', '00', 'CM', 2, '2024-03-08 00:00:00', '2024-03-07 00:00:00', NULL),
    (4, 2002, '02', '2024-03-31 23:00:00', 20, 'CC', '03', 10, 12, '  ', NULL, NULL, NULL, '2024-04-30 00:00:00', '2024-04-01 00:00:00', 'CM'),
    (5, 1003, '01', '2024-04-02 08:00:00', 10, 'CD', '01', 55.55, 55.55, NULL, NULL, NULL, NULL, '2024-05-02 00:00:00', '2024-04-02 00:00:00', NULL),
    (6, 1004, '01', '2024-02-10 12:00:00', 10, 'CC', '01', 1234.56, 1234.56, '00', NULL, NULL, 10, '2024-03-10 00:00:00', '2024-02-10 00:00:00', NULL);
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Mot_Codigo, Prod_Codigo) VALUES
    (1, '01', 'RV4', '2024-03-08 10:00:00', '2024-04-10', 11, 'I1', '2024-04-10', -100, 'EST', 'CC'),
    (2, '01', 'RV1', '2024-03-01 00:00:00', '2024-03-10', 11, 'I2', '2024-03-10', 35, 'ALU', 'CC'),
    (3, '02', 'RV5', '2024-03-09 00:00:00', '2024-04-10', 20, 'I3', '2024-04-10', 20, 'ALU', 'CD');
INSERT INTO CNC_ANTECIPACAO (Ant_Id, Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, Ant_Numero_RV, Ant_Codigo_Identificador,
    Ant_Data_Vencimento, Ant_Data_Pagamento, Ant_Valor_Bruto, Ant_Desconto_Taxa_Adm, Ant_Desconto_Antecipacao, Ant_Valor_Liquido) VALUES
    (1, '01', 11, 'CC', 'RV10', 'ANT-1', '2024-04-10 00:00:00', '2024-03-12 00:00:00', 1000, 30, 15, 955),
    (2, '01', 10, 'CD', 'RV11', 'ANT-2', '2024-05-10 00:00:00', '2024-04-01 00:00:00', 500, 10, 5, 485),
    (3, '02', 20, 'CC', 'RV12', 'ANT-3', '2024-04-20 00:00:00', '2024-03-20 00:00:00', 200, 4, 2, 194);
)sql";

} // namespace

void RelatFixture::SetUp()
{
    // The base fixture runs first, because the seed script below goes through its exec.
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    // Pins the clock at 25/03/2024 09:00, the day the aging, forecast and letter tests reckon
    // from.
    appclock::setFixedNow(QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
    // Emptying the connection and configuration caches keeps values read by an earlier test out of
    // this one, and the new global connection is created only after that.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    sbLimpaRegistroForms();
    // Writes a one-line datasources file into the test folder; if the file cannot be opened, the
    // write is skipped without any error.
    QFile datasources(path("datasources.cfg"));
    if (datasources.open(QIODevice::WriteOnly))
        datasources.write("VQ_REL#QUOVEN_ORA\r\n");
}

void RelatFixture::TearDown()
{
    // The main window goes first, while the form registry and the global connection it was built
    // on still exist.
    principal.reset();
    sbLimpaRegistroForms();
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // A null QDateTime releases the pinned clock.
    appclock::setFixedNow(QDateTime());
    DatabaseFixture::TearDown();
}

void RelatFixture::entra(const QString& login, const char* alias)
{
    // Destroying the previous window before the new one is built means two main windows never
    // exist at the same time.
    principal.reset();
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

frmRelat* RelatFixture::abreRelatorios()
{
    // Returns nullptr when the menu entry cannot be chosen, so callers must check the result
    // before using it.
    if (!principal->escolhe(QStringLiteral("Resultados > Relatórios")))
        return nullptr;
    return principal->formAtivo<frmRelat>();
}

void RelatFixture::instalaRelatorios(const QStringList& stems)
{
    // mkpath also returns true when the folder already exists.
    QDir().mkpath(path("Relatorios"));
    for (const QString& stem : stems) {
        // Each stem has one source definition, read from the reports folder under the
        // source-directory environment variable, and that one file is copied under both dialect
        // suffixes.
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/") + stem + QStringLiteral(".rpt");
        for (const char* sufixo : {"_SQL", "_ORA"}) {
            const QString destino = path("Relatorios/" + stem + QLatin1String(sufixo) + ".rpt");
            // QFile::copy will not overwrite an existing file, so any earlier copy is removed
            // first.
            QFile::remove(destino);
            QFile::copy(fonte, destino);
        }
    }
}
