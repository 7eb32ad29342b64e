/*
 * Loads one adjustment, picked by the key globals, into read-only boxes and lets the user run its
 * manual reconciliation. The constructor builds the layout and then loads. sbCarregaAjuste runs
 * CNC_CONS_AJ_DET on the key and writes each box by name through the m_caixas map. It then fills
 * the export grid, the financial movement status and the last MF/EF manual reconciliation from
 * three more procedures. cmdConciliar_Click checks access, opens the reconciliation dialog with a
 * pointer to bReload, and loads again only when the dialog has set it.
 */
#include "adjustments/frmAjustes_Det.h"

#include "access/VerificaAcesso.h"
#include "adjustments/ComandosAjustes.h"
#include "concil/frmConcilConsGrid.h"
#include "manual/frmConcilManualAjustes.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/MascaraCartao.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/Validacao.h"
#include "shell/widgets/LarguraTexto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The connection string of gsSistema; each load fetches it once and passes it to every procedure
// it runs.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// A Null value gives an empty box. A QDateTime is formatted as it is, and any other value is
// parsed from its regional text. Text that does not parse as a date comes back unchanged rather
// than empty.
QString dia(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QDateTime data = valor.typeId() == QMetaType::QDateTime
        ? valor.toDateTime()
        : regional::paraData(regional::textoValor(valor)).value_or(QDateTime());
    return data.isValid() ? regional::formatDate(data, QStringLiteral("dd/mm/yyyy")) : regional::textoValor(valor);
}

// A column read by name and turned into its regional text.
QString texto(const ado::Recordset& rs, const char* campo)
{
    return regional::textoValor(rs.field(QLatin1String(campo)));
}

// The description of a status among the rows of CNC_CONS_SC, the code itself when none
// has it.
QString descricaoStatus(ado::Recordset& status, const QString& codigo)
{
    // The codes are compared with trailing spaces cut and case ignored, so a row "cm " matches the
    // code "CM". Each call walks from the first row, and a recordset that is not open gives the
    // code back.
    if (status.isOpen())
        for (status.moveFirst(); !status.eof(); status.moveNext())
            if (regional::aparaDireita(texto(status, "SC_Codigo")).compare(regional::aparaDireita(codigo), Qt::CaseInsensitive) == 0)
                return texto(status, "SC_Descricao");
    return codigo;
}

} // namespace

// The dialog has only a title bar and a close button, with no minimize or maximize.
frmAjustes_Det::frmAjustes_Det(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    montaTela();
    move(cadastro::twips(200), cadastro::twips(200));
    // The load runs inside the error wrapper. The first tab is selected only when protegido
    // returns true.
    if (protegido(FraseErro::Operacao, [&] { sbCarregaAjuste(); }))
        sstAjustes->setCurrentIndex(0);
}

// The box is kept in m_caixas under its objectName, so caixa() finds it at load time. A second box
// with the same name would replace the first in the hash.
QLineEdit* frmAjustes_Det::novaCaixa(QWidget* pai, const char* nome)
{
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(QLatin1String(nome));
    caixa->setReadOnly(true);
    largura::fnCaixaAjustaAoTexto(caixa);
    m_caixas.insert(caixa->objectName(), caixa);
    return caixa;
}

