// The tick grid on its own, over ten rows held in memory: ticking by double click and Enter,
// inverting from the header's tick cell, the counters in whole cents, the re-sort question
// and the cells it shows.

#include "manual/GradeMarcacao.h"
#include "shell/widgets/AcessoGrade.h"
#include "support/LeitorDeTela.h"
#include "support/LeitorNoBarramento.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using manual::ColunaMarcacao;
using manual::FormatoMarcacao;
using manual::GradeMarcacao;

// Ten rows: ids 1 to 10, names from "j" down to "a", dates from the 10th of March down to
// the 1st (so a sort by date reverses the rows, and one by the "dd/mm/yy" text would not),
// values 1,10 2,20 … with row 4 Null and row 10 worth 1234,5; rows past the tenth, when
// asked for, are named by their numbers.
ado::RecordsetPtr linhas(int quantas = 10)
{
    auto rs = std::make_shared<dbengine::ResultSet>(std::vector<dbengine::Column>{
        {QStringLiteral("Id"), dbengine::ColumnType::Integer},
        {QStringLiteral("Nome"), dbengine::ColumnType::Text},
        {QStringLiteral("Data"), dbengine::ColumnType::DateTime},
        {QStringLiteral("Valor"), dbengine::ColumnType::Double},
    });
    for (int i = 1; i <= quantas; ++i) {
        const QVariant valor = i == 4 ? QVariant() : QVariant(i == 10 ? 1234.5 : i * 1.1);
        const QString nome = i <= 10 ? QString(QChar(u'k' - i)) : QString::number(i);
        rs->appendRow({qlonglong(i), nome, QDateTime(QDate(2021, 3, 11).addDays(-i), QTime(9, 0)), valor});
    }
    return std::make_shared<ado::Recordset>(std::move(rs));
}

void defineColunas(GradeMarcacao& grade)
{
    grade.setColunas({{QStringLiteral("Nome"), QStringLiteral("Nome"), FormatoMarcacao::Texto, 900, Qt::AlignLeft,
                       QStringLiteral("Nome")},
                      {QStringLiteral("Data"), QStringLiteral("Data"), FormatoMarcacao::DataCurta, 900, Qt::AlignLeft,
                       QStringLiteral("Data")},
                      {QStringLiteral("Valor"), QStringLiteral("Valor"), FormatoMarcacao::Valor, 900, Qt::AlignRight},
                      {{}, QStringLiteral("Id"), FormatoMarcacao::Texto, 0}},
                     QStringLiteral("Valor"), QStringLiteral("Mudar a ordem desmarca as linhas."));
}

class GradeMarcacaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        defineColunas(grade);
        grade.resize(600, 400);
        grade.show();
        rs = linhas();
        grade.carrega(rs);
    }

    QPoint centro(int linha, int coluna) const { return grade.visualRect(grade.model()->index(linha, coluna)).center(); }
    void clica(int linha, int coluna) { QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, centro(linha, coluna)); }
    // A double click as the user makes it: its first click raises the click too.
    void duploClique(int linha, int coluna)
    {
        const QPoint ponto = centro(linha, coluna);
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mousePress(grade.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(grade.viewport(), Qt::LeftButton, {}, ponto);
    }
    void enter() { QTest::keyClick(&grade, Qt::Key_Return); }
    void vaiPara(int linha, int coluna) { grade.setCurrentIndex(grade.model()->index(linha, coluna)); }

    QString marcas() const
    {
        QString texto;
        for (int linha = 1; linha <= grade.linhasDados(); ++linha)
            texto += grade.marcada(linha) ? u'x' : u'.';
        return texto;
    }
    QStringList coluna(int c) const
    {
        QStringList textos;
        for (int linha = 1; linha <= grade.linhasDados(); ++linha)
            textos << grade.texto(linha, c);
        return textos;
    }

    UiScript ui;
    GradeMarcacao grade;
    ado::RecordsetPtr rs;
};

