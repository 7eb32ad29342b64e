// The output-file register's own rules: the document-type grid written with the keyboard,
// the event count, the exporter number and sequential as the writes take them, the local
// run with its executable, the pickers that keep the box when cancelled, and the writes
// that go in one transaction.

#include "registers/CadastroFixture.h"
#include "registers/stores/GradeTeclado.h"
#include "support/LinhasCadastrosLojas.h"

#include "dbengine/FailureHook.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

namespace {

using cadlojas::GradeTeclado;

class ArquivosSaidaTest : public CadastroFixture, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CadastroFixture::SetUp();
        executa(linhasCadastrosLojas());
        ASSERT_TRUE(abre("mnuArqSaida", GetParam()));
    }
    GradeTeclado* grade() const { return w<GradeTeclado>("flgTpDocumento"); }
    // Types the keys into a cell of the grid (row of the administrator, event 1, 2, ...).
    void teclas(int linha, int evento, const QString& texto) const
    {
        grade()->setFocus();
        grade()->setCurrentCell(linha, evento + 1);
        for (const QChar c : texto) {
            const Qt::Key codigo = c == u'.' ? Qt::Key_Period : c == u'\b' ? Qt::Key_Backspace : Qt::Key_unknown;
            QKeyEvent tecla(QEvent::KeyPress, codigo, Qt::NoModifier, c == u'\b' ? QString() : QString(c));
            QApplication::sendEvent(grade(), &tecla);
        }
    }
    QString celula(int linha, int evento) const { return grade()->texto(linha, evento + 1); }
    void eventos(int n) const { w<QSpinBox>("updEvento")->setValue(n); }
    void novaDefinicao(const QString& nome) const
    {
        clica("cmdAdiciona");
        digita("txtNomeExport", nome);
        digita("txtDesc", "Definição " + nome);
        digita("txtNumExec", "5");
    }
};

} // namespace

TEST_P(ArquivosSaidaTest, GradeDeEventosViraAListaDeCadaAdministradora)
{
    // Rows: Alfacard (A1), Betacard (B2), in the order the base lists them.
    ASSERT_EQ(grade()->rowCount(), 2);
    EXPECT_EQ(grade()->texto(0, 0), "Alfacard");
    novaDefinicao("AJUSTES");
    eventos(3);
    EXPECT_EQ(w<QLineEdit>("txtQtdEventos")->text(), "3");
    teclas(0, 1, "a1");
    teclas(0, 3, "C3!é ");
    teclas(1, 2, "XY.");
    EXPECT_EQ(celula(0, 3), "C3") << "only letters and digits enter a cell";
    EXPECT_EQ(celula(1, 2), "") << "a period empties the cell";
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(linha("SELECT group_concat(Adm_Codigo_Admin || '=' || assoc_Tipo_documento, ',') FROM CNC_ASSOC_TIPO_DOCUMENTO "
                    "WHERE ArqS_Nome_Exportacao = 'AJUSTES'"),
              "A1=a1;C3") << "a blank event moves the later codes up; a row without codes writes nothing";

    // Located again: a1 in event 1, C3 in event 2, and as many events as the longest list.
    exec("INSERT INTO CNC_ASSOC_TIPO_DOCUMENTO VALUES ('B2', 'AJUSTES', 'P1;P2;P3;P4')");
    digita("txtNomeExport", "AJUSTES");
    clica("cmdLocalizar");
    EXPECT_EQ(w<QSpinBox>("updEvento")->value(), 4);
    EXPECT_EQ(QStringList({celula(0, 1), celula(0, 2), celula(0, 3), celula(1, 4)}), QStringList({"a1", "C3", "", "P4"}));
    eventos(3);
    eventos(4);
    EXPECT_EQ(celula(1, 4), "") << "down drops the codes of the last event";
    teclas(1, 2, "\b\b");
    EXPECT_EQ(celula(1, 2), "");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(linha("SELECT group_concat(Adm_Codigo_Admin || '=' || assoc_Tipo_documento, ',') FROM "
                    "(SELECT * FROM CNC_ASSOC_TIPO_DOCUMENTO WHERE ArqS_Nome_Exportacao = 'AJUSTES' ORDER BY 1)"),
              "A1=a1;C3,B2=P1;P3");
}

// A screen reader is given each administrator and its events, never the hidden column of
// their codes, whether it asks the grid as a table or walks its children.
TEST_P(ArquivosSaidaTest, OLeitorDeTelaNaoRecebeOCodigoEscondido)
{
    novaDefinicao("AJUSTES");
    eventos(2);
    teclas(1, 2, "P2");
    QAccessibleInterface* acesso = QAccessible::queryAccessibleInterface(grade());
    ASSERT_TRUE(acesso && acesso->tableInterface());
    EXPECT_EQ(acesso->tableInterface()->columnCount(), 3);
    EXPECT_EQ(acesso->tableInterface()->cellAt(1, 2)->text(QAccessible::Name), "P2");
    QStringList filhos;
    for (int i = 0; i < acesso->childCount(); ++i)
        filhos << acesso->child(i)->text(QAccessible::Name);
    EXPECT_EQ(filhos.mid(3), QStringList({"Alfacard", "", "", "Betacard", "", "P2"})) << "after the three headers";
}

