// The POS rental register's own rules: the value typed as cents, the keys the boxes take,
// contracts without a number, and the rentals an ordinary login sees and locates.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include "shell/widgets/ComboDados.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

class AluguelPOSTest : public CadastroFixture {
public:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosAdm());
    }
    // Keys as the keyboard sends them: characters, and "\b" for Backspace.
    void tecla(const char* caixa, const QString& teclas)
    {
        QLineEdit* box = w<QLineEdit>(caixa);
        for (const QChar c : teclas) {
            if (c == u'\b') {
                QTest::keyClick(box, Qt::Key_Backspace);
                continue;
            }
            QKeyEvent evento(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &evento);
        }
    }
};

TEST_F(AluguelPOSTest, ValorDigitadoEntraPelosCentavos)
{
    ASSERT_TRUE(abre("mnuCadAluguelPOS"));
    clica("cmdAdiciona");
    const struct {
        QString teclas; // typed at the end of what the box shows
        QString mostra;
    } passos[] = {
        {"1", "0,01"},    {"2", "0,12"},   {"5", "1,25"},           {"\b", "0,12"},
        {"a,.-", "0,12"}, {"34567", "12.345,67"}, {"8901234567", "1.234.567.890.123,45"},
        {"9", "1.234.567.890.123,45"}, // no more than the column's 15 digits
    };
    QLineEdit* valor = w<QLineEdit>("txtValorUnitarioPOS");
    EXPECT_EQ(valor->text(), "0,00");
    for (const auto& p : passos) {
        valor->setFocus();
        valor->end(false);
        tecla("txtValorUnitarioPOS", p.teclas);
        EXPECT_EQ(valor->text(), p.mostra) << p.teclas.toStdString();
    }
    tecla("txtQtdPOSs", "x7");
    EXPECT_EQ(w<QLineEdit>("txtQtdPOSs")->text(), "07") << "letters are dropped";

    // Entering the box selects the amount: a digit typed then starts a new one.
    w("txtQtdPOSs")->setFocus();
    valor->setFocus();
    QApplication::processEvents();
    tecla("txtValorUnitarioPOS", "5");
    EXPECT_EQ(valor->text(), "0,05");
}

TEST_F(AluguelPOSTest, ContratoSemNumeroELocalizadoEExcluido)
{
    ASSERT_TRUE(abre("mnuCadAluguelPOS"));
    clica("cmdAdiciona");
    escolhe("dcAdmin", "A1");
    escolhe("dcLoja", "2");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi incluido com sucesso!");
    ASSERT_EQ(conta("SELECT COUNT(*) FROM CNC_ALUGUEL_POS WHERE APOS_Numero_Contrato = ''"), 1);

    ui.onModal([&](QDialog& busca) { escolheNaGrade(busca, "dgAluguelPOS", 1, "Loja Norte"); });
    clica("cmdLocalizar");
    ASSERT_EQ(form->intModo, 2);
    EXPECT_EQ(w<ComboDados>("dcLoja")->boundText(), "2");
    ui.answer(ui::Answer::Yes);
    clica("cmdExcluir");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_ALUGUEL_POS WHERE APOS_Numero_Contrato = ''"), 0);
}

TEST_F(AluguelPOSTest, LoginComumLocalizaPeloAcessoSoSuasAdministradoras)
{
    usuarioComum("ana", {2000, 2100, 2150});
    ASSERT_TRUE(abre("mnuCadAluguelPOS", kOracleAlias, "ana"));
    ui.onModal([&](QDialog& busca) {
        EXPECT_EQ(colunaDaGrade(busca, "dgAluguelPOS", 2), (QStringList{"CT-100"}));
        EXPECT_EQ(colunaDaGrade(busca, "dgAluguelPOS", 4), (QStringList{"45,50"}));
        escolheNaGrade(busca, "dgAluguelPOS", 2, "CT-100");
    });
    clica("cmdLocalizar");
    EXPECT_EQ(form->intModo, 2);
    const QStringList enviados = comandos();
    EXPECT_TRUE(enviados.contains("CNC_CONS_ALUGUEL_POS_POR_USUARIO NULL, NULL, NULL, 'ana'")) << enviados.join('\n').toStdString();
    EXPECT_TRUE(enviados.contains("CNC_CONS_ALUGUEL_POS_POR_USUARIO 'A1', 1, 'CT-100', 'ana'")) << enviados.join('\n').toStdString();
}
