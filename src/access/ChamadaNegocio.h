#pragma once

#include "platform/ado/Recordset.h"
#include "platform/error/RunTimeError.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

// The common call of the access-control business classes: a new data-access object in the
// member for the call, emptied again when the call ends, however it ends; errors pass
// through unchanged.
namespace acesso {

template <class Dados, class F>
auto comDados(std::unique_ptr<Dados>& membro, F&& operacao) -> decltype(operacao(*membro))
{
    membro = std::make_unique<Dados>();
    struct Esvazia {
        std::unique_ptr<Dados>& m;
        ~Esvazia() { m.reset(); }
    } esvazia{membro};
    return operacao(*membro);
}

// A refused check: the number, the operation that refused and what the user is told.
[[noreturn]] void recusar(std::int32_t numero, const QString& origem, const QString& descricao);

// A stored last-change timestamp as the text the write procedures take back. A Null one
// cannot be taken back: run-time error 51014 with the given source.
QString textoDataHora(const QVariant& valor, const QString& origem);

// The walks up a tree of parents (options, profiles) stop after this many levels: stored
// parents that loop end the walk with an error instead of running for ever.
constexpr int kNiveisMaximos = 1000;

} // namespace acesso