TEST_P(ArquivosSaidaTest, NumeroESequencialComoAsEscritasOsRecebem)
{
    struct Caso {
        const char* numero;
        const char* sequencial;
        const char* gravado; // number|sequential, or the notice
    };
    const Caso casos[] = {
        {"0", "12", "<null>|12"},
        {"00", "12,5", "<null>|12"},
        {"07", "13,5", "7|14"},
        {"3", "40000", "3|40000"},
        {"3", "", "3|0"},
        {"", "1", "É necessário digitar um valor numérico no número da Exportação!"},
        {"x1", "1", "É necessário digitar um valor numérico no número da Exportação!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " / " + c.sequencial);
        digita("txtNomeExport", "VENDAS");
        clica("cmdLocalizar");
        digita("txtNumExec", c.numero);
        w<QLineEdit>("txtSequencial")->setText(QString::fromUtf8(c.sequencial));
        ui.answer(ui::Answer::Ok);
        clica("cmdSalvar");
        if (ui.lastBox().text.startsWith("É necessário")) {
            EXPECT_EQ(ui.lastBox().text, QString::fromUtf8(c.gravado));
            EXPECT_EQ(form->intModo, 2);
            clica("cmdCancelar");
            continue;
        }
        EXPECT_EQ(ui.lastBox().text, "O Registro foi alterado com sucesso!");
        EXPECT_EQ(linha("SELECT ArqS_Num_Exportador, ArqS_Ultimo_Sequencial FROM CNC_ARQUIVOS_SAIDA "
                        "WHERE ArqS_Nome_Exportacao = 'VENDAS'"),
                  QString::fromUtf8(c.gravado));
    }
    // A definition whose number was written as Null shows an empty number box.
    digita("txtNomeExport", "VENDAS");
    clica("cmdLocalizar");
    EXPECT_EQ(w<QLineEdit>("txtNumExec")->text(), "3");
    exec("UPDATE CNC_ARQUIVOS_SAIDA SET ArqS_Num_Exportador = NULL, ArqS_Path_Saida = NULL");
    clica("cmdCancelar");
    digita("txtNomeExport", "VENDAS");
    clica("cmdLocalizar");
    EXPECT_TRUE(w<QLineEdit>("txtNumExec")->text().isEmpty());
    EXPECT_TRUE(w<QLineEdit>("txtPathSaida")->text().isEmpty());
}

TEST_P(ArquivosSaidaTest, ExecucaoLocalPedeOExecutavelEPickersCanceladosGuardamACaixa)
{
    digita("txtNomeExport", "VENDAS");
    clica("cmdLocalizar");
    EXPECT_TRUE(w<QCheckBox>("blnLocal")->isChecked());
    EXPECT_EQ(w<QLineEdit>("txtExec")->text(), "/opt/exp/expvendas");
    EXPECT_EQ(w<QLineEdit>("txtPathSaida")->text(), "/dados/saida");

    // Cancelled pickers leave the boxes as they were.
    ui.onModal([](QDialog& pasta) { pasta.reject(); });
    clica("cmdProcDir");
    ui.onModal([](QDialog& arquivo) {
        EXPECT_EQ(arquivo.windowTitle(), "Procurar Processador de Arquivos de Exportação");
        arquivo.reject();
    });
    clica("cmdProcExec");
    EXPECT_EQ(w<QLineEdit>("txtPathSaida")->text(), "/dados/saida");
    EXPECT_EQ(w<QLineEdit>("txtExec")->text(), "/opt/exp/expvendas");

    // Unchecked, the executable box keeps its text but the path is written as Null.
    w<QCheckBox>("blnLocal")->click();
    EXPECT_FALSE(w<QLineEdit>("txtExec")->isEnabled());
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(linha("SELECT ArqS_F_Proc_Local, ArqS_Path_Executavel FROM CNC_ARQUIVOS_SAIDA"), "0|<null>");

    // Checked again without an executable: refused.
    digita("txtNomeExport", "VENDAS");
    clica("cmdLocalizar");
    EXPECT_TRUE(w<QLineEdit>("txtExec")->text().isEmpty());
    w<QCheckBox>("blnLocal")->click();
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "Você deve selecionar o Executável!");
    EXPECT_EQ(form->intModo, 2);
}

TEST_P(ArquivosSaidaTest, CadaGravacaoEUmaTransacao)
{
    dbengine::FailureHook::Scope falhas;
    novaDefinicao("AJUSTES");
    eventos(1);
    teclas(0, 1, "A1");
    teclas(1, 1, "B2");
    dbengine::FailureHook::failNext(QStringLiteral("SP_ASSOC_TIPO_DOCUMENTO_INC")); // after the definition went in
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(form->intModo, 1) << "the input stays for the user";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_Nome_Exportacao = 'AJUSTES'"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_ASSOC_TIPO_DOCUMENTO WHERE ArqS_Nome_Exportacao = 'AJUSTES'"), 0);

    // A deletion that fails at the definition keeps its document types.
    clica("cmdCancelar");
    digita("txtNomeExport", "VENDAS");
    clica("cmdLocalizar");
    dbengine::FailureHook::failNext(QStringLiteral("SP_CNC_ARQUIVOS_SAIDA_EXC"));
    ui.answer(ui::Answer::Yes).answer(ui::Answer::Ok);
    clica("cmdExcluir");
    EXPECT_EQ(ui.lastBox().title, "Erro");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CNC_ASSOC_TIPO_DOCUMENTO WHERE ArqS_Nome_Exportacao = 'VENDAS'"), 1);

    // Definitions without an executable name never meet each other.
    exec("UPDATE CNC_ARQUIVOS_SAIDA SET ArqS_Nome_Executavel = ''");
    clica("cmdCancelar");
    novaDefinicao("AJUSTES");
    ui.answer(ui::Answer::Ok);
    clica("cmdSalvar");
    EXPECT_EQ(ui.lastBox().text, "O Registro foi adicionado com sucesso!");
}

INSTANTIATE_TEST_SUITE_P(Dialetos, ArquivosSaidaTest, testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
