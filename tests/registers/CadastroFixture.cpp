/*
 * Implements the register fixture. SetUp writes both aliases with command logging on, resets the
 * connection and config caches, fixes the clock at kAgora, creates the global connection and
 * installs an observer that appends every register command to m_comandos. TearDown undoes these
 * steps. abre builds the main window for a user and alias, triggers the menu action and keeps the
 * active form in a QPointer, so the form becomes null when the window goes. The input helpers find
 * controls by object name through w and drive them with real key and mouse events. comandos and
 * comandosDoLog each return only what arrived since their previous call.
 */
#include "registers/CadastroFixture.h"

#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/MDIMain.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The fixed "now"; it also names the day's log file, ddMMyyyy.log, which comandosDoLog reads.
const QDateTime kAgora(QDate(2024, 3, 5), QTime(10, 0));

} // namespace

// Each entry is "alias#connection string", with ";STARTLOG=1" appended.
QStringList CadastroFixture::aliases() const
{
    // Both aliases with the day's command log on.
    return {QLatin1String(kSqlServerAlias) + u'#' + connectionString(dbengine::Dialect::SqlServer)
                + QStringLiteral(";STARTLOG=1"),
            QLatin1String(kOracleAlias) + u'#' + connectionString(dbengine::Dialect::Oracle)
                + QStringLiteral(";STARTLOG=1")};
}

void CadastroFixture::SetUp()
{
    DatabaseFixture::SetUp();
    writeDbConfig(aliases());
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    giFormsAbertos = 0;
    appclock::setFixedNow(kAgora);
    goConexao = std::make_unique<cConexaoSQL>();
    // The observer captures this, so TearDown clears it before the fixture is destroyed; otherwise
    // a later command would call into a dead object.
    cadastro::definirObservadorComandos([this](const QString& c) { m_comandos << c; });
}

void CadastroFixture::fecha()
{
    // Destroying the main window takes its forms with it, so the QPointer form becomes null.
    principal.reset();
}

void CadastroFixture::TearDown()
{
    // The forms are closed first, while the connection and the observer still exist for any
    // commands they send on closing.
    fecha();
    cadastro::definirObservadorComandos(nullptr);
    goConexao.reset();
    appclock::setFixedNow(QDateTime());
    sbReiniciarCacheConexao();
    DatabaseFixture::TearDown();
}

cadastro::FormCadastro* CadastroFixture::abre(const char* itemMenu, const char* alias, const QString& usuario)
{
    principal = std::make_unique<JanelaPrincipal>(usuario, QString::fromLatin1(alias));
    QAction* acao = principal->janela().item(QString::fromLatin1(itemMenu));
    // EXPECT_TRUE records the failure without returning, so the check is repeated to hand back
    // null, which the caller's ASSERT then stops on.
    EXPECT_TRUE(JanelaPrincipal::alcanca(acao)) << "the user cannot reach the menu item " << itemMenu;
    if (!JanelaPrincipal::alcanca(acao))
        return nullptr;
    acao->trigger();
    // Lets the triggered action's events run, so the form is open before formAtivo looks for it.
    JanelaPrincipal::processa();
    form = principal->formAtivo<cadastro::FormCadastro>();
    EXPECT_TRUE(form) << itemMenu << " opened no register";
    // Both are drained and discarded, so a test's first calls return only the commands sent after
    // opening.
    comandos();
    comandosDoLog();
    return form;
}

void CadastroFixture::digita(const char* caixa, const QString& texto, QWidget* janela) const
{
    auto* box = w<QLineEdit>(caixa, janela);
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isEnabled()) << caixa << " is disabled";
    box->setFocus();
    // Select-all plus Delete empties a plain box; a masked box keeps its mask's places.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    // What is left (a mask's places, an amount's zero) is typed over from its start or after its end.
    if (box->inputMask().isEmpty())
        box->end(false);
    else
        box->home(false);
    for (const QChar c : texto) { // key by key, accented letters included
        // The key code is Key_unknown: the character travels only as the event text, which the
        // line edit inserts.
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &tecla);
    }
}

void CadastroFixture::escolhe(const char* combo, const QString& vinculo, QWidget* janela) const
{
    auto* caixa = w<QComboBox>(combo, janela);
    ASSERT_TRUE(caixa);
    ASSERT_TRUE(caixa->isEnabled()) << combo << " is disabled";
    // -1 clears the selection when vinculo is empty. A ComboDados is searched by item data (its
    // bound value), a plain combo by its text.
    int indice = -1;
    if (!vinculo.isEmpty()) {
        indice = qobject_cast<ComboDados*>(caixa) ? caixa->findData(vinculo) : caixa->findText(vinculo);
        ASSERT_GE(indice, 0) << "no " << vinculo.toStdString() << " in " << combo;
    }
    caixa->setFocus();
    caixa->setCurrentIndex(indice);
}

