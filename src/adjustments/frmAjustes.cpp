/*
 * Shows the analytic list of adjustments that its opener hands over in grsAjustes and
 * gdTotalAjustes, and runs its three actions on the current row or on every row. The constructor
 * binds the grid to that same shared recordset, with a fixed column set, and writes the row count
 * and total once. Each handler runs inside protegido, which shows any run-time error. Selecionar
 * copies the current row's key columns into login-state globals and then opens the detail dialog.
 * Conciliar hands the whole recordset over through grsConcilSel or opens the mass form. Exportar
 * streams every row to a file through sbExportaAjustes, which looks up the product and NSU for
 * each row.
 */
#include "adjustments/frmAjustes.h"

#include "access/VerificaAcesso.h"
#include "adjustments/ComandosAjustes.h"
#include "adjustments/frmAjustes_Det.h"
#include "manual/frmConcilManualAjustes.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/MolduraLista.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <array>
#include <utility>

namespace {

// Message shared by Conciliar and Exportar when there are no rows to act on.
const QString kNenhumRegistro = QStringLiteral("Não há nenhum registro selecionado!");
// Registry name of the mass reconciliation grid, which opens when the user answers No to
// reconciling every row.
const QString kMassa = QStringLiteral("frmConcilMassaAjustes");

// The grid's columns as caption, field, display format and width. The static list is built on the
// first call and returned by reference on every later call.
const std::vector<ColunaGrade>& colunas()
{
    // Currency format for the adjustment value column. It takes effect only on the first call,
    // when the static list is built.
    const QString moeda = QStringLiteral("\"R$ \"#.##0,00");
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 140},
        {QStringLiteral("Número RV"), QStringLiteral("Aj_Numero_RV"), {}, 90},
        {QStringLiteral("Dt Ajuste"), QStringLiteral("Aj_Data_Ajuste"), QStringLiteral("dd/mm/yy"), 70},
        {QStringLiteral("Dt Pagto."), QStringLiteral("Data_Pagamento"), QStringLiteral("dd/mm/yy"), 70},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 130},
        {QStringLiteral("Lj. Orig."), QStringLiteral("LOJ_NOME_LOJA_ORIGINAL"), {}, 130},
        {QStringLiteral("Identificador"), QStringLiteral("Aj_Identificador"), {}, 100},
        {QStringLiteral("Valor Ajuste"), QStringLiteral("Aj_Valor_Ajuste"), moeda, 100},
        {QStringLiteral("MF"), QStringLiteral("Aj_Conc_Admin_Mov_Financ"), {}, 32},
        {QStringLiteral("Descrição"), QStringLiteral("Mot_Descricao"), {}, 160},
        {QStringLiteral("Tipo do Ajuste"), QStringLiteral("TA_DESCRICAO"), {}, 130},
    };
    return lista;
}

// Creates a button owned by the dialog through Qt's parent-child ownership, with an object name so
// it can be looked up by name.
QPushButton* botao(QWidget* pai, const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// A key column of the current row; a Null one ends the step as the language's conversion
// of Null would.
QVariant chave(const ado::Recordset& rs, const char* campo)
{
    const QVariant valor = rs.field(QLatin1String(campo));
    if (valor.isNull())
        throw RunTimeError(94, QStringLiteral("frmAjustes"), QStringLiteral("Invalid use of Null"));
    return valor;
}

// A QDateTime variant is taken as it is. Any other type is formatted as text and parsed with the
// regional rules, and text that does not parse raises error 13 (Type mismatch).
QDateTime dataDe(const QVariant& valor)
{
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    const auto lida = regional::paraData(regional::textoValor(valor));
    if (!lida)
        throw RunTimeError(13, QStringLiteral("frmAjustes"), QStringLiteral("Type mismatch"));
    return *lida;
}

// The header and the fields of the export file, in file order: fields 16 and 17 come from
// the adjustment's look-up.
constexpr std::array<std::pair<const char*, const char*>, 15> kColunasExportacao = {{
    {"ADMIN", "Adm_Codigo_Admin"},
    {"NOME_ADMIN", "Adm_Nome_Administradora"},
    {"RV", "Aj_Numero_RV"},
    {"DATA_AJ", "Aj_Data_Ajuste"},
    {"DATA_PAGTO", "Data_Pagamento"},
    {"NUM_LOJA", "Loj_Numero_Loja"},
    {"NOME_LOJA", "Loj_Nome_Loja"},
    {"NUM_LOJA_ORIGINAL", "Aj_Loja_Original"},
    {"NOME_LOJA_ORIGINAL", "LOJ_NOME_LOJA_ORIGINAL"},
    {"IDENTIFICADOR", "Aj_Identificador"},
    {"VALOR_AJ", "Aj_Valor_Ajuste"},
    {"MF", "Aj_Conc_Admin_Mov_Financ"},
    {"MOTIVO_DESC", "Mot_Descricao"},
    {"TIPO_AJ", "TA_DESCRICAO"},
    {"PROD_COD", "Prod_Codigo"},
}};

// Trims the value with regional::apara, converts it with fnTextoExportacao and wraps it in double
// quotes. The result is never empty, even for an empty value, because the quotes are always there.
QByteArray entreAspas(const QString& valor)
{
    return '"' + fnTextoExportacao(regional::apara(valor)) + '"';
}

} // namespace

