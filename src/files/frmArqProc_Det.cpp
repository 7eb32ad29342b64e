/*
 * Shows one processed file's fields in read-only boxes and gathers its discard and error logs. The
 * constructor builds the form and calls carrega, which reads the file by the key
 * fnArgumentosArqProc supplies and sets m_mostrar when a row is found or when the load fails. abre
 * shows the dialog modally only when m_mostrar is set. "&Log" runs the five procedures in
 * kLeituras, hands each result set and a has-rows flag to the log store by source, and opens
 * frmLogDescartes only if some source had rows; LiberaLogAoSair releases the sets when the step
 * ends.
 */
#include "files/frmArqProc_Det.h"

#include "files/DetalheTexto.h"
#include "files/SelecaoArqProc.h"
#include "files/frmLogDescartes.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/widgets/MolduraLista.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString conexao()
{
    // The connection string used by both the load and the log reads.
    return fnStrConexao(gsSistema, false);
}

// One row per pair, in the order given: the label in column 0 and the box in column 1. Each box is
// reparented into the group.
QGroupBox* quadro(QWidget* pai, const QString& titulo, std::initializer_list<std::pair<QString, QLineEdit*>> linhas)
{
    auto* q = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(q);
    int r = 0;
    for (const auto& [rotulo, caixa] : linhas) {
        caixa->setParent(q);
        grade->addWidget(new QLabel(rotulo, q), r, 0);
        grade->addWidget(caixa, r++, 1);
    }
    return q;
}

// The discard and error sources of one file, in the order they are read.
struct LeituraLog {
    const char* procedimento;
    FonteLog fonte;
};
// Each procedure is called with the file's key followed by ", NULL". Its result goes to the log
// store under the paired source.
constexpr LeituraLog kLeituras[] = {{"CNC_CONS_DESC_CONCIL", FonteLog::Transacoes},
                                    {"CNC_CONS_DESC_PREC", FonteLog::Previsoes},
                                    {"CNC_CONS_DESC_AJUSTES", FonteLog::Ajustes},
                                    {"CNC_CONS_DESC_REC", FonteLog::Recebimentos},
                                    {"CNC_CONS_ERROS_GENERIC", FonteLog::Erros}};

} // namespace

frmArqProc_Det::frmArqProc_Det(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmArqProc_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Arquivos Processados"));
    using detalhe::caixa;
    txtNomeArq = caixa(this, "txtNomeArq");
    txtDataEntrada = caixa(this, "txtDataEntrada");
    txtDataMov = caixa(this, "txtDataMov");
    txtNomeOrigem = caixa(this, "txtNomeOrigem");
    txtNomeLoja = caixa(this, "txtNomeLoja");
    txtSeq = caixa(this, "txtSeq");
    txtArqsProc = caixa(this, "txtArqsProc");
    txtArqsDesc = caixa(this, "txtArqsDesc");
    txtStatus = caixa(this, "txtStatus");
    txtNomeArq->setMinimumWidth(320);

    auto* abas = new QTabWidget(this);
    auto* pagina = new QWidget(abas);
    abas->addTab(pagina, QStringLiteral("Arquivo Processado"));
    auto* coluna = new QVBoxLayout(pagina);
    coluna->addWidget(quadro(pagina, QStringLiteral("Geral"),
                             {{QStringLiteral("Nome do Arquivo:"), txtNomeArq},
                              {QStringLiteral("Data de Entrada:"), txtDataEntrada},
                              {QStringLiteral("Data do Movimento:"), txtDataMov}}));
    coluna->addWidget(quadro(pagina, QStringLiteral("Origem"),
                             {{QStringLiteral("Origem:"), txtNomeOrigem}, {QStringLiteral("Nome da Loja:"), txtNomeLoja}}));
    coluna->addWidget(quadro(pagina, QStringLiteral("Arquivo"),
                             {{QStringLiteral("Sequencial do Arquivo:"), txtSeq},
                              {QStringLiteral("Registros Processados:"), txtArqsProc},
                              {QStringLiteral("Registros Descartados:"), txtArqsDesc},
                              {QStringLiteral("Status:"), txtStatus}}));

    cmdLog = moldura::botao(this, QStringLiteral("&Log"), "cmdLog");
    cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdLog, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas);
    layout->addLayout(botoes);
    // The fixed size constraint holds the dialog at its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdLog, &QPushButton::clicked, this, [this] { protegido(FraseErro::Operacao, [&] { cmdLog_Click(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    // A load that fails shows the error box, then the form with what it read.
    if (!protegido(FraseErro::Operacao, [&] { carrega(); }))
        m_mostrar = true;
}

void frmArqProc_Det::abre(QWidget* parent)
{
    // The dialog lives on the stack; when no file was found it is destroyed without being shown.
    frmArqProc_Det detalhe(parent);
    if (detalhe.mostrar())
        ui::showModal(&detalhe);
}

void frmArqProc_Det::carrega()
{
    const ado::RecordsetPtr rs =
        goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_APROC_GRID ") + fnArgumentosArqProc(), conexao());
    // No row for the key: the set is closed and m_mostrar stays false, so abre shows nothing.
    if (!rs || !rs->isOpen() || rs->eof()) {
        if (rs)
            rs->close();
        return;
    }
    m_mostrar = true;
    const auto campo = [&](const char* nome) { return rs->field(QLatin1String(nome)); };
    txtArqsDesc->setText(detalhe::texto(campo("AProc_Qtd_Registros_Descart")));
    txtArqsProc->setText(detalhe::texto(campo("AProc_Qtd_Registros_Proc")));
    txtDataEntrada->setText(detalhe::texto(campo("AProc_Data_Entrada")));
    txtDataMov->setText(detalhe::texto(campo("AProc_Data_Movimento")));
    txtNomeOrigem->setText(detalhe::texto(campo("OR_NOME")));
    txtNomeArq->setText(detalhe::texto(campo("AProc_Nome_Arquivo")));
    txtNomeLoja->setText(detalhe::texto(campo("LOJ_NOME_LOJA")));
    txtSeq->setText(detalhe::texto(campo("AProc_Num_Seq_Arquivo")));
    // The status box gets both the description and the raw status code for detalhe::nomeOuCodigo
    // to choose from.
    txtStatus->setText(detalhe::nomeOuCodigo(campo("SArq_Descricao"), campo("Aproc_Ind_Status")));
    rs->close();
}

void frmArqProc_Det::cmdLog_Click()
{
    // Whatever way this step ends, the result sets it read go with it.
    LiberaLogAoSair libera;
    const QString cs = conexao();
    const QString argumentos = fnArgumentosArqProc() + QStringLiteral(", NULL");
    bool algum = false;
    {
        ui::BusyPointer ampulheta;
        for (const LeituraLog& leitura : kLeituras) {
            ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QLatin1String(leitura.procedimento) + QLatin1Char(' ') + argumentos, cs);
            // False for a null, unopened or empty result.
            const bool temLinhas = rs && rs->isOpen() && rs->recordCount() > 0;
            // Even an empty set is stored, with its flag false, so all five sources are set for
            // the log list.
            fnRecordsetLog(leitura.fonte) = std::move(rs);
            fnFlagLog(leitura.fonte) = temLinhas;
            algum = algum || temLinhas;
        }
    }
    // No source had rows: after the message, the sets are released on return as on the normal
    // path.
    if (!algum) {
        ui::msgBox(QStringLiteral("Não há ocorrências neste processamento!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    frmLogDescartes lista(this);
    ui::showModal(&lista);
}
