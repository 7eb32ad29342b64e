/*
 * Tests the Recordset's view over a shared ResultSet, in which a filter expression picks rows and
 * a sort string orders them. A requery callback reloads the source while keeping the same filter
 * and sort, and out-of-range positions throw RunTimeError with fixed numbers. Most tests build the
 * rows with linhas(), walk them with codigos(), and compare the code column with an expected list.
 * The one-column sort test checks the view's order against std::stable_sort, using
 * view::compareCells as the reference.
 */
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetView.h"
#include "platform/error/RunTimeError.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
#include <numeric>
#include <gtest/gtest.h>

namespace {

using dbengine::ColumnType;

// Five status-code rows: code (text), administrator (integer), value (double), date, note.
dbengine::ResultSetPtr linhas()
{
    auto rs = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {"SC_Codigo", ColumnType::Text},
        {"Adm_Codigo_Admin", ColumnType::Integer},
        {"Valor", ColumnType::Double},
        {"Data", ColumnType::DateTime},
        {"Obs", ColumnType::Text},
    });
    auto dia = [](int d) { return QDateTime(QDate(2024, 3, d), QTime(0, 0)); };
    // The rows are built so the cases can tell outcomes apart. "CM" and "cm" share administrator 2
    // and value 3.0, so a stable order shows which came first, and the last row's Null
    // administrator and date test how Nulls are handled.
    rs->appendRow({"00", qlonglong(1), 10.5, dia(1), "Conciliado"});
    rs->appendRow({"CM", qlonglong(2), 3.0, dia(5), QVariant()});
    rs->appendRow({"01", qlonglong(3), 7.25, dia(3), "it's"});
    rs->appendRow({"cm", qlonglong(2), 3.0, dia(2), "manual"});
    rs->appendRow({"02", QVariant(), 1.0, QVariant(), "sem adm"});
    return rs;
}

// Reads the code column through a lower-case name, so every expected list also relies on field
// names matching without regard to case. It returns with the cursor at eof.
QStringList codigos(ado::Recordset& rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.field("sc_codigo").toString();
    return out;
}

} // namespace

TEST(RecordsetView, FilterExpressionsOfTheRegisters)
{
    // Expected codes are listed in source order. Trace of the OR case: "00" matches on
    // administrator 1. "CM" and "cm" have value 3 but equal 'CM' without regard to case, so they
    // fail the AND. "02" (value 1) passes, which gives {"00", "02"}.
    const std::pair<QString, QStringList> casos[] = {
        {"SC_Codigo = '01'", {"01"}},
        {"SC_Codigo = 'CM'", {"CM", "cm"}}, // texts compare without regard to case
        {"Adm_Codigo_Admin IN (1, 3)", {"00", "01"}},
        {"Adm_Codigo_Admin IN (2) AND Valor > 2", {"CM", "cm"}},
        {"Adm_Codigo_Admin = 1 OR (Valor <= 3 AND SC_Codigo <> 'CM')", {"00", "02"}},
        {"Adm_Codigo_Admin = '3'", {"01"}},
        {"Obs = 'it''s'", {"01"}},
        {"Obs LIKE 'concil*'", {"00"}},
        {"Obs IS NULL", {"CM"}},
        {"Adm_Codigo_Admin NOT IN (1, 2)", {"01"}},
        {"Data >= #03/03/2024# AND Data < '2024-03-05'", {"01"}},
        {"[Valor] = 3", {"CM", "cm"}},
        {"", {"00", "CM", "01", "cm", "02"}},
    };
    // One recordset is reused, so each setFilter replaces the previous filter, and the final empty
    // filter brings back all five rows.
    ado::Recordset rs(linhas());
    for (const auto& [filtro, esperado] : casos) {
        rs.setFilter(filtro);
        EXPECT_EQ(codigos(rs), esperado) << filtro.toStdString();
        EXPECT_EQ(rs.recordCount(), esperado.size()) << filtro.toStdString();
    }
}

TEST(RecordsetView, BadFilterIsRefused)
{
    ado::Recordset rs(linhas());
    // The filters fail on an unknown column, a missing operand, an unclosed quote, a text compared
    // with a double column, and an unbalanced parenthesis. Each must throw number 3001.
    for (const QString filtro : {"Nada = 1", "SC_Codigo = ", "SC_Codigo = 'x", "Valor = 'abc'", "(Valor = 1"}) {
        try {
            rs.setFilter(filtro);
            ADD_FAILURE() << "accepted " << filtro.toStdString();
        } catch (const RunTimeError& erro) {
            EXPECT_EQ(erro.number(), 3001) << filtro.toStdString();
        }
    }
}

