/*
 * Shows a fixed-size dialog with one grid tab per log source, filled from the result sets that
 * fnRecordsetLog hands over, and shows a tab only where fnFlagLog is set. The constructor builds
 * the tabs and buttons, then runs carrega under a busy pointer to bind each grid, count its rows
 * and sum its value column. After that, sstOcorrencias_Click puts the current tab's count and
 * total in the two status panels. m_letra is set by tab changes and double clicks, and
 * fonteSelecionada maps it back to a source for Selecionar and Exportar. Selecionar copies the
 * current row's key into globals before opening the detail; Exportar gets a file name through
 * frm_Exportacao and writes the rows.
 */
#include "files/frmLogDescartes.h"

#include "files/DetalhesDescarte.h"
#include "files/ExportacaoDescartes.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/MolduraLista.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// One entry per source, indexed by the FonteLog value: the tab title, the letter kept in m_letra,
// the grid's object name, the column that is summed, and the column that holds the row's sequence
// number.
struct Aba {
    const char* titulo;
    const char* letra;
    const char* grade;
    // Erros is the only entry with an empty value, so carrega neither sums its rows nor clears its
    // current row.
    const char* valor; // "" for none
    const char* sequencia;
};

constexpr Aba kAbas[kFontesLog] = {
    {"Erros", "G", "dgErros", "", "EGen_Sequencial"},
    {"Transações", "C", "dgTransacoes", "Valor_Valido", "DConc_Sequencial"},
    {"Previsões", "P", "dgPrevisoes", "valor", "DPRec_Sequencial"},
    {"Ajustes", "A", "dgAjustes", "Aj_Valor_Ajuste", "DAj_Sequencial"},
    {"Recebimentos", "R", "dgRecebimentos", "Rec_Valor_Credito", "DRec_Sequencial"},
};

// The title and format are read as UTF-8 and the field name as Latin-1; the width defaults to 110.
ColunaGrade col(const char* titulo, const char* campo, const char* formato = "", int largura = 110)
{
    return {QString::fromUtf8(titulo), QLatin1String(campo), QString::fromUtf8(formato), largura};
}

// The Recebimentos case breaks out of the switch to the final return, which lists its columns. It
// is also the only list whose occurrence date uses the four-digit year format.
std::vector<ColunaGrade> colunas(FonteLog fonte)
{
    const char* const dia = "dd/mm/yy";
    const char* const data = "dd/mm/yyyy";
    const char* const valor = "#.##0,00";
    switch (fonte) {
    case FonteLog::Erros: return {col("Data", "EGen_Data_Ocorrencia", dia, 80), col("Ocorrência", "EGen_Ocorrencia", "", 520)};
    case FonteLog::Transacoes:
        return {col("Data", "DConc_Data_Ocorrencia", dia, 80), col("Administradora", "NOME_ADMINISTRADORA"),
                col("Loja", "LOJ_NOME_LOJA_CONCIL"), col("Data Trans.", "Conc_Data_Transacao", data, 90),
                col("NSU", "Conc_NSU_Admin", "", 90), col("Valor", "Valor_Valido", valor, 90),
                col("Ocorrência", "DConc_Ocorrencia", "", 260)};
    case FonteLog::Previsoes:
        return {col("Data", "DPrec_Data_Ocorrencia", dia, 80), col("Administradora", "NOME_ADMINISTRADORA"),
                col("Loja", "LOJ_NOME_LOJA_PREC"), col("Data RV", "PRec_Data_RO", data, 90),
                col("Data Pag.", "PRec_Data_Pag", data, 90), col("Valor", "Valor", valor, 90),
                col("Ocorrência", "DPrec_Ocorrencia", "", 260)};
    case FonteLog::Ajustes:
        return {col("Data", "DAj_Data_Ocorrencia", dia, 80), col("Administradora", "NOME_ADMINISTRADORA"),
                col("Loja", "LOJ_NOME_LOJA_AJ"), col("Data Ajuste", "Aj_Data_Ajuste", data, 90),
                col("Data Pag.", "PRec_Data_Pag", data, 90), col("Valor", "Aj_Valor_Ajuste", valor, 90),
                col("Ocorrência", "DAj_Ocorrencia", "", 260)};
    case FonteLog::Recebimentos: break;
    }
    return {col("Data", "DRec_Data_Ocorrencia", data, 90), col("Administradora", "NOME_ADMINISTRADORA"),
            col("Loja", "LOJ_NOME_LOJA_REC"), col("Data Pag.", "Rec_Data_Pag", data, 90),
            col("Valor Rec.", "Rec_Valor_Credito", valor, 90), col("Ocorrência", "DRec_Ocorrencia", "", 260)};
}

