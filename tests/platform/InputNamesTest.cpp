// A window shown modally has each of its inputs named, for a screen reader, by the label the
// user reads beside it, wherever the layout puts that label; no key does anything new.

#include "platform/ui/Ui.h"
#include "support/UiScript.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

template <class W> W* nomeado(W* widget, const char* nome)
{
    widget->setObjectName(QLatin1String(nome));
    return widget;
}

QString nomeOuvido(const QDialog& janela, const char* entrada)
{
    QWidget* w = janela.findChild<QWidget*>(QLatin1String(entrada));
    return w ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) : QStringLiteral("<missing>");
}

// One frame of every way a form lays a label beside its input.
struct Janela : QDialog {
    Janela()
    {
        auto* quadro = new QGroupBox(QStringLiteral("Filtros"), this);
        auto* grade = new QGridLayout(quadro);
        loja = new QLabel(QStringLiteral("Loja:"), quadro);
        grade->addWidget(loja, 0, 0);
        grade->addWidget(nomeado(new QComboBox(quadro), "cboLoja"), 0, 1);
        // A combo that takes typing, then a value with its unit after it.
        grade->addWidget(new QLabel(QStringLiteral("Diferença de:"), quadro), 1, 0);
        minimo = nomeado(new QComboBox(quadro), "cboMinimo");
        minimo->setEditable(true);
        grade->addWidget(minimo, 1, 1);
        grade->addWidget(nomeado(new QLineEdit(quadro), "txtDiferenca"), 1, 2);
        grade->addWidget(new QLabel(QStringLiteral("R$"), quadro), 1, 3);
        // A label that names the row of a period, then a tick without caption and a list.
        grade->addWidget(nomeado(new QCheckBox(quadro), "chkMovimento"), 2, 0);
        grade->addWidget(new QLabel(QStringLiteral("Data de Movimento"), quadro), 2, 1);
        grade->addWidget(nomeado(new QCheckBox(quadro), "chkPagamento"), 3, 0);
        tipoData = nomeado(new QComboBox(quadro), "cboTipoData");
        tipoData->addItems({QStringLiteral("Data Pagto. Real"), QStringLiteral("Data Pagto.")});
        grade->addWidget(tipoData, 3, 1);
        // A label with an access key, and a button with the same key.
        grade->addWidget(new QLabel(QStringLiteral("&Valor:"), quadro), 4, 0);
        grade->addWidget(nomeado(new QLineEdit(quadro), "txtValor"), 4, 1);
        voltar = nomeado(new QPushButton(QStringLiteral("&Voltar"), quadro), "cmdVoltar");
        grade->addWidget(voltar, 4, 2);
        // An input named by the form itself.
        grade->addWidget(new QLabel(QStringLiteral("Outro:"), quadro), 5, 0);
        auto* proprio = nomeado(new QLineEdit(quadro), "txtProprio");
        proprio->setAccessibleName(QStringLiteral("Próprio"));
        grade->addWidget(proprio, 5, 1);

        // A table: row labels, a heading row, boxes.
        auto* tabela = new QGroupBox(QStringLiteral("Resultados"), this);
        auto* gTabela = new QGridLayout(tabela);
        gTabela->addWidget(new QLabel(QStringLiteral("Enviado"), tabela), 0, 1);
        gTabela->addWidget(new QLabel(QStringLiteral("Aceito"), tabela), 0, 2);
        gTabela->addWidget(new QLabel(QStringLiteral("Registros:"), tabela), 1, 0);
        gTabela->addWidget(nomeado(new QLineEdit(tabela), "txtEnviados"), 1, 1);
        gTabela->addWidget(nomeado(new QLineEdit(tabela), "txtAceitos"), 1, 2);

        // A form row whose field is a box of inputs, a tick leading to a box, a caption over
        // a text area.
        auto* outros = new QGroupBox(QStringLiteral("Descrição"), this);
        auto* coluna = new QVBoxLayout(outros);
        auto* campos = new QFormLayout;
        auto* contagem = new QWidget(outros);
        auto* linhaContagem = new QHBoxLayout(contagem);
        linhaContagem->addWidget(nomeado(new QLineEdit(contagem), "txtDias"));
        linhaContagem->addWidget(new QLabel(QStringLiteral("dias"), contagem));
        campos->addRow(QStringLiteral("Prazo:"), contagem);
        coluna->addLayout(campos);
        auto* arquivo = new QHBoxLayout;
        arquivo->addWidget(new QCheckBox(QStringLiteral("Do &arquivo:"), outros));
        arquivo->addWidget(nomeado(new QLineEdit(outros), "txtArquivo"));
        coluna->addLayout(arquivo);
        coluna->addWidget(new QLabel(QStringLiteral("Descreva os motivos"), outros));
        auto* saida = new QHBoxLayout;
        saida->addWidget(nomeado(new QPlainTextEdit(outros), "txtMotivos"));
        coluna->addLayout(saida);
        // A list to pick or tick rows in, under its caption; an option with its own text.
        coluna->addWidget(new QLabel(QStringLiteral("Tipos"), outros));
        coluna->addWidget(nomeado(new QListWidget(outros), "lstTipos"));
        coluna->addWidget(nomeado(new QRadioButton(QStringLiteral("RV &Parcelado"), outros), "optParcelado"));

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(quadro);
        layout->addWidget(tabela);
        layout->addWidget(outros);
    }
    QLabel* loja;
    QComboBox* minimo;
    QComboBox* tipoData;
    QPushButton* voltar;
};

} // namespace