TEST(RecordsetView, SortIsStableWithNullsFirstAndKeepsTheFilter)
{
    ado::Recordset rs(linhas());
    rs.setSort("Valor DESC");
    // The values are 10.5, 7.25, 3, 3 and 1. The tie keeps "CM" before "cm" because the sort is
    // stable.
    EXPECT_EQ(codigos(rs), QStringList({"00", "01", "CM", "cm", "02"}));
    rs.setSort("Adm_Codigo_Admin, Data DESC");
    // The Null administrator of "02" sorts first, then 1 ("00"). Administrator 2 orders by Data
    // descending, so "CM" (day 5) comes before "cm" (day 2), and 3 ("01") comes last.
    EXPECT_EQ(codigos(rs), QStringList({"02", "00", "CM", "cm", "01"}));
    rs.setFilter("Valor < 5");
    // A filter set after the sort keeps the sorted order among the rows it lets through.
    EXPECT_EQ(codigos(rs), QStringList({"02", "CM", "cm"}));
    rs.setSort("");
    // An empty sort falls back to source order, but the filter stays in force.
    EXPECT_EQ(codigos(rs), QStringList({"CM", "cm", "02"}));
    EXPECT_THROW(rs.setSort("Nada"), RunTimeError);
}

TEST(RecordsetView, RequeryReadsAgainUnderTheSameView)
{
    int leituras = 0;
    ado::Recordset rs(linhas());
    // The callback counts its calls so the test can check that requery reads the source exactly
    // once.
    rs.setRequery([&leituras] {
        ++leituras;
        return linhas();
    });
    rs.setFilter("Adm_Codigo_Admin = 2");
    rs.setSort("Data");
    rs.requery();
    EXPECT_EQ(leituras, 1);
    // After the reload, both the filter (administrator 2) and the sort by Data still apply, so
    // "cm" (day 2) comes before "CM" (day 5).
    EXPECT_EQ(codigos(rs), QStringList({"cm", "CM"}));

    ado::Recordset semComando(linhas());
    // A recordset with no requery callback cannot reload, and requery throws.
    EXPECT_THROW(semComando.requery(), RunTimeError);
}

// Without a filter or a sort the rows shown are the source's own: a requery that brings
// more rows, or none, shows them all.
TEST(RecordsetView, WithoutAViewTheRowsFollowTheSource)
{
    // The queued reads are the five rows first, then an empty result with the same columns. The
    // callback hands them out in that order.
    std::vector<dbengine::ResultSetPtr> leituras{linhas(), std::make_shared<dbengine::ResultSet>(linhas()->columns())};
    auto umaLinha = std::make_shared<dbengine::ResultSet>(linhas()->columns());
    umaLinha->appendRow({"09", qlonglong(9), 9.0, QVariant(), "só uma"});
    ado::Recordset rs(umaLinha);
    rs.setRequery([&leituras] {
        auto proxima = leituras.front();
        leituras.erase(leituras.begin());
        return proxima;
    });
    EXPECT_EQ(codigos(rs), QStringList({"09"}));
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(codigos(rs), QStringList({"00", "CM", "01", "cm", "02"}));
    // With no filter or sort, view position 4 is source row 4.
    EXPECT_EQ(rs.sourceRow(4), 4);
    // value takes a row and then a column: row 2 is "01", and column 4 is its note.
    EXPECT_EQ(rs.value(2, 4), QStringLiteral("it's"));
    EXPECT_THROW(rs.value(5, 0), RunTimeError);
    rs.requery();
    // The empty reload leaves no rows, so eof and bof are both true, and reading a field with no
    // current row throws.
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_THROW(rs.field("SC_Codigo"), RunTimeError);
}

