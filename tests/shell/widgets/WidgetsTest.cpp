/*
 * Tests the data grid and data combo against in-memory recordsets built by tabela. The grid must
 * show each bound field in its column's format and hide columns marked hidden. It must sort the
 * recordset itself on a header click and keep its current row in step with the recordset's
 * position. It sizes columns from a bounded window of rows and exposes headers, cells and the
 * current row to accessibility clients, both in-process and, through a child copy of this program,
 * over the accessibility bus. The combo must list one field while binding another. The helpers
 * build the shared recordset and column list and drive the grid with the mouse.
 */
#include "platform/error/RunTimeError.h"
#include "shell/Tabela.h"
#include "shell/widgets/AcessoGrade.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/LeitorDeTela.h"
#include "support/LeitorNoBarramento.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <gtest/gtest.h>

using dbengine::ColumnType;

namespace {

// Three rows whose order by Valor (Master, Amex, Visa) differs from their order by name (Amex,
// Master, Visa); Amex has a null date, so the date sort can show where nulls go.
ado::RecordsetPtr ajustes()
{
    return tabela({{"Adm_Nome", ColumnType::Text}, {"Aj_Valor", ColumnType::Double}, {"Aj_Data", ColumnType::DateTime},
                   {"Aj_Codigo", ColumnType::Integer}},
                  {{QString("Visa"), 1234.5, QDateTime(QDate(2024, 3, 5), QTime(10, 0)), qlonglong(3)},
                   {QString("Amex"), 500.0, QVariant(), qlonglong(1)},
                   {QString("Master"), -20.0, QDateTime(QDate(2023, 12, 31), QTime(0, 0)), qlonglong(2)}});
}

const std::vector<ColunaGrade> kColunas = {
    {"Administradora", "adm_nome"},
    {"Valor", "Aj_Valor", "\"R$ \"#.##0,00;(#.##0,00)"},
    {"Data", "Aj_Data", "dd/mm/yyyy"},
    {"Código", "Aj_Codigo", "", -1, false},
};

// Reads column c's display text for every model row, in view order, so a test can compare a whole
// column after sorting.
QStringList coluna(const GradeDados& grade, int c)
{
    QStringList textos;
    for (int linha = 0; linha < grade.model()->rowCount(); ++linha)
        textos << grade.model()->index(linha, c).data().toString();
    return textos;
}

// Clicks 5 pixels in from the left edge of section c, at half the header's height, so the click
// falls within that section rather than on its border.
void clicaCabecalho(GradeDados& grade, int c)
{
    QHeaderView* cabecalho = grade.horizontalHeader();
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(c) + 5, cabecalho->height() / 2));
}

// Binds, sizes and shows the grid, then waits for it to be exposed, so header sections and rows
// have real geometry before the mouse helpers click on them.
void mostra(GradeDados& grade, const ado::RecordsetPtr& rs)
{
    grade.setDataSource(rs, kColunas);
    grade.resize(600, 300);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
}

// Clicks the center of the row's first cell; column 0 is shown under kColunas, so its rectangle is
// not empty.
void clicaLinha(GradeDados& grade, int linha)
{
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(grade.model()->index(linha, 0)).center());
}

} // namespace

