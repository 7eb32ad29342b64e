// At its default size every window of manual reconciliation shows its usual texts whole:
// the captions of the grids (the status columns' two letters in bold among them), the dates,
// the store names and the values of their rows (the list of manual reconciliations among
// them), and the read-only boxes of the details.
// The store of the fixture's rows has a name as long as a chain's usual ones.

#include "manual/MassaFixture.h"

#include "concil/ConsultaConcil.h"
#include "concil/frmConcilConsGrid.h"
#include "manual/ConsultaConcilManual.h"
#include "manual/frmConcilMassaAjustes.h"
#include "manual/frmConsConcilManualGrid.h"
#include "manual/frmConcilMassaRec.h"
#include "manual/frmConcilMassa.h"
#include "receivables/frmRec_Det.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/GradeDados.h"
#include "support/TextosCortados.h"

#include <QPushButton>

namespace {

// Checks a window as it is shown.
using Verifica = std::function<void(QDialog&)>;

struct Caso {
    const char* nome;
    int janelas; // the windows the case opens
    // Opens the windows of the case; each one shown goes through `verifica`.
    void (*abre)(UiScript& ui, const Verifica& verifica);
};

void verificaInteira(QDialog& janela)
{
    QApplication::processEvents();
    EXPECT_EQ(fnTextosCortados(janela), QStringList()) << janela.objectName().toStdString();
}

const Caso kCasos[] = {
    {"ListaEMassaDeTransacoes", 2,
     [](UiScript& ui, const Verifica& verifica) {
         const QString cs = fnStrConexao(gsSistema, false);
         FiltroConcil filtro;
         const QString sql = sqlConcil(filtro, {QStringLiteral("Raizu"), true, true, {}, {}}, cs);
         ui.onModal([&](QDialog& lista) {
             verifica(lista);
             ui.answer(ui::Answer::No);
             ui.onModal([&](QDialog& massa) { verifica(massa); });
             QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
         });
         sbAbreListaConcil(goConexao->ExecutarQuerySQL(sql, cs), QStringLiteral("Listagem - Teste"), VisaoLista::Transacoes,
                           nullptr);
     }},
    {"MassaDeAjustes", 1,
     [](UiScript& ui, const Verifica& verifica) {
         grsAjustes = goConexao->ExecutarQuerySQL(QStringLiteral("SELECT * FROM VW_AJUSTES_GRID ORDER BY Aj_Identificador"),
                                                  fnStrConexao(gsSistema, false));
         ui.onModal([&](QDialog& massa) { verifica(massa); });
         sbMostraForm(QStringLiteral("frmConcilMassaAjustes"));
         grsAjustes.reset();
     }},
    {"BaixaEMassaDePrevisoes", 2,
     [](UiScript& ui, const Verifica& verifica) {
         gsRecAdm = QStringLiteral("01");
         gsRecLoja = QStringLiteral("11");
         giRecBanco = 341;
         gsRecDataPag = QStringLiteral("04/04/2024");
         frmRec_Det detalhe;
         detalhe.show();
         verifica(detalhe);
         ui.onModal([&](QDialog& massa) { verifica(massa); });
         ui.answer(ui::Answer::No);
         QTest::mouseClick(detalhe.findChild<QPushButton*>(QStringLiteral("cmdConciliar")), Qt::LeftButton);
         grsPRecRecebimento.reset();
     }},
    {"ListaDeConciliacoesManuaisEDetalhe", 2,
     [](UiScript& ui, const Verifica& verifica) {
         const QString cs = fnStrConexao(gsSistema, false);
         gbytVisualizar = 0;
         grsConcManuais = goConexao->ExecutarQuerySQL(manual::sqlConcilManual({}, cs), cs);
         frmConsConcilManualGrid lista;
         ui.onModal([&](QDialog& l) {
             verifica(l);
             lista.dgConcilManuais->setCurrentIndex(lista.dgConcilManuais->model()->index(0, 0));
             ui.onModal([&](QDialog& detalhe) { verifica(detalhe); });
             QTest::mouseClick(lista.cmdSelecionar, Qt::LeftButton);
         });
         ui::showModal(&lista);
         grsConcManuais.reset();
     }},
};

// A manual reconciliation of the sales of transaction 1001, with a justification of the
// usual length.
constexpr const char* kConciliacao = R"sql(
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (9, 'Diferença de taxa acordada');
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES (1, 'MV', 'CM', 9, 'Conferido', '', 'ana', '2024-03-05 09:00:00');
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (1, 1);
)sql";

} // namespace

class TextosInteirosTest : public MassaFixture {
};

TEST_P(TextosInteirosTest, NenhumTextoCortado)
{
    exec(QStringLiteral("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste' WHERE Loj_Numero_Loja = 11"));
    exec(QString::fromUtf8(kConciliacao));
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nome);
        int janelas = 0;
        caso.abre(ui, [&janelas](QDialog& janela) {
            ++janelas;
            verificaInteira(janela);
        });
        EXPECT_EQ(janelas, caso.janelas) << "windows checked";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosInteirosTest,
                         ::testing::Values(dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle));
