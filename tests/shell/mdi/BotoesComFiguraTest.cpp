// Every form the main window's menu opens, as the superuser opens it: each of its buttons
// that shows only a picture is announced by a screen reader by its action, the tool tip the
// user reads when pointing at it.

#include "platform/ui/DesktopBackend.h"
#include "shell/login/LoginFixture.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MDIMain.h"
#include "shell/mdi/MenuTable.h"
#include "support/JanelaPrincipal.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <set>

namespace {

// The picture buttons of a window that a screen reader does not announce by their tool tip.
QStringList mudos(const QWidget& janela)
{
    QStringList lista;
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>()) {
        if (!botao->text().isEmpty() || botao->icon().isNull())
            continue;
        const QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(botao);
        const QString nome = acesso ? acesso->text(QAccessible::Name) : QString();
        if (nome.isEmpty() || nome != botao->toolTip())
            lista << QStringLiteral("%1.%2 named \"%3\", tool tip \"%4\"")
                         .arg(janela.objectName(), botao->objectName(), nome, botao->toolTip());
    }
    return lista;
}

// The person at the screen, walking through the menu: every window shown is looked at, a
// message box is answered with its safe way out (No, Cancel or OK), a modal form is closed
// unchanged, and an MDI window goes into the main window's area.
class Passeio : public ui::Backend {
public:
    ui::Answer message(const ui::Message& message) override
    {
        switch (message.buttons) {
        case ui::Buttons::YesNo:
            return ui::Answer::No;
        case ui::Buttons::OkCancel:
        case ui::Buttons::YesNoCancel:
        case ui::Buttons::RetryCancel:
            return ui::Answer::Cancel;
        case ui::Buttons::AbortRetryIgnore:
            return ui::Answer::Abort;
        case ui::Buttons::Ok:
            break;
        }
        return ui::Answer::Ok;
    }
    int modal(QDialog* form) override
    {
        olha(*form);
        return QDialog::Rejected;
    }
    void child(QWidget* form) override
    {
        ui::DesktopBackend().child(form);
        olha(*form);
    }
    void busy(bool) override {}

    std::set<QString> vistas;
    QStringList semNome;

private:
    void olha(const QWidget& janela)
    {
        vistas.insert(janela.objectName());
        semNome << mudos(janela);
    }
};

} // namespace

class BotoesComFiguraTest : public LoginFixture {
protected:
    void TearDown() override
    {
        ui::installBackend(&script);
        principal.reset();
        LoginFixture::TearDown();
    }

    std::unique_ptr<JanelaPrincipal> principal;
};

TEST_F(BotoesComFiguraTest, CadaFormDoMenuNomeiaSeusBotoesPelaAcao)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    Passeio passeio;
    ui::installBackend(&passeio);
    std::set<QString> forms;
    for (const MenuRow& linha : fnTabelaMenu()) {
        const QString form = QString::fromLatin1(linha.form ? linha.form : "");
        if (linha.submenu || !fnFormRegistrado(form))
            continue;
        QAction* item = principal->janela().item(QString::fromLatin1(linha.control));
        if (!JanelaPrincipal::alcanca(item))
            continue;
        forms.insert(form);
        item->trigger();
        JanelaPrincipal::processa();
        // What the item opened is looked at again as it stands, then closed.
        for (QMdiSubWindow* janela : principal->janelas()) {
            if (janela->widget())
                passeio.semNome << mudos(*janela->widget());
            janela->close();
        }
        JanelaPrincipal::processa();
    }
    ui::installBackend(&script);
    EXPECT_EQ(passeio.semNome, QStringList());
    for (const QString& form : forms)
        EXPECT_TRUE(passeio.vistas.count(form)) << form.toStdString() << " never shown";
    EXPECT_GE(forms.size(), 40u);
}
