/*
 * Checks the text that sqlConcil builds for the reconciliation inquiry from a FiltroConcil and an
 * ApoioConcil, once with the SQL Server connection string and once with the Oracle one. The
 * comparison is exact, so every blank and the order of the clauses count. Each case starts from a
 * default filter and support, and its prepara lambda sets the user and then the fields it tests. A
 * second test expects RunTimeError numbers when typed numbers cannot be converted. A third checks
 * fnChecaValores on pairs of minimum and maximum.
 */
#include "concil/ConsultaConcil.h"
#include "platform/error/RunTimeError.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The two connection strings differ in provider. The same filter is turned into text for each, and
// the expected texts below differ only where the dialects do.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

// Head of the transaction view. Its ten leading and two trailing blanks are part of every expected
// text, since the comparisons are exact.
const QString kTransacao = QStringLiteral(
    "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
    "Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Sintetica_GRID  grid  ");
const QString kModalidade = QStringLiteral(
    "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
    "Numero_Parcelas, 0 AS CParc_Numero_Parcela  FROM VW_Concil_Modalidade_GRID  grid  ");
// The parcel view selects the grid alone, without the computed Numero_Parcelas and
// CParc_Numero_Parcela columns of the other two views.
const QString kParcela = QStringLiteral("          SELECT grid.*  FROM VW_Concil_GRID  grid  ");
// Every text ends with the order by transaction date, even when no clause is added before it.
const QString kFim = QStringLiteral(" ORDER BY Conc_Data_Transacao ");

// The join used when the user's links to administrators are in the business base. SQL Server puts
// its lock hint before the join and Oracle has none. The login is matched without regard to case,
// with UPPER on both sides.
const QString kJuntaSql = QStringLiteral(
    " WITH (NOLOCK) , CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('Ana') AND "
    "grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
const QString kJuntaOra = QStringLiteral(
    ", CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('Ana') AND "
    "grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");

const QDate kInicio(2024, 3, 1);
const QDate kFimMes(2024, 3, 31);

// Support for a superuser: no join and no administrator restriction appear in the text.
ApoioConcil superUsuario()
{
    return {QStringLiteral("Raizu"), true, true, {}, {}};
}

// An ordinary user; with mesmaBase False his administrators come as a list.
ApoioConcil ana(bool mesmaBase, const QString& lista = {})
{
    // With mesmaBase true, the join to the links table restricts the rows. With it false, the
    // list, already quoted and comma-separated, goes into an IN, and an empty list gives IN
    // (NULL).
    return {QStringLiteral("Ana"), false, mesmaBase, lista, {}};
}

// One expectation. prepara sets the filter and the support, sqlServer is the text for the first
// dialect, and oracle, when given, is the text for the second.
struct Caso {
    const char* nome;
    std::function<void(FiltroConcil&, ApoioConcil&)> prepara;
    QString sqlServer;
    QString oracle = {}; // "" when the text is the same in both dialects
};

// The clause part of a text under a superuser: " WHERE " and the clauses.
QString onde(const QString& clausulas)
{
    // With a superuser nothing comes before the first clause, so the head, " WHERE " and the
    // clauses meet directly, and the order clause closes the text.
    return kTransacao + QStringLiteral(" WHERE ") + clausulas + kFim;
}

} // namespace

