/*
 * Implements the tick grid as a model over an open recordset and a table view that drives it. The
 * model reads cell text from the recordset only when the view asks for it. It keeps one tick byte
 * and one cent amount per data row, and soma keeps the ticked count and cent total in step with
 * every swap. The view sizes its columns after each load, turns clicks, double clicks and Enter
 * into swaps, inversions, detail requests or a re-sort, and reports each tick change with
 * selecaoMudou. Data row r of the grid is record r-1 of the recordset, and setColunas clears the
 * bound rows, so carrega follows it.
 */
#include "manual/GradeMarcacao.h"

#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/AcessoGrade.h"
#include "shell/widgets/LarguraTexto.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <cmath>

namespace manual {

namespace {

// Width in twips of the tick column, turned into pixels by cadastro::twips in aplicaLarguras.
constexpr int kLarguraMarca = 260;
// Rows read to widen a column to its content.
constexpr int kLinhasMedidas = 200;
// The progress bar moves once per this many rows: a step per row would cost more than the row.
constexpr int kPassoProgresso = 1024;

// The pattern of a date format; "" for the other formats.
QString padraoData(FormatoMarcacao formato)
{
    // The same pattern feeds the cell text in formata and the widest-sample width in
    // aplicaLarguras, so a date column is sized for the text it shows.
    switch (formato) {
    case FormatoMarcacao::Data: return QStringLiteral("dd/mm/yyyy");
    case FormatoMarcacao::DataCurta: return QStringLiteral("dd/mm/yy");
    case FormatoMarcacao::DataHora: return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    default: return {};
    }
}

QString formata(const QVariant& valor, FormatoMarcacao formato)
{
    // A Null cell shows empty in every format, so a missing date or amount never reads as 0.
    if (valor.isNull())
        return {};
    switch (formato) {
    case FormatoMarcacao::Texto: return regional::textoValor(valor);
    case FormatoMarcacao::Valor: return QString::number(valor.toDouble(), 'f', 2);
    // Rounds to the nearest cent before printing: 7.25 prints 725 and 0.1 prints 10.
    case FormatoMarcacao::Centavos: return QString::number(std::llround(valor.toDouble() * 100));
    case FormatoMarcacao::Data:
    case FormatoMarcacao::DataCurta:
    case FormatoMarcacao::DataHora: return regional::formatDate(fnDataHoraValor(valor), padraoData(formato));
    }
    // Reached only by a value outside the enumeration, which prints empty.
    return {};
}

} // namespace

QDateTime fnDataHoraValor(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    // A text goes through the regional date reader; a text it cannot read, and any other type,
    // gives an invalid QDateTime.
    return regional::paraData(valor.toString()).value_or(QDateTime());
}

ModeloMarcacao::ModeloMarcacao(QObject* parent)
    : QAbstractTableModel(parent)
{
}

QPixmap ModeloMarcacao::figura()
{
    // Drawn once, on the first call, and returned to every cell that shows a tick, so painting a
    // long list draws no new pixmaps.
    static const QPixmap marca = [] {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        pintor.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        return p;
    }();
    return marca;
}

void ModeloMarcacao::setColunas(std::vector<ColunaMarcacao> colunas, QString sCampoValor)
{
    // Drops the bound rows and every tick along with the old columns, because the field indices
    // belong to the columns; the grid shows the header row alone until the next carrega.
    beginResetModel();
    m_colunas = std::move(colunas);
    m_sCampoValor = std::move(sCampoValor);
    m_rs.reset();
    m_indices.assign(m_colunas.size(), -1);
    m_marcas.clear();
    m_centavos.clear();
    m_iQuantidade = 0;
    m_iTotalCentavos = 0;
    endResetModel();
}

void ModeloMarcacao::carrega(ado::RecordsetPtr rs, QProgressBar* progresso)
{
    // Every tick, the count and both totals restart at zero; a null or closed recordset leaves
    // zero data rows.
    beginResetModel();
    m_rs = std::move(rs);
    m_marcas.clear();
    m_centavos.clear();
    m_iQuantidade = 0;
    m_iTotalCentavos = 0;
    m_iSomaCentavos = 0;
    m_indices.assign(m_colunas.size(), -1);
    const bool linhas = m_rs && m_rs->isOpen();
    if (linhas) {
        for (std::size_t c = 0; c < m_colunas.size(); ++c)
            m_indices[c] = m_colunas[c].sCampo.isEmpty() ? -1 : m_rs->fieldIndex(m_colunas[c].sCampo);
        // recordCount fixes the size of the tick and cent vectors, and linhasDados is the size of
        // m_marcas.
        const int n = m_rs->recordCount();
        const int campoValor = m_rs->fieldIndex(m_sCampoValor);
        m_marcas.assign(std::size_t(n), 0);
        m_centavos.assign(std::size_t(n), 0);
        if (progresso) {
            // The range counts the header row, 1 to n+1; with n = 5000 the bar moves at rows 1024,
            // 2048, 3072 and 4096 and is then hidden.
            progresso->setRange(1, n + 1);
            progresso->setValue(1);
            progresso->setVisible(true);
        }
        for (int r = 0; r < n; ++r) {
            if (campoValor >= 0) {
                const QVariant valor = m_rs->value(r, campoValor);
                if (!valor.isNull()) {
                    // Rounded to whole cents once here, so every later sum is integer and exact:
                    // 10.10 and 20.20 add up to 3030 cents. A Null amount, or a value field the
                    // rows lack, counts as 0.
                    m_centavos[std::size_t(r)] = std::llround(valor.toDouble() * 100);
                    m_iSomaCentavos += m_centavos[std::size_t(r)];
                }
            }
            if (progresso && (r + 1) % kPassoProgresso == 0)
                progresso->setValue(r + 1);
        }
        if (progresso)
            progresso->setVisible(false);
    }
    endResetModel();
}

// sinal is +1 for a tick and -1 for an untick; linha is the 1-based grid row, hence the index
// linha - 1.
void ModeloMarcacao::soma(int linha, int sinal)
{
    m_iQuantidade += sinal;
    m_iTotalCentavos += sinal * m_centavos[std::size_t(linha - 1)];
}

void ModeloMarcacao::troca(int linha)
{
    quint8& marca = m_marcas[std::size_t(linha - 1)];
    marca = marca ? 0 : 1;
    // The sign follows the new state, so a swap from ticked to unticked subtracts the row's cents.
    soma(linha, marca ? 1 : -1);
    const QModelIndex celula = index(linha, 0);
    // Only the tick cell changes, so only its decoration, accessible text and checked role are
    // signalled.
    emit dataChanged(celula, celula, {Qt::DecorationRole, Qt::AccessibleTextRole, AcessoGrade::kPapelMarcada});
}

void ModeloMarcacao::inverteTodas()
{
    // Each row flips on its own: with rows 1 and 3 of 4 ticked, rows 2 and 4 are ticked
    // afterwards, and the total becomes their cents.
    for (int linha = 1; linha <= linhasDados(); ++linha) {
        quint8& marca = m_marcas[std::size_t(linha - 1)];
        marca = marca ? 0 : 1;
        soma(linha, marca ? 1 : -1);
    }
    // One dataChanged over the whole tick column rather than one per row; skipped when there are
    // no data rows, where index(1, 0) would be invalid.
    if (linhasDados() > 0)
        emit dataChanged(index(1, 0), index(linhasDados(), 0),
                         {Qt::DecorationRole, Qt::AccessibleTextRole, AcessoGrade::kPapelMarcada});
}

QString ModeloMarcacao::texto(int linha, int coluna) const
{
    // Column 0, the tick column, and columns out of range have no text.
    if (coluna <= 0 || coluna > int(m_colunas.size()))
        return {};
    const ColunaMarcacao& c = m_colunas[std::size_t(coluna - 1)];
    if (linha == 0)
        return c.iLargura > 0 ? c.sTitulo : QString();
    const int campo = m_indices[std::size_t(coluna - 1)];
    if (campo < 0)
        return {};
    return formata(m_rs->value(linha - 1, campo), c.formato);
}

QVariant ModeloMarcacao::valor(int linha, const QString& campo) const
{
    const int indice = m_rs->fieldIndex(campo);
    if (indice < 0)
        return {};
    return m_rs->value(linha - 1, indice);
}

int ModeloMarcacao::rowCount(const QModelIndex& parent) const
{
    // One more than the data rows: the header is an ordinary model row.
    return parent.isValid() ? 0 : linhasDados() + 1;
}

int ModeloMarcacao::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size()) + 1;
}

