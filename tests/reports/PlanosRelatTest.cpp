// The prints of the reports form as the report control receives them: each
// report's parameter entries by slot in the order set, its file, title and connect string,
// and the shared conventions, as tables.

#include "platform/error/RunTimeError.h"
#include "reports/CartaRelat.h"
#include "reports/FormulasRelat.h"
#include "reports/ParametrosRelat.h"
#include "reports/PlanosRelat.h"
#include "shell/sql/FuncSQL.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace relat;

namespace {

using Entradas = std::vector<std::pair<int, QString>>;

// The two connect strings only choose the dialect of any SQL the planning functions build; the
// parameter prefix travels as its own argument, so a test can pair the "@" prefix with either
// string and still expect the same entries.
const QString kSql = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=conc");
const QString kOra = QStringLiteral("Provider=MSDAORA.1;Data Source=conc;User ID=u");
// The entry every plan ends with when the user is not kept to some administrators ("*" stands for
// all of them); comPrefixo appends it, so every expected list built through it closes with this
// entry.
const QString kAdmsTodos = QStringLiteral("@ADMINISTRADORAS_USUARIO;*;true");

// The entries with P in front of the names the comma list marks with "P".
Entradas comPrefixo(const QString& p, std::initializer_list<std::pair<int, const char*>> lista)
{
    // Builds an expected entry list: each text has "P:" swapped for the prefix, so {0,
    // "P:LOJA;-1;true"} becomes "@LOJA;-1;true" with "@" and "LOJA;-1;true" with an empty prefix,
    // while names already written as "@NOME_ADMIN" stay alike in both dialects.
    Entradas e;
    // The pairs keep the order given, not slot order, because the plans are compared as whole
    // vectors and the order the entries are set in is part of what is checked (slot 19 before slot
    // 12 in 4613, for instance).
    for (const auto& [slot, texto] : lista)
        e.emplace_back(slot, QString::fromUtf8(texto).replace(QStringLiteral("P:"), p));
    // The user's administrators always come last, after every entry the report sets, at the slot
    // kSlotAdmsUsuario holds.
    e.emplace_back(kSlotAdmsUsuario, kAdmsTodos);
    return e;
}

// One set of choices, every filter filled, shared by the tests that check where each choice lands.
FiltrosRelat escolhidos()
{
    FiltrosRelat f;
    f.loja = {QStringLiteral("11"), QStringLiteral("Filial Norte")};
    f.admin = {QStringLiteral("01"), QStringLiteral("Cartão Alfa")};
    f.produto = {QStringLiteral("CC"), QStringLiteral("Crédito")};
    // A status of two blanks is the open status: fnStatus sends it empty, so CONCIL_VENDAS is
    // expected as "CONCIL_VENDAS;;true" rather than "-1".
    f.concMV = {QStringLiteral("  "), QStringLiteral("Pendente")};
    f.concMF = {QStringLiteral("CM"), QStringLiteral("Conciliado Manualmente")};
    f.concMB = {QStringLiteral("DV"), QStringLiteral("Divergência")};
    // Exporter "3" reaches CODIGO_EXPORTADOR as "3" even though the export filter is off below.
    f.exportador = {QStringLiteral("3"), QStringLiteral("EXP SAP")};
    // The ticked first period feeds DATA_INICIAL/DATA_FINAL (01/03/2024 and "31/03/2024 "); the
    // second, February of a leap year ending on the 29th, feeds the _PAGTO pair of 4619 and the
    // _Pag pair of 4632.
    f.periodo = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
    f.periodo2 = {true, QDate(2024, 2, 1), QDate(2024, 2, 29)};
    // The filter is off but "exported" stays ticked, so 4612 and 4621 still send TIPO_EXPORTACAO 1
    // while 4617 sends 0 until filtroExportacao is set.
    f.filtroExportacao = false;
    f.exportados = true;
    f.analitico = false;
    // Plan code 3 is sent as "03" and its description uppercased, "PARCELADO", in the
    // @DESCTIPOPLANO entry.
    f.plano = {2, 3, QStringLiteral("Parcelado")};
    return f;
}

} // namespace

TEST(ParametrosRelat, SharedConventions)
{
    // fnParametro joins name, value and "true" with semicolons, keeping the name as given.
    EXPECT_EQ(fnParametro("@LOJA", "-1"), "@LOJA;-1;true");
    // The third argument puts one blank after the value; every DATA_FINAL entry in this file
    // carries it ("12/12/2080 ;true").
    EXPECT_EQ(fnParametro("DATA_FINAL", "12/12/2080", true), "DATA_FINAL;12/12/2080 ;true");
    // Only an empty code means "all" and becomes "-1"; a real code such as "0" passes unchanged.
    EXPECT_EQ(fnOuTodos(""), "-1");
    EXPECT_EQ(fnOuTodos("0"), "0");
    // Status codes are trimmed: empty is "all" ("-1"), two blanks trim to the empty open status, "
    // CM " trims to "CM".
    EXPECT_EQ(fnStatus(""), "-1");
    EXPECT_EQ(fnStatus("  "), "") << "the open status is a choice, sent empty";
    EXPECT_EQ(fnStatus(" CM "), "CM");
    // An unticked period ignores its dates: the start falls back to 01/01/1900 and the end to
    // 12/12/2080; a ticked one gives its date as dd/MM/yyyy (03/01/2024 for 3 January).
    EXPECT_EQ(fnInicio({false, QDate(2024, 1, 2), QDate(2024, 1, 3)}), "01/01/1900");
    EXPECT_EQ(fnFim({false, QDate(2024, 1, 2), QDate(2024, 1, 3)}), "12/12/2080");
    EXPECT_EQ(fnFim({true, QDate(2024, 1, 2), QDate(2024, 1, 3)}), "03/01/2024");
    // No plan chosen sends "-1"; a chosen code is padded to two digits, so 3 gives "03" and 12
    // stays "12"; the prefix goes before TIPO_PLANO as with the other names.
    EXPECT_EQ(fnEntradaTipoPlano("@", {}), "@TIPO_PLANO;-1;true");
    EXPECT_EQ(fnEntradaTipoPlano("", {0, 3, "x"}), "TIPO_PLANO;03;true");
    EXPECT_EQ(fnEntradaTipoPlano("", {0, 12, "x"}), "TIPO_PLANO;12;true") << "two digits, as the plan's code";

    // fnEscala4 turns a value read from the database into whole ten-thousandths: 1234.56 gives
    // 12345600, the text "12.3" gives 123000, a null gives 0, and -0.00005 reaches -1 while
    // 0.00004 reaches 0, so a half ten-thousandth rounds away from zero.
    const struct {
        QVariant lido;
        qint64 escala4;
    } lidos[] = {{QVariant(), 0}, {QVariant(1234.56), 12345600}, {QVariant(-0.5), -5000}, {QVariant("12.3"), 123000},
                 {QVariant("-0.00005"), -1}, {QVariant("0.00004"), 0}, {QVariant(qlonglong(7)), 70000},
                 {QVariant("92233720368547.7580"), Q_INT64_C(922337203685477580)}};
    for (const auto& l : lidos)
        EXPECT_EQ(fnEscala4(l.lido), l.escala4) << l.lido.toString().toStdString();
    // Text that is not a number throws a RunTimeError instead of reading as zero.
    EXPECT_THROW(fnEscala4(QVariant("abc")), RunTimeError);
    EXPECT_THROW(fnEscala4(QVariant("123456789012345.5")), RunTimeError) << "beyond what the amount holds";

    // fnValor prints ten-thousandths with two decimals: 12345678 is 1234.5678, printed "1234.57";
    // -49 is -0.0049, printed "0.00" with no minus sign; the smallest qint64 still prints, as
    // "-922337203685477.58".
    const struct {
        qint64 valor;
        const char* texto;
    } valores[] = {{0, "0.00"}, {12345678, "1234.57"}, {-5000, "-0.50"}, {-49, "0.00"}, {1234500, "123.45"},
                   {std::numeric_limits<qint64>::min(), "-922337203685477.58"}};
    for (const auto& v : valores)
        EXPECT_EQ(fnValor(v.valor), v.texto) << v.valor;
}

