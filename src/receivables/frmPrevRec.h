#pragma once

#include "receivables/ConsultaRecebiveis.h"
#include "receivables/FormConsultaRecebiveis.h"

class ComboDados;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

// The forecast inquiry by administrator, "Previsão de Recebimento": the summaries (RO/RV)
// the administrators announced, one row per summary and instalment, filtered by
// administrator, store (with its hierarchy), RO number prefix, MF and MB status, movement
// and payment periods, the state of the summaries' adjustments and the RV type, restricted
// to the administrators the user may see; listed with their count and four totals, opened
// in the forecast detail, exported, and printed as the forecast report in one of three
// layouts. Opened from the menu "Previsão &Administradora" (option 4510); it only reads.
class frmPrevRec : public FormConsultaRecebiveis {
    Q_OBJECT
public:
    explicit frmPrevRec(QWidget* parent = nullptr);

    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    QLineEdit* txtRO;
    ComboDados* dcConcMF;
    ComboDados* dcConcMB;
    QCheckBox* chkIntervaloMov;
    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QCheckBox* chkIntervaloPag;
    QComboBox* cboTipoData;
    QDateEdit* dtpInicialPag;
    QDateEdit* dtpFinalPag;
    QComboBox* cboAjustes;
    QCheckBox* chkTipoRV;
    QRadioButton* optTipoRV_AVista;
    QRadioButton* optTipoRV_Parcelado;
    QLabel* lblGeral[7];

    recebiveis::FiltroPrevisao filtro() const;

protected:
    void cmdLocalizar_Click() override;
    void cmdLimpar_Click() override;
    void cmdSelecionar_Click() override;
    void cmdExportar_Click() override;
    void cmdImprime_Click() override;

private:
    void Form_Load();
    void chkIntervaloMov_Click();
    void chkIntervaloPag_Click();
    void chkTipoRV_Click();
    void paineisIniciais() override;
    // False, after its message, when the payment period is ticked with no date column.
    bool tipoDataEscolhido() const;
};
