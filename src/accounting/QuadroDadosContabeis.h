#pragma once

#include "accounting/TelaContabil.h"
#include "platform/ado/Recordset.h"

#include <QWidget>

class GradeContas;
class GradeTarifa;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
namespace cadlojas { class SetasLinhas; }

// The data of one accounting data record as the edit form and the detail view show it: the
// payment formula with the day boxes of the three kinds of sale, the late-payment interest,
// the fee grid and the event configuration (this widget, the frame "framCad1"), and the two
// account grids, which the owner places on its own tabs. It fills itself from a located
// record, empties itself, and hands what it holds to the checks and the save as values.
// marca() tells a change of a rate or a term (a formula option, a day box, the interest, a
// fee cell or row); the weekday lists, the cut-off boxes and the accounts do not tell.
class QuadroDadosContabeis : public QWidget {
    Q_OBJECT
public:
    explicit QuadroDadosContabeis(QWidget* parent = nullptr);

    GradeContas* flgContasCredito = nullptr;
    GradeContas* flgContasDebito = nullptr;
    GradeTarifa* flgTarifa = nullptr;
    cadlojas::SetasLinhas* updTarifa = nullptr;

    // Locate's filling from the record's row and its fee rows (ordered by instalments).
    void preencher(const ado::Recordset& registro, const ado::RecordsetPtr& parcelas);
    // Everything empty: the cash row alone, "Número de Dias", no event and no account.
    void limpar();
    // Reads the formula, days, interest, rates and account texts into the values.
    void lerPara(contabil::TelaContabil& tela) const;
    // The formula letter the options say.
    QChar formula() const;
    // The detail view: nothing reacts to input; the options, the interest, the counters and
    // the day boxes but those of a fixed day of the month are disabled.
    void somenteLeitura();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

signals:
    void marca();
    void focoNaTarifa();
    void focoNasContas(bool credito);

private:
    void escolheFormula(QChar letra);
    void montaGridContas(const QString& eventos, const QString& contas, const QString& credito, const QString& debito);
    void reconstroiContas();
    void verificaDia(QLineEdit* caixa, int tipo);

    QRadioButton* optDiasDireto = nullptr;
    QRadioButton* optDiasForaMes = nullptr;
    QRadioButton* optDiaFixo = nullptr;
    QRadioButton* optPeriodoFixo = nullptr;
    QRadioButton* optDiaSemanaFixo = nullptr;
    QRadioButton* optCorteSimples = nullptr;
    QRadioButton* optCorteComposto = nullptr;
    QLineEdit* txtDataRec = nullptr;
    QLineEdit* txtDataRecCJuros = nullptr;
    QLineEdit* txtDataRecSJuros = nullptr;
    QLineEdit* txtDataRec2 = nullptr;
    QLineEdit* txtDataRecCJuros2 = nullptr;
    QLineEdit* txtDataRecSJuros2 = nullptr;
    QLineEdit* txtDiaMesDRec = nullptr;
    QLineEdit* txtDiaMesDRecCJuros = nullptr;
    QLineEdit* txtDiaMesDRecSJuros = nullptr;
    QLineEdit* txtDiaCorte = nullptr;
    QLineEdit* txtDiaCorteCJuros = nullptr;
    QLineEdit* txtDiaCorteSJuros = nullptr;
    QComboBox* cboDataRec = nullptr;
    QComboBox* cboDataRecCJuros = nullptr;
    QComboBox* cboDataRecSJuros = nullptr;
    QLineEdit* txtJuros = nullptr;
    QLineEdit* txtQtdEventos = nullptr;
    QLineEdit* txtQtdSubContas = nullptr;
    QSpinBox* updEvento = nullptr;
    QSpinBox* updConta = nullptr;
    QGroupBox* frmDiaMes = nullptr;
    QGroupBox* frmDiaSemana = nullptr;
    QGroupBox* frmDiaCorte = nullptr;
    bool m_somenteLeitura = false;
};
