// What a screen reader on the bus hears of a combo box: its label as its name, whether given
// by a label whose buddy it is or as its own name, and its choice as its text, a combo that
// takes typing and one that does not; and all a reader used of a combo before, as it was: its
// list of choices as a child (and its typing box), the actions that open and close that list,
// its focus and its changes of choice.

#include "support/LeitorNoBarramento.h"

#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

using Objeto = LeitorNoBarramento::Objeto;

// What the reader hears of a combo, as one line: its name, its text, and its children (each by
// its role, and its own children's names or its text).
std::string ouvido(LeitorNoBarramento& leitor, const Objeto& combo)
{
    QStringList filhos;
    for (const Objeto& filho : leitor.filhos(combo)) {
        const uint papel = leitor.papel(filho);
        QStringList itens;
        for (const Objeto& item : leitor.filhos(filho))
            itens << leitor.nome(item);
        filhos << (papel == LeitorNoBarramento::kPapelLista   ? QStringLiteral("list[%1]").arg(itens.join(u','))
                   : papel == LeitorNoBarramento::kPapelTexto ? QStringLiteral("box \"%1\"").arg(leitor.texto(filho))
                                                              : QString::number(papel));
    }
    return QStringLiteral("%1 = \"%2\" %3").arg(leitor.nome(combo), leitor.texto(combo), filhos.join(u' ')).toStdString();
}

} // namespace

TEST(ComboNames, AReaderHearsTheLabelAsNameAndTheChoiceAsText)
{
    if (LeitorNoBarramento::ehPrograma()) {
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "no bridge to the bus";
        QWidget janela;
        auto* grade = new QGridLayout(&janela);
        auto* rotulo = new QLabel(QStringLiteral("Tipo de &Data:"), &janela);
        auto* tipo = new QComboBox(&janela);
        tipo->addItems({QStringLiteral("Data Pagto. Real"), QStringLiteral("Data Pagto.")});
        rotulo->setBuddy(tipo);
        auto* zoom = new QComboBox(&janela);
        zoom->addItems({QStringLiteral("Largura da página"), QStringLiteral("100%")});
        zoom->setAccessibleName(QStringLiteral("Zoom"));
        auto* rotuloLoja = new QLabel(QStringLiteral("Loja:"), &janela);
        auto* loja = new QComboBox(&janela);
        loja->setEditable(true);
        loja->addItems({QStringLiteral("Matriz"), QStringLiteral("Filial Norte")});
        loja->setEditText(QStringLiteral("Fil"));
        rotuloLoja->setBuddy(loja);
        grade->addWidget(rotulo, 0, 0);
        grade->addWidget(tipo, 0, 1);
        grade->addWidget(zoom, 1, 1);
        grade->addWidget(rotuloLoja, 2, 0);
        grade->addWidget(loja, 2, 1);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        std::printf("pronta\n");
        std::fflush(stdout);
        // "Baixo": the user moves to the first combo and picks the next choice with the arrow.
        LeitorNoBarramento::atende([&](const QString&) {
            janela.activateWindow();
            tipo->setFocus();
            QTest::keyClick(tipo, Qt::Key_Down);
        });
        return;
    }

    LeitorNoBarramento leitor;
    if (!leitor.ausente().isEmpty())
        GTEST_SKIP() << leitor.ausente().toStdString();
    ASSERT_TRUE(leitor.falha().isEmpty()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.escuta()) << leitor.falha().toStdString();
    ASSERT_TRUE(leitor.iniciaPrograma(QStringLiteral("pronta"), 60000)) << leitor.falha().toStdString();
    const std::vector<Objeto> combos = leitor.todos(leitor.programa(), LeitorNoBarramento::kPapelCombo);
    ASSERT_EQ(combos.size(), 3u) << leitor.falha().toStdString();
    const std::vector<std::string> esperados{"Tipo de Data: = \"Data Pagto. Real\" list[Data Pagto. Real,Data Pagto.]",
                                "Zoom = \"Largura da página\" list[Largura da página,100%]",
                                "Loja: = \"Fil\" list[Matriz,Filial Norte] box \"Fil\""};
    for (std::size_t i = 0; i < combos.size(); ++i) {
        EXPECT_EQ(ouvido(leitor, combos[i]), esperados[i]);
        EXPECT_EQ(leitor.acoes(combos[i]), (QStringList{"ShowMenu", "Press"})) << i;
        const quint64 estados = leitor.estados(combos[i]);
        EXPECT_TRUE(LeitorNoBarramento::tem(estados, LeitorNoBarramento::kEstadoExpansivel)) << i;
        EXPECT_FALSE(LeitorNoBarramento::tem(estados, LeitorNoBarramento::kEstadoExpandido)) << i;
    }

    // Either action opens the list, and closes it again.
    const Objeto& tipo = combos[0];
    for (const int acao : {0, 1}) {
        ASSERT_TRUE(leitor.acao(tipo, acao)) << leitor.falha().toStdString();
        EXPECT_TRUE(LeitorNoBarramento::tem(leitor.estados(tipo), LeitorNoBarramento::kEstadoExpandido)) << acao;
        ASSERT_TRUE(leitor.acao(tipo, acao)) << leitor.falha().toStdString();
        EXPECT_FALSE(LeitorNoBarramento::tem(leitor.estados(tipo), LeitorNoBarramento::kEstadoExpandido)) << acao;
    }

    // The user moves to it and picks the next choice: the reader hears the focus come to it and
    // its choice change, and then reads the new choice under the same name.
    leitor.ouvidos(1000);
    ASSERT_TRUE(leitor.pede(QStringLiteral("Baixo"))) << leitor.falha().toStdString();
    QStringList doCombo;
    for (const LeitorNoBarramento::Evento& evento : leitor.ouvidos())
        if (evento.origem.caminho == tipo.caminho && (evento.tipo == "Focus" || evento.tipo == "SelectionChanged"))
            doCombo << evento.tipo;
    doCombo.removeDuplicates();
    EXPECT_EQ(doCombo, (QStringList{"Focus", "SelectionChanged"}));
    EXPECT_EQ(ouvido(leitor, tipo), "Tipo de Data: = \"Data Pagto.\" list[Data Pagto. Real,Data Pagto.]");
    leitor.pede(QStringLiteral("fim"));
    EXPECT_TRUE(leitor.aguardaFimPrograma(10000)) << leitor.saida().toStdString();
}
