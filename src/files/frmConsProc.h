#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class ComboDados;
class GradeDados;
class QDateEdit;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;

// "Consulta Lista de Processadores Agendados": the scheduled processor runs of a status (or
// every status) due on the chosen day or later (CNC_CONS_EXEC_PROC), reloaded every five
// seconds while the dialog is open; "&Cancelar", for a profile with option 4542, cancels
// the current run when it is pending or running (SP_CNC_EXEC_PROC_STS with the status the
// list showed: a run that changed status meanwhile is refused by the database, the refusal
// shown and the list reloaded).
//
// The refresh: the timer stops while a reload runs and starts again when it ends, whether
// it went through or not; it skips its turn while a message box of the dialog is open. A
// reload that fails shows the error box once, until a reload goes through again. The count
// of rows stands in the second panel of the status bar from the first load on.
class frmConsProc : public QDialog {
    Q_OBJECT
public:
    explicit frmConsProc(QWidget* parent = nullptr);

    ComboDados* dcStatus;
    QDateEdit* dtpDataAtv;
    QPushButton* cmdLocalizar;
    GradeDados* dgCons;
    QPushButton* cmdCancelar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    QTimer* Timer_Atualizacao;
    QStatusBar* stBar;

    // A tick of the timer.
    void Timer_Atualizacao_Timer();
    // Reloads the list with the filter as it stands; false when it failed.
    bool sbAtualizaLista();

    const ado::RecordsetPtr& agendamentos() const { return rsAgendamentos; }
    QLabel* painel(int numero) const { return numero == 1 ? m_painel1 : m_painel2; }

private:
    bool atualiza(const QString& frase);
    void cmdCancelar_Click();
    // A message box of the dialog: the timer leaves the list alone while it is open.
    void aviso(const QString& texto, int icone, const QString& titulo = {});

    ado::RecordsetPtr rsStatus;
    ado::RecordsetPtr rsAgendamentos;
    QLabel* m_painel1;
    QLabel* m_painel2;
    int m_caixasAbertas = 0;
    bool m_falhaMostrada = false;
};