TEST(GradeDados, ShowsTheColumnsInTheirFormats)
{
    GradeDados grade;
    grade.setDataSource(ajustes(), kColunas);
    grade.show();
    EXPECT_EQ(grade.model()->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(coluna(grade, 0), QStringList({"Visa", "Amex", "Master"}));
    // A negative Valor uses the format's second section: parentheses and no currency prefix.
    // Amex's null date shows as an empty string.
    EXPECT_EQ(coluna(grade, 1), QStringList({"R$ 1.234,50", "R$ 500,00", "(20,00)"}));
    EXPECT_EQ(coluna(grade, 2), QStringList({"05/03/2024", "", "31/12/2023"}));
    EXPECT_TRUE(grade.isColumnHidden(3));

    GradeDados todas; // without columns: every field under its own name, default texts
    todas.setDataSource(ajustes());
    EXPECT_EQ(todas.model()->columnCount(), 4);
    EXPECT_EQ(todas.model()->headerData(3, Qt::Horizontal).toString(), "Aj_Codigo");
    // Without a format, doubles show their shortest text with a comma decimal separator: 1234.5
    // becomes "1234,5" and 500.0 becomes "500".
    EXPECT_EQ(coluna(todas, 1), QStringList({"1234,5", "500", "-20"}));
}

TEST(GradeDados, HeaderClickSortsTheRecordsetAscendingEveryTime)
{
    auto rs = ajustes();
    GradeDados grade;
    mostra(grade, rs);

    // Sorts by Valor ascending: -20 (Master), 500 (Amex), 1234.5 (Visa).
    clicaCabecalho(grade, 1);
    EXPECT_EQ(coluna(grade, 0), QStringList({"Master", "Amex", "Visa"}));
    clicaCabecalho(grade, 1); // a second click sorts ascending again
    EXPECT_EQ(coluna(grade, 0), QStringList({"Master", "Amex", "Visa"}));
    // Sorts by name: Amex, Master, Visa.
    clicaCabecalho(grade, 0);
    EXPECT_EQ(coluna(grade, 0), QStringList({"Amex", "Master", "Visa"}));
    // The Valor click first moves the rows out of name order, so the date sort below has to
    // reorder them itself.
    clicaCabecalho(grade, 1);
    clicaCabecalho(grade, 2); // Null dates first
    EXPECT_EQ(coluna(grade, 0), QStringList({"Amex", "Master", "Visa"}));
    EXPECT_EQ(coluna(grade, 2), QStringList({"", "31/12/2023", "05/03/2024"}));
    // The recordset's sort string holds only the last clicked field, not the earlier ones.
    EXPECT_EQ(rs->sort(), "Aj_Data");
    // The recordset itself is in that order, for the export and the forms.
    rs->moveLast();
    EXPECT_EQ(rs->field("Adm_Nome").toString(), "Visa");
}

TEST(GradeDados, CurrentRowFollowsTheRecordset)
{
    auto rs = ajustes();
    GradeDados grade;
    mostra(grade, rs);
    // Showing a recordset makes its first record the grid's current row.
    EXPECT_EQ(grade.currentIndex().row(), 0);

    int mudancas = 0;
    QObject::connect(&grade, &GradeDados::linhaMudou, [&] { ++mudancas; });
    // Clicking row 2 moves the recordset to Master, and the Up key then moves it to Amex. Each
    // user move emits linhaMudou once, hence 2.
    clicaLinha(grade, 2);
    EXPECT_EQ(rs->field("Adm_Nome").toString(), "Master");
    QTest::keyClick(grade.viewport(), Qt::Key_Up);
    EXPECT_EQ(rs->field("Adm_Nome").toString(), "Amex");
    EXPECT_EQ(mudancas, 2);

    rs->moveFirst(); // the program moves the recordset
    // sincroniza pulls the recordset's position into the grid without emitting linhaMudou, so the
    // count stays at 2.
    grade.sincroniza();
    EXPECT_EQ(grade.currentIndex().row(), 0);
    EXPECT_EQ(mudancas, 2);
    while (!rs->eof())
        rs->moveNext();
    grade.sincroniza();
    // Past the last record there is no current record, so the grid clears its current index
    // instead of keeping the last row.
    EXPECT_FALSE(grade.currentIndex().isValid());
}

// A grid that tells what it measures for a column, and what the view's own measure gives.
struct GradeMedida : GradeDados {
    // medida reaches the grid's own column measure through the override, while medidaDaVista calls
    // QTableView's version by qualified name and skips that override, so both can be compared on
    // the same data.
    int medida(int c) const { return sizeHintForColumn(c); }
    int medidaDaVista(int c) const { return QTableView::sizeHintForColumn(c); }
};

TEST(GradeDados, AColumnTakesTheWidestTextOfTheMeasuredRowsWhereverItIs)
{
    // 300 rows of repeated names; one long name at `onde`. The first 200 rows are measured.
    const QString longo = QStringLiteral("Administradora de Cartões do Brasil Meridional");
    // Positions 0, 1 and 199 fall inside the first 200 measured rows, and 250 falls outside them.
    // Every other row holds Visa or Mastercard, so only the long name can widen column 0.
    for (const int onde : {0, 1, 199, 250}) {
        std::vector<std::vector<QVariant>> linhas;
        for (int i = 0; i < 300; ++i)
            linhas.push_back({i == onde ? longo : QString(i % 3 ? "Visa" : "Mastercard"), qlonglong(i)});
        GradeMedida grade;
        grade.setDataSource(tabela({{"Adm_Nome", ColumnType::Text}, {"Numero", ColumnType::Integer}}, linhas),
                            {{"Administradora", "Adm_Nome", "", 20}, {"Número", "Numero", "", 20}});
        // Both measures must agree for each position, whether or not the long row was measured.
        for (const int c : {0, 1})
            EXPECT_EQ(grade.medida(c), grade.medidaDaVista(c)) << "column " << c << ", long name at " << onde;
        // This is the width the delegate wants for the long name's cell; the column reaches it
        // only when that row was measured.
        const int precisa = grade.itemDelegate()->sizeHint(QStyleOptionViewItem(), grade.model()->index(onde, 0)).width();
        if (onde < 200)
            EXPECT_GE(grade.columnWidth(0), precisa) << onde;
        else
            EXPECT_LT(grade.columnWidth(0), precisa) << onde;
    }

    // Shown and scrolled down, the grid measures from its top row: the long name there shows whole.
    std::vector<std::vector<QVariant>> linhas;
    // 600 rows with the long name at 520, beyond the first 200 rows but within the 200 counted
    // from row 510.
    for (int i = 0; i < 600; ++i)
        linhas.push_back({i == 520 ? longo : QString("Visa"), qlonglong(i)});
    GradeMedida grade;
    grade.setDataSource(tabela({{"Adm_Nome", ColumnType::Text}, {"Numero", ColumnType::Integer}}, linhas));
    grade.resize(600, 300);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    grade.scrollTo(grade.model()->index(510, 0), QAbstractItemView::PositionAtTop);
    // atualiza measures again after the scroll, so the measured window starts at top row 510
    // instead of row 0.
    grade.atualiza();
    EXPECT_GE(grade.columnWidth(0),
              grade.itemDelegate()->sizeHint(QStyleOptionViewItem(), grade.model()->index(520, 0)).width());
}

TEST(GradeDados, AClosedOrEmptyRecordsetShowsNoRows)
{
    GradeDados grade;
    // A default-constructed recordset has no rows, and the grid must show none.
    grade.setDataSource(std::make_shared<ado::Recordset>());
    EXPECT_EQ(grade.model()->rowCount(), 0);
    // An open recordset without rows still yields its one column, and no current index.
    grade.setDataSource(tabela({{"A", ColumnType::Text}}, {}));
    EXPECT_EQ(grade.model()->rowCount(), 0);
    EXPECT_EQ(grade.model()->columnCount(), 1);
    EXPECT_FALSE(grade.currentIndex().isValid());
}

TEST(GradeDados, AScreenReaderSeesTheCellsHeadersAndCurrentRow)
{
    LeitorDeTela leitor;
    GradeDados grade;
    mostra(grade, ajustes());
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(&grade);
    ASSERT_NE(acesso, nullptr);
    QAccessibleTableInterface* tabela = acesso->tableInterface();
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(acesso->role(), QAccessible::Table);
    EXPECT_EQ(tabela->rowCount(), 3);
    EXPECT_EQ(tabela->columnCount(), 3) << "the hidden key is not among them";
    EXPECT_EQ(tabela->columnDescription(1), "Valor");
    EXPECT_EQ(tabela->columnDescription(2), "Data");

    // Row 1, column 1 is Amex's Valor. Columns here count only shown ones, so column 1 is Valor
    // and not the hidden key.
    QAccessibleInterface* celula = tabela->cellAt(1, 1);
    ASSERT_NE(celula, nullptr);
    EXPECT_EQ(celula->role(), QAccessible::Cell);
    EXPECT_EQ(celula->text(QAccessible::Name), "R$ 500,00");
    EXPECT_EQ(celula->parent(), acesso);
    EXPECT_EQ(celula->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(celula->tableCellInterface()->columnIndex(), 1);
    ASSERT_EQ(celula->tableCellInterface()->columnHeaderCells().size(), 1);
    EXPECT_EQ(celula->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name), "Valor");
    // Row 3 is past the last row (rows 0 to 2), so there is no cell.
    EXPECT_EQ(tabela->cellAt(3, 0), nullptr);

    // Its children are the table's cells and nothing else: the headers of the columns shown,
    // then each row's header and cells, none of the hidden key.
    const int numero = acesso->indexOfChild(celula);
    // Child index: 3 column headers, then row 0 as its header plus 3 cells (4), then row 1's
    // header (1), then column 1 after column 0 (1): 3 + 4 + 1 + 1 = 9.
    EXPECT_EQ(numero, 3 + 1 * (1 + 3) + 1 + 1);
    EXPECT_EQ(acesso->child(numero), celula);
    // 3 headers plus 3 rows of one header and 3 cells each: 15 children.
    ASSERT_EQ(acesso->childCount(), 3 + 3 * (1 + 3));
    QStringList filhos;
    for (int i = 0; i < acesso->childCount(); ++i) {
        QAccessibleInterface* filho = acesso->child(i);
        ASSERT_NE(filho, nullptr) << i;
        EXPECT_EQ(acesso->indexOfChild(filho), i);
        // Row headers are written as a bar, so the joined text shows where each row starts.
        filhos << (filho->role() == QAccessible::RowHeader ? QStringLiteral("|") : filho->text(QAccessible::Name));
    }
    // Amex's null date gives an empty name, hence the two spaces before the next bar.
    EXPECT_EQ(filhos.join(u' '), "Administradora Valor Data | Visa R$ 1.234,50 05/03/2024 | Amex R$ 500,00  "
                                 "| Master (20,00) 31/12/2023");
    // Hit-testing at the cell's center must return the same interface the table handed out.
    EXPECT_EQ(acesso->childAt(celula->rect().center().x(), celula->rect().center().y()), celula);

    clicaLinha(grade, 2);
    // A mouse click selects the whole row, and the cell's state reports it.
    EXPECT_EQ(tabela->selectedRows(), QList<int>({2}));
    EXPECT_TRUE(tabela->cellAt(2, 0)->state().selected);
    // selectRow through the accessibility interface moves the recordset too, just as a user's
    // click does.
    EXPECT_TRUE(tabela->selectRow(0)); // the reader moves the current row, the recordset follows
    EXPECT_EQ(grade.dataSource()->field("Adm_Nome").toString(), "Visa");
}

// A reader walking a big list: the cells it was given hold no persistent index of the
// model and only a bounded number of them stay alive, so that closing the list (or a new
// search) tears nothing down per cell the reader ever read.
TEST(GradeDados, AScreenReaderWalkingABigListLeavesNothingPerCellToClose)
{
    LeitorDeTela leitor;
    // 40000 rows of two columns: all 80000 cells are asked for, far more than the grid may keep.
    constexpr int kLinhas = 40000;
    auto resultado = std::make_shared<dbengine::ResultSet>(
        std::vector<dbengine::Column>{{"Loja", ColumnType::Text}, {"Valor", ColumnType::Double}});
    for (int i = 0; i < kLinhas; ++i)
        resultado->appendRow({QString("loja %1").arg(i), double(i)});
    auto grade = std::make_unique<GradeDados>();
    grade->setDataSource(std::make_shared<ado::Recordset>(resultado));
    grade->show();
    QAccessibleTableInterface* tabela = QAccessible::queryAccessibleInterface(grade.get())->tableInterface();
    ASSERT_NE(tabela, nullptr);

    // The model's persistent index count before the walk. The grid's current row accounts for it,
    // and reading cells must not add to it.
    const qsizetype daGrade = IndicesPersistentes::de(*grade->model()); // its current row's own
    std::vector<QAccessible::Id> lidas;
    for (int linha = 0; linha < kLinhas; ++linha)
        for (int coluna = 0; coluna < 2; ++coluna) {
            QAccessibleInterface* celula = tabela->cellAt(linha, coluna);
            ASSERT_NE(celula, nullptr);
            // Rows 0, 9999, 19998, 29997 and 39996 also have their text checked, spread through
            // the list.
            if (linha % 9999 == 0)
                EXPECT_EQ(celula->text(QAccessible::Name), coluna == 0 ? QString("loja %1").arg(linha) : QString::number(linha));
            // Only the id is kept, so vivas can ask whether the interface behind it still exists.
            lidas.push_back(QAccessible::uniqueId(celula));
        }
    EXPECT_EQ(IndicesPersistentes::de(*grade->model()), daGrade);
    // Counts the read cells whose id still resolves to a live interface.
    const auto vivas = [&] {
        return std::count_if(lidas.begin(), lidas.end(), [](QAccessible::Id id) { return QAccessible::accessibleInterface(id); });
    };
    // Older cells are released as new ones are asked for, so at most kCelulasGuardadas remain, yet
    // some do stay.
    EXPECT_LE(vivas(), AcessoGrade::kCelulasGuardadas);
    EXPECT_GT(vivas(), 0);

    // Binding a recordset again, even over the same result, drops every cached cell.
    grade->setDataSource(std::make_shared<ado::Recordset>(resultado)); // a new search forgets them
    EXPECT_EQ(vivas(), 0);
    lidas.push_back(QAccessible::uniqueId(tabela->cellAt(kLinhas - 1, 1)));
    EXPECT_EQ(vivas(), 1);
    // Keeps the address so that, after the grid is destroyed, the test can check that no grid
    // interface remains registered for it.
    const GradeDados* fechada = grade.get();
    grade.reset(); // and so does closing the list, the grid's interface with it
    EXPECT_EQ(vivas(), 0);
    EXPECT_EQ(AcessoGrade::de(fechada), nullptr);
}

// What a screen reader on the bus hears of a list and of an empty one: the columns shown, by
// their names, and none of the hidden ones, whether asked as a table or walked as children;
// the empty list's headers as well.
TEST(GradeDados, AScreenReaderOnTheBusHearsTheColumnsShownEvenWithoutRows)
{
    // The test runs in two roles. As the child program it builds the window, announces it on
    // stdout and handles requests; otherwise it starts that child and reads it over the bus.
    if (LeitorNoBarramento::ehPrograma()) {
        // Waits up to 10 seconds for accessibility to become active before building the widgets.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        QWidget janela;
        auto* cheia = new GradeDados(&janela);
        auto* vazia = new GradeDados(&janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(cheia);
        layout->addWidget(vazia);
        // The hidden key first, as the lists that keep their row's id do.
        const std::vector<ColunaGrade> colunas{kColunas[3], kColunas[0], kColunas[1], kColunas[2]};
        cheia->setDataSource(ajustes(), colunas);
        vazia->setDataSource(tabela({{"Adm_Nome", ColumnType::Text}, {"Aj_Valor", ColumnType::Double},
                                     {"Aj_Data", ColumnType::DateTime}, {"Aj_Codigo", ColumnType::Integer}},
                                    {}),
                             colunas);
        janela.resize(800, 500);
        janela.show();
        // The parent waits for this line. The flush sends it at once, since stdout to a pipe is
        // buffered.
        std::printf("pronta\n");
        std::fflush(stdout);
        // Handles the parent's requests with a handler that ignores their text; the child returns
        // once this call does.
        LeitorNoBarramento::atende([](const QString&) {});
        return;
    }

    LeitorNoBarramento leitor;
    // Skips when the reader reports something absent, and fails when it reports a failure.
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    // Starts the child and waits up to 60 seconds for its "pronta" line.
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 60000)) << leitor.falha().toStdString();
    const std::vector<LeitorNoBarramento::Objeto> tabelas = leitor.todos(leitor.programa(), LeitorNoBarramento::kPapelTabela);
    ASSERT_EQ(tabelas.size(), 2u) << leitor.falha().toStdString();
    // The first table found must be the full list with 3 rows, and the second the empty one. Both
    // must show 3 columns and the same headers.
    for (const auto& [tabela, linhas] : {std::pair{tabelas[0], 3}, std::pair{tabelas[1], 0}}) {
        EXPECT_EQ(leitor.linhas(tabela), linhas);
        EXPECT_EQ(leitor.colunas(tabela), 3) << linhas << " rows: the hidden key is not among the columns";
        QStringList cabecalhos;
        for (int coluna = 0; coluna < 3; ++coluna)
            cabecalhos << leitor.nome(leitor.cabecalho(tabela, coluna));
        EXPECT_EQ(cabecalhos, (QStringList{"Administradora", "Valor", "Data"})) << linhas << " rows";
    }
    EXPECT_EQ(leitor.nome(leitor.celula(tabelas[0], 0, 0)), "Visa");
    EXPECT_EQ(leitor.nome(leitor.celula(tabelas[0], 0, 2)), "05/03/2024");
    // Walked as children, the list holds its headers once and its cells shown, each row after
    // its header (nameless), and nothing of the hidden key.
    QStringList filhos;
    for (const LeitorNoBarramento::Objeto& filho : leitor.filhos(tabelas[0]))
        filhos << leitor.nome(filho);
    // Nameless row headers appear as empty entries between bars. Amex's empty date adds one more,
    // giving three bars before Master.
    EXPECT_EQ(filhos.join(u'|'), "Administradora|Valor|Data||Visa|R$ 1.234,50|05/03/2024||Amex|R$ 500,00|||Master|"
                                 "(20,00)|31/12/2023");
    // Asks the child to finish and waits up to 10 seconds for it to end, printing its output if it
    // does not.
    leitor.pede(QStringLiteral("fim"));
    EXPECT_TRUE(leitor.aguardaFimPrograma(10000)) << leitor.saida().toStdString();
}

