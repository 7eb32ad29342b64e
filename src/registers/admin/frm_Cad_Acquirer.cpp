/*
 * Acquirer register on FormCadastro: a two-character code key and a 20-character VAN name. It
 * reads through CNC_CONS_ACQ and writes through SP_CNC_ACQUIRER_INC, _ALT and _EXC. The
 * constructor declares the key and field, the required code and the VAN-name duplicate check, then
 * calls concluirCarga. The overrides supply the database side of each action. The search form
 * writes the chosen code into the editing form's strKey.
 */
#include "registers/admin/frm_Cad_Acquirer.h"

#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"

#include <QLineEdit>

using namespace cadastro;

namespace {

Textos textosAcquirer()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Acquirer");
    t.objectName = QStringLiteral("frm_Cad_Acquirer_1");
    t.relatorioTitulo = QStringLiteral("Cadastro de Acquirers (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_ACQUIRER");
    t.codigoCancelado = QStringLiteral("0");
    return t;
}

// Three callers pass different arguments. ler passes only the code, the duplicate check only the
// VAN name, and the search list neither.
ado::RecordsetPtr consultaAcquirer(const Arg& codigo, const Arg& nomeVan)
{
    return naBase(comando(QStringLiteral("CNC_CONS_ACQ"), {codigo, nomeVan}));
}

} // namespace

frm_Cad_Acquirer_1::frm_Cad_Acquirer_1(QWidget* parent)
    : FormCadastro(textosAcquirer(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    ChaveCaixa codigo;
    codigo.objectName = QStringLiteral("txtCodInt");
    codigo.rotulo = QStringLiteral("Código VAN:");
    codigo.maximo = 2;
    codigo.coluna = QStringLiteral("Acq_Codigo_Acquirer");
    txtCodInt = adicionarChave(codigo);
    txtVAN = adicionarCaixa(framCad, {QStringLiteral("txtVAN"), QStringLiteral("Nome VAN:"), 20,
                                      QStringLiteral("Acq_Nome_VAN")});

    exigir(txtCodInt, QStringLiteral("É necessário digitar o Código Interno."));
    // The duplicate check looks up by VAN name alone, so any acquirer already holding the typed
    // name is reported, pointing at txtVAN.
    duplicidade([this] { return existe(consultaAcquirer(Arg::nulo(), Arg::texto(txtVAN->text()))); },
                QStringLiteral("Já existe um Registro com esse Nome VAN!"), txtVAN);
    concluirCarga();
}

ado::RecordsetPtr frm_Cad_Acquirer_1::ler(const QStringList& chave)
{
    return consultaAcquirer(Arg::texto(chave.value(0)), Arg::nulo());
}

FormBusca* frm_Cad_Acquirer_1::criarBusca()
{
    return frm_Cad_Acquirer_2(this);
}

void frm_Cad_Acquirer_1::incluir()
{
    // A new acquirer takes its code from chaveValidada and records the login user.
    naBase(comando(QStringLiteral("SP_CNC_ACQUIRER_INC"),
                   {Arg::texto(chaveValidada().value(0)), Arg::texto(txtVAN->text()), Arg::texto(gsUsuario)}));
}

void frm_Cad_Acquirer_1::alterar()
{
    // Change and delete send strCodigo, the loaded code, with the strDataHoraAltr timestamp
    // instead of the typed key.
    naBase(comando(QStringLiteral("SP_CNC_ACQUIRER_ALT"), {Arg::texto(strCodigo), Arg::texto(txtVAN->text()),
                                                           Arg::texto(gsUsuario), Arg::texto(strDataHoraAltr)}));
}

void frm_Cad_Acquirer_1::excluir()
{
    naBase(comando(QStringLiteral("SP_CNC_ACQUIRER_EXC"), {Arg::texto(strCodigo), Arg::texto(strDataHoraAltr)}));
}

FormBusca* frm_Cad_Acquirer_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Acquirer_2");
    c.caption = QStringLiteral("Localizar Cadastro de Acquirer");
    c.grade = QStringLiteral("dgAcquirer");
    c.colunas = {{QStringLiteral("Código VAN"), QStringLiteral("Acq_Codigo_Acquirer")},
                 {QStringLiteral("Nome VAN"), QStringLiteral("Acq_Nome_Van")}};
    c.camposChave = {QStringLiteral("Acq_Codigo_Acquirer")};
    c.listar = [] { return consultaAcquirer(Arg::nulo(), Arg::nulo()); };
    // The first key field of the chosen row, Acq_Codigo_Acquirer, becomes edicao->strKey. The
    // search is parented to the editing form.
    return new FormBusca(c, [edicao](const QStringList& chave) { edicao->strKey = chave.value(0); }, edicao);
}