// Nothing chosen, periods unticked: every report's entries, slot by slot, in both
// dialects; "-1" for all, the defaults of the periods, the "@" names kept.
TEST(PlanosRelat, NothingChosenInBothDialects)
{
    // Both passes use the SQL Server connect string; only the prefix changes, so any difference
    // between them comes from the prefix alone.
    for (const QString& p : {QStringLiteral("@"), QString()}) {
        // Default filters: every combo empty and both periods unticked.
        FiltrosRelat f;
        // Each report's code, file, title and full entry list; the unticked end date of 4611 and
        // 4615 is expected as "01/01/1900 " while the others get "12/12/2080 ".
        const struct {
            int codigo;
            const char* arquivo;
            const char* titulo;
            Entradas esperadas;
        } casos[] = {
            {4611, "REL_CR_SINTETICO_TRANSACOES_POR_PRODUTO", "Relatório Sintético de Transações",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:ADMINISTRADORA;-1;true"}, {2, "P:MEIO_PAGAMENTO;-1;true"},
                            {3, "P:DATA_INICIAL;01/01/1900;true"}, {4, "P:DATA_FINAL;01/01/1900 ;true"}, {5, "@NOME_ADMIN;;true"},
                            {6, "@NOME_LOJA;;true"}, {7, "@NOME_PRODUTO;;true"}, {8, "P:TIPO_PLANO;-1;true"}, {9, "@DESCTIPOPLANO;;true"},
                            {10, "P:CONCIL_VENDAS;-1;true"}, {11, "P:NOME_CONCIL_VENDAS;;true"}, {12, "P:POR_DATA_TRANS;1;true"}})},
            {4612, "REL_CR_ESTRATIFICACAO_TIPO", "Relatório de Estratificação Movimentações por Tipo",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_INICIAL;01/01/1900;true"}, {2, "P:DATA_FINAL;12/12/2080 ;true"},
                            {3, "P:ADMINISTRADORA;-1;true"}, {4, "P:STATUS_EXPORTACAO;0;true"}, {5, "P:MEIO_PAGAMENTO;-1;true"},
                            {6, "P:TIPO_EXPORTACAO;0;true"}, {7, "P:CODIGO_EXPORTADOR;-1;true"}, {8, "P:CONCIL_VENDAS;-1;true"},
                            {9, "P:CONCIL_FINANC;-1;true"}, {10, "P:CONCIL_BANCO;-1;true"}, {11, "@NOME_ADMIN;;true"},
                            {12, "@NOME_LOJA;;true"}, {13, "@NOME_PRODUTO;;true"}, {14, "@NOME_CONCIL_VENDAS;;true"},
                            {15, "@NOME_CONCIL_FINANC;;true"}, {16, "@NOME_CONCIL_BANCO;;true"}, {17, "@NOME_EXPORT;;true"},
                            {18, "P:TIPO_PLANO;-1;true"}, {19, "@DESCTIPOPLANO;;true"}, {20, "P:POR_DATA_TRANSACAO;1;true"}})},
            {4613, "REL_CR_DIF_PAGAMENTOS", "Relatório de Identificação das diferenças de pagamentos",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_INICIAL;01/01/1900;true"}, {2, "P:DATA_FINAL;12/12/2080 ;true"},
                            {3, "P:ADMINISTRADORA;-1;true"}, {4, "P:STATUS_EXPORTACAO;0;true"}, {5, "P:MEIO_PAGAMENTO;-1;true"},
                            {6, "P:TIPO_RELATORIO;A;true"}, {7, "P:TIPO_EXPORTACAO;0;true"}, {8, "P:CODIGO_EXPORTADOR;-1;true"},
                            {9, "P:CONCIL_VENDAS;-1;true"}, {10, "P:CONCIL_FINANC;-1;true"}, {11, "P:CONCIL_BANCO;-1;true"},
                            {19, "P:TIPO_PLANO;-1;true"}, {12, "@NOME_ADMIN;;true"}, {13, "@NOME_LOJA;;true"}, {14, "@NOME_PRODUTO;;true"},
                            {15, "@NOME_CONCIL_VENDAS;;true"}, {16, "@NOME_CONCIL_FINANC;;true"}, {17, "@NOME_CONCIL_BANCO;;true"},
                            {18, "@NOME_EXPORT;;true"}, {20, "@DESCTIPOPLANO;;true"}})},
            {4614, "REL_CR_ANTECIPACOES", "Relatório de Antecipações de Crédito Efetuadas",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_INICIAL;01/01/1900;true"}, {2, "P:DATA_FINAL;12/12/2080 ;true"},
                            {3, "P:ADMINISTRADORA;-1;true"}, {6, "P:TIPO_RELATORIO;A;true"}, {12, "@NOME_ADMIN;;true"},
                            {13, "@NOME_LOJA;;true"}})},
            {4615, "REL_CR_CRED_DEB_ADMIN_ANALITICO", "Relatório de Débito / Crédito Enviados pela Administradora",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:ADMINISTRADORA;-1;true"}, {2, "P:MEIO_PAGAMENTO;-1;true"},
                            {3, "P:DATA_INICIAL;01/01/1900;true"}, {4, "P:DATA_FINAL;01/01/1900 ;true"}, {5, "@NOME_ADMIN;;true"},
                            {6, "@NOME_LOJA;;true"}, {7, "@NOME_PRODUTO;;true"}})},
            {4616, "REL_CR_CONCIL_EFETUADAS_ANALITICO_LOJ", "Relatório de Conciliações Efetuadas Visão Lojas",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_INICIAL;01/01/1900;true"}, {2, "P:DATA_FINAL;12/12/2080 ;true"},
                            {3, "P:ADMINISTRADORA;-1;true"}, {4, "P:MEIO_PAGAMENTO;-1;true"}, {5, "P:STATUS_EXPORTACAO;0;true"},
                            {6, "P:TIPO_EXPORTACAO;0;true"}, {7, "P:CODIGO_EXPORTADOR;-1;true"}, {8, "P:CONCIL_VENDAS;-1;true"},
                            {9, "P:CONCIL_FINANC;-1;true"}, {10, "P:CONCIL_BANCO;-1;true"}, {18, "P:TIPO_PLANO;-1;true"},
                            {11, "@NOME_ADMIN;;true"}, {12, "@NOME_LOJA;;true"}, {13, "@NOME_PRODUTO;;true"},
                            {14, "@NOME_CONCIL_VENDAS;;true"}, {15, "@NOME_CONCIL_FINANC;;true"}, {16, "@NOME_CONCIL_BANCO;;true"},
                            {17, "@NOME_EXPORT;;true"}, {19, "@DESCTIPOPLANO;;true"}})},
            {4619, "REL_CR_CONCIL_PENDENTES", "Relatório de Pendências de Conciliação",
             comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:ADMINISTRADORA;-1;true"}, {2, "P:MEIO_PAGAMENTO;-1;true"},
                            {3, "P:DATA_INICIAL_PAGTO;01/01/1900;true"}, {4, "P:DATA_FINAL_PAGTO;12/12/2080 ;true"},
                            {5, "P:DATA_INICIAL_VENC;01/01/1900;true"}, {6, "P:DATA_FINAL_VENC;12/12/2080 ;true"},
                            {7, "P:TIPO_RELATORIO;A;true"}, {11, "P:TIPO_PLANO;-1;true"}, {8, "@NOME_ADMIN;;true"},
                            {9, "@NOME_LOJA;;true"}, {10, "@NOME_PRODUTO;;true"}, {12, "@DESCTIPOPLANO;;true"}})},
        };
        // Every report of the table is planned with the same empty filters and no list of the
        // user's administrators.
        for (const auto& c : casos) {
            // Labels any failure with the report's code, since the table holds several reports.
            SCOPED_TRACE(c.codigo);
            // The last argument is the user's administrators; std::nullopt stands for a user kept
            // to none, which gives the "*" entry that comPrefixo appends.
            const PlanoRelatorio plano = fnPlanoRelatorio(c.codigo, f, p, kSql, std::nullopt);
            EXPECT_EQ(plano.arquivo, c.arquivo);
            // An absent title reads "(none)", so a report that lost its title fails against the
            // expected text rather than comparing empty.
            EXPECT_EQ(plano.titulo.value_or("(none)"), QString::fromUtf8(c.titulo));
            EXPECT_EQ(plano.parametros, c.esperadas);
            // These reports are fed through their parameters alone: no formulas and no SQL text of
            // their own.
            EXPECT_TRUE(plano.formulas.empty());
            EXPECT_TRUE(plano.sql.isEmpty());
            EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::DSN);
        }
    }
}

