/*
 * Builds the product register on the shared register frame. The constructor lays out the
 * identification key, the name and description boxes, the revenue option pair and the
 * accounts-payable check, then declares the required fields and two duplicate checks. Reading a
 * product, both duplicate checks and the search list all go through one query command,
 * CNC_CONS_PROD, which takes the identification and the name, either of them null. Include, change
 * and delete each call their own stored command; change and delete address the product by
 * strCodigo rather than by the box. preencher and limpar keep the option pair in step with the row
 * shown.
 */
#include "registers/admin/frm_Cad_Prod.h"

#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/regional/Regional.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

using namespace cadastro;

namespace {

Textos textosProduto()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Produtos");
    t.objectName = QStringLiteral("frm_Cad_Prod_1");
    t.tituloObrigatorio = QString();
    t.sentencaErroExcluir = FraseErro::ExclusaoProduto;
    t.relatorioTitulo = QStringLiteral("Cadastro de Produtos (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_PRODUTO");
    t.ativarPosicionaEFocaChave = true;
    return t;
}

// Called with a null name to read or check by identification, with a null identification to check
// a name, and with both null to fill the search list.
ado::RecordsetPtr consultaProduto(const Arg& codigo, const Arg& nome)
{
    return naBase(comando(QStringLiteral("CNC_CONS_PROD"), {codigo, nome}));
}

} // namespace

