#include "receivables/RecebiveisFixture.h"

#include "concil/frmConcilConsGrid.h"
#include "platform/ui/Progress.h"
#include "receivables/frmPrecLojaConsGrid.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmPrevRec_Det.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "support/BotaoAcessivel.h"

#include <QCheckBox>
#include <QPointer>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cmath>

class frmPrevRecLojaTest : public RecebiveisFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RecebiveisFixture::SetUp();
        entra(QStringLiteral("Raizu"), GetParam());
        form = abre<frmPrevRecLoja>(4520);
        ASSERT_TRUE(form);
        for (QCheckBox* c : {form->chkIntervaloMovto, form->chkIntervaloPagto, form->chkIntervaloPagtoAdm})
            c->setChecked(false);
    }

    // The row of the list whose "No. RO" column shows the text.
    static int linhaDoRO(GradeDados* grade, const QString& ro)
    {
        for (int l = 0; l < grade->model()->rowCount(); ++l)
            if (grade->texto(l, 6) == ro)
                return l;
        return -1;
    }
    static void seleciona(frmPrecLojaConsGrid& lista, const QString& ro)
    {
        const int l = linhaDoRO(lista.dgCons, ro);
        ASSERT_GE(l, 0) << ro.toStdString();
        lista.dgCons->setCurrentIndex(lista.dgCons->model()->index(l, 0));
        clica(lista.cmdSelecionar);
    }

    // A reconciled sale of the day with one parcel due 04/04/2024, under the summary `ro` of
    // 05/03/2024 paid that day.
    void venda(int id, const char* adm, int loja, const char* dia, const char* ro, double bruto, double liquido) const
    {
        const QString d = QString::fromLatin1(dia);
        exec(QStringLiteral(
                 "INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao,"
                 " Loj_Numero_Loja, Prod_Codigo, CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas,"
                 " CSint_Data_Contabil, CSint_Conc_Admin_Mov_Vendas, CSint_Data_Prev_Pag) VALUES (%1, %2, '%3', '%4 09:00:00',"
                 " %5, 'CC', '01', %6, %6, 1, '%4 00:00:00', '00', '2024-04-04 00:00:00');"
                 "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV) VALUES"
                 " (%1, '%7', '2024-03-05 00:00:00', '2024-04-04 00:00:00');"
                 "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Data_Prev_Pag,"
                 " CParc_Valor_Parcela, CParc_Valor_Liquido) VALUES (%1, 1, '2024-04-04 00:00:00', '2024-04-04 00:00:00', %6, %8)")
                 .arg(id).arg(5000 + id).arg(QLatin1String(adm), d).arg(loja).arg(bruto).arg(QLatin1String(ro)).arg(liquido));
    }

    frmPrevRecLoja* form = nullptr;
};

