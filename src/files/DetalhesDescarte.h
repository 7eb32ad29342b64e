#pragma once

#include "files/SelecaoArqProc.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The five read-only details of the discard log, one record each: the processed file it
// came from (CNC_CONS_APROC_GRID of the processed-file key), its occurrence and, but for
// the processing error, its data (the source's record procedure with glDescSequencial as
// sixth argument). A record that the read no longer finds leaves the form unshown:
// sbAbreDetalheDescarte shows it only when it was found. A Null value shows an empty box.
class DetalheDescarte : public QDialog {
    Q_OBJECT
public:
    bool deveAbrir() const { return m_abrir; }

protected:
    // How one box is filled from the record's row.
    struct Campo {
        QString rotulo;
        const char* caixa;
        std::function<QString(const ado::Recordset&)> valor;
    };

    DetalheDescarte(QWidget* parent, const char* nome, const QString& titulo, const char* procedimento);

    // The occurrence's text and time columns and the time's rule.
    void ocorrencia(const char* texto, const char* data, bool comHora);
    // A data frame under the common frames (or on the page given), porLinha boxes a line.
    QGroupBox* dados(const QString& titulo, std::vector<Campo> campos, int porLinha, QWidget* pagina = nullptr);
    // Reads the file and the record and fills the boxes; the subclass calls it last.
    void carrega();

    QLineEdit* caixa(const char* nome) const;
    QTabWidget* abas() const { return m_abas; }
    QWidget* paginaDescarte() const { return m_descarte; }

private:
    void le();

    const char* m_procedimento;
    QTabWidget* m_abas;
    QWidget* m_descarte;
    const char* m_colunaOcorrencia = "";
    const char* m_colunaData = "";
    bool m_ocorrenciaComHora = false;
    std::vector<Campo> m_campos;
    bool m_abrir = true;
};

// "Visualizar - Erro de processamento" (CNC_CONS_ERROS_GENERIC).
class frmErroGeneric_Det : public DetalheDescarte {
    Q_OBJECT
public:
    explicit frmErroGeneric_Det(QWidget* parent = nullptr);
};

// "Visualizar - Descarte de transação" (CNC_CONS_DESC_CONCIL): tabs "Descarte" and
// "Transação".
class frmDescConcil_Det : public DetalheDescarte {
    Q_OBJECT
public:
    explicit frmDescConcil_Det(QWidget* parent = nullptr);
};

// "Visualizar - Descarte de RV" (CNC_CONS_DESC_PREC).
class frmDescPRec_Det : public DetalheDescarte {
    Q_OBJECT
public:
    explicit frmDescPRec_Det(QWidget* parent = nullptr);
};

// "Visualizar - Descarte de ajuste" (CNC_CONS_DESC_AJUSTES).
class frmDescAj_Det : public DetalheDescarte {
    Q_OBJECT
public:
    explicit frmDescAj_Det(QWidget* parent = nullptr);
};

// "Visualizar - Descarte de recebimento" (CNC_CONS_DESC_REC).
class frmDescRec_Det : public DetalheDescarte {
    Q_OBJECT
public:
    explicit frmDescRec_Det(QWidget* parent = nullptr);
};

// Opens the detail of the source for the discarded-record key, modally, when the record
// is found.
void sbAbreDetalheDescarte(FonteLog fonte, QWidget* parent);
