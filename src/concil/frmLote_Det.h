#pragma once

#include <QDate>
#include <QDialog>
#include <QtGlobal>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Visualizar - Lotes de Transações": the lot picked in the lot list (the lot globals of
// SelecaoConcil.h), read back with its names, total and store file, and the way to its
// transactions. A reconciled lot (status "00") lists them in the transaction list
// ("Transações"); any other lot ("Conciliar", with option 4320) opens them in the mass
// grid in lot mode (frmConcilMassa, through the form registry; the button stays disabled
// while that grid is not registered). Either way the rows are transactions: the lot sets
// gbVisaoParcela to False before it hands them on.
//
// A lot that the read-back does not find is told ("Lote não encontrado!") as the form is
// built, and the form then counts as unloaded: its opener does not show it.
class frmLote_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmLote_Det(QWidget* parent = nullptr);

    bool descarregado() const { return m_descarregado; }

private:
    void carrega();
    void cmdTransacoes_Click();

    QTabWidget* SSTab1;
    QLineEdit* txtAdmin;
    QLineEdit* txtProduto;
    QLineEdit* txtTipoCaptura;
    QLineEdit* txtLoja;
    QLineEdit* txtDataLote;
    QLineEdit* txtValorLote;
    QCheckBox* chkOrLoja;
    QLineEdit* txtArqLoja;
    QPushButton* cmdTransacoes;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;

    // The lot as read back at load.
    QString sAdmLote;
    QString sProdLote;
    qint32 lLojaLote = 0;
    QDate m_dataLote;
    bool m_descarregado = false;
};