TEST_F(GradeMarcacaoTest, TicksByDoubleClickAndEnterAndInvertsFromTheHeader)
{
    QSignalSpy mudou(&grade, &GradeMarcacao::selecaoMudou);
    QSignalSpy detalhe(&grade, &GradeMarcacao::detalhePedido);

    duploClique(2, 0);
    duploClique(4, 0); // the Null value: counted, adds nothing
    duploClique(10, 0);
    EXPECT_EQ(marcas(), ".x.x.....x");
    EXPECT_EQ(grade.quantidade(), 3);
    EXPECT_EQ(grade.totalCentavos(), 220 + 123450);
    EXPECT_EQ(grade.currentIndex().column(), 0);

    duploClique(0, 0); // inverts, it does not tick everything
    EXPECT_EQ(marcas(), "x.x.xxxxx.");
    EXPECT_EQ(grade.quantidade(), 7);
    EXPECT_EQ(grade.totalCentavos(), 110 + 330 + 550 + 660 + 770 + 880 + 990);

    clica(5, 0); // a single click on a tick cell does nothing
    duploClique(3, 2); // elsewhere on a data row: the detail of that row
    ui.answer(ui::Answer::No);
    duploClique(0, 2); // elsewhere on the header row: nothing (its first click asks to re-sort)
    EXPECT_EQ(marcas(), "x.x.xxxxx.");
    ASSERT_EQ(detalhe.size(), 1);
    EXPECT_EQ(detalhe.at(0).at(0).toInt(), 3);

    // Enter ticks down the list from the current row and stays on the last row.
    const struct {
        int linha;
        int enters;
        const char* marcas;
        int linhaFinal;
    } casos[] = {
        {8, 1, "x.x.xxx.x.", 9},
        {9, 2, "x.x.xxx..x", 10},
        {10, 1, "x.x.xxx...", 10}, // the last row swaps and stays current
        {0, 1, ".x.x...xxx", 1},   // row 0 inverts every row
    };
    for (const auto& caso : casos) {
        vaiPara(caso.linha, 3);
        for (int i = 0; i < caso.enters; ++i)
            enter();
        EXPECT_EQ(marcas().toStdString(), caso.marcas) << caso.linha;
        EXPECT_EQ(grade.currentIndex().row(), caso.linhaFinal) << caso.linha;
        EXPECT_EQ(grade.currentIndex().column(), 0);
    }
    EXPECT_EQ(grade.quantidade(), 5);
    EXPECT_EQ(grade.totalCentavos(), 220 + 880 + 990 + 123450);
    EXPECT_EQ(mudou.size(), 9);
}