// The list with its totals; a row with a summary opens its detail, one without opens the
// transactions; a summary that went away asks before it lists the transactions; the export.
TEST_P(frmPrevRecLojaTest, ListDetailTransactionsAndExport)
{
    const QString arquivo = path(QStringLiteral("loja.txt"));
    ui.onModal([&](QDialog& d) {
        auto& lista = static_cast<frmPrecLojaConsGrid&>(d);
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Listagem - Previsão de Recebimentos - Visão Loja"));
        QStringList paineis;
        for (int i = 1; auto* p = lista.stBar->findChild<QLabel*>(QStringLiteral("stBarPainel%1").arg(i)); ++i)
            paineis << p->text();
        EXPECT_EQ(paineis, QStringList({"Tot de resumos: 2", "Vlr Bruto Loja: 130,00", "Vlr Líq. Loja: 121,00",
                                        "Vlr Bruto Adm.: 100,00", "Vlr Líq. Adm.: 92,00", "Vlr Crédito: 92,00"}));
        const int rv1 = linhaDoRO(lista.dgCons, QStringLiteral("RV1"));
        ASSERT_GE(rv1, 0);
        EXPECT_EQ(lista.dgCons->texto(rv1, 2), QStringLiteral("05/03/2024"));
        EXPECT_EQ(lista.dgCons->texto(rv1, 11), QStringLiteral("0,00"));
        EXPECT_EQ(lista.dgCons->texto(rv1, 13), QStringLiteral("C"));

        ui.onModal([](QDialog& p) { EXPECT_EQ(static_cast<frmPrevRec_Det&>(p).txtNumeroRO->text(), QStringLiteral("RV1")); });
        seleciona(lista, QStringLiteral("RV1"));
        EXPECT_EQ(gsPRecNumeroRO + '|' + gsPRecLoja + '|' + gsPRecDataPag, QStringLiteral("RV1|11|04/04/2024"));

        ui.onModal([](QDialog& t) {
            auto& transacoes = static_cast<frmConcilConsGrid&>(t);
            EXPECT_EQ(transacoes.windowTitle(), QStringLiteral("Listagem - Previsão de Recebimentos (Visão Loja)"));
            EXPECT_EQ(transacoes.grade()->model()->rowCount(), 2);
        });
        seleciona(lista, QString());
        EXPECT_FALSE(grsConsulta);

        // The summary is gone: the detail says so, then the question; No stops there.
        exec("UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Numero_RO = 'RV1X' WHERE PRec_Id = 1");
        ui.answer(ui::Answer::Ok).answer(ui::Answer::No);
        seleciona(lista, QStringLiteral("RV1"));
        ASSERT_GE(ui.boxes().size(), 2u);
        EXPECT_EQ(ui.boxes()[ui.boxes().size() - 2].text, QStringLiteral("RV não encontrado!"));
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não possivel exibir as informações do RV. Deseja visualizar as transações?"));
        ui.answer(ui::Answer::Ok).answer(ui::Answer::Yes);
        ui.onModal([](QDialog& t) { EXPECT_EQ(t.objectName(), QStringLiteral("frmConcilConsGrid")); });
        seleciona(lista, QStringLiteral("RV1"));

        ui.onModal([&](QDialog& e) { exportaPara(e, arquivo); });
        ui.answer(ui::Answer::Ok);
        clica(lista.cmdExportar);
        EXPECT_EQ(ui.lastBox().text, QStringLiteral("Exportação concluída!"));
    });
    clica(form->cmdLocalizar);
    EXPECT_FALSE(grsPrevRecLoja);
    const QStringList linhas = linhasArquivo(arquivo);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].split(';').size(), 22);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("\"COD_ADMIN\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";\"DATA_MOVIMENTO\"")));
    for (const QString& l : linhas.mid(1))
        EXPECT_EQ(l.split(';').size(), 22) << l.toStdString();
}

