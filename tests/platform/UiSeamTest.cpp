#include "platform/folder/ProgramFolder.h"
#include "platform/ui/DesktopBackend.h"
#include "platform/ui/Ui.h"
#include "support/ProgramFolderFixture.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(UiSeam, ScriptedBoxAnswersAndRecordsWhatWasShown)
{
    UiScript script;
    script.answer(ui::Answer::No).answer(ui::Answer::Ok);

    EXPECT_EQ(ui::msgBox("Deseja realmente excluir este registro?", ui::Buttons::YesNo, ui::Icon::Question),
              ui::Answer::No);
    EXPECT_EQ(ui::msgBox("Feito", ui::Buttons::Ok, ui::Icon::Information, "Aviso"), ui::Answer::Ok);

    ASSERT_EQ(script.boxes().size(), 2u);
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
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(box);
    layout->addWidget(ok);

    UiScript script;
    bool wasVisible = false;
    script.onModal([&](QDialog& shown) {
        wasVisible = shown.isVisible();
        shown.findChild<QLineEdit*>("txtNome")->setText("Raizu");
        shown.findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(ui::showModal(&form), QDialog::Accepted);
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(box->text(), "Raizu");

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
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const int botoesDaMoldura = 4 * 20;
    for (const auto& caso : casos) {
        const auto caixa = ui::messageBox({caso.texto, ui::Buttons::Ok, ui::Icon::Information, caso.titulo}, nullptr);
        caixa->show();
        QApplication::processEvents();
        EXPECT_EQ(caixa->windowTitle(), caso.titulo);
        EXPECT_GE(caixa->width(), QFontMetrics(fonte).horizontalAdvance(caso.titulo) + botoesDaMoldura)
            << caso.titulo.toStdString();
    }
}

TEST(UiSeam, BusyPointerIsRestoredWhenLeavingTheScope)
{
    UiScript script;
    {
        ui::BusyPointer busy;
        EXPECT_TRUE(script.busy());
    }
    EXPECT_FALSE(script.busy());
}

class ProgramFolderTest : public ProgramFolderFixture {};

TEST_F(ProgramFolderTest, FollowsQuovenHome)
{
    EXPECT_EQ(QDir(programFolder()).canonicalPath(), QDir(folder()).canonicalPath());
    EXPECT_EQ(QDir::cleanPath(programPath("dbconfig.cfg")), QDir::cleanPath(path("dbconfig.cfg")));
    writeDbConfig({"PRODUCAO#Provider=SQLOLEDB;Data Source=srv"});
    EXPECT_EQ(readFile("dbconfig.cfg"), "PRODUCAO#Provider=SQLOLEDB;Data Source=srv\r\n");
}
