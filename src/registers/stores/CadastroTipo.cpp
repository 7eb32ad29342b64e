/*
 * Implements one register form driven by a DescricaoTipo, which supplies the captions, box and
 * column names, messages and command names, so several type registers share this code. The name is
 * the key box and the internal code its kept column. Reads and the search use m_tipo.consulta with
 * a null first argument and the name or a null; writes append _INC, _ALT or _EXC to
 * m_tipo.escrita. Include sends the name, while change and delete send strCodigo as a number
 * together with strDataHoraAltr.
 */
#include "registers/stores/CadastroTipo.h"

#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"

#include <QLineEdit>

namespace cadlojas {

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;

namespace {

cadastro::Textos textosTipo(const DescricaoTipo& tipo)
{
    cadastro::Textos t = textosComuns(tipo.caption, tipo.objectName);
    t.relatorioTitulo = tipo.relatorioTitulo;
    t.relatorioArquivo = tipo.relatorioArquivo;
    return t;
}

} // namespace

// The base is built from tipo before tipo is moved: the base is initialized first, so textosTipo
// reads it before the move into m_tipo.
CadastroTipo::CadastroTipo(DescricaoTipo tipo, QWidget* parent)
    : FormCadastro(textosTipo(tipo), parent)
    , m_tipo(std::move(tipo))
{
    cadastro::ChaveCaixa nome;
    nome.objectName = m_tipo.caixaNome;
    nome.rotulo = m_tipo.rotuloNome;
    nome.maximo = 20;
    nome.coluna = m_tipo.colunaNome;
    nome.colunaCodigo = m_tipo.colunaCodigo;
    txtNome = adicionarChave(nome);
    txtDesc = adicionarCaixa(framCad, {QStringLiteral("txtDesc"), QStringLiteral("Descrição:"), 50, m_tipo.colunaDescricao});
    exigir(txtNome, m_tipo.obrigatorio);
    // The duplicate check reuses ler on the validated key, so it finds any row that already has
    // the typed name.
    duplicidade([this] { return existe(ler(chaveValidada())); }, m_tipo.repetido, txtNome);
    concluirCarga();
}

ado::RecordsetPtr CadastroTipo::ler(const QStringList& chave)
{
    return naBase(comando(m_tipo.consulta, {Arg::nulo(), Arg::texto(chave.value(0))}));
}

cadastro::FormBusca* CadastroTipo::criarBusca()
{
    // The command name is copied so the list lambda holds its own value rather than a member.
    const QString consulta = m_tipo.consulta;
    cadastro::ConfigBusca config = buscaComum(
        m_tipo.busca, m_tipo.buscaCaption, m_tipo.grade,
        {{m_tipo.colunaGradeNome, m_tipo.colunaNome}, {QStringLiteral("Descrição"), m_tipo.colunaDescricao}},
        m_tipo.colunaNome, [consulta] { return naBase(comando(consulta, {Arg::nulo(), Arg::nulo()})); });
    return new cadastro::FormBusca(std::move(config), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

void CadastroTipo::incluir()
{
    naBase(comando(m_tipo.escrita + QStringLiteral("_INC"),
                   {Arg::texto(txtNome->text()), Arg::texto(txtDesc->text()), Arg::texto(gsUsuario)}));
}

void CadastroTipo::alterar()
{
    // toLongLong() gives 0 for an empty or non-numeric strCodigo, and that 0 is what the command
    // then receives.
    naBase(comando(m_tipo.escrita + QStringLiteral("_ALT"),
                   {Arg::numero(strCodigo.toLongLong()), Arg::texto(txtNome->text()), Arg::texto(txtDesc->text()),
                    Arg::texto(gsUsuario), Arg::texto(strDataHoraAltr)}));
}

void CadastroTipo::excluir()
{
    // Delete also sends strDataHoraAltr along with the numeric code.
    naBase(comando(m_tipo.escrita + QStringLiteral("_EXC"), {Arg::numero(strCodigo.toLongLong()), Arg::texto(strDataHoraAltr)}));
}

} // namespace cadlojas
