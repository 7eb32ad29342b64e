#pragma once

#include "manual/ManualFixture.h"

#include "app/Formularios.h"
#include "dbengine/FailureHook.h"
#include "manual/EscritaConcil.h"
#include "manual/FormMassa.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/FormRegistry.h"
#include "support/CancelaProgresso.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// The mass grids on the manual fixture's business, in both dialects, with the program's
// forms registered as at start; the hands of the user on the grid: ticking a row with a
// double click on its tick cell, the header's tick cell, and the status bar's panels.
class MassaFixture : public ManualFixture, public ::testing::WithParamInterface<dbengine::Dialect> {
protected:
    void SetUp() override
    {
        ManualFixture::SetUp();
        entra(GetParam());
        sbRegistraForms();
    }
    void TearDown() override
    {
        dbengine::FailureHook::clear();
        sbLimpaRegistroForms();
        ManualFixture::TearDown();
    }

    static void duploClique(manual::GradeMarcacao* grade, int linha, int coluna)
    {
        const QPoint ponto = grade->visualRect(grade->model()->index(linha, coluna)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mousePress(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Ticks the data rows whose column shows one of the texts.
    static void marca(FormMassa& form, int coluna, const QStringList& textos)
    {
        for (int linha = 1; linha <= form.fgCons->linhasDados(); ++linha)
            if (textos.contains(form.fgCons->texto(linha, coluna)))
                duploClique(form.fgCons, linha, 0);
    }
    // "&Conciliar" with no row ticked: the notice alone; a dialog opened would fail the test,
    // since none is scripted.
    void conciliaSemMarcas(FormMassa& form)
    {
        ui.clearBoxes();
        ui.answer(ui::Answer::Ok);
        clica(form, "cmdConciliar");
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não há nenhum registro selecionado!"));
        EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
        EXPECT_EQ(ui.lastBox().title, ui::appTitle());
    }
    // The user's "Cancelar" on the run's progress window once the run has gone past its first
    // ticked row (written in the run's transaction); concilia starts the run and answers its
    // closing message, which is the notice that nothing was written.
    void cancelaDepoisDaPrimeira(FormMassa& form, const std::function<void()>& concilia)
    {
        const std::vector<int> marcadas = form.fgCons->linhasMarcadas();
        ASSERT_GE(marcadas.size(), 2u);
        const CancelaProgresso cancela([&] { return form.pgbProgresso->value() >= marcadas[1]; });
        ui.clearBoxes();
        concilia();
        EXPECT_TRUE(cancela.cancelou());
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Conciliação cancelada: nada foi gravado."));
        EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    }
    // The database undoes the run's whole transaction (a full disk) as `procedimento` runs for
    // the second ticked row; concilia starts the run and answers its closing message, which is
    // the error box that says that nothing was written.
    void perdeTransacaoNaSegunda(FormMassa& form, const QString& procedimento, const std::function<void()>& concilia)
    {
        ui.clearBoxes();
        falhaNaSegunda(form, procedimento, dbengine::FailureHook::Kind::DiskFull, concilia);
        ASSERT_EQ(ui.boxes().size(), 1u);
        const QString texto = ui.lastBox().text;
        EXPECT_EQ(ui.lastBox().icon, ui::Icon::Critical);
        EXPECT_TRUE(texto.startsWith(FraseErro::ConciliacaoManual)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("database or disk is full"))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(manual::mensagem::TransacaoDesfeita)) << texto.toStdString();
    }
    // `procedimento` fails (as `tipo` says) on its first call once the run has reached the
    // second ticked row; concilia starts the run.
    static void falhaNaSegunda(FormMassa& form, const QString& procedimento, dbengine::FailureHook::Kind tipo,
                               const std::function<void()>& concilia)
    {
        const std::vector<int> marcadas = form.fgCons->linhasMarcadas();
        ASSERT_GE(marcadas.size(), 2u);
        const QMetaObject::Connection ligacao =
            QObject::connect(form.pgbProgresso, &QProgressBar::valueChanged, [&, segunda = marcadas[1]](int linha) {
                if (linha == segunda)
                    dbengine::FailureHook::failNext(procedimento, 1, tipo);
            });
        concilia();
        QObject::disconnect(ligacao);
        dbengine::FailureHook::clear();
    }
    static QStringList paineis(FormMassa& form)
    {
        QStringList textos;
        for (int i = 1; auto* p = form.findChild<QLabel*>(QStringLiteral("stBarPainel%1").arg(i)); ++i)
            textos << p->text();
        return textos;
    }
    static void clica(QWidget& form, const char* botao)
    {
        auto* b = form.findChild<QPushButton*>(QLatin1String(botao));
        ASSERT_TRUE(b && b->isEnabled()) << botao;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};
