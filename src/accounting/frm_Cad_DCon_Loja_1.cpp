/*
 * Copies the accounting data records of one store to another through one stored procedure, in a
 * form that deletes itself on close. Leaving the origin combo with a valid store fills the preview
 * grid with that store's records, filtered to the administrators the user may see. Executar checks
 * both stores, asks before replacing records already on the destination, runs the copy under a
 * progress window and clears the form on success. Both combos share one store list, and typed text
 * is checked when a combo loses focus.
 */
#include "accounting/frm_Cad_DCon_Loja_1.h"

#include "accounting/ListasChave.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/mdi/OpenForms.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace cadastro;

namespace {

const QString kErro = QStringLiteral("Ocorreu o seguinte erro. ");
const QString kAtencao = QStringLiteral("Atenção!");

ComboDados* combo(QWidget* pai, const char* nome)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QString::fromLatin1(nome));
    // Editable so a store can be typed; NoInsert keeps typed text out of the list, and eventFilter
    // checks it when focus leaves.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(30);
    return c;
}

} // namespace

frm_Cad_DCon_Loja_1::frm_Cad_DCon_Loja_1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Cad_DCon_Loja_1"));
    setWindowTitle(QStringLiteral("Replicação de Dados Contábeis por Loja"));
    // Deleted on close, so the preview and the chosen stores last only as long as the window.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* lojas = new QFormLayout;
    dcLojID = combo(this, "dcLojID");
    dcLojDestino = combo(this, "dcLojDestino");
    lojas->addRow(QStringLiteral("Loja Origem:"), dcLojID);
    lojas->addRow(QStringLiteral("Loja Destino:"), dcLojDestino);
    topo->addLayout(lojas, 1);
    cmdExecutar = new QPushButton(this);
    cmdExecutar->setObjectName(QStringLiteral("cmdExecutar"));
    cmdExecutar->setIcon(fnIconeLocalizar());
    cmdExecutar->setToolTip(QStringLiteral("Localizar"));
    cmdExecutar->setDefault(true);
    topo->addWidget(cmdExecutar, 0, Qt::AlignTop);
    layout->addLayout(topo);

    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("SSTab"));
    dgLoja = new GradeDados;
    dgLoja->setObjectName(QStringLiteral("dgLoja"));
    dgLoja->setMinimumSize(640, 240);
    abas->addTab(dgLoja, QStringLiteral("Dados Contábeis que serão Replicados"));
    layout->addWidget(abas, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->setEnabled(false);
    auto* cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addWidget(cmdAjuda);
    botoes->addWidget(cmdSair);
    layout->addLayout(botoes);

    connect(cmdExecutar, &QPushButton::clicked, this, [this] { Executar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the form's parent is the subwindow, so closing that removes the whole
        // frame; otherwise the form closes itself.
        if (auto* janela = parentWidget(); janela && janela->inherits("QMdiSubWindow"))
            janela->close();
        else
            close();
    });
    // The filter watches both combos for focus loss, to check typed stores and to load the
    // preview.
    dcLojID->installEventFilter(this);
    dcLojDestino->installEventFilter(this);

    try {
        contabil::carregaLojas(dcLojID);
        // The destination reuses the origin's row source, so both offer the same stores, showing
        // the name and binding the number.
        dcLojDestino->setRowSource(dcLojID->rowSource(), QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    } catch (const RunTimeError& erro) {
        sbMostraErro(kErro, erro);
    }
    // LimpaCampos focuses the origin only when it is visible, which it is not yet inside the
    // constructor.
    LimpaCampos();
    sbContaFormAberto(this);
}

ado::RecordsetPtr frm_Cad_DCon_Loja_1::registrosDaLoja(const QString& loja) const
{
    // The same five-argument query as the list, with only the store number set; toLongLong turns
    // text that is not a number into 0.
    ado::RecordsetPtr registros = naBase(comando(QStringLiteral("CNC_CONS_DCONT"),
                                                 {Arg::nulo(), Arg::numero(loja.toLongLong()), Arg::nulo(), Arg::nulo(), Arg::nulo()}));
    // The links of a restricted user lie with the access control, which may be a base apart.
    if (registros && registros->isOpen())
        registros->setFilter(fnFiltroAdmUsuario());
    // May return a null or closed recordset; callers check isOpen and eof themselves.
    return registros;
}

void frm_Cad_DCon_Loja_1::LimpaCampos()
{
    // Both limpa and setEditText run, so neither a selection nor typed text is left in an editable
    // combo.
    for (ComboDados* c : {dcLojID, dcLojDestino}) {
        c->limpa();
        c->setEditText(QString());
    }
    m_previa.reset();
    dgLoja->setDataSource(nullptr);
    if (dcLojID->isVisible())
        dcLojID->setFocus();
}

bool frm_Cad_DCon_Loja_1::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caixa = qobject_cast<ComboDados*>(objeto);
    // Only a combo losing focus with text in it is checked; an empty one passes here, and Executar
    // refuses it later.
    if (caixa && evento->type() == QEvent::FocusOut && !caixa->currentText().isEmpty()) {
        // An empty bound value from the typed text is treated as an invalid store.
        if (caixa->boundTextDoTexto().isEmpty()) {
            ui::msgBox(caixa == dcLojID ? QStringLiteral("Loja Origem Inválida.") : QStringLiteral("Loja Destino Inválida."),
                       ui::Buttons::Ok, ui::Icon::Information, kAtencao);
            // Focus is queued to the next turn of the event loop, so it runs after the focus move
            // under way instead of competing with it.
            QTimer::singleShot(0, caixa, [caixa] { caixa->setFocus(); });
        } else if (caixa == dcLojID) {
            try {
                // Only the origin loads a preview; the destination is only checked. The preview is
                // read again on every focus loss, even when the store has not changed.
                m_previa = registrosDaLoja(dcLojID->boundTextDoTexto());
                dgLoja->setDataSource(m_previa, {{QStringLiteral("Produto"), QStringLiteral("prod_nome_produto")},
                                                 {QStringLiteral("Administradora"), QStringLiteral("adm_nome_administradora")},
                                                 {QStringLiteral("Data Inicial"), QStringLiteral("dcont_data_inicial"), QStringLiteral("dd/mm/yyyy")},
                                                 {QStringLiteral("Data Final"), QStringLiteral("data_final"), QStringLiteral("dd/mm/yyyy")}});
            } catch (const RunTimeError& erro) {
                sbMostraErro(kErro, erro);
            }
        }
    }
    // The event is never consumed: the combo still gets its FocusOut.
    return QWidget::eventFilter(objeto, evento);
}