frm_Cad_Prod_1::frm_Cad_Prod_1(QWidget* parent)
    : FormCadastro(textosProduto(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    ChaveCaixa ident;
    ident.objectName = QStringLiteral("txtIdent");
    ident.rotulo = QStringLiteral("Identificação do Produto:");
    ident.maximo = 2;
    ident.coluna = QStringLiteral("Prod_Codigo");
    txtIdent = adicionarChave(ident);
    txtNome = adicionarCaixa(framCad, {QStringLiteral("txtNome"), QStringLiteral("Nome do Produto:"), 10,
                                       QStringLiteral("Prod_Nome_Produto")});
    txtDesc = adicionarCaixa(framCad, {QStringLiteral("txtDesc"), QStringLiteral("Descrição:"), 50,
                                       QStringLiteral("Prod_Descricao_Produto")});

    // The pair of option buttons optTipoReceita: index 0 "Tarifa", index 1 "Valor Líquido".
    auto* receita = new QWidget;
    receita->setObjectName(QStringLiteral("optTipoReceita"));
    auto* linha = new QHBoxLayout(receita);
    linha->setContentsMargins(0, 0, 0, 0);
    // The net-value button is created and laid out first, yet its group id is 1; the ids, not the
    // order, match the _0 and _1 suffixes of the object names.
    optValorLiquido = new QRadioButton(QStringLiteral("Valor Líquido"), receita);
    optValorLiquido->setObjectName(QStringLiteral("optTipoReceita_1"));
    optTarifa = new QRadioButton(QStringLiteral("Tarifa"), receita);
    optTarifa->setObjectName(QStringLiteral("optTipoReceita_0"));
    // Both buttons share one QButtonGroup, so checking one unchecks the other.
    auto* grupo = new QButtonGroup(receita);
    grupo->addButton(optTarifa, 0);
    grupo->addButton(optValorLiquido, 1);
    linha->addWidget(optValorLiquido);
    linha->addWidget(optTarifa);
    linha->addStretch(1);
    vincular(framCad, receita, QStringLiteral("Receita:"));
    // Net value is the default before any row is loaded; limpar restores the same default.
    optValorLiquido->setChecked(true);
    // preencher sets this check itself from Prod_Int_CPag, and integracaoCPag turns it into the
    // "1" or "0" that the writes send.
    chkIntegracaoCPag = adicionarMarca(framCad, QStringLiteral("chkIntegracaoCPag"),
                                       QStringLiteral("Integração com o Contas a Pagar"), QString());

    exigir(txtIdent, QStringLiteral("É necessário digitar a identificação do Produto."));
    exigir(txtNome, QStringLiteral("É necessário digitar o nome do Produto."));
    // Two duplicate checks, one per unique value. This one queries by name alone with a null
    // identification, so any product already using the typed name counts.
    duplicidade([this] { return existe(consultaProduto(Arg::nulo(), Arg::texto(txtNome->text()))); },
                QStringLiteral("Já existe um produto com esse Nome!"), txtIdent);
    // This one queries by the validated identification alone; value(0) gives an empty text when
    // the key has no part.
    duplicidade([this] { return existe(consultaProduto(Arg::texto(chaveValidada().value(0)), Arg::nulo())); },
                QStringLiteral("Já existe um produto com essa Identificação!"), txtIdent);
    concluirCarga();
}

// Reads one product by the first key part; a missing part becomes an empty text, not a null
// argument.
ado::RecordsetPtr frm_Cad_Prod_1::ler(const QStringList& chave)
{
    return consultaProduto(Arg::texto(chave.value(0)), Arg::nulo());
}

FormBusca* frm_Cad_Prod_1::criarBusca()
{
    return frm_Cad_Prod_2(this);
}

// Only the fee option sends "T". The net value sends an empty text, which preencher reads back as
// net value: optTarifa checked gives "T", unchecked gives "".
QString frm_Cad_Prod_1::tipoReceita() const
{
    return optTarifa->isChecked() ? QStringLiteral("T") : QString();
}

// Checked gives "1" and unchecked "0", the same values preencher compares against.
QString frm_Cad_Prod_1::integracaoCPag() const
{
    return chkIntegracaoCPag->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// The new identification comes from the validated key, not from the raw box. gsUsuario goes along
// with the values.
void frm_Cad_Prod_1::incluir()
{
    naBase(comando(QStringLiteral("SP_CNC_PRODUTO_INC"),
                   {Arg::texto(chaveValidada().value(0)), Arg::texto(txtNome->text()), Arg::texto(txtDesc->text()),
                    Arg::texto(tipoReceita()), Arg::texto(gsUsuario), Arg::texto(integracaoCPag())}));
}

// The change addresses the product by strCodigo, not by the box, and sends strDataHoraAltr, which
// include does not send.
void frm_Cad_Prod_1::alterar()
{
    naBase(comando(QStringLiteral("SP_CNC_PRODUTO_ALT"),
                   {Arg::texto(strCodigo), Arg::texto(txtNome->text()), Arg::texto(txtDesc->text()),
                    Arg::texto(tipoReceita()), Arg::texto(gsUsuario), Arg::texto(strDataHoraAltr),
                    Arg::texto(integracaoCPag())}));
}

// Delete needs only strCodigo.
void frm_Cad_Prod_1::excluir()
{
    naBase(comando(QStringLiteral("SP_CNC_PRODUTO_EXC"), {Arg::texto(strCodigo)}));
}

// The base fills its boxes first; the option pair and the check are then set here from their own
// columns.
void frm_Cad_Prod_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    // "T" (blanks around it aside, capital only) is the fee; anything else, absent too, the net value.
    const QVariant receita = linha.field(QStringLiteral("Prod_Tipo_Receita"));
    (regional::apara(receita.toString()) == QStringLiteral("T") ? optTarifa : optValorLiquido)->setChecked(true);
    // Only exactly "1" checks the box; "0", a null or any other text leaves it unchecked.
    chkIntegracaoCPag->setChecked(linha.field(QStringLiteral("Prod_Int_CPag")).toString() == QStringLiteral("1"));
}

// After the base clears the boxes, net value is checked again, so a new product starts with the
// constructor's default.
void frm_Cad_Prod_1::limpar()
{
    FormCadastro::limpar();
    optValorLiquido->setChecked(true);
}

// Lists through CNC_CONS_PROD with both arguments null. Prod_Codigo is the only key column, and
// the chosen value comes back through the edit form's strKey.
FormBusca* frm_Cad_Prod_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Prod_2");
    c.caption = QStringLiteral("Localizar Cadastros de Produtos");
    c.grade = QStringLiteral("dgProdutos");
    c.colunas = {{QStringLiteral("Identificação"), QStringLiteral("Prod_Codigo")},
                 {QStringLiteral("Nome"), QStringLiteral("Prod_Nome_Produto")},
                 {QStringLiteral("Descrição"), QStringLiteral("Prod_Descricao_Produto")}};
    c.camposChave = {QStringLiteral("Prod_Codigo")};
    c.listar = [] { return consultaProduto(Arg::nulo(), Arg::nulo()); };
    c.avisoVazio = QStringLiteral("Não foram encontrados registros!");
    return new FormBusca(c, [edicao](const QStringList& chave) { edicao->strKey = chave.value(0); }, edicao);
}