// With every filter chosen: codes, trimmed statuses, names as shown, plan "03", the
// layout letter or file, the date basis; the user's administrators last.
TEST(PlanosRelat, ChosenFiltersReachTheirSlots)
{
    // Starts from the full choices and turns the transaction-date basis off and the date grouping
    // on.
    FiltrosRelat f = escolhidos();
    // With porDataTrans off, POR_DATA_TRANS and POR_DATA_TRANSACAO go as "0".
    f.porDataTrans = false;
    // The date grouping makes 4612 print from its _DATA file.
    f.quebraData = true;
    // A user kept to administrator "01"; the list is sent between bars, "|01|".
    const AdmsUsuario ana = QStringList{QStringLiteral("01")};

    // Empty prefix with the Oracle string: every name bare except the @NOME_ and @DESCTIPOPLANO
    // entries, which keep their "@".
    PlanoRelatorio p = fnPlanoRelatorio(4611, f, "", kOra, ana);
    EXPECT_EQ(p.parametros, (Entradas{{0, "LOJA;11;true"}, {1, "ADMINISTRADORA;01;true"}, {2, "MEIO_PAGAMENTO;CC;true"},
                                      {3, "DATA_INICIAL;01/03/2024;true"}, {4, "DATA_FINAL;31/03/2024 ;true"},
                                      {5, "@NOME_ADMIN;Cartão Alfa;true"}, {6, "@NOME_LOJA;Filial Norte;true"},
                                      {7, "@NOME_PRODUTO;Crédito;true"}, {8, "TIPO_PLANO;03;true"}, {9, "@DESCTIPOPLANO;PARCELADO;true"},
                                      {10, "CONCIL_VENDAS;;true"}, {11, "NOME_CONCIL_VENDAS;Pendente;true"}, {12, "POR_DATA_TRANS;0;true"},
                                      {kSlotAdmsUsuario, "@ADMINISTRADORAS_USUARIO;|01|;true"}}));

    // An empty list (a user linked to no administrator) is still a list, so it is sent as "||"
    // instead of "*".
    p = fnPlanoRelatorio(4612, f, "@", kSql, QStringList{});
    EXPECT_EQ(p.arquivo, "REL_CR_ESTRATIFICACAO_TIPO_DATA");
    // Indexes here are positions in the vector; for 4612 they match the slots, since its entries
    // are set in slot order.
    EXPECT_EQ(p.parametros[6].second, "@TIPO_EXPORTACAO;1;true") << "sent as the panel holds it, the filter off";
    EXPECT_EQ(p.parametros[7].second, "@CODIGO_EXPORTADOR;3;true");
    EXPECT_EQ(p.parametros[8].second, "@CONCIL_VENDAS;;true");
    EXPECT_EQ(p.parametros[9].second, "@CONCIL_FINANC;CM;true");
    EXPECT_EQ(p.parametros[20].second, "@POR_DATA_TRANSACAO;0;true");
    EXPECT_EQ(p.parametros.back().second, "@ADMINISTRADORAS_USUARIO;||;true") << "a user linked to none";

    // In 4613 the plan type is set before the names, so position 12 holds slot 19 and the
    // description sits at position 20 with slot 20.
    p = fnPlanoRelatorio(4613, f, "@", kSql, std::nullopt);
    EXPECT_EQ(p.parametros[6].second, "@TIPO_RELATORIO;S;true");
    EXPECT_EQ(p.parametros[12], (std::pair<int, QString>{19, "@TIPO_PLANO;03;true"}));
    EXPECT_EQ(p.parametros[20], (std::pair<int, QString>{20, "@DESCTIPOPLANO;PARCELADO;true"}));

    // 4614 has no slots 4 and 5, so TIPO_RELATORIO, at slot 6, is the fifth entry, position 4.
    p = fnPlanoRelatorio(4614, f, "@", kSql, std::nullopt);
    EXPECT_EQ(p.arquivo, "REL_CR_ANTECIPACOES") << "one file for both layouts";
    EXPECT_EQ(p.parametros[4].second, "@TIPO_RELATORIO;S;true");

    // The period unticked again, for the reports below.
    f.periodo.ativo = false;
    // With analitico off, 4615 prints from its _SINTETICO file, and its unticked end date is
    // "01/01/1900 " as when nothing is chosen.
    p = fnPlanoRelatorio(4615, f, "", kOra, std::nullopt);
    EXPECT_EQ(p.arquivo, "REL_CR_CRED_DEB_ADMIN_SINTETICO");
    EXPECT_EQ(p.parametros[3].second, "DATA_INICIAL;01/01/1900;true");
    EXPECT_EQ(p.parametros[4].second, "DATA_FINAL;01/01/1900 ;true");

    // 4619: "Período de Movimento" feeds the _PAGTO pair, "Período de Pagamento" the _VENC pair.
    p = fnPlanoRelatorio(4619, f, "", kOra, std::nullopt);
    // The period still ticked here is the second one (February 2024), so only the _PAGTO pair
    // carries dates; the _VENC pair falls back to its defaults.
    EXPECT_EQ(p.parametros[3].second, "DATA_INICIAL_PAGTO;01/02/2024;true");
    EXPECT_EQ(p.parametros[4].second, "DATA_FINAL_PAGTO;29/02/2024 ;true");
    EXPECT_EQ(p.parametros[5].second, "DATA_INICIAL_VENC;01/01/1900;true");
    EXPECT_EQ(p.parametros[6].second, "DATA_FINAL_VENC;12/12/2080 ;true");
    EXPECT_EQ(p.parametros[7].second, "TIPO_RELATORIO;S;true");
    EXPECT_EQ(p.arquivo, "REL_CR_CONCIL_PENDENTES");
}

// The three reconciliations-performed reports: files, titles, the order of slots 4 and 5,
// and the export values that 4617 reads only with the filter on.
TEST(PlanosRelat, ReconciliationsPerformedDifferOnlyWhereTheyShould)
{
    // Full choices with analitico off, so each report prints from its _SINTETICO file.
    FiltrosRelat f = escolhidos();
    // Per report: its synthetic file, its title, what slot 4 holds and the two export entries it
    // sends.
    const struct {
        int codigo;
        const char* sintetico;
        const char* titulo;
        const char* slot4;
        const char* tipo;
        const char* exportador;
    } casos[] = {
        {4616, "REL_CR_CONCIL_EFETUADAS_SINTETICO_LOJ", "Relatório de Conciliações Efetuadas Visão Lojas", "@MEIO_PAGAMENTO;CC;true",
         "@TIPO_EXPORTACAO;1;true", "@CODIGO_EXPORTADOR;3;true"},
        {4617, "REL_CR_CONCIL_EFETUADAS_SINTETICO_ADM", "Relatório de Conciliações Efetuadas Visão Administradoras",
         "@STATUS_EXPORTACAO;0;true", "@TIPO_EXPORTACAO;0;true", "@CODIGO_EXPORTADOR;-1;true"},
        {4618, "REL_CR_CONCIL_EFETUADAS_SINTETICO_MOTIVO", "Relatório de Conciliações Efetuadas Visão Motivo", "@STATUS_EXPORTACAO;0;true",
         "@TIPO_EXPORTACAO;1;true", "@CODIGO_EXPORTADOR;3;true"},
    };
    // f.analitico is flipped and put back inside each pass, so every report starts from the same
    // filters.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const PlanoRelatorio p = fnPlanoRelatorio(c.codigo, f, "@", kSql, std::nullopt);
        EXPECT_EQ(p.arquivo, c.sintetico);
        EXPECT_EQ(p.titulo.value_or(""), QString::fromUtf8(c.titulo));
        // Slot 4 is where the three differ: 4616 sends the payment means there, the other two the
        // export status.
        EXPECT_EQ(p.parametros[4], (std::pair<int, QString>{4, c.slot4}));
        // 4617 reads the export values only with the filter on, so with it off it sends 0 and -1;
        // 4616 and 4618 send the panel's 1 and 3 regardless.
        EXPECT_EQ(p.parametros[6], (std::pair<int, QString>{6, c.tipo}));
        EXPECT_EQ(p.parametros[7], (std::pair<int, QString>{7, c.exportador}));
        EXPECT_EQ(p.parametros[8].second, "@CONCIL_VENDAS;;true");
        // The plan type is set before the names, so position 11 holds slot 18 in all three.
        EXPECT_EQ(p.parametros[11], (std::pair<int, QString>{18, "@TIPO_PLANO;03;true"}));
        EXPECT_EQ(p.parametros[19], (std::pair<int, QString>{19, "@DESCTIPOPLANO;PARCELADO;true"}));
        // Twenty slots (0 to 19) plus the user's administrators make 21 entries.
        EXPECT_EQ(p.parametros.size(), 21u);
        // Ticking analitico swaps the file for the analytic one of the same report.
        f.analitico = true;
        EXPECT_TRUE(fnPlanoRelatorio(c.codigo, f, "@", kSql, std::nullopt).arquivo.contains("_ANALITICO_"));
        f.analitico = false;
    }
    // Only with the filter on does 4617 send the panel's "exported" choice, 1.
    f.filtroExportacao = true;
    EXPECT_EQ(fnPlanoRelatorio(4617, f, "", kOra, std::nullopt).parametros[6].second, "TIPO_EXPORTACAO;1;true");
}

