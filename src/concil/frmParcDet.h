#pragma once

#include "concil/CaixasDetalhe.h"
#include "platform/ado/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <optional>

class frmConcil_Det;
class GradeDados;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Detalhes da Parcela": the parcel on which the transaction detail's rsParc stands, on two
// pages (Resumo: its data and exports; Conciliação: the status of its financial and bank
// movements, the files they came from and its manual reconciliations). It has no key of its
// own: the transaction detail hands over the texts of its own boxes, the parcel's
// administrator (sCodAdmin), the transaction's NSU (sNSUAdmin) and date and time
// (dDataTransacao, kept as a value so that no regional text is read back), then calls
// sbCarregaDados and shows it modally:
//
//   frmParcDet parcela(detalhe);
//   parcela.caixa("txtNomeAdm")->setText(...); ...        // the transaction detail's boxes
//   parcela.sCodAdmin = ...; parcela.sNSUAdmin = gsNSUAdm; parcela.dDataTransacao = gdDataSelecao;
//   parcela.sbCarregaDados();                             // raises what fails
//   ui::showModal(&parcela);
//
// "&Manual" reconciles this parcel through the transaction dialog in parcel mode, dated by
// the parcel's accounting date and locked; then the transaction detail reads everything
// again, its rsParc goes back to the same parcel and this form reloads, whether the dialog
// wrote or was cancelled. A parcel without a number cannot be reconciled: the button is
// disabled for it.
class frmParcDet : public QDialog {
    Q_OBJECT
public:
    explicit frmParcDet(frmConcil_Det& detalhe, QWidget* parent = nullptr);
    ~frmParcDet() override;

    // Loads the current row of the transaction detail's rsParc. Catches nothing: a failure
    // stops it where it stands and reaches the caller.
    void sbCarregaDados();

    // Trimmed columns of the parcel row ("" for Null), set by the load.
    QString sFlagExportado;
    QString sCParc_AProc_Origem_Financ;
    QString sCParc_AProc_Origem_Banco;
    QString sCParc_Conc_Admin_Mov_Financ;
    QString sCParc_Conc_Admin_Mov_Banco;
    // Set by the opener.
    QString sCodAdmin;
    QString sNSUAdmin;
    QDateTime dDataTransacao;

    QLineEdit* caixa(const QString& nome) const { return m_caixas.caixa(nome); }
    QCheckBox* marca(const QString& nome) const { return m_caixas.marca(nome); }

private:
    void montaTela();

    void cmdConciliar_Click();

    frmConcil_Det& m_detalhe;
    CaixasDetalhe m_caixas;
    QTabWidget* Parcelas = nullptr;
    GradeDados* dgSaida = nullptr;
    QPushButton* cmdConciliar = nullptr;
    QPushButton* cmdSair = nullptr;
    QPushButton* cmdAjuda = nullptr;

    ado::RecordsetPtr m_rsSaida;
    // The parcel as the last load read it: its number (none for a parcel without one) and
    // its accounting date (kept while the column is Null, as its box is).
    std::optional<qint32> m_numeroParcela;
    QDate m_dataContabil;
};