TEST_F(GradeMarcacaoTest, HeaderClickAsksBeforeReSortingByTheFieldValues)
{
    QSignalSpy reordenada(&grade, &GradeMarcacao::reordenada);
    duploClique(1, 0);
    duploClique(2, 0);

    ui.answer(ui::Answer::No);
    clica(0, 2);
    const ui::Message& pergunta = ui.lastBox();
    EXPECT_EQ(pergunta.text, "Mudar a ordem desmarca as linhas.\r\rDeseja continuar?");
    EXPECT_EQ(pergunta.title, "Modifica ordenação");
    EXPECT_EQ(pergunta.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(pergunta.icon, ui::Icon::Question);
    EXPECT_EQ(pergunta.defaultButton, 2);
    EXPECT_EQ(marcas(), "xx........") << "No keeps the ticks and the order";
    EXPECT_EQ(coluna(4).first(), "1");

    // By date: the dates as dates (the 1st of March first), not as their "dd/mm/yy" texts.
    ui.answer(ui::Answer::Yes);
    clica(0, 2);
    EXPECT_EQ(coluna(4).join(u','), "10,9,8,7,6,5,4,3,2,1");
    EXPECT_EQ(coluna(2).first(), "01/03/21");
    EXPECT_EQ(rs->sort(), "Data") << "the opener's recordset is sorted";
    EXPECT_EQ(marcas(), "..........");
    EXPECT_EQ(grade.quantidade(), 0);
    EXPECT_EQ(grade.totalCentavos(), 0);
    EXPECT_EQ(reordenada.size(), 1);

    // A column without a sort field fills the grid again in the order it has.
    duploClique(1, 0);
    ui.answer(ui::Answer::Yes);
    clica(0, 3);
    EXPECT_EQ(coluna(4).first(), "10");
    EXPECT_EQ(marcas(), "..........");
    EXPECT_EQ(reordenada.size(), 2);
    EXPECT_EQ(ui.pendingAnswers(), 0);
}

TEST_F(GradeMarcacaoTest, RowZeroIsTheHeaderAndKeysStayHidden)
{
    EXPECT_EQ(grade.model()->rowCount(), 11);
    EXPECT_EQ(grade.texto(0, 1), "Nome");
    EXPECT_EQ(grade.texto(0, 4), "") << "a hidden column has no header text";
    EXPECT_TRUE(grade.isColumnHidden(4));
    EXPECT_FALSE(grade.isColumnHidden(3));
    EXPECT_TRUE(grade.horizontalHeader()->isHidden());
    EXPECT_TRUE(grade.model()->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(grade.model()->index(0, 0).data(Qt::DecorationRole).isNull()) << "the header's tick cell shows the tick";
    EXPECT_TRUE(grade.model()->index(1, 0).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(coluna(3).join(u'|'), "1.10|2.20|3.30||5.50|6.60|7.70|8.80|9.90|1234.50");
    EXPECT_EQ(grade.model()->index(1, 3).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignTop));
    EXPECT_EQ(grade.valor(2, QStringLiteral("Data")).toDateTime(), QDateTime(QDate(2021, 3, 9), QTime(9, 0)));

    grade.carrega(nullptr);
    EXPECT_EQ(grade.model()->rowCount(), 1) << "without rows, the header row alone";
    enter();
    EXPECT_EQ(grade.quantidade(), 0);
}

// What a screen reader is given of the tick grid: the header row once, as the columns'
// headers, then the data rows' cells of the columns shown, nothing of the hidden key.
TEST_F(GradeMarcacaoTest, AScreenReaderIsGivenTheHeaderRowOnceAndNoHiddenColumn)
{
    LeitorDeTela leitor;
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(&grade);
    ASSERT_NE(acesso, nullptr);
    ASSERT_EQ(acesso->childCount(), 4 + 10 * 4);
    QStringList filhos;
    for (int i = 0; i < acesso->childCount(); ++i) {
        QAccessibleInterface* filho = acesso->child(i);
        ASSERT_NE(filho, nullptr) << i;
        EXPECT_EQ(acesso->indexOfChild(filho), i);
        if (i < 12)
            filhos << filho->text(QAccessible::Name);
    }
    EXPECT_EQ(filhos.join(u'|'), "Marcação|Nome|Data|Valor|desmarcada|j|10/03/21|1.10|desmarcada|i|09/03/21|2.20");
    EXPECT_EQ(acesso->child(4 + 9 * 4 + 3)->text(QAccessible::Name), "1234.50") << "the last row's last cell shown";
}

// Tab and Shift+Tab leave the grid for the controls around it; the arrows move between cells.
TEST(GradeMarcacao, TabLeavesTheGridAndTheArrowsMoveBetweenCells)
{
    QWidget janela;
    auto* antes = new QLineEdit(&janela);
    auto* grade = new GradeMarcacao(&janela);
    auto* depois = new QPushButton(QStringLiteral("&Conciliar"), &janela);
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(antes);
    layout->addWidget(grade);
    layout->addWidget(depois);
    defineColunas(*grade);
    janela.show();
    grade->carrega(linhas());
    const std::pair<Qt::Key, QWidget*> casos[] = {{Qt::Key_Tab, depois}, {Qt::Key_Backtab, antes}};
    for (const auto& [tecla, destino] : casos) {
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(2, 1));
        QTest::keyClick(grade, tecla);
        EXPECT_EQ(janela.focusWidget(), destino) << tecla;
        EXPECT_EQ(grade->currentIndex(), grade->model()->index(2, 1)) << tecla;
    }
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Right);
    EXPECT_EQ(grade->currentIndex(), grade->model()->index(2, 2));
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(grade->currentIndex(), grade->model()->index(3, 2));
    EXPECT_EQ(janela.focusWidget(), grade);
}

