#pragma once

#include <QDialog>

class CaixaMultilinha;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The receipt detail, "Visualizar - Recebimento": one receipt (the credit an administrator
// paid a store through a bank on a day) read-only, with its bank status, the file it came
// from and the justification of its manual reconciliation. "ROs" lists the forecasts it
// settles (frmRecConsGrid); "&Conciliar" (right 4530) reconciles it by hand: the receipt
// with every forecast at once (the receipt dialog, mode "U"), or chosen forecasts (the
// forecast mass grid frmConcilMassaRec, through the form registry). It writes nothing.
//
// Opening: the opener sets the receipt key (gsRecAdm, gsRecLoja, gsRecDataPag, giRecBanco)
// and shows it modally. A key without a receipt ends the load in the error box; the form
// opens empty and cannot reconcile.
class frmRec_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmRec_Det(QWidget* parent = nullptr);

    // Set by the receipt dialog after a confirmation in mode "U"; once set, every return
    // from a dialog reloads the receipt.
    bool bReload = false;

    QTabWidget* sstRecebimento;
    QLineEdit* txtAdmin;
    QLineEdit* txtLoja;
    QLineEdit* txtDataCredito;
    QLineEdit* txtValorCredito;
    QLineEdit* txtInfoRecebimento;
    QLineEdit* txtConcMB;
    QCheckBox* chkOrMB;
    QLineEdit* txtArqMB;
    QLineEdit* txtJustMB;
    QLineEdit* txtUsuMB;
    CaixaMultilinha* txtDescMB;
    QPushButton* cmdRel;
    QPushButton* cmdConciliar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

protected:
    bool event(QEvent* evento) override;

private:
    void sbCarregaRecebimento();
    bool fnCarregaROsRecebimento(bool bForca);
    void cmdRel_Click();
    void cmdConciliar_Click();

    QString m_adm;
    QString m_loja;
    QString m_banco;
};
