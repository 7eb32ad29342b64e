#pragma once

#include "receivables/ConsultaRecebiveis.h"

#include <QWidget>

class ComboDados;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The store view of the receivables forecast, "Previsão de Recebimentos - Visão Loja": each
// row a receivable of a store as the store sees it (administrator, store, product, movement
// day, the store's due day, its gross, net and credit values) beside what the administrator
// reported for it (its summary, dates, values and statuses) and the difference of the net
// values. Filtered by administrator, store (with its hierarchy), product, the sales, MF and
// MB statuses, the RO number, the size of the difference and three periods, restricted to
// the administrators the user may see; the rows go to the list frmPrecLojaConsGrid with
// their five totals. Opened from the menu "Previsão &Loja" (option 4520); it only reads.
class frmPrevRecLoja : public QWidget {
    Q_OBJECT
public:
    explicit frmPrevRecLoja(QWidget* parent = nullptr);

    QTabWidget* tabCons;
    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    ComboDados* dcProduto;
    QComboBox* cmbConcMV;
    ComboDados* dcConcMF;
    ComboDados* dcConcMB;
    QCheckBox* chkIntervaloMovto;
    QLabel* lblDeMovto;
    QDateEdit* dtpInicialMovto;
    QLabel* lblAteMovto;
    QDateEdit* dtpFinalMovto;
    QCheckBox* chkIntervaloPagto;
    QLabel* lblDePagto;
    QDateEdit* dtpInicialPagto;
    QLabel* lblAtePagto;
    QDateEdit* dtpFinalPagto;
    QCheckBox* chkIntervaloPagtoAdm;
    QLabel* lblDePagtoAdm;
    QDateEdit* dtpInicialPagtoAdm;
    QLabel* lblAtePagtoAdm;
    QDateEdit* dtpFinalPagtoAdm;
    QLineEdit* txtRO;
    QComboBox* cmbValoresDivergentes;
    QLineEdit* txtDiferenca;
    QPushButton* cmdLocalizar;
    QPushButton* cmdLimpar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void cmdLocalizar_Click();
    void cmdLimpar_Click();
    // The filters as they stand; false, after its message, when a combo holds typed text
    // that is none of its items or "No Máximo" has no bound.
    bool filtro(recebiveis::FiltroPrevisaoLoja& f) const;

    bool m_posicionado = false;
};
