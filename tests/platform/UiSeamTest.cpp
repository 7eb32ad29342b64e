#include "platform/folder/ProgramFolder.h"
#include "platform/ui/Ui.h"
#include "support/ProgramFolderFixture.h"
#include "support/UiScript.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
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
