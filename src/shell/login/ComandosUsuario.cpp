/*
 * Builds the command texts for the user row and turns result-set values into moments and elapsed
 * days; the commands go out through goConexao. argumento decides how each AtualizacaoUsuario
 * member is written, and fnCmdAtualizaUsuario puts the members in the procedure's fixed order.
 * fnDataHora and fnDiasDecorridos feed the login's age checks.
 */
#include "shell/login/ComandosUsuario.h"

#include "platform/clock/Clock.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

namespace {

QString argumento(const QVariant& valor)
{
    if (valor.isNull())
        return QStringLiteral("NULL");
    if (valor.typeId() == QMetaType::QDate)
        return fnAspas(valor.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    // A std::int16_t count lands in a QVariant as Short and a literal 0 as Int, so both go bare;
    // any other type is quoted text. Example: {.tentativas = 2} for login U gives CNC_ATU_USUARIO
    // NULL, NULL, NULL, NULL, 2, 'U'.
    if (valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::Short)
        return QString::number(valor.toInt());
    return fnAspas(valor.toString());
}

} // namespace

ado::RecordsetPtr fnConsultaUsuario(const QString& login, const QString& strConexao)
{
    return goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_USU ") + fnAspas(login), strConexao);
}

QString fnCmdAtualizaUsuario(const AtualizacaoUsuario& valores, const QString& login)
{
    return QStringLiteral("CNC_ATU_USUARIO ") + argumento(valores.habilitado) + QStringLiteral(", ")
        + argumento(valores.dataAcesso) + QStringLiteral(", ") + argumento(valores.dataAtivacao)
        + QStringLiteral(", ") + argumento(valores.senha) + QStringLiteral(", ") + argumento(valores.tentativas)
        + QStringLiteral(", ") + fnAspas(login);
}

QString fnCmdIncluiSenha(const QString& login, const QString& senhaArmazenada)
{
    return QStringLiteral("SP_CNC_USUARIO_SENHAS_INC ") + fnAspas(login) + QStringLiteral(", ")
        + fnAspas(senhaArmazenada);
}

void sbExecutaComando(const QString& comando, const QString& strConexao)
{
    // The returned result set is dropped.
    goConexao->ExecutarSpSQL(comando, strConexao);
}

void sbExecutaTransacao(const QStringList& comandos, const QString& strConexao)
{
    goConexao->ExecutarTransacaoSQL(comandos, strConexao);
}

QDateTime fnDataHora(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    const QString texto = regional::apara(valor.toString());
    // fromString must match the whole text, so the formats with a time are tried first; a
    // date-only text falls through to the shorter formats.
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime data = QDateTime::fromString(texto, QLatin1String(formato));
        if (data.isValid())
            return data;
    }
    return {};
}

double fnDiasDecorridos(const QDateTime& desde)
{
    // Example: a moment 36 hours back gives 1.5; a moment after now gives a negative count.
    return double(desde.msecsTo(appclock::now())) / 86'400'000.0;
}
