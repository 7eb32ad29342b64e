/*
 * Answers rights questions by reading the user row and then the profile's grant rows anew on every
 * call. fnVerificaAcesso builds on fnOpcoesPerfil: it splits the "|"-joined list that function
 * returns and compares it piece by piece. Both functions turn a RunTimeError into the error box
 * and a negative answer.
 */
#include "access/VerificaAcesso.h"

#include "access/cneOpcaoMenu.h"
#include "access/cneOpcaoMenuPerfil.h"
#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"

#include <QStringList>

namespace {

// A piece of the enabled-option list as a 32-bit whole number; blanks around the digits are
// allowed. Anything else is a type mismatch (run-time error 13).
std::int32_t codigoDaPeca(const QString& peca)
{
    bool ok = false;
    // Example: " 42 " gives 42, while "4x" throws 13, which fnVerificaAcesso catches and answers
    // false.
    const std::int32_t codigo = regional::apara(peca).toInt(&ok);
    if (!ok)
        throw RunTimeError(13, QStringLiteral("funcs.fnVerificaAcesso"), QStringLiteral("Tipo incompatível"));
    return codigo;
}

} // namespace

bool fnVerificaAcesso(const QString& usuario, std::int32_t codigo, std::int32_t)
{
    try {
        if (fnEhSuperUsuario(usuario))
            return true;
        const ado::RecordsetPtr usuarioRs =
            goConexao->ExecutarSpSQL("CNC_CONS_USU " + fnAspas(usuario), fnStrConexao(gsSistema, true));
        // A missing, closed or empty user result means there is no such user, so the answer is no
        // access without any error box.
        if (!usuarioRs || !usuarioRs->isOpen() || usuarioRs->eof())
            return false;
        const QVariant perfil = usuarioRs->field(QStringLiteral("Perf_Codigo_Interno_Perfil"));
        if (perfil.isNull())
            return false;
        const QString opcoes = fnOpcoesPerfil(perfil.toString());
        if (opcoes.isEmpty())
            return false;
        // Example: the list "12|7|3" and code 7 match at the second piece. A piece that is not a
        // number stops the search with error 13.
        for (const QString& peca : opcoes.split('|')) {
            if (codigoDaPeca(peca) == codigo)
                return true;
        }
        return false;
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::VerificaAcesso, erro);
        return false;
    }
}

QString fnOpcoesPerfil(const QString& perfil)
{
    try {
        cneOpcaoMenuPerfil grants;
        const ado::RecordsetPtr rs = grants.Consultar(QString(), perfil, gsSistema);
        QString lista;
        if (rs && rs->isOpen()) {
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                if (rs->field(QStringLiteral("Ind_Habilitado")).toString() != QLatin1String("S"))
                    continue;
                const QVariant codigo = rs->field(QStringLiteral("Cod_Opcao_Menu"));
                if (codigo.isNull())
                    throw RunTimeError(94, QStringLiteral("funcs.fnOpcoesPerfil"), QStringLiteral("Uso inválido de Null"));
                // Prepending puts the last row read first: enabled rows 3 then 5 give "3|" and
                // then "5|3|".
                lista = codigo.toString() + "|" + lista;
            }
        }
        // Drops the trailing "|", so the example ends as "5|3". With no enabled row the list stays
        // empty.
        if (!regional::apara(lista).isEmpty())
            lista.chop(1);
        return lista;
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::OpcoesPerfil, erro);
        return QString();
    }
}

bool fnOpcaoMenuExiste(const QString& codigo)
{
    cneOpcaoMenu opcoes;
    const ado::RecordsetPtr rs = opcoes.Consultar(codigo);
    return rs && rs->isOpen() && !rs->eof();
}