Qt::ItemFlags ModeloMarcacao::flags(const QModelIndex& index) const
{
    // No cell is editable; ticks change only through troca and inverteTodas.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ModeloMarcacao::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int linha = index.row();
    const int coluna = index.column();
    switch (role) {
    case Qt::DisplayRole: return texto(linha, coluna);
    case Qt::DecorationRole:
        // The header's tick cell always shows the tick, and a data row's tick cell only while the
        // row is ticked.
        if (coluna == 0 && (linha == 0 || marcada(linha)))
            return figura();
        return {};
    case Qt::TextAlignmentRole:
        if (coluna == 0)
            return int(Qt::AlignHCenter | Qt::AlignTop);
        return int(m_colunas[std::size_t(coluna - 1)].alinhamento | Qt::AlignTop);
    case Qt::FontRole:
        if (linha == 0 && coluna > 0) {
            QFont negrito = QApplication::font();
            negrito.setBold(true);
            return negrito;
        }
        return {};
    case Qt::BackgroundRole:
        if (linha == 0)
            return QApplication::palette().button();
        return {};
    case Qt::AccessibleTextRole:
        if (coluna == 0 && linha > 0)
            return marcada(linha) ? QStringLiteral("marcada") : QStringLiteral("desmarcada");
        return {};
    case AcessoGrade::kPapelMarcada:
        if (coluna == 0 && linha > 0)
            return marcada(linha);
        return {};
    default: return {};
    }
}

