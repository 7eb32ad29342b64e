/*
 * Builds the adjustment-type register: a two-character code key with a description. Reads and the
 * duplicate check use CNC_CONS_TIPO_AJUSTE with the code, while the search lists through
 * CNC_CONS_TAJUST with a null argument. Include and change send the code and the description with
 * kSeparadorEscrita as the separator, and change and delete address the type by strCodigo.
 */
#include "registers/admin/frm_Cad_Tipo_Ajuste.h"

#include "shell/cadastro/ComandoCadastro.h"

#include <QLineEdit>

using namespace cadastro;

namespace {

// The writes put ten blanks between the code and the comma before the description.
const QString kSeparadorEscrita = QStringLiteral("          , ");

Textos textosTipoAjuste()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Tipos de Ajuste");
    t.objectName = QStringLiteral("frm_Cad_Tipo_Ajuste_1");
    t.sentencaErroLocalizar = FraseErro::Consulta;
    // An unknown code gets its own notice, with the exclamation icon and "Atenção!" as the title.
    t.naoEncontrado = {QStringLiteral("O Tipo de Ajuste informado não existe!"), ui::Icon::Exclamation,
                       QStringLiteral("Atenção!")};
    t.naoEncontradoSelecionaChave = true;
    t.aparaChaveEscolhida = true;
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    return t;
}

ado::RecordsetPtr consultaTipo(const QString& codigo)
{
    return naBase(comando(QStringLiteral("CNC_CONS_TIPO_AJUSTE"), {Arg::texto(codigo)}));
}

} // namespace

frm_Cad_Tipo_Ajuste_1::frm_Cad_Tipo_Ajuste_1(QWidget* parent)
    : FormCadastro(textosTipoAjuste(), parent)
{
    framCad->setObjectName(QStringLiteral("framDesc"));
    framAcoesCad->setObjectName(QString());
    ChaveCaixa codigo;
    codigo.objectName = QStringLiteral("txtCodInt");
    codigo.rotulo = QStringLiteral("Código Interno:");
    codigo.maximo = 2;
    codigo.coluna = QStringLiteral("TA_Codigo");
    txtCodInt = adicionarChave(codigo);
    txtDescricao = adicionarCaixa(framCad, {QStringLiteral("txtDescricao"), QStringLiteral("descrição:"), 50,
                                            QStringLiteral("TA_DESCRICAO")});

    // A code of blanks would be stored as no code, which no search could hand back.
    exigir(txtCodInt, QStringLiteral("É necessário digitar o Código Interno."), true);
    // Also passed true, like the code above, so a description of blanks alone counts as missing.
    exigir(txtDescricao, QStringLiteral("É necessário o nome do Tipo de Ajuste."), true);
    // Only the code must be unique; two types may share a description.
    duplicidade([this] { return existe(consultaTipo(chaveValidada().value(0))); },
                QStringLiteral("Já existe um Tipo de Ajuste com esse Código!"), txtCodInt);
    concluirCarga(true);
}

ado::RecordsetPtr frm_Cad_Tipo_Ajuste_1::ler(const QStringList& chave)
{
    // A missing key part becomes an empty text.
    return consultaTipo(chave.value(0));
}

FormBusca* frm_Cad_Tipo_Ajuste_1::criarBusca()
{
    return frm_Cad_Tipo_ajuste_2(this);
}

void frm_Cad_Tipo_Ajuste_1::incluir()
{
    // The code comes from the validated key. Only two arguments are sent, joined by the wide
    // separator; delete, with one argument, uses the default one.
    naBase(comando(QStringLiteral("SP_CNC_TIPO_AJUSTE_INC"),
                   {Arg::texto(chaveValidada().value(0)), Arg::texto(txtDescricao->text())}, kSeparadorEscrita));
}

void frm_Cad_Tipo_Ajuste_1::alterar()
{
    // The change sends strCodigo, so it always reaches the located type whatever the code box
    // holds.
    naBase(comando(QStringLiteral("SP_CNC_TIPO_AJUSTE_ALT"), {Arg::texto(strCodigo), Arg::texto(txtDescricao->text())},
                   kSeparadorEscrita));
}

void frm_Cad_Tipo_Ajuste_1::excluir()
{
    naBase(comando(QStringLiteral("SP_CNC_TIPO_AJUSTE_EXC"), {Arg::texto(strCodigo)}));
}

FormBusca* frm_Cad_Tipo_ajuste_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Tipo_ajuste_2");
    c.caption = QStringLiteral("Localizar Cadastro de Tipos de Ajuste");
    c.grade = QStringLiteral("dgTA");
    c.colunas = {{QStringLiteral("Tipo de ajuste"), QStringLiteral("TA_Codigo")},
                 {QStringLiteral("Descrição"), QStringLiteral("TA_Descricao")}};
    c.camposChave = {QStringLiteral("TA_Codigo")};
    // The search lists through CNC_CONS_TAJUST, not the read command CNC_CONS_TIPO_AJUSTE. The
    // chosen TA_Codigo comes back as strKey.
    c.listar = [] { return naBase(comando(QStringLiteral("CNC_CONS_TAJUST"), {Arg::nulo()})); };
    c.avisoVazio = QStringLiteral("Não foram encontrados registros!");
    return new FormBusca(c, [edicao](const QStringList& chave) { edicao->strKey = chave.value(0); }, edicao);
}
