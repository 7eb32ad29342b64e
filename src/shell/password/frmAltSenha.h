#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The logged user changes his own password: the old one, the new one twice. The user row is
// read once, when the dialog loads, and its last-change timestamp goes back with the
// rewrite, so a row changed elsewhere meanwhile is refused by the database.
class frmAltSenha : public QDialog {
    Q_OBJECT
public:
    explicit frmAltSenha(QWidget* parent = nullptr);

    // False when the load found no user row or failed: the dialog is not to be shown.
    bool carregou() const { return m_carregou; }

private:
    void Form_Load();
    void cmdConfirmar_Click();
    void gravaNovaSenha();

    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtOldPass = nullptr;
    QLineEdit* txtNewPass = nullptr;
    QLineEdit* txtConfPass = nullptr;
    QPushButton* cmdConfirmar = nullptr;
    QPushButton* cmdCancelar = nullptr;

    ado::RecordsetPtr m_usuario;
    QString strDataHoraAltr;
    bool m_carregou = false;
};
