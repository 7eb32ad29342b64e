#pragma once

#include "platform/ado/Ado.h"
#include "platform/error/RunTimeError.h"

#include <QString>
#include <cstdint>

// How the connection class turns what it caught into the error it raises.

constexpr std::int32_t kBaseErroAplicacao = -2147221504; // 0x80040000
constexpr std::int32_t kErroCamadaDados = -2147171504;   // 0x8004C350: the base plus 50000
constexpr int kNativoMensagemProcedimento = 50000;       // a procedure's own refusal

enum class OperacaoConexao {
    ExecutarSpSQL,
    ExecutarQuerySQL,
    ExecutarTransacaoSQL,
    ExecutarCommandSQL,
    ExecutarSQL,
    ConectarDbSQL,
    GetTemplate,
};

// The error an operation raises in place of the one it caught, judged by the connection's
// error list: a database error (an entry in the list) leaves as -2147171504; anything else
// as the operation's row of the table says.
RunTimeError fnMapearErro(OperacaoConexao operacao, const RunTimeError& capturado, const ado::Errors& lista);

// The connection step's own text for a native number (11, 4060, 18456); empty for others.
QString fnMensagemConexao(int nativo);

// The number plus the application error base; a number that the addition would carry out
// of the 32-bit range is kept as it is.
std::int32_t fnSomarBase(std::int32_t numero);
