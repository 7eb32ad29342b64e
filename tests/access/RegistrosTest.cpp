// What every register shares as a window of the main window: opened from the menu it shows
// every control whole at its default size, its icon buttons say what they do, its search
// grid shows whole columns, and every way out takes its window with it.

#include "AcessoFixture.h"

#include "app/Formularios.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MenuTable.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"
#include "support/JanelaPrincipal.h"
#include "support/LinhasCadastrosAdm.h"
#include "support/LinhasCadastrosLojas.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

struct Registro {
    QString menu; // the menu item's control name
    int codigo;
    QString form;
};

// Every register the menu opens, from the menu table and the program's forms.
std::vector<Registro> registros()
{
    sbRegistraForms();
    std::vector<Registro> lista;
    for (const MenuRow& linha : fnTabelaMenu()) {
        const QString form = QString::fromLatin1(linha.form);
        const FormEntry* entrada = fnFormRegistrado(form);
        // The copy of accounting data between stores opens from the registers' menu but is no register.
        if (entrada && entrada->show == FormEntry::Show::MdiChild && form.startsWith(QLatin1String("frm_Cad_"))
            && form != QLatin1String("frm_Cad_DCon_Loja_1"))
            lista.push_back({QString::fromLatin1(linha.control), linha.code, form});
    }
    return lista;
}

// The controls a user reads or uses: shown, and not mere frames around others.
QList<QWidget*> controles(QWidget* form)
{
    QList<QWidget*> lista;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->isWindow())
            continue;
        const bool vista = qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w);
        const auto* rotulo = qobject_cast<QLabel*>(w);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w)
            || qobject_cast<QComboBox*>(w) || vista || (rotulo && !rotulo->text().isEmpty()))
            lista << w;
    }
    return lista;
}

// What is wrong with the controls' sizes and places: each one at least as high as it needs
// and wholly inside the form.
QStringList cortados(QWidget* form)
{
    QStringList problemas;
    for (QWidget* w : controles(form)) {
        const QString nome = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        const QRect onde(w->mapTo(form, QPoint(0, 0)), w->size());
        const int precisa = qMax(1, w->minimumSizeHint().height());
        if (w->height() < precisa)
            problemas << QStringLiteral("%1 %2 high, needs %3").arg(nome).arg(w->height()).arg(precisa);
        else if (!form->rect().contains(onde))
            problemas << QStringLiteral("%1 at %2,%3 %4x%5 outside the form").arg(nome).arg(onde.x()).arg(onde.y())
                             .arg(onde.width()).arg(onde.height());
    }
    return problemas;
}

