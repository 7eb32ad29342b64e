/*
 * The read-only detail of one exported file, shown as a dialog with three tabs. abre builds the
 * dialog and calls carrega. carrega takes the interface and sequence from the hand-over globals
 * and passes them as the same two arguments to three stored procedures: one each for the
 * transaction and adjustment grids, and the header whose fields preencheCabecalho writes into the
 * text boxes. Each box is registered under its object name, which is how the header code and
 * caixa() find it. When no header row comes back, abre discards the dialog and returns nullptr.
 */
#include "files/frmArqExportados_Det.h"

#include "files/TelaExportados.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/LarguraTexto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

using namespace telaexp;

namespace {

// Cents of a money value: the sums and differences of the header stay exact.
qint64 centavos(const QVariant& valor)
{
    // Money is kept as whole cents. For example, a sent total of 1500.25 and an accepted total of
    // 1499.75 become 150025 and 149975. Their difference is 50, and moedaCentavos formats that as
    // 0.50 through regional::moeda.
    return qint64(regional::arredonda(valor.toDouble() * 100.0));
}

QString moedaCentavos(qint64 valor)
{
    return regional::moeda(double(valor) / 100.0);
}

// The hand-over is read once and emptied whatever the load does.
struct ChaveLida {
    // The members copy the globals when the struct is constructed. The destructor empties the
    // globals, so they are cleared on every way out of carrega, including an exception from a
    // query or an early return.
    QString interface_ = gsAExpInterface;
    qint32 sequencial = glAExpSequencial;
    ~ChaveLida()
    {
        gsAExpInterface.clear();
        glAExpSequencial = 0;
    }
};

} // namespace

frmArqExportados_Det::frmArqExportados_Det(QWidget* parent)
    : QDialog(parent)
{
    montaTela();
    // The dialog setup is applied before the move, so the fixed 200, 200 twips placement is the
    // last word on position.
    sbJanelaDialogo(this);
    move(cadastro::twips(200), cadastro::twips(200));
}

frmArqExportados_Det* frmArqExportados_Det::abre(QWidget* parent)
{
    // Until release, the unique_ptr owns the dialog. A false result or an exception from carrega
    // deletes the half-loaded dialog, so it is never shown.
    auto detalhe = std::make_unique<frmArqExportados_Det>(parent);
    if (!detalhe->carrega())
        return nullptr;
    return detalhe.release();
}

QLineEdit* frmArqExportados_Det::novaCaixa(QWidget* pai, const char* nome)
{
    auto* c = nomeado(new QLineEdit(pai), nome);
    // Read-only because the detail only shows the file.
    c->setReadOnly(true);
    // The box follows its text: a date shows whole, never scrolled past its first digits.
    largura::fnCaixaAjustaAoTexto(c);
    // The key is the object name, so every box needs a distinct name: inserting a second box under
    // the same name would replace the first in m_caixas.
    m_caixas.insert(c->objectName(), c);
    return c;
}