// The sum of a value column over every row in ten-thousandths (as a Currency adds), Null
// adding nothing, read straight from the rows' cells.
qint64 somaDecimos(const ado::Recordset& rs, const char* campo)
{
    // A missing column raises error 3265 under the source name ADODB.Recordset instead of adding
    // to a zero total.
    const int indice = rs.fieldIndex(QLatin1String(campo));
    if (indice < 0)
        throw RunTimeError(3265, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    // Reads the raw cells of the underlying result set row by row, so the current row position
    // plays no part in the sum.
    const dbengine::ResultSet& linhas = *rs.source();
    qint64 total = 0;
    for (int i = 0; i < linhas.rowCount(); ++i) {
        const dbengine::RawCell c = linhas.raw(i, indice);
        switch (c.kind) {
        case dbengine::RawCell::Kind::Null: break;
        case dbengine::RawCell::Kind::Integer: total += c.integer * 10000; break;
        case dbengine::RawCell::Kind::Real: total += std::llround(c.real * 10000); break;
        case dbengine::RawCell::Kind::Text:
            total += std::llround(QString::fromUtf8(c.text, c.length).toDouble() * 10000);
            break;
        }
    }
    return total;
}

// Null raises error 94. A value that is not a number, or that lies outside
// -2147483648..2147483647, raises error 6; for example, 3000000000 overflows.
qint32 inteiro(const QVariant& v)
{
    if (v.isNull())
        throw RunTimeError(94, QStringLiteral("frmLogDescartes"), QStringLiteral("Invalid use of Null"));
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < -2147483648LL || n > 2147483647LL)
        throw RunTimeError(6, QStringLiteral("frmLogDescartes"), QStringLiteral("Overflow"));
    return qint32(n);
}

} // namespace

