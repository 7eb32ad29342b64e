/*
 * Builds the shared inquiry window and connects its parts. The constructor creates the grid, the
 * status bar panels and the buttons, and wires each click to the derived form's handler. montaTela
 * then places the derived form's filter area above the grid. mostraResultado and limpaResultado
 * swap the recordset the grid shows. VerificaRecordset is where Selecionar and Exportar get
 * enabled after a search: only when the result is open and has rows. Buttons and grid read m_rs,
 * which starts as a new, closed recordset.
 */
#include "receivables/FormConsultaRecebiveis.h"

#include "platform/ui/Ui.h"
#include "receivables/TelaRecebiveis.h"
#include "shell/Artwork.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/mdi/OpenForms.h"
#include "shell/widgets/GradeDados.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace recebiveis;

FormConsultaRecebiveis::FormConsultaRecebiveis(const char* nome, const QString& caption, int paineis, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
    , m_rs(std::make_shared<ado::Recordset>())
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(caption);
    dgCons->setObjectName(QStringLiteral("dgCons"));
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    // Creates the requested number of status bar panels; painel(n) reads them from 1, so painel(1)
    // is m_paineis[0].
    m_paineis = tela::paineis(stBar, paineis);
    cmdLocalizar = tela::botao(this, QString(), "cmdLocalizar");
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdImprime = tela::botao(this, QString(), "cmdImprime");
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    cmdImprime->setIcon(fnIconeImprimir());
    cmdSelecionar = tela::botao(this, QStringLiteral("&Selecionar"), "cmdSelecionar");
    cmdLimpar = tela::botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    cmdExportar = tela::botao(this, QStringLiteral("&Exportar"), "cmdExportar");
    cmdAjuda = tela::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = tela::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    // No result exists yet, so these stay off until VerificaRecordset finds rows.
    cmdSelecionar->setEnabled(false);
    cmdExportar->setEnabled(false);
    cmdAjuda->setEnabled(false);

    // The handlers are pure virtual here; a click only arrives after construction has finished, so
    // it reaches the derived form's override.
    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { cmdLocalizar_Click(); });
    connect(cmdImprime, &QPushButton::clicked, this, [this] { cmdImprime_Click(); });
    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { cmdSelecionar_Click(); });
    // A double click on a row runs the same handler as Selecionar.
    connect(dgCons, &QAbstractItemView::doubleClicked, this, [this] { cmdSelecionar_Click(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { cmdLimpar_Click(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { cmdExportar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    sbContaFormAberto(this);
}

// The columns are kept so that each later mostraResultado can bind a new recordset with the same
// captions, formats and widths.
void FormConsultaRecebiveis::montaTela(QWidget* filtros, std::vector<ColunaGrade> colunas)
{
    m_colunas = std::move(colunas);
    auto* lista = new QGroupBox(QStringLiteral("Listagem dos Registros"), this);
    (new QVBoxLayout(lista))->addWidget(dgCons);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdLocalizar, cmdImprime})
        botoes->addWidget(b);
    botoes->addStretch(1);
    for (QPushButton* b : {cmdSelecionar, cmdLimpar, cmdExportar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtros);
    layout->addLayout(botoes);
    layout->addWidget(lista, 1);
    layout->addWidget(stBar);
    resize(960, 640);
    // Binds the grid to the current, still closed, recordset so it shows the column headers before
    // the first search.
    dgCons->setDataSource(m_rs, m_colunas);
}

void FormConsultaRecebiveis::mostraResultado(ado::RecordsetPtr rs)
{
    m_rs = std::move(rs);
    // A null result is replaced by an empty recordset, so the grid and the later checks on m_rs
    // always have an object to read.
    if (!m_rs)
        m_rs = std::make_shared<ado::Recordset>();
    dgCons->setDataSource(m_rs, m_colunas);
}

void FormConsultaRecebiveis::limpaResultado()
{
    mostraResultado(nullptr);
    cmdSelecionar->setEnabled(false);
    cmdExportar->setEnabled(false);
    // The derived form restores its own panel texts, because only it knows what each panel shows.
    paineisIniciais();
}

bool FormConsultaRecebiveis::VerificaRecordset(bool limpando)
{
    // A missing or closed result returns false without touching the buttons.
    if (!m_rs || !m_rs->isOpen())
        return false;
    // bof and eof together mean the open result has no rows.
    if (m_rs->bof() && m_rs->eof()) {
        if (!limpando)
            ui::msgBox(QStringLiteral("Nenhum Registro foi encontrado!"), ui::Buttons::Ok, ui::Icon::Information);
        cmdSelecionar->setEnabled(false);
        cmdExportar->setEnabled(false);
        return false;
    }
    cmdSelecionar->setEnabled(true);
    cmdExportar->setEnabled(true);
    return true;
}

void FormConsultaRecebiveis::keyPressEvent(QKeyEvent* evento)
{
    // fnTeclaConsulta gets the key first, with cmdLocalizar as the default button; any key it does
    // not handle goes to QWidget.
    if (!fnTeclaConsulta(this, evento, cmdLocalizar))
        QWidget::keyPressEvent(evento);
}

void FormConsultaRecebiveis::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The window is positioned only on its first show, so hiding and showing it again does not
    // move it back.
    if (m_posicionado)
        return;
    m_posicionado = true;
    sbFixaJanelaConsulta(this);
}