TEST(ComboDados, ListsOneFieldAndBindsAnother)
{
    ComboDados combo;
    combo.setRowSource(tabela({{"Adm_Codigo_Admin", ColumnType::Text}, {"Adm_Nome", ColumnType::Text}},
                              {{QString("001"), QString("Visa")}, {QString("002"), QString("Amex")}}),
                       "adm_nome", "ADM_CODIGO_ADMIN");
    combo.show();
    // Both rows are listed, but nothing is chosen until the user or setBoundText picks one.
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.boundText(), "");
    EXPECT_EQ(combo.currentText(), "");

    combo.setFocus();
    // Down from no choice picks row 0, whose bound field gives 001.
    QTest::keyClick(&combo, Qt::Key_Down); // the user picks the first row
    EXPECT_EQ(combo.currentText(), "Visa");
    EXPECT_EQ(combo.boundText(), "001");

    combo.setBoundText("002");
    EXPECT_EQ(combo.currentText(), "Amex");
    // Each pass first picks 002, so clearing is seen from a chosen row. Both an empty value and
    // one missing from the list leave no choice.
    for (const QString& nenhum : {QString(), QString("999")}) {
        combo.setBoundText("002");
        combo.setBoundText(nenhum);
        EXPECT_EQ(combo.currentText(), "");
        EXPECT_EQ(combo.boundText(), "");
    }
}

TEST(ComboDados, NumericBoundFieldsBindAsText)
{
    ComboDados combo;
    combo.setRowSource(tabela({{"Loj_Numero_Loja", ColumnType::Integer}, {"Loj_Nome_Loja", ColumnType::Text}},
                              {{qlonglong(12), QString("Centro")}}),
                       "Loj_Nome_Loja", "Loj_Numero_Loja");
    // The integer field 12 is matched as the text "12".
    combo.setBoundText("12");
    EXPECT_EQ(combo.currentText(), "Centro");
    // Naming a bound field the recordset lacks throws RunTimeError.
    EXPECT_THROW(combo.setRowSource(tabela({{"A", ColumnType::Text}}, {}), "A", "B"), RunTimeError);
}
