/*
 * Builds the SQL of the reconciliation search from a filter and its supporting data, and converts
 * the filter's numeric text. sqlConcil takes the view's SELECT from cabecalho and gathers one
 * condition per filled field in a ClausulasSQL. It can add a join to the user-administrator table,
 * then appends the conditions after WHERE or AND. fnMascaraExportador and fnInteiroCurto throw
 * RunTimeError 13 for text that is not a valid number and 6 for one out of range; fnChecaValores
 * returns a result instead.
 */
#include "concil/ConsultaConcil.h"

#include "platform/error/RunTimeError.h"
#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/ClausulasSQL.h"
#include "shell/sql/FuncSQL.h"

#include <QStringList>
#include <cmath>

namespace {

// The origin named in every RunTimeError thrown here.
const QString kOrigem = QStringLiteral("frmConcilCons");

// Numero_Parcelas is filled only for plan type '03' and is Null otherwise. The constant parcel
// number 0 gives the views without parcels the same column as the parcel grid.
const QString kSelectTransacao = QStringLiteral(
    "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
    "Numero_Parcelas, 0 AS CParc_Numero_Parcela");

// The Parcela view takes the plain VW_Concil_GRID select, without the two extra columns.
QString cabecalho(VisaoConcil visao)
{
    switch (visao) {
    case VisaoConcil::Transacao: return kSelectTransacao + QStringLiteral("  FROM VW_Concil_Sintetica_GRID  grid");
    case VisaoConcil::Modalidade: return kSelectTransacao + QStringLiteral("  FROM VW_Concil_Modalidade_GRID  grid");
    case VisaoConcil::Parcela: break;
    }
    return QStringLiteral("          SELECT grid.*") + QStringLiteral("  FROM VW_Concil_GRID  grid");
}

// The condition of one movement's reconciliation status: open (a blank code, or Null),
// reconciled ("CO": automatically or by hand) or the code itself.
QString clausulaStatus(const QString& strConexao, const QString& coluna, const QString& codigo, bool nuloComBrancos)
{
    // A blank code matches a blank or Null column. With nuloComBrancos, a Null is first replaced
    // by two spaces through fnSQLNulo; otherwise the column is trimmed.
    if (regional::apara(codigo).isEmpty()) {
        const QString comparado = nuloComBrancos ? fnSQLNulo(strConexao, coluna, QStringLiteral("'  '"))
                                                 : QStringLiteral("RTRIM(") + coluna + QLatin1Char(')');
        return QStringLiteral(" (") + comparado + QStringLiteral(" = ") + fnAspas(codigo) + QStringLiteral(" OR ")
            + coluna + QStringLiteral(" IS NULL) ");
    }
    // "CO" gives " RTRIM(col) IN ('CM', '00')"; any other code gives an equality with the code
    // passed through fnAspas.
    if (codigo == QLatin1String("CO"))
        return QStringLiteral(" RTRIM(") + coluna + QStringLiteral(") IN ('CM', '00')");
    return QStringLiteral(" RTRIM(") + coluna + QStringLiteral(") = ") + fnAspas(codigo) + QLatin1Char(' ');
}

// Both ends are taken at midnight; comHora is passed on to fnSQLEntreDatas.
QString clausulaPeriodo(const QString& strConexao, const QString& coluna, const PeriodoConcil& periodo, bool comHora)
{
    return QLatin1Char(' ')
        + fnSQLEntreDatas(strConexao, coluna, QDateTime(periodo.inicio, QTime(0, 0)), QDateTime(periodo.fim, QTime(0, 0)),
                          comHora);
}

// A number of the value range as SQL writes it: the point as decimal separator, no
// grouping, no trailing zeros.
QString numeroSQL(double valor)
{
    // Fifteen significant digits: 1234.5 gives "1234.5", but 1e15 or more switches to exponent
    // form, "1e+15".
    return QString::number(valor, 'g', 15);
}

} // namespace

QString fnMascaraExportador(const QString& exportador)
{
    // "3" gives 1 << 3, "8". "2.5" is a type mismatch and "63" an overflow. The cap of 62 keeps
    // the shifted value positive in qint64.
    const auto numero = regional::paraNumero(exportador);
    if (!numero || *numero != std::floor(*numero))
        throw RunTimeError(13, kOrigem, QStringLiteral("Type mismatch"));
    if (*numero < 0 || *numero > 62)
        throw RunTimeError(6, kOrigem, QStringLiteral("Overflow"));
    return QString::number(qint64(1) << int(*numero));
}

