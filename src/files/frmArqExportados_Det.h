#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>
#include <QHash>

class GradeDados;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Visualizar - Arquivos Exportados": one file an exporter wrote, read-only, on three tabs:
// its data with the records, documents and value sent against those accepted and the
// difference of each ("Arquivo Exportado"); the transactions ("Transações Exportadas") and
// the adjustments ("Ajustes Exportados") it carried.
//
// Opening, as both openers do it (the exported-files inquiry and the transaction detail):
//
//   gsAExpInterface = ...; glAExpSequencial = ...;
//   sbMostraForm("frmArqExportados_Det");
//
// The registry's entry builds it with abre(): it reads the file of the hand-over, clears
// the hand-over whatever happens, and gives nullptr (nothing is shown, no message) when no
// file has that key. A read that fails raises its error to the opener, whose handler shows
// the error box.
class frmArqExportados_Det : public QDialog {
    Q_OBJECT
public:
    explicit frmArqExportados_Det(QWidget* parent = nullptr);

    // The detail of the hand-over's file, loaded; nullptr when there is no such file.
    static frmArqExportados_Det* abre(QWidget* parent = nullptr);

    QLineEdit* caixa(const QString& nome) const { return m_caixas.value(nome); }
    GradeDados* transacoes() const { return dgCons; }
    GradeDados* ajustes() const { return dgConsAj; }

    // Reads the file of the hand-over into the form; false when no file has that key.
    bool carrega();

private:
    void montaTela();
    QLineEdit* novaCaixa(QWidget* pai, const char* nome);
    void preencheCabecalho(const ado::Recordset& cabecalho);

    QTabWidget* SSTab1;
    GradeDados* dgCons;
    GradeDados* dgConsAj;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    QHash<QString, QLineEdit*> m_caixas;
    ado::RecordsetPtr m_rsTransacoes;
    ado::RecordsetPtr m_rsAjustes;
};
