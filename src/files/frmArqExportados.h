#pragma once

#include "platform/ado/Recordset.h"

#include <QWidget>

class ComboDados;
class GradeDados;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;

// "Resultados - Arquivos Exportados": the files the exporters wrote (CNC_Arquivos_Exportados),
// narrowed by exporter and by an interval of export days, an MDI child of which there is
// one at a time. "Localizar" lists them (ConsultaExportados.h), a header click sorts the
// list, "&Selecionar" or a double click opens the current file in frmArqExportados_Det
// (through the form registry, after setting the exported-file hand-over), "Imprimir" prints
// REL_CR_ARQUIVOS_EXPORTADOS with the same filters.
//
// "&Limpar" clears the filters and drops the list with its result, so that "&Selecionar"
// finds nothing to open until the next search. The window counts itself among the open
// windows from its first step, so closing it after a load that failed takes off what it
// added.
class frmArqExportados : public QWidget {
    Q_OBJECT
public:
    explicit frmArqExportados(QWidget* parent = nullptr);

    // Whether the result is open and has rows: enables "&Selecionar" by it and, unless
    // clearing, says "Nenhum Registro foi encontrado!" for an empty result. A closed
    // result changes nothing.
    bool VerificaRecordset(bool limpando);

    const ado::RecordsetPtr& resultado() const { return m_rs; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montaTela();
    void carrega();
    void chkIntervalo_Click();
    void cmdLocalizar_Click();
    void cmdLimpar_Click();
    void cmdSelecionar_Click();
    void cmdImprime_Click();

    ComboDados* dcExp;
    QCheckBox* chkIntervalo;
    QDateEdit* dtpInicial;
    QDateEdit* dtpFinal;
    QLabel* lblDe;
    QLabel* lblAte;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QTabWidget* tabLista;
    GradeDados* dgCons;
    QPushButton* cmdSelecionar;
    QPushButton* cmdLimpar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;

    ado::RecordsetPtr m_rs;
    bool m_posicionado = false;
};