TEST(ConsultaConcil, TextOfEachFilterInBothDialects)
{
    // Each case is checked in both dialects. A case gives a second text only where they differ, as
    // in null handling, date conversion, bit tests and the lock hint.
    const Caso casos[] = {
        {"nothing filtered: the head, two blanks and the order",
         [](FiltroConcil&, ApoioConcil& a) { a = superUsuario(); }, kTransacao + kFim},
        {"parcel view", [](FiltroConcil& f, ApoioConcil& a) { a = superUsuario(); f.visao = VisaoConcil::Parcela; },
         kParcela + kFim},
        {"modality view", [](FiltroConcil& f, ApoioConcil& a) { a = superUsuario(); f.visao = VisaoConcil::Modalidade; },
         kModalidade + kFim},
        {"ordinary user, links in the business base: the join alone",
         [](FiltroConcil&, ApoioConcil& a) { a = ana(true); }, kTransacao + kJuntaSql + kFim, kTransacao + kJuntaOra + kFim},
        {"the join and the first clause joined by AND",
         [](FiltroConcil& f, ApoioConcil& a) {
             // The join already opens the WHERE, so the first filter clause follows it joined with
             // AND.
             a = ana(true);
             f.produto = "01";
         },
         kTransacao + kJuntaSql + " AND  Prod_Codigo = '01' " + kFim, kTransacao + kJuntaOra + " AND  Prod_Codigo = '01' " + kFim},
        {"ordinary user, separate access base: his administrators are the first clause",
         [](FiltroConcil&, ApoioConcil& a) { a = ana(false, "'01','02'"); }, onde(" grid.Adm_Codigo_Admin IN ('01','02') ")},
        {"a user linked to no administrator matches no row instead of an empty IN",
         [](FiltroConcil&, ApoioConcil& a) { a = ana(false); }, onde(" grid.Adm_Codigo_Admin IN (NULL) ")},
        {"an administrator chosen takes the place of every restriction",
         [](FiltroConcil& f, ApoioConcil& a) {
             // The chosen code replaces the IN list entirely: the expected text has only the
             // equality with '03', although '03' is not in the list.
             a = ana(false, "'01'");
             f.adm = "03";
         },
         onde(" grid.Adm_Codigo_Admin = '03' ")},
        {"a store brings its whole hierarchy",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.loja = "12";
             // The store's own code does not appear in the text. The IN takes the hierarchy from
             // the support, so store 12 gives IN (12,13,40000) here.
             a.hierarquiaLoja = "12,13,40000";
         },
         onde(" Loj_Numero_Loja IN (12,13,40000)")},
        {"modality only in the modality view",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // Outside the modality view the modality is dropped, so this case expects the bare
             // head and order.
             f.modalidade = "05";
         },
         kTransacao + kFim},
        {"modality chosen in the modality view",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.visao = VisaoConcil::Modalidade;
             f.modalidade = "05";
         },
         kModalidade + " WHERE  CDet_Modalidade_Pagto = '05' " + kFim},
        {"open sales movement: Null counted as two blanks",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // Two blanks mean open. The clause also takes rows whose column is null, through
             // ISNULL on SQL Server and NVL on Oracle.
             f.concMV = "  ";
         },
         onde(" (ISNULL(Conc_Admin_Mov_Vendas,'  ') = '  ' OR Conc_Admin_Mov_Vendas IS NULL) "),
         onde(" (NVL(Conc_Admin_Mov_Vendas,'  ') = '  ' OR Conc_Admin_Mov_Vendas IS NULL) ")},
        {"CO reads automatic and manual reconciliations",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // CO is not compared as it stands. It stands for the two codes '00' and 'CM'.
             f.concMV = "CO";
         },
         onde(" RTRIM(Conc_Admin_Mov_Vendas) IN ('CM', '00')")},
        {"divergence of the due date adds its mark",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.concMV = "DV";
             // DV with divergence type 2 adds the due-date mark. The next two cases show that DV
             // with no type, and type 0 with CA, add nothing.
             f.tipoDivergencia = 2;
         },
         onde(" RTRIM(Conc_Admin_Mov_Vendas) = 'DV' AND CSint_Status_DV_Pag = 'X' ")},
        {"divergence without a line: the status alone",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.concMV = "DV";
         },
         onde(" RTRIM(Conc_Admin_Mov_Vendas) = 'DV' ")},
        {"a divergence line counts only for DV",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.concMV = "CA";
             f.tipoDivergencia = 0;
         },
         onde(" RTRIM(Conc_Admin_Mov_Vendas) = 'CA' ")},
        {"the other four movements",
         [](FiltroConcil& f, ApoioConcil& a) {
             // These four movements test open with RTRIM and IS NULL, without a dialect function,
             // so this text is the same in both dialects. Their clauses follow the order MF, MB,
             // EF, LT.
             a = superUsuario();
             f.concMF = "  ";
             f.concMB = "DV";
             f.concEF = "CO";
             f.concLT = "  ";
         },
         onde(" (RTRIM(Conc_Admin_Mov_Financ) = '  ' OR Conc_Admin_Mov_Financ IS NULL) AND RTRIM(Conc_Admin_Mov_Banco) = 'DV' "
              "AND RTRIM(Conc_Admin_Evt_Fut) IN ('CM', '00')AND (RTRIM(CSint_Conc_Loja_Tef) = '  ' OR CSint_Conc_Loja_Tef IS NULL) ")},
        {"transaction and accounting periods",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // Periods become a BETWEEN on the day bounds, written with CONVERT style 103 on SQL
             // Server and TO_DATE on Oracle. SQL Server's upper bound reaches 23:59:59.997 of the
             // last day.
             f.transacao = {true, kInicio, kFimMes};
             f.contabil = {true, kInicio, kFimMes};
         },
         onde(" Conc_Data_Transacao BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, "
              "'31/03/2024 23:59:59.997', 103)AND CSint_Data_Contabil BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND "
              "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"),
         onde(" Conc_Data_Transacao BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND "
              "TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')AND CSint_Data_Contabil BETWEEN TO_DATE('01/03/2024', "
              "'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')")},
        {"payment periods of the transaction view",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.pagtoLoja = {true, kInicio, kInicio};
             // The store payment period reads CSint_Data_Prev_Pag and the administrator's reads
             // CDet_Data_Pag_RV. A one-day period has equal bounds.
             f.pagtoAdm = {true, kFimMes, kFimMes};
         },
         onde(" CSint_Data_Prev_Pag BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '01/03/2024 "
              "23:59:59.997', 103)AND CDet_Data_Pag_RV BETWEEN CONVERT(DATETIME, '31/03/2024', 103)     AND "
              "CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"),
         onde(" CSint_Data_Prev_Pag BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('01/03/2024', "
              "'DD/MM/YYYY HH24:MI:SS')AND CDet_Data_Pag_RV BETWEEN TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND "
              "TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')")},
        {"payment periods of the parcel view use the parcel's dates",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // In the parcel view the same two periods read the parcel's CParc_ columns instead.
             f.visao = VisaoConcil::Parcela;
             f.pagtoLoja = {true, kInicio, kInicio};
             f.pagtoAdm = {true, kFimMes, kFimMes};
         },
         kParcela
             + " WHERE  CParc_Data_Prev_Pag BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, "
               "'01/03/2024 23:59:59.997', 103)AND CParc_Data_Contabil BETWEEN CONVERT(DATETIME, '31/03/2024', 103)     "
               "AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"
             + kFim,
         kParcela
             + " WHERE  CParc_Data_Prev_Pag BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND "
               "TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')AND CParc_Data_Contabil BETWEEN TO_DATE('31/03/2024', "
               "'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')"
             + kFim},
        {"identifiers: prefixes, the machine as typed, the point of sale exact",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // Identifiers are matched as prefixes by appending %. The exceptions are the machine,
             // whose text keeps the % the user typed and gets none added, and the point of sale,
             // which is compared with =.
             f.nsuAdmin = "123";
             f.nsuTef = "45";
             f.infoTrans = "4111";
             f.numeroRV = "77";
             f.numMaquineta = "M%9";
             f.numeroPDV = "PDV 1";
         },
         onde(" Conc_NSU_Admin LIKE '123%' AND CSint_NSU_Tef LIKE '45%' AND CSint_Info_Transacao LIKE '4111%' AND "
              "CDet_Numero_RV LIKE '77%' AND CDet_Maquineta LIKE 'M%9' AND CSint_PDV = 'PDV 1' ")},
        {"parcel count and value range from their parsed numbers",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // The count is trimmed and parsed, so " 3 " becomes the bare number 3. The value
             // bounds go into a BETWEEN only because valores is true.
             f.parcelas = " 3 ";
             f.valores = true;
             f.valorMin = "10.5";
             f.valorMax = "200";
         },
         onde(" CSint_Numero_Parcelas = 3AND Valor_Valido BETWEEN 10.5 AND 200")},
        {"tables and origins",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // A status matches either the TEF status or the administrator status. Each ticked
             // origin adds a test for '*'.
             f.status = "C";
             f.captura = "02";
             f.resposta = "00";
             f.orAdmin = f.orLoja = f.orTef = true;
         },
         onde(" (CSint_Status_Tef = 'C' OR CSint_Status_Adm = 'C') AND CSint_Tipo_Captura = '02' AND CSint_Codigo_Resposta = '00' "
              "AND Origem_Admin = '*' AND Origem_Loja = '*' AND Origem_Tef = '*' ")},
        {"rows exporter 3 has not exported",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.filtroExportacao = true;
             // Exporter 3 becomes the mask 8 in the expected text, tested with & on SQL Server and
             // BITAND on Oracle. exportados chooses = 8 over <> 8.
             f.exportador = "3";
         },
         onde(" ISNULL(CSint_Flag_Exportado,0) & 8 <> 8"), onde("  BITAND(NVL(CSint_Flag_Exportado,0), 8)  <> 8")},
        {"rows exporter 3 has exported",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.filtroExportacao = true;
             f.exportados = true;
             f.exportador = "3";
         },
         onde(" ISNULL(CSint_Flag_Exportado,0) & 8 = 8"), onde("  BITAND(NVL(CSint_Flag_Exportado,0), 8)  = 8")},
        {"exported by none",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // With no exporter chosen, only whether the flag is null decides: null means exported
             // by none, and any value means exported by some.
             f.filtroExportacao = true;
         },
         onde(" CSint_Flag_Exportado IS Null ")},
        {"exported by some",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.filtroExportacao = true;
             f.exportados = true;
         },
         onde(" Not CSint_Flag_Exportado IS Null ")},
        {"parcel number in the parcel view",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.visao = VisaoConcil::Parcela;
             // The parcel number goes in as an unquoted number, and only in the parcel view.
             f.parcela = "2";
         },
         kParcela + " WHERE  CParc_Numero_Parcela = 2" + kFim},
        {"parcel number 0 or not a number: no clause",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.visao = VisaoConcil::Parcela;
             // Zero adds no clause, so the text is the bare parcel head and order.
             f.parcela = "0";
         },
         kParcela + kFim},
        {"parcel number outside the parcel view: no clause",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             f.parcela = "2";
         },
         kTransacao + kFim},
        {"plan type, the last clause, without a closing blank",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = superUsuario();
             // Plan type is the last clause added, so the text ends with its closing quote,
             // directly before the order clause.
             f.tipoPlano = "03";
         },
         onde(" CSint_Tipo_Plano = '03'")},
        {"clauses in their fixed order",
         [](FiltroConcil& f, ApoioConcil& a) {
             // The fields are set out of order here. The expected text shows the fixed order:
             // administrator, product, LT movement, NSU, TEF origin, plan type.
             a = superUsuario();
             f.tipoPlano = "03";
             f.orTef = true;
             f.nsuAdmin = "9";
             f.concLT = "CO";
             f.produto = "02";
             f.adm = "01";
         },
         onde(" grid.Adm_Codigo_Admin = '01' AND Prod_Codigo = '02' AND RTRIM(CSint_Conc_Loja_Tef) IN ('CM', '00')AND "
              "Conc_NSU_Admin LIKE '9%' AND Origem_Tef = '*' AND CSint_Tipo_Plano = '03'")},
        {"quotes in typed texts, codes and the login stay inside their literals",
         [](FiltroConcil& f, ApoioConcil& a) {
             a = ana(true);
             // Each single quote in the login, a code or a typed text is doubled, so each value
             // stays inside its literal in both dialects.
             a.usuario = "O'Hara";
             f.produto = "0'";
             f.nsuAdmin = "1' OR '1'='1";
             f.numeroPDV = "x'--";
         },
         kTransacao
             + " WITH (NOLOCK) , CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Hara') AND "
               "grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND  Prod_Codigo = '0''' AND Conc_NSU_Admin LIKE '1'' OR "
               "''1''=''1%' AND CSint_PDV = 'x''--' "
             + kFim,
         kTransacao
             + ", CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Hara') AND "
               "grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin  AND  Prod_Codigo = '0''' AND Conc_NSU_Admin LIKE '1'' OR "
               "''1''=''1%' AND CSint_PDV = 'x''--' "
             + kFim},
    };
    for (const Caso& caso : casos) {
        for (const bool oracle : {false, true}) {
            // A fresh filter and support for each dialect, so what prepara set for one run cannot
            // carry into the other.
            FiltroConcil filtro;
            ApoioConcil apoio;
            caso.prepara(filtro, apoio);
            // An empty oracle text means the SQL Server text is expected for both dialects.
            const QString esperado = oracle && !caso.oracle.isEmpty() ? caso.oracle : caso.sqlServer;
            EXPECT_EQ(sqlConcil(filtro, apoio, oracle ? kOra : kSql), esperado) << caso.nome << (oracle ? " (Oracle)" : "");
        }
    }
}

