#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// The folder picker "Selecione o Diretório": a drive list (the file system has one root,
// which it shows) above a folder tree. The caller sets sDirPadrao, shows the picker
// modally and reads sDir; both keep their values for the whole run.
class frmDiretorio : public QDialog {
    Q_OBJECT
public:
    // The folder to start in; the program folder when it names no existing folder.
    static QString sDirPadrao;
    // The folder chosen by the last "OK" of the run (never emptied by the picker).
    static QString sDir;

    explicit frmDiretorio(QWidget* parent = nullptr);

    // The whole use of the picker: starts in padrao, returns the folder chosen with OK, or
    // nothing when the user cancelled or closed it, so the caller's box stays as it was.
    static std::optional<QString> escolhe(const QString& padrao);

    // The folder the folder list stands on.
    QString caminhoAtual() const;

private:
    void vaiPara(const QString& pasta);
    void cmdOK_Click();
    void unidade_Change();

    QComboBox* m_unidade;
    QTreeView* m_diretorio;
    QPushButton* m_cmdOK;
    QPushButton* m_cmdCancelar;
    QFileSystemModel* m_modelo;
};
