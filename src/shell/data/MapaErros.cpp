/*
 * Turns an error caught during a connection operation into the error handed back to the caller,
 * using one table rule per operation. fnMapearErro looks up the rule for the operation. When the
 * database error list is empty, the rule's SemErroDeBanco choice decides the result. Otherwise the
 * description is built from the list's first entry, and a native number equal to
 * kNativoMensagemProcedimento selects the rule's second form.
 */
#include "shell/data/MapaErros.h"

namespace {

// What the description of a mapped database error is made of.
enum class Descricao {
    NativoETextoDaLista,      // native number, ";", the list entry's text
    NativoEDescricaoCapturada, // native number, ";", the caught error's description
    NativoEMensagemFixa,      // native number, ";", the fixed message, else the list's text
    TextoDaLista,             // the list entry's text alone
    DescricaoCapturada,       // the caught error's description alone
};

// What leaves when the list holds no database error.
enum class SemErroDeBanco {
    SomaABase,        // caught number plus the base, caught source and description
    Inalterado,       // the caught error as it was
    NumeroComOrigem,  // caught number and description, the operation's source
};

// The origem field is the source written into the mapped error; ExecutarCommandSQL and ExecutarSQL
// also report "cConexaoSQL.ExecutarSpSQL".
struct Regra {
    OperacaoConexao operacao;
    const char* origem;
    Descricao nativoComum;    // native number not 50000
    Descricao nativo50000;    // a procedure's own message
    SemErroDeBanco semEntrada;
};

// clang-format off
const Regra kRegras[] = {
    {OperacaoConexao::ExecutarSpSQL,        "cConexaoSQL.ExecutarSpSQL",        Descricao::NativoETextoDaLista,       Descricao::TextoDaLista,       SemErroDeBanco::SomaABase},
    {OperacaoConexao::ExecutarQuerySQL,     "cConexaoSQL.ExecutarQuerySQL",     Descricao::NativoETextoDaLista,       Descricao::TextoDaLista,       SemErroDeBanco::SomaABase},
    {OperacaoConexao::ExecutarTransacaoSQL, "cConexaoSQL.ExecutarTransacaoSQL", Descricao::NativoETextoDaLista,       Descricao::TextoDaLista,       SemErroDeBanco::SomaABase},
    {OperacaoConexao::ExecutarCommandSQL,   "cConexaoSQL.ExecutarSpSQL",        Descricao::NativoEDescricaoCapturada, Descricao::DescricaoCapturada, SemErroDeBanco::Inalterado},
    {OperacaoConexao::ExecutarSQL,          "cConexaoSQL.ExecutarSpSQL",        Descricao::NativoEDescricaoCapturada, Descricao::DescricaoCapturada, SemErroDeBanco::Inalterado},
    {OperacaoConexao::ConectarDbSQL,        "daSQL.cConexao.ConectarDbSQL",     Descricao::NativoEMensagemFixa,       Descricao::TextoDaLista,       SemErroDeBanco::NumeroComOrigem},
    {OperacaoConexao::GetTemplate,          "cConexaoSQL.getTemplate",          Descricao::NativoEDescricaoCapturada, Descricao::DescricaoCapturada, SemErroDeBanco::Inalterado},
};
// clang-format on

const Regra& regraDe(OperacaoConexao operacao)
{
    for (const Regra& regra : kRegras) {
        if (regra.operacao == operacao)
            return regra;
    }
    // An operation with no row in the table falls back to the first row, the ExecutarSpSQL rule.
    return kRegras[0];
}

} // namespace

QString fnMensagemConexao(int nativo)
{
    // Only these three native numbers have fixed messages. Any other number gives the empty
    // string, which NativoEMensagemFixa takes to mean that the list entry's text should be used.
    switch (nativo) {
    case 11:
        return QStringLiteral("Servidor de Banco de Dados Não Foi Localizado na Rede.\r\n"
                              "Verifique os parâmetros de conexão e a disponibilidade do servidor");
    case 4060:
        return QStringLiteral("Banco de Dados Não Existe ou Esta Indisponível.\r\n"
                              "Verifique os parâmetros de conexão e a disponibilidade do servidor/BD");
    case 18456:
        return QStringLiteral("Usuário ou Senha Inválida.");
    default:
        return {};
    }
}

std::int32_t fnSomarBase(std::int32_t numero)
{
    // The sum is taken in 64 bits so the addition itself cannot overflow. When the result leaves
    // the 32-bit range, the caught number comes back unchanged instead of wrapping.
    const std::int64_t soma = std::int64_t(numero) + kBaseErroAplicacao;
    if (soma < INT32_MIN || soma > INT32_MAX)
        return numero;
    return std::int32_t(soma);
}

RunTimeError fnMapearErro(OperacaoConexao operacao, const RunTimeError& capturado, const ado::Errors& lista)
{
    const Regra& regra = regraDe(operacao);
    const QString origem = QString::fromLatin1(regra.origem);

    if (lista.empty()) {
        switch (regra.semEntrada) {
        case SemErroDeBanco::SomaABase:
            return RunTimeError(fnSomarBase(capturado.number()), capturado.source(), capturado.description());
        case SemErroDeBanco::NumeroComOrigem:
            return RunTimeError(capturado.number(), origem, capturado.description());
        case SemErroDeBanco::Inalterado:
            return capturado;
        }
    }

    // Only the first entry of the list is read. For example, native 4060 makes the prefix "4060;".
    const ado::Error& primeiro = lista.front();
    const QString nativo = QString::number(primeiro.nativeError) + QLatin1Char(';');
    const Descricao forma = primeiro.nativeError == kNativoMensagemProcedimento ? regra.nativo50000 : regra.nativoComum;
    QString descricao;
    switch (forma) {
    case Descricao::NativoETextoDaLista:
        descricao = nativo + primeiro.description;
        break;
    case Descricao::NativoEDescricaoCapturada:
        descricao = nativo + capturado.description();
        break;
    // For ConectarDbSQL with native 18456, this gives "18456;Usuário ou Senha Inválida.".
    case Descricao::NativoEMensagemFixa: {
        const QString fixa = fnMensagemConexao(primeiro.nativeError);
        descricao = nativo + (fixa.isEmpty() ? primeiro.description : fixa);
        break;
    }
    case Descricao::TextoDaLista:
        descricao = primeiro.description;
        break;
    case Descricao::DescricaoCapturada:
        descricao = capturado.description();
        break;
    }
    // With a database error listed, the result always carries kErroCamadaDados and the rule's
    // source, never the caught number.
    return RunTimeError(kErroCamadaDados, origem, descricao);
}
