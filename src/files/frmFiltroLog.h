#pragma once

#include "files/ConsultaArqProc.h"

#include <QDialog>
#include <array>

class ComboDados;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

// "Filtro do Log de Descartes": searches the records that file processing discarded, over
// every processed file, in the sources the user ticks (transactions, forecasts,
// adjustments, receipts), by administrator, by a store with its hierarchy and by the
// periods of each source; fills the log hand-over with one result set per ticked source
// (its flag set even when it found nothing) and opens the discard-log list. It stays open
// for another search and releases the result sets when the list returns or a search fails.
//
// A user who may not see every administrator sees only the rows of the administrators
// linked to the login, in either place of the access-control tables; a user linked to
// none, whose links lie in another base, finds nothing.
class frmFiltroLog : public QDialog {
    Q_OBJECT
public:
    explicit frmFiltroLog(QWidget* parent = nullptr);

private:
    struct Periodo {
        QCheckBox* marca;
        QDateEdit* inicio;
        QDateEdit* fim;
        QLabel* de;
        QLabel* ate;
    };

    void montaTela();
    void carrega();
    void cmdLimpar_Click();
    void cmdLocalizar_Click();
    void chkFonte_Click(int aba);
    void chkPeriodo_Click(int periodo);
    FiltroLog filtro(FonteLog fonte) const;

    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    std::array<QCheckBox*, 4> m_fontes{};  // Transações, Previsões, Ajustes, Recebimentos
    std::array<QGroupBox*, 4> m_quadros{}; // the "Período" frame of each tab
    // MovTrs, MovPRec, PagPRec, MovAj, PagAj, PagRec
    std::array<Periodo, 6> m_periodos{};
    QTabWidget* sstFiltros;
    QPushButton* cmdLocalizar;
    QPushButton* cmdLimpar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
};
