#include "shell/data/Registro.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"

QString gsTipoServer;
QString gsNomeServer;
QString gsDatabase;
QString gsParm01;
QString gsParm02;

namespace {
const QString kChave = QStringLiteral("SOFTWARE\\KVT\\QOLM");
}

void sbLerRegistry()
{
    try {
        gsTipoServer = fnLerChaveRegistro(QStringLiteral("TipoServer"));
        gsNomeServer = fnLerChaveRegistro(QStringLiteral("NomeServer"));
        gsDatabase = fnLerChaveRegistro(QStringLiteral("Database"));
        gsParm01 = fnLerChaveRegistro(QStringLiteral("Parm01"));
        gsParm02 = fnLerChaveRegistro(QStringLiteral("Parm02"));
        // A damaged file is told of once in the run, not at every connection object; the
        // values of its good lines stand.
        const QString problema = registry::settingsProblem();
        if (!problema.isEmpty())
            ui::msgBox(problema, ui::Buttons::Ok, ui::Icon::None);
    } catch (...) {
        throw RunTimeError(-2147221494, QStringLiteral("daSQL - sbLerRegistry"),
                           QStringLiteral("Erro na leitura dos parâmetros"));
    }
}

QString fnLerChaveRegistro(const QString& sNomeValor)
{
    const QVariant valor = fnQueryValue(registry::Root::LocalMachine, kChave, sNomeValor);
    if (!valor.isValid())
        return {};
    return valor.toString();
}

QVariant fnQueryValue(registry::Root hChave, const QString& sSubChave, const QString& sNomeValor)
{
    try {
        registry::Key chave;
        // The result of the open is not looked at: a key that cannot be opened leaves no
        // key, the query then finds nothing and the value comes back empty.
        registry::openKey(hChave, sSubChave, registry::KeyAllBasicAccess, chave);
        QVariant valor;
        fnQueryValueEx(chave, sNomeValor, valor);
        registry::closeKey(chave);
        return valor;
    } catch (const RunTimeError& erro) {
        ui::msgBox(erro.description(), ui::Buttons::Ok, ui::Icon::None);
    } catch (const std::exception& erro) {
        ui::msgBox(QString::fromLocal8Bit(erro.what()), ui::Buttons::Ok, ui::Icon::None);
    }
    return {};
}

long fnQueryValueEx(const registry::Key& hChave, const QString& sNomeValor, QVariant& vValor)
{
    int tipo = registry::RegNone;
    int tamanho = 0;
    long resultado = registry::queryValueInfo(hChave, sNomeValor, tipo, tamanho);
    registry::Value valor;
    switch (tipo) {
    case registry::RegSz:
        resultado = registry::queryValue(hChave, sNomeValor, valor);
        vValor = resultado == registry::Success ? valor.data.toString() : QVariant();
        return resultado;
    case registry::RegDword:
        resultado = registry::queryValue(hChave, sNomeValor, valor);
        if (resultado == registry::Success)
            vValor = qint32(valor.data.toUInt()); // a Long, as the registry call gives it
        return resultado;
    default:
        return -1;
    }
}