// Writes a header of 17 quoted names: the 15 from the table plus PROD_NOME and CONC_NSU. It then
// writes one line per row with the same 17 fields. The separator test relies on entreAspas never
// returning an empty string. The first field makes the line non-empty, so ';' is added from the
// second field on.
void sbExportaAjustes(ArquivoExportacao& arquivo, ado::Recordset& rs)
{
    QByteArray linha;
    for (const auto& [cabecalho, campo] : kColunasExportacao)
        linha += (linha.isEmpty() ? "" : ";") + entreAspas(QLatin1String(cabecalho));
    arquivo.linha(linha + ";\"PROD_NOME\";\"CONC_NSU\"");

    // One connection string, fetched once, serves the look-up of every row.
    const QString cs = fnStrConexao(gsSistema, false);
    // Starts from the first row wherever the cursor was, and leaves the recordset past its last
    // row.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The buffer is reused, so it is cleared to make the isEmpty test mark the first field
        // again.
        linha.clear();
        for (const auto& [cabecalho, campo] : kColunasExportacao)
            linha += (linha.isEmpty() ? "" : ";") + entreAspas(regional::textoValor(rs.field(QLatin1String(campo))));
        // Looked up by the forecast payment date, the one the adjustment's key holds: the
        // date shown differs from it when the payment was anticipated.
        const ado::RecordsetPtr det = goConexao->ExecutarSpSQL(
            ajustes::comando::comChave(QStringLiteral("CNC_CONS_AJ_DET"), ajustes::ChaveAjuste::daLinha(rs)), cs);
        // If the look-up fails to open or finds no row, both fields stay empty and the row is
        // still written, ending in "";"".
        QString produto;
        QString nsu;
        if (det && det->isOpen()) {
            if (!det->eof()) {
                produto = regional::textoValor(det->field(QStringLiteral("PROD_NOME_PRODUTO")));
                nsu = regional::textoValor(det->field(QStringLiteral("Conc_NSU_Admin")));
            }
            // The look-up is closed only when it opened, whether or not it returned a row.
            det->close();
        }
        arquivo.linha(linha + ';' + entreAspas(produto) + ';' + entreAspas(nsu));
    }
}