// A screen reader walking every cell of a big mass list: the cells it was given hold no
// persistent index of the model and only a bounded number of them stay alive, so closing the
// list, or filling it again, lets them go at once instead of one index at a time (which
// took minutes for a list of this size).
TEST(GradeMarcacao, AScreenReaderWalkingABigListLeavesNothingPerCellToClose)
{
    LeitorDeTela leitor;
    constexpr int kLinhas = 30000;
    auto grade = std::make_unique<GradeMarcacao>();
    defineColunas(*grade);
    grade->resize(600, 400);
    grade->show();
    const ado::RecordsetPtr rs = linhas(kLinhas);
    grade->carrega(rs);
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(grade.get());
    ASSERT_NE(acesso, nullptr);
    QAccessibleTableInterface* tabela = acesso->tableInterface();
    ASSERT_NE(tabela, nullptr);
    ASSERT_EQ(tabela->rowCount(), kLinhas) << "the header row is the columns' headers";

    const auto vivas = [](const std::vector<QAccessible::Id>& lidas) {
        return std::count_if(lidas.begin(), lidas.end(), [](QAccessible::Id id) { return QAccessible::accessibleInterface(id); });
    };
    const std::vector<QAccessible::Id> antes{QAccessible::uniqueId(tabela->cellAt(kLinhas - 1, 1))};
    grade->carrega(rs); // filled again, the grid forgets the cells given out
    EXPECT_EQ(vivas(antes), 0);

    const qsizetype daGrade = IndicesPersistentes::de(*grade->model()); // its current cell's own
    std::vector<QAccessible::Id> lidas;
    for (int linha = 0; linha < kLinhas; ++linha)
        for (int coluna = 0; coluna < tabela->columnCount(); ++coluna) {
            QAccessibleInterface* celula = tabela->cellAt(linha, coluna);
            ASSERT_NE(celula, nullptr);
            if (linha % 9999 == 0 && coluna == 1) {
                EXPECT_EQ(celula->text(QAccessible::Name), grade->texto(linha + 1, 1));
            }
            lidas.push_back(QAccessible::uniqueId(celula));
        }
    EXPECT_EQ(IndicesPersistentes::de(*grade->model()), daGrade);
    EXPECT_LE(vivas(lidas), AcessoGrade::kCelulasGuardadas);
    EXPECT_GT(vivas(lidas), 0);

    const GradeMarcacao* fechada = grade.get();
    QElapsedTimer relogio;
    relogio.start();
    grade.reset(); // closing the list lets them go with the grid's interface
    EXPECT_LT(relogio.elapsed(), 30000);
    EXPECT_EQ(vivas(lidas), 0);
    EXPECT_EQ(AcessoGrade::de(fechada), nullptr);
}

