/*
 * A modal folder picker: a drive list above a tree of folders backed by a file-system model that
 * lists directories only. escolhe puts the starting folder in the static sDirPadrao and builds the
 * dialog, whose constructor moves to that folder (or the program folder) through vaiPara, then
 * runs it modally. OK checks the tree's current folder and copies it to the static sDir, which
 * escolhe returns only when the dialog was accepted. Picking a drive moves the tree to that root;
 * vaiPara silences the drive list while it syncs it, so its own change does not call
 * unidade_Change again.
 */
#include "shell/dialogs/frmDiretorio.h"

#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/ui/Ui.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

QString frmDiretorio::sDirPadrao;
QString frmDiretorio::sDir;

namespace {

bool pastaExiste(const QString& pasta)
{
    // Trims first so a blank or spaces-only name is rejected before QFileInfo sees it; an existing
    // file that is not a directory also fails.
    return !regional::apara(pasta).isEmpty() && QFileInfo(pasta).isDir();
}

} // namespace

frmDiretorio::frmDiretorio(QWidget* parent)
    : QDialog(parent)
    , m_unidade(new QComboBox(this))
    , m_diretorio(new QTreeView(this))
    , m_cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , m_cmdCancelar(new QPushButton(QStringLiteral("Cancelar"), this))
    , m_modelo(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("frmDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    sbJanelaDialogo(this);
    m_unidade->setObjectName(QStringLiteral("unidade"));
    // The drive list has no label: the window's caption says what it is for.
    m_unidade->setAccessibleName(windowTitle());
    m_diretorio->setObjectName(QStringLiteral("diretorio"));
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // The default button takes Enter while the focus is in the tree or the drive list.
    m_cmdOK->setDefault(true);

    // Directories only, without the . and .. entries, plus the drives so the roots appear; files
    // never show.
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Starting the model at the file-system root lets index() resolve any absolute path handed to
    // vaiPara later.
    m_modelo->setRootPath(QDir::rootPath());
    m_diretorio->setModel(m_modelo);
    m_diretorio->setHeaderHidden(true);
    // Column 0 is the name; QFileSystemModel's other columns (size, type, date) are hidden so only
    // folder names show.
    for (int coluna = 1; coluna < m_modelo->columnCount(); ++coluna)
        m_diretorio->hideColumn(coluna);
    m_diretorio->setMinimumSize(320, 260);

    // No drive letters here: the one root of the file system stands for the drive list.
    for (const QFileInfo& raiz : QDir::drives())
        m_unidade->addItem(QDir::toNativeSeparators(raiz.absoluteFilePath()));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cmdOK);
    botoes->addWidget(m_cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_unidade);
    layout->addWidget(m_diretorio);
    layout->addLayout(botoes);
    // SetFixedSize holds the window at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdOK, &QPushButton::clicked, this, &frmDiretorio::cmdOK_Click);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Fires on every index change, the ones made in code included, which is why vaiPara blocks
    // this signal.
    connect(m_unidade, &QComboBox::currentIndexChanged, this, &frmDiretorio::unidade_Change);

    // A relative starting folder is made absolute so the model can find it; a blank or missing one
    // falls back to programFolder().
    vaiPara(pastaExiste(sDirPadrao) ? QFileInfo(sDirPadrao).absoluteFilePath() : programFolder());
}

void frmDiretorio::vaiPara(const QString& pasta)
{
    // A path the model cannot resolve gives an invalid index: the tree is left with no current
    // item, caminhoAtual returns "" and OK then reports error 76.
    const QModelIndex indice = m_modelo->index(QDir::cleanPath(pasta));
    // Blocks the drive list's signals until the function returns, so setting its index here does
    // not re-enter unidade_Change.
    const QSignalBlocker bloqueio(m_unidade);
    // The last drive whose text starts the cleaned path wins; with one root, "/" starts every
    // absolute path, e.g. /home/x selects item 0.
    for (int i = 0; i < m_unidade->count(); ++i)
        if (QDir::cleanPath(pasta).startsWith(QDir::fromNativeSeparators(m_unidade->itemText(i))))
            m_unidade->setCurrentIndex(i);
    // Select, expand, then scroll, so the folder shows open and in view.
    m_diretorio->setCurrentIndex(indice);
    m_diretorio->expand(indice);
    m_diretorio->scrollTo(indice);
}

QString frmDiretorio::caminhoAtual() const
{
    const QModelIndex indice = m_diretorio->currentIndex();
    return indice.isValid() ? m_modelo->filePath(indice) : QString();
}

void frmDiretorio::unidade_Change()
{
    try {
        // The list holds native separators; they are turned back into "/" for QFileInfo and the
        // model.
        const QString raiz = QDir::fromNativeSeparators(m_unidade->currentText());
        // A root that is not a directory raises 68, shown in the error box, and the tree does not
        // move.
        if (!QFileInfo(raiz).isDir())
            throw RunTimeError(68, QStringLiteral("frmDiretorio"), QStringLiteral("Device unavailable"));
        vaiPara(raiz);
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
    }
}

void frmDiretorio::cmdOK_Click()
{
    try {
        const QString pasta = caminhoAtual();
        // Covers both no selection (an empty path) and a folder deleted after it was listed: error
        // 76, and the dialog stays open.
        if (!pastaExiste(pasta))
            throw RunTimeError(76, QStringLiteral("frmDiretorio"), QStringLiteral("Path not found"));
        // QDir::cleanPath leaves no separator at the end, except for the root itself.
        sDir = QDir::toNativeSeparators(QDir::cleanPath(pasta));
        // sDir is set before accept(), so escolhe reads the new choice.
        accept();
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Operacao, erro);
    }
}

std::optional<QString> frmDiretorio::escolhe(const QString& padrao)
{
    // The constructor reads this static, so it must be set before the picker is built.
    sDirPadrao = padrao;
    frmDiretorio picker;
    // Cancelar, Esc and closing all return nothing and leave sDir as it was.
    if (ui::showModal(&picker) != QDialog::Accepted)
        return std::nullopt;
    return sDir;
}