// A summary that pays sales of two movement days joins two rows of the store's list: each
// row shows its share of the summary's values to the cent (gross in proportion to the store's
// gross, net and credit to the store's net), so that the rows, the five totals and the
// export's columns count the summary once, as the database holds it.
TEST_P(frmPrevRecLojaTest, ASummaryOverTwoRowsCountsOnceInTheRowsTotalsAndExport)
{
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,"
         " Prod_Codigo, CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil,"
         " CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Data_Prev_Pag) VALUES"
         " (3, 1003, '01', '2024-03-06 09:00:00', 11, 'CC', '01', 50, 50, 1, '2024-03-06 00:00:00', '00', '  ', '  ',"
         " '2024-04-04 00:00:00');"
         "INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV) VALUES"
         " (3, 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00');"
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Data_Prev_Pag,"
         " CParc_Valor_Parcela, CParc_Valor_Liquido, CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco) VALUES"
         " (3, 1, '2024-04-04 00:00:00', '2024-04-04 00:00:00', 50, 45, '  ', '  ')");
    // What the database holds for store 11: its sales' parcels, and its one summary with sales.
    ASSERT_EQ(coluna("SELECT SUM(CParc_Valor_Parcela) || '|' || SUM(CParc_Valor_Liquido) FROM CNC_CONCIL_PARCELA"),
              QStringLiteral("180|166"));
    ASSERT_EQ(coluna("SELECT PRec_Valor_Bruto || '|' || PRec_Valor_Liquido || '|' || PRec_Valor_Credito"
                     " FROM CNC_PREVISAO_RECEBIMENTO WHERE PRec_Id = 1"),
              QStringLiteral("100|92|92"));
    form->dcLoja->setBoundText(QStringLiteral("11"));
    const QString arquivo = path(QStringLiteral("loja-rv1.txt"));
    QStringList paineis;
    QStringList rv1;
    ui.onModal([&](QDialog& d) {
        auto& lista = static_cast<frmPrecLojaConsGrid&>(d);
        for (int i = 1; auto* p = lista.stBar->findChild<QLabel*>(QStringLiteral("stBarPainel%1").arg(i)); ++i)
            paineis << p->text();
        for (int l = 0; l < lista.dgCons->model()->rowCount(); ++l) {
            if (lista.dgCons->texto(l, 6) != QLatin1String("RV1"))
                continue;
            QStringList celulas;
            for (int c : {2, 7, 8, 9, 10, 11, 12})
                celulas << lista.dgCons->texto(l, c);
            rv1 << celulas.join(u'|');
        }
        ui.onModal([&](QDialog& e) { exportaPara(e, arquivo); });
        ui.answer(ui::Answer::Ok);
        clica(lista.cmdExportar);
    });
    clica(form->cmdLocalizar);
    EXPECT_EQ(paineis, QStringList({"Tot de resumos: 3", "Vlr Bruto Loja: 180,00", "Vlr Líq. Loja: 166,00",
                                    "Vlr Bruto Adm.: 100,00", "Vlr Líq. Adm.: 92,00", "Vlr Crédito: 92,00"}));
    rv1.sort();
    EXPECT_EQ(rv1, QStringList({"05/03/2024|100,00|66,67|92,00|61,78|30,22|61,78",
                                "06/03/2024|50,00|33,33|45,00|30,22|14,78|30,22"}));

    // The export's value columns add up to the same totals.
    const QStringList linhas = linhasArquivo(arquivo);
    ASSERT_EQ(linhas.size(), 4);
    const QStringList cabecalho = linhas[0].split(u';');
    QStringList somas;
    for (const char* nome : {"VALOR_BRUTO_LOJA", "VALOR_LIQUIDO_LOJA", "VALOR_BRUTO_ADM", "VALOR_LIQUIDO_ADM", "VALOR_CREDITO"}) {
        const qsizetype i = cabecalho.indexOf(u'"' + QLatin1String(nome) + u'"');
        ASSERT_GE(i, 0) << nome;
        qint64 centavos = 0;
        for (const QString& l : linhas.mid(1)) {
            QString valor = l.split(u';').value(i);
            valor.remove(u'"').replace(u',', u'.');
            centavos += std::llround(valor.toDouble() * 100);
        }
        somas << QString::number(centavos);
    }
    EXPECT_EQ(somas, QStringList({"18000", "16600", "10000", "9200", "9200"}));
}

