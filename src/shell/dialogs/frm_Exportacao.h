#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The path of the export file chosen in frm_Exportacao; "" when the user cancelled or
// closed the dialog. Read by the list forms right after the dialog returns.
extern QString gsArqExportacao;

// The export dialog, in which the user names the file a list is exported to. The caller
// sets the caption ("Exportação - " and the list's name) and shows it modally.
class frm_Exportacao : public QDialog {
    Q_OBJECT
public:
    explicit frm_Exportacao(QWidget* parent = nullptr);

    // Closing the window, Esc and "&Cancelar" all mean no export.
    void reject() override;

private:
    void cmdDirEntrada_Click();
    void cmdExecutar_Click();

    QLineEdit* m_txtPathSaida;
    QPushButton* m_cmdDirEntrada;
    QPushButton* m_cmdExecutar;
    QPushButton* m_cmdCancelar;
};

// The export button of a list form up to the choice of the file: shows the dialog with the
// caption "Exportação - " + nomeLista and tells whether a path was given (gsArqExportacao,
// trimmed, not empty).
bool fnPedeArquivoExportacao(const QString& nomeLista);
