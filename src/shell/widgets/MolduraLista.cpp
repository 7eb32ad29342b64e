/*
 * Builds the pieces shared by the list dialogs: named buttons, the grid above a right-aligned
 * button row with the status bar below, and status-bar panels as labels.
 */
#include "shell/widgets/MolduraLista.h"

#include "shell/widgets/GradeDados.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace moldura {

QPushButton* botao(QWidget* pai, const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // With autoDefault off, a button does not become the dialog's default for Enter just because
    // it has the focus.
    b->setAutoDefault(false);
    return b;
}

void montaLista(QWidget* lista, GradeDados* grade, QStatusBar* barra, std::initializer_list<QPushButton*> botoes)
{
    grade->setObjectName(QStringLiteral("dgCons"));
    barra->setObjectName(QStringLiteral("stBar"));
    barra->setSizeGripEnabled(false);
    auto* linhaBotoes = new QHBoxLayout;
    linhaBotoes->addStretch(1);
    for (QPushButton* b : botoes)
        linhaBotoes->addWidget(b);
    auto* layout = new QVBoxLayout(lista);
    // Stretch factor 1 gives the grid all spare height; the button row and the bar keep their
    // natural height.
    layout->addWidget(grade, 1);
    layout->addLayout(linhaBotoes);
    layout->addWidget(barra);
}

QList<QLabel*> paineis(QStatusBar* barra, int quantos)
{
    QList<QLabel*> lista;
    for (int i = 1; i <= quantos; ++i) {
        auto* painel = new QLabel(barra);
        painel->setObjectName(QStringLiteral("stBarPainel%1").arg(i));
        barra->addWidget(painel, 1);
        lista << painel;
    }
    return lista;
}

} // namespace moldura
