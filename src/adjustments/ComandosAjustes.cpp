/*
 * Builds the command texts keyed by one adjustment. A ChaveAjuste is filled either from the global
 * selection or from the current recordset row, and comChave writes its six fields after the
 * procedure name. The dates pass through data and dia, and the store passes through numero.
 */
#include "adjustments/ComandosAjustes.h"

#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"

#include <cmath>

namespace ajustes {

namespace {

// Null gives an invalid QDateTime. A value that is not already a date-time is read as text by the
// regional parser, and text that parser refuses also gives an invalid date-time.
QDateTime data(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime();
    return regional::paraData(regional::textoValor(valor)).value_or(QDateTime());
}

QString dia(const QDateTime& data)
{
    return fnAspas(regional::formatDate(data, QStringLiteral("dd/mm/yyyy")));
}

QString numero(const QString& texto)
{
    const auto valor = regional::paraNumero(texto);
    // Only whole values from -2147483647 to 2147483647 pass. For example, "12" is written as 12,
    // while "12.5", "abc" or "3000000000" raise error 13.
    if (!valor || *valor != std::floor(*valor) || std::fabs(*valor) > 2147483647.0)
        throw RunTimeError(13, QStringLiteral("frmAjustes"), QStringLiteral("Type mismatch"));
    return QString::number(qint64(*valor));
}

} // namespace

ChaveAjuste ChaveAjuste::daSelecao()
{
    return {gsCodAdm, gsAjNumeroRV, gdDataSelecao, gdAjDataPag, gsAjLoja, gsAjIdentificador};
}

ChaveAjuste ChaveAjuste::daLinha(const ado::Recordset& rs)
{
    const auto texto = [&](const char* campo) { return regional::textoValor(rs.field(QLatin1String(campo))); };
    return {texto("Adm_Codigo_Admin"), texto("Aj_Numero_RV"),   data(rs.field(QStringLiteral("Aj_Data_Ajuste"))),
            data(rs.field(QStringLiteral("PRec_Data_Pag"))), texto("Loj_Numero_Loja"), texto("Aj_Identificador")};
}

QString comando::comChave(const QString& procedimento, const ChaveAjuste& c)
{
    return procedimento + u' ' + fnAspas(c.adm) + QStringLiteral(", ") + fnAspas(c.numeroRV) + QStringLiteral(", ")
        + dia(c.dataAjuste) + QStringLiteral(", ") + dia(c.dataPag) + QStringLiteral(", ") + numero(c.loja)
        + QStringLiteral(", ") + fnAspas(c.identificador);
}

} // namespace ajustes