// A summary's rows take their shares in the summary's own direction: a summary of 100,00
// over a sale of 100,00 and a return of -99,00 gives the sale the whole summary and the
// return nothing (not 10.000,00 and -9.900,00), a negative summary goes to its negative
// rows; no share leaves the range between zero and its summary. A difference that is zero
// to the cent is exported as 0, without the noise of the sums of its parcels.
TEST_P(frmPrevRecLojaTest, SharesStayBetweenZeroAndTheirSummaryAndTheExportWritesCents)
{
    venda(3, "01", 11, "2024-03-06", "RV1", -99, -91);   // a return beside the sale of RV1 (100,00 / 92,00)
    exec("UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Bruto = -10, PRec_Valor_Liquido = -10, PRec_Valor_Credito = -10"
         " WHERE PRec_Id = 4");
    venda(4, "01", 40000, "2024-03-05", "RV4", 5, 5);
    venda(5, "01", 40000, "2024-03-06", "RV4", -20, -20);
    // Two parcels whose net adds up, in binary, a hair below the summary's 208,53.
    exec("UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Bruto = 208.53, PRec_Valor_Liquido = 208.53,"
         " PRec_Valor_Credito = 208.53 WHERE PRec_Id = 3");
    venda(6, "02", 20, "2024-03-05", "RV9", 41.36, 41.36);
    venda(7, "02", 20, "2024-03-05", "RV9", 167.17, 167.17);

    const QString arquivo = path(QStringLiteral("loja-sinais.txt"));
    QStringList linhas;
    ui.onModal([&](QDialog& d) {
        auto& lista = static_cast<frmPrecLojaConsGrid&>(d);
        for (int l = 0; l < lista.dgCons->model()->rowCount(); ++l) {
            const QString ro = lista.dgCons->texto(l, 6);
            if (ro.isEmpty() || ro == QLatin1String("RV2") || ro == QLatin1String("RV9"))
                continue;
            QStringList celulas{ro};
            for (int c : {2, 7, 8, 10, 11, 12})
                celulas << lista.dgCons->texto(l, c);
            linhas << celulas.join(u'|');
        }
        ui.onModal([&](QDialog& e) { exportaPara(e, arquivo); });
        ui.answer(ui::Answer::Ok);
        clica(lista.cmdExportar);
    });
    clica(form->cmdLocalizar);
    linhas.sort();
    EXPECT_EQ(linhas, QStringList({"RV1|05/03/2024|100,00|100,00|92,00|0,00|92,00",
                                   "RV1|06/03/2024|(99,00)|0,00|0,00|(91,00)|0,00",
                                   "RV4|05/03/2024|5,00|0,00|0,00|5,00|0,00",
                                   "RV4|06/03/2024|(20,00)|(10,00)|(10,00)|(10,00)|(10,00)"}));

    const QStringList exportadas = linhasArquivo(arquivo);
    ASSERT_FALSE(exportadas.isEmpty());
    const QStringList cabecalho = exportadas[0].split(u';');
    const qsizetype ro = cabecalho.indexOf(QStringLiteral("\"NUMERO_RV\""));
    const qsizetype diferenca = cabecalho.indexOf(QStringLiteral("\"VALOR_DIF_LOJA_ADM\""));
    QStringList rv9;
    for (const QString& l : exportadas.mid(1))
        if (l.split(u';').value(ro) == QLatin1String("\"RV9\""))
            rv9 << l.split(u';').value(diferenca);
    EXPECT_EQ(rv9, QStringList({"\"0\""}));

    // Equal to the cent, RV9's values differ by nothing: no difference filter lets it pass.
    form->txtRO->setText(QStringLiteral("RV9"));
    form->cmbValoresDivergentes->setCurrentIndex(1); // "No Máximo"
    form->txtDiferenca->setText(QStringLiteral("1"));
    ui.answer(ui::Answer::Ok);
    clica(form->cmdLocalizar);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
}

