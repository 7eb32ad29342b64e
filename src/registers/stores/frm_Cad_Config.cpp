/*
 * Builds the configuration-parameter edit form. The key is a digits-only identification, and the
 * form also holds a name and a value. Checks cover required fields, the reserved identification
 * and duplicates by name and by identification. incluir, alterar and excluir each run a single
 * stored procedure on the base. Locating and the search list both use CNC_CONS_CONFIG_SEM_VERSAO,
 * the search with both its parameters null.
 */
#include "registers/stores/frm_Cad_Config.h"

#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"

#include <QLineEdit>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;

namespace {

constexpr qint64 kVersao = 99999; // the database version's row

// Starts from the common texts and sets this form's insert message. The titles of the insert and
// change notices are cleared, and msgNumero is the notice for an identification that is not a
// number.
cadastro::Textos textosConfig()
{
    cadastro::Textos t = cadlojas::textosComuns(QStringLiteral("Cadastro de Configurações"),
                                                QStringLiteral("frm_Cad_Config_1"));
    t.msgIncluido = QStringLiteral("O Registro foi incluido com sucesso!");
    t.tituloIncluido.clear();
    t.tituloAlterado.clear();
    t.msgNumero = QStringLiteral("A identificação da Configuração deve ser um número.");
    return t;
}

} // namespace

frm_Cad_Config_1::frm_Cad_Config_1(QWidget* parent)
    : FormCadastro(textosConfig(), parent)
{
    cadastro::ChaveCaixa ident;
    ident.objectName = QStringLiteral("txtIdent");
    ident.rotulo = QStringLiteral("Identificação da Configuração:");
    // At most 5 digits, so no identification above 99999 can be typed.
    ident.maximo = 5;
    ident.coluna = QStringLiteral("Tipo_Config");
    ident.inteiro = true; // text pasted into the box that is not a number never reaches a command
    txtIdent = adicionarChave(ident);
    aceitarSo(txtIdent, QStringLiteral("0123456789"));
    txtNome = adicionarCaixa(framCad, {QStringLiteral("txtNome"), QStringLiteral("Nome da Configuração:"), 25,
                                       QStringLiteral("Configuracao")});
    txtValor = adicionarCaixa(framCad, {QStringLiteral("txtValor"), QStringLiteral("Valor/Conteúdo:"), 1000,
                                        QStringLiteral("Valor_Config")});

    exigir(txtIdent, QStringLiteral("É necessário digitar a identificação da Configuração."));
    // Refuses the version identification even with spaces around it, and leaves the focus on the
    // box.
    exigir([this] { return txtIdent->text().trimmed().toLongLong() == kVersao; }, QStringLiteral("Identificação Inválida."),
           txtIdent);
    exigir(txtNome, QStringLiteral("É necessário digitar o Nome da Configuração."));
    // Both warnings leave the identification selected.
    duplicidade([this] { return existe(naBase(comando(QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO"),
                                                      {Arg::nulo(), Arg::texto(txtNome->text())}))); },
                QStringLiteral("Já existe uma Configuração com esse Nome!"), txtIdent);
    // This check reads the key through ler, so any row with that identification counts. The name
    // check above sends a null identification and matches on the name alone.
    duplicidade([this] { return existe(ler(chaveValidada())); },
                QStringLiteral("Já existe uma Configuração com essa Identificação!"), txtIdent);
    concluirCarga();
}

ado::RecordsetPtr frm_Cad_Config_1::ler(const QStringList& chave)
{
    // chave[0] goes as a number; a key that is not a number reads as 0.
    return naBase(comando(QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO"), {Arg::numero(chave.value(0).toLongLong()), Arg::nulo()}));
}

cadastro::FormBusca* frm_Cad_Config_1::criarBusca()
{
    cadastro::ConfigBusca config = cadlojas::buscaComum(
        QStringLiteral("frm_Cad_Config_2"), QStringLiteral("Localizar Cadastros de Configurações"), QStringLiteral("dgConfig"),
        {{QStringLiteral("Identificação"), QStringLiteral("Tipo_Config")},
         {QStringLiteral("Nome"), QStringLiteral("Configuracao")},
         {QStringLiteral("Valor/Conteúdo"), QStringLiteral("Valor_Config")}},
        QStringLiteral("Tipo_Config"),
        [] { return naBase(comando(QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO"), {Arg::nulo(), Arg::nulo()})); });
    // The chosen row's Tipo_Config, the only key column, becomes strKey.
    return new cadastro::FormBusca(std::move(config), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

void frm_Cad_Config_1::incluir()
{
    // The identification comes from chaveValidada, the key as checked, not straight from the box.
    naBase(comando(QStringLiteral("SP_CNC_CONFIG_INC"),
                   {Arg::numero(chaveValidada().value(0).toLongLong()), Arg::texto(txtNome->text()),
                    Arg::texto(txtValor->text()), Arg::texto(gsUsuario)}));
}

// The change names the identification quoted, the insert and the delete bare.
void frm_Cad_Config_1::alterar()
{
    // strCodigo goes through a number and back to text, dropping leading zeros: "007" is sent as
    // "7". strDataHoraAltr follows the user.
    naBase(comando(QStringLiteral("SP_CNC_CONFIG_ALT"),
                   {Arg::texto(QString::number(strCodigo.toLongLong())), Arg::texto(txtNome->text()),
                    Arg::texto(txtValor->text()), Arg::texto(gsUsuario), Arg::texto(strDataHoraAltr)}));
}

void frm_Cad_Config_1::excluir()
{
    // The located identification, taken as a number.
    naBase(comando(QStringLiteral("SP_CNC_CONFIG_EXC"), {Arg::numero(strCodigo.toLongLong())}));
}
