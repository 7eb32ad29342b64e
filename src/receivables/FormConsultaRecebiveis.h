#pragma once

#include "platform/ado/Recordset.h"
#include "shell/widgets/ModeloRecordset.h"

#include <QList>
#include <QWidget>

class GradeDados;
class QLabel;
class QPushButton;
class QStatusBar;

// What the receivables inquiries with their own list share (the receipts and the forecasts
// by administrator): a child window of the main window at 50, 50 twips, counted among the
// open windows, with its filters above the grid "Listagem dos Registros" of the result,
// the status bar panels, and the buttons Localizar (default), Imprimir, "&Selecionar",
// "&Limpar", "&Exportar", "&Ajuda" (disabled) and "Sai&r" (Esc). A double click on a row
// does what "&Selecionar" does; a header click sorts the result by that column.
//
// Before the first search the result is a new, closed recordset; "&Selecionar" and
// "&Exportar" are enabled only while the result has rows. "&Limpar" releases the result
// (the grid shows nothing, the panels their zeros and both buttons go disabled), and so does
// every search as it starts: one cancelled or failed leaves nothing of the earlier result.
class FormConsultaRecebiveis : public QWidget {
    Q_OBJECT
public:
    GradeDados* dgCons;
    QStatusBar* stBar;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QPushButton* cmdSelecionar;
    QPushButton* cmdLimpar;
    QPushButton* cmdExportar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

    // False, changing nothing, for a closed result; for an empty one "Nenhum Registro foi
    // encontrado!" (not while clearing) and both buttons disabled; else both enabled, True.
    bool VerificaRecordset(bool limpando);

    const ado::RecordsetPtr& resultado() const { return m_rs; }

protected:
    FormConsultaRecebiveis(const char* nome, const QString& caption, int paineis, QWidget* parent);

    // Places the filter area above the grid; called once by the form's constructor.
    void montaTela(QWidget* filtros, std::vector<ColunaGrade> colunas);
    // A new result: the grid shows it (with the form's columns).
    void mostraResultado(ado::RecordsetPtr rs);
    // Releases the result: the grid shows nothing, the panels what they show before a search.
    void limpaResultado();
    virtual void paineisIniciais() = 0;
    QLabel* painel(int numero) const { return m_paineis.at(numero - 1); }

    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    virtual void cmdLocalizar_Click() = 0;
    virtual void cmdLimpar_Click() = 0;
    virtual void cmdSelecionar_Click() = 0;
    virtual void cmdExportar_Click() = 0;
    virtual void cmdImprime_Click() {}

    ado::RecordsetPtr m_rs;

private:
    std::vector<ColunaGrade> m_colunas;
    QList<QLabel*> m_paineis;
    bool m_posicionado = false;
};
