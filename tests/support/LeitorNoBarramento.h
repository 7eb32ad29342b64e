#pragma once

#include "support/TelaX.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// A screen reader as a user has one, for a test that must see what the reader does to the
// program: an X server of its own (support/TelaX.h), a session bus of its own with
// the accessibility bus of at-spi on it, and the test now running run again, alone, as the
// program the reader reads, on that display, where Qt's bridge puts its windows on the bus.
// The reader then asks the program over the bus, as Orca does. Everything it started stops
// with it, the program first.
//
//   TEST(Grade, LidaPeloBarramento)
//   {
//       if (LeitorNoBarramento::ehPrograma()) {
//           ...   // the program's side: its window, then "pronta" on the standard output
//           return;
//       }
//       LeitorNoBarramento leitor;
//       if (!leitor.ausente().isEmpty())
//           GTEST_SKIP() << leitor.ausente().toStdString();
//       ASSERT_TRUE(leitor.iniciaPrograma("pronta", 60000)) << leitor.falha().toStdString();
//       ...   // the reader's side
//   }
class LeitorNoBarramento {
public:
    // An object of the bus: the program's connection and the object's path.
    struct Objeto {
        QString servico;
        QString caminho;
        bool valido() const { return !servico.isEmpty() && !caminho.isEmpty(); }
    };

    // Starts the X server and the buses, each within a few seconds.
    LeitorNoBarramento();
    ~LeitorNoBarramento();
    LeitorNoBarramento(const LeitorNoBarramento&) = delete;
    LeitorNoBarramento& operator=(const LeitorNoBarramento&) = delete;

    // True in the test run again as the program the reader reads.
    static bool ehPrograma();

    // The program this machine lacks to start the reader ("" when it has them all).
    const QString& ausente() const { return m_ausente; }
    // What went wrong, for the test's failure.
    const QString& falha() const { return m_falha; }

    // Runs the test again as the program and waits up to ms for it to print sinal and to be
    // on the bus; the program's output so far is in saida().
    bool iniciaPrograma(const QString& sinal, int ms);
    // Waits up to ms for the program to end; false (the program then killed) when it does not.
    bool aguardaFimPrograma(int ms);
    QString saida();

    // The reader's questions. An answer that does not come, or comes as an error, is an empty
    // answer (and falha() tells it).
    Objeto programa();
    std::vector<Objeto> filhos(const Objeto& objeto);
    QString nome(const Objeto& objeto);
    // The AT-SPI role number.
    uint papel(const Objeto& objeto);
    bool acao(const Objeto& objeto, int indice);
    // The first child of that role and name ("" for any name), searched depth first (not
    // within tables).
    Objeto procura(const Objeto& raiz, uint papel, const QString& nome = {});
    // The names of the cells of a table, asked as the reader asks for them (the cell, then
    // its name), many questions on their way at once.
    QStringList celulas(const Objeto& tabela, const std::vector<std::pair<int, int>>& quais);

    // AT-SPI role numbers.
    static constexpr uint kPapelBotao = 43;
    static constexpr uint kPapelTabela = 55;

private:
    struct Barramento;

    bool inicia(QProcess& processo, const QString& programa, const QStringList& argumentos);

    QString m_ausente;
    QString m_falha;
    TelaX m_x;
    QString m_endereco; // of the session bus
    QProcess m_sessao;
    QProcess m_atspi;
    QProcess m_programa;
    QString m_saida;
    std::unique_ptr<Barramento> m_barramento;
};
