// Every form the main window's menu opens, as the superuser opens it: each of its buttons
// that shows only a picture is announced by a screen reader by its action, the tool tip the
// user reads when pointing at it.

#include "shell/mdi/PasseioFixture.h"
#include "support/PasseioMenu.h"

#include <QAbstractButton>
#include <QAccessible>
#include <memory>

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

} // namespace

class BotoesComFiguraTest : public PasseioFixture {};

TEST_F(BotoesComFiguraTest, CadaFormDoMenuNomeiaSeusBotoesPelaAcao)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    QStringList semNome;
    const PasseioMenu passeio = fnPasseiaMenu(*principal, [&](const QWidget& janela) { semNome << mudos(janela); });
    ui::installBackend(&script);
    EXPECT_EQ(semNome, QStringList());
    for (const QString& form : passeio.forms)
        EXPECT_TRUE(passeio.vistas.count(form)) << form.toStdString() << " never shown";
    EXPECT_GE(passeio.forms.size(), 40u);
}