void frmArqExportados_Det::montaTela()
{
    setObjectName(QStringLiteral("frmArqExportados_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Arquivos Exportados"));
    SSTab1 = nomeado(new QTabWidget(this), "SSTab1");
    auto* arquivo = new QWidget;
    auto* paginaTransacoes = new QWidget;
    auto* paginaAjustes = new QWidget;
    SSTab1->addTab(arquivo, QStringLiteral("Arquivo Exportado"));
    SSTab1->addTab(paginaTransacoes, QStringLiteral("Transações Exportadas"));
    SSTab1->addTab(paginaAjustes, QStringLiteral("Ajustes Exportados"));

    auto* dados = new QGroupBox(QStringLiteral("Dados do Arquivo"), arquivo);
    auto* gDados = new QGridLayout(dados);
    // Places a label at the given column and its box in the next column. The calls at columns 0, 2
    // and 4 therefore give up to three label-and-box pairs per row.
    const auto campo = [&](int linha, int coluna, const char* rotuloTexto, const char* nome) {
        gDados->addWidget(rotulo(dados, QString::fromUtf8(rotuloTexto)), linha, coluna);
        gDados->addWidget(novaCaixa(dados, nome), linha, coluna + 1);
    };
    campo(0, 0, "Interface:", "txtInterface");
    campo(0, 2, "Data de Entrada:", "txtDataEntrada");
    campo(1, 0, "Nome do Arquivo:", "txtNomeArquivo");
    campo(1, 2, "Data de Lançamento:", "txtDataLancamento");
    campo(2, 0, "Usuário:", "txtUsuario");
    campo(2, 2, "Sequencial:", "txtSequencial");
    campo(2, 4, "Status:", "txtStatus");
    auto* periodo = new QGroupBox(QStringLiteral("Período do Movimento"), dados);
    auto* gPeriodo = new QGridLayout(periodo);
    gPeriodo->addWidget(rotulo(periodo, QStringLiteral("Data Inicial:")), 0, 0);
    gPeriodo->addWidget(novaCaixa(periodo, "txtDataInic"), 0, 1);
    gPeriodo->addWidget(rotulo(periodo, QStringLiteral("Data Final:")), 0, 2);
    gPeriodo->addWidget(novaCaixa(periodo, "txtDataFim"), 0, 3);
    // The period group fills row 3 across all six columns under the pairs above it.
    gDados->addWidget(periodo, 3, 0, 1, 6);

    auto* resultados = new QGroupBox(QStringLiteral("Resultados"), arquivo);
    auto* gRes = new QGridLayout(resultados);
    gRes->addWidget(rotulo(resultados, QStringLiteral("Enviado")), 0, 1);
    gRes->addWidget(rotulo(resultados, QStringLiteral("Aceito")), 0, 2);
    gRes->addWidget(rotulo(resultados, QStringLiteral("Diferença")), 0, 3);
    // Row 0 holds the column headings, so each results row puts its label in column 0 and the
    // sent, accepted and difference boxes in columns 1 to 3.
    const auto linha = [&](int r, const QString& texto, const char* enviado, const char* aceito, const char* diferenca) {
        gRes->addWidget(rotulo(resultados, texto), r, 0);
        gRes->addWidget(novaCaixa(resultados, enviado), r, 1);
        gRes->addWidget(novaCaixa(resultados, aceito), r, 2);
        gRes->addWidget(novaCaixa(resultados, diferenca), r, 3);
    };
    linha(1, QStringLiteral("Número de Registros:"), "txtRegistrosProc", "txtRegistrosAc", "txtNumRegistrosDif");
    linha(2, QStringLiteral("Total de Documentos:"), "txtTotalDocProc", "txtTotalDocAc", "txtTotalDocumentosDif");
    linha(3, QStringLiteral("Valor Total:"), "txtValorTotalProc", "txtValorTotalAc", "txtValorTotalDif");
    auto* lArquivo = new QVBoxLayout(arquivo);
    lArquivo->addWidget(dados);
    lArquivo->addWidget(resultados);
    lArquivo->addStretch(1);

    dgCons = nomeado(new GradeDados(paginaTransacoes), "dgCons");
    (new QVBoxLayout(paginaTransacoes))->addWidget(dgCons);
    dgConsAj = nomeado(new GradeDados(paginaAjustes), "dgConsAj");
    (new QVBoxLayout(paginaAjustes))->addWidget(dgConsAj);
    // The lists of the file are shown as read: no sort.
    for (GradeDados* grade : {dgCons, dgConsAj})
        grade->horizontalHeader()->setSectionsClickable(false);

    cmdAjuda = botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = botao(this, QStringLiteral("Sai&r"), "cmdSair");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdAjuda);
    botoes->addWidget(cmdSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addLayout(botoes);
    resize(760, 460);
    // "Sai&r" rejects the dialog, which closes it without an accept result.
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmArqExportados_Det::carrega()
{
    const ChaveLida chave;
    const QString cs = fnStrConexao(gsSistema, false);
    // The interface goes in quoted and the sequence as a bare number, in the same order for all
    // three procedures. For example, sequence 42 ends the argument list with ", 42".
    const QString argumentos = fnAspas(chave.interface_) + QStringLiteral(", ") + QString::number(chave.sequencial);

    m_rsTransacoes = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ARQUIVOS_EXP_TRANS ") + argumentos, cs);
    dgCons->setDataSource(m_rsTransacoes,
                          {{QStringLiteral("NSU Adm."), QStringLiteral("Conc_NSU_Admin"), {}, 100},
                           {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 150},
                           {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 150},
                           {QStringLiteral("Data Trans."), QStringLiteral("Conc_Data_Transacao"), QStringLiteral("dd/mm/yyyy"), 90},
                           {QStringLiteral("Parcela"), QStringLiteral("Numero_Parcela"), {}, 60},
                           {QStringLiteral("Valor"), QStringLiteral("ValorTotalTEF"), QStringLiteral("\"R$ \"#.##0,00"), 110}});
    // The value format of the adjustments list has no currency prefix, unlike the transaction
    // list's "R$ " format.
    m_rsAjustes = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_AJUSTES_EXP ") + argumentos, cs);
    dgConsAj->setDataSource(m_rsAjustes,
                            {{QStringLiteral("Número RV"), QStringLiteral("Aj_Numero_RV"), {}, 100},
                             {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 150},
                             {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 150},
                             {QStringLiteral("Data Ajuste"), QStringLiteral("Aj_Data_Ajuste"), QStringLiteral("dd/mm/yyyy"), 90},
                             {QStringLiteral("Identificador"), QStringLiteral("Aj_Identificador"), {}, 110},
                             {QStringLiteral("Valor"), QStringLiteral("Aj_Valor_Ajuste"), QStringLiteral("#.##0,00"), 100}});
    const ado::RecordsetPtr cabecalho = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_AEXP ") + argumentos, cs);
    // A header with no row means no file has this key. The grids are already filled by then, but
    // abre drops the whole dialog.
    if (!cabecalho || !cabecalho->isOpen() || cabecalho->eof())
        return false;
    preencheCabecalho(*cabecalho);
    // The header is closed right after its values are copied into the boxes; only the two list
    // result sets stay open in the members.
    cabecalho->close();
    // Always opens on the file's data tab.
    SSTab1->setCurrentIndex(0);
    return true;
}

void frmArqExportados_Det::preencheCabecalho(const ado::Recordset& r)
{
    const auto valor = [&](const char* campo) { return r.field(QLatin1String(campo)); };
    const auto escreve = [&](const char* nome, const QString& texto) { caixa(QLatin1String(nome))->setText(texto); };
    const auto texto = [&](const char* nome, const char* campo) {
        const QVariant v = valor(campo);
        // A Null field leaves its box empty rather than writing text for the Null.
        if (!v.isNull())
            escreve(nome, regional::textoValor(v));
    };
    const auto moeda = [&](const char* nome, const char* campo) {
        const QVariant v = valor(campo);
        if (!v.isNull())
            escreve(nome, moedaCentavos(centavos(v)));
    };
    texto("txtDataEntrada", "AExp_Data_Exportacao");
    texto("txtDataFim", "AExp_Data_Mov_Final");
    texto("txtDataInic", "AExp_Data_Mov_Inicial");
    texto("txtInterface", "ArqS_Nome_Exportacao");
    texto("txtNomeArquivo", "AExp_Nome_Arquivo");
    texto("txtRegistrosAc", "AExp_Numero_Registros_Ac");
    texto("txtRegistrosProc", "AExp_Numero_Registros");
    texto("txtSequencial", "AExp_Sequencial");
    texto("txtStatus", "AExp_Flag_Resposta");
    texto("txtTotalDocAc", "AExp_Total_Documentos_Ac");
    texto("txtTotalDocProc", "AExp_Total_Documentos");
    moeda("txtValorTotalAc", "AExp_Total_Valor_Ac");
    moeda("txtValorTotalProc", "AExp_Total_Valor");
    texto("txtDataLancamento", "AExp_Data_Lancamento");
    // The user name is written even when Null, through textoValor, unlike the guarded fields
    // above.
    escreve("txtUsuario", regional::textoValor(valor("Usu_Nome_Usuario")));

    // Counts are whole numbers: a Null side counts as 0.
    const auto contagem = [&](const char* campo) { return valor(campo).isNull() ? qint64(0) : valor(campo).toLongLong(); };
    // For example, 120 records sent with a Null accepted count show a difference of 120.
    escreve("txtNumRegistrosDif",
            QString::number(contagem("AExp_Numero_Registros") - contagem("AExp_Numero_Registros_Ac")));
    escreve("txtTotalDocumentosDif",
            QString::number(contagem("AExp_Total_Documentos") - contagem("AExp_Total_Documentos_Ac")));
    const QVariant enviado = valor("AExp_Total_Valor");
    const QVariant aceito = valor("AExp_Total_Valor_Ac");
    // For money, a Null on either side shows a difference of zero, not the other side's value. For
    // example, a sent value of 50.00 with a Null accepted value shows 0.00, while the counts above
    // would have shown 50.
    escreve("txtValorTotalDif",
            moedaCentavos(enviado.isNull() || aceito.isNull() ? 0 : centavos(enviado) - centavos(aceito)));
}
