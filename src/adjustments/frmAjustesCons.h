#pragma once

#include "adjustments/ConsultaAjustes.h"
#include "platform/ado/Recordset.h"

#include <QWidget>
#include <array>
#include <memory>

class ComboDados;
class frmRelatOpts;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct FiltroRelatorioAjustes;

// "Consulta - Concilição de Ajustes": the filter form of the card administrators'
// adjustments, an MDI child of which there is one at a time. The user picks the view,
// analytic (one row per adjustment) or synthetic (the monthly totals of the POS/PIN rental
// adjustments), fills the filters and runs the search ("Localizar"), which opens the
// analytic list (frmAjustes) or the synthetic one (frmAjustes2, through the form registry)
// on the rows found, with their totals in the adjustments hand-over (SelecaoAjustes.h).
// "Imprimir" prints the adjustments report of the same filters (RelatorioAjustes.h).
//
// The filter is the state of the controls (each carries its name as objectName); filtro()
// reads it. The status combo lists the MF statuses in the analytic view and the revision
// statuses in the synthetic one; a view switch leaves it with no choice. The form counts as
// an open window (giFormsAbertos) from its first step, so that closing it after a load that
// failed takes off exactly what it added.
class frmAjustesCons : public QWidget {
    Q_OBJECT
public:
    explicit frmAjustesCons(QWidget* parent = nullptr);
    ~frmAjustesCons() override;

    FiltroAjustes filtro() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montaTela();
    void carrega();
    void sbCarregaStatus();

    void chkPeriodos_Click();
    void chkFiltroExportacao_Click();
    void optVisualiza_Click();
    void cmdLimpar_Click();
    void cmdLocalizar_Click();
    void cmdImprime_Click();

    bool sintetica() const;
    ApoioAjustes apoio(const FiltroAjustes& filtro) const;
    FiltroRelatorioAjustes filtroRelatorio() const;
    void abreAnalitica(const ado::RecordsetPtr& rs);
    void abreSintetica(const ado::RecordsetPtr& rs);

    QTabWidget* tabCons;
    std::array<QRadioButton*, 2> optVisualiza;
    ComboDados* dcTipoAjuste;
    QCheckBox* chkFiltroExportacao;
    std::array<QRadioButton*, 2> optStatusExportacao;
    ComboDados* dcExportador;
    QCheckBox* chkIntervaloPagtoAdm;
    QDateEdit* dtpInicialPagtoAdm;
    QDateEdit* dtpFinalPagtoAdm;
    QLabel* Label21;
    QLabel* Label22;
    QCheckBox* chkPeriodo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFinal;
    QLabel* lblDe;
    QLabel* lblAte;
    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    ComboDados* dcProduto;
    QGroupBox* framStatusConciliacao;
    QLabel* lblStatusConciliacao;
    ComboDados* dcStatusConciliacao;
    QCheckBox* chkDataTransacao;
    QDateEdit* dtpInicialDataTrans;
    QDateEdit* dtpFinalDataTrans;
    QLabel* Label3;
    QLabel* Label5;
    QLineEdit* txtRVOriginal;
    ComboDados* dcLojaOriginal;
    QLineEdit* txtNumCartao;
    QLineEdit* txtNSUAdmin;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QPushButton* cmdLimpar;
    QPushButton* cmdSair;
    QPushButton* cmdAjuda;

    ado::RecordsetPtr rsStatusMF;
    ado::RecordsetPtr rsStatusRevisao;
    bool m_posicionado = false;
    // The report chooser while it stays loaded: after a report that failed it keeps its
    // selection for the next print.
    std::unique_ptr<frmRelatOpts> m_relatOpts;
};
