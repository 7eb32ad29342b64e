// At its default size the transaction detail, the parcel detail and the lot detail show
// their usual texts whole: every status, file name, date and name in its read-only box, the
// captions and rows of their grids, and the lot detail's caption in its title bar. The
// store has a name as long as a chain's usual ones and the files their usual names.

#include "concil/ConcilFixture.h"
#include "concil/frmLote_Det.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/GradeDados.h"
#include "support/TextosCortados.h"

#include <QDialog>
#include <QTabWidget>

namespace {

constexpr const char* kDados = R"sql(
UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Loja 0101 Nordeste' WHERE Loj_Numero_Loja = 11;
UPDATE CNC_ARQUIVOS_PROCESSADOS SET AProc_Nome_Arquivo = 'LJ0101_20240305.TXT';
UPDATE CNC_CONCIL_TRANSACAO SET Conc_Data_Lote = date(Conc_Data_Transacao) || ' 00:00:00', CSint_Tipo_Captura = '01';
INSERT INTO CNC_CONCIL_LOTE (Adm_Codigo_Admin, Loj_Numero_Loja, Prod_Codigo, CLote_Tipo_Captura, CLote_Data_Lote,
    CLote_Valor_Loja, CLote_Valor_Admin, CLote_AProc_Origem_Loja) VALUES
    ('01', 11, 'CC', '01', '2024-03-05 00:00:00', 100, 100.4, 2);
)sql";

struct Caso {
    const char* nome;
    std::function<void()> abre; // shows the window modally
    bool parcela = false;       // the detail's first parcel opened from its tab too
};

} // namespace

class TextosInteirosTest : public ConcilFixture, public ::testing::WithParamInterface<const char*> {
};

TEST_P(TextosInteirosTest, NenhumTextoCortado)
{
    exec(QString::fromUtf8(kDados));
    entra(QStringLiteral("Raizu"), GetParam());
    const Caso casos[] = {
        {"transacao",
         [] {
             gsNSUAdm = QStringLiteral("1001");
             gsCodAdm = QStringLiteral("01");
             gdDataSelecao = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
             sbMostraForm(QStringLiteral("frmConcil_Det"));
         }},
        {"transacao parcelada",
         [] {
             gsNSUAdm = QStringLiteral("1002");
             gsCodAdm = QStringLiteral("01");
             gdDataSelecao = QDateTime(QDate(2024, 3, 6), QTime(11, 0));
             sbMostraForm(QStringLiteral("frmConcil_Det"));
         },
         true},
        {"lote",
         [] {
             gsLoteAdm = QStringLiteral("01");
             gsLoteLoja = QStringLiteral("11");
             gsLoteProduto = QStringLiteral("CC");
             gsLoteTipoCaptura = QStringLiteral("01");
             gsLoteData = QStringLiteral("05/03/2024");
             gsLoteStatus = QStringLiteral("00");
             frmLote_Det detalhe;
             ui::showModal(&detalhe);
         }},
    };
    QStringList vistas;
    const auto inteira = [&vistas](QDialog& janela) {
        vistas << janela.objectName();
        QApplication::processEvents();
        EXPECT_EQ(fnTextosCortados(janela), QStringList()) << janela.objectName().toStdString();
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        vistas.clear();
        script.onModal([&](QDialog& janela) {
            inteira(janela);
            if (!caso.parcela)
                return;
            auto* parcelas = janela.findChild<GradeDados*>(QStringLiteral("dgParc"));
            janela.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentWidget(parcelas->parentWidget());
            parcelas->setCurrentIndex(parcelas->model()->index(0, 0));
            script.onModal(inteira);
            QTest::mouseClick(janela.findChild<QPushButton*>(QStringLiteral("cmdSelParcela")), Qt::LeftButton);
        });
        caso.abre();
        EXPECT_EQ(vistas.size(), caso.parcela ? 2 : 1) << vistas.join(u' ').toStdString();
        EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialetos, TextosInteirosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
