#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

// The forecast detail, "Visualizar - Previsão de Recebimento": one forecast (a summary, RV,
// of an administrator at a store, and its instalment) read-only, with its bank data,
// values and statuses. "Ajustes" lists the administrator's adjustments of the summary
// (frmAjustes, reached through the form registry: disabled while it is not registered);
// "Transações" the transactions and parcels behind it in the shared transaction list. It
// writes nothing.
//
// Opening: the opener sets the forecast key (gsPRecAdm, gsPRecLoja, gsPRecNumeroRO,
// gsPRecDataRO, gsPRecDataPag) and calls fnMostraPrevisao. A key that finds no forecast
// shows "RV não encontrado!" while the form loads, and the form is never shown.
class frmPrevRec_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmPrevRec_Det(QWidget* parent = nullptr);

    // False when the key found no forecast (the form then is not to be shown).
    bool encontrado() const { return m_encontrado; }

    QTabWidget* SSTab1;
    QLineEdit* txtAdmin;
    QLineEdit* txtLoja;
    QLineEdit* txtNumeroRO;
    QLineEdit* txtDataRO;
    QLineEdit* txtNUmeroParcela;
    QLineEdit* txtDataPag;
    QLineEdit* txtBanco;
    QLineEdit* txtDataPagReal;
    QLineEdit* txtAgencia;
    QLineEdit* txtDataBanco;
    QLineEdit* txtContaCorrente;
    QLineEdit* txtCVAceito;
    QLineEdit* txtCVRejeitado;
    QLineEdit* txtValorBruto;
    QLineEdit* txtValorRejeitado;
    QLineEdit* txtValorPrevisto;
    QLineEdit* txtValorComissao;
    QLineEdit* txtValorAjustado;
    QLineEdit* txtValorEncargos;
    QLineEdit* txtValorCredito;
    QLineEdit* txtValorDepositado;
    QLineEdit* txtConcFinanceira;
    QLineEdit* txtConcBancaria;
    QPushButton* cmdAjustes;
    QPushButton* cmdRel;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

private:
    void Form_Load();
    void cmdAjustes_Click();
    void cmdRel_Click();

    bool m_encontrado = true;
    QString m_adm;
    QString m_loja;
    QString m_numeroRO; // 12 characters, as the adjustments keep it
};

// Shows the detail of the forecast key modally; false when the key found no forecast (the
// detail closed itself while loading, after its message).
bool fnMostraPrevisao(QWidget* pai);
