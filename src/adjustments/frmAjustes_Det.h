#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>
#include <QHash>

class GradeDados;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Visualizar - Ajustes": one administrator's adjustment in full, on two tabs: the
// adjustment, the transaction it refers to and the letter data ("Informações Gerais"); the
// files that exported it and its manual reconciliation of the financial movement
// ("Detalhes"). It reads the adjustment of the key globals when it is built (see
// ComandosAjustes.h for the key) and only reads; "&Conciliar", allowed by option 4511,
// opens the adjustment reconciliation dialog for this adjustment (mode "U").
//
// Opening, as every opener does it (the adjustment list, the mass grid of adjustments, the
// detail of a manual reconciliation):
//
//   gsCodAdm = ...; gsAjNumeroRV = ...; gdDataSelecao = ...; gdAjDataPag = ...;
//   gsAjLoja = ...; gsAjIdentificador = ...; gsAjDataPagReal = ...;  // "" when not anticipated
//   frmAjustes_Det detalhe(this);     // or sbMostraForm("frmAjustes_Det")
//   ui::showModal(&detalhe);
//
// A key that finds no adjustment says so and leaves the boxes as they were (empty on the
// first load). Every load writes every box from the row it read, a Null column as an empty
// box, so that a reload after a reconciliation shows the adjustment as it now stands. After
// a reconciliation the detail reloads and marks the transaction list for reload
// (frmConcilConsGrid::bReload); the adjustment lists that open it keep their rows.
class frmAjustes_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmAjustes_Det(QWidget* parent = nullptr);

    // Set by the reconciliation dialog after a run in mode "U".
    bool bReload = false;

    // A box by its name (txtAdmin, txtConcMF, ...); nullptr for a name the form lacks.
    QLineEdit* caixa(const QString& nome) const { return m_caixas.value(nome); }
    GradeDados* grade() const { return dgSaida; }

private:
    void montaTela();
    QLineEdit* novaCaixa(QWidget* pai, const char* nome);
    void sbCarregaAjuste();
    void cmdConciliar_Click();

    QTabWidget* sstAjustes;
    GradeDados* dgSaida;
    QPushButton* cmdConciliar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    QHash<QString, QLineEdit*> m_caixas;
    ado::RecordsetPtr m_rsExportacoes;
};
