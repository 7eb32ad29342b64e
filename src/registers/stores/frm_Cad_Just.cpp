/*
 * Keeps the justification texts, each identified by a numeric just_codigo that only the list form
 * supplies. Its texts are built here rather than taken from textosComuns. ler and the list both
 * use CNC_CONS_JUST, with an identifier or with NULL for every row. preencher keeps the located
 * identifier in strCodigo, and alterar and excluir send it back through identificador. alterar
 * also records the affected-row count, which avisoAlteracao reads to choose between the success
 * notice and a notice that the row is gone.
 */
#include "registers/stores/frm_Cad_Just.h"

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"

#include <QLineEdit>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;

namespace {

cadastro::Textos textosJust()
{
    cadastro::Textos t;
    t.caption = QStringLiteral("Cadastro de Justificativas");
    t.objectName = QStringLiteral("frm_Cad_Just_1");
    t.tituloObrigatorio.clear();
    t.obrigatorioDaFoco = false;
    t.msgIncluido = QStringLiteral("O registro foi incluído com sucesso!");
    // Shown with an information icon when a located identifier no longer matches a row.
    t.naoEncontrado = {QStringLiteral("Não foi possível localizar o regisro!\r\nEle pode ter sido excluído por outro usuário."),
                       ui::Icon::Information, QString()};
    t.perguntaExcluir = {QStringLiteral("Deseja realmente excluir esse registro?"), ui::Icon::Question, QString()};
    t.codigoCancelado = QStringLiteral("0");
    return t;
}

// The identifier handed back by the list form goes into the commands as a number.
Arg identificador(const QString& texto)
{
    // Whitespace is trimmed, and text that isn't a number becomes 0, so " 12 " gives 12 and ""
    // gives 0.
    return Arg::numero(texto.trimmed().toLongLong());
}

} // namespace

frm_Cad_Just_1::frm_Cad_Just_1(QWidget* parent)
    : FormCadastro(textosJust(), parent)
{
    // The only data field: up to 50 characters, read from and written to just_desc.
    txtJust = adicionarCaixa(framCad, {QStringLiteral("txtJust"), QStringLiteral("Descrição da Justificativa:"), 50,
                                       QStringLiteral("just_desc")});
    exigir(txtJust, QStringLiteral("Você deve preencher a descrição!"));
    concluirCarga();
}

ado::RecordsetPtr frm_Cad_Just_1::ler(const QStringList& chave)
{
    return naBase(comando(QStringLiteral("CNC_CONS_JUST"), {identificador(chave.value(0))}));
}

cadastro::FormBusca* frm_Cad_Just_1::criarBusca()
{
    cadastro::ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Just_2");
    c.caption = QStringLiteral("Listagem - Justificativas");
    c.grade = QStringLiteral("dgListagem");
    c.colunas = {{QStringLiteral("Descrição"), QStringLiteral("just_desc")}};
    // The identifier is handed back as the key even though the grid shows only the description.
    c.camposChave = {QStringLiteral("just_codigo")};
    c.listar = [] { return naBase(comando(QStringLiteral("CNC_CONS_JUST"), {Arg::nulo()})); };
    c.avisoVazio = QStringLiteral("Nenhum registro cadastrado!");
    c.avisoSemLinha = QStringLiteral("Você deve escolher um registro!");
    c.trataErroCarga = true;
    return new cadastro::FormBusca(std::move(c), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

// The located justification is kept by its identifier, as the list form handed it back.
void frm_Cad_Just_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    // strCodigo is the value alterar and excluir later turn back into a number.
    strCodigo = regional::textoValor(linha.field(QStringLiteral("just_codigo")));
}

void frm_Cad_Just_1::aoAdicionar()
{
    // Adding starts from an empty description with the focus on it.
    txtJust->clear();
    txtJust->setFocus();
}

void frm_Cad_Just_1::incluir()
{
    // Only the text is sent: the insertion takes no identifier.
    naBase(comando(QStringLiteral("SP_CNC_JUSTIFICATIVAS_INC"), {Arg::texto(txtJust->text())}));
}

void frm_Cad_Just_1::alterar()
{
    naBase(comando(QStringLiteral("SP_CNC_JUSTIFICATIVAS_ALT"), {identificador(strCodigo), Arg::texto(txtJust->text())}));
    // The count must be read right after the change command on the same connection; 0 means no row
    // had the identifier.
    m_alteradas = goConexao->RecordsAffected().toInt();
}

cadastro::Aviso frm_Cad_Just_1::avisoAlteracao() const
{
    // A nonzero count keeps the base notice, while zero replaces it with an information message.
    if (m_alteradas != 0)
        return FormCadastro::avisoAlteracao();
    return {QStringLiteral("Não foi possível alterar o registro, o registro pode ter sido excluído por outro usuário!"),
            ui::Icon::Information, QString()};
}

void frm_Cad_Just_1::excluir()
{
    // The deletion sends only the identifier, with no timestamp check.
    naBase(comando(QStringLiteral("sp_CNC_Justificativas_exc"), {identificador(strCodigo)}));
}