TEST(RecordsetView, OneColumnSortsInTheOrderOfTheCellComparison)
{
    // Cells chosen to trip a sort that reads stored bytes: case, accents before and after
    // the first eight bytes, long shared prefixes, empty texts, whole and fractional
    // numbers, dates with and without a time or fractions of a second, and Nulls.
    const QStringList textos = {"Loja 10", "loja 1", "LOJA 100", "Loja 1", "Ágata", "agata", "Zebra", "álamo", "", " ",
                                "Administradora Alfa", "administradora alfa", "Administradora Álfa", "Administradora Beta",
                                "Açaí", "acai", "x", "Cartão Alfa", "CARTÃO ALFA", "cartao alfa", "Ação", "AÇÃO", "Éden",
                                "éden", "Straße", "STRASSE", "ǅemal", "Ǆemal", "İzmir", "izmir", "Ωmega", "ωmega",
                                "𝐀lfa", "\uFFFDx", "😀"};
    auto rs = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {"Texto", ColumnType::Text},
        {"Numero", ColumnType::Decimal},
        {"Data", ColumnType::DateTime},
        {"Misto", ColumnType::Text},
        {"Unico", ColumnType::Text}, // mostly distinct texts, ordered by their prefixes
    });
    const QDateTime inicio(QDate(2024, 3, 1), QTime(0, 0));
    for (int i = 0; i < 400; ++i) {
        // 401 is prime and 7919 is not a multiple of it, so the 400 values of i give 400 distinct
        // k in 0..400, in scrambled order.
        const int k = (i * 7919) % 401;
        const QVariant texto = k % 11 == 0 ? QVariant() : QVariant(textos[k % textos.size()]);
        // Odd k gives whole numbers from -8 to 8, and even k gives quarter steps, so the Decimal
        // column mixes integers and doubles. Every k that is a multiple of 13 is Null.
        const QVariant numero = k % 13 == 0 ? QVariant() : (k % 2 ? QVariant(qlonglong(k % 17 - 8)) : QVariant((k % 29) / 4.0 - 3));
        const QVariant data = k % 7 == 0 ? QVariant() : QVariant(inicio.addSecs(qint64(k % 5) * 86400 + (k % 3) * 3600));
        // Multiples of 3 store an integer and the others store the same kind of number as text, so
        // the column mixes cell types.
        const QVariant misto = k % 3 == 0 ? QVariant(qlonglong(k % 20)) : QVariant(QString::number(k % 20));
        const QVariant unico = texto.isNull() ? texto : QVariant(texto.toString() + QString::number(k % 97));
        rs->appendRow({texto, numero, data, misto, unico});
    }
    for (const char* coluna : {"Texto", "Numero", "Data", "Misto", "Unico"}) {
        for (const bool descendente : {false, true}) {
            ado::Recordset ordenado(rs);
            ordenado.setSort(QString::fromLatin1(coluna) + (descendente ? " DESC" : ""));
            std::vector<int> esperado(std::size_t(rs->rowCount()));
            std::iota(esperado.begin(), esperado.end(), 0);
            const int c = rs->columnIndex(QString::fromLatin1(coluna));
            // The reference order starts as source order, so a stable sort keeps ties in that
            // order in both directions. DESC only flips which comparison result puts a before b.
            std::stable_sort(esperado.begin(), esperado.end(), [&](int a, int b) {
                const int r = ado::view::compareCells(rs->value(a, c), rs->value(b, c));
                return descendente ? r > 0 : r < 0;
            });
            std::vector<int> obtido;
            // The view's order is read back as source row indices, so it can be compared with the
            // reference index for index.
            for (int i = 0; i < ordenado.recordCount(); ++i)
                obtido.push_back(ordenado.sourceRow(i));
            EXPECT_EQ(obtido, esperado) << coluna << (descendente ? " DESC" : "");
        }
    }
}

TEST(RecordsetFields, APositionOutsideTheFieldsIsRefusedWith3265)
{
    ado::Recordset rs(linhas());
    // Position 4 is the note column, the last of the five, so it is still a valid position.
    EXPECT_EQ(rs.field(4).toString(), QStringLiteral("Conciliado"));
    // Positions 5, -1 and 1000 fall outside the five columns. Every reader in the list (field,
    // fieldName, fieldType and value) must refuse them with number 3265.
    for (const int fora : {5, -1, 1000}) {
        for (const auto& leitura : std::vector<std::function<void()>>{[&] { rs.field(fora); }, [&] { rs.fieldName(fora); },
                                                                        [&] { rs.fieldType(fora); },
                                                                        [&] { rs.value(0, fora); }}) {
            try {
                leitura();
                ADD_FAILURE() << "field " << fora << " was read";
            } catch (const RunTimeError& erro) {
                EXPECT_EQ(erro.number(), 3265) << fora;
            }
        }
    }
}
