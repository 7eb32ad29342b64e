// A person at the client, for the test of the program's real start and end: the client
// binary loads this as a Qt plugin ("-plugin quovenroteiro", with the build's plugin folder
// in QT_PLUGIN_PATH) and it then uses the windows as a user would, through Qt alone:
//
//   QUOVEN_ROTEIRO_LOGIN, QUOVEN_ROTEIRO_SENHA  typed into the login, which is confirmed;
//   QUOVEN_ROTEIRO_MENUS                        menu items (control names, ","), each
//                                               chosen in turn: Adicionar, Cancelar and Sair
//                                               in the register it opens;
//   then "Sair" of the main menu.
//
// It prints each step on the standard output. A message box, or a step that does not come
// about within its time, ends the program with a code of its own (3) and says why.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

class Roteiro : public QObject {
public:
    Roteiro()
    {
        m_passos.push_back({"login", [] { return entra(); }});
        m_passos.push_back({"janela principal", [] { return principal() != nullptr; }});
        const QString menus = qEnvironmentVariable("QUOVEN_ROTEIRO_MENUS");
        for (const QString& menu : menus.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            m_passos.push_back({"abre " + menu, [menu] { return abre(menu); }});
            m_passos.push_back({"usa " + menu, [] { return usaERetira(); }});
            m_passos.push_back({"fecha " + menu, [] { return area() && area()->subWindowList().isEmpty(); }});
        }
        m_passos.push_back({"Sair", [] { return escolhe(QStringLiteral("mnuSair")); }});
        connect(&m_relogio, &QTimer::timeout, this, &Roteiro::avanca);
        m_relogio.start(50);
        m_tempo.start();
    }

private:
    struct Passo {
        QString nome;
        std::function<bool()> feito;
    };

    static QWidget* principal()
    {
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->objectName() == QLatin1String("MDIMain") && janela->isVisible())
                return janela;
        return nullptr;
    }
    static QMdiArea* area() { return principal() ? principal()->findChild<QMdiArea*>() : nullptr; }

    void avanca()
    {
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            if (auto* caixa = qobject_cast<QMessageBox*>(janela); caixa && caixa->isVisible())
                return para(QStringLiteral("caixa de mensagem: ") + caixa->text());
        }
        if (m_atual >= m_passos.size())
            return;
        if (m_tempo.elapsed() > 30000)
            return para(QStringLiteral("o passo não aconteceu: ") + m_passos[m_atual].nome);
        if (!m_passos[m_atual].feito())
            return;
        std::printf("roteiro: %s\n", qPrintable(m_passos[m_atual].nome));
        std::fflush(stdout);
        ++m_atual;
        m_tempo.restart();
    }

    void para(const QString& motivo)
    {
        std::fprintf(stderr, "roteiro parado: %s\n", qPrintable(motivo));
        m_relogio.stop();
        QCoreApplication::exit(3);
    }

    static bool entra()
    {
        QWidget* login = nullptr;
        for (QWidget* janela : QApplication::topLevelWidgets())
            if (janela->objectName() == QLatin1String("frmLogin") && janela->isVisible())
                login = janela;
        if (!login)
            return false;
        auto* usuario = login->findChild<QLineEdit*>(QStringLiteral("txtLogin"));
        auto* senha = login->findChild<QLineEdit*>(QStringLiteral("txtSenha"));
        auto* confirma = login->findChild<QPushButton*>(QStringLiteral("cmdConfirma"));
        if (!usuario || !senha || !confirma)
            return false;
        QTest::keyClicks(usuario, qEnvironmentVariable("QUOVEN_ROTEIRO_LOGIN"));
        QTest::keyClicks(senha, qEnvironmentVariable("QUOVEN_ROTEIRO_SENHA"));
        QTest::mouseClick(confirma, Qt::LeftButton);
        return true;
    }

    static bool escolhe(const QString& controle)
    {
        QWidget* janela = principal();
        auto* acao = janela ? janela->findChild<QAction*>(controle) : nullptr;
        if (!acao || !acao->isEnabled())
            return false;
        acao->trigger();
        return true;
    }

    static bool abre(const QString& controle) { return area() && escolhe(controle); }

    // In the register just opened: Adicionar, Cancelar, then Sair.
    static bool usaERetira()
    {
        QMdiSubWindow* janela = area() ? area()->activeSubWindow() : nullptr;
        QWidget* form = janela ? janela->widget() : nullptr;
        if (!form)
            return false;
        for (const char* botao : {"cmdAdiciona", "cmdCancelar", "cmdSair"}) {
            auto* b = form->findChild<QPushButton*>(QLatin1String(botao));
            if (!b || !b->isEnabled())
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
        }
        return true;
    }

    std::vector<Passo> m_passos;
    std::size_t m_atual = 0;
    QTimer m_relogio;
    QElapsedTimer m_tempo;
};

} // namespace

class RoteiroPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "roteiro.json")
public:
    QObject* create(const QString& chave, const QString&) override
    {
        return chave == QLatin1String("quovenroteiro") ? new Roteiro : nullptr;
    }
};

#include "Roteiro.moc"
