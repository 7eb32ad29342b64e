#pragma once

#include "manual/ComandosConcil.h"
#include "platform/ado/Recordset.h"

#include <QDialog>
#include <QtGlobal>

class CaixaMultilinha;
class ComboDados;
class ListaMarcacao;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QPushButton;

// The transaction reconciliation dialog, "Conciliação Manual ou Eliminação de Transações":
// the user ticks reconciliation types (MV, MF, MB, EF, LT; only MF and MB for a parcel),
// picks a status that every ticked type allows, a justification, writes a description and,
// where it applies, the divergence field and new lot data.
//
// Opening it (the dialog loads when it is built, so the opener sets what follows after):
//
//   frmConcilManual dialogo(this);
//   gsModoConcil = "U";                 // "U", "C" or "S" (SelecaoManual.h)
//   dialogo.bParcela = false;           // True: a parcel (only MF and MB offered)
//   dialogo.lngNumParcela = 0;          // mode "U": the parcel, 0 for a whole transaction
//   dialogo.dtpInicial->setDate(...);   // optional: the reconciliation date (today)
//   dialogo.pbReload = &bReload;        // mode "U": set True at the end of the run
//   ui::showModal(&dialogo);
//
// The form registry holds it as "frmConcilManual" (a modal form) for the transaction list
// and the mass grid: built that way, bParcela is gbVisaoParcela.
//
// Modes, on a confirmation that passed its checks (the dialog then closes):
// - "U": reconciles the transaction of gsNSUAdm, gsCodAdm, gdDataSelecao (with gsNumParcelas
//   and gsTipoPlano; SelecaoConcil.h), or its parcel lngNumParcela, once per ticked type
//   through fnConciliaManual; runs the status procedure of each header written; shows, per
//   type, why it was not written; sets *pbReload.
// - "C": the same for every row of grsConcilSel (columns Conc_NSU_Admin, Adm_Codigo_Admin,
//   Conc_Data_Transacao, CSint_Numero_Parcelas, CSint_Tipo_Plano, CParc_Numero_Parcela),
//   one header per type for the whole run, the whole run in one database transaction under
//   the progress window ("Conciliando..." with "Cancelar", ProgressoGravacao.h), each item a
//   part of it that goes back alone: a cancel, a failure of the run, the database undoing
//   the transaction or the end of the program midway leave nothing of the run. It shows the
//   progress on the open transaction list too (fnListaConcilAberta: its children stBar and
//   dgCons are hidden and pgbProgresso shown, and restored afterwards, also when the run
//   fails); ends with what was written and what was not, and why. It leaves the opener's
//   bReload alone.
// - "S": writes nothing; fills gsMassaTipos, gsMassaStatus, gsMassaJustificativa,
//   gsMassaDescricao, gsMassaUsuario, gsMassaData, giMassaOpcao1, glMassaOpcao2,
//   glMassaOpcao3, gsMassaCampoDV, gvMassaAlteraLote, gvMassaDataLote, gvMassaTipoCaptura and
//   sets gsMassaConfirmado to "S" (it is "N" from the load on, also after Cancelar).
// Any other mode is refused with "O modo de conciliação manual não é válido.".
//
// With configuration id 13 "S" the lot data can be changed (MV ticked); with gbMassaLote
// True as well, the lot box is ticked and locked and the lot date and capture type come
// from gsLoteData and gsLoteTipoCaptura.
class frmConcilManual : public QDialog {
    Q_OBJECT
public:
    explicit frmConcilManual(QWidget* parent = nullptr);

    bool bParcela = false;
    qint32 lngNumParcela = 0;
    bool* pbReload = nullptr;

    ListaMarcacao* lstConciliacao;
    ComboDados* dcConc;
    ComboDados* dcJust;
    CaixaMultilinha* txtDesc;
    QComboBox* cboCampoDV;
    QDateEdit* dtpInicial;
    QCheckBox* chkAlteraDadosLote;
    QDateTimeEdit* dtpDataLote;
    ComboDados* dcCaptura;
    QPushButton* cmdConfirma;
    QPushButton* cmdCancelar;

    // Cancelar, also Esc: clears bParcela and lngNumParcela and closes.
    void reject() override;

    // The write mark taken when the dialog loaded (the items were on the user's screen by
    // then): modes "U" and "C" write under it, refusing what was reconciled since.
    const manual::comando::Marca& marca() const { return m_marca; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void Form_Activate();
    void lstConciliacao_Validate();
    void dcConc_Validate();
    void chkAlteraDadosLote_Click();
    void cmdConfirma_Click();

    void sbCarregaTiposConciliacao();
    bool fnCarregaStatusConciliacao();
    bool fnTiposSelecionados(QString& sTipos, int& iQtde) const;
    bool fnStatusValido() const;
    bool fnJustificativaValida() const;
    QStringList tiposMarcados() const;
    bool mvMarcado() const;

    void modoUnico(const QStringList& tipos, const QString& sCampoDV);
    void modoLista(const QStringList& tipos, const QString& sCampoDV);
    void modoSelecao(const QString& sTipos, const QString& sCampoDV);


    ado::RecordsetPtr rsJust;
    ado::RecordsetPtr rsStatus;
    bool m_carregado = false;
    bool m_ativado = false;
    manual::comando::Marca m_marca;
};
