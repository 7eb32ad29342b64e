/*
 * Builds the product-by-administrator register, whose key has three parts: administrator, product
 * and product information. The constructor fills both key combos inside protegido, the
 * administrators from fnAdministradorasDoUsuario and the products from CNC_CONS_PROD with null
 * arguments. Every read goes through CNC_CONS_PROD_ADMIN: ler and the duplicate check pass all
 * three parts, chaveLocalizada passes the pair with a null information, and the search lists it
 * per user with three nulls. preencher keeps the located information in strInfProduto, which
 * excluir sends, while alterar sends the box. Keys chosen in the search come back through strKey1
 * to strKey3.
 */
#include "registers/admin/frm_Cad_Prod_Admin.h"

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QLineEdit>

using namespace cadastro;

namespace {

// Column names shared by the combos, the reads and the search key.
const QString kAdm = QStringLiteral("Adm_Codigo_Admin");
const QString kProd = QStringLiteral("Prod_Codigo");
const QString kInf = QStringLiteral("Prod_Admin_Inf");

Textos textosProdAdmin()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Produto X Administradora");
    t.objectName = QStringLiteral("frm_Cad_Prod_Admin_1");
    t.tituloObrigatorio = QString();
    t.obrigatorioDaFoco = false;
    return t;
}

// The raw call, with the information passed exactly as given; chaveLocalizada calls it with
// Arg::nulo() and counts the rows returned for the pair.
ado::RecordsetPtr consultaLink(const QString& adm, const QString& produto, const Arg& informacao)
{
    return naBase(comando(QStringLiteral("CNC_CONS_PROD_ADMIN"), {Arg::texto(adm), Arg::texto(produto), informacao}));
}

// The link of the three values. An empty information reaches an Oracle base as no
// information at all, which matches every link of the pair: the rows are narrowed here.
ado::RecordsetPtr consultaLink(const QString& adm, const QString& produto, const QString& informacao)
{
    ado::RecordsetPtr rs = consultaLink(adm, produto, Arg::texto(informacao));
    // The filter is applied only for an empty information on an open recordset; a null or closed
    // one is returned untouched. Example: for links of one pair with informations "A" and "", the
    // query returns both rows and the filter keeps only the second.
    if (informacao.isEmpty() && rs && rs->isOpen())
        rs->setFilter(kInf + QStringLiteral(" = '' OR ") + kInf + QStringLiteral(" IS NULL"));
    return rs;
}

} // namespace

frm_Cad_Prod_Admin_1::frm_Cad_Prod_Admin_1(QWidget* parent)
    : FormCadastro(textosProdAdmin(), parent)
{
    // The print button is hidden.
    cmdImprime->hide();
    // Both key combos show a name and bind a code; boundText() gives the bound code, and that is
    // what every command receives.
    dcAdmin = adicionarChaveCombo({QStringLiteral("dcAdmin"), QStringLiteral("Administradora:"),
                                   QStringLiteral("Adm_Nome_Administradora"), kAdm, kAdm});
    dcProduto = adicionarChaveCombo({QStringLiteral("dcProduto"), QStringLiteral("Produto:"),
                                     QStringLiteral("Prod_Nome_Produto"), kProd, kProd});
    txtInfProduto = adicionarCaixa(framCad, {QStringLiteral("txtInfProduto"), QStringLiteral("Informação do Produto:"),
                                             10, QString()});

    // The required rule is a predicate over both combos: it fails when either has no bound value.
    // The information box may stay empty.
    exigir([this] { return dcAdmin->boundText().isEmpty() || dcProduto->boundText().isEmpty(); },
           QStringLiteral("Você deve escolher uma Administradora e um Produto!"));
    // The duplicate check looks for the exact triple, empty information included, so one pair may
    // hold several links with different informations.
    duplicidade([this] { return existe(consultaLink(dcAdmin->boundText(), dcProduto->boundText(),
                                                    txtInfProduto->text())); },
                QStringLiteral("Relacionamento já cadastrado na base de dados!"), nullptr);

    protegido([&] {
        // Products come from the same CNC_CONS_PROD list the product register's search uses, with
        // both arguments null.
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"), kAdm);
        dcProduto->setRowSource(naBase(QStringLiteral("CNC_CONS_PROD NULL, NULL")), QStringLiteral("Prod_Nome_Produto"),
                                kProd);
    });
    concluirCarga();
}