// The same walk by a screen reader on the accessibility bus, as a user with one makes it: the
// grid in a program of its own on an X display with Qt's bridge to at-spi, made once the
// reader is there (as a list opened after the login is), 25,000 rows of 24 columns, 40,000
// cells asked for one by one (the cell, then its name), then Sair pressed through the bus.
// The grid keeps no persistent index per cell read, and the list closes at once (Qt's own
// table interface, made for the grid before it was served, kept one per cell, and closing
// such a list took minutes).
TEST(GradeMarcacao, AScreenReaderOnTheBusWalkingABigListClosesItAtOnce)
{
    constexpr int kLinhas = 25000;
    constexpr int kColunas = 24; // the tick column and 23 of the row's fields
    constexpr int kCelulas = 40000;
    const QString kTitulo = QStringLiteral("Listagem - Conciliação em Massa de Transações");
    if (LeitorNoBarramento::ehPrograma()) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        const ado::RecordsetPtr rs = linhas(kLinhas);
        auto* janela = new QWidget;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->setWindowTitle(kTitulo);
        auto* grade = new GradeMarcacao(janela);
        std::vector<ColunaMarcacao> colunas;
        const QString campos[] = {QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Valor"), QStringLiteral("Id")};
        for (int c = 1; c < kColunas; ++c)
            colunas.push_back({campos[(c - 1) % 4], campos[(c - 1) % 4], FormatoMarcacao::Texto, 900});
        grade->setColunas(std::move(colunas), QStringLiteral("Valor"), QStringLiteral("Mudar a ordem desmarca as linhas."));
        auto* sair = new QPushButton(QStringLiteral("Sair"), janela);
        auto* layout = new QVBoxLayout(janela);
        layout->addWidget(grade);
        layout->addWidget(sair);
        grade->carrega(rs);
        QElapsedTimer relogio;
        QObject::connect(sair, &QPushButton::clicked, janela, [&relogio, grade, janela] {
            std::printf("indices persistentes: %lld\n", qlonglong(IndicesPersistentes::de(*grade->model())));
            std::fflush(stdout);
            relogio.start();
            janela->close();
        });
        QEventLoop laco;
        QObject::connect(grade, &QObject::destroyed, &laco, [&relogio, &laco] {
            std::printf("fechada em %lld ms\n", qlonglong(relogio.elapsed()));
            std::fflush(stdout);
            laco.quit();
        });
        janela->resize(1200, 700);
        janela->show();
        std::printf("pronta\n");
        std::fflush(stdout);
        laco.exec();
        return;
    }

    LeitorNoBarramento leitor;
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 120000)) << leitor.falha().toStdString();
    const LeitorNoBarramento::Objeto programa = leitor.programa();
    const LeitorNoBarramento::Objeto tabela = leitor.procura(programa, LeitorNoBarramento::kPapelTabela);
    const LeitorNoBarramento::Objeto sair = leitor.procura(programa, LeitorNoBarramento::kPapelBotao, QStringLiteral("Sair"));
    ASSERT_TRUE(tabela.valido() && sair.valido()) << leitor.falha().toStdString();

    std::vector<std::pair<int, int>> quais;
    for (int linha = 0; int(quais.size()) < kCelulas; ++linha)
        for (int coluna = 0; coluna < kColunas && int(quais.size()) < kCelulas; ++coluna)
            quais.emplace_back(linha, coluna);
    QElapsedTimer relogio;
    relogio.start();
    const QStringList nomes = leitor.celulas(tabela, quais);
    std::printf("%d cells read through the bus in %lld ms\n", kCelulas, qlonglong(relogio.elapsed()));
    ASSERT_EQ(nomes.size(), kCelulas) << leitor.falha().toStdString();
    EXPECT_EQ(nomes[1], "j") << "row 1's name";
    EXPECT_EQ(nomes[(1500 - 1) * kColunas + 4], "1500") << "row 1500's id";

    ASSERT_TRUE(leitor.acao(sair, 0)) << leitor.falha().toStdString();
    relogio.restart();
    EXPECT_TRUE(leitor.aguardaFimPrograma(30000)) << "the list did not close within 30 s";
    std::printf("closed and ended in %lld ms\n", qlonglong(relogio.elapsed()));
    const QString saida = leitor.saida();
    const QRegularExpressionMatch indices = QRegularExpression(QStringLiteral("indices persistentes: (\\d+)")).match(saida);
    const QRegularExpressionMatch fechada = QRegularExpression(QStringLiteral("fechada em (\\d+) ms")).match(saida);
    ASSERT_TRUE(indices.hasMatch() && fechada.hasMatch()) << saida.toStdString();
    EXPECT_LT(indices.captured(1).toInt(), 10) << "persistent indexes held for the cells read";
    EXPECT_LT(fechada.captured(1).toInt(), 3000) << saida.toStdString();
}