void CadastroFixture::clica(const char* botao, QWidget* janela) const
{
    auto* b = w<QPushButton>(botao, janela);
    ASSERT_TRUE(b);
    // A disabled or hidden button fails the test instead of being clicked, since a user could not
    // click it.
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    ASSERT_TRUE(b->isVisible()) << botao << " is hidden";
    QTest::mouseClick(b, Qt::LeftButton);
}

void CadastroFixture::escolheNaGrade(QDialog& busca, const char* grade, int coluna, const QString& texto) const
{
    auto* g = w<GradeDados>(grade, &busca);
    ASSERT_TRUE(g);
    // The first row whose column text matches is scrolled into view, so that its visual rectangle
    // lies in the viewport, and then clicked at its centre. ADD_FAILURE records a missing row
    // without aborting.
    for (int linha = 0; linha < g->model()->rowCount(); ++linha) {
        if (g->texto(linha, coluna) != texto)
            continue;
        const QModelIndex indice = g->model()->index(linha, coluna);
        g->scrollTo(indice);
        const QPoint centro = g->visualRect(indice).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
        clica("cmdSelecionar", &busca);
        return;
    }
    ADD_FAILURE() << "no row " << texto.toStdString() << " in " << grade;
}

QStringList CadastroFixture::colunaDaGrade(QDialog& busca, const char* grade, int coluna) const
{
    QStringList textos;
    // A missing grid gives an empty list; w has already recorded the failure.
    if (auto* g = w<GradeDados>(grade, &busca))
        for (int linha = 0; linha < g->model()->rowCount(); ++linha)
            textos << g->texto(linha, coluna);
    return textos;
}

QStringList CadastroFixture::comandos()
{
    QStringList enviados;
    // The swap leaves m_comandos empty for the next call.
    enviados.swap(m_comandos);
    return enviados;
}

QStringList CadastroFixture::comandosDoLog()
{
    // If the log does not exist, the result is empty and the read offset stays where it was.
    QFile log(path(kAgora.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log")));
    QStringList lidos;
    if (!log.open(QIODevice::ReadOnly))
        return lidos;
    const QString texto = QString::fromUtf8(log.readAll());
    const QString inicio = QStringLiteral("Comando: ");
    // Only text after the previous read is split on CRLF. An entry "Inicio Hora: x Comando: SELECT
    // 1; " yields "SELECT 1": the text after "Comando: ", minus the trailing "; ".
    for (const QString& entrada : texto.mid(m_lidoDoLog).split(QStringLiteral("\r\n"))) {
        const qsizetype de = entrada.indexOf(inicio);
        if (entrada.startsWith(QStringLiteral("Inicio Hora:")) && de >= 0 && entrada.endsWith(QStringLiteral("; ")))
            lidos << entrada.mid(de + inicio.size(), entrada.size() - de - inicio.size() - 2);
    }
    m_lidoDoLog = texto.size();
    return lidos;
}

QString CadastroFixture::linha(const QString& sql) const
{
    // A failed query and one with no rows both return "".
    const auto rs = query(sql);
    if (!rs || rs->rowCount() == 0)
        return QString();
    QStringList valores;
    for (int c = 0; c < rs->columnCount(); ++c) {
        const QVariant v = rs->value(0, c);
        valores << (v.isNull() ? QStringLiteral("<null>") : v.toString());
    }
    return valores.join(QLatin1Char('|'));
}

void CadastroFixture::executa(const QStringList& sqls) const
{
    for (const QString& sql : sqls)
        exec(sql);
}

void CadastroFixture::usuarioComum(const QString& login, const QList<int>& opcoes) const
{
    // INSERT OR IGNORE creates profile 90 only once across calls; each option is then granted
    // under both aliases.
    exec(QStringLiteral("INSERT OR IGNORE INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (90, 'Cadastros')"));
    for (const char* alias : {kSqlServerAlias, kOracleAlias})
        for (int opcao : opcoes)
            exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema) "
                                "VALUES (%1, 90, '%2')")
                     .arg(opcao)
                     .arg(QLatin1String(alias)));
    exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Perf_Codigo_Interno_Perfil) VALUES ('%1', 90)").arg(login));
}

void CadastroFixture::acessoSeparado() const
{
    // Adds a third alias, CTRACESSO, on the same database; the cache is reset so the new
    // configuration is read.
    writeDbConfig(aliases() << QStringLiteral("CTRACESSO#") + connectionString(dbengine::Dialect::SqlServer)
                                   + QStringLiteral(";STARTLOG=1;"));
    sbReiniciarCacheConexao();
}
