#pragma once

#include "concil/ConsultaConcil.h"

#include <QWidget>
#include <array>
#include <memory>

class ComboDados;
class frmRelatOpts;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// "Consulta - Conciliação do Movimento de Vendas": the filter form of the reconciliation
// inquiry, an MDI child of which there is one at a time. The user narrows the transactions
// by administrator, store, product, the status of each movement, four date ranges,
// identifiers, values, origin and export status, picks the view (transaction, parcel or
// payment modality) and runs the search ("Localizar"), which opens the shared transaction
// list (frmConcilConsGrid) on the rows found. "Imprimir" prints the reconciliation report of
// the same filters, analytic or synthetic as the user chooses (RelatorioConcil.h).
//
// The filter is the state of the controls (every control carries its name as objectName);
// filtro() reads it for the search and for whatever else prints or lists from the same
// filters. The form counts as an open window (giFormsAbertos) while it lives.
class frmConcilCons : public QWidget {
    Q_OBJECT
public:
    explicit frmConcilCons(QWidget* parent = nullptr);
    ~frmConcilCons() override;

    FiltroConcil filtro() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela(); // the tabs, frames and buttons: frmConcilConsTela.cpp
    void carrega();
    void preencheCombos();

    void cmdLocalizar_Click();
    void cmdImprime_Click();
    // False when a failure was shown in the error box.
    bool sbImprimeRelatorio(bool bAnalitico, const QString& sTitulo);
    void cmdLimpar_Click();
    void chkPeriodos_Click();
    void chkValores_Click();
    void chkFiltroExportacao_Click();
    void optVisualiza_Click();
    void dcConcMV_Change();
    void txtValor_LostFocus(QLineEdit* caixa);
    void txtParcelas_LostFocus();

    ApoioConcil apoio(const FiltroConcil& filtro) const;
    bool valoresAceitos() const;

    QTabWidget* tabCons;
    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    ComboDados* dcProduto;
    ComboDados* dcModalidade;
    ComboDados* dcConcMV;
    QComboBox* cboTipoDivergencia;
    ComboDados* dcConcMF;
    ComboDados* dcConcMB;
    QCheckBox* chkPeriodo;
    QCheckBox* chkPeriodoContab;
    QCheckBox* chkIntervaloPagto;
    QCheckBox* chkIntervaloPagtoAdm;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFinal;
    QDateEdit* dtpInicioContab;
    QDateEdit* dtpFinalContab;
    QDateEdit* dtpInicialPagto;
    QDateEdit* dtpFinalPagto;
    QDateEdit* dtpInicialPagtoAdm;
    QDateEdit* dtpFinalPagtoAdm;
    std::array<QLabel*, 8> m_rotulosPeriodo; // "de:" and "até:" of the four ranges, in their order
    ComboDados* dcStatus;
    ComboDados* dcCaptura;
    ComboDados* dcResposta;
    std::array<QRadioButton*, 3> optVisualiza;
    QCheckBox* chkFiltroExportacao;
    std::array<QRadioButton*, 2> optStatusExportacao;
    ComboDados* dcExportador;
    QLineEdit* txtNsuAdmin;
    QLineEdit* txtNsuTef;
    QLineEdit* txtInfoTrans;
    QLineEdit* txtNumeroRV;
    QLineEdit* txtNumeroPDV;
    QLineEdit* txtNumMaquineta;
    ComboDados* dcTipoPlano;
    QCheckBox* chkValores;
    QLineEdit* txtValorMin;
    QLineEdit* txtValorMax;
    QLabel* lblMin;
    QLabel* lblMax;
    QLineEdit* txtParcelas;
    QLineEdit* txtParcela;
    QCheckBox* chkOrAdmin;
    QCheckBox* chkOrTef;
    QCheckBox* chkOrLoja;
    ComboDados* dcConcEF;
    ComboDados* dcConcLT;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QPushButton* cmdLimpar;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;

    bool m_posicionado = false;
    // The report chooser while it stays loaded: after a report that failed it keeps its
    // selection for the next print.
    std::unique_ptr<frmRelatOpts> m_relatOpts;
};
