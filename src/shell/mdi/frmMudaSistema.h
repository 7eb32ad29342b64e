#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The database switch: the user picks another alias of dbconfig.cfg and is let onto it
// when he exists, is enabled and has the same password in that alias's access-control
// data. Only gsSistema and the alias panel change.
class frmMudaSistema : public QDialog {
    Q_OBJECT
public:
    explicit frmMudaSistema(QWidget* parent = nullptr);

private:
    void Form_Load();
    void cmdOK_Click();
    void confirma();

    QListWidget* lstSistema = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancelar = nullptr;
};
