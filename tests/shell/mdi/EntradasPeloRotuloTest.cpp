// Every form the main window's menu opens, as the superuser opens it, with every page of its
// tabs and the modal forms it shows, and the windows those forms open in turn: a screen
// reader announces each of their inputs by the label beside it, never by nothing or by the
// title of the frame around it.

#include "accounting/ImpressaoDadosContabeis.h"
#include "accounting/frm_Cad_DCon_3.h"
#include "adjustments/frmAjustes_Det.h"
#include "concil/frmConcil_Det.h"
#include "concil/frmFiltroLote.h"
#include "concil/frmLote_Det.h"
#include "concil/frmParcDet.h"
#include "files/DetalhesDescarte.h"
#include "files/frmArqExportados_Det.h"
#include "files/frmArqProc_Det.h"
#include "files/frmFiltroLog.h"
#include "manual/frmConcilManual.h"
#include "manual/frmConcilManualAjustes.h"
#include "manual/frmConcilManualRec.h"
#include "manual/frmConcilManual_Det.h"
#include "manual/frmConcilMassa.h"
#include "manual/frmConcilMassaAjustes.h"
#include "manual/frmConcilMassaRec.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmRec_Det.h"
#include "reports/frmRelatOpts.h"
#include "shell/dialogs/frmDiretorio.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/mdi/PasseioFixture.h"
#include "shell/mdi/frmMudaSistema.h"
#include "shell/password/frmAltSenha.h"
#include "support/EntradasOuvidas.h"
#include "support/PasseioMenu.h"

#include <QDate>
#include <QDialog>
#include <memory>

namespace {

// The inputs with no text at all beside them, and the text each is heard by.
const std::map<QString, QString> kSemRotulo{
    {QStringLiteral("frm_Cad_DCon_1.updTarifa"), QStringLiteral("Tarifa (R$)")},
    {QStringLiteral("frm_Cad_DCon_3.updTarifa"), QStringLiteral("Tarifa (R$)")},
    {QStringLiteral("frm_Cad_CodOrigem_1.updOrigem"), QStringLiteral("Código de Origem")},
    {QStringLiteral("frmDiretorio.unidade"), QStringLiteral("Selecione o Diretório")},
    {QStringLiteral("frmPrevRec.cboTipoData"), QStringLiteral("Data de Pagamento")},
    // Its caption is the choice the list beside it shows.
    {QStringLiteral("frmPrevRec.chkIntervaloPag"), QStringLiteral("Data Pagto. Real")},
};

} // namespace

class EntradasPeloRotuloTest : public PasseioFixture {};

TEST_F(EntradasPeloRotuloTest, CadaEntradaDoMenuEOuvidaPeloSeuRotulo)
{
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    QStringList mal;
    const PasseioMenu passeio =
        fnPasseiaMenu(*principal, [&](const QWidget& janela) { mal << fnEntradasMalOuvidas(janela, kSemRotulo); });
    ui::installBackend(&script);
    EXPECT_TRUE(mal.isEmpty()) << mal.size() << " inputs not heard by their label:\n" << mal.join(u'\n').toStdString();
    EXPECT_GE(passeio.vistas.size(), 40u);
}

// The windows those forms open in turn, each shown modally as its opener shows it, without the
// row it would show: the details of a row, the filters and option dialogs, the manual
// reconciliation, the mass grids, the export dialog, the folder picker and the password
// change; the accounting detail over one record, as its inquiry opens it.
TEST_F(EntradasPeloRotuloTest, CadaJanelaAbertaDeOutraEOuvidaPeloSeuRotulo)
{
    for (const char* sql :
         {"INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('A1', 'Alfacard')",
          "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CR', 'Crédito')",
          "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (1, 'Matriz')",
          "INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
          " DCont_Data_Final, DCont_F_Data_Rec) VALUES ('CR', 'A1', 1, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 'C')"})
        exec(QString::fromUtf8(sql));
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
    const auto modal = [](auto cria) {
        return [cria] {
            std::unique_ptr<QDialog> janela(cria());
            ui::showModal(janela.get());
        };
    };
    std::unique_ptr<frmConcil_Det> transacao;
    const std::vector<std::function<void()>> abre{
        modal([] { return new frmConcil_Det; }),
        modal([&] {
            transacao = std::make_unique<frmConcil_Det>();
            return new frmParcDet(*transacao);
        }),
        modal([] { return new frmAjustes_Det; }),
        modal([] { return new frmAltSenha; }),
        modal([] { return new frmArqExportados_Det; }),
        modal([] { return new frmArqProc_Det; }),
        modal([] { return new frmConcilManual; }),
        modal([] { return new frmConcilManual_Det; }),
        modal([] { return new frmConcilManualAjustes; }),
        modal([] { return new frmConcilManualRec; }),
        modal([] { return new frmConcilMassa; }),
        modal([] { return new frmConcilMassaAjustes; }),
        modal([] { return new frmConcilMassaRec; }),
        modal([] { return new frmDiretorio; }),
        modal([] { return new frmFiltroLog; }),
        modal([] { return new frmFiltroLote; }),
        modal([] { return new frmLote_Det; }),
        modal([] { return new frmPrevRec_Det; }),
        modal([] { return new frmRec_Det; }),
        modal([] { return new frmRelatOpts; }),
        modal([] { return new frmRelatOptsDCont; }),
        modal([] { return new frm_Exportacao; }),
        modal([] { return new frmMudaSistema; }),
        modal([] { return new frmErroGeneric_Det; }),
        modal([] { return new frmDescConcil_Det; }),
        modal([] { return new frmDescPRec_Det; }),
        modal([] { return new frmDescAj_Det; }),
        modal([] { return new frmDescRec_Det; }),
        [] { frm_Cad_DCon_3::mostrar("A1", "1", "CR", QDate(2024, 1, 1), QDate(2024, 12, 31), nullptr); },
    };
    QStringList mal;
    const std::set<QString> vistas =
        fnOlhaJanelas(abre, [&](const QWidget& janela) { mal << fnEntradasMalOuvidas(janela, kSemRotulo); });
    ui::installBackend(&script);
    EXPECT_TRUE(mal.isEmpty()) << mal.size() << " inputs not heard by their label:\n" << mal.join(u'\n').toStdString();
    EXPECT_EQ(vistas.size(), abre.size());
}
