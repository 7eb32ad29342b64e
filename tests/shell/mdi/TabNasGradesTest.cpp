// Every form the main window's menu opens, as the superuser opens it: from each of its grids
// and lists, Tab goes on to the next control and Shift+Tab back to the previous one, from
// whichever cell stands current, so that a keyboard user is never held inside a grid. Most
// grids open empty: those must not take Tab for moving between the cells they will show.

#include "shell/mdi/PasseioFixture.h"
#include "support/PasseioMenu.h"

#include <QAbstractItemView>
#include <QTest>
#include <memory>

namespace {

// The last cell of the grid that the user can see, or its first (an invalid index when the
// grid has none).
QModelIndex celulaDaPonta(const QAbstractItemView& grade, bool primeira)
{
    const QAbstractItemModel* modelo = grade.model();
    if (!modelo || modelo->rowCount() == 0)
        return {};
    const int linha = primeira ? 0 : modelo->rowCount() - 1;
    QModelIndex achada;
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        const QModelIndex indice = modelo->index(linha, coluna);
        if (grade.visualRect(indice).isEmpty())
            continue; // a hidden column
        achada = indice;
        if (primeira)
            break;
    }
    return achada;
}

bool dentro(const QWidget* controle, const QWidget& grade)
{
    return controle && (controle == &grade || grade.isAncestorOf(controle));
}

} // namespace

class TabNasGradesTest : public PasseioFixture {};

TEST_F(TabNasGradesTest, TabEShiftTabSaemDeCadaGradeDoMenu)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    QStringList presas;
    int comCelulas = 0; // grids where a Tab between cells was possible at all
    const PasseioMenu passeio = fnPasseiaMenu(*principal, [&](const QWidget& janela) {
        for (QAbstractItemView* grade : janela.findChildren<QAbstractItemView*>()) {
            if (!grade->isVisible() || !grade->isEnabled() || !(grade->focusPolicy() & Qt::TabFocus))
                continue;
            const QString nome = QStringLiteral("%1.%2").arg(janela.objectName(), grade->objectName());
            const bool varias = grade->model() && grade->model()->rowCount() * grade->model()->columnCount() > 1;
            comCelulas += varias ? 1 : 0;
            // An empty grid lets Tab go whatever it does with rows: it must not take Tab
            // from cell to cell once they come.
            if (!varias && grade->tabKeyNavigation())
                presas << nome + QStringLiteral(" would keep Tab once filled");
            // Tab from the first cell, Shift+Tab from the last: where a cell-by-cell Tab
            // would have somewhere to go inside the grid.
            for (const bool adiante : {true, false}) {
                grade->setFocus(Qt::OtherFocusReason);
                if (const QModelIndex ponta = celulaDaPonta(*grade, adiante); ponta.isValid())
                    grade->setCurrentIndex(ponta);
                QTest::keyClick(grade, adiante ? Qt::Key_Tab : Qt::Key_Backtab);
                const QWidget* foco = grade->window()->focusWidget();
                if (dentro(foco, *grade))
                    presas << nome + (adiante ? QStringLiteral(" keeps Tab") : QStringLiteral(" keeps Shift+Tab"));
            }
        }
    });
    ui::installBackend(&script);
    EXPECT_EQ(presas, QStringList());
    EXPECT_GE(comCelulas, 1);
    EXPECT_GE(passeio.forms.size(), 40u);
}