// m_rs takes the pointer that is in grsAjustes at construction, so the opener must fill grsAjustes
// before it creates the dialog.
frmAjustes::frmAjustes(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_rs(grsAjustes)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
    , cmdSelecionar(botao(this, QStringLiteral("&Selecionar"), "cmdSelecionar"))
    , cmdConciliar(botao(this, QStringLiteral("&Conciliar"), "cmdConciliar"))
    , cmdExportar(botao(this, QStringLiteral("&Exportar"), "cmdExportar"))
    , cmdAjuda(botao(this, QStringLiteral("&Ajuda"), "cmdAjuda"))
    , cmdSair(botao(this, QStringLiteral("Sai&r"), "cmdSair"))
{
    setObjectName(QStringLiteral("frmAjustes"));
    setWindowTitle(caption);
    cmdAjuda->setEnabled(false);
    // Lays out the grid, the status bar and the five buttons in the order given.
    moldura::montaLista(this, dgCons, stBar, {cmdSelecionar, cmdConciliar, cmdExportar, cmdAjuda, cmdSair});
    const QList<QLabel*> paineis = moldura::paineis(stBar, 2);
    QLabel* painelTotal = paineis[0];
    QLabel* painelValor = paineis[1];
    // The size is in pixels. The position is given in twips and converted by cadastro::twips.
    resize(980, 520);
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdSelecionar, &QPushButton::clicked, this, &frmAjustes::cmdSelecionar_Click);
    // A double click on the grid does the same as the Selecionar button.
    connect(dgCons, &QAbstractItemView::doubleClicked, this, &frmAjustes::cmdSelecionar_Click);
    connect(cmdConciliar, &QPushButton::clicked, this, &frmAjustes::cmdConciliar_Click);
    connect(cmdExportar, &QPushButton::clicked, this, &frmAjustes::cmdExportar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    // If binding fails, the error is shown and construction goes on, so the dialog still opens and
    // the status bar is still written.
    protegido(FraseErro::Operacao, [&] {
        ui::BusyPointer ampulheta;
        dgCons->setDataSource(m_rs, colunas());
    });
    // The count is 0 when there is no recordset or it is closed. The value panel shows the total
    // the opener computed, not a sum made here.
    painelTotal->setText(QStringLiteral("Total de ajustes: ") + QString::number(m_rs && m_rs->isOpen() ? m_rs->recordCount() : 0));
    painelValor->setText(QStringLiteral("Valor total: ") + regional::moeda(gdTotalAjustes));
}

void frmAjustes::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // An empty list, or a cursor past its last row, leaves no current row to read.
        if (!m_rs || !m_rs->isOpen() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum item selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // Each key column goes through chave, so a Null key stops the step before the dialog
        // opens. Globals assigned before that column keep their new values.
        gsCodAdm = regional::textoValor(chave(*m_rs, "Adm_Codigo_Admin"));
        gsAjNumeroRV = regional::textoValor(chave(*m_rs, "Aj_Numero_RV"));
        gdDataSelecao = dataDe(chave(*m_rs, "Aj_Data_Ajuste"));
        // PRec_Data_Pag is the forecast payment date, which is part of the adjustment's key.
        gdAjDataPag = dataDe(chave(*m_rs, "PRec_Data_Pag"));
        const QVariant pago = m_rs->field(QStringLiteral("Data_Pagamento"));
        // The real payment date is kept only when it exists and differs from the forecast date.
        // For example, a forecast of 10/05 paid on 08/05 stores the 08/05 text, while a payment on
        // 10/05 or a Null stores an empty string. The && skips dataDe when the value is Null.
        gsAjDataPagReal = !pago.isNull() && dataDe(pago) != gdAjDataPag ? regional::textoValor(pago) : QString();
        gsAjIdentificador = regional::textoValor(chave(*m_rs, "Aj_Identificador"));
        gsAjLoja = regional::textoValor(chave(*m_rs, "Loj_Numero_Loja"));
        frmAjustes_Det detalhe(this);
        ui::showModal(&detalhe);
    });
}

void frmAjustes::cmdConciliar_Click()
{
    protegido(FraseErro::ConciliacaoManual, [&] {
        // The user's profile must allow option 4512 before any other check runs.
        if (!fnVerificaAcesso(gsUsuario, 4512, 0)) {
            ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
            return;
        }
        // The check uses recordCount, not eof, so the action works wherever the cursor is, even
        // after an export.
        if (!m_rs || !m_rs->isOpen() || m_rs->recordCount() == 0) {
            ui::msgBox(kNenhumRegistro, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        const ui::Answer resposta = ui::msgBox(
            QStringLiteral("Deseja aplicar a conciliação manual em todas os ajustes retornados pela consulta?\r\r"
                           "Clique em:\r"
                           " - 'SIM' para conciliar TODAS os ajustes da consulta;\r"
                           " - 'NÃO' para SELECIONAR quais os ajustes que devem ser afetados pela conciliação;\r"
                           " - 'CANCELA' para retornar ao grid de ajustes."),
            ui::Buttons::YesNoCancel, ui::Icon::Question, QStringLiteral("Conciliação Manual em Massa"), 3);
        if (resposta == ui::Answer::Yes) {
            // The dialog's rows are this list's: it holds them, not the hand-over, once the
            // dialog returns.
            const auto entregue = qScopeGuard([] { grsConcilSel.reset(); });
            // The dialog gets the same recordset, not a copy. The scope guard clears grsConcilSel
            // when this block ends, even when the dialog throws.
            grsConcilSel = m_rs;
            gsModoConcil = QStringLiteral("C");
            frmConcilManualAjustes dialogo(this);
            ui::showModal(&dialogo);
        } else if (resposta == ui::Answer::No) {
            // No opens the mass grid through the form registry. Cancel falls through to the resync
            // with nothing done.
            sbMostraForm(kMassa);
        }
        // The grid is resynced with the recordset after whichever dialog ran.
        dgCons->sincroniza();
    });
}

void frmAjustes::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // The bof check is added here because an export needs at least one row, besides a cursor
        // that is not past the end.
        if (!m_rs || !m_rs->isOpen() || m_rs->bof() || m_rs->eof()) {
            ui::msgBox(kNenhumRegistro, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // Nothing is exported when no file is chosen. When one is, sbExecutaExportacao writes to
        // the path left in gsArqExportacao.
        if (fnPedeArquivoExportacao(QStringLiteral("Ajustes")))
            sbExecutaExportacao(gsArqExportacao, [&](ArquivoExportacao& arquivo) { sbExportaAjustes(arquivo, *m_rs); });
        // The export leaves the recordset past its last row, so the grid is resynced afterwards.
        dgCons->sincroniza();
    });
}
