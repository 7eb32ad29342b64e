#pragma once

#include "concil/CaixasDetalhe.h"
#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Detalhes - Conciliação": one reconciled transaction in full, on six tabs (Resumo,
// Detalhes, Detalhes Adicionais, Conciliação, Conciliação Adicional, Parcelas): its data
// and values, the administrator's detail record, its payment modalities, the exported
// files that carried it, the status of each movement with the file it came from, the
// manual reconciliations made on it and its parcels. It only reads; three ways lead on:
// a parcel to its detail (frmParcDet), an exported file to its detail
// (frmArqExportados_Det, through the form registry) and "&Manual" to the reconciliation
// dialog for this one transaction.
//
// Opening, as every opener does it (the transaction list, the mass grid, the detail of a
// manual reconciliation):
//
//   gsNSUAdm = ...; gsCodAdm = ...; gdDataSelecao = ...;   // the key (SelecaoConcil.h)
//   sbMostraForm("frmConcil_Det");                        // modal; the load runs as it is built
//   if (frmConcilConsGrid::bReload) ...                    // the list only: run its query again
//
// AtualizaDados reads the transaction of the key globals and fills every tab; it runs when
// the form is built, after "&Manual" when the dialog wrote, after the parcel detail closes
// and from the parcel detail after a parcel reconciliation. A failure stops it where it
// stands (what it filled stays) and reaches its caller; the opening shows it in the error
// box and opens the form with what was filled. Every load writes gsTipoPlano and
// gsNumParcelas from the transaction shown, so a reconciliation started from here uses
// this transaction's plan and parcel count.
//
// bReload belongs to the form, not to one opening: the reconciliation dialog sets it after
// a run in mode "U", whether "&Manual" or the parcel detail opened it; only "&Manual"
// consumes it (reloads, marks the transaction list for reload, clears it). A parcel
// reconciliation therefore leaves it set until the next "&Manual" returns.
class frmConcil_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmConcil_Det(QWidget* parent = nullptr);
    ~frmConcil_Det() override;

    // False after a complete load; a failure is raised (RunTimeError), never returned.
    bool AtualizaDados();

    // The parcels of the last load, the source of the parcel grid; its current row is the
    // parcel selected. Replaced by every load; none before the first one got that far.
    ado::RecordsetPtr rsParc;

    static bool bReload;

    // The boxes and ticks by their names (txtNSUAdm, chkOrMV, ...); nullptr for a name the
    // form does not have.
    QLineEdit* caixa(const QString& nome) const { return m_caixas.caixa(nome); }
    QCheckBox* marca(const QString& nome) const { return m_caixas.marca(nome); }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void montaTela(); // the tabs, frames and buttons: frmConcil_DetTela.cpp

    // The steps of the load.
    void carregaTransacao(const QString& chave);
    void carregaConciliacoes(const QString& chave);
    void carregaDetalhe(const QString& chaveDia);
    void carregaModalidades(const ado::Recordset& detalhe, const QString& chaveDia);

    void cmdConciliar_Click();
    void sbSelecionaParcela();
    void dgSaida_DblClick();

    CaixasDetalhe m_caixas;
    QTabWidget* SSTab1 = nullptr;
    GradeDados* dgModalidade = nullptr;
    GradeDados* dgSaida = nullptr;
    GradeDados* dgParc = nullptr;
    QPushButton* cmdSelParcela = nullptr;
    QPushButton* cmdConciliar = nullptr;
    QPushButton* cmdAjuda = nullptr;
    QPushButton* cmdSair = nullptr;

    // The exported files of the last load that found the transaction exported.
    ado::RecordsetPtr m_rsSaida;
    bool m_posicionado = false;
};
