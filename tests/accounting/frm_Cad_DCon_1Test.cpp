// The accounting data register driven as its user drives it, through the main menu: a record
// typed with its fee rows and copied down the store hierarchy, located through the search,
// a rate changed (the validity must be typed again), a new end date that fails halfway and
// loses nothing, and the delete of the located record.

#include "accounting/GradeTarifa.h"
#include "accounting/frm_Cad_DCon_1.h"
#include "dbengine/FailureHook.h"
#include "registers/CadastroFixture.h"
#include "shell/widgets/ComboDados.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class DadosContabeisTest : public CadastroFixture {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa({"INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('A1', 'Alfacard')",
                 "INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto) VALUES ('CR', 'Crédito')",
                 "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup) VALUES (1, 'Matriz', NULL),"
                 " (2, 'Sul', 1), (40000, 'Norte', NULL)"});
    }

    frm_Cad_DCon_1* abreRegistro(const char* alias = kSqlServerAlias)
    {
        return qobject_cast<frm_Cad_DCon_1*>(abre("mnuCadDadosCont", alias));
    }

    void datas(const QDate& inicial, const QDate& final)
    {
        w<QDateEdit>("dtpInicial")->setDate(inicial);
        w<QDateEdit>("dtpFinal")->setDate(final);
    }

    // Keys typed on a fee cell (row 0 the cash row).
    void digitaTarifa(int linha, int coluna, const QString& teclas)
    {
        auto* grade = w<GradeTarifa>("flgTarifa");
        grade->setFocus();
        grade->setCurrentCell(linha, coluna);
        for (QChar c : teclas)
            QTest::keyClick(grade, c.toLatin1());
    }

    // A new record of store 1 for 2024: cash fee 1,25, a fee row for 2 instalments.
    void incluiRegistro()
    {
        clica("cmdAdiciona");
        escolhe("dcProdID", "CR");
        escolhe("dcAdmID", "A1");
        escolhe("dcLojID", "1");
        datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
        digita("txtDataRec", "30");
        digita("txtDataRecCJuros", "31");
        digita("txtDataRecSJuros", "32");
        digitaTarifa(0, 1, "125");
        w<GradeTarifa>("flgTarifa")->incluiLinha();
        digitaTarifa(1, 2, "5");
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
    }

    // The save works under the hourglass, and shows each message and question under the
    // default pointer.
    void semAmpulhetaSobAsCaixas() const
    {
        ASSERT_FALSE(ui.boxes().empty());
        for (std::size_t i = 0; i < ui.boxes().size(); ++i)
            EXPECT_FALSE(ui.busyUnderBoxes().at(i)) << ui.boxes().at(i).text.toStdString();
        EXPECT_FALSE(ui.busy());
    }

    void localizaPelaBusca()
    {
        ui.onModal([this](QDialog& busca) {
            clica("cmdLocalizar", &busca);
            escolheNaGrade(busca, "dgDCon", 2, "Matriz");
        });
        clica("cmdLocalizar");
    }
};

} // namespace

TEST_F(DadosContabeisTest, IncluiLocalizaAlteraEExcluiComSuasParcelas)
{
    ASSERT_TRUE(abreRegistro());
    incluiRegistro();
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    // The record and its copy to the store below, with their fee rows.
    EXPECT_EQ(linha("SELECT group_concat(Loj_Numero_Loja || ':' || DCont_Tarifa, ',') FROM CNC_Dados_Contabeis"), "1:1.25,2:1.25");
    EXPECT_EQ(linha("SELECT group_concat(Loj_Numero_Loja || ':' || DCParc_Parcelas || ':' || DCParc_Desconto, ',')"
                    " FROM CNC_Dados_Contabeis_Parc"),
              "1:2:0.05,2:2:0.05");
    EXPECT_EQ(form->intModo, 0);

    localizaPelaBusca();
    ASSERT_EQ(form->intModo, 2);
    auto* grade = w<GradeTarifa>("flgTarifa");
    EXPECT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->linha(0).value(0), "1,25");
    EXPECT_EQ(grade->linha(1).value(1), "0,05");
    EXPECT_EQ(w<QDateEdit>("dtpFinal")->date(), QDate(2024, 12, 31));

    // A rate changed: the validity empties, and a save asks for it again.
    digitaTarifa(0, 1, "0");
    EXPECT_EQ(w<QDateEdit>("dtpInicial")->date(), QDate(1900, 1, 1));
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "A Data de Validade Inicial do Dado Contábil deve ser definida.");
    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(linha("SELECT DCont_Tarifa FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1"), "12.5");

    // A new end date whose save fails halfway: the located record stays as it was.
    localizaPelaBusca();
    w<QDateEdit>("dtpFinal")->setDate(QDate(2024, 6, 30));
    {
        dbengine::FailureHook::Scope falhas;
        dbengine::FailureHook::failNext(QStringLiteral("SP_CNC_DCON_PARC_INC"));
        ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
        clica("cmdSalvar");
    }
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(linha("SELECT substr(DCont_Data_Final, 1, 10) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1"), "2024-12-31");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 1"), 1);
    // Pressed again, the save asks again and replaces the record, as the first press would have.
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(linha("SELECT group_concat(substr(DCont_Data_Final, 1, 10), ',') FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1"),
              "2024-06-30");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE Loj_Numero_Loja = 1"), 1);

    // Excluir deletes the located record, whatever the pickers show (the save left the form
    // as Cancelar does).
    localizaPelaBusca();
    w<QDateEdit>("dtpInicial")->setDate(QDate(2023, 1, 1));
    ui.answer(ui::Answer::Yes);
    clica("cmdExcluir");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 2"), 1);
    semAmpulhetaSobAsCaixas();
}