// The value-range report: its SQL text in both dialects, its formulas, the mends (typed
// amounts, the interval as a number, names quoted, a store without a hierarchy, the whole
// last day, the user's administrators).
TEST(PlanosRelat, ValueRangeQueryAndFormulas)
{
    // The status condition closes every WHERE of 4610, whatever else is chosen.
    const QString status = QStringLiteral("(CSint_Conc_Loja_Tef IN ('00', 'CM') OR Conc_Admin_Mov_Vendas IN ('00', 'CM'))");
    // The same filters in both dialects; only fnSQLEntreDatas and the prefix vary with the connect
    // string.
    for (const QString& cs : {kSql, kOra}) {
        FiltrosRelat f;
        // An interval of "0" yields no ValorSalto formula: only slots 0 and 6 are expected.
        f.intervalo = QStringLiteral("0");
        // The prefix comes from the connect string here, though 4610 sends no parameters, so it
        // shows nowhere in the plan.
        PlanoRelatorio p = fnPlanoRelatorio(4610, f, fnPrefixoParametro(cs), cs, std::nullopt);
        EXPECT_EQ(p.arquivo, "REL_CR_CONCIL_VALORES");
        EXPECT_FALSE(p.titulo);
        EXPECT_EQ(p.conexao, PlanoRelatorio::Conexao::Relatorio);
        // The report gets the whole query instead of parameters, through the report's own
        // connection.
        EXPECT_TRUE(p.parametros.empty());
        EXPECT_EQ(p.sql, "SELECT * FROM VW_Concil_Sintetica_GRID WHERE " + status);
        // With nothing chosen the plan's description still gets a formula, reading "(SEM FILTRO)".
        EXPECT_EQ(p.formulas, (Entradas{{0, "sistema = 'ZWQ - TALVORA'"}, {6, "DescTipoPlano = '(SEM FILTRO)'"}}));

        // Quotes in names are doubled inside the formula texts: "D'Ávila" becomes 'D''Ávila'.
        f.loja = {QStringLiteral("20"), QStringLiteral("D'Ávila")};
        // A hierarchy of one blank counts as none, so the store's own number is used:
        // "Loj_Numero_Loja in (20)".
        f.hierarquiaLoja = QStringLiteral(" ");
        f.admin = {QStringLiteral("01"), QStringLiteral("Cartão 'Alfa'")};
        f.periodo = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
        f.valores = true;
        // Amounts typed with dot thousands and comma decimals reach the SQL as plain decimals, as
        // typed: "1.000,50" becomes 1000.50 and "2.000,5" becomes 2000.5; the FiltroValores
        // formula keeps the typed text.
        f.valorInic = QStringLiteral("1.000,50");
        f.valorFim = QStringLiteral("2.000,5");
        // "250,5" reaches the ValorSalto formula as 250.5.
        f.intervalo = QStringLiteral("250,5");
        // Plan code 2 is compared as '02' in the SQL, and its description is sent in the case
        // typed.
        f.plano = {1, 2, QStringLiteral("Pré-Datado")};
        // The user's administrators close the query as an IN list, the quote in "0'2" doubled to
        // '0''2'.
        p = fnPlanoRelatorio(4610, f, fnPrefixoParametro(cs), cs, QStringList{QStringLiteral("01"), QStringLiteral("0'2")});
        // Conditions in order: administrator, store, the whole-day period on the transaction date,
        // the amounts, the status, the plan, the user's administrators.
        EXPECT_EQ(p.sql, "SELECT * FROM VW_Concil_Sintetica_GRID WHERE Adm_Codigo_Admin = '01' AND Loj_Numero_Loja in (20) AND "
                             + fnSQLEntreDatas(cs, "Conc_Data_Transacao", QDateTime(QDate(2024, 3, 1), QTime()),
                                               QDateTime(QDate(2024, 3, 31), QTime()), true)
                             + " AND Valor_Valido BETWEEN 1000.50 AND 2000.5 AND " + status
                             + " AND CSint_Tipo_Plano = '02' AND Adm_Codigo_Admin IN ('01','0''2')");
        EXPECT_EQ(p.formulas, (Entradas{{0, "sistema = 'ZWQ - TALVORA'"},
                                        {1, "ValorSalto = 250.5"},
                                        {2, "FiltroAdmin = 'Cartão ''Alfa'''"},
                                        {3, "FiltroLoja = 'D''Ávila'"},
                                        {4, "FiltroValores = 'DE 1.000,50, ATÉ 2.000,5'"},
                                        {5, "FiltroPeriodo = 'DE 01/03/2024, ATÉ 31/03/2024'"},
                                        {6, "DescTipoPlano = 'Pré-Datado'"}}));
        // A hierarchy list replaces the single store inside the IN list.
        f.hierarquiaLoja = QStringLiteral("20,21");
        EXPECT_TRUE(fnPlanoRelatorio(4610, f, "", cs, std::nullopt).sql.contains("Loj_Numero_Loja in (20,21)"));
        // An interval that is no number sends no ValorSalto, so the first formula after sistema is
        // slot 2, FiltroAdmin.
        f.intervalo = QStringLiteral("abc");
        EXPECT_EQ(fnPlanoRelatorio(4610, f, "", cs, std::nullopt).formulas[1].first, 2) << "no interval that is no number";
    }
}

// The aging: the last level's date forward or back from the base, the days with three
// digits, the fixed total, every entry ending ";true"; nothing chosen sends "-1".
TEST(PlanosRelat, AgingLevelsAndEntries)
{
    // Per case: days per level, number of levels, overdue or not, the expected last-level date and
    // the days as sent.
    const struct {
        const char* dias;
        const char* niveis;
        bool vencido;
        const char* fim;
        const char* diasRange;
    } casos[] = {
        {"30", "12", false, "26/12/2024", "030"},
        {"30", "12", true, "06/01/2023", "030"},
        {"1", "12", false, "13/01/2024", "001"},
        {"99", "15", true, "08/12/2019", "099"},
    };
    // Both prefixes, each over all four cases.
    for (const QString& p : {QStringLiteral("@"), QString()}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.dias) + " x " + c.niveis);
            FiltrosRelat f;
            // The last level lies days × levels from this base: 30 × 12 = 360 days gives
            // 26/12/2024 forward (2024 is a leap year) and 06/01/2023 back; 1 × 12 gives
            // 13/01/2024.
            f.dataBase = QDate(2024, 1, 1);
            f.diasNivel = c.dias;
            f.qtdNiveis = c.niveis;
            f.vencido = c.vencido;
            // 4627 with nothing else chosen: store, administrator and product "-1", adjustments
            // "0", the total fixed at "1.00".
            const PlanoRelatorio plano = fnPlanoRelatorio(4627, f, p, kSql, std::nullopt);
            EXPECT_EQ(plano.arquivo, "REL_CR_AGING_EM_ABERTO");
            EXPECT_EQ(plano.titulo.value_or(""), "Relatório de Aging em Aberto com Data Pré-fixada");
            EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::DSN);
            EXPECT_TRUE(plano.formulas.empty());
            EXPECT_EQ(plano.parametros,
                      comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_BASE;01/01/2024;true"},
                                     {2, QString("P:DATA_FINAL;%1;true").arg(c.fim).toUtf8().constData()},
                                     {3, "P:ADMINISTRADORA;-1;true"}, {4, "P:INCLUI_AJUSTES;0;true"}, {5, "P:PRODUTO;-1;true"},
                                     {6, QString("P:DIAS_RANGE;%1;true").arg(c.diasRange).toUtf8().constData()},
                                     {7, QString("P:TIPO_AGING;%1;true").arg(c.vencido ? 1 : 0).toUtf8().constData()},
                                     {8, "@NOME_ADMIN;;true"}, {9, "@NOME_LOJA;;true"}, {10, "@NOME_PRODUTO;;true"},
                                     {11, "@VALOR_TOTAL;1.00;true"}}));
        }
    }
    // Full choices with a two-level aging and adjustments ticked, for an Oracle user kept to
    // administrator "01".
    FiltrosRelat f = escolhidos();
    f.dataBase = QDate(2024, 3, 25);
    f.diasNivel = QStringLiteral("30");
    f.qtdNiveis = QStringLiteral("2");
    // Adjustments ticked send INCLUI_AJUSTES as "1".
    f.ajustes = true;
    const PlanoRelatorio plano = fnPlanoRelatorio(4627, f, "", kOra, QStringList{QStringLiteral("01")});
    EXPECT_EQ(plano.parametros[0].second, "LOJA;11;true");
    EXPECT_EQ(plano.parametros[3].second, "ADMINISTRADORA;01;true");
    EXPECT_EQ(plano.parametros[4].second, "INCLUI_AJUSTES;1;true");
    // 4627 sends the product under PRODUTO, not MEIO_PAGAMENTO as other reports do.
    EXPECT_EQ(plano.parametros[5].second, "PRODUTO;CC;true");
    EXPECT_EQ(plano.parametros[8].second, "@NOME_ADMIN;Cartão Alfa;true");
    EXPECT_EQ(plano.parametros[10].second, "@NOME_PRODUTO;Crédito;true");
    EXPECT_EQ(plano.parametros.back().second, "@ADMINISTRADORAS_USUARIO;|01|;true");

    // fnNumeroNivel accepts digits with leading blanks (" 7" is 7) and zero, but gives nothing for
    // empty or blank text, trailing letters or a minus sign.
    const struct {
        const char* texto;
        std::optional<int> numero;
    } niveis[] = {{"12", 12}, {" 7", 7}, {"0", 0}, {"", std::nullopt}, {"  ", std::nullopt}, {"1a", std::nullopt}, {"-3", std::nullopt}};
    for (const auto& n : niveis)
        EXPECT_EQ(fnNumeroNivel(n.texto), n.numero) << n.texto;
}

