/*
 * Each login test runs on a database fixture whose SetUp clears the shell's globals, fixes the
 * clock at kAgora, and installs a new connection and an end-of-program hook; TearDown undoes these
 * in reverse. The helpers seed users, settings and profile grants through SQL built from quoted
 * literals, then drive forms and the main window's menu as a user would, by focus, keys, clicks
 * and triggered actions. User dates count back from kAgora, so they agree with the clock the code
 * under test reads.
 */
#include "shell/login/LoginFixture.h"

#include "platform/clock/Clock.h"
#include "shell/EndProgram.h"
#include "shell/LoginState.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MDIMain.h"
#include "shell/password/Senha.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

// The one instant of every test; the clock is fixed to it and day offsets count back from its
// date.
const QDateTime LoginFixture::kAgora(QDate(2025, 6, 15), QTime(10, 30));

void LoginFixture::SetUp()
{
    DatabaseFixture::SetUp();
    gsSistema.clear();
    gsUsuario.clear();
    gsSenha.clear();
    gbSenhaMaiuscula = false;
    giFormsAbertos = 0;
    gbValidaExportado = false;
    gbAlteraConcAutomatica = false;
    sbLimpaCacheConfig();
    appclock::setFixedNow(kAgora);
    goConexao = std::make_unique<cConexaoSQL>();
    // The hook only sets programaEncerrado, which a test can check after an action that ends the
    // program.
    sbDefineEncerramento([this] { programaEncerrado = true; });
}

void LoginFixture::TearDown()
{
    // The main window goes first, and pending deferred deletions are delivered, so nothing they
    // destroy outlives the connection reset below.
    delete MDIMain::existing();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    goConexao.reset();
    // Cleared because the hook captures this fixture.
    sbDefineEncerramento({});
    DatabaseFixture::TearDown();
}

namespace {

// For example, 3 gives the date three days before kAgora's, quoted at midnight; an empty optional
// gives an SQL NULL.
QString diaTexto(const std::optional<int>& diasAtras, const QDateTime& agora)
{
    if (!diasAtras)
        return QStringLiteral("NULL");
    return QStringLiteral("'%1 00:00:00'").arg(agora.date().addDays(-*diasAtras).toString(Qt::ISODate));
}

// Doubles each single quote and wraps the text: O'Neil becomes 'O''Neil'.
QString literal(const QString& texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

void LoginFixture::criaUsuario(const Usuario& u) const
{
    // The password column holds fnCriptSenha's result, not the plain text; Data_Hora_Altr is the
    // same fixed value for every user.
    exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, Usu_Senha, Usu_Habilitado, "
                        "Usu_Qtd_Acesso_Neg, Usu_Data_Acesso, Usu_Data_Ativacao, Perf_Codigo_Interno_Perfil, "
                        "Data_Hora_Altr) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, '2025-01-01 08:00:00')")
             .arg(literal(u.login), literal(u.nomeCompleto), literal(fnCriptSenha(u.senha, 12, true)),
                  literal(u.habilitado), QString::number(u.tentativas), diaTexto(u.diasDesdeAcesso, kAgora),
                  diaTexto(u.diasDesdeAtivacao, kAgora), u.perfil ? QString::number(*u.perfil) : QStringLiteral("NULL")));
}

QVariant LoginFixture::usuario(const QString& coluna, const QString& login) const
{
    return scalar(QStringLiteral("SELECT %1 FROM CNC_USUARIO WHERE Usu_Nome_Usuario = %2").arg(coluna, literal(login)));
}

void LoginFixture::config(int id, const std::optional<QString>& valor) const
{
    // Deleting first makes a second call replace the setting; an empty optional leaves it absent.
    exec(QStringLiteral("DELETE FROM CNC_CONFIG WHERE Tipo_Config = %1").arg(id));
    if (valor)
        exec(QStringLiteral("INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config) VALUES (%1, 'Teste %1', %2)")
                 .arg(id)
                 .arg(literal(*valor)));
}

void LoginFixture::concede(int perfil, const QList<int>& codigos, const QString& alias) const
{
    // OR IGNORE lets several calls grant options to one profile; the option rows themselves are
    // plain inserts.
    exec(QStringLiteral("INSERT OR IGNORE INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (%1, 'Perfil %1')").arg(perfil));
    for (int codigo : codigos)
        exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, "
                            "Ind_Habilitado) VALUES (%1, %2, %3, 'S')")
                 .arg(codigo)
                 .arg(perfil)
                 .arg(literal(alias)));
}

void LoginFixture::mostra(QWidget& form)
{
    form.show();
    QApplication::setActiveWindow(&form);
}

void LoginFixture::digita(QWidget& form, const char* caixa, const QString& texto)
{
    QLineEdit* box = campo<QLineEdit>(form, caixa);
    if (!box)
        return;
    box->setFocus();
    // The text is selected so typing replaces it; for empty text, Delete clears the selection.
    box->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, texto);
}

void LoginFixture::clica(QWidget& form, const char* botao)
{
    if (QPushButton* button = campo<QPushButton>(form, botao)) {
        // The click is still sent when this expectation fails.
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << botao << " cannot be clicked";
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

QAction* LoginFixture::itemMenu(const char* controle)
{
    QAction* acao = MDIMain::existing() ? MDIMain::existing()->item(QLatin1String(controle)) : nullptr;
    EXPECT_NE(acao, nullptr) << controle;
    return acao;
}

// Walks from the item up through each menu that shows it; a disabled or hidden step anywhere makes
// it unreachable, and the walk ends at an action no menu owns.
bool LoginFixture::alcanca(const char* controle)
{
    for (QAction* acao = itemMenu(controle); acao;) {
        if (!acao->isEnabled() || !acao->isVisible())
            return false;
        QAction* acima = nullptr;
        for (QObject* dono : acao->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(dono))
                acima = menu->menuAction();
        acao = acima;
    }
    return true;
}

void LoginFixture::escolhe(const char* controle)
{
    ASSERT_TRUE(alcanca(controle)) << controle;
    itemMenu(controle)->trigger();
}