void frm_Cad_DCon_Loja_1::Executar()
{
    try {
        // Held in an optional so the busy cursor can be dropped before each message box and
        // brought back after the confirmation; on an error it ends with the try block's scope.
        std::optional<ui::BusyPointer> ocupado(std::in_place);
        const QString origem = dcLojID->boundTextDoTexto();
        const QString destino = dcLojDestino->boundTextDoTexto();
        // Each refusal drops the busy cursor, shows its message and puts focus on the field to
        // correct; return recusa(...) returns its void result and leaves.
        const auto recusa = [&](const QString& texto, ui::Icon icone, QWidget* foco) {
            ocupado.reset();
            ui::msgBox(texto, ui::Buttons::Ok, icone, kAtencao);
            foco->setFocus();
        };
        if (origem.isEmpty())
            return recusa(QStringLiteral("A Loja Origem não foi informada."), ui::Icon::Critical, dcLojID);
        if (destino.isEmpty())
            return recusa(QStringLiteral("A Loja Destino não foi informada."), ui::Icon::Critical, dcLojDestino);
        // Compared by bound value, not by the text shown.
        if (origem == destino)
            return recusa(QStringLiteral("A Loja Destino não pode ser igual a Loja Origem."), ui::Icon::Information, dcLojDestino);
        // Read through the same administrator filter, so a user who sees no records of the origin
        // is refused here.
        const ado::RecordsetPtr daOrigem = registrosDaLoja(origem);
        if (!daOrigem || !daOrigem->isOpen() || daOrigem->eof())
            return recusa(QStringLiteral("Não existem Dados Contábeis para a Loja de Origem selecionada."), ui::Icon::Information,
                          dcLojID);
        const ado::RecordsetPtr doDestino = registrosDaLoja(destino);
        // Records the user sees on the destination lead to a question; the message says confirming
        // deletes them before the copy.
        if (doDestino && doDestino->isOpen() && !doDestino->eof()) {
            ocupado.reset();
            const auto resposta = ui::msgBox(
                QStringLiteral("Já existem registros de Dados Contábeis para a Loja Destino (%1).\r\r(Caso confirme, os Dados "
                               "Contábeis dessa Loja serão excluídos, seguindo com a Replicação)\r\rDeseja Prosseguir com a "
                               "Replicação das informações dos Dados Contábeis para a Loja selecionada?")
                    .arg(destino),
                ui::Buttons::YesNo, ui::Icon::Question, kAtencao, 2);
            // Any answer but Yes ends with nothing written and focus on the origin.
            if (resposta != ui::Answer::Yes) {
                dcLojID->setFocus();
                return;
            }
            ocupado.emplace();
        }
        // A super user calls the procedure with the two store numbers alone; any other user also
        // passes the login and the codes from fnCodigosAdmUsuario.
        std::vector<Arg> args{Arg::numero(origem.toLongLong()), Arg::numero(destino.toLongLong())};
        if (!fnEhSuperUsuario(gsUsuario)) {
            args.push_back(Arg::texto(gsUsuario));
            args.push_back(Arg::lista(fnCodigosAdmUsuario()));
        }
        {
            // One procedure is one unit in the database: a cancel takes the whole copy back.
            const ProgressoConsulta gravando(QStringLiteral("Replicação cancelada: nada foi gravado."),
                                             QStringLiteral("Replicando..."));
            // The progress window lives only in this block, so it closes before the success
            // message.
            naBase(comando(QStringLiteral("SP_REPLICA_DCONT_LOJA"), args));
        }
        ocupado.reset();
        ui::msgBox(QStringLiteral("O Processo de Replicação foi realizado com sucesso!"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Aviso!"));
        // Cleared only on success; after an error the chosen stores stay for another try.
        LimpaCampos();
    } catch (const RunTimeError& erro) {
        // Any RunTimeError from the queries or the procedure ends here; the busy cursor has
        // already gone with the try block's scope.
        sbMostraErro(kErro, erro);
    }
}
