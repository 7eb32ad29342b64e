/*
 * The fixture loads a small card business into the test database and fixes the clock at 15/03/2024
 * 09:00. It resets the connection and configuration caches and the form registry, then creates the
 * global connection. TearDown undoes these steps in reverse, removing the main window first. The
 * helpers log in with a fresh main window, install the report files and their data source, and
 * read a grid's texts and a form's status panel. They also drive an export dialog and read the
 * export file back.
 */
#include "views/VisoesFixture.h"

#include "platform/clock/Clock.h"
#include "platform/report/Definition.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"

#include "shell/widgets/GradeDados.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// One multi-statement script is run for every test. Sale 5's 1000,01 keeps cents in the totals,
// store 40000 lies above the 16-bit range, and products with Prod_Tipo_Receita 'T' are the
// services.
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', ''), ('SV', 'Serviço', 'T');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa'), ('02', 'Rede Beta');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (20, 'Avulsa', NULL, 'S'), (40000, 'Loja Grande', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Data_Contabil,
    Loj_Numero_Loja, Prod_Codigo, CSint_Numero_Parcelas) VALUES
    (1, 1001, '01', '2024-03-10 10:00:00', '2024-03-10 00:00:00', 11, 'CC', 1),
    (2, 1002, '01', '2024-03-15 11:00:00', '2024-03-15 00:00:00', 11, 'CC', 1),
    (3, 2001, '02', '2024-03-12 09:00:00', '2024-03-12 00:00:00', 20, 'CC', 1),
    (4, 2002, '02', '2024-03-16 09:00:00', '2024-03-16 00:00:00', 20, 'CC', 1),
    (5, 2003, '02', '2024-03-01 09:00:00', '2024-03-01 00:00:00', 40000, 'CC', 1),
    (6, 1003, '01', '2023-11-05 09:00:00', '2023-11-05 00:00:00', 11, 'CC', 1),
    (7, 1004, '01', '2024-01-20 09:00:00', '2024-01-20 00:00:00', 11, 'SV', 1),
    (8, 1005, '01', '2023-06-01 09:00:00', '2023-06-01 00:00:00', 11, 'SV', 1),
    (9, 2004, '02', '2024-03-05 09:00:00', '2024-03-05 00:00:00', 20, 'SV', 1),
    (10, 2005, '02', '2024-01-15 09:00:00', '2024-01-15 00:00:00', 20, 'CC', 1);
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Data_Prev_Pag) VALUES
    (1, 1, 100, 97, '2024-04-10 00:00:00'), (2, 1, 200, 194, '2024-03-16 00:00:00'), (3, 1, 50, 48.5, '2024-03-15 00:00:00'),
    (4, 1, 80, 77.6, '2024-04-16 00:00:00'), (5, 1, 1000.01, 970.01, '2024-05-01 00:00:00'),
    (6, 1, 300, 291, '2023-12-05 00:00:00'), (7, 1, 10, 9.5, '2024-02-20 00:00:00'), (8, 1, 20, 18, '2023-07-01 00:00:00'),
    (9, 1, 4, 3.6, '2024-04-05 00:00:00'), (10, 1, 40, 38.8, '2024-02-15 00:00:00');
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Prod_Codigo) VALUES
    (1, '01', 'RV1', '2024-03-10 08:00:00', '2024-04-10 00:00:00', 11, 'I1', '2024-04-10 00:00:00', -5, 'CC'),
    (2, '02', 'RV2', '2024-03-01 08:00:00', '2024-04-01 00:00:00', 20, 'I2', '2024-04-01 00:00:00', 7, 'CC'),
    (3, '01', 'RV3', '2024-01-20 08:00:00', '2024-02-20 00:00:00', 11, 'I3', '2024-02-20 00:00:00', 1, 'SV');
INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja,
    PRec_Valor_Credito) VALUES
    (1, '01', 'RO1', '2023-11-05 00:00:00', '2023-12-05 00:00:00', 11, 250),
    (2, '01', 'RO2', '2024-03-10 00:00:00', '2024-04-10 00:00:00', 11, 97),
    (3, '02', 'RO3', '2024-03-12 00:00:00', '2024-03-15 00:00:00', 20, 48.5),
    (4, '02', 'RO4', '2024-02-01 00:00:00', '2024-03-01 00:00:00', 20, 10);
)sql";

} // namespace

void VisoesFixture::SetUp()
{
    // The database fixture comes first, so that exec has a database to run the script against.
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    // With a fixed now, every date-dependent view sees the same day in every run.
    appclock::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    // Both caches are cleared before the connection is created, so it cannot reuse state left by
    // an earlier test.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    sbLimpaRegistroForms();
}

void VisoesFixture::TearDown()
{
    // The main window and its forms go first, before the registry and connection that SetUp put in
    // place.
    principal.reset();
    sbLimpaRegistroForms();
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // A null date-time is passed in place of the fixed one set in SetUp.
    appclock::setFixedNow(QDateTime());
    gsSistema.clear();
    gsUsuario.clear();
    DatabaseFixture::TearDown();
}

void VisoesFixture::entra(const QString& login, const char* alias)
{
    // The previous window is destroyed before the new one is made, so a second call never leaves
    // two main windows alive together.
    principal.reset();
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

void VisoesFixture::instalaRelatorios()
{
    // The definitions are copied from the source tree's "reports" folder, found through
    // QUOVEN_SOURCE_DIR. datasources.cfg gets a single CRLF-ended line that ties VQ_REL to the
    // Oracle alias. If the file cannot be opened, the ASSERT ends this helper early.
    QDir().mkpath(path("Relatorios"));
    report::installDefinitions(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports"), path("Relatorios"));
    QFile fontes(path("datasources.cfg"));
    ASSERT_TRUE(fontes.open(QIODevice::WriteOnly));
    fontes.write("VQ_REL#QUOVEN_ORA\r\n");
}

// The text of each cell comes from the grid's own texto, so the result is what the user sees, not
// the model's raw data.
QList<QStringList> VisoesFixture::linhas(const GradeDados* grade)
{
    QList<QStringList> todas;
    for (int r = 0; r < grade->model()->rowCount(); ++r) {
        QStringList linha;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            linha << grade->texto(r, c);
        todas << linha;
    }
    return todas;
}

QString VisoesFixture::painel(const QWidget* form)
{
    // The result is dereferenced without a check, so the form must own a QLabel named
    // stBarPainel1.
    return form->findChild<QLabel*>(QStringLiteral("stBarPainel1"))->text();
}

void VisoesFixture::clica(QWidget* botao)
{
    QTest::mouseClick(botao, Qt::LeftButton);
}

void VisoesFixture::exportaPara(QDialog& dialogo, const QString& caminho)
{
    // The output path is set before Executar is clicked, and both named children must exist in the
    // dialog.
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtPathSaida"))->setText(caminho);
    clica(dialogo.findChild<QPushButton*>(QStringLiteral("cmdExecutar")));
}

QStringList VisoesFixture::linhasArquivo(const QString& caminho) const
{
    QFile arquivo(caminho);
    // An unreadable file gives an empty list rather than a failure.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // The bytes are decoded as Latin-1 and split on CRLF. A file ending in CRLF leaves one empty
    // last piece: "a\r\nb\r\n" splits into "a", "b" and "".
    QStringList todas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    // Only that single trailing empty piece is dropped, so blank lines inside the file stay in the
    // list.
    if (!todas.isEmpty() && todas.last().isEmpty())
        todas.removeLast();
    return todas;
}