TEST(InputNames, EachInputIsHeardByTheLabelBesideItAndNoKeyChanges)
{
    Janela janela;
    UiScript ui;
    ui.onModal([&](QDialog& mostrada) {
        const struct {
            const char* entrada;
            const char* nome;
        } casos[] = {
            {"cboLoja", "Loja:"},
            {"cboMinimo", "Diferença de:"},
            {"txtDiferenca", "Diferença de: R$"}, // the row's label, not the unit alone
            {"chkMovimento", "Data de Movimento"},
            {"chkPagamento", "Data Pagto. Real"}, // the choice beside it
            {"cboTipoData", "Data Pagto. Real"}, // no label of its own (a row's label over it is not): its choice
            {"txtValor", "Valor:"},
            {"txtProprio", "Próprio"},
            {"txtEnviados", "Registros:"},
            {"txtAceitos", "Registros: Aceito"},
            {"txtDias", "Prazo:"},
            {"txtArquivo", "Do arquivo:"},
            {"txtMotivos", "Descreva os motivos"},
            {"lstTipos", "Tipos"},
            {"optParcelado", "RV Parcelado"},
        };
        for (const auto& caso : casos)
            EXPECT_EQ(nomeOuvido(mostrada, caso.entrada), QString::fromUtf8(caso.nome)) << caso.entrada;
        // The box the user types in, which the reader meets in the combo.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(janela.minimo->lineEdit())->text(QAccessible::Name),
                  "Diferença de:");

        // A label read live: its new text is the input's new name; so is a new choice beside
        // a check box.
        janela.loja->setText(QStringLiteral("Filial:"));
        EXPECT_EQ(nomeOuvido(mostrada, "cboLoja"), "Filial:");
        janela.tipoData->setCurrentIndex(1);
        EXPECT_EQ(nomeOuvido(mostrada, "chkPagamento"), "Data Pagto.");

        // Alt+V still presses "&Voltar", and only that: the label gave its key to no input.
        QSignalSpy pressionado(janela.voltar, &QPushButton::clicked);
        mostrada.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mostrada));
        QWidget* foco = mostrada.findChild<QWidget*>("cboLoja");
        foco->setFocus();
        QTest::keyClick(foco, Qt::Key_V, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressionado.size() == 1; }, 2000)); // the click is animated
        EXPECT_NE(mostrada.focusWidget(), mostrada.findChild<QWidget*>("txtValor"));
    });
    ui::showModal(&janela);
}
