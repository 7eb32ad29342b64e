/*
 * Builds the menu-option edit form on FormCadastro. The constructor declares its key box, fields,
 * required rules and duplicate check, and the hooks map the form to cneOpcaoMenu reads and writes.
 * frm_Cad_Opcao_Menu_2 builds its search list, and sbRegistraFormsAcesso registers this form
 * alongside the profile and user forms under their names.
 */
#include "access/frm_Cad_Opcao_Menu.h"

#include "access/cneOpcaoMenu.h"
#include "access/frm_Cad_Perfis.h"
#include "access/frm_Cad_Users.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace cadastro;

namespace {

Textos textosOpcaoMenu()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Opção de Menu");
    t.objectName = QStringLiteral("frm_Cad_Opcao_Menu_1");
    t.sentencaErroLocalizar = FraseErro::Consulta;
    t.msgNumero = QStringLiteral("O Código Interno deve ser um número inteiro.");
    t.exclui = false;
    t.aparaChaveEscolhida = true;
    return t;
}

// Only the code, the description and the S/N enabled flag are set; other attributes keep their
// defaults.
AtributosOpcaoMenu opcao(const QString& codigo, const QString& nome, bool habilitado)
{
    AtributosOpcaoMenu a;
    a.sCodigo_Opcao_Menu = codigo;
    a.sDescricao_Acesso = regional::apara(nome);
    a.sInd_Habilitado = habilitado ? QStringLiteral("S") : QStringLiteral("N");
    return a;
}

} // namespace

frm_Cad_Opcao_Menu_1::frm_Cad_Opcao_Menu_1(QWidget* parent)
    : FormCadastro(textosOpcaoMenu(), parent)
{
    framCad->setObjectName(QStringLiteral("framDesc"));
    ChaveCaixa codigo;
    codigo.objectName = QStringLiteral("txtCodInt");
    codigo.rotulo = QStringLiteral("Código Interno:");
    // The key is limited to 10 characters and marked as an integer.
    codigo.maximo = 10;
    codigo.coluna = QStringLiteral("Cod_Opcao_Menu");
    codigo.inteiro = true;
    txtCodInt = adicionarChave(codigo);
    txtDescricao = adicionarCaixa(framCad, {QStringLiteral("txtDescricao"), QStringLiteral("Nome Opção Menu:"), 200,
                                            QStringLiteral("Descr_Acesso")});
    chkIndhabilitado = adicionarMarca(framCad, QStringLiteral("chkIndhabilitado"), QStringLiteral("Habilitado"),
                                      QStringLiteral("Ind_Habilitado"));

    exigir(txtCodInt, QStringLiteral("É necessário digitar o Código Interno."));
    exigir(txtDescricao, QStringLiteral("É necessário o nome da Opção de Menu."), true);
    // The duplicate check reads the option under the validated key and flags the key box when
    // existe reports a row.
    duplicidade([this] { return existe(cneOpcaoMenu().Consultar(chaveValidada().value(0))); },
                QStringLiteral("Já existe um Registro com esse Código Interno!"), txtCodInt);
    concluirCarga(true);
}

ado::RecordsetPtr frm_Cad_Opcao_Menu_1::ler(const QStringList& chave)
{
    return cneOpcaoMenu().Consultar(chave.value(0));
}

FormBusca* frm_Cad_Opcao_Menu_1::criarBusca()
{
    return frm_Cad_Opcao_Menu_2(this);
}

void frm_Cad_Opcao_Menu_1::incluir()
{
    // New options are sent with version "0", and the option code is taken from the validated key.
    AtributosOpcaoMenu a = opcao(chaveValidada().value(0), txtDescricao->text(), chkIndhabilitado->isChecked());
    a.sNumero_Versao = QStringLiteral("0");
    cneOpcaoMenu().Incluir(a, gsUsuario);
}

void frm_Cad_Opcao_Menu_1::alterar()
{
    // Changes send strCodigo and strDataHoraAltr instead of the key box text.
    cneOpcaoMenu().Alterar(opcao(strCodigo, txtDescricao->text(), chkIndhabilitado->isChecked()), strDataHoraAltr,
                           gsUsuario);
}

void frm_Cad_Opcao_Menu_1::aoAdicionar()
{
    // New records start enabled.
    chkIndhabilitado->setChecked(true);
}

FormBusca* frm_Cad_Opcao_Menu_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Opcao_Menu_2");
    c.caption = QStringLiteral("Localizar em Cadastro de Opcões de Menu");
    c.grade = QStringLiteral("dgOpcaoMenu");
    c.colunas = {{QStringLiteral("Código"), QStringLiteral("Cod_Opcao_Menu")},
                 {QStringLiteral("Descrição"), QStringLiteral("Descr_Acesso")},
                 {QStringLiteral("Habilitado"), QStringLiteral("Ind_Habilitado")}};
    c.camposChave = {QStringLiteral("Cod_Opcao_Menu")};
    // A blank code lists every option.
    c.listar = [] { return cneOpcaoMenu().Consultar(QString()); };
    c.selecionarSemLinhaFecha = true;
    // The chosen row's first key value is written to the edit form's strKey, and the search form
    // gets edicao as its parent.
    return new FormBusca(c, [edicao](const QStringList& chave) { edicao->strKey = chave.value(0); }, edicao);
}

void sbRegistraFormsAcesso()
{
    // Each name maps to a factory that opens the form as an MDI child.
    sbRegistraForm(QStringLiteral("frm_Cad_Opcao_Menu_1"),
                   {FormEntry::Show::MdiChild, [] { return new frm_Cad_Opcao_Menu_1; }});
    sbRegistraForm(QStringLiteral("frm_Cad_Perfis_1"), {FormEntry::Show::MdiChild, [] { return new frm_Cad_Perfis_1; }});
    sbRegistraForm(QStringLiteral("frm_Cad_Users_1"), {FormEntry::Show::MdiChild, [] { return new frm_Cad_Users_1; }});
}
