/*
 * Base of the mass reconciliation windows: a marking grid with its progress bar, a status bar of
 * numbered panels and four buttons (selection, Conciliar, a disabled Ajuda, Sair), sized in twips.
 * On its first show it fills the grid once, behind a query progress window, under a read mark
 * taken before the fill, then widens itself to fit the columns. confirmaSelecao opens a choice
 * dialog in mode "S" and reads the answer from gsMassaConfirmado. iniciaProgresso, progresso and
 * terminaProgresso drive the bar over the grid's data rows.
 */
#include "manual/FormMassa.h"

#include "manual/EscritaConcil.h"

#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/selecao/SelecaoManual.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

FormMassa::FormMassa(const QString& sCaption, int iLargura, int iAltura, int iPaineis, const QString& sSelecionar,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , fgCons(new manual::GradeMarcacao(this))
    , stBar(new QStatusBar(this))
    , pgbProgresso(new QProgressBar(this))
    , m_topo(new QVBoxLayout)
    , m_botoes(new QHBoxLayout)
{
    setWindowTitle(sCaption);
    setModal(true);
    fgCons->setObjectName(QStringLiteral("fgCons"));
    fgCons->setProgresso(pgbProgresso);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    pgbProgresso->setVisible(false);
    for (int i = 1; i <= iPaineis; ++i) {
        auto* p = new QLabel(stBar);
        p->setObjectName(QStringLiteral("stBarPainel%1").arg(i));
        stBar->addWidget(p, 1);
        m_paineis.push_back(p);
    }

    cmdSelecionar = novoBotao(sSelecionar, "cmdSelecionar");
    cmdConciliar = novoBotao(QStringLiteral("&Conciliar"), "cmdConciliar");
    cmdAjuda = novoBotao(QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = novoBotao(QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    m_botoes->addStretch();
    for (QPushButton* b : {cmdSelecionar, cmdConciliar, cmdAjuda, cmdSair})
        m_botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_topo);
    layout->addWidget(fgCons, 1);
    layout->addLayout(m_botoes);
    layout->addWidget(stBar);
    layout->addWidget(pgbProgresso);
    // Sizes and position are given in twips and converted by cadastro::twips; the window is fixed
    // size, so only alargaAGrade changes its width later.
    setFixedSize(cadastro::twips(iLargura), cadastro::twips(iAltura));
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { cmdSelecionar_Click(); });
    connect(cmdConciliar, &QPushButton::clicked, this, [this] { cmdConciliar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(fgCons, &manual::GradeMarcacao::selecaoMudou, this, [this] { selecaoMudou(); });
    // A detail request from the grid runs the same handler as the selection button.
    connect(fgCons, &manual::GradeMarcacao::detalhePedido, this, [this] { cmdSelecionar_Click(); });
}

QPushButton* FormMassa::novoBotao(const QString& sTexto, const char* sNome)
{
    auto* b = new QPushButton(sTexto, this);
    b->setObjectName(QLatin1String(sNome));
    b->setAutoDefault(false);
    return b;
}

bool FormMassa::nadaMarcado() const
{
    // With no marked row the user is told so and true is returned, so the caller stops before
    // doing anything.
    if (!fgCons->linhasMarcadas().empty())
        return false;
    ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

void FormMassa::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (m_mostrado)
        return;
    m_mostrado = true;
    ativa();
}

void FormMassa::ativa()
{
    // A grid that is already loaded is not filled again, so showing the window a second time costs
    // no query.
    if (fgCons->carregada())
        return;
    const bool preenchido = protegido(FraseErro::Operacao, [&] {
        const ProgressoConsulta progresso;
        fgCons->setVisible(false);
        // A mark is taken only when none is held yet, and always before preenche, so every row
        // shown was read after the mark.
        if (!m_marca)
            tomaMarca();
        preenche();
    });
    // The grid is shown and the bar hidden whatever the fill did, because a failure skips the rest
    // of the lambda.
    fgCons->setVisible(true);
    pgbProgresso->setVisible(false);
    if (!preenchido)
        fgCons->carrega(nullptr);
    alargaAGrade();
}

// The columns take the room their captions and content need: the window widens to show them
// all, as far as the screen lets it; it never narrows.
void FormMassa::alargaAGrade()
{
    // Example: a header 900 wide, a frame of 2 and a scroll bar of 17 need 921; a grid 800 wide
    // lacks 121, so a window 1000 wide asks for 1121.
    const int necessaria = fgCons->horizontalHeader()->length() + 2 * fgCons->frameWidth()
                           + fgCons->verticalScrollBar()->sizeHint().width();
    const int falta = necessaria - fgCons->width();
    if (falta <= 0)
        return;
    int largura = width() + falta;
    // The width is capped at the screen's available width less twips(200), the same offset the
    // window is moved by.
    if (const QScreen* tela = screen())
        largura = std::min(largura, tela->availableGeometry().width() - cadastro::twips(200));
    // The cap can fall below the current width, so the window is only ever widened, never
    // narrowed.
    if (largura > width())
        setFixedWidth(largura);
}

void FormMassa::tomaMarca()
{
    m_marca = manual::fnMarcaLeitura();
}

QLabel* FormMassa::painel(int iPainel) const
{
    // Panels are numbered from 1 as built in the constructor: painel(1) is m_paineis[0], and a
    // number outside 1..iPaineis is out of range.
    return m_paineis[std::size_t(iPainel - 1)];
}

void FormMassa::setPainel(int iPainel, const QString& sTexto)
{
    painel(iPainel)->setText(sTexto);
}

void FormMassa::iniciaProgresso()
{
    // With 50 data rows the range is 1..51 and the bar starts at 1; progresso then sets the row
    // number directly.
    pgbProgresso->setRange(1, fgCons->linhasDados() + 1);
    pgbProgresso->setValue(1);
    pgbProgresso->setVisible(true);
}

void FormMassa::progresso(int iLinha)
{
    pgbProgresso->setValue(iLinha);
}

bool FormMassa::confirmaSelecao(QDialog& dialogo)
{
    // The dialog runs in mode "S", and the flag is reset first, so a Cancelar or a closed window
    // reads as not confirmed.
    gsModoConcil = QStringLiteral("S");
    gsMassaConfirmado = QStringLiteral("N");
    ui::showModal(&dialogo);
    return gsMassaConfirmado == QLatin1String("S");
}

void FormMassa::terminaProgresso()
{
    pgbProgresso->setVisible(false);
}
