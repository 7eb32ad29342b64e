// Every form that lists a search's result in its own grid under the progress window, opened
// from the menu on a generated business: after a search with rows, a search the user cancels
// and a search that fails leave the grid empty and no count or total of the earlier one.

#include "generator/VolumeGenerator.h"
#include "shell/login/LoginFixture.h"
#include "support/CancelaProgresso.h"
#include "support/JanelaPrincipal.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <functional>

namespace {

struct CasoBusca {
    const char* form;
    int opcao;                                     // the menu option that opens it
    std::function<void(QWidget&)> filtros = {};    // filters that find rows in the business
    const char* tabela;                            // a table the search reads: away, it fails
    int caixasDaFalha = 1; // a view whose first statement fails goes on to the next one
};

void desmarca(QWidget& form, std::initializer_list<const char*> nomes)
{
    for (const char* nome : nomes) {
        auto* caixa = form.findChild<QCheckBox*>(QLatin1String(nome));
        ASSERT_NE(caixa, nullptr) << nome;
        caixa->setChecked(false);
    }
}

const CasoBusca kCasos[] = {
    {"frmPrevRec", 4510, [](QWidget& f) { desmarca(f, {"chkIntervaloMov", "chkIntervaloPag"}); }, "CNC_PREVISAO_RECEBIMENTO"},
    {"frmRecebimentos", 4530, [](QWidget& f) { desmarca(f, {"chkIntervalo"}); }, "CNC_RECEBIMENTO"},
    {"frmVisaoTotalizada", 4629, {}, "CNC_CONCIL_TRANSACAO", 2},
    {"frmVisaoSaldoRecVendas", 4630, {}, "CNC_CONCIL_TRANSACAO", 2},
    {"frmPosicaoContasRecData", 4631, {}, "CNC_CONCIL_TRANSACAO"},
    {"frmArqProc", 4200, [](QWidget& f) { desmarca(f, {"chkIntervalo"}); }, "CNC_ARQUIVOS_PROCESSADOS"},
    {"frmArqExportados", 4100, [](QWidget& f) { desmarca(f, {"chkIntervalo"}); }, "CNC_Arquivos_Exportados"},
    {"frmConcilManualCons", 4420, [](QWidget& f) { desmarca(f, {"chkPeriodo"}); }, "CNC_CONCIL_MANUAL_TRANS"},
};

// The rows the form's grids show.
int linhas(const QWidget& form)
{
    int total = 0;
    for (const QTableView* grade : form.findChildren<QTableView*>())
        total += grade->model() ? grade->model()->rowCount() : 0;
    return total;
}

// The status bar panels that show a count or an amount other than zero, or still say that a
// search is under way.
QStringList paineisComValor(const QWidget& form)
{
    static const QRegularExpression valor(QStringLiteral("[1-9]|aguarde"));
    QStringList textos;
    for (const QStatusBar* barra : form.findChildren<QStatusBar*>())
        for (const QLabel* painel : barra->findChildren<QLabel*>())
            if (painel->text().contains(valor))
                textos << painel->text();
    return textos;
}

} // namespace

class BuscaSemResultadoTest : public LoginFixture {
protected:
    void TearDown() override
    {
        principal.reset();
        LoginFixture::TearDown();
    }

    void buscaComLinhas(QWidget& form)
    {
        script.clearBoxes();
        clica(form, "cmdLocalizar");
        EXPECT_TRUE(script.boxes().empty()) << script.lastBox().text.toStdString();
        EXPECT_GT(linhas(form), 0) << "the fixture finds no rows";
    }

    void esperaNadaDaAnterior(const QWidget& form)
    {
        EXPECT_EQ(linhas(form), 0);
        EXPECT_EQ(paineisComValor(form), QStringList());
    }

    std::unique_ptr<JanelaPrincipal> principal;
};

TEST_F(BuscaSemResultadoTest, ACancelledOrFailedSearchLeavesNothingOfTheEarlierOne)
{
    volume::Opcoes opcoes;
    opcoes.transacoes = 1500;
    opcoes.ate = kAgora.date().addDays(-1);
    volume::gerar(databaseFile(), opcoes);
    // The business exports few files: two hundred copies of each make their search long
    // enough to be cancelled.
    const QString colunas =
        scalar("SELECT group_concat(name) FROM pragma_table_info('CNC_Arquivos_Exportados')").toString();
    exec(QStringLiteral("INSERT INTO CNC_Arquivos_Exportados (%1) SELECT %2 FROM CNC_Arquivos_Exportados, (WITH c(i) AS "
                        "(SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200) SELECT i FROM c) n")
             .arg(colunas, QString(colunas).replace(QStringLiteral("AExp_Sequencial"),
                                                    QStringLiteral("AExp_Sequencial + 100000 * n.i"))));
    principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));

    for (const CasoBusca& caso : kCasos) {
        SCOPED_TRACE(caso.form);
        ASSERT_TRUE(principal->escolhe(caso.opcao));
        QWidget* form = principal->formAtivo<QWidget>();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->objectName(), QLatin1String(caso.form));
        if (caso.filtros)
            caso.filtros(*form);

        buscaComLinhas(*form);
        {
            const CancelaProgresso cancela;
            script.clearBoxes();
            script.answer(ui::Answer::Ok);
            clica(*form, "cmdLocalizar");
            EXPECT_TRUE(cancela.cancelou());
        }
        ASSERT_EQ(script.boxes().size(), 1u);
        EXPECT_EQ(script.lastBox().text, QStringLiteral("Consulta cancelada."));
        esperaNadaDaAnterior(*form);

        buscaComLinhas(*form);
        const QString tabela = QLatin1String(caso.tabela);
        exec(QStringLiteral("PRAGMA legacy_alter_table = ON; ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
        script.clearBoxes();
        for (int i = 0; i < caso.caixasDaFalha; ++i)
            script.answer(ui::Answer::Ok);
        clica(*form, "cmdLocalizar");
        exec(QStringLiteral("PRAGMA legacy_alter_table = ON; ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
        ASSERT_EQ(script.boxes().size(), std::size_t(caso.caixasDaFalha));
        EXPECT_EQ(script.boxes().front().icon, ui::Icon::Critical) << script.boxes().front().text.toStdString();
        esperaNadaDaAnterior(*form);

        for (QMdiSubWindow* janela : principal->janelas())
            janela->close();
        JanelaPrincipal::processa();
    }
}
