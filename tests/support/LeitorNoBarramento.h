#pragma once

#include "support/TelaX.h"

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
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
//           LeitorNoBarramento::atende([&](const QString& pedido) { ... }); // when asked to act
//           return;
//       }
//       LeitorNoBarramento leitor;
//       if (!leitor.ausente().isEmpty())
//           GTEST_SKIP() << leitor.ausente().toStdString();
//       ASSERT_TRUE(leitor.iniciaPrograma("pronta", 60000)) << leitor.falha().toStdString();
//       ...   // the reader's side, with leitor.pede("Tab") where the user acts, and "fim"
//   }
class LeitorNoBarramento {
public:
    // An object of the bus: the program's connection and the object's path.
    struct Objeto {
        QString servico;
        QString caminho;
        bool valido() const { return !servico.isEmpty() && !caminho.isEmpty(); }
    };

    // An event of the program as the reader hears it: its kind ("StateChanged", "Focus"), its
    // detail ("checked", "focused") and first value, and the object it comes from.
    struct Evento {
        QString tipo;
        QString detalhe;
        int valor = 0;
        Objeto origem;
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
    // The program's side of pede: runs each thing the reader asks for through faz (as the
    // user does it: keys, clicks), the program's events going on meanwhile, until the reader
    // asks for "fim" (or goes).
    static void atende(const std::function<void(const QString&)>& faz);
    // Asks the program to do something (atende) and waits until it is done.
    bool pede(const QString& pedido);
    // Waits up to ms for the program to end; false (the program then killed) when it does not.
    bool aguardaFimPrograma(int ms);
    QString saida();

    // The reader asks to hear the program's changes of state, of focus and of value (a combo's
    // choice, heard as "SelectionChanged" from the combo) from now on, as Orca does; before
    // iniciaPrograma, so that the program sends them from its start.
    bool escuta();
    // The events heard since the last call, once none has come for a moment (at most ms).
    std::vector<Evento> ouvidos(int ms = 5000);

    // The reader's questions. An answer that does not come, or comes as an error, is an empty
    // answer (and falha() tells it).
    Objeto programa();
    std::vector<Objeto> filhos(const Objeto& objeto);
    QString nome(const Objeto& objeto);
    // The AT-SPI role number.
    uint papel(const Objeto& objeto);
    // The AT-SPI state bits (1 << kEstado...).
    quint64 estados(const Objeto& objeto);
    // Where it is on the screen.
    QRect extensao(const Objeto& objeto);
    bool acao(const Objeto& objeto, int indice);
    // The names of its actions, in the order acao numbers them.
    QStringList acoes(const Objeto& objeto);
    // The text it shows, as the reader reads a box's (a combo's choice).
    QString texto(const Objeto& objeto);
    // The first child of that role and name ("" for any name), searched depth first (not
    // within tables).
    Objeto procura(const Objeto& raiz, uint papel, const QString& nome = {});
    // Every one of that role, in the same order.
    std::vector<Objeto> todos(const Objeto& raiz, uint papel);
    // A table's rows and columns, the cell at a row and column, and a column's header.
    int linhas(const Objeto& tabela);
    int colunas(const Objeto& tabela);
    Objeto celula(const Objeto& tabela, int linha, int coluna);
    Objeto cabecalho(const Objeto& tabela, int coluna);
    // The names of the cells of a table, asked as the reader asks for them (the cell, then
    // its name), many questions on their way at once.
    QStringList celulas(const Objeto& tabela, const std::vector<std::pair<int, int>>& quais);

    // AT-SPI role numbers.
    // A header cell of a table is a table column header (not the older, plain column header).
    static constexpr uint kPapelCabecalhoColuna = 57;
    static constexpr uint kPapelDialogo = 16;
    static constexpr uint kPapelQuadro = 23;
    static constexpr uint kPapelBotao = 43;
    static constexpr uint kPapelCombo = 11;
    static constexpr uint kPapelLista = 31;
    static constexpr uint kPapelTexto = 61;
    static constexpr uint kPapelTabela = 55;
    // AT-SPI state numbers.
    static constexpr uint kEstadoMarcado = 4;
    static constexpr uint kEstadoExpansivel = 9;
    static constexpr uint kEstadoExpandido = 10;
    static constexpr uint kEstadoMostrado = 25;
    static constexpr uint kEstadoVisivel = 30;
    static bool tem(quint64 estados, uint estado) { return estados & (quint64(1) << estado); }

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
    int m_pedidos = 0;
    std::unique_ptr<Barramento> m_barramento;
};