// What a screen reader announces the columns by: the texts of the header row, and for the
// tick column, whose header cell shows the tick, its name.
QVariant ModeloMarcacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("Marcação") : texto(0, section);
}

GradeMarcacao::GradeMarcacao(QWidget* parent)
    : QTableView(parent)
    , m_modelo(new ModeloMarcacao(this))
{
    // Screen readers see the grid through an interface that keeps no index per cell read, with
    // row 0 as the columns' headers.
    AcessoGrade::serve(this, m_modelo, AcessoGrade::Cabecalho::PrimeiraLinha);
    // The Qt headers are hidden because row 0 and column 0 stand in for them as cells the user can
    // click and make current.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // One row height for every row: the view then never measures the rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setMinimumSectionSize(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Tab and Shift+Tab go on to the next and the previous control; the arrows move between cells.
    setTabKeyNavigation(false);
    setIconSize(QSize(16, 16));
    connect(this, &QAbstractItemView::clicked, this, &GradeMarcacao::clique);
    connect(this, &QAbstractItemView::doubleClicked, this, &GradeMarcacao::duploClique);
}

GradeMarcacao::~GradeMarcacao()
{
    // The cells a screen reader was given go with the grid, at once.
    AcessoGrade::esquece(this);
}

void GradeMarcacao::setColunas(std::vector<ColunaMarcacao> colunas, const QString& sCampoValor,
                               const QString& sAvisoOrdenacao)
{
    m_modelo->setColunas(std::move(colunas), sCampoValor);
    m_sAvisoOrdenacao = sAvisoOrdenacao;
    m_carregada = false;
    aplicaLarguras();
}

// Each column takes its width in twips, or more where its header (in bold), the widest text of
// its date format or its content on the first rows needs it to show whole.
void GradeMarcacao::aplicaLarguras()
{
    setColumnWidth(0, cadastro::twips(kLarguraMarca));
    const auto& colunas = m_modelo->colunas();
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    // Only the content width is capped at this maximum; the declared width and the bold header are
    // not.
    const int maxima = largura::fnLarguraMaxima(font());
    // At most the first 200 data rows are measured, so this pass costs the same for a fill of any
    // size.
    const int linhas = std::min(linhasDados(), kLinhasMedidas);
    for (std::size_t c = 0; c < colunas.size(); ++c) {
        const int coluna = int(c) + 1;
        // Width 0 hides the column. A negative width leaves it shown and skips the sizing, so it
        // keeps the width it had.
        setColumnHidden(coluna, colunas[c].iLargura == 0);
        if (colunas[c].iLargura <= 0)
            continue;
        const QString amostra = largura::fnAmostraData(padraoData(colunas[c].formato));
        int conteudo = amostra.isEmpty() ? 0 : largura::fnLarguraCelula(*this, font(), amostra);
        for (int linha = 1; linha <= linhas; ++linha)
            conteudo = std::max(conteudo, largura::fnLarguraCelula(*this, font(), m_modelo->texto(linha, coluna)));
        const int cabecalho = largura::fnLarguraCelula(*this, negrito, colunas[c].sTitulo);
        // The largest of the declared width, the bold header and the capped content: with a header
        // of 90 pixels, content of 400 and a maximum of 250, the column gets 250 unless the
        // declared width is wider.
        setColumnWidth(coluna, std::max({cadastro::twips(colunas[c].iLargura), cabecalho, std::min(conteudo, maxima)}));
    }
}