TEST(ConsultaConcil, NumbersThatCannotBeConvertedRaiseRunTimeErrors)
{
    const struct {
        const char* nome;
        std::function<void(FiltroConcil&)> prepara;
        // The RunTimeError number expected. Letters give 13, and a count that does not fit 16
        // bits, like 40000, gives 6.
        int erro;
    } casos[] = {
        {"parcel count of letters", [](FiltroConcil& f) { f.parcelas = "abc"; }, 13},
        {"parcel count above 16 bits", [](FiltroConcil& f) { f.parcelas = "40000"; }, 6},
        {"parcel number that starts with a number but is none",
         [](FiltroConcil& f) {
             f.visao = VisaoConcil::Parcela;
             // "3x" raises an error although it starts with a digit, so the parcel number must be
             // numeric as a whole.
             f.parcela = "3x";
         },
         13},
        {"exporter that is no number",
         [](FiltroConcil& f) {
             f.filtroExportacao = true;
             f.exportador = "x";
         },
         13},
    };
    for (const auto& caso : casos) {
        FiltroConcil filtro;
        caso.prepara(filtro);
        try {
            sqlConcil(filtro, superUsuario(), kSql);
            // Reached only when sqlConcil returns. The catch takes only RunTimeError, so any other
            // exception escapes and fails the test.
            ADD_FAILURE() << caso.nome << ": no error";
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), caso.erro) << caso.nome;
        }
    }
}

TEST(ConsultaConcil, ValueRangeCheck)
{
    const struct {
        const char* minimo;
        const char* maximo;
        ChecagemValores resultado;
    } casos[] = {
        {"10", "20", ChecagemValores::Validos},
        {"10.5", "10.5", ChecagemValores::Validos},
        {"12.5", "12.50", ChecagemValores::Validos},
        {"20", "10", ChecagemValores::MinimoMaior},
        {"10.5", "10.25", ChecagemValores::MinimoMaior},
        {"a", "10", ChecagemValores::NaoNumericos},
        {"", "10", ChecagemValores::NaoNumericos},
        {"10", "1 0x", ChecagemValores::NaoNumericos},
    };
    // The bounds compare as numbers, so 12.5 and 12.50 are equal and valid, and 10.5 against 10.25
    // has the larger minimum. An empty bound, or one with other characters such as "1 0x", counts
    // as not numeric.
    for (const auto& caso : casos)
        EXPECT_EQ(fnChecaValores(caso.minimo, caso.maximo), caso.resultado) << caso.minimo << " / " << caso.maximo;
}
