#pragma once

#include "manual/EscritaConcil.h"
#include "platform/ado/Recordset.h"

#include <QDialog>

class CaixaMultilinha;
class ComboDados;
class QComboBox;
class QPushButton;

// What the receipt and the adjustment reconciliation dialogs share: one reconciliation type,
// its status list, the justification and the description; the load, the activation, the
// three checks of "&Confirmar", mode "S" and the refusal of an unknown mode. Each dialog
// declares its type and status filter and writes its own modes.
//
// Both are opened alike:
//
//   frmConcilManualAjustes dialogo(this);  // loads: justifications; gsMassaConfirmado = "N"
//   gsModoConcil = "U";                    // with the key globals that mode reads
//   dialogo.pbReload = &bReload;           // mode "U": set True after every confirmation
//   ui::showModal(&dialogo);
//
// Mode "S" writes nothing: it fills gsMassaTipos (the type code), gsMassaStatus,
// gsMassaJustificativa, gsMassaDescricao and gsMassaUsuario and sets gsMassaConfirmado to
// "S"; Cancelar leaves it "N". The status is not checked: an empty one is written as "".
class FormConcilSimples : public QDialog {
    Q_OBJECT
public:
    bool* pbReload = nullptr;

    QComboBox* cboDominio;
    ComboDados* dcConc;
    ComboDados* dcJust;
    CaixaMultilinha* txtDesc;
    QPushButton* cmdConfirma;
    QPushButton* cmdCancelar;

protected:
    struct Tipo {
        QString sCaption;
        QString sTexto;  // the one item of the type list
        QString sCodigo; // MB or MF
        QString sFiltro; // the status filter, sent after "CNC_CONS_SC_IN "
    };
    FormConcilSimples(const Tipo& tipo, QWidget* parent);

    void showEvent(QShowEvent* evento) override;

    // The chosen status and justification codes ("" when none) and the description.
    QString status() const;
    QString justificativa() const;
    QString descricao() const;
    const QString& codigoTipo() const { return m_tipo.sCodigo; }

    // After the checks: the dialog's own modes. Returns false for a mode it does not accept.
    virtual bool confirmaModo() = 0;

    // The header of this confirmation: the type, the chosen status and justification, the
    // description and gsUsuario; no header date, divergence field or lot. Its mark is the one
    // taken when the dialog loaded: the items were on the user's screen by then.
    manual::EscolhaConcil escolha() const;
    // "Conciliação não realizada. Possivelmente o período Contábil encontra-se Fechado." for a
    // closed period; otherwise "Conciliação não realizada." and the reason.
    void avisoNaoRealizada(const QString& sMotivo) const;
    static void avisoRealizada();
    void avisaReload() const;

private:
    void Form_Load();
    void Form_Activate();
    void cboDominio_Click();
    void cmdConfirma_Click();
    void modoSelecao();

    Tipo m_tipo;
    ado::RecordsetPtr m_rsJust;
    manual::comando::Marca m_marca;
    bool m_carregado = false;
    bool m_ativado = false;
};
