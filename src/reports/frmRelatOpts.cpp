/*
 * Builds a fixed-size dialog with a list of report variants and the buttons OK and Cancela, and
 * leaves its answer in Relat. OK and a double click both go through cmdOK_Click, which stores the
 * selected row (or -1 when none is selected) and accepts. Cancela and the close box go through
 * reject, which stores -1. The list is resized to its lines whenever rows are added or removed, so
 * lines a caller puts in fit without scrolling.
 */
#include "reports/frmRelatOpts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

frmRelatOpts::frmRelatOpts(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRelatOpts"));
    setWindowTitle(QStringLiteral("Relatórios"));
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    lstRelat = new QListWidget(frame1);
    lstRelat->setObjectName(QStringLiteral("lstRelat"));
    lstRelat->addItems({QStringLiteral("Relatório Analítico"), QStringLiteral("Relatório Sintético")});
    lstRelat->setCurrentRow(-1);
    (new QVBoxLayout(frame1))->addWidget(lstRelat);
    // A caller puts its own lines in place of these.
    connect(lstRelat->model(), &QAbstractItemModel::rowsInserted, this, &frmRelatOpts::ajustaLista);
    connect(lstRelat->model(), &QAbstractItemModel::rowsRemoved, this, &frmRelatOpts::ajustaLista);
    // The two starting lines were added before the connections were made, so this first call sizes
    // the list for them.
    ajustaLista();
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), frame2);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), frame2);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {cmdOK, cmdCancelar}) {
        QFont negrito = b->font();
        negrito.setBold(true);
        b->setFont(negrito);
    }
    auto* botoes = new QHBoxLayout(frame2);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1);
    layout->addWidget(frame2);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(lstRelat, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* linha) {
        lstRelat->setCurrentItem(linha);
        cmdOK_Click();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &frmRelatOpts::reject);
}

// The list is sized to the lines it holds, so that every line shows whole and no scroll bar
// covers one.
void frmRelatOpts::ajustaLista()
{
    // The height is the frame twice plus each row's hint: two rows of 16 px in a 1 px frame give
    // 34. The width adds room for a vertical scroll bar in case one shows.
    const int moldura = 2 * lstRelat->frameWidth();
    int altura = moldura;
    for (int i = 0; i < lstRelat->count(); ++i)
        altura += lstRelat->sizeHintForRow(i);
    lstRelat->setMinimumSize(lstRelat->sizeHintForColumn(0) + moldura + lstRelat->verticalScrollBar()->sizeHint().width(),
                             altura);
}

void frmRelatOpts::cmdOK_Click()
{
    const QList<QListWidgetItem*> escolhidos = lstRelat->selectedItems();
    // The first selected item gives the answer; with nothing selected, Relat is -1.
    Relat = escolhidos.isEmpty() ? qint16(-1) : qint16(lstRelat->row(escolhidos.first()));
    accept();
}

void frmRelatOpts::reject()
{
    Relat = -1;
    QDialog::reject();
}