void frmAjustes_Det::montaTela()
{
    setObjectName(QStringLiteral("frmAjustes_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Ajustes"));
    sstAjustes = new QTabWidget(this);
    sstAjustes->setObjectName(QStringLiteral("sstAjustes"));
    auto* gerais = new QWidget;
    auto* detalhes = new QWidget;
    sstAjustes->addTab(gerais, QStringLiteral("Informações Gerais"));
    sstAjustes->addTab(detalhes, QStringLiteral("Detalhes"));

    // One box of a frame: its objectName and the UTF-8 text of its label.
    struct Linha {
        const char* caixa;
        const char* rotulo;
    };
    // Places the pairs row by row, `colunas` pairs to a row, each pair taking two grid columns.
    // With colunas 2, the fifth pair (i = 4) goes to row 2, columns 0 and 1, and the sixth to row
    // 2, columns 2 and 3.
    const auto frame = [this](QWidget* pai, const QString& titulo, std::initializer_list<Linha> linhas, int colunas) {
        auto* f = new QGroupBox(titulo, pai);
        auto* g = new QGridLayout(f);
        int i = 0;
        for (const Linha& l : linhas) {
            const int r = i / colunas;
            const int c = (i % colunas) * 2;
            g->addWidget(new QLabel(QString::fromUtf8(l.rotulo), f), r, c);
            g->addWidget(novaCaixa(f, l.caixa), r, c + 1);
            ++i;
        }
        return f;
    };
    auto* lGerais = new QVBoxLayout(gerais);
    lGerais->addWidget(frame(gerais, QStringLiteral("Ajuste"),
                             {{"txtAdmin", "Administradora:"}, {"txtRV", "Número do RV:"}, {"txtLoja", "Loja:"},
                              {"txtIdentificador", "Identificador:"}, {"txtValAjuste", "Valor do Ajuste:"},
                              {"txtDataAjuste", "Data do Ajuste:"}, {"txtDataPag", "Data do Pagamento:"},
                              {"txtDataPagReal", "Data do Pagto. Antecipado:"}, {"txtMotivo", "Motivo:"},
                              {"txtProduto", "Produto:"}, {"txtTipoAjuste", "Tipo do Ajuste:"},
                              {"txtConcMF", "Mov. Financeiro:"}},
                             2));
    lGerais->addWidget(frame(gerais, QStringLiteral("Transação"),
                             {{"txtLojaOriginal", "Loja Original:"}, {"txtNSUAdmin", "NSU Administradora:"},
                              {"txtDataTrans", "Data da Transação:"}, {"txtRVOriginal", "RV Original:"},
                              {"txtNumCartao", "Número do Cartão:"}},
                             2));
    // Three pairs to a row, so the letter's three boxes fit on one line.
    lGerais->addWidget(frame(gerais, QStringLiteral("Carta"),
                             {{"txtDataCarta", "Data da Carta:"}, {"txtMesRef", "Mês de Referência:"},
                              {"txtNumRef", "Número de Referência:"}},
                             3));

    auto* fraExportacao = new QGroupBox(QStringLiteral("Dados Exportação"), detalhes);
    auto* lExportacao = new QVBoxLayout(fraExportacao);
    lExportacao->addWidget(new QLabel(QStringLiteral("Exportadores:"), fraExportacao));
    dgSaida = new GradeDados(fraExportacao);
    dgSaida->setObjectName(QStringLiteral("dgSaida"));
    lExportacao->addWidget(dgSaida);
    auto* lDetalhes = new QVBoxLayout(detalhes);
    lDetalhes->addWidget(fraExportacao, 1);
    // One pair to a row, because the justification and description can be long.
    lDetalhes->addWidget(frame(detalhes, QStringLiteral("Movimento Financeiro"),
                               {{"txtJustMF", "Justificativa:"}, {"txtUsuMF", "Usuário:"}, {"txtDescMF", "Descrição:"}}, 1));

    cmdConciliar = new QPushButton(QStringLiteral("&Conciliar"), this);
    cmdConciliar->setObjectName(QStringLiteral("cmdConciliar"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdConciliar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstAjustes, 1);
    layout->addLayout(botoes);
    resize(760, 520);

    // Hands txtJustMF to sbAoEntrar with an action that switches to the "Detalhes" tab, where that
    // box lies.
    sbAoEntrar(caixa(QStringLiteral("txtJustMF")), [this] { sstAjustes->setCurrentIndex(1); });
    connect(cmdConciliar, &QPushButton::clicked, this, &frmAjustes_Det::cmdConciliar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAjustes_Det::sbCarregaAjuste()
{
    // One connection string serves all four procedures of this load.
    const QString cs = conexao();
    const ajustes::ChaveAjuste chave = ajustes::ChaveAjuste::daSelecao();
    const ado::RecordsetPtr det = goConexao->ExecutarSpSQL(ajustes::comando::comChave(QStringLiteral("CNC_CONS_AJ_DET"), chave), cs);
    // A missing, closed or empty result only shows the message and leaves every box as it was. An
    // open but empty recordset is closed first.
    if (!det || !det->isOpen() || det->eof()) {
        if (det && det->isOpen())
            det->close();
        ui::msgBox(QStringLiteral("Não foi possível carregar o registro selecionado!\r\nO registro não foi encontrado na base de "
                                  "dados"),
                   ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // caixa() returns nullptr for an unknown name, so each name written here must be one that
    // montaTela created.
    const auto escreve = [&](const char* nome, const QString& valor) { caixa(QLatin1String(nome))->setText(valor); };
    const ado::Recordset& r = *det;
    escreve("txtAdmin", texto(r, "Adm_Nome_Administradora"));
    escreve("txtRV", texto(r, "Aj_Numero_RV"));
    escreve("txtLoja", texto(r, "Loj_Nome_Loja"));
    escreve("txtIdentificador", texto(r, "Aj_Identificador"));
    const QVariant valor = r.field(QStringLiteral("Aj_Valor_Ajuste"));
    // A Null value leaves the box empty instead of showing a zero amount.
    escreve("txtValAjuste", valor.isNull() ? QString() : regional::moeda(valor.toDouble()));
    escreve("txtDataAjuste", dia(r.field(QStringLiteral("Aj_Data_Ajuste"))));
    escreve("txtDataPag", dia(r.field(QStringLiteral("PRec_Data_Pag"))));
    // The anticipated payment date comes from the gsAjDataPagReal global, not from the row. Blank
    // text gives an empty box.
    escreve("txtDataPagReal", regional::apara(gsAjDataPagReal).isEmpty() ? QString() : dia(gsAjDataPagReal));
    escreve("txtMotivo", texto(r, "Mot_Descricao"));
    escreve("txtProduto", texto(r, "PROD_NOME_PRODUTO"));
    escreve("txtTipoAjuste", texto(r, "TA_DESCRICAO"));
    escreve("txtLojaOriginal", texto(r, "LOJ_NOME_LOJA_ORIGINAL"));
    escreve("txtNSUAdmin", texto(r, "Conc_NSU_Admin"));
    escreve("txtDataTrans", dia(r.field(QStringLiteral("Conc_Data_Transacao"))));
    escreve("txtRVOriginal", texto(r, "Aj_RV_Original"));
    // The card number goes through fnMascaraCartao before it is shown.
    escreve("txtNumCartao", fnMascaraCartao(texto(r, "Aj_Num_Cartao"), 6, 4));
    escreve("txtDataCarta", dia(r.field(QStringLiteral("Aj_Data_Carta"))));
    escreve("txtMesRef", texto(r, "Aj_Mes_Referencia"));
    escreve("txtNumRef", texto(r, "Aj_Num_Referencia"));

    // Export files are queried only when the exported flag is not Null. Otherwise the pointer is
    // reset, and the grid below is given that reset pointer on the same call.
    if (r.field(QStringLiteral("Aj_Flag_Exportado")).isNull()) {
        m_rsExportacoes.reset();
    } else {
        m_rsExportacoes = goConexao->ExecutarSpSQL(ajustes::comando::comChave(QStringLiteral("CNC_CONS_AJUSTES_EXP_ARQ"), chave), cs);
    }
    dgSaida->setDataSource(m_rsExportacoes, {{QStringLiteral("Nome do Arquivo"), QStringLiteral("ArqS_Nome_Exportacao"), {}, 200},
                                             {QStringLiteral("Sequencial"), QStringLiteral("AExp_Sequencial"), {}, 90}});

    // The status list is read on every load, used only to turn the MF code into its description,
    // and then closed.
    const ado::RecordsetPtr status = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs);
    const QVariant codigo = r.field(QStringLiteral("Aj_Conc_Admin_Mov_Financ"));
    if (codigo.isNull())
        escreve("txtConcMF", QString());
    else
        escreve("txtConcMF", status ? descricaoStatus(*status, regional::textoValor(codigo)) : regional::textoValor(codigo));
    if (status && status->isOpen())
        status->close();

    QString just;
    QString usuario;
    QString descricao;
    // This key is built from the row that was read (daLinha), not from the selection globals.
    const ado::RecordsetPtr manuais = goConexao->ExecutarSpSQL(
        ajustes::comando::comChave(QStringLiteral("CNC_CONS_CMAN_AJ"), ajustes::ChaveAjuste::daLinha(r)), cs);
    if (manuais && manuais->isOpen()) {
        // Only the financial movement's reconciliations; the latest one wins.
        for (manuais->moveFirst(); !manuais->eof(); manuais->moveNext()) {
            const QString tipo = regional::apara(texto(*manuais, "TCon_Tipo_Conciliacao"));
            if (tipo != QLatin1String("MF") && tipo != QLatin1String("EF"))
                continue;
            // Each later MF or EF row overwrites the three values, so the last one in the
            // recordset's order is kept. With no such row, the three boxes are emptied.
            just = texto(*manuais, "just_desc");
            usuario = texto(*manuais, "Usuario_Incl");
            descricao = texto(*manuais, "CMan_Descricao");
        }
        manuais->close();
    }
    escreve("txtJustMF", just);
    escreve("txtUsuMF", usuario);
    escreve("txtDescMF", descricao);
    // The detail recordset stays open until here because r refers to it through every write above.
    det->close();
}

void frmAjustes_Det::cmdConciliar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Option 4511 of the user's profile gates the reconciliation dialog.
        if (!fnVerificaAcesso(gsUsuario, 4511, 0)) {
            ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais de ajustes!"),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
            return;
        }
        // The mode is set before the dialog is built.
        gsModoConcil = QStringLiteral("U");
        {
            // The dialog lives in this block, so it is destroyed before the reload. While it is
            // open it writes bReload through the pointer.
            frmConcilManualAjustes dialogo(this);
            dialogo.pbReload = &bReload;
            ui::showModal(&dialogo);
        }
        if (!bReload)
            return;
        // bReload is cleared so the next run starts from false. The transaction grid is marked to
        // reload, and this detail reads the adjustment again.
        bReload = false;
        frmConcilConsGrid::bReload = true;
        sbCarregaAjuste();
    });
}
