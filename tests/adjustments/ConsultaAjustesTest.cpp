/*
 * Pins the exact text sqlAjustes builds for the adjustment query from a filter and the user's
 * support record, under a SQL Server and an Oracle connection string. Each Caso's prepara edits a
 * default filter and a super-user record. confere runs it once per dialect and compares the result
 * with sqlServer, or with oracle when that is not empty. The analytic view reads VW_AJUSTES_GRID
 * in adjustment-date order, the synthetic one VW_AJUSTES_GRID2 with a REVISAO column in month
 * order. The last test checks the errors raised for exporters that are not whole numbers and for
 * 70.
 */
#include "adjustments/ConsultaAjustes.h"
#include "platform/error/RunTimeError.h"
#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");

// Comparisons are on whole strings, so the leading spaces and trailing blanks of each head are
// part of the expected text.
const QString kAnalitica = QStringLiteral("          SELECT aj.*  FROM VW_AJUSTES_GRID aj  ");
// REVISAO shows ANALISADO for STATUS_REVISAO 'A' and PENDENTE for one blank; a CASE without ELSE
// gives Null for any other value.
const QString kSintetica = QStringLiteral(
    "          SELECT aj.*, CASE STATUS_REVISAO WHEN 'A' THEN 'ANALISADO' WHEN ' ' THEN 'PENDENTE' END AS REVISAO"
    "  FROM VW_AJUSTES_GRID2 aj  ");
const QString kFim = QStringLiteral(" ORDER BY Aj_Data_Ajuste ");
const QString kFimSintetica = QStringLiteral(" ORDER BY MES_MOV ");