qint16 fnInteiroCurto(const QString& texto)
{
    const auto numero = regional::paraNumero(texto);
    if (!numero)
        throw RunTimeError(13, kOrigem, QStringLiteral("Type mismatch"));
    const double arredondado = std::nearbyint(*numero); // half to even, as CInt rounds
    // The range is checked after rounding: "32767.4" gives 32767, while "32767.5" rounds to 32768
    // and overflows.
    if (arredondado < -32768 || arredondado > 32767)
        throw RunTimeError(6, kOrigem, QStringLiteral("Overflow"));
    return qint16(arredondado);
}

ChecagemValores fnChecaValores(const QString& valorMin, const QString& valorMax)
{
    // Both texts must be numeric, then they are compared through numeroInicial. Equal values pass;
    // min "10" with max "5" gives MinimoMaior.
    if (!regional::ehNumerico(valorMin) || !regional::ehNumerico(valorMax))
        return ChecagemValores::NaoNumericos;
    if (regional::numeroInicial(valorMax) < regional::numeroInicial(valorMin))
        return ChecagemValores::MinimoMaior;
    return ChecagemValores::Validos;
}

QString sqlConcil(const FiltroConcil& f, const ApoioConcil& apoio, const QString& cs)
{
    // The transaction view takes different date columns for the two payment periods below.
    const bool transacao = f.visao == VisaoConcil::Transacao;
    ClausulasSQL c;

    // A chosen administrator wins. Without one, a user who is not a superuser and is not on the
    // same base is limited to apoio.listaAdm; the same-base case is handled by the join further
    // down.
    if (!f.adm.isEmpty())
        c.adiciona(QStringLiteral(" grid.Adm_Codigo_Admin = ") + fnAspas(f.adm) + QLatin1Char(' '));
    else if (!apoio.superUsuario && !apoio.mesmaBase)
        // A user linked to no administrator sees nothing: IN (NULL) matches no row where an
        // empty IN () would be refused by the database.
        c.adiciona(QStringLiteral(" grid.Adm_Codigo_Admin IN (")
                   + (apoio.listaAdm.isEmpty() ? QStringLiteral("NULL") : apoio.listaAdm) + QStringLiteral(") "));
    // The store condition uses apoio.hierarquiaLoja, not the chosen store code itself.
    if (!f.loja.isEmpty())
        c.adiciona(QStringLiteral(" Loj_Numero_Loja IN (") + apoio.hierarquiaLoja + QLatin1Char(')'));
    if (!f.produto.isEmpty())
        c.adiciona(QStringLiteral(" Prod_Codigo = ") + fnAspas(f.produto) + QLatin1Char(' '));
    if (f.visao == VisaoConcil::Modalidade && !f.modalidade.isEmpty())
        c.adiciona(QStringLiteral(" CDet_Modalidade_Pagto = ") + fnAspas(f.modalidade) + QLatin1Char(' '));

    if (!f.concMV.isEmpty())
        c.adiciona(clausulaStatus(cs, QStringLiteral("Conc_Admin_Mov_Vendas"), f.concMV, true));
    // The divergence type counts only with status "DV": index 0, 1 or 2 picks one of the three
    // flags, and any other value adds nothing.
    if (f.concMV == QLatin1String("DV")) {
        static const QString kDivergencia[] = {QStringLiteral(" CSint_Status_DV_Taxa = 'X' "),
                                               QStringLiteral(" CSint_Status_DV_Valor = 'X' "),
                                               QStringLiteral(" CSint_Status_DV_Pag = 'X' ")};
        if (f.tipoDivergencia >= 0 && f.tipoDivergencia <= 2)
            c.adiciona(kDivergencia[f.tipoDivergencia]);
    }
    if (!f.concMF.isEmpty())
        c.adiciona(clausulaStatus(cs, QStringLiteral("Conc_Admin_Mov_Financ"), f.concMF, false));
    if (!f.concMB.isEmpty())
        c.adiciona(clausulaStatus(cs, QStringLiteral("Conc_Admin_Mov_Banco"), f.concMB, false));
    if (!f.concEF.isEmpty())
        c.adiciona(clausulaStatus(cs, QStringLiteral("Conc_Admin_Evt_Fut"), f.concEF, false));
    if (!f.concLT.isEmpty())
        c.adiciona(clausulaStatus(cs, QStringLiteral("CSint_Conc_Loja_Tef"), f.concLT, false));

    // Only the transaction date is compared with its time; the other periods are not.
    if (f.transacao.ativo)
        c.adiciona(clausulaPeriodo(cs, QStringLiteral("Conc_Data_Transacao"), f.transacao, true));
    if (f.contabil.ativo)
        c.adiciona(clausulaPeriodo(cs, QStringLiteral("CSint_Data_Contabil"), f.contabil, false));
    if (f.pagtoLoja.ativo)
        c.adiciona(clausulaPeriodo(cs, transacao ? QStringLiteral("CSint_Data_Prev_Pag") : QStringLiteral("CParc_Data_Prev_Pag"),
                                   f.pagtoLoja, false));
    if (f.pagtoAdm.ativo)
        c.adiciona(clausulaPeriodo(cs, transacao ? QStringLiteral("CDet_Data_Pag_RV") : QStringLiteral("CParc_Data_Contabil"),
                                   f.pagtoAdm, false));

    // These four fields match by prefix: "123" finds every value that starts with 123.
    if (!f.nsuAdmin.isEmpty())
        c.adiciona(QStringLiteral(" Conc_NSU_Admin LIKE ") + fnAspas(f.nsuAdmin + u'%') + QLatin1Char(' '));
    if (!f.nsuTef.isEmpty())
        c.adiciona(QStringLiteral(" CSint_NSU_Tef LIKE ") + fnAspas(f.nsuTef + u'%') + QLatin1Char(' '));
    if (!f.infoTrans.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Info_Transacao LIKE ") + fnAspas(f.infoTrans + u'%') + QLatin1Char(' '));
    if (!f.numeroRV.isEmpty())
        c.adiciona(QStringLiteral(" CDet_Numero_RV LIKE ") + fnAspas(f.numeroRV + u'%') + QLatin1Char(' '));
    // The machine number is used as the whole LIKE pattern, with no % appended.
    if (!f.numMaquineta.isEmpty())
        c.adiciona(QStringLiteral(" CDet_Maquineta LIKE ") + fnAspas(f.numMaquineta) + QLatin1Char(' '));
    if (!f.numeroPDV.isEmpty())
        c.adiciona(QStringLiteral(" CSint_PDV = ") + fnAspas(f.numeroPDV) + QLatin1Char(' '));
    // fnInteiroCurto can throw here, which stops the whole build.
    if (!f.parcelas.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Numero_Parcelas = ") + QString::number(fnInteiroCurto(f.parcelas)));
    // Both bounds are read with numeroInicial, the same reading that fnChecaValores compares.
    if (f.valores)
        c.adiciona(QStringLiteral(" Valor_Valido BETWEEN ") + numeroSQL(regional::numeroInicial(f.valorMin))
                   + QStringLiteral(" AND ") + numeroSQL(regional::numeroInicial(f.valorMax)));
    if (!f.status.isEmpty())
        c.adiciona(QStringLiteral(" (CSint_Status_Tef = ") + fnAspas(f.status) + QStringLiteral(" OR CSint_Status_Adm = ")
                   + fnAspas(f.status) + QStringLiteral(") "));
    if (!f.captura.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Tipo_Captura = ") + fnAspas(f.captura) + QLatin1Char(' '));
    if (!f.resposta.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Codigo_Resposta = ") + fnAspas(f.resposta) + QLatin1Char(' '));
    if (f.orAdmin)
        c.adiciona(QStringLiteral(" Origem_Admin = '*' "));
    if (f.orLoja)
        c.adiciona(QStringLiteral(" Origem_Loja = '*' "));
    if (f.orTef)
        c.adiciona(QStringLiteral(" Origem_Tef = '*' "));
    // With an exporter, the flag (Null read as 0) is bit-tested against the exporter's mask, with
    // f.exportados as the test's sense. Without one, only the flag's Null state counts.
    if (f.filtroExportacao) {
        if (!f.exportador.isEmpty())
            c.adiciona(QLatin1Char(' ')
                       + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0")),
                                       fnMascaraExportador(f.exportador), f.exportados));
        else
            c.adiciona(f.exportados ? QStringLiteral(" Not CSint_Flag_Exportado IS Null ")
                                    : QStringLiteral(" CSint_Flag_Exportado IS Null "));
    }
    // The parcel number counts only in the Parcela view and when it reads above 0, so "0" adds
    // nothing.
    if (f.visao == VisaoConcil::Parcela && regional::numeroInicial(f.parcela) > 0)
        c.adiciona(QStringLiteral(" CParc_Numero_Parcela = ") + QString::number(fnInteiroCurto(f.parcela)));
    if (!f.tipoPlano.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Tipo_Plano = ") + fnAspas(f.tipoPlano));

    QString sql = cabecalho(f.visao) + QStringLiteral("  ");
    // For a non-superuser on the same base with no administrator chosen, the join keeps the
    // administrators linked to the user's name, compared case-insensitively. Because that join
    // opens the WHERE, the remaining conditions follow with AND.
    const bool juncao = !apoio.superUsuario && f.adm.isEmpty() && apoio.mesmaBase;
    if (juncao)
        sql += fnSQLNoLock(cs) + QStringLiteral(", CNC_Usuario_Admin usu ")
            + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(apoio.usuario) + QLatin1Char(')')
            + QStringLiteral(" AND grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
    if (!c.texto().isEmpty())
        sql += (juncao ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + c.texto();
    // Every view is ordered by transaction date.
    return sql + QStringLiteral(" ORDER BY Conc_Data_Transacao ");
}
