/*
 * Builds and runs the list dialog of accounting data records in one of two roles, the search for
 * the edit form or the inquiry, fixed at construction from the static flag. Localizar reads the
 * whole list once through a stored command and binds it to the grid; later calls only narrow the
 * rows already read, with a recordset filter built from the three combos, and Limpar drops the
 * filter and requeries. Selecionar writes the current row's key into the edit form and accepts;
 * Detalhe passes the key to the read-only detail. Each button handler runs through protegido, so a
 * RunTimeError becomes an error message and the dialog stays open.
 */
#include "accounting/frm_Cad_DCon_2.h"

#include "accounting/ListasChave.h"
#include "accounting/frm_Cad_DCon_1.h"
#include "accounting/frm_Cad_DCon_3.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/Artwork.h"
#include "shell/data/ConfigConexao.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace cadastro;

// Read once by each constructor into m_consulta, so changing it while a dialog is open does not
// switch that dialog's role; the destructor and buscar both set it back to false, so it has to be
// set again before each inquiry.
bool frm_Cad_DCon_2::bConsultaExternaDCont = false;

namespace {

// Runs one UI step and turns a RunTimeError it throws into the operation error message, so a
// failing query leaves the dialog usable; exceptions of other types pass through.
template <class F>
void protegido(F&& passo)
{
    try {
        passo();
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
    }
}

// Filter combos are owned by pai, named for lookup by object name, and sized for 24 characters.
ComboDados* combo(QWidget* pai, const char* nome)
{
    auto* c = new ComboDados(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumContentsLength(24);
    return c;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

// m_edicao may be null; then Selecionar only closes the dialog and hands no key anywhere.
frm_Cad_DCon_2::frm_Cad_DCon_2(frm_Cad_DCon_1* edicao, QWidget* parent)
    : QDialog(parent)
    , m_edicao(edicao)
    , m_consulta(bConsultaExternaDCont)
{
    setObjectName(QStringLiteral("frm_Cad_DCon_2"));
    setWindowTitle(m_consulta ? QStringLiteral("Consulta de Dados Contábeis")
                              : QStringLiteral("Localizar Cadastros de Dados Contábeis"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* framLocaliza = new QGroupBox(QStringLiteral("Filtros"), this);
    framLocaliza->setObjectName(QStringLiteral("framLocaliza"));
    auto* filtros = new QFormLayout(framLocaliza);
    dcProdID = combo(framLocaliza, "dcProdID");
    dcAdmID = combo(framLocaliza, "dcAdmID");
    dcLojID = combo(framLocaliza, "dcLojID");
    filtros->addRow(QStringLiteral("Produto:"), dcProdID);
    filtros->addRow(QStringLiteral("Administradora:"), dcAdmID);
    filtros->addRow(QStringLiteral("Loja:"), dcLojID);
    topo->addWidget(framLocaliza, 1);
    // Icon-only button; setDefault makes Enter in the filters run Localizar.
    cmdLocalizar = botao(this, "cmdLocalizar", QString());
    cmdLocalizar->setIcon(fnIconeLocalizar());
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    topo->addWidget(cmdLocalizar, 0, Qt::AlignTop);
    layout->addLayout(topo);

    dgDCon = new GradeDados(this);
    dgDCon->setObjectName(QStringLiteral("dgDCon"));
    dgDCon->setMinimumSize(760, 260);
    layout->addWidget(dgDCon, 1);

    auto* botoes = new QHBoxLayout;
    cmdSelecionar = botao(this, "cmdSelecionar", QStringLiteral("&Selecionar"));
    cmdDetalhe = botao(this, "cmdDetalhe", QStringLiteral("&Detalhe"));
    cmdLimpar = botao(this, "cmdLimpar", QStringLiteral("&Limpar"));
    auto* cmdAjuda = botao(this, "cmdAjuda", QStringLiteral("&Ajuda"));
    cmdAjuda->setEnabled(false);
    auto* cmdSair = botao(this, "cmdSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {cmdSelecionar, cmdDetalhe, cmdLimpar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    botoes->addStretch(1);
    layout->addLayout(botoes);

    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { protegido([this] { Localizar(); }); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { protegido([this] { Limpar(); }); });
    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { protegido([this] { Selecionar(); }); });
    connect(cmdDetalhe, &QPushButton::clicked, this, [this] { protegido([this] { Detalhe(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click selects only in the search role; in the inquiry it does nothing, and Detalhe
    // is the way to open a row.
    connect(dgDCon, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_consulta)
            protegido([this] { Selecionar(); });
    });

    // The key lists load inside protegido: if they fail, the dialog still opens, with empty
    // combos.
    protegido([this] { contabil::carregaListasChave({dcAdmID, dcLojID, dcProdID}); });
    // The role picks the row action: Selecionar for the search, Detalhe for the inquiry;
    // habilitaSelecionar keeps Selecionar off in the inquiry later on.
    cmdSelecionar->setEnabled(!m_consulta);
    cmdDetalhe->setEnabled(m_consulta);
    move(13, 13); // 200 twips
    dgDCon->setFocus();
}

frm_Cad_DCon_2::~frm_Cad_DCon_2()
{
    // Puts the shared flag back so the next dialog defaults to the search role.
    bConsultaExternaDCont = false;
}

void frm_Cad_DCon_2::buscar(frm_Cad_DCon_1* edicao)
{
    // Forces the search role even if the flag was left set. The edit form is both the target of
    // the choice and the parent; the dialog lives on the stack, so the choice is read from the
    // edit form's fields after this returns.
    bConsultaExternaDCont = false;
    frm_Cad_DCon_2 busca(edicao, edicao);
    ui::showModal(&busca);
}

void frm_Cad_DCon_2::Localizar()
{
    // Read once per dialog; later calls only change the filter, so records added or deleted
    // elsewhere show only after Limpar requeries.
    if (!bListaCarregada) {
        // The super user gets the query with five null arguments; any other user gets the per-user
        // procedure with the login as the fourth argument.
        const QString texto = fnEhSuperUsuario(gsUsuario)
                                  ? comando(QStringLiteral("CNC_CONS_DCONT"), {Arg::nulo(), Arg::nulo(), Arg::nulo(), Arg::nulo(), Arg::nulo()})
                                  : comando(QStringLiteral("CNC_CONS_DCONT_POR_USUARIO"),
                                            {Arg::nulo(), Arg::nulo(), Arg::nulo(), Arg::texto(gsUsuario)});
        m_lista = noAcesso(texto);
        // Each entry is a column caption, the recordset field and, for the two dates, a display
        // format.
        dgDCon->setDataSource(m_lista, {{QStringLiteral("Produto"), QStringLiteral("Prod_Nome_Produto")},
                                        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")},
                                        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja")},
                                        {QStringLiteral("Data Inicial"), QStringLiteral("DCont_Data_Inicial"), QStringLiteral("dd/mm/yyyy")},
                                        {QStringLiteral("Data Final"), QStringLiteral("Data_Final"), QStringLiteral("dd/mm/yyyy")},
                                        {QStringLiteral("Tarifa"), QStringLiteral("DCont_Tarifa")},
                                        {QStringLiteral("Desconto"), QStringLiteral("DCont_Desconto")},
                                        {QStringLiteral("Advaloren"), QStringLiteral("DCont_Advaloren")}});
        bListaCarregada = true;
    }
    // Each non-empty combo adds one condition: the codes go through fnAspas, the store as a
    // number. With store 12 and a product chosen, the joined filter is " Loj_Numero_Loja = 12 AND
    // Prod_Codigo = ... "; with nothing chosen it is empty and every row shows.
    QStringList partes;
    if (!dcAdmID->boundText().isEmpty())
        partes << QStringLiteral(" Adm_Codigo_Admin = %1 ").arg(fnAspas(dcAdmID->boundText()));
    if (!dcLojID->boundText().isEmpty())
        partes << QStringLiteral(" Loj_Numero_Loja = %1 ").arg(dcLojID->boundText().toLongLong());
    if (!dcProdID->boundText().isEmpty())
        partes << QStringLiteral(" Prod_Codigo = %1 ").arg(fnAspas(dcProdID->boundText()));
    m_lista->setFilter(partes.join(QStringLiteral("AND")));
    dgDCon->atualiza();
    // Recomputed after every filter change: Selecionar is on only in the search role and only when
    // the filtered list has rows.
    habilitaSelecionar();
}

void frm_Cad_DCon_2::Limpar()
{
    for (ComboDados* c : {dcAdmID, dcLojID, dcProdID})
        c->limpa();
    // The combos are cleared before this check, so even when no list has been read yet they end
    // empty; the error then reaches the user through protegido.
    if (!m_lista)
        throw RunTimeError(91, QStringLiteral("frm_Cad_DCon_2"), QStringLiteral("Object variable or With block variable not set"));
    m_lista->setFilter(QString());
    // requery reads the list anew from the database, taking in records changed since the first
    // Localizar.
    m_lista->requery();
    dgDCon->atualiza();
    dgDCon->setFocus();
    habilitaSelecionar();
}

void frm_Cad_DCon_2::habilitaSelecionar()
{
    cmdSelecionar->setEnabled(!m_consulta && m_lista && m_lista->recordCount() > 0);
}

void frm_Cad_DCon_2::Selecionar()
{
    // With no current row there is no key to hand back; the error is shown through protegido and
    // the dialog stays open.
    if (!m_lista || m_lista->eof() || m_lista->bof())
        throw RunTimeError(3021, QStringLiteral("frm_Cad_DCon_2"),
                           QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (m_edicao) {
        // Every key part reaches the edit form as text: the codes through regional::textoValor,
        // the dates formatted dd/mm/yyyy.
        m_edicao->strLojID = regional::textoValor(m_lista->field(QStringLiteral("Loj_Numero_Loja")));
        m_edicao->strAdmID = regional::textoValor(m_lista->field(QStringLiteral("Adm_Codigo_Admin")));
        m_edicao->strPrdID = regional::textoValor(m_lista->field(QStringLiteral("Prod_Codigo")));
        m_edicao->strDataInicial = regional::formatDate(m_lista->field(QStringLiteral("DCont_Data_Inicial")).toDateTime(),
                                                        QStringLiteral("dd/mm/yyyy"));
        m_edicao->strDataFinal = regional::formatDate(m_lista->field(QStringLiteral("Data_Final")).toDateTime(),
                                                      QStringLiteral("dd/mm/yyyy"));
    }
    // accept closes the modal dialog; control goes back to buscar's caller, which then reads the
    // str fields.
    accept();
}

void frm_Cad_DCon_2::Detalhe()
{
    // Unlike Selecionar, a missing row gets a notice here rather than an error.
    if (!m_lista || m_lista->eof() || m_lista->bof()) {
        ui::msgBox(QStringLiteral("Nenhum Registro Foi Selecionado."), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Atenção!"));
        return;
    }
    // The detail reads the record again by this key, so a row deleted since the list was read ends
    // in the not-found notice there.
    frm_Cad_DCon_3::mostrar(regional::textoValor(m_lista->field(QStringLiteral("Adm_Codigo_Admin"))),
                            regional::textoValor(m_lista->field(QStringLiteral("Loj_Numero_Loja"))),
                            regional::textoValor(m_lista->field(QStringLiteral("Prod_Codigo"))),
                            m_lista->field(QStringLiteral("DCont_Data_Inicial")).toDateTime().date(),
                            m_lista->field(QStringLiteral("Data_Final")).toDateTime().date(), this);
}
