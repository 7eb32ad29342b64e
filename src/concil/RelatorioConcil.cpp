/*
 * Builds the reconciliation report's SQL text and its filter-naming formulas from a filled
 * FiltroConcil and ApoioConcil. Each filter that is set adds one condition to a ClausulasSQL in a
 * fixed order, with helpers for movement status, date ranges and numbers. The report text and the
 * formula list are built independently and keep no state between calls.
 */
#include "concil/RelatorioConcil.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"
#include "shell/sql/ClausulasSQL.h"
#include "shell/sql/FuncSQL.h"

namespace {

// A movement's status as the report's view names it: open (a blank code, or Null),
// reconciled ("CO": automatically or by hand) or the code itself.
QString clausulaStatus(const QString& coluna, const QString& codigo)
{
    // A blank or empty code matches a trimmed column equal to the code as given, or Null; the code
    // itself is quoted untrimmed.
    if (regional::apara(codigo).isEmpty())
        return QStringLiteral(" (RTRIM(") + coluna + QStringLiteral(") = ") + fnAspas(codigo) + QStringLiteral(" OR ") + coluna
            + QStringLiteral(" IS NULL)");
    // "CO" is not a stored code: it expands to the two stored codes CM and 00.
    if (codigo == QLatin1String("CO"))
        return QStringLiteral(" RTRIM(") + coluna + QStringLiteral(") IN ('CM', '00')");
    return QStringLiteral(" RTRIM(") + coluna + QStringLiteral(") = ") + fnAspas(codigo) + QLatin1Char(' ');
}

QString clausulaPeriodo(const QString& cs, const QString& coluna, const PeriodoConcil& periodo, bool comHora)
{
    // Both bounds go in at midnight of their days; comHora is true at the call for the transaction
    // date and false for the accounting date.
    return QLatin1Char(' ')
        + fnSQLEntreDatas(cs, coluna, QDateTime(periodo.inicio, QTime(0, 0)), QDateTime(periodo.fim, QTime(0, 0)), comHora);
}

QString numeroSQL(double valor)
{
    // QString::number ignores the locale, so the SQL gets a dot: 1234.5 gives "1234.5", and 15
    // significant digits keep 0.1 from turning into 0.10000000000000001.
    return QString::number(valor, 'g', 15);
}

} // namespace

// The administrators the user may see, as the inquiry restricts them: the user's links
// read in the business base when they lie there, else the list read from the access base.
QString fnClausulaAdmRelatorio(const ApoioConcil& apoio, const QString& cs)
{
    // UPPER on both sides makes the login match regardless of case.
    if (apoio.mesmaBase)
        return QStringLiteral(" Adm_Codigo_Admin IN (SELECT usu.Adm_Codigo_Admin FROM CNC_Usuario_Admin usu")
            + fnSQLNoLock(cs) + QStringLiteral(" WHERE UPPER(usu.usu_nome_usuario) = UPPER(") + fnAspas(apoio.usuario)
            + QStringLiteral(")) ");
    return QStringLiteral(" Adm_Codigo_Admin IN (") + (apoio.listaAdm.isEmpty() ? QStringLiteral("NULL") : apoio.listaAdm)
        + QStringLiteral(") ");
}