QImage figura(const QIcon& icone)
{
    return icone.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class RegistrosTest : public AcessoFixture {
protected:
    void SetUp() override
    {
        AcessoFixture::SetUp();
        linhasBase();
        // Rows for the search grids of the card-administrator registers.
        for (const QString& sql : linhasCadastrosAdm())
            exec(sql);
        // And for those of the store, file-source and calendar registers (the administrators
        // and stores that both sets give are kept once).
        for (QString sql : linhasCadastrosLojas())
            exec(sql.replace(QStringLiteral("INSERT INTO"), QStringLiteral("INSERT OR IGNORE INTO")));
        // And an accounting data record for the accounting data's search.
        exec("INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
             " DCont_Data_Final, DCont_F_Data_Rec, DCont_Data_Recebimento) VALUES ('CR', 'A1', 1, '2024-01-01 00:00:00',"
             " '2024-12-31 00:00:00', 'D', 30)");
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    }
    void TearDown() override
    {
        principal.reset();
        AcessoFixture::TearDown();
    }

    cadastro::FormCadastro* abre(const Registro& r)
    {
        if (!principal->escolhe(r.codigo))
            return nullptr;
        auto* form = principal->formAtivo<cadastro::FormCadastro>();
        EXPECT_TRUE(form) << r.menu.toStdString();
        return form;
    }

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
};

TEST_F(RegistrosTest, EveryControlIsWholeAtTheDefaultSize)
{
    const auto lista = registros();
    ASSERT_GE(lista.size(), 3u);
    for (const Registro& r : lista) {
        SCOPED_TRACE(r.menu.toStdString());
        cadastro::FormCadastro* form = abre(r);
        ASSERT_TRUE(form);
        QMdiSubWindow* janela = principal->area().activeSubWindow();
        EXPECT_GE(form->width(), form->minimumSizeHint().width());
        EXPECT_GE(form->height(), form->minimumSizeHint().height());
        EXPECT_EQ(form->geometry(), janela->contentsRect()) << "the form fills its window";
        EXPECT_EQ(cortados(form), QStringList()) << "idle";
        QTest::mouseClick(form->cmdAdiciona, Qt::LeftButton);
        EXPECT_EQ(cortados(form), QStringList()) << "after Adicionar";

        // The window cannot be made so small that a control is cut.
        janela->resize(10, 10);
        EXPECT_EQ(cortados(form), QStringList()) << "at the smallest size";
        QTest::mouseClick(form->cmdCancelar, Qt::LeftButton);
        QTest::mouseClick(form->cmdSair, Qt::LeftButton);
        JanelaPrincipal::processa();
    }
}

TEST_F(RegistrosTest, IconButtonsShowWhatTheyDoAndSayIt)
{
    for (const Registro& r : registros()) {
        SCOPED_TRACE(r.menu.toStdString());
        cadastro::FormCadastro* form = abre(r);
        ASSERT_TRUE(form);
        const struct {
            QPushButton* botao;
            const char* nome;
            QStyle::StandardPixmap naoE; // a picture of something else
        } botoes[] = {
            {form->cmdLocalizar, "Localizar", QStyle::SP_DialogSaveButton},
            {form->cmdAdiciona, "Adicionar", QStyle::SP_FileDialogNewFolder},
            {form->cmdImprime, "Imprimir", QStyle::SP_DialogSaveButton},
        };
        for (const auto& b : botoes) {
            EXPECT_EQ(b.botao->toolTip(), b.nome);
            EXPECT_EQ(b.botao->accessibleName(), b.nome);
            EXPECT_TRUE(b.botao->text().isEmpty());
            EXPECT_FALSE(b.botao->icon().isNull()) << b.nome;
            EXPECT_NE(figura(b.botao->icon()), figura(form->style()->standardIcon(b.naoE))) << b.nome;
        }
        EXPECT_NE(figura(form->cmdAdiciona->icon()), figura(form->cmdImprime->icon()));
        QTest::mouseClick(form->cmdSair, Qt::LeftButton);
        JanelaPrincipal::processa();
    }
}

TEST_F(RegistrosTest, SearchGridShowsWholeColumnsAndFillsItsWidth)
{
    for (const Registro& r : registros()) {
        SCOPED_TRACE(r.menu.toStdString());
        cadastro::FormCadastro* form = abre(r);
        ASSERT_TRUE(form);
        ui.onModal([&](QDialog& busca) {
            auto* grade = busca.findChild<GradeDados*>();
            ASSERT_TRUE(grade);
            // A search that lists nothing before its first Localizar.
            if (auto* localizar = busca.findChild<QPushButton*>(QStringLiteral("cmdLocalizar")); localizar && grade->model()->rowCount() == 0)
                localizar->click();
            ASSERT_GT(grade->model()->rowCount(), 0);
            int largura = 0;
            for (int c = 0; c < grade->model()->columnCount(); ++c) {
                if (grade->isColumnHidden(c))
                    continue;
                EXPECT_GE(grade->columnWidth(c), static_cast<QAbstractItemView*>(grade)->sizeHintForColumn(c)) << "column " << c;
                largura += grade->columnWidth(c);
            }
            EXPECT_GE(largura, grade->viewport()->width()) << "the columns leave the grid half empty";
        });
        QTest::mouseClick(form->cmdLocalizar, Qt::LeftButton);
        QTest::mouseClick(form->cmdSair, Qt::LeftButton);
        JanelaPrincipal::processa();
    }
}

TEST_F(RegistrosTest, EveryWayOutTakesTheWindowWithTheForm)
{
    for (const Registro& r : registros()) {
        SCOPED_TRACE(r.menu.toStdString());
        // Sai&r.
        cadastro::FormCadastro* form = abre(r);
        ASSERT_TRUE(form);
        EXPECT_EQ(giFormsAbertos, 1);
        QTest::mouseClick(form->cmdSair, Qt::LeftButton);
        JanelaPrincipal::processa();
        EXPECT_TRUE(principal->janelas().isEmpty()) << "Sair";
        EXPECT_EQ(giFormsAbertos, 0);

        // The window's own close, and a form that closes itself.
        ASSERT_TRUE(abre(r));
        principal->area().activeSubWindow()->close();
        JanelaPrincipal::processa();
        EXPECT_TRUE(principal->janelas().isEmpty()) << "the window's close";
        form = abre(r);
        ASSERT_TRUE(form);
        form->close();
        JanelaPrincipal::processa();
        EXPECT_TRUE(principal->janelas().isEmpty()) << "the form's close";
        EXPECT_EQ(giFormsAbertos, 0);
    }
    // The "Janelas" list keeps no trace of them.
    EXPECT_TRUE(principal->area().subWindowList().isEmpty());
}

// A screen reader or an automation presses Sair while the search list is open, which the
// list's modality does not stop: the register closes with its list and nothing else
// happens (no box, nothing located); no code runs on the freed form.
TEST_F(RegistrosTest, SairWhileTheSearchListIsOpenClosesTheRegisterWithItsList)
{
    const auto lista = registros();
    for (const char* nome : {"frm_Cad_Acquirer_1", "frm_Cad_Just_1"})
        EXPECT_TRUE(std::any_of(lista.begin(), lista.end(), [&](const Registro& r) { return r.form == nome; })) << nome;
    for (const Registro& r : lista) {
        SCOPED_TRACE(r.menu.toStdString());
        const QPointer<cadastro::FormCadastro> form = abre(r);
        ASSERT_TRUE(form);
        bool mostrada = false;
        ui.onModal([&](QDialog& aberta) {
            mostrada = aberta.isVisible();
            sbPressionaAcessivel(form->cmdSair);
            EXPECT_FALSE(aberta.isVisible()) << "the list stays open without its register";
        });
        QTest::mouseClick(form->cmdLocalizar, Qt::LeftButton);
        EXPECT_TRUE(mostrada);
        JanelaPrincipal::processa();
        EXPECT_FALSE(form);
        EXPECT_TRUE(principal->janelas().isEmpty());
        EXPECT_EQ(giFormsAbertos, 0);
        EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
    }
}
