#pragma once

#include <QDialog>
#include <QString>

class ComboDados;
class QRadioButton;
class QWidget;

// The chooser of the accounting data report's layout, "Relatórios": the standard layout, by
// store hierarchy (a store needed) or by store type. Relat is the option chosen (-1 when
// cancelled), RelatLoja the store chosen (-1 for none).
class frmRelatOptsDCont : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatOptsDCont(QWidget* parent = nullptr);

    int Relat = 0;
    int RelatLoja = -1;
    QRadioButton* optRelatorio[3] = {};
    ComboDados* dcLojID = nullptr;

private:
    void escolhe(int opcao);
    void ok();
};

// Prints the accounting data of the administrator, store and product chosen (each "" for
// any) after asking the layout: REL_CR_DADOS_CONTABEIS with a selection formula, or
// REL_CR_DADOS_CONTABEIS_QUEBRA with its five parameters. A user restricted to some
// administrators prints only theirs whatever was chosen.
void imprimeDadosContabeis(QWidget* form, const QString& adm, const QString& loja, const QString& prod);

// The selection formula of the standard layout (sbFormulaRelatorio), with the restriction
// of a restricted user's administrators when none was chosen.
QString formulaDadosContabeis(const QString& adm, const QString& loja, const QString& prod, const QStringList& restricao);
