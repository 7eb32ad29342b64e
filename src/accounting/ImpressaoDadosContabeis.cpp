/*
 * Asks for the report layout in frmRelatOptsDCont, then sets up and runs the form's report
 * control. The dialog leaves Relat at 0, 1 or 2 for the option chosen, or -1 when it is rejected,
 * and RelatLoja at the chosen store's code or -1. imprimeDadosContabeis reads both once the modal
 * dialog returns and stops on -1. Layout 0 gets a selection formula from formulaDadosContabeis;
 * layouts 1 and 2 get five parameter fields and, when there is one, a restriction formula.
 * restricaoDoUsuario supplies the administrator codes that limit a user who is not a superuser and
 * chose no administrator.
 */
#include "accounting/ImpressaoDadosContabeis.h"

#include "accounting/ListasChave.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

frmRelatOptsDCont::frmRelatOptsDCont(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRelatOptsDCont"));
    setWindowTitle(QStringLiteral("Relatórios"));
    auto* layout = new QGridLayout(this);
    const QStringList legendas{QStringLiteral("(Padrão)"), QStringLiteral("Loja (Hierarquia)"), QStringLiteral("Tipo de Loja")};
    for (int i = 0; i < 3; ++i) {
        optRelatorio[i] = new QRadioButton(legendas.at(i), this);
        optRelatorio[i]->setObjectName(QStringLiteral("optRelatorio_%1").arg(i));
        layout->addWidget(optRelatorio[i], i, 0);
        // A click on each option records its index in Relat through escolhe.
        connect(optRelatorio[i], &QRadioButton::clicked, this, [this, i] { escolhe(i); });
    }
    dcLojID = new ComboDados(this);
    dcLojID->setObjectName(QStringLiteral("dcLojID"));
    dcLojID->setMinimumContentsLength(24);
    // Placed in row 1, column 1, beside the "Loja (Hierarquia)" option.
    layout->addWidget(dcLojID, 1, 1);
    // The store list has no label: it belongs to the option beside it.
    dcLojID->setAccessibleName(optRelatorio[1]->text());
    auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    layout->addLayout(botoes, 3, 0, 1, 2);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and any other rejection all leave Relat at -1, the value
    // imprimeDadosContabeis stops on.
    connect(this, &QDialog::rejected, this, [this] { Relat = -1; });

    // A failure to read the stores reaches the printing's error box.
    contabil::carregaLojas(dcLojID);
    // setChecked does not emit clicked, so escolhe(0) is called directly to set Relat and disable
    // the store list.
    optRelatorio[0]->setChecked(true);
    escolhe(0);
}

// The store list is enabled only for the hierarchy option (1).
void frmRelatOptsDCont::escolhe(int opcao)
{
    Relat = opcao;
    dcLojID->setEnabled(opcao == 1);
}