// What a screen reader on the bus hears of a mass list: its columns by their names, from the
// header row, and none of the hidden ones; its rows from the first data row; the tick cells
// ticked or not, as the user ticks them with Enter, each tick heard from its cell as it changes.
TEST(GradeMarcacao, AScreenReaderOnTheBusHearsTheHeadersAndTheTicks)
{
    if (LeitorNoBarramento::ehPrograma()) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        QWidget janela;
        janela.setWindowTitle(QStringLiteral("Listagem - Conciliação em Massa de Ajustes"));
        auto* grade = new GradeMarcacao(&janela);
        (new QVBoxLayout(&janela))->addWidget(grade);
        defineColunas(*grade);
        grade->carrega(linhas());
        grade->troca(2);
        janela.resize(800, 500);
        janela.show();
        std::printf("pronta\n");
        std::fflush(stdout);
        // "Enter N": Enter on the tick cell of row N.
        LeitorNoBarramento::atende([grade](const QString& pedido) {
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(pedido.section(u' ', 1).toInt(), 0));
            QTest::keyClick(grade, Qt::Key_Return);
        });
        return;
    }

    LeitorNoBarramento leitor;
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.escuta()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 60000)) << leitor.falha().toStdString();
    const LeitorNoBarramento::Objeto tabela = leitor.procura(leitor.programa(), LeitorNoBarramento::kPapelTabela);
    ASSERT_TRUE(tabela.valido()) << leitor.falha().toStdString();
    EXPECT_EQ(leitor.linhas(tabela), 10);
    EXPECT_EQ(leitor.colunas(tabela), 4) << "the tick column and the three shown; the key is hidden";
    QStringList cabecalhos;
    for (int coluna = 0; coluna < 4; ++coluna) {
        const LeitorNoBarramento::Objeto cabecalho = leitor.cabecalho(tabela, coluna);
        cabecalhos << leitor.nome(cabecalho);
        EXPECT_EQ(leitor.papel(cabecalho), LeitorNoBarramento::kPapelCabecalhoColuna) << coluna;
        EXPECT_TRUE(LeitorNoBarramento::tem(leitor.estados(cabecalho), LeitorNoBarramento::kEstadoMostrado)) << coluna;
        const QRect onde = leitor.extensao(cabecalho);
        EXPECT_GT(onde.height(), 0) << coluna;
        EXPECT_LE(onde.bottom(), leitor.extensao(leitor.celula(tabela, 0, coluna)).top()) << "above the first row";
    }
    EXPECT_EQ(cabecalhos, (QStringList{"Marcação", "Nome", "Data", "Valor"}));
    EXPECT_EQ(leitor.nome(leitor.celula(tabela, 0, 1)), "j") << "the first data row";

    // Each tick cell is heard checked or not, and by a name that says it.
    const auto marcas = [&] {
        QString ouvidas;
        for (int linha = 0; linha < 10; ++linha) {
            const LeitorNoBarramento::Objeto celula = leitor.celula(tabela, linha, 0);
            const bool marcada = LeitorNoBarramento::tem(leitor.estados(celula), LeitorNoBarramento::kEstadoMarcado);
            EXPECT_EQ(leitor.nome(celula), marcada ? "marcada" : "desmarcada") << linha;
            ouvidas += marcada ? u'x' : u'.';
        }
        return ouvidas;
    };
    EXPECT_EQ(marcas(), ".x........");

    // Enter on a row's tick cell: the reader hears that cell ticked, then the next row's tick
    // cell take the focus. "checked 3" is the tick of table row 3 changed to ticked, "focus 4"
    // the focus on row 4's.
    std::map<QString, int> linhaDe;
    for (int linha = 0; linha < 10; ++linha)
        linhaDe[leitor.celula(tabela, linha, 0).caminho] = linha;
    const auto ouviu = [&] {
        QStringList ouvidos;
        for (const LeitorNoBarramento::Evento& evento : leitor.ouvidos()) {
            const auto linha = linhaDe.find(evento.origem.caminho);
            const QString onde = linha == linhaDe.end() ? QStringLiteral("?") : QString::number(linha->second);
            if (evento.tipo == "StateChanged" && evento.detalhe == "checked")
                ouvidos << QStringLiteral("checked%1 %2").arg(evento.valor ? "" : " off", onde);
            else if (evento.tipo == "StateChanged" && evento.detalhe == "focused" && evento.valor)
                ouvidos << QStringLiteral("focus ") + onde;
        }
        ouvidos.removeDuplicates();
        return ouvidos.join(u',');
    };
    leitor.ouvidos(1000);
    ASSERT_TRUE(leitor.pede(QStringLiteral("Enter 1"))) << leitor.falha().toStdString();
    EXPECT_EQ(ouviu(), "focus 0,checked 0,focus 1");
    ASSERT_TRUE(leitor.pede(QStringLiteral("Enter 2"))) << leitor.falha().toStdString();
    EXPECT_EQ(ouviu(), "checked off 1,focus 2") << "row 2 was ticked";
    ASSERT_TRUE(leitor.pede(QStringLiteral("Enter 4"))) << leitor.falha().toStdString();
    EXPECT_EQ(ouviu(), "focus 3,checked 3,focus 4");
    EXPECT_EQ(marcas(), "x..x......");
    leitor.pede(QStringLiteral("fim"));
    EXPECT_TRUE(leitor.aguardaFimPrograma(10000)) << leitor.saida().toStdString();
}

} // namespace