// The difference filter and the grid compare the store's net with the administrator's to the
// cent. RV1 (2,47 against 1,47) and RV4 (1,13 against 0,13) differ by exactly 1,00, in binary
// a hair above and a hair below it; RV9's two parcels add up a hair below its 208,53, which is
// no difference at all.
TEST_P(frmPrevRecLojaTest, DifferencesAreComparedToTheCent)
{
    exec("UPDATE CNC_CONCIL_PARCELA SET CParc_Valor_Liquido = 2.47 WHERE Conc_Id = 1;"
         "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Liquido = 1.47 WHERE PRec_Id = 1;"
         "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Liquido = 208.53 WHERE PRec_Id = 3;"
         "UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Liquido = 0.13 WHERE PRec_Id = 4");
    venda(3, "01", 40000, "2024-03-05", "RV4", 1.13, 1.13);
    venda(4, "02", 20, "2024-03-05", "RV9", 41.36, 41.36);
    venda(5, "02", 20, "2024-03-05", "RV9", 167.17, 167.17);

    const struct {
        int item; // of "Diferença Lj. X Adm. de:": 0 "No Mínimo", 1 "No Máximo", -1 none
        const char* limite;
        QStringList linhas; // "No. RO|Dif.LJXADM", sorted; none: the notice
    } casos[] = {
        {-1, "0", {"RV1|1,00", "RV4|1,00", "RV9|0,00", "|"}}, // the sale without a summary last
        {0, "0", {"RV1|1,00", "RV4|1,00"}}, // at least 1
        {1, "1", {"RV1|1,00", "RV4|1,00"}},
        {0, "2", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(caso.item).arg(QLatin1String(caso.limite)).toStdString());
        form->cmbValoresDivergentes->setCurrentIndex(caso.item);
        if (caso.item < 0)
            form->cmbValoresDivergentes->clearEditText();
        form->txtDiferenca->setText(QString::fromLatin1(caso.limite));
        QStringList linhas;
        if (caso.linhas.isEmpty()) {
            ui.answer(ui::Answer::Ok);
        } else {
            ui.onModal([&](QDialog& d) {
                const GradeDados* grade = static_cast<frmPrecLojaConsGrid&>(d).dgCons;
                for (int l = 0; l < grade->model()->rowCount(); ++l)
                    linhas << grade->texto(l, 6) + u'|' + grade->texto(l, 11);
            });
        }
        ui.clearBoxes();
        clica(form->cmdLocalizar);
        linhas.sort();
        EXPECT_EQ(linhas, caso.linhas);
        if (caso.linhas.isEmpty()) {
            ASSERT_EQ(ui.boxes().size(), 1u);
            EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
        } else {
            EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
        }
    }
}

// A sale of whole amounts (kept as integers) without a summary: the administrator's values
// are its share of the sale's administrator value to the cent (Líq.ADM 97,02, not 97,00),
// and its difference of 0,98 stays out of "No Mínimo" 1.
TEST_P(frmPrevRecLojaTest, WholeAmountsKeepTheCentsOfTheAdministratorsShare)
{
    exec("INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,"
         " Prod_Codigo, CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil,"
         " CSint_Conc_Admin_Mov_Vendas, CSint_Data_Prev_Pag) VALUES (6, 5006, '02', '2024-03-27 09:00:00', 20, 'CC', '01',"
         " 99.00, 100.00, 1, '2024-03-27 00:00:00', '00', '2024-04-26 00:00:00');"
         "INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Prev_Pag, CParc_Valor_Parcela,"
         " CParc_Valor_Liquido) VALUES (6, 1, '2024-04-26 00:00:00', 100.00, 98.00)");
    form->chkIntervaloMovto->setChecked(true);
    form->dtpInicialMovto->setDate(QDate(2024, 3, 27));
    form->dtpFinalMovto->setDate(QDate(2024, 3, 27));

    QStringList linhas; // "Bruto Loja|Bruto ADM|Líq.Loja|Líq.ADM|Dif.LJXADM"
    ui.onModal([&](QDialog& d) {
        const GradeDados* grade = static_cast<frmPrecLojaConsGrid&>(d).dgCons;
        for (int l = 0; l < grade->model()->rowCount(); ++l)
            linhas << QStringList{grade->texto(l, 7), grade->texto(l, 8), grade->texto(l, 9), grade->texto(l, 10),
                                  grade->texto(l, 11)}
                          .join(u'|');
    });
    clica(form->cmdLocalizar);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("100,00|99,00|98,00|97,02|0,98")});
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();

    form->cmbValoresDivergentes->setCurrentIndex(0);
    form->txtDiferenca->setText(QStringLiteral("1"));
    linhas.clear();
    ui.answer(ui::Answer::Ok);
    clica(form->cmdLocalizar);
    EXPECT_TRUE(linhas.isEmpty()) << linhas.join(u' ').toStdString();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
}