// The payment delay and the justification report, nothing chosen then everything, in both
// dialects: mixed-case names, the ten years ahead from 29 February, the payment period's
// end defaulting to its start, the movement type's code.
TEST(PlanosRelat, PaymentDelayAndJustification)
{
    // Both prefixes; the base date fills DATA_BASE of 4628, and "today" sets the default end of
    // 4632's period.
    for (const QString& p : {QStringLiteral("@"), QString()}) {
        FiltrosRelat f;
        f.dataBase = QDate(2024, 3, 25);
        // Ten years from 29 February 2024 land on 28/02/2034, since 2034 has no 29 February.
        f.hoje = QDate(2024, 2, 29);
        // 4628 sends only the store, the base date, the administrator and the two names.
        PlanoRelatorio plano = fnPlanoRelatorio(4628, f, p, kSql, std::nullopt);
        EXPECT_EQ(plano.arquivo, "REL_CR_ATRASO_PAGAMENTO_ADM");
        EXPECT_EQ(plano.titulo.value_or(""), "Relatório de Atraso do Pagamento pela Administradora");
        EXPECT_EQ(plano.parametros, comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_BASE;25/03/2024;true"},
                                                   {2, "P:ADMINISTRADORA;-1;true"}, {3, "@NOME_ADMIN;;true"}, {4, "@NOME_LOJA;;true"}}));

        // 4632 writes its names in mixed case and carries the sistema formula on top of its
        // entries.
        plano = fnPlanoRelatorio(4632, f, p, kSql, std::nullopt);
        EXPECT_EQ(plano.arquivo, "REL_CR_CONCIL_POR_JUSTIFICATIVA");
        EXPECT_EQ(plano.titulo.value_or(""), "Relatório de Conciliações Manuais por Justificativa");
        EXPECT_EQ(plano.formulas, (Entradas{{0, "sistema = 'ZWQ - TALVORA'"}}));
        EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::DSN);
        EXPECT_EQ(plano.parametros,
                  comPrefixo(p, {{0, "P:Data_Inicial;01/01/1900;true"}, {1, "P:Data_Final;28/02/2034 ;true"}, {2, "P:Loja;-1;true"},
                                 {3, "P:Administradora;-1;true"}, {4, "P:Justificativa;-1;true"}, {5, "P:Tipo_Registro;0;true"},
                                 {6, "@NOME_ADMIN;;true"}, {7, "@NOME_LOJA;;true"}, {8, "@NOME_JUST;;true"},
                                 {9, "P:Data_Inicial_Pag;01/01/1900;true"}, {10, "P:Data_Final_Pag;01/01/1900 ;true"},
                                 {11, "P:Tipo_Conciliacao;-1;true"}, {12, "@NOME_TIPO_CONCIL;;true"}}));
    }
    // Full choices plus a justification; adjustments ticked send Tipo_Registro as "1" instead of
    // "0".
    FiltrosRelat f = escolhidos();
    f.justificativa = {QStringLiteral("1"), QStringLiteral("Acordo")};
    f.ajustes = true;
    // The code expected for each reconciliation type index: 0 to 4 give "MV" to "LT", index 5
    // sends an empty code.
    const char* const tipos[] = {"MV", "MF", "MB", "EF", "LT", ""};
    for (int i = 0; i < 6; ++i) {
        f.tipoConciliacao = i;
        // Only the case with index 3 carries a description, so only its @NOME_TIPO_CONCIL entry is
        // checked in full.
        f.textoTipoConciliacao = i == 3 ? QStringLiteral("Evento Futuro") : QString();
        const PlanoRelatorio plano = fnPlanoRelatorio(4632, f, "", kOra, std::nullopt);
        EXPECT_EQ(plano.parametros[11].second, QStringLiteral("Tipo_Conciliacao;%1;true").arg(QLatin1String(tipos[i])));
        // The whole list is compared once, for "EF"; the other indexes check only the code entry.
        if (i != 3)
            continue;
        EXPECT_EQ(plano.parametros, comPrefixo("", {{0, "Data_Inicial;01/03/2024;true"}, {1, "Data_Final;31/03/2024 ;true"},
                                                    {2, "Loja;11;true"}, {3, "Administradora;01;true"}, {4, "Justificativa;1;true"},
                                                    {5, "Tipo_Registro;1;true"}, {6, "@NOME_ADMIN;Cartão Alfa;true"},
                                                    {7, "@NOME_LOJA;Filial Norte;true"}, {8, "@NOME_JUST;Acordo;true"},
                                                    {9, "Data_Inicial_Pag;01/02/2024;true"}, {10, "Data_Final_Pag;29/02/2024 ;true"},
                                                    {11, "Tipo_Conciliacao;EF;true"}, {12, "@NOME_TIPO_CONCIL;Evento Futuro;true"}}));
    }
}

// 4625: its entries in the order set, the file by the grouping, the total as it was worked
// out; a plan of two digits reaches the total's SQL and the parameter alike.
TEST(PlanosRelat, InstalmentSalesEntries)
{
    for (const QString& p : {QStringLiteral("@"), QString()}) {
        FiltrosRelat f;
        // The worked-out total is in ten-thousandths: -1234500 prints through the same rule as
        // fnValor, as "-123.45".
        f.totalVendas = -1234500;
        PlanoRelatorio plano = fnPlanoRelatorio(4625, f, p, kSql, std::nullopt);
        EXPECT_EQ(plano.arquivo, "REL_CR_VENDAS_PARCELADAS");
        EXPECT_EQ(plano.titulo.value_or(""), "Relatório de Vendas Parceladas");
        EXPECT_TRUE(plano.formulas.empty());
        // 4625 sets slots 20 and 21 before the names and 22 and 23 after them; slot 6 is never
        // sent.
        EXPECT_EQ(plano.parametros,
                  comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:DATA_INICIAL;01/01/1900;true"}, {2, "P:DATA_FINAL;12/12/2080 ;true"},
                                 {3, "P:ADMINISTRADORA;-1;true"}, {4, "P:STATUS_EXPORTACAO;0;true"}, {5, "P:PRODUTO;-1;true"},
                                 {7, "P:TIPO_EXPORTACAO;0;true"}, {8, "P:CODIGO_EXPORTADOR;-1;true"}, {9, "P:CONCIL_VENDAS;-1;true"},
                                 {10, "P:CONCIL_FINANC;-1;true"}, {11, "P:CONCIL_BANCO;-1;true"}, {20, "P:TIPO_PLANO;-1;true"},
                                 {21, "P:NUMERO_PARCELAS;0;true"}, {12, "@NOME_ADMIN;;true"}, {13, "@NOME_LOJA;;true"},
                                 {14, "@NOME_PRODUTO;;true"}, {15, "@NOME_CONCIL_VENDAS;;true"}, {16, "@NOME_CONCIL_FINANC;;true"},
                                 {17, "@NOME_CONCIL_BANCO;;true"}, {18, "@NOME_EXPORT;;true"}, {19, "@DESCTIPOPLANO;;true"},
                                 {22, "P:VALOR_TOTAL;-123.45;true"}, {23, "P:POR_DATA_TRANSACAO;1;true"}}));
        // Full choices, grouped by store, on the accounting date, one instalment and plan 12.
        f = escolhidos();
        // Grouping by store switches to the _LOJA file.
        f.porLoja = true;
        f.porDataTrans = false;
        // One instalment is sent as "0", the same as no choice.
        f.parcelas = 1;
        // Plan 12 is sent "12" unpadded, and "Doze" is uppercased to "DOZE" in the description.
        f.plano = {0, 12, QStringLiteral("Doze")};
        plano = fnPlanoRelatorio(4625, f, p, kSql, std::nullopt);
        EXPECT_EQ(plano.arquivo, "REL_CR_VENDAS_PARCELADAS_LOJA");
        // Position 11 is slot 20, the plan type, because slot 6 is missing and the plan entries
        // come before the names.
        EXPECT_EQ(plano.parametros[0].second, p + "LOJA;11;true") << "the store itself, not its hierarchy";
        EXPECT_EQ(plano.parametros[8].second, p + "CONCIL_VENDAS;;true");
        EXPECT_EQ(plano.parametros[11].second, p + "TIPO_PLANO;12;true");
        EXPECT_EQ(plano.parametros[12].second, p + "NUMERO_PARCELAS;0;true") << "one instalment means any";
        EXPECT_EQ(plano.parametros[20].second, "@DESCTIPOPLANO;DOZE;true");
        EXPECT_EQ(plano.parametros[22].second, p + "POR_DATA_TRANSACAO;0;true");
        // Twelve instalments are sent as "12".
        f.parcelas = 12;
        EXPECT_EQ(fnPlanoRelatorio(4625, f, p, kSql, std::nullopt).parametros[12].second, p + "NUMERO_PARCELAS;12;true");
    }
    // fnNumeroParcelas reads the leading digits and stops at the first other character: "3a" is 3,
    // "a3" is 0, empty is 0; unlike fnNumeroNivel it never reports "nothing".
    const struct {
        const char* texto;
        int numero;
    } parcelas[] = {{"", 0}, {"0", 0}, {"07", 7}, {"12", 12}, {"3a", 3}, {"a3", 0}};
    for (const auto& c : parcelas)
        EXPECT_EQ(fnNumeroParcelas(c.texto), c.numero) << c.texto;
}

