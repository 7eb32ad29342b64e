#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The adjustments report, analytic or synthetic, of the filters of the adjustments inquiry
// as they stand when the user prints: the values and shown texts that the report reads
// from the inquiry's controls.
struct FiltroRelatorioAjustes {
    QString dcAdmin;       // administrator code, "" for none
    QString dcAdminTexto;  // its shown name
    QString dcLoja;        // store number, "" for none
    QString dcLojaTexto;   // its shown name
    QString dcProduto;     // product code, "" for none
    QString dcStatusConciliacao;      // status code, "" for none
    QString dcStatusConciliacaoTexto; // its shown description
    bool chkPeriodo = false;
    QDate dtpInicio;
    QDate dtpFinal;
    bool chkFiltroExportacao = false;
    bool optStatusExportacao0 = true; // "Registros Não Exportados"
    QString dcExportador;             // exporter number, "" for none
};

// Prints the report (REL_CR_AJUSTES with the base's dialect suffix) into the report
// engine's maximised preview, titled titulo. Failures reach the caller as run-time errors.
void sbImprimeRelatorioAjustes(QWidget* pai, const FiltroRelatorioAjustes& filtro, bool analitico, const QString& titulo);
