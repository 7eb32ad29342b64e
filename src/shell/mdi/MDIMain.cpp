#include "shell/mdi/MDIMain.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "access/VerificaAcesso.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/data/ConfigConexao.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/funcs/Configuracao.h"
#include "shell/Artwork.h"
#include "shell/EndProgram.h"
#include "shell/LoginState.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MenuTable.h"
#include "shell/mdi/StatusBar.h"
#include "shell/mdi/frmAbout.h"
#include "shell/mdi/frmMudaSistema.h"
#include "shell/password/frmAltSenha.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>

namespace {

MDIMain* g_instancia = nullptr;

// The forms of this window's own menu; every other form comes from the registry.
bool fnFormProprio(const QString& form)
{
    return form == QLatin1String("frmAltSenha") || form == QLatin1String("frmAbout");
}

// A menu item has one access key, its caption's first "&": a later single "&" opens nothing
// and would be read out by screen readers as part of the item's name. "&&" stays, a
// literal "&".
QString fnUmaTeclaDeAcesso(const QString& legenda)
{
    QString texto;
    bool tecla = false;
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda[i] != u'&') {
            texto += legenda[i];
        } else if (i + 1 < legenda.size() && legenda[i + 1] == u'&') {
            texto += QStringLiteral("&&");
            ++i;
        } else if (!tecla) {
            texto += u'&';
            tecla = true;
        }
    }
    return texto;
}

} // namespace

MDIMain* MDIMain::instance()
{
    if (!g_instancia)
        new MDIMain();
    return g_instancia;
}

MDIMain* MDIMain::existing()
{
    return g_instancia;
}

MDIMain::MDIMain()
{
    g_instancia = this;
    setObjectName(QStringLiteral("MDIMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ui::appTitle());
    setWindowIcon(fnIconePrograma());
    // A display without a window manager never maximizes a window: the window's own
    // geometry covers the screen already, and a window manager that honours the state
    // has the same to restore to.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    m_area = new QMdiArea(this);
    // A window larger than the area (a small screen, a form widened for its grid) stays
    // within reach: the area scrolls to it.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setBackground(fnFundoMDI(m_area->viewport()->height()));
    // The background's gradient spans the whole area, whatever part of it is repainted: it
    // follows the area's height.
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    ui::setMdiArea(m_area);
    ProgressoConsulta::sbRegistraTarefasLongas();

    m_sbMDI = new StatusBar(this);
    setStatusBar(m_sbMDI);
    connect(m_sbMDI, &StatusBar::panelDblClick, this, &MDIMain::onPanelDblClick);

    montaMenu();
    sbHabilitaMenu();
}

MDIMain::~MDIMain()
{
    if (g_instancia == this)
        g_instancia = nullptr;
}

bool MDIMain::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_area->viewport() && evento->type() == QEvent::Resize)
        m_area->setBackground(fnFundoMDI(m_area->viewport()->height()));
    return QMainWindow::eventFilter(objeto, evento);
}

QAction* MDIMain::item(const QString& control) const
{
    const auto it = m_itens.find(control);
    return it == m_itens.end() ? nullptr : it->second;
}

void MDIMain::montaMenu()
{
    std::map<QString, QMenu*> menus;
    for (const MenuRow& linha : fnTabelaMenu()) {
        const QString controle = QString::fromLatin1(linha.control);
        const QString pai = QString::fromLatin1(linha.parent);
        const QString legenda = fnUmaTeclaDeAcesso(linha.caption);
        QAction* acao = nullptr;
        if (linha.submenu) {
            QMenu* menu = pai.isEmpty() ? menuBar()->addMenu(legenda) : menus.at(pai)->addMenu(legenda);
            menu->setObjectName(controle);
            menus[controle] = menu;
            acao = menu->menuAction();
        } else if (linha.caption == QLatin1String("-")) {
            acao = menus.at(pai)->addSeparator();
        } else {
            acao = menus.at(pai)->addAction(legenda);
            connect(acao, &QAction::triggered, this, [this, &linha] { abreItem(linha); });
        }
        acao->setObjectName(controle);
        m_itens[controle] = acao;
    }
    m_janelas = menus.at(QStringLiteral("mnuJan"));
    connect(m_janelas, &QMenu::aboutToShow, this, &MDIMain::montaListaJanelas);
    item(QStringLiteral("mnuAjudCont"))->setEnabled(false);
}

