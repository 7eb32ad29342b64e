#pragma once

#include "reports/PlanosRelat.h"
#include "platform/ado/Recordset.h"

#include <QHash>
#include <QWidget>

class ComboDados;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

// "Relatórios": the reports the user's profile grants (lstRelat, item data the report's
// menu-option code), the description of the chosen one and its filter panel, "&Limpar"
// that puts the panels back to their starting values and the print button (cmdImprime).
// An MDI child of which there is one at a time. Every control carries its name as
// objectName; the members of a control array are named with "_" and the index
// ("cboTipoPlano_5", "optTipoRelatorio6_1"). ctl<T>(name) finds them.
//
// The lookups are read once, at load, and kept as the combos' row sources while the window
// lives. The window counts as an open window (giFormsAbertos) from its first step, so that
// closing it after a load that failed takes off exactly what it added.
class frmRelat : public QWidget {
    Q_OBJECT
public:
    explicit frmRelat(QWidget* parent = nullptr);
    ~frmRelat() override;

    template <class T> T* ctl(const QString& nome) const { return qobject_cast<T*>(m_controles.value(nome)); }

    // The values of the chosen report's panel as its print reads them.
    relat::FiltrosRelat filtros(int codigo) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Layout (frmRelatTela.cpp).
    void montaTela();
    QWidget* montaPainel(int numero);
    template <class T> T* registra(T* controle, const QString& nome);

    // Load, choice, print (frmRelat.cpp).
    void carrega();
    void sbCarregaTipoPlano();
    void carregaConsultas();
    void montaLista();
    void lstRelat_Click();
    void cmdImprime_Click();
    // The aging's days per level and number of levels before its print: false (after the
    // message) when one of them is no number.
    bool sbConfereAging();
    // The instalments written back as a number and the period of 4625: false (after the
    // message) for an end before the start.
    bool sbConfereVendasParceladas();
    // The confirmation letter, once its data are all found.
    void sbImprimeCarta(const QString& sufixo, const QString& conexaoDSN);
    // The total value of the instalment sales the filters select; nothing after the error
    // message when it cannot be read.
    std::optional<qint64> fnTotalVendasParceladas(const relat::FiltrosRelat& f, const QString& cs, const relat::AdmsUsuario& adms);

    // Starting values, rules and the reset (frmRelatFiltros.cpp).
    void ligaRegras();
    void sbDatasIniciais();
    void sbPadroesAging();
    void sbRegraPeriodo(QCheckBox* marca);
    void sbRegraExportacao(int painel);
    void sbConfereValor(QLineEdit* caixa);
    void cmdLimpar_Click();

    QHash<QString, QWidget*> m_controles;
    QListWidget* lstRelat = nullptr;
    QLabel* lblDesc = nullptr;
    QLabel* lblMensagemRelat = nullptr;
    QPushButton* cmdImprime = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdSair = nullptr;
    QPushButton* cmdAjuda = nullptr;
    QList<QWidget*> m_paineis;
    std::vector<ado::RecordsetPtr> m_consultas; // the lookups, alive while the window is
    bool m_posicionado = false;
};