void GradeMarcacao::carrega(const ado::RecordsetPtr& rs)
{
    // The hourglass stays up through the fill and the width pass and goes when ampulheta leaves
    // scope, also when an exception leaves it.
    const ui::BusyPointer ampulheta;
    m_modelo->carrega(rs, m_progresso);
    aplicaLarguras();
    // Set only after the model and the widths are done, so a fill that throws leaves the flag as
    // it was.
    m_carregada = true;
}

std::vector<int> GradeMarcacao::linhasMarcadas() const
{
    std::vector<int> linhas;
    for (int linha = 1; linha <= linhasDados(); ++linha)
        if (marcada(linha))
            linhas.push_back(linha);
    return linhas;
}

void GradeMarcacao::troca(int linha)
{
    m_modelo->troca(linha);
    // Makes the swapped row's tick cell current, which also reaches the screen reader through
    // currentChanged.
    setCurrentIndex(m_modelo->index(linha, 0));
    emit selecaoMudou();
}

void GradeMarcacao::inverteTodas()
{
    const ui::BusyPointer ampulheta;
    m_modelo->inverteTodas();
    emit selecaoMudou();
}

void GradeMarcacao::clique(const QModelIndex& indice)
{
    // Only header cells outside the tick column ask for a re-sort.
    if (indice.row() == 0 && indice.column() > 0)
        reordena(indice.column());
}

void GradeMarcacao::duploClique(const QModelIndex& indice)
{
    if (indice.column() == 0) {
        if (indice.row() == 0)
            inverteTodas();
        else
            troca(indice.row());
    } else if (indice.row() > 0) {
        emit detalhePedido(indice.row());
    }
}

void GradeMarcacao::keyPressEvent(QKeyEvent* evento)
{
    // Keys other than Return and Enter keep the table view's own navigation.
    if (evento->key() != Qt::Key_Return && evento->key() != Qt::Key_Enter) {
        QTableView::keyPressEvent(evento);
        return;
    }
    evento->accept();
    // With no current cell, Enter acts on row 0 and inverts every row.
    const int linha = currentIndex().isValid() ? currentIndex().row() : 0;
    setCurrentIndex(m_modelo->index(linha, 0));
    if (linha == 0)
        inverteTodas();
    else
        troca(linha);
    // Steps down to the next row's tick cell so that repeated Enter ticks a run of rows; on the
    // last row the cell stays where it is.
    if (linha < linhasDados())
        setCurrentIndex(m_modelo->index(linha + 1, 0));
}

// A screen reader is told of the cell by the grid's own interface (QTableView's events number
// the cells as the interface does not).
void GradeMarcacao::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    AcessoGrade::focoMudou(this, current);
    QAbstractItemView::currentChanged(current, previous);
}

void GradeMarcacao::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    AcessoGrade::selecaoMudou(this, selected, deselected);
    QAbstractItemView::selectionChanged(selected, deselected);
}

void GradeMarcacao::reordena(int coluna)
{
    const ui::Answer resposta = ui::msgBox(m_sAvisoOrdenacao + QStringLiteral("\r\rDeseja continuar?"), ui::Buttons::YesNo,
                                           ui::Icon::Question, QStringLiteral("Modifica ordenação"), 2);
    // Any answer but Yes leaves the order and the ticks as they were.
    if (resposta != ui::Answer::Yes)
        return;
    // protegido runs the sort and the reload under the operation's error sentence and answers
    // whether they finished. The reload runs even when the column has no sort field, and it
    // unticks every row.
    const bool ordenada = protegido(FraseErro::Operacao, [&] {
        const ado::RecordsetPtr rs = m_modelo->recordset();
        const QString& campo = m_modelo->colunas()[std::size_t(coluna - 1)].sOrdenacao;
        if (rs && rs->isOpen() && !campo.isEmpty())
            rs->setSort(campo);
        carrega(rs);
    });
    // Emitted only once the reload has finished.
    if (ordenada)
        emit reordenada();
}

} // namespace manual
