#include "support/TextosCortados.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

namespace {

QString nome(const QWidget& controle)
{
    return controle.objectName().isEmpty() ? QString::fromLatin1(controle.metaObject()->className()) : controle.objectName();
}

bool estica(const QTableView& grade, int coluna)
{
    if (!grade.horizontalHeader()->stretchLastSection())
        return false;
    for (int c = grade.model()->columnCount() - 1; c >= 0; --c)
        if (!grade.isColumnHidden(c))
            return c == coluna;
    return false;
}

void grade(const QTableView& g, int linhas, QStringList& cortados)
{
    const QAbstractItemModel* modelo = g.model();
    if (!modelo)
        return;
    const QHeaderView* cabecalho = g.horizontalHeader();
    const int margemCabecalho = g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
    // A cell's text is drawn inside the cell less the grid line and the style's text margins.
    const int margemCelula = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    const int linhaGrade = g.showGrid() ? 1 : 0;
    for (int c = 0; c < modelo->columnCount(); ++c) {
        if (g.isColumnHidden(c))
            continue;
        const int largura = g.columnWidth(c);
        const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
        // A column the grid shows only by scrolling is as hidden as a cut one (a grid on a tab
        // that is not in front is measured when its tab is).
        const int inicio = g.columnViewportPosition(c);
        if (g.isVisible() && (inicio < 0 || inicio + largura > g.viewport()->width()))
            cortados << QStringLiteral("%1: column %2 \"%3\" outside the visible area").arg(nome(g)).arg(c).arg(titulo);
        if (!cabecalho->isHidden()) {
            const QVariant fonteTitulo = modelo->headerData(c, Qt::Horizontal, Qt::FontRole);
            const QFontMetrics medidaTitulo(fonteTitulo.isValid() ? fonteTitulo.value<QFont>() : cabecalho->font());
            if (medidaTitulo.horizontalAdvance(titulo) + 2 * margemCabecalho > largura)
                cortados << QStringLiteral("%1: header %2 \"%3\"").arg(nome(g)).arg(c).arg(titulo);
        }
        // The last column, stretched to the grid's edge, holds the long descriptions.
        if (estica(g, c))
            continue;
        for (int r = 0; r < std::min(linhas, modelo->rowCount()); ++r) {
            const QModelIndex indice = modelo->index(r, c);
            const QString texto = indice.data(Qt::DisplayRole).toString();
            const QVariant fonte = indice.data(Qt::FontRole);
            const QFontMetrics medida(fonte.isValid() ? fonte.value<QFont>() : g.font());
            if (medida.horizontalAdvance(texto) > largura - linhaGrade - 2 * margemCelula)
                cortados << QStringLiteral("%1: row %2 column %3 \"%4\"").arg(nome(g)).arg(r).arg(c).arg(texto);
        }
    }
}

void caixa(const QLineEdit& caixa, QStringList& cortados)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(&caixa);
    opcao.rect = caixa.rect();
    opcao.lineWidth = caixa.hasFrame() ? caixa.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, &caixa) : 0;
    const QRect conteudo =
        caixa.style()->subElementRect(QStyle::SE_LineEditContents, &opcao, &caixa).marginsRemoved(caixa.textMargins());
    // QLineEdit keeps two pixels on each side of its text.
    if (caixa.fontMetrics().horizontalAdvance(caixa.text()) > conteudo.width() - 4)
        cortados << QStringLiteral("%1: \"%2\"").arg(nome(caixa), caixa.text());
}

void lista(const QListView& l, QStringList& cortados)
{
    const QAbstractItemModel* modelo = l.model();
    for (int r = 0; modelo && r < modelo->rowCount(); ++r) {
        const QModelIndex indice = modelo->index(r, 0);
        if (!l.viewport()->rect().contains(l.visualRect(indice)))
            cortados << QStringLiteral("%1: line %2 \"%3\"").arg(nome(l)).arg(r).arg(indice.data().toString());
    }
}

} // namespace

QStringList fnTextosCortados(const QWidget& janela, int linhas)
{
    QStringList cortados;
    // The caption in a title bar's bold font, beside the room of its icon and three buttons.
    if (janela.isWindow()) {
        QFont titulo = QApplication::font("QMdiSubWindowTitleBar");
        titulo.setBold(true);
        if (QFontMetrics(titulo).horizontalAdvance(janela.windowTitle()) + 100 > janela.width())
            cortados << QStringLiteral("%1: caption \"%2\"").arg(nome(janela), janela.windowTitle());
    }
    // QUOVEN_CAPTURAS names a folder where each window checked is saved as a picture.
    if (const QString pasta = qEnvironmentVariable("QUOVEN_CAPTURAS"); !pasta.isEmpty())
        const_cast<QWidget&>(janela).grab().save(QDir(pasta).filePath(nome(janela) + QStringLiteral(".png")));
    // A window reaches past the area that holds it: the MDI area for an MDI window, else the screen.
    if (janela.isWindow() || qobject_cast<const QMdiSubWindow*>(&janela)) {
        const auto* mdi = qobject_cast<const QMdiSubWindow*>(&janela);
        const QRect area = mdi && mdi->mdiArea() ? mdi->mdiArea()->viewport()->rect()
                                                 : (janela.screen() ? janela.screen()->availableGeometry() : QRect());
        if (area.isValid() && !area.contains(janela.geometry()))
            cortados << QStringLiteral("%1: window outside %2").arg(nome(janela), mdi ? QStringLiteral("its MDI area") : QStringLiteral("the screen"));
    }
    for (const QTableView* g : janela.findChildren<QTableView*>()) {
        // A grid that shows is whole inside the window (the form is whole inside its frame).
        if (g->isVisible() && !janela.rect().contains(QRect(g->mapTo(&janela, QPoint(0, 0)), g->size())))
            cortados << QStringLiteral("%1: grid outside the window").arg(nome(*g));
        grade(*g, linhas, cortados);
    }
    // A box hidden on purpose (the value box of a spin box that shows only its arrows) shows nothing.
    for (const QLineEdit* c : janela.findChildren<QLineEdit*>())
        if (c->isReadOnly() && !c->isHidden())
            caixa(*c, cortados);
    // A list that is not shown (a drop-down's closed list) cuts nothing.
    for (const QListView* l : janela.findChildren<QListView*>())
        if (l->isVisible())
            lista(*l, cortados);
    return cortados;
}
