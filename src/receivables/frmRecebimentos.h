#pragma once

#include "receivables/ConsultaRecebiveis.h"
#include "receivables/FormConsultaRecebiveis.h"

class ComboDados;
class QCheckBox;
class QDateEdit;
class QLabel;

// The receipts inquiry, "Recebimento": the credits the administrators deposited for the
// stores, filtered by administrator, store (with its hierarchy), bank status (MB) and
// payment period, restricted to the administrators the user may see; listed with their
// count and credit total, opened in the receipt detail and exported. Opened from the menu
// "&Recebimentos" (option 4530); it only reads.
class frmRecebimentos : public FormConsultaRecebiveis {
    Q_OBJECT
public:
    explicit frmRecebimentos(QWidget* parent = nullptr);

    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    ComboDados* dcConcMB;
    QCheckBox* chkIntervalo;
    QLabel* lblDe;
    QDateEdit* dtpInicial;
    QLabel* lblAte;
    QDateEdit* dtpFinal;

    recebiveis::FiltroRecebimentos filtro() const;

protected:
    void cmdLocalizar_Click() override;
    void cmdLimpar_Click() override;
    void cmdSelecionar_Click() override;
    void cmdExportar_Click() override;

private:
    void Form_Load();
    void chkIntervalo_Click();
    void paineisIniciais() override;
};
