#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class CaixaMultilinha;
class GradeDados;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The manual-reconciliation detail, "Visualizar - Conciliação Manual": the reconciliation of
// gsIdConciliacao on its first tab and, on the second, every manual reconciliation of the
// same item (the history). The detail button opens the item itself, in the view
// gbytVisualizar: the transaction detail (gsNSUAdm, gsCodAdm, gdDataSelecao), the adjustment
// detail (the adjustment key, and gsAjDataPagReal set from the adjustment's own payment date
// or cleared) or the receipt detail (the receipt key), through the form registry; while
// that form is not registered the button is disabled. It only reads.
class frmConcilManual_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmConcilManual_Det(QWidget* parent = nullptr);

    QTabWidget* sstConcilManual;
    QLineEdit* txtUsusuario;
    QLineEdit* txtDataConcil;
    QLineEdit* txtTipoConciliacao;
    QLineEdit* txtStatusConcil;
    QLineEdit* txtTipoDivergencia;
    QLineEdit* txtJustificativa;
    CaixaMultilinha* txtDescricao;
    GradeDados* dgConcilManuais;
    QPushButton* cmdDetalhe;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

    // The legends of a type and of a divergence code ("" for any other code).
    static QString fnLegendaTipo(const QString& sCodigo);
    static QString fnLegendaDivergencia(const QString& sCodigo);
    // The history command of a view, from the hand-over globals.
    static QString fnComandoHistorico(int iVisualizar);
    // The registered form that shows the reconciled item of the view gbytVisualizar.
    static QString formDoItem();

private:
    void sbCarregaConcilManualDet();
    void cmdDetalhe_Click();

    ado::RecordsetPtr m_rsHistorico;
};