// The total of 4625 in both dialects: the conditions in their order, an open status
// compared with its blanks, the exporter's bit beyond the 31st, quotes inside codes.
TEST(PlanosRelat, InstalmentSalesTotalQuery)
{
    // The total's SQL in both dialects; the function owner, the null replacement, the bit test and
    // the date range come from the dialect helpers.
    for (const QString& cs : {kSql, kOra}) {
        SCOPED_TRACE(cs.toStdString());
        // The fixed head of the query: the valid value of each transaction summed over
        // CNC_CONCIL_TRANSACAO.
        const QString inicio = "       SELECT SUM(" + fnSQLDono(cs, "fn_ValorValido")
            + "(CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja)) Tot_Valor  FROM CNC_CONCIL_TRANSACAO WHERE ";
        // The status condition always follows the date range and comes before every chosen filter.
        const QString status = " AND (CSint_Status_TEF = 'C' OR CSint_Status_Adm = 'C') ";
        // Both ends as whole days: midnight of the start to the end of the last day (the true
        // flag).
        const auto entre = [&](const char* coluna, QDate de, QDate ate) {
            return fnSQLEntreDatas(cs, coluna, QDateTime(de, QTime()), QDateTime(ate, QTime()), true);
        };
        // The export flag with nulls read as 0; every export condition compares or tests this
        // expression.
        const QString flag = fnSQLNulo(cs, "CSint_Flag_Exportado", "0");

        // Nothing chosen: the default range 1900 to 2080 on the transaction date, and the default
        // plan code, '03'.
        FiltrosRelat f;
        EXPECT_EQ(fnSqlTotalVendasParceladas(f, cs, std::nullopt),
                  inicio + entre("Conc_Data_Transacao", QDate(1900, 1, 1), QDate(2080, 12, 12)) + status + " AND    CSint_Tipo_Plano = '03'");

        // Quotes inside codes are doubled in the SQL: "0'1" becomes '0''1'.
        f.admin = {QStringLiteral("0'1"), QString()};
        f.loja = {QStringLiteral("10"), QString()};
        // The hierarchy list replaces the store in the IN list.
        f.hierarquiaLoja = QStringLiteral("10,11");
        f.produto = {QStringLiteral("CC"), QString()};
        f.parcelas = 2;
        f.filtroExportacao = true;
        f.exportados = true;
        // With the filter on and "exported" ticked, exporter 40 tests bit 40 of the flag: the mask
        // is 2 to the power of the code, 1099511627776.
        f.exportador = {QStringLiteral("40"), QString()};
        // A chosen "00" also takes "CM": the condition becomes IN ('00', 'CM').
        f.concMV = {QStringLiteral("00"), QString()};
        // The open status is compared with its blanks, the column's nulls replaced by two blanks
        // first.
        f.concMF = {QStringLiteral("  "), QString()};
        f.concMB = {QStringLiteral("DV"), QString()};
        f.plano = {1, 12, QString()};
        f.periodo = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
        // With porDataTrans off the range moves to CSint_Data_Contabil.
        f.porDataTrans = false;
        EXPECT_EQ(fnSqlTotalVendasParceladas(f, cs, QStringList{QStringLiteral("01")}),
                  inicio + entre("CSint_Data_Contabil", QDate(2024, 3, 1), QDate(2024, 3, 31)) + status
                      + " AND    Adm_Codigo_Admin = '0''1' AND    Loj_Numero_Loja IN (10,11) AND    Prod_Codigo = 'CC'"
                        " AND    CSint_Numero_Parcelas = 2 AND "
                      + fnSQLBitTeste(cs, flag, "1099511627776", true) + " AND    CSint_Conc_Admin_Mov_Vendas IN ('00', 'CM') AND    "
                      + fnSQLNulo(cs, "CSint_Conc_Admin_Mov_Financ", "'  '") + " = '  ' AND    "
                      + fnSQLNulo(cs, "CSint_Conc_Admin_Mov_Banco ", "'  '")
                      + " = 'DV' AND    Csint_Tipo_Plano = '12' AND    Adm_Codigo_Admin IN ('01')");

        // The export conditions, the others left out.
        const struct {
            // Per case: the "exported" choice, the exporter code and the condition expected
            // between the status and the plan.
            bool exportados;
            const char* exportador;
            QString condicao;
        } exportacao[] = {
            {true, "", " AND    " + flag + " > '0'"},
            {false, "", " AND    " + flag + " = '0'"},
            {true, "3", " AND " + fnSQLBitTeste(cs, flag, "8", true)},
            {false, "0", " AND " + fnSQLBitTeste(cs, flag, "1", false)},
            {true, "31", " AND " + fnSQLBitTeste(cs, flag, "2147483648", true)},
            {true, "63", " AND    1 = 0"},
            {false, "63", ""},
        };
        // Each case starts from fresh filters, so only the export choice differs from the
        // nothing-chosen query.
        for (const auto& e : exportacao) {
            FiltrosRelat x;
            // Plan 3 gives the plan condition '03' every case ends with.
            x.plano = {0, 3, QString()};
            x.filtroExportacao = true;
            x.exportados = e.exportados;
            x.exportador = {QLatin1String(e.exportador), QString()};
            EXPECT_EQ(fnSqlTotalVendasParceladas(x, cs, std::nullopt),
                      inicio + entre("Conc_Data_Transacao", QDate(1900, 1, 1), QDate(2080, 12, 12)) + status + e.condicao
                          + " AND    Csint_Tipo_Plano = '03'")
                << e.exportador;
        }
        // An exporter code that is no number makes the query throw instead of testing a bit.
        FiltrosRelat x;
        x.filtroExportacao = true;
        x.exportador = {QStringLiteral("x"), QString()};
        EXPECT_THROW(fnSqlTotalVendasParceladas(x, cs, std::nullopt), RunTimeError);
    }
}

// The daily ledgers: formula sistema, and the selection piece by piece with its blanks;
// a code of blanks counts as none, a quote in the administrator stays in its text, a store
// that is no number never reaches the formula; the user's administrators close it.
TEST(PlanosRelat, DailyLedgerSelection)
{
    // Field prefixes of the two views: 4623 reads the administrators' settlement view, 4624 the
    // TEF view.
    const QString liq = "{VW_REL_DIARIO_AUX_LIQ_ADM.";
    const QString tef = "{VW_REL_DIARIO_AUX_RECB_TEF.";
    // Per case: report, administrator, store, period as typed, and the selection text expected.
    const struct {
        int codigo;
        const char* admin;
        const char* loja;
        const char* inicio;
        const char* fim;
        QString selecao;
    } casos[] = {
        {4623, "7", "25", "05/03/2004", "31/03/2004",
         liq + "Adm_Codigo_Admin} = '7' and " + liq + "Loj_Numero_loja} = 25 and  " + liq
             + "DataPrevPrimLiq} in  DateTime (2004, 3, 5,0,0,0) to  DateTime (2004, 3, 31,23,59,59) "},
        {4624, "", "", "01/01/1900", "25/03/2034",
         " " + tef + "Conc_Data_Transacao} in  DateTime (1900, 1, 1,0,0,0) to  DateTime (2034, 3, 25,23,59,59) "},
        {4624, "  ", "25", "01/01/1900", "25/03/2034",
         tef + "Loj_Numero_loja} = 25 and  " + tef + "Conc_Data_Transacao} in  DateTime (1900, 1, 1,0,0,0) to  DateTime (2034, 3, 25,23,59,59) "},
        {4623, "0'1", " ", "", "31/03/2004", liq + "Adm_Codigo_Admin} = '0''1'"},
        {4623, "", "", "31/02/2004", "31/03/2004", ""},
    };
    // Each case starts from an empty plan, so the formula and the selection come only from
    // sbFormulaDiarioAuxiliar.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.selecao.toStdString());
        PlanoRelatorio plano;
        sbFormulaDiarioAuxiliar(plano, c.admin, c.loja, c.inicio, c.fim, c.codigo);
        // Only sistema: the administrator's notice is added by fnPlanoRelatorio, not here.
        EXPECT_EQ(plano.formulas, (Entradas{{0, "sistema = 'ZWQ - TALVORA'"}}));
        EXPECT_EQ(plano.selecao.value_or("(none)"), c.selecao);
    }
    PlanoRelatorio plano;
    // A store that is no number throws before any selection is built.
    EXPECT_THROW(sbFormulaDiarioAuxiliar(plano, "", "25 or True", "", "", 4623), RunTimeError);

    // The print: files, no title, the period's defaults, the report's own connect string.
    FiltrosRelat f;
    // "Today" sets the default end: ten years ahead of 29/02/2024, 28/02/2034.
    f.hoje = QDate(2024, 2, 29);
    // The daily ledgers send no parameters and print through the report's own connection, whatever
    // prefix is given.
    plano = fnPlanoRelatorio(4623, f, "@", kSql, std::nullopt);
    EXPECT_EQ(plano.arquivo, "REL_CR_DIARIO_AUXILIAR_LIQD_ADM");
    EXPECT_FALSE(plano.titulo);
    EXPECT_TRUE(plano.parametros.empty());
    EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::Relatorio);
    // The unticked period becomes 01/01/1900 to the default end, on DataPrevPrimLiq.
    EXPECT_EQ(*plano.selecao, " " + liq + "DataPrevPrimLiq} in  DateTime (1900, 1, 1,0,0,0) to  DateTime (2034, 2, 28,23,59,59) ");
    // Administrator "02" chosen, a two-day period and a user kept to "01" and "03".
    f.admin = {QStringLiteral("02"), QString()};
    f.periodo = {true, QDate(2024, 3, 1), QDate(2024, 3, 2)};
    plano = fnPlanoRelatorio(4624, f, "", kOra, QStringList{QStringLiteral("01"), QStringLiteral("03")});
    EXPECT_EQ(plano.arquivo, "REL_CR_DIARIO_AUXILIAR_RECB_TEF");
    EXPECT_EQ(plano.formulas, (Entradas{{0, "sistema = 'ZWQ - TALVORA'"}})) << "an administrator chosen names itself";
    // The chosen conditions are wrapped in parentheses and joined with "and" to the user's
    // administrators, which are joined with "or" inside their own parentheses.
    EXPECT_EQ(*plano.selecao, "(" + tef + "Adm_Codigo_Admin} = '02' and  " + tef
                                  + "Conc_Data_Transacao} in  DateTime (2024, 3, 1,0,0,0) to  DateTime (2024, 3, 2,23,59,59) ) and ("
                                  + tef + "Adm_Codigo_Admin} = '01' or " + tef + "Adm_Codigo_Admin} = '03')");
}