QString sqlRelatorioConcil(const FiltroConcil& f, const ApoioConcil& apoio, const QString& cs)
{
    ClausulasSQL c;
    // A chosen administrator replaces the user's restriction; a superuser with none chosen gets no
    // administrator condition at all.
    if (!f.adm.isEmpty())
        c.adiciona(QStringLiteral(" Adm_Codigo_Admin = ") + fnAspas(f.adm) + QLatin1Char(' '));
    else if (!apoio.superUsuario)
        c.adiciona(fnClausulaAdmRelatorio(apoio, cs));
    // The store filter uses the hierarchy list that apoio computed from the chosen store, not the
    // chosen code itself, so apoio must have filled hierarquiaLoja.
    if (!f.loja.isEmpty())
        c.adiciona(QStringLiteral(" Loj_Numero_Loja IN (") + apoio.hierarquiaLoja + QLatin1Char(')'));
    if (!f.produto.isEmpty())
        c.adiciona(QStringLiteral(" Prod_Codigo = ") + fnAspas(f.produto) + QLatin1Char(' '));
    if (!f.concMV.isEmpty())
        c.adiciona(clausulaStatus(QStringLiteral("CSint_Conc_Admin_Mov_Vendas"), f.concMV));
    // The divergence kind only narrows the sales-movement status "DV"; tipoDivergencia is the
    // combo's index, so -1 for text outside the list adds nothing.
    if (f.concMV == QLatin1String("DV")) {
        static const QString kDivergencia[] = {QStringLiteral(" CSint_Status_DV_Taxa = 'X' "),
                                               QStringLiteral(" CSint_Status_DV_Valor = 'X' "),
                                               QStringLiteral(" CSint_Status_DV_Pag = 'X' ")};
        if (f.tipoDivergencia >= 0 && f.tipoDivergencia <= 2)
            c.adiciona(kDivergencia[f.tipoDivergencia]);
    }
    if (!f.concMF.isEmpty())
        c.adiciona(clausulaStatus(QStringLiteral("CSint_Conc_Admin_Mov_Financ"), f.concMF));
    if (!f.concMB.isEmpty())
        c.adiciona(clausulaStatus(QStringLiteral("CSint_Conc_Admin_Mov_Banco"), f.concMB));
    if (!f.concEF.isEmpty())
        c.adiciona(clausulaStatus(QStringLiteral("CSint_Conc_Admin_Evt_Fut"), f.concEF));
    if (!f.concLT.isEmpty())
        c.adiciona(clausulaStatus(QStringLiteral("CSint_Conc_Loja_Tef"), f.concLT));
    // The transaction period compares with its time part and the accounting period without; the
    // filter's two payment periods take no part in the report.
    if (f.transacao.ativo)
        c.adiciona(clausulaPeriodo(cs, QStringLiteral("Conc_Data_Transacao"), f.transacao, true));
    if (f.contabil.ativo)
        c.adiciona(clausulaPeriodo(cs, QStringLiteral("CSint_Data_Contabil"), f.contabil, false));
    // The typed NSU, information and RV texts match as prefixes: "123" gives LIKE '123%'.
    if (!f.nsuAdmin.isEmpty())
        c.adiciona(QStringLiteral(" Conc_NSU_Admin LIKE ") + fnAspas(f.nsuAdmin + u'%') + QLatin1Char(' '));
    if (!f.nsuTef.isEmpty())
        c.adiciona(QStringLiteral(" CSint_NSU_Tef LIKE ") + fnAspas(f.nsuTef + u'%') + QLatin1Char(' '));
    if (!f.infoTrans.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Info_Transacao LIKE ") + fnAspas(f.infoTrans + u'%') + QLatin1Char(' '));
    if (!f.numeroRV.isEmpty())
        c.adiciona(QStringLiteral(" CDet_Numero_RV LIKE ") + fnAspas(f.numeroRV + u'%') + QLatin1Char(' '));
    if (!f.numMaquineta.isEmpty())
        c.adiciona(QStringLiteral(" CDet_Maquineta = ") + fnAspas(f.numMaquineta) + QLatin1Char(' '));
    if (!f.numeroPDV.isEmpty())
        c.adiciona(QStringLiteral(" CSint_PDV = ") + fnAspas(f.numeroPDV) + QLatin1Char(' '));
    // The count goes in as the integer fnInteiroCurto returns, not as the typed text.
    if (!f.parcelas.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Numero_Parcelas = ") + QString::number(fnInteiroCurto(f.parcelas)));
    // Both bounds come from the leading number of each text and are printed with a dot by
    // numeroSQL.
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
    if (!f.tipoPlano.isEmpty())
        c.adiciona(QStringLiteral(" CSint_Tipo_Plano = ") + fnAspas(f.tipoPlano));
    if (f.orAdmin)
        c.adiciona(QStringLiteral(" Origem_Admin = '*' "));
    if (f.orLoja)
        c.adiciona(QStringLiteral(" Origem_Loja = '*' "));
    if (f.orTef)
        c.adiciona(QStringLiteral(" Origem_Tef = '*' "));
    if (f.filtroExportacao) {
        // With an exporter chosen, its bit is tested in the flag (Null read as 0), set or clear as
        // the exported option asks; with none, only whether the flag is Null counts.
        if (!f.exportador.isEmpty())
            c.adiciona(QLatin1Char(' ')
                       + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0")),
                                       fnMascaraExportador(f.exportador), f.exportados));
        else
            c.adiciona(f.exportados ? QStringLiteral(" Not CSint_Flag_Exportado IS Null ")
                                    : QStringLiteral(" CSint_Flag_Exportado IS Null "));
    }

    QString sql = QStringLiteral("SELECT * FROM VW_Concil_Sintetica_DET");
    // With no filter set, the text carries no WHERE at all.
    if (!c.texto().isEmpty())
        sql += QStringLiteral(" WHERE") + c.texto();
    return sql + QStringLiteral(" ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC, CSint_Status_Tef ASC");
}

std::vector<std::pair<int, QString>> formulasRelatorioConcil(const FiltroConcil& f, const NomesRelatorioConcil& nomes,
                                                            bool analitico, const QString& sistema)
{
    // Each formula reads name = quoted value, such as loja = 'Centro' with the combo's shown text.
    const auto texto = [](const char* nome, const QString& valor) { return QLatin1String(nome) + QStringLiteral(" = ") + fnAspas(valor); };
    const auto data = [](const QDate& d) { return regional::formatDate(d, QStringLiteral("dd/mm/yyyy")); };
    const auto valor = [](const QString& t) { return regional::formatNumber(regional::numeroInicial(t), QStringLiteral("#,##0.00")); };

    std::vector<std::pair<int, QString>> formulas = {
        {0, texto("sistema", sistema.toUpper())},
        {1, QStringLiteral("analitico = ") + (analitico ? QStringLiteral("True") : QStringLiteral("False"))},
    };
    if (!f.adm.isEmpty())
        formulas.emplace_back(2, texto("administradora", nomes.administradora));
    if (!f.loja.isEmpty())
        formulas.emplace_back(3, texto("loja", nomes.loja));
    if (!f.status.isEmpty())
        formulas.emplace_back(4, texto("status", nomes.status));
    // The NSU and information formulas skip values of only blanks, though the SQL text still adds
    // a LIKE condition for such a value.
    if (!regional::apara(f.nsuAdmin).isEmpty())
        formulas.emplace_back(5, texto("nsuADM", f.nsuAdmin));
    if (!regional::apara(f.nsuTef).isEmpty())
        formulas.emplace_back(6, texto("nsuTEF", f.nsuTef));
    if (!regional::apara(f.infoTrans).isEmpty())
        formulas.emplace_back(7, texto("infoTrans", f.infoTrans));
    // Only the transaction period is named on the report; the accounting period filters the rows
    // but gets no formula.
    if (f.transacao.ativo)
        formulas.emplace_back(8, texto("periodo", QStringLiteral("de ") + data(f.transacao.inicio) + QStringLiteral(" ate ")
                                                      + data(f.transacao.fim)));
    if (f.valores)
        formulas.emplace_back(9, texto("valor", QStringLiteral("de ") + valor(f.valorMin) + QStringLiteral(" ate ")
                                                    + valor(f.valorMax)));
    return formulas;
}
