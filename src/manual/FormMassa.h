#pragma once

#include "manual/ComandosConcil.h"
#include "manual/GradeMarcacao.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

// What the three mass reconciliation windows share: a fixed modal window with the tick grid
// fgCons, the buttons "Selecionar", "&Conciliar", "&Ajuda" (always disabled) and "Sai&r", a
// status bar stBar of text panels (stBarPainel1 …) and the progress bar pgbProgresso, shown
// only while the grid fills and while a run goes. Each window declares its grid, its panels
// and its run.
//
// The grid is filled on the first activation (the first show) and again whenever the form
// has put it out of date (descarrega) before an activation: the forms activate themselves
// again when a modal window they opened returns. A fill that fails shows the error box with
// the sentence of an operation and leaves the grid empty.
//
// The window keeps the write mark under which its rows were read (marca): taken at the first
// fill, and again by tomaMarca before a search reads new rows. Its runs hand it to the
// writers, which refuse the rows reconciled since, whoever wrote them.
class FormMassa : public QDialog {
    Q_OBJECT
public:
    manual::GradeMarcacao* fgCons;
    QStatusBar* stBar;
    QProgressBar* pgbProgresso;
    QPushButton* cmdSelecionar;
    QPushButton* cmdConciliar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

protected:
    // Size in twips; placed 200 twips from the top and the left of the screen.
    FormMassa(const QString& sCaption, int iLargura, int iAltura, int iPaineis, const QString& sSelecionar,
              QWidget* parent);

    void showEvent(QShowEvent* evento) override;

    // Runs the activation: fills the grid when it is out of date.
    void ativa();
    // Fills the grid and writes the panels that a fill writes.
    virtual void preenche() = 0;
    virtual void cmdSelecionar_Click() = 0;
    virtual void cmdConciliar_Click() = 0;
    // After every tick change.
    virtual void selecaoMudou() = 0;

    void setPainel(int iPainel, const QString& sTexto);
    QLabel* painel(int iPainel) const;
    // Above the grid (the search of a window that has one) and beside the buttons.
    QVBoxLayout* topo() const { return m_topo; }
    QHBoxLayout* botoes() const { return m_botoes; }
    QPushButton* novoBotao(const QString& sTexto, const char* sNome);

    // "&Conciliar" with no row ticked: says so ("Não há nenhum registro selecionado!") and
    // answers true; the run then opens no dialog.
    bool nadaMarcado() const;

    // Shows the reconciliation dialog in selection mode ("S"): whether the user confirmed the
    // choices the run takes from it.
    static bool confirmaSelecao(QDialog& dialogo);

    // Takes the write mark now: call it before reading the rows the grid will show.
    void tomaMarca();
    void defineMarca(qint64 lMarca) { m_marca = lMarca; }
    const manual::comando::Marca& marca() const { return m_marca; }

    // The progress bar of a run over the grid's rows (the header row counted). The run's
    // progress window and cancel check are ProgressoGravacao's.
    void iniciaProgresso();
    void progresso(int iLinha);
    void terminaProgresso();

private:
    void alargaAGrade();

    QVBoxLayout* m_topo;
    QHBoxLayout* m_botoes;
    std::vector<QLabel*> m_paineis;
    bool m_mostrado = false;
    manual::comando::Marca m_marca;
};