// Takes the pair typed in the combos. With no link of the pair, or with several, it returns
// nothing. With exactly one, it returns that row's three fields, Null as empty text, so the stored
// information becomes the third key part.
std::optional<QStringList> frm_Cad_Prod_Admin_1::chaveLocalizada(const QStringList& digitada)
{
    // The pair is looked up first: exactly one link of it is the one to show.
    const ado::RecordsetPtr rs = consultaLink(digitada.value(0), digitada.value(1), Arg::nulo());
    if (!existe(rs) || rs->recordCount() != 1)
        return std::nullopt;
    // Positions on the single row before its fields are read.
    rs->moveFirst();
    return QStringList{regional::textoValor(rs->field(kAdm)), regional::textoValor(rs->field(kProd)),
                       regional::textoValor(rs->field(kInf))};
}

// The three parts written by the search callback.
QStringList frm_Cad_Prod_Admin_1::chaveEscolhida() const
{
    return {strKey1, strKey2, strKey3};
}

// Administrator and product are enough: {"01","C",""} is complete, {"01","",""} is not.
bool frm_Cad_Prod_Admin_1::escolhaCompleta(const QStringList& chave) const
{
    // An empty information is an information like any other.
    return !chave.value(0).isEmpty() && !chave.value(1).isEmpty();
}

// Uses the QString overload, so an empty third part goes through the filter above.
ado::RecordsetPtr frm_Cad_Prod_Admin_1::ler(const QStringList& chave)
{
    return consultaLink(chave.value(0), chave.value(1), chave.value(2));
}

FormBusca* frm_Cad_Prod_Admin_1::criarBusca()
{
    return frm_Cad_Prod_Admin_2(this);
}

void frm_Cad_Prod_Admin_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    // Kept apart from the box because the box stays editable during a change.
    strInfProduto = regional::textoValor(linha.field(kInf));
    txtInfProduto->setText(strInfProduto);
}

void frm_Cad_Prod_Admin_1::incluir()
{
    naBase(comando(QStringLiteral("SP_CNC_PROD_ADMIN_INC"), {Arg::texto(dcAdmin->boundText()),
                                                             Arg::texto(dcProduto->boundText()),
                                                             Arg::texto(txtInfProduto->text())}));
}

void frm_Cad_Prod_Admin_1::alterar()
{
    // The located pair (the combos are locked) with the information now in the box; the
    // located information stays kept for a delete after a change that failed.
    naBase(comando(QStringLiteral("SP_CNC_PROD_ADMIN_ALT"), {Arg::texto(strCodigos.value(0)),
                                                             Arg::texto(strCodigos.value(1)),
                                                             Arg::texto(txtInfProduto->text())}));
}

// The information sent is the one located, not the box, so editing the box before a delete does
// not change which link is removed.
void frm_Cad_Prod_Admin_1::excluir()
{
    naBase(comando(QStringLiteral("SP_CNC_PROD_ADMIN_EXC"),
                   {Arg::texto(strCodigos.value(0)), Arg::texto(strCodigos.value(1)), Arg::texto(strInfProduto)}));
}

FormBusca* frm_Cad_Prod_Admin_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Prod_Admin_2");
    c.caption = QStringLiteral("Localizar Cadastro de Produto X Administradora");
    c.grade = QStringLiteral("dgProdAdmin");
    c.colunas = {{QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")},
                 {QStringLiteral("Produto"), QStringLiteral("Prod_Nome_Produto")},
                 {QStringLiteral("Inf. do Produto"), kInf}};
    c.camposChave = {kAdm, kProd, kInf};
    // Lists through listarPorUsuario with three nulls; the administrator filter narrows the grid,
    // and the three key columns come back in order as strKey1 to strKey3, which chaveEscolhida
    // returns.
    c.listar = [] { return listarPorUsuario(QStringLiteral("CNC_CONS_PROD_ADMIN"), {Arg::nulo(), Arg::nulo(), Arg::nulo()}); };
    c.trataErroCarga = true;
    c.filtros = {filtroAdministradora()};
    c.limpeza = Limpeza::Silenciosa;
    return new FormBusca(
        c,
        [edicao](const QStringList& chave) {
            edicao->strKey1 = chave.value(0);
            edicao->strKey2 = chave.value(1);
            edicao->strKey3 = chave.value(2);
        },
        edicao);
}