TEST_F(DadosContabeisTest, PeriodoSobrepostoLacunaEChaveIncompleta)
{
    ASSERT_TRUE(abreRegistro(kOracleAlias));
    incluiRegistro();
    ASSERT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");

    clica("cmdAdiciona");
    escolhe("dcProdID", "CR");
    escolhe("dcAdmID", "A1");
    escolhe("dcLojID", "40000");
    clica("cmdCancelar");
    escolhe("dcProdID", "CR");
    ui.answer(ui::Answer::Ok);
    clica("cmdLocalizar");
    EXPECT_EQ(ui.lastBox().text, "Você deve selecionar todos os campos chave!");

    clica("cmdAdiciona");
    escolhe("dcProdID", "CR");
    escolhe("dcAdmID", "A1");
    escolhe("dcLojID", "1");
    datas(QDate(2024, 6, 1), QDate(2025, 3, 31));
    digita("txtDataRec", "30");
    digita("txtDataRecCJuros", "30");
    digita("txtDataRecSJuros", "30");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!");

    // Starting two days after the last period ends: the gap question, and No writes nothing.
    datas(QDate(2025, 1, 2), QDate(2025, 3, 31));
    ui.answer(ui::Answer::No);
    clica("cmdSalvar");
    EXPECT_TRUE(ui.lastBox().text.startsWith("Foram encontradas inconsistências"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1"), 1);
    datas(QDate(2025, 1, 1), QDate(2025, 3, 31));
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 1"), 2);
    semAmpulhetaSobAsCaixas();
}

TEST_F(DadosContabeisTest, CopiaDesceUmaHierarquiaDeMilEQuinhentasLojas)
{
    // A chain of 1,500 stores below store 1: the list of the copy passes 10,000 characters.
    executa({"WITH RECURSIVE s (n) AS (SELECT 100001 UNION ALL SELECT n + 1 FROM s WHERE n < 101500)"
             " INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup)"
             " SELECT n, 'Loja ' || n, CASE WHEN n = 100001 THEN 1 ELSE n - 1 END FROM s"});
    ASSERT_TRUE(abreRegistro());
    incluiRegistro();
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE DCont_Tarifa = 1.25"), 1502);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis_Parc WHERE DCParc_Parcelas = 2"), 1502);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_Dados_Contabeis WHERE Loj_Numero_Loja = 101500"), 1);
}