// Used for an ordinary user whose links live in the business base: the view is joined with
// CNC_Usuario_Admin on the administrator. The login is compared through UPPER on both sides with
// its quote doubled, and only SQL Server gets the WITH (NOLOCK) hint.
const QString kJuntaSql = QStringLiteral(
    " WITH (NOLOCK) , CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Neil') AND "
    "aj.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
const QString kJuntaOra = QStringLiteral(
    ", CNC_Usuario_Admin usu  WHERE UPPER(usu.usu_nome_usuario) = UPPER('O''Neil') AND "
    "aj.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");

// A super user gets no restriction by administrator. Its hierarchies are what a chosen store or
// original store expands to: store "10" becomes IN (10,11) and original store "20" becomes IN
// (20).
ApoioAjustes superUsuario()
{
    ApoioAjustes a;
    a.usuario = QStringLiteral("Raizu");
    a.superUsuario = true;
    a.hierarquiaLoja = QStringLiteral("10,11");
    a.hierarquiaLojaOriginal = QStringLiteral("20");
    return a;
}

// An ordinary user (a quote in the login); with mesmaBase False his administrators come as a list.
ApoioAjustes usuario(bool mesmaBase, const QString& lista = {})
{
    // Built on the super user so the hierarchies stay the same; only the login, the flags and the
    // administrator list change.
    ApoioAjustes a = superUsuario();
    a.usuario = QStringLiteral("O'Neil");
    a.superUsuario = false;
    a.mesmaBase = mesmaBase;
    a.listaAdm = lista;
    return a;
}

PeriodoAjustes marco()
{
    // A ticked period of March 2024; the case on dates shows how each column turns it into a
    // range.
    return {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
}

struct Caso {
    const char* nome;
    std::function<void(FiltroAjustes&, ApoioAjustes&)> prepara;
    QString sqlServer;
    QString oracle = {}; // "" when the text is the same in both dialects
};

QString onde(const QString& termos)
{
    return kAnalitica + QStringLiteral(" WHERE ") + termos + kFim;
}

QString ondeSintetica(const QString& termos)
{
    return kSintetica + QStringLiteral(" WHERE ") + termos + kFimSintetica;
}

// A fresh filter and super user for each dialect, so a case's edits on one pass cannot leak into
// the other.
void confere(const Caso& c)
{
    for (const QString& cs : {kSql, kOra}) {
        FiltroAjustes f;
        ApoioAjustes a = superUsuario();
        c.prepara(f, a);
        // An empty oracle text means both dialects must give the SQL Server text.
        const QString esperado = (cs == kOra && !c.oracle.isEmpty()) ? c.oracle : c.sqlServer;
        EXPECT_EQ(sqlAjustes(f, a, cs), esperado) << c.nome << (cs == kOra ? " (Oracle)" : " (SQL Server)");
    }
}

} // namespace

// The status cases near the end show three rules: two blanks match blanks or Null, CO stands for
// CM or 00, and any other code is compared after RTRIM.
TEST(ConsultaAjustes, AnaliticaDeCadaFiltroNosDoisDialetos)
{
    const Caso casos[] = {
        {"nothing filtered: the head, two blanks and the order", [](FiltroAjustes&, ApoioAjustes&) {}, kAnalitica + kFim},
        {"ordinary user, links in the business base: the join, the login quoted",
         [](FiltroAjustes&, ApoioAjustes& a) { a = usuario(true); }, kAnalitica + kJuntaSql + kFim,
         kAnalitica + kJuntaOra + kFim},
        {"the join and the first term joined by AND",
         [](FiltroAjustes& f, ApoioAjustes& a) {
             a = usuario(true);
             // With the join present, the first filter term follows it after " AND "; without the
             // join it follows " WHERE ".
             f.produto = "CC";
         },
         kAnalitica + kJuntaSql + " AND  Prod_Codigo = 'CC' " + kFim, kAnalitica + kJuntaOra + " AND  Prod_Codigo = 'CC' " + kFim},
        {"separate access base: the user's administrators",
         [](FiltroAjustes&, ApoioAjustes& a) { a = usuario(false, "'01','02'"); }, onde(" aj.Adm_Codigo_Admin IN ('01','02') ")},
        {"a user linked to no administrator matches no row instead of an empty IN",
         [](FiltroAjustes&, ApoioAjustes& a) { a = usuario(false); }, onde(" aj.Adm_Codigo_Admin IN (NULL) ")},
        {"a chosen administrator replaces the restriction, quoted",
         [](FiltroAjustes& f, ApoioAjustes& a) {
             a = usuario(true);
             // A chosen administrator drops the user's join, so the text has no CNC_Usuario_Admin
             // even though the user is ordinary.
             f.adm = "0'1";
         },
         onde(" aj.Adm_Codigo_Admin = '0''1' ")},
        {"store, type and original store by their hierarchies",
         [](FiltroAjustes& f, ApoioAjustes&) {
             // The terms are joined exactly as shown, with no blank between an IN list and the AND
             // after it, and the whole text must match.
             f.loja = "10";
             f.tipoAjuste = "CB";
             f.lojaOriginal = "20";
         },
         onde(" Loj_Numero_Loja IN (10,11)AND TA_Codigo = 'CB' AND Aj_Loja_Original IN (20)")},
        {"not exported, no exporter", [](FiltroAjustes& f, ApoioAjustes&) { f.filtroExportacao = true; },
         onde(" Aj_Flag_Exportado IS Null ")},
        {"exported, no exporter",
         [](FiltroAjustes& f, ApoioAjustes&) {
             // Exported, with no exporter chosen, only asks for a non-Null flag, whatever its
             // bits.
             f.filtroExportacao = true;
             f.exportados = true;
         },
         onde(" Not Aj_Flag_Exportado IS Null ")},
        {"exporter 3 not exported: its bit (8) clear",
         [](FiltroAjustes& f, ApoioAjustes&) {
             f.filtroExportacao = true;
             // Exporter 3 is tested through its bit, 1 shifted by 3 = 8, with Null taken as 0 so
             // never-exported rows count as not exported. SQL Server uses & and ISNULL, Oracle
             // BITAND and NVL.
             f.exportador = "3";
         },
         onde(" ISNULL(Aj_Flag_Exportado,0) & 8 <> 8"), onde("  BITAND(NVL(Aj_Flag_Exportado,0), 8)  <> 8")},
        {"exporter 3 exported: its bit set",
         [](FiltroAjustes& f, ApoioAjustes&) {
             f.filtroExportacao = true;
             f.exportados = true;
             f.exportador = "3";
         },
         onde(" ISNULL(Aj_Flag_Exportado,0) & 8 = 8"), onde("  BITAND(NVL(Aj_Flag_Exportado,0), 8)  = 8")},
        {"the export filter unticked is not applied", [](FiltroAjustes& f, ApoioAjustes&) { f.exportador = "3"; },
         kAnalitica + kFim},
        {"payment without time of day, adjustment and transaction with it, in this order",
         [](FiltroAjustes& f, ApoioAjustes&) {
             // Set as transaction, adjustment, payment, but emitted as payment, adjustment,
             // transaction. Payment dates carry no time: on SQL Server the payment end still
             // becomes 23:59:59.997, while on Oracle it stays a bare 31/03/2024. The other two
             // ranges end at 23:59:59 on Oracle.
             f.transacao = marco();
             f.ajuste = marco();
             f.pagamento = marco();
         },
         onde(" DATA_PAGAMENTO BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '31/03/2024 23:59:59.997', 103)"
              "AND Aj_Data_Ajuste BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, '31/03/2024 "
              "23:59:59.997', 103)"
              "AND Conc_Data_Transacao BETWEEN CONVERT(DATETIME, '01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, "
              "'31/03/2024 23:59:59.997', 103)"),
         onde(" DATA_PAGAMENTO BETWEEN TO_DATE('01/03/2024', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', "
              "'DD/MM/YYYY HH24:MI:SS')"
              "AND Aj_Data_Ajuste BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024 "
              "23:59:59', 'DD/MM/YYYY HH24:MI:SS')"
              "AND Conc_Data_Transacao BETWEEN TO_DATE('01/03/2024 00:00:00', 'DD/MM/YYYY HH24:MI:SS')     AND "
              "TO_DATE('31/03/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS')")},
        {"typed beginnings: quoted, plain ones without ESCAPE",
         [](FiltroAjustes& f, ApoioAjustes&) {
             // The quote in R'5 is doubled and the leading blank of " 10" is kept; a plain
             // beginning only gets % appended. As the next case shows, a typed %, _ or backslash
             // is escaped with a backslash and ESCAPE '\' is added; [ is escaped on SQL Server
             // only.
             f.rvOriginal = "R'5";
             f.numCartao = "4000";
             f.nsuAdmin = " 10";
         },
         onde(" Aj_RV_Original LIKE 'R''5%' AND Aj_Num_Cartao LIKE '4000%' AND Conc_NSU_Admin LIKE ' 10%' ")},
        {"a typed % or _ stands for itself; [ only on SQL Server",
         [](FiltroAjustes& f, ApoioAjustes&) { f.rvOriginal = "R5%_[\\"; },
         onde(" Aj_RV_Original LIKE 'R5\\%\\_\\[\\\\%' ESCAPE '\\' "),
         onde(" Aj_RV_Original LIKE 'R5\\%\\_[\\\\%' ESCAPE '\\' ")},
        {"the open status: blanks, or Null, on both dialects",
         [](FiltroAjustes& f, ApoioAjustes&) { f.status = "  "; },
         onde(" (Aj_Conc_Admin_Mov_Financ = '  ' OR RTRIM(Aj_Conc_Admin_Mov_Financ) IS NULL) ")},
        {"CO: reconciled automatically or by hand", [](FiltroAjustes& f, ApoioAjustes&) { f.status = "CO"; },
         onde(" RTRIM(Aj_Conc_Admin_Mov_Financ) IN ('CM', '00')")},
        {"any other status", [](FiltroAjustes& f, ApoioAjustes&) { f.status = "CM"; },
         onde(" RTRIM(Aj_Conc_Admin_Mov_Financ) = 'CM' ")},
    };
    for (const Caso& c : casos)
        confere(c);
}

TEST(ConsultaAjustes, SinteticaDeCadaFiltroNosDoisDialetos)
{
    // Every synthetic case sets the view and type AL, so TA_Codigo = 'AL' is always the first
    // term.
    const auto sintetica = [](FiltroAjustes& f) {
        f.visao = VisaoAjustes::Sintetica;
        f.tipoAjuste = "AL";
    };
    const Caso casos[] = {
        {"the type alone: the head with REVISAO, the order by month",
         [&](FiltroAjustes& f, ApoioAjustes&) { sintetica(f); }, ondeSintetica(" TA_Codigo = 'AL' ")},
        {"the join of the user's administrators, then the type",
         [&](FiltroAjustes& f, ApoioAjustes& a) {
             sintetica(f);
             // The user's join comes before the type term, which then follows " AND ".
             a = usuario(true);
         },
         kSintetica + kJuntaSql + " AND  TA_Codigo = 'AL' " + kFimSintetica,
         kSintetica + kJuntaOra + " AND  TA_Codigo = 'AL' " + kFimSintetica},
        {"months as YYYY/MM text across a year; product, export, tab Detalhada ignored",
         [&](FiltroAjustes& f, ApoioAjustes&) {
             sintetica(f);
             // Only year and month survive: payment from 05/12/2023 to 01/02/2024 becomes
             // '2023/12' to '2024/02', and the adjustment period is compared on MES_MOV. Product,
             // export, transaction, original RV and original store add nothing in this view.
             f.pagamento = {true, QDate(2023, 12, 5), QDate(2024, 2, 1)};
             f.ajuste = {true, QDate(2023, 12, 1), QDate(2024, 1, 31)};
             f.produto = "CC";
             f.filtroExportacao = true;
             f.transacao = marco();
             f.rvOriginal = "R";
             f.lojaOriginal = "20";
         },
         ondeSintetica(" TA_Codigo = 'AL' AND MES_PAG BETWEEN '2023/12' AND '2024/02'AND MES_MOV BETWEEN '2023/12' AND '2024/01'")},
        {"analysed", [&](FiltroAjustes& f, ApoioAjustes&) {
             sintetica(f);
             // The analysed code is compared after RTRIM.
             f.status = "A";
         },
         ondeSintetica(" TA_Codigo = 'AL' AND RTRIM(STATUS_REVISAO) = 'A' ")},
        {"pending, one blank, on both dialects",
         [&](FiltroAjustes& f, ApoioAjustes&) {
             sintetica(f);
             // Pending is one blank, not two as in the analytic status, and Null counts as pending
             // too.
             f.status = " ";
         },
         ondeSintetica(" TA_Codigo = 'AL' AND (STATUS_REVISAO = ' ' OR RTRIM(STATUS_REVISAO) IS NULL) ")},
    };
    for (const Caso& c : casos)
        confere(c);
}

TEST(ConsultaAjustes, ExportadorQueNaoENumeroInteiro)
{
    // Text and a decimal give error 13, and the whole number 70 gives error 6.
    for (const auto& [exportador, erro] : std::vector<std::pair<QString, int>>{{"x", 13}, {"1,5", 13}, {"70", 6}}) {
        FiltroAjustes f;
        // The exporter is only read when the export filter is ticked; an earlier case shows it is
        // ignored when unticked.
        f.filtroExportacao = true;
        f.exportador = exportador;
        try {
            sqlAjustes(f, superUsuario(), kSql);
            ADD_FAILURE() << exportador.toStdString();
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.number(), erro) << exportador.toStdString();
        }
    }
}