bool MDIMain::fnAcessoItem(int codigo) const
{
    return fnVerificaAcesso(gsUsuario, codigo, 0);
}

bool MDIMain::fnHaArquivosSaida() const
{
    try {
        const ado::RecordsetPtr arquivos = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL"),
                                                                    fnStrConexao(gsSistema, false));
        return arquivos->isOpen() && !arquivos->eof();
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::CargaTela, erro);
        return false;
    }
}

void MDIMain::sbHabilitaMenu()
{
    m_sbMDI->setPanelText(4, gsUsuario);
    for (const MenuRow& linha : fnTabelaMenu()) {
        if (linha.code == 0)
            continue;
        item(QString::fromLatin1(linha.control))->setEnabled(fnAcessoItem(linha.code));
    }

    // "&Saida" needs an output-file definition to export to, and the grant.
    const bool haArquivos = fnHaArquivosSaida();
    QAction* saida = item(QStringLiteral("mnuIntSaida"));
    saida->setEnabled(saida->isEnabled() && haArquivos);

    // Reconciliation by lot in use: the inquiry becomes a submenu by transaction and by lot.
    const bool porLote = fnLerConfig(13) == QLatin1String("S");
    item(QStringLiteral("mnuConcilCons"))->setVisible(!porLote);
    item(QStringLiteral("mnuConcilCons2"))->setVisible(porLote);

    gbValidaExportado = fnLerConfig(14) == QLatin1String("S");
    gbAlteraConcAutomatica = fnAcessoItem(4401);

    // An item whose form is not built into this program has nothing to open.
    for (const MenuRow& linha : fnTabelaMenu()) {
        const QString form = QString::fromLatin1(linha.form);
        if (!form.isEmpty() && !fnFormProprio(form) && !fnFormRegistrado(form))
            item(QString::fromLatin1(linha.control))->setEnabled(false);
    }
}

void MDIMain::abreItem(const MenuRow& linha)
{
    const QString controle = QString::fromLatin1(linha.control);
    const QString form = QString::fromLatin1(linha.form);
    if (controle == QLatin1String("mnuSair")) {
        sbEncerraPrograma();
        return;
    }
    if (form == QLatin1String("frmAltSenha")) {
        frmAltSenha dialogo(this);
        if (dialogo.carregou())
            ui::showModal(&dialogo);
        return;
    }
    if (form == QLatin1String("frmAbout")) {
        frmAbout dialogo(this);
        ui::showModal(&dialogo);
        return;
    }
    sbMostraForm(form);
}

void MDIMain::onPanelDblClick(int panel)
{
    if (panel != 3)
        return;
    if (giFormsAbertos != 0) {
        ui::msgBox(QStringLiteral("Você precisar fechar todas as telas antes de mudar de sistema."), ui::Buttons::Ok,
                   ui::Icon::Information);
        return;
    }
    const QString anterior = gsSistema;
    {
        frmMudaSistema dialogo(this);
        ui::showModal(&dialogo);
    }
    if (gsSistema != anterior)
        sbHabilitaMenu();
}

void MDIMain::montaListaJanelas()
{
    m_janelas->clear();
    int numero = 0;
    for (QMdiSubWindow* janela : m_area->subWindowList()) {
        QAction* acao = m_janelas->addAction(QStringLiteral("&%1 %2").arg(++numero).arg(janela->windowTitle()));
        acao->setCheckable(true);
        acao->setChecked(janela == m_area->activeSubWindow());
        connect(acao, &QAction::triggered, this, [this, janela] {
            if (janela->isMinimized())
                janela->showNormal();
            m_area->setActiveSubWindow(janela);
        });
    }
}
