#pragma once

#include "platform/ado/Recordset.h"
#include "platform/error/RunTimeError.h"

#include <QString>
#include <functional>
#include <memory>

class cConexaoSQL;

// The one way the access-control data-access classes reach the database: each call puts a
// new connection object into the class's member, asks for the access-control connection
// string anew and runs one command text. A failure writes the operation's debug file,
// empties the member and raises the same error again.
namespace acesso {

using Conexao = std::unique_ptr<cConexaoSQL>;

// Runs the command on a new connection object held in the member; returns its result set.
ado::RecordsetPtr executar(Conexao& membro, const QString& comando);

// A result set with no source: what a command that returns no rows gives.
ado::RecordsetPtr recordsetFechado();
bool semResultado(const ado::RecordsetPtr& rs); // no result set at all (null or closed)

// Writes the debug file; a debug file that cannot be written never hides the real error.
void gravarDepuracao(const QString& arquivo, const QString& texto, const RunTimeError& erro, bool anexar);

// Runs one operation. `texto` is what the debug file records: the operation fills it as it
// builds its command, so a failure before that records an empty text.
template <class F>
auto protegido(Conexao& membro, const QString& arquivo, bool anexar, const QString& texto, F&& operacao)
    -> decltype(operacao())
{
    try {
        return operacao();
    } catch (const RunTimeError& erro) {
        gravarDepuracao(arquivo, texto, erro, anexar);
        membro.reset();
        throw;
    }
}

// A write: runs the command, then the class's own read. The write is done once its command
// has run, so a read that fails afterwards (its own debug file written) gives a closed result
// set instead of an error: the caller must not think the write failed and send it again.
template <class Releitura>
ado::RecordsetPtr gravarEReler(Conexao& membro, const QString& comando, Releitura&& reler)
{
    executar(membro, comando);
    ado::RecordsetPtr rs;
    try {
        rs = reler();
    } catch (const RunTimeError&) {
        rs = recordsetFechado();
    }
    membro.reset();
    return rs;
}

// Tests watch the command texts sent through here; nothing in the program sets it.
void definirObservadorComandos(std::function<void(const QString&)> observador);

} // namespace acesso
