#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

// The login dialog: the user picks a database alias, types the login and the password,
// and the password and access policy of the system decides. An expired password switches
// to the new-password frame, where the user must choose a new one. Success shows the main
// window and unloads the dialog; Cancel ends the program.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void cmdConfirma_Click();
    void cmdConfirmaNovaSenha_Click();
    void tentaLogin();
    void trocaSenhaExpirada();
    void sbMostraFrame(QFrame* frame);

    QFrame* frLogin = nullptr;
    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtSenha = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* cmdConfirma = nullptr;
    QPushButton* cmdCancela = nullptr;

    QFrame* frNovaSenha = nullptr;
    QLineEdit* txtNovaSenha = nullptr;
    QLineEdit* txtConfNovaSenha = nullptr;
    QPushButton* cmdConfirmaNovaSenha = nullptr;
    QPushButton* cmdCancelaNovaSenha = nullptr;

    bool m_descarregando = false;
};
