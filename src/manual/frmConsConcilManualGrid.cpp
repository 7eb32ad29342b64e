/*
 * Shows the rows of the manual-reconciliation inquiry and opens or exports them. One table of
 * presentations drives both fnColunasGrade, which matches each result field by lowercased name and
 * hides the unknown ones, and fnColunasExportacao. Form_Load binds the grid to m_rs, a shared
 * handle taken from grsConcManuais. Se&lecionar, Enter and the double click copy key columns of
 * m_rs's current row into globals chosen by gbytVisualizar before the detail window is shown, and
 * Exportar writes m_rs to a file. Form_Load and both button handlers run inside protegido.
 */
#include "manual/frmConsConcilManualGrid.h"

#include "manual/frmConcilManual_Det.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/GradeDados.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cstring>

namespace {

// How the list shows and exports each field of the four views.
struct Apresentacao {
    const char* campo;
    const char* titulo;
    Qt::Alignment alinhamento;
    const char* formato;
    const char* exportacao;
    int largura;
};

// Field names are kept in lowercase because apresentacao lowercases the result's name before
// comparing; entries of different views share export names (VALOR three times, DATA_PAG twice) and
// some titles.
const std::vector<Apresentacao>& apresentacoes()
{
    static const std::vector<Apresentacao> tabela{
        {"adm_nome_administradora", "Administradora", Qt::AlignLeft, "", "NOME_ADMIN", 120},
        {"loj_nome_loja", "Loja", Qt::AlignLeft, "", "NOME_LOJA", 120},
        {"data_hora_incl", "Dt. Concil.", Qt::AlignHCenter, "dd/mm/yyyy", "DATA_CONCIL", 75},
        {"nsu_admin", "NSU Admin.", Qt::AlignRight, "0", "NSU", 80},
        {"conc_data_transacao", "Dt. Mov.", Qt::AlignHCenter, "dd/mm/yyyy", "DATA_TRANSACAO", 75},
        {"numero_parcelas", "#P", Qt::AlignHCenter, "", "NUM_PARCELAS", 30},
        {"valor_valido", "Valor (R$)", Qt::AlignRight, "#.##0,00", "VALOR", 80},
        {"tcon_tipo_conciliacao", "TC", Qt::AlignHCenter, "", "TIPO_CONCIL", 30},
        {"cman_status_conciliacao", "SC", Qt::AlignHCenter, "", "STATUS_CONCIL", 30},
        {"cman_status_dv", "Div.", Qt::AlignHCenter, "", "STATUS_DV", 35},
        {"usuario_incl", "Usuário", Qt::AlignLeft, "", "USU_CONCIL", 80},
        {"just_desc", "Justificativa", Qt::AlignLeft, "", "JUST", 260},
        {"aj_numero_rv", "Número RV", Qt::AlignLeft, "", "NUM_RV", 85},
        {"aj_data_ajuste", "Dt. Mov.", Qt::AlignHCenter, "dd/mm/yyyy", "DATA_AJUSTE", 75},
        {"prec_data_pag", "Dt. Pag.", Qt::AlignHCenter, "dd/mm/yyyy", "DATA_PAG", 75},
        {"aj_identificador", "Identificador", Qt::AlignLeft, "", "IDENTIFICADOR", 90},
        {"aj_valor_ajuste", "Valor (R$)", Qt::AlignRight, "#.##0,00", "VALOR", 80},
        {"rec_data_pag", "Dt. Pag.", Qt::AlignHCenter, "dd/mm/yyyy", "DATA_PAG", 75},
        {"rec_valor_credito", "Valor (R$)", Qt::AlignRight, "#.##0,00", "VALOR", 80},
    };
    return tabela;
}

// A linear, case-insensitive search over the 19 entries: "Adm_Nome_Administradora" finds the first
// one; null when nothing matches.
const Apresentacao* apresentacao(const QString& campo)
{
    const QString nome = campo.toLower();
    for (const Apresentacao& a : apresentacoes())
        if (nome == QLatin1String(a.campo))
            return &a;
    return nullptr;
}

// A key column of the current row; a Null cannot be handed over (run-time error 94).
QVariant chave(const ado::Recordset& rs, const QString& campo)
{
    const QVariant valor = rs.field(campo);
    if (valor.isNull())
        throw RunTimeError(94, QStringLiteral("frmConsConcilManualGrid"), QStringLiteral("Invalid use of Null"));
    return valor;
}

// Goes through chave, so a Null raises 94 before regional::textoValor sees it.
QString texto(const ado::Recordset& rs, const QString& campo)
{
    return regional::textoValor(chave(rs, campo));
}

// A QDateTime value passes as is; any other value is read as text by regional::paraData, and text
// it cannot read raises 13 (Type mismatch).
QDateTime dataDe(const ado::Recordset& rs, const QString& campo)
{
    const QVariant valor = chave(rs, campo);
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    const std::optional<QDateTime> lida = regional::paraData(valor.toString());
    if (!lida)
        throw RunTimeError(13, QStringLiteral("frmConsConcilManualGrid"), QStringLiteral("Type mismatch"));
    return *lida;
}

// True when there is no row to act on: no recordset, a closed one, or a cursor before the first or
// after the last row.
bool semLinhaAtual(const ado::RecordsetPtr& rs)
{
    return !rs || !rs->isOpen() || rs->bof() || rs->eof();
}

void avisoSemLinha()
{
    ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
}

} // namespace

