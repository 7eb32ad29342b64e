#pragma once

#include "files/SelecaoArqProc.h"

#include <QDialog>
#include <QString>
#include <array>

class GradeDados;
class QLabel;
class QPushButton;
class QTabWidget;

// "Listagem - Log de descartes e ocorrências em processamento": the log hand-over
// (SelecaoArqProc.h) on one tab per source, "Erros", "Transações", "Previsões", "Ajustes"
// and "Recebimentos", each shown when its flag is set, with the number of occurrences and
// the value total (exact, in fixed point) of the selected tab in the status bar. The grids
// show the hand-over's own result sets: a header click sorts them in place. "Se&lecionar"
// (and a double click) opens the detail of the current row (DetalhesDescarte.h);
// "&Exportar" writes a discard tab to a file (ExportacaoDescartes.h). It runs no query.
class frmLogDescartes : public QDialog {
    Q_OBJECT
public:
    explicit frmLogDescartes(QWidget* parent = nullptr);

    // The letter of the selected tab: G, C, P, A or R; "" before any.
    const QString& letra() const { return m_letra; }
    // The tab's occurrences and its total in ten-thousandths.
    int ocorrencias(FonteLog fonte) const { return m_contagem[std::size_t(fonte)]; }
    qint64 totalDecimos(FonteLog fonte) const { return m_total[std::size_t(fonte)]; }

private:
    void carrega();
    void sstOcorrencias_Click();
    void cmdSelecionar_Click();
    void cmdExportar_Click();
    FonteLog fonteSelecionada() const;

    QTabWidget* sstOcorrencias;
    std::array<GradeDados*, kFontesLog> m_grades{};
    QPushButton* cmdSelecionar;
    QPushButton* cmdExportar;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    QLabel* m_painel1;
    QLabel* m_painel2;

    QString m_letra;
    std::array<int, kFontesLog> m_contagem{};
    std::array<qint64, kFontesLog> m_total{};
};
