#include "shell/widgets/LarguraTexto.h"

#include "shell/regional/Regional.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

#include <algorithm>

namespace largura {

namespace {

// The day, month, hour, minute and second that give the widest date text.
const QDateTime kDataLarga(QDate(2024, 12, 31), QTime(23, 59, 59));
// Room a title bar takes beside its caption: the icon, the buttons and the margins.
constexpr int kMolduraTitulo = 110;
// QLineEdit's own margin on each side of its text.
constexpr int kMargemCaixa = 2;
// Room the screen keeps beside a grid: the window's frame, its margins and the frames that
// hold the grid.
constexpr int kMolduraGrade = 100;

} // namespace

int fnLarguraCelula(const QAbstractItemView& vista, const QFont& fonte, const QString& texto)
{
    const int margem = vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1;
    const auto* tabela = qobject_cast<const QTableView*>(&vista);
    const int grade = (tabela && tabela->showGrid()) ? 1 : 0;
    return QFontMetrics(fonte).horizontalAdvance(texto) + 2 * margem + grade + 1;
}

QString fnAmostraData(const QString& padrao)
{
    const QString p = padrao.toLower();
    if (!p.contains(QLatin1String("dd")) && !p.contains(QLatin1String("yy")) && !p.contains(QLatin1String("hh")))
        return {};
    return regional::formatDate(kDataLarga, padrao);
}

int fnLarguraMaxima(const QFont& fonte)
{
    return QFontMetrics(fonte).averageCharWidth() * kMaximoCaracteres;
}

int fnLarguraCaixa(const QLineEdit& caixa, const QString& texto)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(&caixa);
    opcao.lineWidth = caixa.hasFrame() ? caixa.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, &caixa) : 0;
    opcao.rect = QRect(0, 0, 1000, caixa.height());
    const QRect conteudo = caixa.style()->subElementRect(QStyle::SE_LineEditContents, &opcao, &caixa);
    const QMargins margens = caixa.textMargins();
    const int moldura = 1000 - conteudo.width() + margens.left() + margens.right();
    return caixa.fontMetrics().horizontalAdvance(texto) + moldura + 2 * kMargemCaixa + 1;
}

void fnCaixaAjustaAoTexto(QLineEdit* caixa)
{
    const int minimo = caixa->minimumWidth();
    QObject::connect(caixa, &QLineEdit::textChanged, caixa, [caixa, minimo](const QString& texto) {
        const int necessaria = std::min(fnLarguraCaixa(*caixa, texto), fnLarguraMaxima(caixa->font()));
        // A box only grows: a shorter text later keeps the window as it is.
        caixa->setMinimumWidth(std::max({minimo, caixa->minimumWidth(), necessaria}));
    });
}

int fnLarguraTitulo(const QWidget& janela)
{
    const QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    QFont negrito = fonte;
    negrito.setBold(true);
    return QFontMetrics(negrito).horizontalAdvance(janela.windowTitle()) + kMolduraTitulo;
}

void fnGradeMostraColunas(QTableView& grade, int colunas)
{
    const QHeaderView* linhas = grade.verticalHeader();
    int necessaria = colunas + 2 * grade.frameWidth() + grade.verticalScrollBar()->sizeHint().width();
    if (!linhas->isHidden())
        necessaria += linhas->sizeHint().width();
    if (const QScreen* tela = grade.screen())
        necessaria = std::min(necessaria, tela->availableGeometry().width() - kMolduraGrade);
    if (necessaria > grade.minimumWidth()) {
        grade.setMinimumWidth(necessaria);
        if (grade.isVisible())
            sbLevaTamanhoAJanela(grade);
    }
}

void sbLevaTamanhoAJanela(QWidget& controle)
{
    for (QWidget* w = controle.parentWidget(); w; w = w->parentWidget()) {
        if (QLayout* layout = w->layout()) {
            layout->invalidate();
            layout->activate();
        }
        if (w->isWindow())
            break;
    }
}

} // namespace largura
