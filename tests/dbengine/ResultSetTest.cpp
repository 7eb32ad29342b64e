/*
 * Checks how query results type, store and find their cells. Table columns take their declared
 * types, while expression columns take a type that fits all of their values, and each result keeps
 * its own types. A single-row result must answer cell by cell like the same row inside a longer
 * one, through value, isNull and raw. The ResultSetCells tests build ResultSet, ChunkedArray and
 * TextArena directly. They cover texts that cross storage blocks, columns widened after many rows,
 * dates kept in a fixed stored form, case-blind name lookup where the first of equal names wins,
 * and containers that keep their cells when moved.
 */
#include "EngineFixture.h"

#include "dbengine/ChunkedArray.h"
#include "dbengine/ResultSet.h"
#include "dbengine/TextArena.h"

#include <QDateTime>

using dbengine::Column;
using dbengine::ColumnType;
using dbengine::ResultSet;

namespace {

class ResultSetTest : public EngineFixture {};

TEST_F(ResultSetTest, TypesColumnsByTheirDeclaredTypes)
{
    // The procedure takes the period day-first and returns the fixture's three movements; the
    // first is checked against the table of declared types below.
    const auto rows = openSession()->execute(QStringLiteral("CNC_CONS_MOV_PERIODO '01/01/2024', '31/12/2024'")).rows;
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 3);
    const struct {
        const char* name;
        ColumnType type;
        QVariant first;
    } expected[] = {
        {"Mov_Id", ColumnType::Integer, qlonglong(10)},
        {"Loj_Codigo", ColumnType::Integer, qlonglong(1)},
        {"Mov_Data", ColumnType::DateTime, QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
        {"Mov_Valor", ColumnType::Decimal, 100.5},
        {"Mov_Taxa", ColumnType::Double, 0.025},
        {"Mov_Obs", ColumnType::Text, QStringLiteral("primeiro")},
        {"Mov_Arquivo", ColumnType::Binary, QVariant()},
    };
    // The expected table lists columns in result order, so a different count would misalign every
    // comparison after it.
    ASSERT_EQ(rows->columnCount(), int(std::size(expected)));
    for (int c = 0; c < rows->columnCount(); ++c) {
        const auto& e = expected[c];
        EXPECT_EQ(rows->columns()[std::size_t(c)].name, QLatin1String(e.name));
        EXPECT_EQ(rows->columns()[std::size_t(c)].type, e.type) << e.name;
        EXPECT_EQ(rows->value(0, c), e.first) << e.name;
        // Comparing typeId as well as value catches a cell that compares equal but arrives as
        // another type, such as an integer where a double is expected.
        EXPECT_EQ(rows->value(0, c).typeId(), e.first.typeId()) << e.name;
    }
    // An integral amount in a NUMERIC column is still a decimal; NULLs are null variants.
    EXPECT_EQ(rows->value(1, 3).typeId(), QMetaType::Double);
    EXPECT_TRUE(rows->value(1, 4).isNull());
    EXPECT_TRUE(rows->value(1, 5).isNull());
    // The third movement's date keeps its seconds, 29 Feb 2024 23:59:59.
    EXPECT_EQ(rows->value(2, 2), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    // Name lookup ignores case and returns -1 for a name that is absent.
    EXPECT_EQ(rows->columnIndex(QStringLiteral("MOV_VALOR")), 3);
    EXPECT_EQ(rows->columnIndex(QStringLiteral("nada")), -1);
}

TEST_F(ResultSetTest, TypesExpressionsByTheirValuesButNeverAsDates)
{
    // Two rows joined by UNION ALL, so each expression column sees two values and its type must
    // fit both: 1 and 1.5 give Double, and 1 and 'x' give Text, with the integer then read as the
    // text "1".
    const auto rows = query(QStringLiteral(
        "SELECT 1 AS Inteiro, 2.5 AS Real, 'a' AS Texto, '2024-03-01 08:00:00' AS Data, NULL AS Nulo, "
        "       1 AS Misto, 1 AS Mistura, X'00FF' AS Bytes "
        "UNION ALL SELECT 2, 3, 'b', '2024-03-02', NULL, 1.5, 'x', X'01'"));
    ASSERT_TRUE(rows);
    const struct {
        ColumnType type;
        QVariant first;
        QVariant second;
    } expected[] = {
        {ColumnType::Integer, qlonglong(1), qlonglong(2)},
        {ColumnType::Double, 2.5, 3.0},
        {ColumnType::Text, QStringLiteral("a"), QStringLiteral("b")},
        // A text that looks like a date stays a text: the values never make a date.
        {ColumnType::Text, QStringLiteral("2024-03-01 08:00:00"), QStringLiteral("2024-03-02")},
        {ColumnType::Text, QVariant(), QVariant()},
        {ColumnType::Double, 1.0, 1.5},                                   // integer widened to floating
        {ColumnType::Text, QStringLiteral("1"), QStringLiteral("x")},     // number widened to text
        {ColumnType::Binary, QByteArray("\x00\xff", 2), QByteArray("\x01")},
    };
    // Nulo is null in both rows and still types as Text.
    for (int c = 0; c < rows->columnCount(); ++c) {
        EXPECT_EQ(rows->columns()[std::size_t(c)].type, expected[c].type) << c;
        EXPECT_EQ(rows->value(0, c), expected[c].first) << c;
        EXPECT_EQ(rows->value(1, c), expected[c].second) << c;
    }
}

// The results of one statement share its column names, but each keeps the types its own
// values decided: a later result of other values changes none of an earlier one's.
TEST_F(ResultSetTest, ResultsOfOneStatementKeepTheirOwnTypes)
{
    const auto session = openSession();
    // One statement run five times with different bound values; the first column's type follows
    // each run's value, while the literal column stays Text.
    const QString sql = QStringLiteral("SELECT ? AS Valor, 'x' AS Fixo");
    const std::pair<QVariant, ColumnType> runs[] = {
        {QVariant(qlonglong(7)), ColumnType::Integer}, {QVariant(QStringLiteral("sete")), ColumnType::Text},
        {QVariant(2.5), ColumnType::Double},           {QVariant(qlonglong(8)), ColumnType::Integer},
        {QVariant(QStringLiteral("oito")), ColumnType::Text},
    };
    // Every result stays alive to the end, so a later run that changed an earlier result's column
    // types would be caught.
    std::vector<dbengine::ResultSetPtr> kept;
    for (const auto& [value, type] : runs) {
        kept.push_back(session->execute(sql, {value}).rows);
        ASSERT_TRUE(kept.back());
    }
    for (std::size_t r = 0; r < kept.size(); ++r) {
        EXPECT_EQ(kept[r]->columns()[0].type, runs[r].second) << r;
        EXPECT_EQ(kept[r]->value(0, 0), runs[r].first) << r;
        EXPECT_EQ(kept[r]->columns()[1].name, QStringLiteral("Fixo")) << r;
        EXPECT_EQ(kept[r]->columns()[1].type, ColumnType::Text) << r;
    }
}

// A result of a single row is kept apart from the column stores of longer results: each of
// its cells answers as the same row does among others, whatever its kind, and a copy of it
// takes more rows.
TEST_F(ResultSetTest, ARowAloneAnswersAsTheSameRowAmongOthers)
{
    // Two rows: the first fills every column, the second holds NULLs, an empty text and an empty
    // blob, so both kinds of cell are compared.
    exec(QStringLiteral(
        "CREATE TABLE Detalhe (Id INTEGER, Valor NUMERIC(15,2), Centavos INTEGER, Data DATETIME, Nome VARCHAR(20), "
        "Bytes BLOB, Taxa REAL);"
        "INSERT INTO Detalhe VALUES (1, 1234567.89, 123456789012345, '2024-02-29 23:59:59', 'ção', X'00FF10', 0.025), "
        "(2, NULL, -5, NULL, '', X'', NULL)"));
    // WHERE picks one row or both, and ORDER BY Id = chosen DESC puts the chosen row first, so row
    // 0 is the same row in both results; for id 2 the wider query returns row 2, then row 1. Longo
    // is 350 zero bytes in hex, 700 zeros turned into x; Maior puts Nome before 1200 y.
    const QString select = QStringLiteral(
        "SELECT *, Id * 2 AS Dobro, NULL AS Nada, '' AS Vazio, X'' AS SemBytes, 2.5 AS Meio, Nome || '!' AS Grito, "
        "replace(hex(zeroblob(350)), '0', 'x') AS Longo, Nome || replace(hex(zeroblob(600)), '0', 'y') AS Maior "
        "FROM Detalhe WHERE %1 ORDER BY Id = %2 DESC, Id");
    for (const int id : {1, 2}) {
        SCOPED_TRACE(id);
        const auto alone = query(select.arg(QStringLiteral("Id = %1").arg(id)).arg(id));
        const auto among = query(select.arg(QStringLiteral("1 = 1")).arg(id));
        ASSERT_TRUE(alone && among);
        ASSERT_EQ(alone->rowCount(), 1);
        ASSERT_EQ(among->rowCount(), 2);
        ASSERT_EQ(alone->columnCount(), among->columnCount());
        for (int c = 0; c < alone->columnCount(); ++c) {
            const dbengine::Column& column = alone->columns()[std::size_t(c)];
            SCOPED_TRACE(column.name.toStdString());
            EXPECT_EQ(column.type, among->columns()[std::size_t(c)].type);
            EXPECT_EQ(alone->isNull(0, c), among->isNull(0, c));
            EXPECT_EQ(alone->value(0, c), among->value(0, c));
            EXPECT_EQ(alone->value(0, c).typeId(), among->value(0, c).typeId());
            // Raw cells must agree in kind and in their bytes, not only after conversion to a
            // variant.
            const dbengine::RawCell a = alone->raw(0, c);
            const dbengine::RawCell b = among->raw(0, c);
            EXPECT_EQ(a.kind, b.kind);
            EXPECT_EQ(QByteArray(a.text, a.length), QByteArray(b.text, b.length));
            // The name looked up in upper and in lower case must both land on this column.
            EXPECT_EQ(alone->columnIndex(column.name.toUpper()), c);
            EXPECT_EQ(alone->columnIndex(column.name.toLower()), c);
        }
        EXPECT_EQ(alone->columnIndex(QStringLiteral("Nenhum")), -1);
    }
    const auto row = query(select.arg(QStringLiteral("Id = 1")).arg(1));
    // The first row reads back with its declared types: NUMERIC as a double, the large integer
    // without loss, DATETIME as a date, and the UTF-8 text and blob intact.
    EXPECT_EQ(row->value(0, 1), 1234567.89);
    EXPECT_EQ(row->value(0, 2), qlonglong(123456789012345));
    EXPECT_EQ(row->value(0, 3), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    EXPECT_EQ(row->value(0, 4), QStringLiteral("ção"));
    EXPECT_EQ(row->value(0, 5), QByteArray("\x00\xff\x10", 3));
    EXPECT_TRUE(row->value(0, row->columnIndex(QStringLiteral("nada"))).isNull());
    EXPECT_EQ(row->value(0, row->columnIndex(QStringLiteral("GRITO"))), QStringLiteral("ção!"));
    // Expressions take their types from the row's values: an empty blob is still bytes.
    const std::pair<const char*, ColumnType> typed[] = {
        {"Dobro", ColumnType::Integer}, {"Nada", ColumnType::Text},   {"Vazio", ColumnType::Text},
        {"SemBytes", ColumnType::Binary}, {"Meio", ColumnType::Double}, {"Grito", ColumnType::Text},
    };
    for (const auto& [name, type] : typed)
        EXPECT_EQ(row->columns()[std::size_t(row->columnIndex(QLatin1String(name)))].type, type) << name;
    // The empty blob reads as a QByteArray, neither null nor text.
    EXPECT_EQ(row->value(0, row->columnIndex(QStringLiteral("SemBytes"))).typeId(), QMetaType::QByteArray);
    // Texts longer than the room a row starts with, one after another.
    EXPECT_EQ(row->value(0, row->columnIndex(QStringLiteral("longo"))), QString(700, u'x'));
    EXPECT_EQ(row->value(0, row->columnIndex(QStringLiteral("maior"))), QStringLiteral("ção") + QString(1200, u'y'));

    // A copy of the single-row result takes a second row, and its first row must stay as it was.
    ResultSet more = *row;
    // Five values for a row with more columns; the test expects column 6, Taxa, to read as null.
    more.appendRow({qlonglong(3), QVariant(), qlonglong(7), QVariant(), QStringLiteral("três")});
    ASSERT_EQ(more.rowCount(), 2);
    for (int c = 0; c < row->columnCount(); ++c)
        EXPECT_EQ(more.value(0, c), row->value(0, c)) << c;
    EXPECT_EQ(more.value(1, 2), qlonglong(7));
    EXPECT_EQ(more.value(1, 4), QStringLiteral("três"));
    EXPECT_TRUE(more.isNull(1, 6));
}

// Results of many columns, of one row and of many, and read by a cursor a row or a few at
// a time: every cell where it belongs.
TEST_F(ResultSetTest, WideResultsOfOneRowAndOfManyKeepEveryCell)
{
    // Ninety columns cycling through four kinds, over 3000 rows made by a recursive CTE. Results
    // of 40 and 90 columns, of 1, 2 and 3000 rows, and cursor reads in blocks are all checked cell
    // by cell.
    constexpr int kColumns = 90;
    const auto kindOf = [](int c) {
        static const char* const kinds[] = {"INTEGER", "VARCHAR(20)", "NUMERIC(15,2)", "BLOB"};
        return kinds[c % 4];
    };
    QStringList declared{QStringLiteral("Id INTEGER")};
    QStringList values;
    for (int c = 0; c < kColumns; ++c) {
        declared << QStringLiteral("C%1 %2").arg(c).arg(QLatin1String(kindOf(c)));
        // Each column's value follows its kind: for row i = 6, C4 holds 24, C5 holds "t6_5", C6 is
        // NULL because 6 is divisible by 3, and C7 holds the byte AB.
        switch (c % 4) {
        case 0: values << QStringLiteral("i * %1").arg(c); break;
        case 1: values << QStringLiteral("'t' || i || '_%1'").arg(c); break;
        case 2: values << QStringLiteral("CASE WHEN i % 3 = 0 THEN NULL ELSE i + 0.5 END"); break;
        default: values << QStringLiteral("X'AB'"); break;
        }
    }
    exec(QStringLiteral("CREATE TABLE Larga (%1);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                        "INSERT INTO Larga SELECT i, %2 FROM n")
             .arg(declared.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    // Looks every column up by its lowercase name, so each cell also exercises case-blind lookup;
    // first is the Id of the result's first row.
    const auto check = [](const dbengine::ResultSet& rows, int columns, int first) {
        for (int r = 0; r < rows.rowCount(); ++r) {
            const int i = first + r;
            for (int c = 0; c < columns; ++c) {
                const QVariant v = rows.value(r, rows.columnIndex(QStringLiteral("c%1").arg(c)));
                switch (c % 4) {
                case 0: ASSERT_EQ(v, qlonglong(i) * c) << i << ' ' << c; break;
                case 1: ASSERT_EQ(v, QStringLiteral("t%1_%2").arg(i).arg(c)) << i << ' ' << c; break;
                case 2: ASSERT_EQ(v, i % 3 == 0 ? QVariant() : QVariant(i + 0.5)) << i << ' ' << c; break;
                default: ASSERT_EQ(v, QByteArray("\xab")) << i << ' ' << c; break;
                }
            }
        }
    };
    const auto session = openSession();
    for (const int columns : {40, 90}) {
        QStringList names;
        for (int c = 0; c < columns; ++c)
            names << QStringLiteral("C%1").arg(c);
        // Only %2 is left once the column list fills %1, so each later select.arg sets the row
        // limit.
        const QString select = QStringLiteral("SELECT %1 FROM Larga WHERE Id <= %2 ORDER BY Id").arg(names.join(QStringLiteral(", ")));
        for (const int count : {1, 2, 3000}) {
            SCOPED_TRACE(testing::Message() << columns << " columns, " << count << " rows");
            const auto rows = query(select.arg(count));
            ASSERT_TRUE(rows);
            ASSERT_EQ(rows->rowCount(), count);
            check(*rows, columns, 1);
        }
        // A cursor over 20 rows read in blocks of 1, 2 or 7. Each block holds at most block rows
        // and is checked from Id read + 1. The loop ends on a null or empty block, and the total
        // read must be 20.
        for (const int block : {1, 2, 7}) {
            SCOPED_TRACE(testing::Message() << columns << " columns, blocks of " << block);
            const auto cursor = session->openCursor(select.arg(20), {});
            int read = 0;
            while (const auto rows = cursor->next(block)) {
                if (rows->rowCount() == 0)
                    break;
                ASSERT_LE(rows->rowCount(), block);
                check(*rows, columns, read + 1);
                read += rows->rowCount();
            }
            EXPECT_EQ(read, 20);
        }
    }
}

TEST(ResultSetCells, KeepsLongEmptyAndManyTextsApart)
{
    // Texts cross the storage blocks: long ones, empty ones and many short ones between.
    ResultSet set({Column{QStringLiteral("T"), ColumnType::Text}, Column{QStringLiteral("N"), ColumnType::Integer}});
    std::vector<QString> texts;
    // 20004 texts in all: an empty one, one of 200000 characters, 20000 short ones with every
    // seventh empty, then 70000 characters and a short end. The integer column is null on every
    // fifth row.
    texts.push_back(QString());
    texts.push_back(QString(200000, u'a'));
    for (int i = 0; i < 20000; ++i)
        texts.push_back(i % 7 == 0 ? QString() : QStringLiteral("texto %1 ção").arg(i));
    texts.push_back(QString(70000, u'b'));
    texts.push_back(QStringLiteral("fim"));
    for (std::size_t i = 0; i < texts.size(); ++i)
        set.appendRow({texts[i], i % 5 == 0 ? QVariant() : QVariant(qlonglong(i))});
    // The copy is checked beside the original and must read back every text and null the same way.
    const ResultSet copy = set;
    for (const ResultSet* s : std::initializer_list<const ResultSet*>{&set, &copy}) {
        ASSERT_EQ(s->rowCount(), int(texts.size()));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(s->value(int(i), 0).toString(), texts[i]) << i;
            ASSERT_EQ(s->isNull(int(i), 1), i % 5 == 0) << i;
            if (i % 5) {
                ASSERT_EQ(s->value(int(i), 1), qlonglong(i));
            }
        }
    }
}

TEST(ResultSetCells, KeepsTextsThatEndOnABlocksEdge)
{
    // Lengths of texts in one column, in bytes: texts that fill the column's own few bytes,
    // the small first block and a whole block to its last byte, empty texts on the edge, a
    // block-long text, a column that starts with empty texts and then needs more than a
    // block, short texts followed by one longer than a block.
    constexpr int kBlock = int(dbengine::BlockPool::kBytes);
    // The pool's block size and the arena's inline room set the edge lengths of the cases below.
    constexpr int kOwn = int(dbengine::TextArena::kInline);
    // Row i is filled with the letter 'a' + i, so a text read from a neighbour's bytes would show
    // the wrong letter.
    const std::vector<std::vector<int>> cases = {
        {kOwn, 0, 1, 300},
        {10, kOwn - 10, 0, kBlock + 5, 3},
        {5, kBlock - 5, 7},
        {12, 2 * kBlock, 0, 4},
        {256, 0, 1, 255, 512},
        {kBlock, 0, 0, 3},
        {kBlock - 10, 10, 0, 10, kBlock, 0, 1},
        {0, 0, 0, kBlock + 1, 0, 5},
        {100, kBlock - 100, kBlock, kBlock - 1, 1, 2 * kBlock + 7, 0},
    };
    for (const std::vector<int>& lengths : cases) {
        ResultSet set({Column{QStringLiteral("T"), ColumnType::Text}});
        for (std::size_t i = 0; i < lengths.size(); ++i)
            set.appendRow({QString(lengths[i], QChar(u'a' + int(i)))});
        const ResultSet copy = set;
        for (const ResultSet* s : std::initializer_list<const ResultSet*>{&set, &copy}) {
            ASSERT_EQ(s->rowCount(), int(lengths.size()));
            for (std::size_t i = 0; i < lengths.size(); ++i)
                ASSERT_EQ(s->value(int(i), 0).toString(), QString(lengths[i], QChar(u'a' + int(i)))) << lengths[i] << " at " << i;
        }
    }
}

TEST(ResultSetCells, WidensAColumnWithoutLosingEarlierCells)
{
    // A Text column fed a null, 5000 integers, a double and a text. Row 0 is null, rows 1 to 5000
    // hold 0 to 4999, then come 0.5 and "fim", all read back as texts.
    ResultSet set({Column{QStringLiteral("V"), ColumnType::Text}});
    set.appendRow({QVariant()});
    for (int i = 0; i < 5000; ++i)
        set.appendRow({i});
    set.appendRow({0.5});
    set.appendRow({QStringLiteral("fim")});
    EXPECT_TRUE(set.value(0, 0).isNull());
    EXPECT_EQ(set.value(1, 0), QStringLiteral("0"));
    EXPECT_EQ(set.value(5000, 0), QStringLiteral("4999"));
    EXPECT_EQ(set.value(5001, 0), QStringLiteral("0.5"));
    EXPECT_EQ(set.value(5002, 0), QStringLiteral("fim"));
}

TEST(ResultSetCells, DatesKeepTheirStoredFormAndValueThroughRowsAndRawCopies)
{
    // DateTime cells are stored as text of the form YYYY-MM-DD hh:mm:ss with a four-digit year, so
    // year 999 is kept as 0999.
    ResultSet set({{QStringLiteral("d"), ColumnType::DateTime}});
    const QDateTime dates[] = {
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), QDateTime(QDate(1999, 12, 31), QTime(0, 0)),
        QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), QDateTime(QDate(1000, 1, 1), QTime(1, 2, 3)),
        QDateTime(QDate(999, 7, 4), QTime(5, 6, 7)),      QDateTime(QDate(9999, 12, 31), QTime(23, 0)),
    };
    const char* stored[] = {"2024-02-29 23:59:59", "1999-12-31 00:00:00", "2024-02-29 23:59:59",
                            "1000-01-01 01:02:03", "0999-07-04 05:06:07", "9999-12-31 23:00:00"};
    for (const QDateTime& d : dates)
        set.appendRow({d});
    // Filled from raw cells only, so the stored text alone must rebuild each date.
    ResultSet copy({{QStringLiteral("d"), ColumnType::DateTime}});
    for (int i = 0; i < set.rowCount(); ++i)
        copy.appendRawRow({set.raw(i, 0)});
    for (int i = 0; i < set.rowCount(); ++i) {
        const auto cell = set.raw(i, 0);
        EXPECT_EQ(QString::fromUtf8(cell.text, cell.length), QLatin1String(stored[i])) << i;
        // Read twice: a date read before answers the same.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(set.value(i, 0), dates[i]) << i;
            EXPECT_EQ(copy.value(i, 0), dates[i]) << i;
        }
    }
}

// Fields are found by name without regard to case, the first of two names that differ in
// case only winning, ASCII letters and any other character alike (Qt's folding for these).
TEST(ResultSetCells, FindsColumnsByNameWithoutRegardToCase)
{
    // Two names that differ only in case, one with accents, one with a symbol, and one ending in
    // U+212A, which Qt folds to k.
    const ResultSet rows({{QStringLiteral("Conc_Id")},
                          {QStringLiteral("CONC_ID")},
                          {QStringLiteral("Situação")},
                          {QStringLiteral("a@b")},
                          {QStringLiteral("K_\u212A")}});
    // '@' and '`' differ only in the bit that separates ASCII upper from lower case, so "a`b" must
    // still miss. "Situacao" misses because accents count, and a prefix or a trailing blank misses
    // too.
    const std::pair<const char*, int> cases[] = {
        {"Conc_Id", 0}, {"conc_id", 0}, {"CONC_ID", 0}, {"Conc_Ie", -1}, {"Conc_I", -1},
        {"SITUAÇÃO", 2}, {"situação", 2}, {"Situacao", -1},
        {"a@b", 3}, {"A@B", 3}, {"a`b", -1}, {"a@B ", -1},
        {"k_k", 4}, {"K_K", 4}, {"", -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(rows.columnIndex(QString::fromUtf8(name)), index) << name;
}

// Among many columns each is found by its name in any case; of equal names the first wins,
// also where the first has a character that Qt folds to an ASCII letter.
TEST(ResultSetCells, FindsEachOfManyColumnsAndTheFirstOfEqualNames)
{
    // 305 columns: U+212A and k first, Id at 2, Campo_0 to Campo_299 at 3 to 302, then CAMPO_5 and
    // iD at 303 and 304. Lookups of those two return 8 and 2, the first holders of the name.
    std::vector<Column> columns{{QStringLiteral("\u212A")}, {QStringLiteral("k")}, {QStringLiteral("Id")}};
    for (int i = 0; i < 300; ++i)
        columns.push_back({QStringLiteral("Campo_%1").arg(i)});
    columns.push_back({QStringLiteral("CAMPO_5")});
    columns.push_back({QStringLiteral("iD")});
    const ResultSet rows(columns);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(rows.columnIndex(QStringLiteral("campo_%1").arg(i)), i + 3) << i;
        ASSERT_EQ(rows.columnIndex(QStringLiteral("CAMPO_%1").arg(i)), i + 3) << i;
    }
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("k"), 0}, {QStringLiteral("K"), 0}, {QStringLiteral("\u212A"), 0},
        {QStringLiteral("ID"), 2}, {QStringLiteral("iD"), 2}, {QStringLiteral("campo_300"), -1},
        {QStringLiteral("campo_"), -1}, {QStringLiteral("Campo_5 "), -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(rows.columnIndex(name), index) << name.toStdString();
}

// Cells held inside the arrays themselves (a few) or in blocks (many) stay whole when the
// arrays move, into a new one or over one that holds cells of its own.
TEST(ResultSetCells, MovedCellsKeepTheirValues)
{
    // Counts from none to many, so both the few cells held inside the containers and the many held
    // in blocks get moved.
    for (const int count : {0, 1, 8, 9, 100, 5000}) {
        SCOPED_TRACE(count);
        dbengine::ChunkedArray<std::uint32_t> numbers;
        dbengine::TextArena texts;
        std::vector<std::string> written;
        for (int i = 0; i < count; ++i) {
            numbers.push_back(std::uint32_t(i * 3));
            // Text lengths cycle from 0 to 3, so empty texts are among those moved.
            written.push_back(std::string(std::size_t(i % 4), char('a' + i % 26)));
            texts.append(written.back().data(), written.back().size());
        }
        dbengine::ChunkedArray<std::uint32_t> other;
        dbengine::TextArena otherTexts;
        // The targets already hold three cells of their own, which the move assignment must
        // replace rather than keep.
        for (int i = 0; i < 3; ++i) {
            other.push_back(7);
            otherTexts.append("zz", 2);
        }
        dbengine::ChunkedArray<std::uint32_t> moved(std::move(numbers));
        dbengine::TextArena movedTexts(std::move(texts));
        other = std::move(moved);
        otherTexts = std::move(movedTexts);
        ASSERT_EQ(other.size(), std::size_t(count));
        ASSERT_EQ(otherTexts.size(), std::size_t(count));
        for (int i = 0; i < count; ++i) {
            ASSERT_EQ(other[std::size_t(i)], std::uint32_t(i * 3)) << i;
            std::size_t length = 0;
            const char* text = otherTexts.text(std::size_t(i), length);
            ASSERT_EQ(std::string(text, length), written[std::size_t(i)]) << i;
        }
        // The moved arena still takes new texts, the next one landing at index count.
        otherTexts.append("fim", 3);
        std::size_t length = 0;
        EXPECT_EQ(std::string(otherTexts.text(std::size_t(count), length), 3), "fim");
    }
}

} // namespace