frmConsConcilManualGrid::frmConsConcilManualGrid(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConsConcilManualGrid"));
    setWindowTitle(QStringLiteral("Listagem - Conciliação Manual"));
    dgConcilManuais = new GradeDados(this);
    dgConcilManuais->setObjectName(QStringLiteral("dgConcilManuais"));
    // Fixed sections keep the widths from the presentation table.
    dgConcilManuais->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // Every button is built with autoDefault off, so only cmdSelecionar, made default below,
    // answers Enter.
    const auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    cmdSelecionar = botao("cmdSelecionar", QStringLiteral("Se&lecionar"));
    cmdSelecionar->setDefault(true);
    cmdExportar = botao("cmdExportar", QStringLiteral("&Exportar"));
    cmdAjuda = botao("cmdAjuda", QStringLiteral("&Ajuda"));
    cmdAjuda->setEnabled(false);
    cmdSair = botao("cmdSair", QStringLiteral("Sai&r"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgConcilManuais, 1);
    layout->addLayout(botoes);
    layout->addWidget(stBar);
    resize(900, 420);

    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { cmdSelecionar_Click(); });
    connect(dgConcilManuais, &QAbstractItemView::doubleClicked, this, [this] { cmdSelecionar_Click(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { cmdExportar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    // Form_Load runs in the constructor, so the dialog takes grsConcManuais as it stands when
    // built; its errors go to protegido.
    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

// Fields are walked in the result's order, so columns line up with field positions; a field's own
// name is key and default title, and fields missing from the table stay hidden, e.g.
// Adm_Codigo_Admin and cman_id_conciliacao, which Se&lecionar still reads.
std::vector<ColunaGrade> frmConsConcilManualGrid::fnColunasGrade(const ado::Recordset& rs)
{
    std::vector<ColunaGrade> colunas;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString campo = rs.fieldName(i);
        ColunaGrade coluna{campo, campo};
        coluna.alinhamento = Qt::AlignLeft;
        if (const Apresentacao* a = apresentacao(campo)) {
            coluna.titulo = QString::fromUtf8(a->titulo);
            coluna.formato = QString::fromUtf8(a->formato);
            coluna.largura = a->largura;
            coluna.alinhamento = a->alinhamento;
        } else {
            coluna.visivel = false;
        }
        colunas.push_back(coluna);
    }
    return colunas;
}

// Built from the whole table, not from the result: each entry becomes a column under its export
// name, whether or not the current view has that field. The last flag is set only for the three
// fields formatted "#.##0,00".
std::vector<ColunaExportacao> frmConsConcilManualGrid::fnColunasExportacao()
{
    std::vector<ColunaExportacao> colunas;
    for (const Apresentacao& a : apresentacoes())
        colunas.push_back({QString::fromLatin1(a.exportacao), QString::fromLatin1(a.campo), {},
                           std::strcmp(a.formato, "#.##0,00") == 0});
    return colunas;
}

void frmConsConcilManualGrid::Form_Load()
{
    move(cadastro::twips(200), cadastro::twips(200));
    // The busy pointer lasts until Form_Load returns.
    const ui::BusyPointer ampulheta;
    m_rs = grsConcManuais;
    // Without a result an empty recordset is made, so m_rs is never null after this; being closed,
    // it gets no columns, a total of 0, and semLinhaAtual refuses it.
    if (!m_rs)
        m_rs = std::make_shared<ado::Recordset>();
    dgConcilManuais->setDataSource(m_rs, m_rs->isOpen() ? fnColunasGrade(*m_rs) : std::vector<ColunaGrade>{});
    stBar->showMessage(QStringLiteral("Total de conciliações: ") + QString::number(m_rs->isOpen() ? m_rs->recordCount() : 0));
}

void frmConsConcilManualGrid::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        if (semLinhaAtual(m_rs)) {
            avisoSemLinha();
            return;
        }
        const ado::Recordset& rs = *m_rs;
        // gbytVisualizar picks the keys: 2 the adjustment keys, 3 the receipt keys, any other
        // value the transaction keys. Keys are read one by one, so a Null in a later key raises 94
        // after earlier globals have already changed, and no detail window opens.
        switch (gbytVisualizar) {
        case 2:
            gsCodAdm = texto(rs, QStringLiteral("Adm_Codigo_Admin"));
            gsAjNumeroRV = texto(rs, QStringLiteral("Aj_Numero_RV"));
            gdDataSelecao = dataDe(rs, QStringLiteral("Aj_Data_Ajuste"));
            gdAjDataPag = dataDe(rs, QStringLiteral("PRec_Data_Pag"));
            gsAjIdentificador = texto(rs, QStringLiteral("Aj_Identificador"));
            gsAjLoja = texto(rs, QStringLiteral("Loj_Numero_Loja"));
            break;
        case 3:
            gsRecAdm = texto(rs, QStringLiteral("Adm_Codigo_Admin"));
            // The receipt date is kept as text through regional::dataGeral, unlike the QDateTime
            // kept in gdDataSelecao for the other views.
            gsRecDataPag = regional::dataGeral(dataDe(rs, QStringLiteral("Rec_Data_Pag")));
            gsRecLoja = texto(rs, QStringLiteral("Loj_Numero_Loja"));
            // The bank number is cut to 16 bits.
            giRecBanco = qint16(chave(rs, QStringLiteral("Rec_Banco")).toInt());
            break;
        default:
            gsNSUAdm = texto(rs, QStringLiteral("Conc_NSU_Admin"));
            gdDataSelecao = dataDe(rs, QStringLiteral("Conc_Data_Transacao"));
            gsCodAdm = texto(rs, QStringLiteral("Adm_Codigo_Admin"));
            gsNumParcelas = texto(rs, QStringLiteral("CSint_Numero_Parcelas"));
            break;
        }
        // Read in every view; all globals are set before frmConcilManual_Det is built, and the
        // modal show blocks until it closes.
        gsIdConciliacao = texto(rs, QStringLiteral("cman_id_conciliacao"));
        frmConcilManual_Det detalhe(this);
        ui::showModal(&detalhe);
    });
}

void frmConsConcilManualGrid::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // A list with no current row is refused even though the export writes the whole recordset.
        if (semLinhaAtual(m_rs)) {
            avisoSemLinha();
            return;
        }
        // When a file is chosen, its path is read from gsArqExportacao.
        if (fnPedeArquivoExportacao(QStringLiteral("Conciliação/Movimento de Vendas")))
            sbExportaArquivo(gsArqExportacao);
    });
}

void frmConsConcilManualGrid::sbExportaArquivo(const QString& caminho)
{
    sbGravaArquivoExportacao(caminho, *m_rs, fnColunasExportacao(), FormaExportacao::Tipada);
    // The grid is brought back in step with m_rs after the export has read it.
    dgConcilManuais->sincroniza();
}
