#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class GradeDados;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The one list of reconciled transactions that several forms share ("Listagem - ..."). It
// never queries by itself: its opener has run a query and hands over the rows. It shows
// them with their count and total, sorts them by a header click, leads to the transaction
// detail ("Se&lecionar" or a double click), to manual reconciliation of every row or of
// a selection ("&Conciliar") and writes the export file ("&Exportar").
//
// Opening, as every opener does it (the inquiry, the lot detail, the forecast forms):
//
//   ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(sql, cs);   // or ExecutarSpSQL
//   sbAbreListaConcil(rs, QStringLiteral("Listagem - ..."), VisaoLista::Transacoes, this);
//
// sbAbreListaConcil shows "Não foram encontrados registros!" when the rows are none;
// otherwise it puts them into grsConsulta and their total (Valor_Valido, Null as 0) into
// gdValorTotal, shows the list modally with the caption, and when it closes closes and
// releases grsConsulta. The view tells whether the rows are parcels: the list hands it on
// (as gbVisaoParcela) to the manual-reconciliation dialog and the mass grid it opens. The
// modality column shows while gbVisaoModalidade is True (the inquiry sets it). The list
// belongs to its opener: it closes with the opener's window.
//
// The list works on the opener's recordset itself, not on a copy: a header click re-sorts
// it, and the export and the reconciliation in list mode follow that order.
//
// Reload: a form that the list opened (the transaction detail, directly or through the
// mass grid) sets frmConcilConsGrid::bReload after it changed data. When that form returns,
// the list runs the recordset's command again on the same recordset: after "Se&lecionar" it
// goes back to the row position it was on (the last row when the list grew shorter, none
// when it is empty); after "&Conciliar" to the first row. Then it clears the flag. A flag
// set while no list is open is cleared when the next list opens. The count and total of
// the status bar stay those of the opening.
//
// While it is open, fnListaConcilAberta() (shell/selecao/SelecaoConcil.h) gives the list:
// its status bar "stBar", grid "dgCons" and progress bar "pgbProgresso" are found by name.
//
// The detail, the manual-reconciliation dialog and the mass grid are reached through the
// form registry ("frmConcil_Det", "frmConcilManual", "frmConcilMassa"); a button whose
// forms are not registered stays disabled.
enum class VisaoLista { Transacoes, Parcelas };

void sbAbreListaConcil(const ado::RecordsetPtr& rs, const QString& caption, VisaoLista visao, QWidget* dono);

// The sum of a field over every row, Null as 0, exact to the cent; the recordset is left on
// its first row. Run-time error 3265 for a field the rows lack.
double fnTotalCampo(ado::Recordset& rs, const QString& campo);
// The same for Valor_Valido.
double fnTotalValorValido(ado::Recordset& rs);

class frmConcilConsGrid : public QDialog {
    Q_OBJECT
public:
    // Loads the list on grsConsulta and gdValorTotal, which must be set.
    frmConcilConsGrid(const QString& caption, VisaoLista visao, QWidget* parent = nullptr);
    ~frmConcilConsGrid() override;

    // Set by a form the list opened after it changed the list's data.
    static bool bReload;

    GradeDados* grade() const { return dgCons; }

private:
    void cmdSelecionar_Click();
    void cmdExportar_Click();
    void cmdConciliar_Click();
    // After a form the list opened returned: the command again when the flag is set.
    void recarrega(bool voltaPosicao);

    ado::RecordsetPtr m_rs;
    VisaoLista m_visao;
    GradeDados* dgCons;
    QStatusBar* stBar;
    QProgressBar* pgbProgresso;
    QPushButton* cmdSelecionar;
    QPushButton* cmdExportar;
    QPushButton* cmdConciliar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
};