// The filters: the sales status, the difference bounds and the store above 32767; typed
// text that is no item, and "No Máximo" without a bound, are refused with a message.
TEST_P(frmPrevRecLojaTest, FiltersAndRefusals)
{
    QString achado;
    const auto procura = [&](const QString& esperado) {
        achado = QStringLiteral("-");
        if (esperado.isEmpty()) {
            ui.answer(ui::Answer::Ok);
        } else {
            ui.onModal([&](QDialog& d) {
                auto& lista = static_cast<frmPrecLojaConsGrid&>(d);
                QStringList ros;
                for (int l = 0; l < lista.dgCons->model()->rowCount(); ++l)
                    ros << lista.dgCons->texto(l, 6);
                achado = ros.join('|');
            });
        }
        clica(form->cmdLocalizar);
        if (esperado.isEmpty()) {
            EXPECT_EQ(ui.lastBox().text, QStringLiteral("Não foram encontrados registros!"));
        }
        return achado;
    };

    form->cmbConcMV->setCurrentIndex(0); // "Conciliado"
    EXPECT_EQ(procura(QStringLiteral("RV1")), QStringLiteral("RV1"));
    form->cmbConcMV->setCurrentIndex(1); // "Pendente": the sale without a summary
    if (QLatin1String(GetParam()) == QLatin1String(kSqlServerAlias))
        EXPECT_EQ(procura(QStringLiteral("x")), QString());
    form->cmbConcMV->setCurrentIndex(-1);
    form->cmbConcMV->clearEditText();

    // "No Mínimo" with 0 asks for a difference of at least 1: none here.
    form->cmbValoresDivergentes->setCurrentIndex(0);
    procura(QString());
    exec("UPDATE CNC_PREVISAO_RECEBIMENTO SET PRec_Valor_Liquido = 89 WHERE PRec_Id = 1");
    form->txtDiferenca->setText(QStringLiteral("3"));
    EXPECT_EQ(procura(QStringLiteral("x")), QStringLiteral("RV1"));
    form->cmbValoresDivergentes->setCurrentIndex(1);
    form->txtDiferenca->setText(QStringLiteral("2"));
    procura(QString());

    const QStringList refusas[] = {{"cmbConcMV", "Talvez"}, {"cmbValoresDivergentes", "Mais ou menos"}};
    for (const QStringList& recusa : refusas) {
        auto* combo = campo<QComboBox>(form, recusa[0].toLatin1().constData());
        combo->setEditText(recusa[1]);
        ui.answer(ui::Answer::Ok);
        clica(form->cmdLocalizar);
        EXPECT_TRUE(ui.lastBox().text.startsWith(QStringLiteral("Escolha um dos itens da lista"))) << ui.lastBox().text.toStdString();
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    }

    // Limpar leaves the difference box empty: "No Máximo" then has no bound.
    clica(form->cmdLimpar);
    for (QCheckBox* c : {form->chkIntervaloMovto, form->chkIntervaloPagto, form->chkIntervaloPagtoAdm})
        EXPECT_TRUE(c->isChecked() && form->dtpInicialMovto->isEnabled());
    EXPECT_EQ(form->txtDiferenca->text(), QString());
    form->cmbValoresDivergentes->setCurrentIndex(1);
    ui.answer(ui::Answer::Ok);
    clica(form->cmdLocalizar);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Informe o valor máximo da diferença."));
    EXPECT_FALSE(grsPrevRecLoja);
}