// The accounting forecast: its five formulas and its selection, the reference-date part
// always there, the others joined as they come.
TEST(PlanosRelat, AccountingForecastFormulas)
{
    // Field prefix of the forecast view.
    const QString v = "{VW_REL_PREVISAO_CONTABIL.";
    // The reference-date part, always last: transactions before the reference date that were
    // either paid before it with the financial movement still open ('  ') or paid on or after it.
    const QString ref = "     (" + v + "Data_Trans} <  DateTime (2024, 3, 5,0,0,0)) and (   (    " + v
        + "Data_Pag} < DateTime (2024, 3, 5,0,0,0)          and " + v + "Mov_Financ} = '  ')      or ( " + v
        + "Data_Pag} >= DateTime (2024, 3, 5,0,0,0)))";
    // An empty combo, an administrator with quotes in its name and a store.
    const ComboValor nenhum;
    const ComboValor admin{QStringLiteral("01"), QStringLiteral("Cartão 'Alfa'")};
    const ComboValor loja{QStringLiteral("11"), QStringLiteral("Filial Norte")};
    // Per case: administrator, store, period as typed, the five formulas and the selection.
    const struct {
        ComboValor admin;
        ComboValor loja;
        const char* inicio;
        const char* fim;
        Entradas formulas;
        QString selecao;
    } casos[] = {
        {nenhum, nenhum, "", "",
         {{0, "sistema = 'ZWQ - TALVORA'"}, {1, "selAdministradora = '(SEM FILTRO)'"}, {2, "selLoja = '(SEM FILTRO)'"},
          {3, "selPeriodo = '(SEM FILTRO)'"}, {4, "selDataRef = '05/03/2024'"}},
         ref},
        {{QStringLiteral(" "), QStringLiteral("x")}, loja, "", "",
         {{0, "sistema = 'ZWQ - TALVORA'"}, {1, "selAdministradora = '(SEM FILTRO)'"}, {2, "selLoja = 'Filial Norte'"},
          {3, "selPeriodo = '(SEM FILTRO)'"}, {4, "selDataRef = '05/03/2024'"}},
         v + "Loj_Numero_loja} = 11 and " + ref},
        {admin, loja, "01/03/2024", "31/03/2024",
         {{0, "sistema = 'ZWQ - TALVORA'"}, {1, "selAdministradora = 'Cartão ''Alfa'''"}, {2, "selLoja = 'Filial Norte'"},
          {3, "selPeriodo = 'De 01/03/2024 Até 31/03/2024'"}, {4, "selDataRef = '05/03/2024'"}},
         v + "Adm_Codigo_Admin} = '01' and " + v + "Loj_Numero_loja} = 11 and      (   (" + v
             + "Data_Trans} in          DateTime (2024, 3, 1,0,0,0) to          DateTime (2024, 3, 31,23,59,59))) and " + ref},
        {admin, nenhum, "31/03/2024", "01/03/2024",
         {{0, "sistema = 'ZWQ - TALVORA'"}, {1, "selAdministradora = 'Cartão ''Alfa'''"}, {2, "selLoja = '(SEM FILTRO)'"},
          {3, "selPeriodo = 'De 31/03/2024 Até 01/03/2024'"}, {4, "selDataRef = '05/03/2024'"}},
         v + "Adm_Codigo_Admin} = '01' and      (   (" + v
             + "Data_Trans} in          DateTime (2024, 3, 31,0,0,0) to          DateTime (2024, 3, 1,23,59,59))) and " + ref},
    };
    // Each case starts from an empty plan, the reference date 05/03/2024.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.selecao.toStdString());
        PlanoRelatorio plano;
        sbFormulaPrevisaoContabil(plano, c.admin, c.loja, "05/03/2024", c.inicio, c.fim);
        EXPECT_EQ(plano.formulas, c.formulas);
        EXPECT_EQ(plano.selecao.value_or("(none)"), c.selecao);
    }

    // The period is unticked, so its dates must reach neither formula nor selection.
    FiltrosRelat f;
    f.dataBase = QDate(2024, 3, 5);
    f.periodo = {false, QDate(2024, 3, 1), QDate(2024, 3, 2)};
    // 4633 sends no parameters, has no title and prints through the report's own connection.
    const PlanoRelatorio plano = fnPlanoRelatorio(4633, f, "@", kSql, std::nullopt);
    EXPECT_EQ(plano.arquivo, "REL_CR_PREVISAO_CONTABIL");
    EXPECT_FALSE(plano.titulo);
    EXPECT_TRUE(plano.parametros.empty());
    EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::Relatorio);
    EXPECT_EQ(*plano.selecao, ref) << "the period off reaches no formula";

    // A user kept to some administrators who chose none reads so in place of "(SEM FILTRO)",
    // in this report and in 4610, and the daily ledgers say so; one who chose an
    // administrator reads its name.
    const AdmsUsuario ana = QStringList{QStringLiteral("01")};
    // In 4633 the notice sits in the administrator's formula, slot 1.
    EXPECT_EQ(fnPlanoRelatorio(4633, f, "@", kSql, ana).formulas[1],
              std::make_pair(1, QStringLiteral("selAdministradora = '(SOMENTE AS ADMINISTRADORAS DO USUÁRIO)'")));
    // In 4610 the same notice goes in FiltroAdmin, slot 2.
    EXPECT_EQ(fnPlanoRelatorio(4610, f, "@", kSql, ana).formulas[1],
              std::make_pair(2, QStringLiteral("FiltroAdmin = '(SOMENTE AS ADMINISTRADORAS DO USUÁRIO)'")));
    // The daily ledgers add the notice as a second formula, slot 1, only when the user is kept to
    // some administrators.
    for (int diario : {4623, 4624}) {
        EXPECT_EQ(fnPlanoRelatorio(diario, f, "@", kSql, ana).formulas,
                  (Entradas{{0, "sistema = 'ZWQ - TALVORA'"}, {1, "FiltroAdmin = '(SOMENTE AS ADMINISTRADORAS DO USUÁRIO)'"}}));
        EXPECT_EQ(fnPlanoRelatorio(diario, f, "@", kSql, std::nullopt).formulas.size(), 1u) << "every administrator: no notice";
    }
    // With an administrator chosen, its name (quotes doubled) replaces the notice in both reports.
    f.admin = admin;
    EXPECT_EQ(fnPlanoRelatorio(4633, f, "@", kSql, ana).formulas[1], std::make_pair(1, QStringLiteral("selAdministradora = 'Cartão ''Alfa'''")));
    EXPECT_EQ(fnPlanoRelatorio(4610, f, "@", kSql, ana).formulas[1], std::make_pair(2, QStringLiteral("FiltroAdmin = 'Cartão ''Alfa'''")));
}

// The letter: every name with "@" in both dialects, the blank before ";" after the
// administrator's name, the phone mask, the dates in words, the audit address and its
// complement, no connect string; its SQL with the administrator quoted.
TEST(PlanosRelat, ConfirmationLetter)
{
    // The letter's data; the empty fax and the empty audit complement are checked below.
    DadosCarta d;
    d.cidade = QStringLiteral("São Paulo");
    d.nomeAdmin = QStringLiteral("Cartão Alfa");
    d.rua = QStringLiteral("Rua A, 1");
    d.complemento = QStringLiteral("sala 2");
    d.fone = QStringLiteral("1133334444");
    d.fax = QString();
    d.contato = QStringLiteral("Bia");
    d.auditNome = QStringLiteral("Auditores");
    // The trailing blank of the audit address is dropped in its entry.
    d.auditEndereco = QStringLiteral("Av. B, 3 ");
    // An empty audit complement sends no slot 8 at all: the list runs from slot 7 to slot 9.
    d.auditComplemento = QString();
    d.valor = QStringLiteral("1.234,50");
    d.produto = QStringLiteral("Crédito");
    d.empresa = QStringLiteral("Lojas X");
    // The base date and today's date are both written in words, "5 de março de 2024" and "25 de
    // dezembro de 2024".
    const PlanoRelatorio plano = fnPlanoCarta(d, QDate(2024, 3, 5), QDate(2024, 12, 25));
    EXPECT_EQ(plano.arquivo, "REL_CR_CARTA_CIRCULARIZACAO");
    EXPECT_EQ(plano.titulo.value_or(""), "Carta de Circularização");
    // The letter takes no connect string: its data comes only through its entries.
    EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::Nenhuma);
    EXPECT_TRUE(plano.formulas.empty());
    // Every name carries "@" whatever the dialect; the administrator's name is followed by one
    // blank before the ";".
    EXPECT_EQ(plano.parametros, (Entradas{{0, "@CIDADE;São Paulo;true"}, {1, "@NOME_ADMINISTRADORA;Cartão Alfa ;true"},
                                          {2, "@ENDERECO;Rua A, 1;true"}, {3, "@COMPLEMENTO;sala 2;true"},
                                          {4, "@ADM_FONE;(11) 3333-4444;true"}, {5, "@ADM_FAX;;true"}, {6, "@ADM_CONTATO;Bia;true"},
                                          {7, "@AUDIT_NOME;Auditores;true"}, {9, "@AUDIT_ENDERECO;Av. B, 3;true"},
                                          {10, "@DATA_BASE;5 de março de 2024;true"}, {11, "@VALOR;1.234,50;true"},
                                          {12, "@PRODUTO_NOME;Crédito;true"}, {13, "@EMPRESA;Lojas X;true"},
                                          {14, "@DATA_ATUAL;25 de dezembro de 2024;true"}}));
    d.auditComplemento = QStringLiteral("10º andar");
    // With a complement, the audit address entry, still the ninth in the list, holds the address
    // and the complement with two blanks between them.
    EXPECT_EQ(fnPlanoCarta(d, QDate(2024, 3, 5), QDate(2024, 3, 5)).parametros[8].second, "@AUDIT_ENDERECO;Av. B, 3  10º andar;true");

    // fnMascaraFone takes the last four digits after the dash, the four before them before it, and
    // whatever is left as the area code: "11987654321" gives "(119) 8765-4321"; eight digits leave
    // "()", and an already masked number stays as it is.
    const struct {
        const char* numero;
        const char* mascara;
    } fones[] = {{"", ""}, {"1133334444", "(11) 3333-4444"}, {"33334444", "() 3333-4444"}, {"11987654321", "(119) 8765-4321"},
                 {"(11) 3333-4444", "(11) 3333-4444"}, {"44", "() -44"}};
    for (const auto& f : fones)
        EXPECT_EQ(fnMascaraFone(f.numero), f.mascara) << f.numero;

    // The pending amount's SQL in both dialects.
    for (const QString& cs : {kSql, kOra}) {
        // The base date at midnight for both date conditions.
        const QDateTime base(QDate(2024, 3, 25), QTime(0, 0));
        // Movement on or before the base date and payment after it: what was still to be received
        // on that date.
        const QString onde = fnSQLCondicaoData(cs, "Res_Data_Mov", base, "<=", false) + "   AND "
            + fnSQLCondicaoData(cs, "Res_Data_Pag", base, ">", false);
        // With the last flag false the query keeps Res_Tipo = 0; the administrator's quote is
        // doubled, and a null product reads as two blanks before it is compared.
        EXPECT_EQ(fnSqlPendenteCarta("0'1", "CC", QDate(2024, 3, 25), false, cs),
                  "SELECT SUM(Res.RES_VALOR_LIQUIDO) Valor_Liq   FROM VW_RESUMO_EXP Res  WHERE " + onde
                      + " AND Res_Tipo = 0 AND Adm_Codigo_Admin = '0''1' AND " + fnSQLNulo(cs, "Prod_Codigo", "'  '") + " = 'CC'");
        // With the flag true the Res_Tipo condition is left out.
        EXPECT_FALSE(fnSqlPendenteCarta("01", "CC", QDate(2024, 3, 25), true, cs).contains("Res_Tipo"));
    }
}