TEST_F(DadosContabeisTest, ContasAlemDeDezEventosOuDezCodigosFicamTodas)
{
    // Stored with 12 events, the first of 11 codes: 43 characters, within the column.
    const QString credito = QStringLiteral("1#2#3#4#5#6#7#8#9#A#B;b;c;d;e;f;g;h;i;j;k;l");
    const QString debito = QStringLiteral("X") + QString(11, u';') + QStringLiteral("Y");
    executa({QStringLiteral("INSERT INTO CNC_Dados_Contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial,"
                            " DCont_Data_Final, DCont_F_Data_Rec, DCont_Data_Recebimento, DCont_DRec_Parc_Juros,"
                            " DCont_DRec_Parc_Sem_Juros, DCont_Conta_Receita, DCont_Conta_Despesa) VALUES ('CR', 'A1', 40000,"
                            " '2024-01-01 00:00:00', '2024-12-31 00:00:00', 'D', 30, 30, 30, '%1', '%2')")
                 .arg(credito, debito)});
    ASSERT_TRUE(abreRegistro());
    ui.onModal([this](QDialog& busca) {
        clica("cmdLocalizar", &busca);
        escolheNaGrade(busca, "dgDCon", 2, "Norte");
    });
    clica("cmdLocalizar");
    ASSERT_EQ(form->intModo, 2);
    auto* grade = w<QTableWidget>("flgContasCredito");
    EXPECT_EQ(grade->rowCount(), 12);
    EXPECT_EQ(grade->columnCount(), 11);
    EXPECT_EQ(grade->item(11, 0)->text(), "l");
    EXPECT_EQ(w<QLineEdit>("txtQtdEventos")->text(), "12");
    EXPECT_EQ(w<QLineEdit>("txtQtdSubContas")->text(), "11");

    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(linha("SELECT DCont_Conta_Receita || '|' || DCont_Conta_Despesa FROM CNC_Dados_Contabeis"), credito + "|" + debito);
}

// A key list opened from the keyboard (F4 or Alt+Down), moved and closed with Return or the
// keypad's Enter only chooses its entry, without locating while the key is being filled; with
// the list closed, the next Enter locates, from a chosen list, a date picker or an empty list.
TEST_F(DadosContabeisTest, EnterNumaListaAbertaSoEscolheAEntrada)
{
    ASSERT_TRUE(abreRegistro());
    const struct {
        const char* nome;
        Qt::Key abre;
        Qt::KeyboardModifiers modificador;
        Qt::Key escolhe;
        Qt::KeyboardModifiers modEscolhe;
    } casos[] = {
        {"dcProdID", Qt::Key_F4, Qt::NoModifier, Qt::Key_Return, Qt::NoModifier},
        {"dcAdmID", Qt::Key_Down, Qt::AltModifier, Qt::Key_Enter, Qt::KeypadModifier},
        {"dcLojID", Qt::Key_F4, Qt::NoModifier, Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto& caso : casos) {
        auto* lista = w<ComboDados>(caso.nome);
        lista->setFocus();
        QTest::keyClick(lista, caso.abre, caso.modificador);
        ASSERT_TRUE(lista->view()->isVisible()) << caso.nome;
        QTest::keyClick(lista->view(), Qt::Key_Down);
        QTest::keyClick(lista->view(), caso.escolhe, caso.modEscolhe);
        EXPECT_FALSE(lista->view()->isVisible()) << caso.nome;
        ASSERT_TRUE(ui.boxes().empty()) << caso.nome << ": " << ui.lastBox().text.toStdString();
        EXPECT_FALSE(lista->boundText().isEmpty()) << caso.nome;
    }

    ui.answer(ui::Answer::Ok);
    QTest::keyClick(w("dcLojID"), Qt::Key_Return);
    EXPECT_EQ(ui.lastBox().text, "Você deve selecionar todos os campos chave!");

    datas(QDate(2024, 1, 1), QDate(2024, 12, 31));
    w("dtpFinal")->setFocus();
    ui.answer(ui::Answer::Ok);
    QTest::keyClick(w("dtpFinal"), Qt::Key_Return);
    EXPECT_TRUE(ui.lastBox().text.startsWith("Nenhum registro encontrado!"));

    escolhe("dcLojID", "");
    ui.answer(ui::Answer::Ok);
    QTest::keyClick(w("dcLojID"), Qt::Key_Return);
    EXPECT_EQ(ui.lastBox().text, "Você deve selecionar todos os campos chave!");
    EXPECT_EQ(ui.boxes().size(), 3u);
}

// The save's success boxes carry the information icon, titled "Aviso!".
TEST_F(DadosContabeisTest, SucessoDaGravacaoComIconeDeInformacao)
{
    ASSERT_TRUE(abreRegistro());
    incluiRegistro();
    localizaPelaBusca();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    ASSERT_EQ(ui.boxes().size(), 2u);
    for (const ui::Message& aviso : ui.boxes()) {
        EXPECT_EQ(aviso.icon, ui::Icon::Information) << aviso.text.toStdString();
        EXPECT_EQ(aviso.title, "Aviso!");
    }
    EXPECT_EQ(ui.boxes().back().text, "O Registro foi alterado com sucesso!");
}
