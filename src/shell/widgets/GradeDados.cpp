#include "shell/widgets/GradeDados.h"

#include "shell/dialogs/CaixaErro.h"
#include "shell/widgets/AcessoGrade.h"
#include "shell/widgets/LarguraTexto.h"

#include <QHeaderView>
#include <QSet>
#include <algorithm>

namespace {
constexpr int kLinhasMedidas = 200; // rows read to size a column to its content
}

GradeDados::GradeDados(QWidget* parent)
    : QTableView(parent)
    , m_modelo(new ModeloRecordset(this))
{
    // Screen readers see the grid through an interface that keeps no index per cell read.
    AcessoGrade::serve(this, m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Tab and Shift+Tab go on to the next and the previous control; the arrows move between cells.
    setTabKeyNavigation(false);
    // Fixed row heights keep the view from measuring a million rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Columns without a width of their own take their content's, measured on the first
    // rows only; the last one fills what is left of the grid.
    horizontalHeader()->setResizeContentsPrecision(kLinhasMedidas);
    horizontalHeader()->setStretchLastSection(true);
    // A sort that fails (a column the recordset lacks) shows the error box and leaves the
    // rows as they were.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        protegido(FraseErro::Operacao, [&] { m_modelo->sort(coluna); });
        aplicaColunas();
        sincroniza();
    });
}

GradeDados::~GradeDados()
{
    // The cells a screen reader was given go with the grid, at once.
    AcessoGrade::esquece(this);
}

void GradeDados::setDataSource(ado::RecordsetPtr rs, std::vector<ColunaGrade> colunas)
{
    m_modelo->setRecordset(std::move(rs), std::move(colunas));
    aplicaColunas();
    sincroniza();
}

void GradeDados::atualiza()
{
    m_modelo->atualiza();
    aplicaColunas();
    sincroniza();
}

// A column with a width of its own takes it, or more where its header, the widest text of its
// date format or its content on the first rows needs it to show whole; a column without one
// takes what its header and content need. Content wider than the widest a column takes
// scrolls within it. The grid then widens to show every column side by side.
void GradeDados::aplicaColunas()
{
    const auto& colunas = m_modelo->colunas();
    const int maxima = largura::fnLarguraMaxima(font());
    int soma = 0;
    for (int i = 0; i < int(colunas.size()); ++i) {
        const ColunaGrade& coluna = colunas[std::size_t(i)];
        setColumnHidden(i, !coluna.visivel);
        if (!coluna.visivel)
            continue;
        const QString amostra = largura::fnAmostraData(coluna.formato);
        const int conteudo = std::max(sizeHintForColumn(i), amostra.isEmpty() ? 0 : largura::fnLarguraCelula(*this, font(), amostra));
        const int medida = std::max({coluna.largura, horizontalHeader()->sectionSizeHint(i), std::min(conteudo, maxima)});
        setColumnWidth(i, medida);
        soma += medida;
    }
    largura::fnGradeMostraColunas(*this, soma);
}

// The rows measured are the first kLinhasMedidas from the top row shown (the first rows
// of a grid not yet shown). A column repeats its names, dates and marks, and laying a text
// out is most of what a measure costs: each distinct text is measured once.
int GradeDados::sizeHintForColumn(int coluna) const
{
    const int linhas = m_modelo->rowCount();
    if (coluna < 0 || coluna >= m_modelo->columnCount() || linhas == 0)
        return -1;
    ensurePolished();
    const int quantas = std::min(linhas, kLinhasMedidas);
    const int topo = isVisible() ? std::clamp(rowAt(0), 0, linhas - quantas) : 0;
    QStyleOptionViewItem opcao;
    initViewItemOption(&opcao);
    QSet<QString> medidos;
    int largura = 0;
    for (int linha = topo; linha < topo + quantas; ++linha) {
        const QString texto = m_modelo->texto(linha, coluna);
        if (medidos.contains(texto))
            continue;
        medidos.insert(texto);
        const QModelIndex indice = m_modelo->index(linha, coluna);
        largura = std::max(largura, itemDelegateForIndex(indice)->sizeHint(opcao, indice).width());
    }
    return showGrid() ? largura + 1 : largura;
}

void GradeDados::sincroniza()
{
    const auto& rs = m_modelo->recordset();
    m_sincronizando = true;
    const int posicao = (rs && rs->isOpen()) ? rs->absolutePosition() : 0;
    if (posicao > 0) {
        const QModelIndex indice = m_modelo->index(posicao - 1, qMax(0, currentIndex().column()));
        setCurrentIndex(indice);
        scrollTo(indice);
    } else {
        setCurrentIndex(QModelIndex());
        clearSelection();
    }
    m_sincronizando = false;
}

void GradeDados::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    AcessoGrade::selecaoMudou(this, selected, deselected);
    QAbstractItemView::selectionChanged(selected, deselected);
}

void GradeDados::showEvent(QShowEvent* evento)
{
    QTableView::showEvent(evento);
    largura::sbLevaTamanhoAJanela(*this);
}

// A screen reader is told of the cell by the grid's own interface (QTableView's events number
// the cells as the interface does not).
void GradeDados::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    AcessoGrade::focoMudou(this, current);
    QAbstractItemView::currentChanged(current, previous);
    if (m_sincronizando || !current.isValid() || current.row() == previous.row())
        return;
    const auto& rs = m_modelo->recordset();
    if (!rs || !rs->isOpen())
        return;
    rs->setAbsolutePosition(current.row() + 1);
    emit linhaMudou();
}
