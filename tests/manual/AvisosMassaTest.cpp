// The messages that close the mass runs, at their longest (a run of 1,667 rows that wrote few
// or none of them, every cause listed), each keep their box and its button on a laptop's
// screen.

#include "manual/ConcilAjustes.h"
#include "manual/ResumoConcil.h"
#include "platform/ui/DesktopBackend.h"
#include "shell/LoginState.h"
#include "support/TelaTeste.h"
#include "support/UiScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A run of 1,667 rows: the first `gravados` written, each of the others refused for one of the
// reasons the writers give, in turn.
manual::ResumoConcil resumo(int gravados)
{
    const QString motivos[] = {manual::mensagem::Parcelada(QStringLiteral("MF")),
                               manual::mensagem::Exportada(QStringLiteral("MF"), QStringLiteral("CA")),
                               manual::mensagem::Automatica, manual::mensagem::PeriodoFechado,
                               manual::mensagem::JaConciliado(QStringLiteral("MV"))};
    manual::ResumoConcil r;
    for (int i = 0; i < 1667; ++i) {
        manual::ItemConcil item;
        item.chave = {QString::number(100000 + i), QStringLiteral("01"), QDateTime(QDate(2026, 12, 10), QTime(10, 0))};
        item.lNumParcela = i % 3;
        r.registra(manual::fnNomeItem(item, QStringLiteral("MF")),
                   i < gravados ? manual::Desfecho::Gravado : manual::Desfecho::Recusado, motivos[i % 5]);
    }
    return r;
}

} // namespace

TEST(AvisosMassa, EveryClosingMessageKeepsItsButtonOnALaptopScreen)
{
    if (fnTamanhoTela() != kNotebook) {
        QString saida;
        EXPECT_TRUE(fnRodaNaTela(kNotebook, saida)) << saida.toStdString();
        return;
    }
    // Every cause a run that wrote nothing lists.
    const bool validaExportado = std::exchange(gbValidaExportado, true);
    const bool alteraAutomatica = std::exchange(gbAlteraConcAutomatica, false);
    UiScript ui;
    ui.answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Ok).answer(ui::Answer::Ok);
    manual::aviso::fimTransacoes(resumo(0)); // a second run over the rows of the first
    manual::aviso::fimTransacoes(resumo(20), QStringLiteral("Conciliação interrompida na linha 21."));
    manual::sbAvisaAjustes({resumo(20), QString(), 1667});
    manual::aviso::naoRealizada(resumo(0).textoNaoGravados()); // the receipts' run
    gbValidaExportado = validaExportado;
    gbAlteraConcAutomatica = alteraAutomatica;
    ASSERT_EQ(ui.boxes().size(), 4u);

    for (const ui::Message& aviso : ui.boxes()) {
        SCOPED_TRACE(aviso.text.left(60).toStdString());
        const auto caixa = ui::messageBox(aviso, nullptr);
        caixa->show();
        QApplication::processEvents();
        const QRect tela = caixa->screen()->availableGeometry();
        EXPECT_TRUE(tela.contains(caixa->frameGeometry())) << caixa->frameGeometry().height();
        for (const QAbstractButton* botao : caixa->buttons())
            EXPECT_TRUE(tela.contains(QRect(botao->mapToGlobal(QPoint(0, 0)), botao->size())));
    }
}