// The search runs under the progress window (shown at once here): the screen is painted while
// it runs; its "Cancelar" stops it with the notice that it was cancelled (no error box), and
// the form searches again as before.
TEST_P(frmPrevRecLojaTest, TheSearchShowsProgressAndACancelLeavesTheFormUsable)
{
    // Three hundred more copies of each sale and its parcels, so that the search takes a while.
    const auto copia = [this](const char* tabela, QStringList trocas) {
        const QString colunas =
            scalar(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('%1')").arg(QLatin1String(tabela))).toString();
        QString valores = colunas;
        for (int i = 0; i + 1 < trocas.size(); i += 2)
            valores.replace(trocas[i], trocas[i + 1]);
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1, (WITH c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                            "WHERE i < 300) SELECT i FROM c) n")
                 .arg(QLatin1String(tabela), colunas, valores));
    };
    copia("CNC_CONCIL_TRANSACAO", {"Conc_Id", "Conc_Id + 100000 * n.i", "Conc_NSU_Admin", "Conc_NSU_Admin || '-' || n.i"});
    copia("CNC_CONCIL_PARCELA", {"Conc_Id", "Conc_Id + 100000 * n.i"});
    ui::setProgressDelay(0);
    // Looks at the screen whenever events are handled, until the window shows.
    QString visto;
    bool cancela = false;
    QTimer observador;
    observador.setInterval(0);
    QObject::connect(&observador, &QTimer::timeout, [&] {
        QDialog* janela = ProgressoConsulta::janelaAtual();
        if (!janela || !janela->isVisible())
            return;
        observador.stop();
        visto = janela->findChild<QLabel*>(QStringLiteral("lblProgresso"))->text();
        if (cancela)
            QTest::mouseClick(janela->findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    const auto observa = [&](bool cancelar) {
        visto.clear();
        cancela = cancelar;
        observador.start();
    };

    observa(true);
    ui.answer(ui::Answer::Ok);
    clica(form->cmdLocalizar);
    EXPECT_TRUE(visto.startsWith(QStringLiteral("Consultando..."))) << visto.toStdString();
    EXPECT_EQ(ui.lastBox().icon, ui::Icon::Information);
    EXPECT_EQ(ui.lastBox().text, QStringLiteral("Consulta cancelada."));
    EXPECT_FALSE(grsPrevRecLoja && grsPrevRecLoja->isOpen());
    EXPECT_EQ(ProgressoConsulta::janelaAtual(), nullptr);

    observa(false);
    int linhas = -1;
    ui.onModal([&](QDialog& d) { linhas = static_cast<frmPrecLojaConsGrid&>(d).dgCons->model()->rowCount(); });
    clica(form->cmdLocalizar);
    EXPECT_TRUE(visto.startsWith(QStringLiteral("Consultando..."))) << visto.toStdString();
    EXPECT_GE(linhas, 2); // the copies fall into the groups of the sales they copy
}

// The inquiry closed (a screen reader presses its Sair) while the transactions of a row are
// listed over its list: both go with it.
TEST_P(frmPrevRecLojaTest, ClosingTheInquiryClosesItsLists)
{
    const QPointer<QWidget> consulta(form);
    bool fechou = false;
    ui.onModal([&](QDialog& d) {
        auto& lista = static_cast<frmPrecLojaConsGrid&>(d);
        ui.onModal([&](QDialog& transacoes) { fechou = fnSairFechaAbertos(*form, {&lista, &transacoes}); });
        seleciona(lista, QString());
    });
    clica(form->cmdLocalizar);
    EXPECT_TRUE(fechou);
    JanelaPrincipal::processa();
    EXPECT_FALSE(consulta);
    EXPECT_FALSE(grsConsulta);
    EXPECT_TRUE(ui.boxes().empty()) << ui.lastBox().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialetos, frmPrevRecLojaTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

// The sales status the store view's search reads from its joins is the one the database
// function gives for the row (a day with an open sale is pending for the rows without a
// summary, while the summary whose sales are all reconciled is not), whatever the search
// narrows, in both dialects.
class StatusVendasLojaTest : public RecebiveisFixture {};

TEST_F(StatusVendasLojaTest, TheJoinedStatusIsTheFunctionsOnEveryRow)
{
    using namespace recebiveis;
    const auto chave = [](const dbengine::ResultSetPtr& rs, int r) {
        QStringList partes;
        for (const char* nome : {"Adm_Codigo_Admin", "Loj_Numero_Loja", "data_transacao", "PRec_Numero_RO"})
            partes << rs->value(r, rs->columnIndex(QLatin1String(nome))).toString();
        return partes.join(u'|');
    };
    struct Caso {
        const char* nome;
        std::function<void(FiltroPrevisaoLoja&, ApoioRecebiveis&)> prepara;
    };
    const Caso casos[] = {
        {"nothing chosen", [](FiltroPrevisaoLoja&, ApoioRecebiveis&) {}},
        {"administrator", [](FiltroPrevisaoLoja& f, ApoioRecebiveis&) { f.adm = QStringLiteral("01"); }},
        {"store", [](FiltroPrevisaoLoja& f, ApoioRecebiveis& a) {
             f.loja = QStringLiteral("11");
             a.hierarquiaLoja = QStringLiteral("11");
         }},
        {"movement in March", [](FiltroPrevisaoLoja& f, ApoioRecebiveis&) {
             f.movimento = {true, QDate(2024, 3, 1), QDate(2024, 3, 31)};
         }},
        {"reconciled sales", [](FiltroPrevisaoLoja& f, ApoioRecebiveis&) { f.concMV = ConcVendas::Conciliado; }},
        {"pending sales", [](FiltroPrevisaoLoja& f, ApoioRecebiveis&) { f.concMV = ConcVendas::Pendente; }},
        {"an ordinary user, joined to her administrators", [](FiltroPrevisaoLoja&, ApoioRecebiveis& a) {
             a = {QStringLiteral("ana"), false, true, {}, {}};
         }},
        {"an ordinary user of another base, by her list", [](FiltroPrevisaoLoja&, ApoioRecebiveis& a) {
             a = {QStringLiteral("ana"), false, false, QStringLiteral("'01'"), {}};
         }},
    };
    for (const auto dialeto : {dbengine::Dialect::SqlServer, dbengine::Dialect::Oracle}) {
        const auto sessao = openSession(dialeto);
        const QString dono = dialeto == dbengine::Dialect::Oracle ? QString() : QStringLiteral("dbo.");
        const auto funcao = sessao
                                ->execute(QStringLiteral("SELECT grid.*, %1fn_StatusConciliacaoVendas(grid.Adm_Codigo_Admin, "
                                                         "grid.data_transacao, grid.Loj_Numero_Loja, grid.PRec_Numero_RO) AS MV "
                                                         "FROM VW_LJ_PREVISAO_RECEBTO_GRID grid")
                                              .arg(dono))
                                .rows;
        std::map<QString, QString> esperado;
        for (int r = 0; r < funcao->rowCount(); ++r)
            esperado[chave(funcao, r)] = funcao->value(r, funcao->columnIndex(QStringLiteral("MV"))).toString().trimmed();
        std::map<std::string, int> linhas;
        for (const Caso& caso : casos) {
            FiltroPrevisaoLoja f;
            ApoioRecebiveis a{QStringLiteral("Raizu"), true, true, {}, {}};
            caso.prepara(f, a);
            const auto rs = sessao->execute(sqlPrevisaoLoja(f, a, connectionString(dialeto))).rows;
            QSet<QString> vistos;
            for (int r = 0; r < rs->rowCount(); ++r) {
                // The function's blank comes back as an empty CHAR(1): compared without blanks.
                const QString mv = rs->value(r, rs->columnIndex(QStringLiteral("MV"))).toString().trimmed();
                EXPECT_EQ(mv, esperado.at(chave(rs, r))) << caso.nome << " " << chave(rs, r).toStdString();
                vistos << mv;
            }
            linhas[caso.nome] = rs->rowCount();
            if (std::string(caso.nome) == "nothing chosen")
                EXPECT_EQ(vistos, QSet<QString>({QString(), QStringLiteral("C")}));
        }
        EXPECT_EQ(linhas["nothing chosen"], funcao->rowCount());
        EXPECT_GT(linhas["reconciled sales"], 0);
        EXPECT_GT(linhas["pending sales"], 0);
        EXPECT_EQ(linhas["reconciled sales"] + linhas["pending sales"], linhas["nothing chosen"]);
        EXPECT_GT(linhas["an ordinary user, joined to her administrators"], 0);
        EXPECT_EQ(linhas["an ordinary user, joined to her administrators"], linhas["administrator"]);
        EXPECT_EQ(linhas["an ordinary user of another base, by her list"], linhas["administrator"]);
    }
}
