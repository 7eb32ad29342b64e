#pragma once

#include <QDate>
#include <QDialog>

class ComboDados;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QuadroDadosContabeis;

// "Detalhe do Registro de Dados Contábeis": one stored accounting data record shown whole and
// read-only, the key in disabled combos and pickers, the data in the record's frame and the
// account grids on their tabs. Only the inquiry opens it.
class frm_Cad_DCon_3 : public QDialog {
    Q_OBJECT
public:
    // Reads the record of the key and shows it modally; a key that is gone gets the
    // not-found notice and no window.
    static void mostrar(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial,
                        const QDate& final, QWidget* parent = nullptr);

    ComboDados* dcProdID = nullptr;
    ComboDados* dcAdmID = nullptr;
    ComboDados* dcLojID = nullptr;
    QDateEdit* dtpInicial = nullptr;
    QDateEdit* dtpFinal = nullptr;
    QTabWidget* tabCad = nullptr;
    QuadroDadosContabeis* framCad1 = nullptr;
    QPushButton* cmdSair = nullptr;

protected:
    // Tab and Shift+Tab go round the fee grid, the credit grid, the debit grid and Sair alone,
    // each grid with its tab brought to the front: nothing else of the view takes input.
    bool focusNextPrevChild(bool next) override;

private:
    explicit frm_Cad_DCon_3(QWidget* parent);
    bool carrega(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial, const QDate& final);
};