frmLogDescartes::frmLogDescartes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLogDescartes"));
    setWindowTitle(QStringLiteral("Listagem - Log de descartes e ocorrências em processamento"));
    sstOcorrencias = new QTabWidget(this);
    sstOcorrencias->setObjectName(QStringLiteral("sstOcorrencias"));
    for (int f = 0; f < kFontesLog; ++f) {
        auto* grade = new GradeDados(sstOcorrencias);
        grade->setObjectName(QLatin1String(kAbas[f].grade));
        grade->setMinimumSize(820, 320);
        m_grades[std::size_t(f)] = grade;
        sstOcorrencias->addTab(grade, QString::fromUtf8(kAbas[f].titulo));
        // Each lambda captures its own tab index, so a double click on a grid selects that grid's
        // source even when another tab is current.
        connect(grade, &QAbstractItemView::doubleClicked, this, [this, f] {
            m_letra = QLatin1String(kAbas[f].letra);
            protegido(FraseErro::Operacao, [&] { cmdSelecionar_Click(); });
        });
        // A row change in a grid brings its tab forward only when that tab is visible, so a hidden
        // source never becomes current this way.
        connect(grade, &GradeDados::linhaMudou, this, [this, grade] {
            const int aba = sstOcorrencias->indexOf(grade);
            if (aba >= 0 && sstOcorrencias->isTabVisible(aba))
                sstOcorrencias->setCurrentIndex(aba);
        });
    }
    cmdSelecionar = moldura::botao(this, QStringLiteral("Se&lecionar"), "cmdSelecionar");
    cmdExportar = moldura::botao(this, QStringLiteral("&Exportar"), "cmdExportar");
    cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdSelecionar->setDefault(true);
    // Ajuda stays disabled and is given no click handler.
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdSelecionar, cmdExportar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("stBar"));
    barra->setSizeGripEnabled(false);
    // Panel 1 shows the occurrence count and panel 2 the value total.
    const QList<QLabel*> paineis = moldura::paineis(barra, 2);
    m_painel1 = paineis.at(0);
    m_painel2 = paineis.at(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstOcorrencias, 1);
    layout->addLayout(botoes);
    layout->addWidget(barra);
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdSelecionar, &QPushButton::clicked, this,
            [this] { protegido(FraseErro::Operacao, [&] { cmdSelecionar_Click(); }); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdExportar_Click(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    {
        // The busy pointer is released when this block ends, before the tab signal is connected.
        ui::BusyPointer ampulheta;
        protegido(FraseErro::Operacao, [&] { carrega(); });
    }
    // Connected only after carrega, so the setCurrentIndex calls inside it do not refresh the
    // panels with partly filled counts; the direct call below refreshes them once for the tab that
    // ended current.
    connect(sstOcorrencias, &QTabWidget::currentChanged, this, [this] { sstOcorrencias_Click(); });
    sstOcorrencias_Click();
}

void frmLogDescartes::carrega()
{
    // From the last tab to the first, so that the visible tab of the lowest index ends
    // selected.
    for (int f = kFontesLog - 1; f >= 0; --f) {
        const auto fonte = FonteLog(f);
        // An unflagged source keeps its tab hidden and its grid unbound, and its count and total
        // stay 0.
        if (!fnFlagLog(fonte)) {
            sstOcorrencias->setTabVisible(f, false);
            continue;
        }
        const ado::RecordsetPtr& rs = fnRecordsetLog(fonte);
        m_grades[std::size_t(f)]->setDataSource(rs, colunas(fonte));
        sstOcorrencias->setTabVisible(f, true);
        sstOcorrencias->setCurrentIndex(f);
        // A null or closed recordset counts as 0 rows.
        m_contagem[std::size_t(f)] = rs && rs->isOpen() ? rs->recordCount() : 0;
        if (*kAbas[f].valor && rs && rs->isOpen()) {
            m_total[std::size_t(f)] = somaDecimos(*rs, kAbas[f].valor);
            // The discard tabs open with no current row: the user picks one.
            if (rs->recordCount() > 0) {
                // moveLast followed by moveNext leaves the cursor at EOF, so Selecionar reports
                // that no row is selected until the user clicks one. An empty recordset is skipped
                // because it already has no current row.
                rs->moveLast();
                rs->moveNext();
            }
            // sincroniza brings the grid back in step with the recordset's new position.
            m_grades[std::size_t(f)]->sincroniza();
        }
    }
}

void frmLogDescartes::sstOcorrencias_Click()
{
    // Guards against an index outside kAbas, such as the -1 a tab widget reports when it has no
    // current tab.
    const int f = sstOcorrencias->currentIndex();
    if (f < 0 || f >= kFontesLog)
        return;
    m_letra = QLatin1String(kAbas[f].letra);
    // The total is stored in ten-thousandths and divided back here: 1234500 is shown as 123.45.
    m_painel1->setText(QStringLiteral("Total de ocorrências: ")
                       + regional::formatNumber(m_contagem[std::size_t(f)], QStringLiteral("###,###,##0")));
    // Erros has no value column, so its total panel is cleared instead of showing zero.
    if (FonteLog(f) == FonteLog::Erros)
        m_painel2->clear();
    else
        m_painel2->setText(QStringLiteral("Total em R$: ")
                           + regional::formatNumber(double(m_total[std::size_t(f)]) / 10000, QStringLiteral("###,###,##0.00")));
}

FonteLog frmLogDescartes::fonteSelecionada() const
{
    for (int f = 0; f < kFontesLog; ++f)
        if (m_letra == QLatin1String(kAbas[f].letra))
            return FonteLog(f);
    // Reached when m_letra matches no entry, as with the empty letter before any tab was selected;
    // it raises error 5.
    throw RunTimeError(5, QStringLiteral("frmLogDescartes"), QStringLiteral("Invalid procedure call or argument"));
}

void frmLogDescartes::cmdSelecionar_Click()
{
    const FonteLog fonte = fonteSelecionada();
    const ado::RecordsetPtr& rs = fnRecordsetLog(fonte);
    // The BOF/EOF test also catches the reset done in carrega. Recebimentos gets a different
    // message from the other sources.
    if (!rs || !rs->isOpen() || rs->bof() || rs->eof()) {
        ui::msgBox(fonte == FonteLog::Recebimentos ? QStringLiteral("Não há registros para consulta!")
                                                   : QStringLiteral("Não há nenhum registro selecionado!"),
                   ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    const QVariant origem = rs->field(QStringLiteral("Or_Codigo"));
    const QVariant data = rs->field(QStringLiteral("AProc_Data_Movimento"));
    // Every field is read and converted before any global is assigned, so a Null or overflowing
    // value leaves the previous hand-over unchanged.
    if (origem.isNull() || data.isNull())
        throw RunTimeError(94, QStringLiteral("frmLogDescartes"), QStringLiteral("Invalid use of Null"));
    const qint32 loja = inteiro(rs->field(QStringLiteral("Loj_Numero_Loja")));
    const qint32 seqArquivo = inteiro(rs->field(QStringLiteral("AProc_Num_Seq_Arquivo")));
    const qint32 seqProc = inteiro(rs->field(QStringLiteral("AProc_Num_Seq_Proc")));
    // The sequence column depends on the source, for example DConc_Sequencial for Transações.
    const qint32 sequencial = inteiro(rs->field(QLatin1String(kAbas[int(fonte)].sequencia)));
    gsAProcOrigem = origem.toString();
    glAProcLoja = loja;
    gdAProcDataMov = data.toDateTime();
    glAProcSeqArquivo = seqArquivo;
    glAProcSeqProc = seqProc;
    glDescSequencial = sequencial;
    // The globals set above are the key that sbAbreDetalheDescarte receives for the selected row.
    sbAbreDetalheDescarte(fonte, this);
}

void frmLogDescartes::cmdExportar_Click()
{
    const FonteLog fonte = fonteSelecionada();
    // Erros has nothing to export and returns without a message.
    if (fonte == FonteLog::Erros)
        return;
    const ado::RecordsetPtr& rs = fnRecordsetLog(fonte);
    // Unlike Selecionar, the current position does not matter here; only an empty or unavailable
    // recordset stops the export.
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    frm_Exportacao dialogo(this);
    dialogo.setWindowTitle(fnTituloExportacaoDescartes(fonte));
    ui::showModal(&dialogo);
    // frm_Exportacao leaves the chosen file name in gsArqExportacao; a name that is blank after
    // trimming means nothing is written.
    if (regional::apara(gsArqExportacao).isEmpty())
        return;
    sbExportaDescartes(fonte, gsArqExportacao, *rs);
    // sbExportaDescartes receives the recordset itself, so the grid is brought back in step with
    // it afterwards.
    m_grades[std::size_t(fonte)]->sincroniza();
}