void frmRelatOptsDCont::ok()
{
    // The hierarchy option cannot be accepted without a store; the focus goes back to the list.
    if (optRelatorio[1]->isChecked() && dcLojID->boundText().isEmpty()) {
        ui::msgBox(QStringLiteral("Loja Não Informada."), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
        dcLojID->setFocus();
        return;
    }
    // RelatLoja is read whatever option is chosen: an empty choice gives -1, and a non-numeric
    // code gives 0 through toInt.
    RelatLoja = dcLojID->boundText().isEmpty() ? -1 : dcLojID->boundText().toInt();
    accept();
}

namespace {

// The administrators of a restricted user, when none was chosen; empty for everyone else.
QStringList restricaoDoUsuario(const QString& adm)
{
    QStringList codigos;
    // A chosen administrator or a superuser means no restriction, shown by the empty list.
    if (!regional::apara(adm).isEmpty() || fnEhSuperUsuario(gsUsuario))
        return codigos;
    // Otherwise every code that fnAdministradorasDoUsuario returns for the user is collected.
    const ado::RecordsetPtr rs = fnAdministradorasDoUsuario();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        codigos << regional::textoValor(rs->field(QStringLiteral("Adm_Codigo_Admin")));
    // No administrator at all: a code no row has, so nothing prints.
    return codigos.isEmpty() ? QStringList{QString()} : codigos;
}

// An empty key reaches the QUEBRA layout's parameters as "-1".
QString valorOuTodos(const QString& valor)
{
    return valor.isEmpty() ? QStringLiteral("-1") : valor;
}

} // namespace

// Builds the conditions that apply and joins them with " and "; with none at all the formula is
// empty. For example, adm "12", loja "007", no product and no restriction gives the
// Adm_Codigo_Admin condition with fnAspas("12"), then " and ", then
// "{CNC_Dados_Contabeis.Loj_Numero_Loja} = 7". The store goes through toLongLong, so a non-numeric
// store becomes 0. The restriction codes are joined with " or " inside parentheses.
QString formulaDadosContabeis(const QString& adm, const QString& loja, const QString& prod, const QStringList& restricao)
{
    QStringList condicoes;
    if (!regional::apara(adm).isEmpty())
        condicoes << QStringLiteral("{CNC_Dados_Contabeis.Adm_Codigo_Admin} = ") + fnAspas(adm);
    if (!regional::apara(loja).isEmpty())
        condicoes << QStringLiteral("{CNC_Dados_Contabeis.Loj_Numero_Loja} = ") + QString::number(loja.toLongLong());
    if (!regional::apara(prod).isEmpty())
        condicoes << QStringLiteral("{CNC_Dados_Contabeis.Prod_Codigo} = ") + fnAspas(prod);
    if (!restricao.isEmpty()) {
        QStringList alternativas;
        for (const QString& codigo : restricao)
            alternativas << QStringLiteral("{CNC_Dados_Contabeis.Adm_Codigo_Admin} = ") + fnAspas(codigo);
        condicoes << QStringLiteral("(") + alternativas.join(QStringLiteral(" or ")) + QStringLiteral(")");
    }
    return condicoes.join(QStringLiteral(" and "));
}

void imprimeDadosContabeis(QWidget* form, const QString& adm, const QString& loja, const QString& prod)
{
    // The connection string decides both the parameter prefix and the suffix of the report file
    // name.
    const QString conexao = fnStrConexao(gsSistema, false);
    const QString prefixo = fnPrefixoParametro(conexao);
    int relat = -1;
    int relatLoja = -1;
    {
        frmRelatOptsDCont opcoes(form);
        ui::showModal(&opcoes);
        relat = opcoes.Relat;
        relatLoja = opcoes.RelatLoja;
    }
    if (relat == -1)
        return;
    // The restriction is worked out once and used by both layouts.
    const QStringList restricao = restricaoDoUsuario(adm);
    ReportControl* relatorio = cadastro::controleRelatorio(form);
    // The report control is shared by the form, so settings left from an earlier report are
    // cleared first.
    relatorio->reset();
    relatorio->setWindowTitle(QStringLiteral("Cadastro de Dados Contábeis (Visualização)"));
    if (relat == 0) {
        relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/REL_CR_DADOS_CONTABEIS") + fnSufixoBanco(conexao)
                                                 + QStringLiteral(".rpt")));
        // Formula 0 carries the application title in upper case, quoted as text.
        relatorio->setFormulas(0, QStringLiteral("sistema = '") + ui::appTitle().toUpper() + QStringLiteral("'"));
        // The standard layout reads its filter from the selection formula and uses
        // fnConexaoRelatorio as its connection.
        relatorio->replaceSelectionFormula(formulaDadosContabeis(adm, loja, prod, restricao));
        relatorio->setConnect(fnConexaoRelatorio());
    } else {
        relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/REL_CR_DADOS_CONTABEIS_QUEBRA")
                                                 + fnSufixoBanco(conexao) + QStringLiteral(".rpt")));
        // TIPO_QUEBRA is "SU" for the hierarchy option and "TL" for the store type option. With
        // option 1 and store 3, the first two fields become prefixo + "TIPO_QUEBRA;SU;true" and
        // prefixo + "LOJA_SUP;3;true".
        const QStringList valores{relat == 1 ? QStringLiteral("SU") : QStringLiteral("TL"), QString::number(relatLoja),
                                  valorOuTodos(adm), valorOuTodos(loja), valorOuTodos(prod)};
        const QStringList nomes{QStringLiteral("TIPO_QUEBRA"), QStringLiteral("LOJA_SUP"), QStringLiteral("CODIGO_ADMIN"),
                                QStringLiteral("NUM_LOJA"), QStringLiteral("PROD_CODIGO")};
        for (int i = 0; i < nomes.size(); ++i)
            relatorio->setParameterFields(i, prefixo + nomes.at(i) + u';' + valores.at(i) + QStringLiteral(";true"));
        // The restriction travels as a formula that the definition's query reads as a value.
        if (!restricao.isEmpty())
            relatorio->setFormulas(0, QStringLiteral("restricao = ") + fnAspas(QLatin1Char(',') + restricao.join(u',') + u','));
        // The QUEBRA layout connects through fnConexaoRelatorioDSN instead of the connection the
        // standard layout uses.
        relatorio->setConnect(fnConexaoRelatorioDSN());
    }
    relatorio->setWindowState(ReportControl::Maximized);
    // The window is maximised and the report runs at once.
    relatorio->setAction(ReportControl::kActionRun);
}
