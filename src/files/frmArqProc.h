#pragma once

#include "platform/ado/Recordset.h"

#include <QWidget>

class ComboDados;
class GradeDados;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTabWidget;
struct FiltroRelArqProc;

// "Arquivos Processados": the input files the processors recorded as processed
// (VW_Arquivos_Proc_GRID), filtered by origin, by a store with the stores of its
// hierarchy, by the stores' situation and by the movement period; on the second tab the
// files the origin's schedule expected in the period that did not arrive
// (ArquivosNaoProcessados.h). An MDI child, one at a time. "&Selecionar" opens the
// selected file (frmArqProc_Det), "&Log" the discard-log filter (frmFiltroLog), the print
// button the report of the visible tab. The missing files' report reads the rows the print
// copies first, in one transaction under the progress window: a cancel there leaves none.
//
// "&Limpar" releases the processed list, so that nothing the user no longer sees can be
// selected. The form counts as an open window from its first step, so that closing it after
// a load that failed takes off exactly what it added.
class frmArqProc : public QWidget {
    Q_OBJECT
public:
    explicit frmArqProc(QWidget* parent = nullptr);

    // Whether either list has rows; enables "&Selecionar" by it and, unless clearing,
    // says so when both are empty. False, leaving the button as it is, before any search.
    bool VerificaRecordset(bool bLimpando);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montaTela();
    void carrega();
    void chkIntervalo_Click();
    void cmdLocalizar_Click();
    void cmdLimpar_Click();
    void liberaProcessados();
    void cmdSelecionar_Click();
    void cmdLog_Click();
    void cmdImprime_Click();
    void sbListaArquivosNaoProcessados();
    void sbImprimeNaoProcessados(const FiltroRelArqProc& filtro);
    void mostraNaoProcessados(ado::RecordsetPtr lista);

    ComboDados* dcOrigem;
    ComboDados* dcLojas;
    QComboBox* dcSituacao;
    QCheckBox* chkIntervalo;
    QDateTimeEdit* dtpInicial;
    QDateTimeEdit* dtpFinal;
    QLabel* lblDe;
    QLabel* lblAte;
    QTabWidget* tabLista;
    GradeDados* dgCons;
    GradeDados* dgDatas;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QPushButton* cmdSelecionar;
    QPushButton* cmdLog;
    QPushButton* cmdLimpar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    QLabel* m_painel1;
    QLabel* m_painel2;

    ado::RecordsetPtr rsOrigens;
    ado::RecordsetPtr rsLojas;
    ado::RecordsetPtr rsArquivos;
    ado::RecordsetPtr rsNaoProcessados;
    bool m_posicionado = false;
};
