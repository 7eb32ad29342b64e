/*
 * Tests the ui layer through a UiScript, which queues answers for message boxes, records each box
 * shown, runs a callback for each modal form, and reports the busy pointer. Real message boxes are
 * also built and shown to check that their width fits the title and that, on a laptop-sized
 * screen, the box and its buttons stay inside the available area. Long text scrolls inside the box
 * instead of pushing it off the screen. The last test checks that the program folder and its paths
 * follow the fixture's folder.
 */
#include "platform/folder/ProgramFolder.h"
#include "platform/ui/DesktopBackend.h"
#include "platform/ui/Ui.h"
#include "support/ProgramFolderFixture.h"
#include "support/TelaTeste.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(UiSeam, ScriptedBoxAnswersAndRecordsWhatWasShown)
{
    UiScript script;
    // Answers are used in the order they are queued: the first box gets No and the second gets Ok.
    script.answer(ui::Answer::No).answer(ui::Answer::Ok);

    EXPECT_EQ(ui::msgBox("Deseja realmente excluir este registro?", ui::Buttons::YesNo, ui::Icon::Question),
              ui::Answer::No);
    EXPECT_EQ(ui::msgBox("Feito", ui::Buttons::Ok, ui::Icon::Information, "Aviso"), ui::Answer::Ok);

    ASSERT_EQ(script.boxes().size(), 2u);
    // A box shown without a title gets the application's default title.
    EXPECT_EQ(script.boxes()[0].title, "ZWQ - Talvora");
    EXPECT_EQ(script.boxes()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(script.boxes()[0].icon, ui::Icon::Question);
    EXPECT_EQ(script.lastBox().title, "Aviso");
    EXPECT_EQ(script.lastBox().text, "Feito");
}

TEST(UiSeam, ScriptedModalFormIsDrivenAndClosed)
{
    QDialog form;
    form.setObjectName("frmExemplo");
    auto* box = new QLineEdit(&form);
    box->setObjectName("txtNome");
    auto* ok = new QPushButton("&OK", &form);
    ok->setObjectName("cmdOK");
    // Clicking OK accepts the dialog, which is how the scripted click below closes it with
    // Accepted.
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(box);
    layout->addWidget(ok);

    UiScript script;
    bool wasVisible = false;
    // The callback runs while the form is shown modally: it checks that the form is visible, types
    // into the box and clicks OK.
    script.onModal([&](QDialog& shown) {
        wasVisible = shown.isVisible();
        shown.findChild<QLineEdit*>("txtNome")->setText("Raizu");
        shown.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(ui::showModal(&form), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(box->text(), "Raizu");

    // A callback that leaves the form open makes showModal return Rejected.
    script.onModal([](QDialog&) {});
    EXPECT_EQ(ui::showModal(&form), QDialog::Rejected);
}

// The window manager elides a title its window is too narrow for: every box leaves room for
// its whole title in the frame's bold type, beside the window's icon and three frame buttons.
TEST(UiSeam, MessageBoxIsWideEnoughForItsWholeTitle)
{
    const struct {
        QString titulo;
        QString texto;
    } casos[] = {
        {ui::appTitle(), QStringLiteral("Consulta cancelada.")},
        {QStringLiteral("Conciliação Manual em Massa de Previsões de Recebimentos"), QStringLiteral("Consulta cancelada.")},
        {QStringLiteral("Conciliação Manual em Massa de Previsões de Recebimentos"),
         QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid, refaça a consulta.")},
    };
    // The frame's title is measured in the bold MDI title-bar font. Four 20-pixel slots are kept
    // for the window's icon and its three frame buttons.
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const int botoesDaMoldura = 4 * 20;
    for (const auto& caso : casos) {
        const auto caixa = ui::messageBox({caso.texto, ui::Buttons::Ok, ui::Icon::Information, caso.titulo}, nullptr);
        caixa->show();
        // Processing events lets the shown box settle its layout before its width is read.
        QApplication::processEvents();
        EXPECT_EQ(caixa->windowTitle(), caso.titulo);
        EXPECT_GE(caixa->width(), QFontMetrics(fonte).horizontalAdvance(caso.titulo) + botoesDaMoldura)
            << caso.titulo.toStdString();
    }
}

// The summary of a long run written in part lists every item not written: on a laptop's
// screen its box stays inside the screen with its button, the list scrolling within it.
TEST(UiSeam, ALongMessageKeepsItsBoxAndButtonOnTheScreen)
{
    // The checks only hold at laptop size. On any other screen the test is run again through
    // fnRodaNaTela at kNotebook, and that run's result stands for this one.
    if (fnTamanhoTela() != kNotebook) {
        QString saida;
        EXPECT_TRUE(fnRodaNaTela(kNotebook, saida)) << saida.toStdString();
        return;
    }
    QString texto = QStringLiteral("Atualização realizada em parte: 1471 de 1667 conciliações gravadas.\r\rNão conciliadas:");
    // The 196 items added to the 1471 saved give the 1667 named in the first line. The last item
    // is NSU 100196.
    for (int i = 1; i <= 196; ++i)
        texto += QStringLiteral("\rNSU %1 (01, 05/03/2024 10:00:00, parcela 2) MF: O período contábil encontra-se "
                                "fechado para a data de pagamento desta transação; reabra-o no respectivo cadastro e "
                                "refaça a conciliação manual desta transação.")
                     .arg(100000 + i);
    texto += QStringLiteral("\r\rPara atualizar as informações do grid, refaça a consulta.");
    const auto caixa = ui::messageBox({texto, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção")}, nullptr);
    caixa->show();
    QApplication::processEvents();
    // The available geometry leaves out panels, so the box must fit the area that windows can
    // really use.
    const QRect tela = caixa->screen()->availableGeometry();
    EXPECT_TRUE(tela.contains(caixa->frameGeometry())) << caixa->frameGeometry().height();
    const QAbstractButton* ok = caixa->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    // The OK button's own rectangle, mapped to global coordinates, must lie on the screen as well
    // as the frame.
    EXPECT_TRUE(tela.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    EXPECT_GE(caixa->width(), 400) << "the list keeps the box's width";
    auto* rolagem = caixa->findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    EXPECT_GT(rolagem->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    const auto* rotulo = qobject_cast<QLabel*>(rolagem->widget());
    ASSERT_NE(rotulo, nullptr);
    EXPECT_TRUE(rotulo->text().contains(QStringLiteral("NSU 100196"))) << "every item in the list";
    // A label no wider than the viewport means the lines wrap, so the list only scrolls
    // vertically.
    EXPECT_LE(rotulo->width(), rolagem->viewport()->width()) << "the lines wrap inside the box";

    const auto curta = ui::messageBox({QStringLiteral("Atualização realizada!"), ui::Buttons::Ok, ui::Icon::Information,
                                       QStringLiteral("Atenção")}, nullptr);
    // The scroll area is only added for long text: a short box has none.
    EXPECT_EQ(curta->findChild<QScrollArea*>(), nullptr) << "a short text stays as the box lays it out";
}

// Whatever its text, a box keeps itself and its buttons on a laptop's screen, the whole text
// in it: the box's width follows its text (its longest line, wrapped at a soft limit, a word
// too long broken at a hard one), and the text is measured at the width the box gives it.
TEST(UiSeam, EveryMessageKeepsItsButtonsOnTheScreenWhateverItsText)
{
    if (fnTamanhoTela() != kNotebook) {
        QString saida;
        EXPECT_TRUE(fnRodaNaTela(kNotebook, saida)) << saida.toStdString();
        return;
    }
    const QFontMetrics metrica(QApplication::font());
    const int altura = QApplication::primaryScreen()->availableGeometry().height();
    // A line a little narrower than the widest a box lets its text be: one line were the text
    // measured at that width, two where the box lays it out, beside its icon.
    QString quaseLarga = QStringLiteral("NSU 100001 (01, 05/03/2024 10:00:00) MF: conciliação");
    // The line is padded with 'o' until it is at least 470 pixels wide in the application font.
    while (metrica.horizontalAdvance(quaseLarga) < 470)
        quaseLarga += u'o';
    // The count fills about two-thirds of the screen's height in lines, minus one. For example, a
    // height of 720 with 16-pixel spacing gives 480 / 16 - 1 = 29.
    const int quantas = altura * 2 / 3 / metrica.lineSpacing() - 1;
    const QString paragrafo = QStringLiteral("O período contábil encontra-se fechado para a data de pagamento desta "
                                             "transação; reabra-o no respectivo cadastro e refaça a conciliação.");
    const struct {
        const char* nome;
        QString texto;
    } casos[] = {
        {"lines a little narrower than the box", (quaseLarga + QLatin1Char('\r')).repeated(quantas) + QStringLiteral("fim")},
        {"many short lines", QStringLiteral("NSU 100001: gravada.\r").repeated(300) + QStringLiteral("fim")},
        {"one huge word", QStringLiteral("x").repeated(10000) + QStringLiteral("fim")},
        {"long paragraphs", (paragrafo + QStringLiteral("\r\r")).repeated(30) + QStringLiteral("fim")},
        {"rich text", QStringLiteral("<p><b>NSU 100001</b> ") + paragrafo + QStringLiteral("</p>")
                          + (QStringLiteral("<p>") + paragrafo + QStringLiteral("</p>")).repeated(40)
                          + QStringLiteral("<p>fim</p>")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // YesNo gives exactly two buttons, and the loop below checks each of them.
        const auto caixa = ui::messageBox({caso.texto, ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Atenção!")},
                                          nullptr);
        caixa->show();
        QApplication::processEvents();
        const QRect tela = caixa->screen()->availableGeometry();
        EXPECT_TRUE(tela.contains(caixa->frameGeometry())) << caixa->frameGeometry().height();
        ASSERT_EQ(caixa->buttons().size(), 2);
        for (const QAbstractButton* botao : caixa->buttons())
            EXPECT_TRUE(tela.contains(QRect(botao->mapToGlobal(QPoint(0, 0)), botao->size())))
                << botao->text().toStdString();
        // qt_msgbox_label is the object name QMessageBox gives its text label.
        const auto* rotulo = caixa->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(rotulo, nullptr);
        // Rich text ends in "fim</p>" and plain text ends in "fim". Either form proves that no
        // text was dropped.
        EXPECT_TRUE(rotulo->text().endsWith(QStringLiteral("fim")) || rotulo->text().endsWith(QStringLiteral("fim</p>")))
            << "the whole text in the box";
        // Nothing of the text is cut off, and scrolling brings every part of it into view.
        EXPECT_GE(rotulo->width(), rotulo->minimumSizeHint().width());
        // The label is at least as tall as its text needs at its own width, so no wrapped line is
        // clipped.
        EXPECT_GE(rotulo->height(), rotulo->heightForWidth(rotulo->width()));
        if (const auto* rolagem = caixa->findChild<QScrollArea*>()) {
            // The scroll ranges must reach at least as far as the label extends past the viewport,
            // so every part can be scrolled into view.
            EXPECT_GE(rolagem->horizontalScrollBar()->maximum(), rotulo->width() - rolagem->viewport()->width());
            EXPECT_GE(rolagem->verticalScrollBar()->maximum(), rotulo->height() - rolagem->viewport()->height());
        }
    }
}

TEST(UiSeam, BusyPointerIsRestoredWhenLeavingTheScope)
{
    UiScript script;
    {
        // The busy pointer lasts only as long as the BusyPointer object, and the script sees it
        // cleared when the object leaves scope.
        ui::BusyPointer busy;
        EXPECT_TRUE(script.busy());
    }
    EXPECT_FALSE(script.busy());
}

class ProgramFolderTest : public ProgramFolderFixture {};

TEST_F(ProgramFolderTest, FollowsQuovenHome)
{
    // Canonical paths compare the folders through any symbolic links.
    EXPECT_EQ(QDir(programFolder()).canonicalPath(), QDir(folder()).canonicalPath());
    EXPECT_EQ(QDir::cleanPath(programPath("dbconfig.cfg")), QDir::cleanPath(path("dbconfig.cfg")));
    writeDbConfig({"PRODUCAO#Provider=SQLOLEDB;Data Source=srv"});
    // The single configuration line is written back with a CRLF ending.
    EXPECT_EQ(readFile("dbconfig.cfg"), "PRODUCAO#Provider=SQLOLEDB;Data Source=srv\r\n");
}
