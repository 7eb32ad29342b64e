// What a screen reader hears, over the accessibility bus, of the inputs of the two forecast
// inquiries (by administrator and the store view) and of the accounting detail, their check
// boxes and options with them: each by its own label or caption, none by the title of the
// frame around it.

#include "registers/CadastroFixture.h"
#include "support/LeitorNoBarramento.h"

#include <QAccessible>
#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <cstdio>
#include <memory>
#include <set>

namespace {

// AT-SPI roles: what takes input (check box, combo box, radio button, spin button, which the
// date pickers are too, text), a combo's list, the windows.
const std::set<uint> kPapeisEntrada{7, 11, 44, 52, 61, 79};

// The names of the inputs under the object, in the order the reader walks them; a combo
// that takes typing has its box inside it. A combo's list and a grid's cells are not inputs.
QStringList ouvidas(LeitorNoBarramento& leitor, const LeitorNoBarramento::Objeto& raiz)
{
    QStringList nomes;
    for (const LeitorNoBarramento::Objeto& filho : leitor.filhos(raiz)) {
        const uint papel = leitor.papel(filho);
        if (papel == LeitorNoBarramento::kPapelTabela || papel == LeitorNoBarramento::kPapelLista)
            continue;
        if (kPapeisEntrada.count(papel))
            nomes << leitor.nome(filho);
        nomes << ouvidas(leitor, filho);
    }
    return nomes;
}

class EntradasNoLeitorTest : public CadastroFixture {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa({"INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('A1', 'Alfacard')",
                 "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CR', 'Crédito')",
                 "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja) VALUES (1, 'Matriz')",
                 "INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
                 " DCont_Data_Final, DCont_F_Data_Rec) VALUES ('CR', 'A1', 1, '2024-01-01 00:00:00',"
                 " '2024-12-31 00:00:00', 'S')"});
    }
};

} // namespace

TEST_F(EntradasNoLeitorTest, PrevisoesEDetalheContabilOuvidosPelosRotulos)
{
    if (LeitorNoBarramento::ehPrograma()) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
        ASSERT_TRUE(principal->escolhe(4520));
        // The detail stays up, the inquiry under it, until the reader presses its Sair.
        ui.onModal([&](QDialog& consulta) {
            escolhe("dcAdmID", "A1", &consulta);
            clica("cmdLocalizar", &consulta);
            ui.onModal([&](QDialog& detalhe) {
                QEventLoop laco;
                QObject::connect(&detalhe, &QDialog::finished, &laco, &QEventLoop::quit);
                std::printf("pronta\n");
                std::fflush(stdout);
                laco.exec();
            });
            clica("cmdDetalhe", &consulta);
        });
        ASSERT_TRUE(principal->escolhe(4510));
        ASSERT_TRUE(principal->escolhe(2630));
        return;
    }

    LeitorNoBarramento leitor;
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 120000)) << leitor.falha().toStdString();
    const LeitorNoBarramento::Objeto programa = leitor.programa();
    const LeitorNoBarramento::Objeto previsao =
        leitor.procura(programa, LeitorNoBarramento::kPapelQuadro, QStringLiteral("Previsão de Recebimentos - Visão Loja"));
    const LeitorNoBarramento::Objeto previsaoAdm = leitor.procura(programa, LeitorNoBarramento::kPapelQuadro, QStringLiteral("Previsão de Recebimento"));
    ASSERT_TRUE(previsaoAdm.valido()) << leitor.falha().toStdString();

    LeitorNoBarramento::Objeto detalhe;
    for (const LeitorNoBarramento::Objeto& janela : leitor.filhos(programa))
        if (leitor.nome(janela) == "Detalhe do Registro de Dados Contábeis" && leitor.papel(janela) == LeitorNoBarramento::kPapelDialogo)
            detalhe = janela;
    ASSERT_TRUE(previsao.valido() && detalhe.valido()) << leitor.falha().toStdString();

    // As read aloud, one after the other.
    const auto lidas = [](const QStringList& nomes) { return nomes.join(QStringLiteral(" | ")).toStdString(); };
    // The value after the choice of a bound is heard by the row's label and its unit.
    EXPECT_EQ(lidas(ouvidas(leitor, previsao)),
              lidas({"Administradora:", "Loja:", "Produto:", "Movimento de Vendas (MV):", "Movimento de Vendas (MV):",
                     "Movimento Financeiro (MF):", "Movimento Banco (MB):", "Filtrar por data de Movimento", "de:",
                     "até:", "Filtrar por data de Pagamento Loja", "de:", "até:", "Filtrar por data de Pagamento Admin.",
                     "de:", "até:", "Resumo de Operação:", "Diferença Lj. X Adm. de:", "Diferença Lj. X Adm. de:",
                     "Diferença Lj. X Adm. de: R$"}));
    // Each check box of the additional filters by the text beside it: the label of the
    // movement period, the choice of the payment date that the list after it shows; the list
    // by its own name.
    EXPECT_EQ(lidas(ouvidas(leitor, previsaoAdm)),
              lidas({"Administradora:", "Loja:", "Resumo de Operação:", "Movimento Financeiro (MF):",
                     "Movimento Banco (MB):", "Data de Movimento", "de:", "até:", "Data Pagto. Real", "Data de Pagamento",
                     "de:", "até:", "Ajustes:", "Tipo do RV", "RV À Vista", "RV Parcelado"}));
    // The key combos and the weekday lists by their labels, the choice each shows apart; the
    // frames of the other formulas are there, hidden.
    EXPECT_EQ(lidas(ouvidas(leitor, detalhe)),
              lidas({"Produto:", "Administradora:", "Loja:", "Data Inicial:", "Data Final:", "Número de Dias",
                     "Dias Fora Mês", "Dia do Mês Fixo", "Período Fixo", "Dia da Semana Fixo", "Dia Corte Simples",
                     "Dia Corte Composto", "Rotativo / Pró-rata:", "Parcelado Administradora:", "Parcelado Lojista:",
                     "Dia:", "Dia:", "Dia:", "Rotativo / Pró-rata:", "Parcelado Administradora:", "Parcelado Lojista:",
                     "Corte:", "Corte:", "Corte:", "Dia:", "Dia:", "Dia:", "Juros por Atraso no Pagamento:",
                     "Tarifa (R$)", "Qtd. de Eventos:", "Qtd. de Eventos:", "Qtd. de Contas:", "Qtd. de Contas:"}));

    const LeitorNoBarramento::Objeto sair =
        leitor.procura(detalhe, LeitorNoBarramento::kPapelBotao, QStringLiteral("Sair"));
    ASSERT_TRUE(sair.valido()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.acao(sair, 0)) << leitor.falha().toStdString();
    EXPECT_TRUE(leitor.aguardaFimPrograma(30000)) << leitor.saida().toStdString();
}