// The evolution reports: nothing chosen, every entry in its slot for each of the three, in
// both dialects; 4621 alone sends ADM_PROD and shifts the names after it.
TEST(PlanosRelat, EvolutionEntries)
{
    // Both prefixes; the entries shared by the three reports are built once per prefix.
    for (const QString& p : {QStringLiteral("@"), QString()}) {
        FiltrosRelat f;
        // The seven shared entries, with the user's administrators appended last by comPrefixo.
        const Entradas comuns = comPrefixo(p, {{0, "P:LOJA;-1;true"}, {1, "P:ADMINISTRADORA;-1;true"}, {2, "P:MEIO_PAGAMENTO;-1;true"},
                                               {3, "P:DATA_INICIAL;01/01/1900;true"}, {4, "P:DATA_FINAL;12/12/2080 ;true"},
                                               {5, "P:STATUS_EXPORTACAO;0;true"}, {6, "P:TIPO_DADOS;0;true"}});
        // Inserts each report's own entries before that last entry, so the user's administrators
        // stay last.
        const auto resto = [&](std::initializer_list<std::pair<int, const char*>> lista) {
            // Copies every shared entry except the last one, which goes back on after the report's
            // own entries.
            Entradas e(comuns.begin(), comuns.end() - 1);
            for (const auto& [slot, texto] : lista)
                e.emplace_back(slot, QString::fromUtf8(texto).replace(QStringLiteral("P:"), p));
            e.push_back(comuns.back());
            return e;
        };
        const struct {
            int codigo;
            const char* arquivo;
            const char* titulo;
            Entradas esperadas;
        } casos[] = {
            {4620, "REL_CR_EVOLUCAO_MOVTO_ANALITICO", "Relatório de Evolução de Movimentações por Loja",
             resto({{7, "P:TIPO_EXPORTACAO;0;true"}, {8, "P:CODIGO_EXPORTADOR;-1;true"}, {9, "P:CONCIL_VENDAS;-1;true"},
                    {10, "P:CONCIL_FINANC;-1;true"}, {11, "P:CONCIL_BANCO;-1;true"}, {30, "P:TIPO_PLANO;-1;true"},
                    {12, "@NOME_ADMIN;;true"}, {13, "@NOME_LOJA;;true"}, {14, "@NOME_PRODUTO;;true"}, {15, "@NOME_CONCIL_VENDAS;;true"},
                    {16, "@NOME_CONCIL_FINANC;;true"}, {17, "@NOME_CONCIL_BANCO;;true"}, {18, "@NOME_EXPORT;;true"},
                    {29, "@TIPO_VISUALIZACAO;;true"}, {31, "@DESCTIPOPLANO;;true"}})},
            {4621, "REL_CR_EVOLUCAO_MOVTO_ADM_PROD_ANALITICO", "Relatórios de Evolução Movimentações por Administradora ou Produto",
             resto({{7, "P:ADM_PROD;A;true"}, {8, "P:TIPO_EXPORTACAO;0;true"}, {9, "P:CODIGO_EXPORTADOR;-1;true"},
                    {10, "P:CONCIL_VENDAS;-1;true"}, {11, "P:CONCIL_FINANC;-1;true"}, {12, "P:CONCIL_BANCO;-1;true"},
                    {21, "P:TIPO_PLANO;-1;true"}, {13, "@NOME_ADMIN;;true"}, {14, "@NOME_LOJA;;true"}, {15, "@NOME_PRODUTO;;true"},
                    {16, "@NOME_CONCIL_VENDAS;;true"}, {17, "@NOME_CONCIL_FINANC;;true"}, {18, "@NOME_CONCIL_BANCO;;true"},
                    {19, "@NOME_EXPORT;;true"}, {20, "@TIPO_VISUALIZACAO;;true"}, {22, "@DESCTIPOPLANO;;true"}})},
            {4622, "REL_CR_EVOLUCAO_MOVTO_CONCILIADO_ANALITICO", "Relatórios de Evolução Movimentações por Motivo Conciliação",
             resto({{7, "P:TIPO_EXPORTACAO;0;true"}, {8, "P:CODIGO_EXPORTADOR;-1;true"}, {9, "P:CONCIL_VENDAS;-1;true"},
                    {10, "P:CONCIL_FINANC;-1;true"}, {11, "P:CONCIL_BANCO;-1;true"}, {20, "P:TIPO_PLANO;-1;true"},
                    {12, "@NOME_ADMIN;;true"}, {13, "@NOME_LOJA;;true"}, {14, "@NOME_PRODUTO;;true"}, {15, "@NOME_CONCIL_VENDAS;;true"},
                    {16, "@NOME_CONCIL_FINANC;;true"}, {17, "@NOME_CONCIL_BANCO;;true"}, {18, "@NOME_EXPORT;;true"},
                    {19, "@TIPO_VISUALIZACAO;;true"}, {21, "@DESCTIPOPLANO;;true"}})},
        };
        // With the defaults every report prints its _ANALITICO file, with no formulas and no
        // selection.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.codigo);
            const PlanoRelatorio plano = fnPlanoRelatorio(c.codigo, f, p, kSql, std::nullopt);
            EXPECT_EQ(plano.arquivo, c.arquivo);
            EXPECT_EQ(plano.titulo.value_or(""), QString::fromUtf8(c.titulo));
            Entradas esperadas = c.esperadas;
            if (c.codigo == 4620)
                esperadas.back().first = 32; // the plan type holds 30: the user's administrators follow the last
            EXPECT_EQ(plano.parametros, esperadas);
            EXPECT_TRUE(plano.formulas.empty());
            EXPECT_FALSE(plano.selecao);
            EXPECT_EQ(plano.conexao, PlanoRelatorio::Conexao::DSN);
        }
    }
    // Full choices, data type 3, a text to show and the view by product.
    FiltrosRelat f = escolhidos();
    f.tipoDados = 3;
    f.visualizar = QStringLiteral("Venda líquida");
    // porAdmin off sends ADM_PROD as "P", and analitico off picks the _SINTETICO file.
    f.porAdmin = false;
    PlanoRelatorio plano = fnPlanoRelatorio(4621, f, "", kOra, std::nullopt);
    EXPECT_EQ(plano.arquivo, "REL_CR_EVOLUCAO_MOVTO_ADM_PROD_SINTETICO");
    EXPECT_EQ(plano.parametros[6].second, "TIPO_DADOS;3;true");
    EXPECT_EQ(plano.parametros[7].second, "ADM_PROD;P;true");
    EXPECT_EQ(plano.parametros[8].second, "TIPO_EXPORTACAO;1;true") << "as the option stands, the filter off";
    EXPECT_EQ(plano.parametros[9].second, "CODIGO_EXPORTADOR;3;true");
    EXPECT_EQ(plano.parametros[10].second, "CONCIL_VENDAS;;true");
    // In 4621 the plan type is slot 21 and comes right after the export and status entries, at
    // position 13.
    EXPECT_EQ(plano.parametros[13], (std::pair<int, QString>{21, "TIPO_PLANO;03;true"}));
    // The text to show is sent as typed, while the plan's description is uppercased.
    EXPECT_EQ(plano.parametros[21], (std::pair<int, QString>{20, "@TIPO_VISUALIZACAO;Venda líquida;true"}));
    EXPECT_EQ(plano.parametros[22], (std::pair<int, QString>{22, "@DESCTIPOPLANO;PARCELADO;true"}));

    // Per case: the period, and the message of the refusal, or nullptr when the period passes.
    const struct {
        bool ativo;
        QDate inicio;
        QDate fim;
        const char* mensagem; // nullptr: passes
    } periodos[] = {
        {true, QDate(2024, 3, 5), QDate(2024, 3, 5), nullptr},
        {true, QDate(2005, 1, 1), QDate(2005, 12, 31), nullptr},
        {true, QDate(2004, 12, 15), QDate(2005, 1, 15), "O período selecionada deve compreender um único ano!"},
        {true, QDate(2005, 1, 15), QDate(2004, 12, 15), "A data final deve ser maior ou igual que a data inicial!"},
        {false, QDate(2005, 1, 15), QDate(2004, 12, 15), nullptr},
    };
    for (const auto& c : periodos) {
        // Gives nothing when the period passes, otherwise a refusal with a message and a title.
        const auto recusa = fnConferePeriodoEvolucao({c.ativo, c.inicio, c.fim});
        EXPECT_EQ(recusa ? recusa->mensagem : QString(), c.mensagem ? QString::fromUtf8(c.mensagem) : QString()) << c.inicio.toString().toStdString();
        // Every refusal carries the same title, whichever message it gives.
        if (recusa)
            EXPECT_EQ(recusa->titulo, "Período inválido");
    }
}
