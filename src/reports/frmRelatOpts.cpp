#include "reports/frmRelatOpts.h"

#include "shell/cadastro/FormCadastro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmRelatOpts::frmRelatOpts(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRelatOpts"));
    setWindowTitle(QStringLiteral("Relatórios"));

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lstRelat = new QListWidget(Frame1);
    lstRelat->setObjectName(QStringLiteral("lstRelat"));
    lstRelat->addItems({QStringLiteral("Relatório Analítico"), QStringLiteral("Relatório Sintético")});
    lstRelat->setCurrentRow(-1);
    auto* l1 = new QVBoxLayout(Frame1);
    l1->addWidget(lstRelat);

    auto* Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), Frame2);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancela"), Frame2);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* l2 = new QHBoxLayout(Frame2);
    for (QPushButton* b : {cmdOK, cmdCancelar}) {
        QFont fonte = b->font();
        fonte.setBold(true);
        b->setFont(fonte);
        b->setAutoDefault(false);
        l2->addWidget(b);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addWidget(Frame2);
    resize(cadastro::twips(3825), cadastro::twips(1710));

    connect(cmdOK, &QPushButton::clicked, this, &frmRelatOpts::cmdOK_Click);
    connect(lstRelat, &QListWidget::itemDoubleClicked, this, &frmRelatOpts::cmdOK_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmRelatOpts::reject);
}

void frmRelatOpts::cmdOK_Click()
{
    const QList<QListWidgetItem*> escolhidas = lstRelat->selectedItems();
    Relat = escolhidas.isEmpty() ? -1 : qint16(lstRelat->row(escolhidas.first()));
    accept();
}

void frmRelatOpts::reject()
{
    Relat = -1;
    QDialog::reject();
}
