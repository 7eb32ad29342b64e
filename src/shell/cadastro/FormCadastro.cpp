/*
 * Builds the edit form that the registers share: a key frame with Localizar, Adicionar and
 * Imprimir above, a tab control of data frames, and the Salvar, Excluir, Cancelar, Ajuda and Sair
 * row below. A register declares its keys, fields, masks, required checks and duplicate checks
 * with the adicionar*, exigir and duplicidade calls, which fill the lists that preencher, limpar,
 * Salvar and EnabCad walk. intModo holds the state: 0 idle, 1 adding, 2 editing a located row. The
 * form starts disabled until concluirCarga; Localizar fills it from a typed or searched key, and
 * Salvar or Cancelar brings it back to idle.
 */
#include "shell/cadastro/FormCadastro.h"

#include "platform/ui/NestedLoop.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/FocoAbas.h"
#include "shell/widgets/TeclaEnter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cadastro {

namespace {

// Auto-default is off so that a focused button never takes Enter for itself; Enter is left to the
// handler that sbEnterClica installs for Localizar.
QPushButton* botao(QWidget* pai, const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setAutoDefault(false);
    return b;
}

// A button that shows only a picture: its tool tip and its accessible name say what it does.
QPushButton* botaoIcone(QWidget* pai, const QString& nome, const QIcon& icone, const QString& dica)
{
    auto* b = botao(pai, nome, QString());
    b->setIcon(icone);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    return b;
}

// A text box is empty when its text is, trimmed by regional::apara first if `aparado`; a combo is
// empty with no current item (index -1). Any other control never counts as empty, so exigir on a
// check box never complains.
bool vazioControle(const QWidget* controle, bool aparado)
{
    QString texto;
    if (const auto* caixa = qobject_cast<const QLineEdit*>(controle))
        texto = caixa->text();
    else if (const auto* combo = qobject_cast<const QComboBox*>(controle))
        return combo->currentIndex() < 0;
    else
        return false;
    return aparado ? regional::apara(texto).isEmpty() : texto.isEmpty();
}

// The value of a key control: a box's text, a combo's bound value.
QString valorChave(const QWidget* controle)
{
    // ComboDados is tried before QLineEdit, so a data combo gives its bound value, not the text it
    // shows.
    if (const auto* combo = qobject_cast<const ComboDados*>(controle))
        return combo->boundText();
    if (const auto* caixa = qobject_cast<const QLineEdit*>(controle))
        return caixa->text();
    return QString();
}

void esvaziar(QWidget* controle)
{
    // A masked box goes through sbLimpaMascara instead of clear(); a check box is unchecked; other
    // controls are left as they are.
    if (auto* combo = qobject_cast<ComboDados*>(controle))
        combo->limpa();
    else if (auto* caixa = qobject_cast<QLineEdit*>(controle))
        caixa->inputMask().isEmpty() ? caixa->clear() : sbLimpaMascara(caixa);
    else if (auto* marca = qobject_cast<QCheckBox*>(controle))
        marca->setChecked(false);
}

// Writes a column's value into a control, as its default text (Null: empty).
void mostrar(QWidget* controle, const QVariant& valor, const QString& marcado)
{
    // A check box is checked only when the value is not Null and its text equals `marcado`; a Null
    // value unchecks it.
    if (auto* combo = qobject_cast<ComboDados*>(controle))
        combo->setBoundText(regional::textoValor(valor));
    else if (auto* caixa = qobject_cast<QLineEdit*>(controle))
        caixa->setText(regional::textoValor(valor));
    else if (auto* marca = qobject_cast<QCheckBox*>(controle))
        marca->setChecked(!valor.isNull() && valor.toString() == marcado);
}

// The focus and key handlers of a data box.
class ManejoCaixa : public QObject {
public:
    // Parented to the box, so it is deleted along with the box. It does one or both jobs: it
    // selects the whole text on focus, and it swallows typed characters outside `permitidos`.
    ManejoCaixa(QLineEdit* caixa, bool selecionaAoFocar, QString permitidos)
        : QObject(caixa)
        , m_seleciona(selecionaAoFocar)
        , m_permitidos(std::move(permitidos))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override
    {
        auto* caixa = static_cast<QLineEdit*>(objeto);
        // The selection is made twice: now for Tab focus, and once more after the pending events,
        // because a mouse click places the caret after FocusIn and would undo the first selection.
        if (m_seleciona && event->type() == QEvent::FocusIn) {
            // After the click that brought the focus has placed the caret.
            QTimer::singleShot(0, caixa, [caixa] {
                if (caixa->hasFocus())
                    caixa->setSelection(0, int(caixa->text().size()));
            });
            caixa->setSelection(0, int(caixa->text().size()));
        }
        if (!m_permitidos.isEmpty() && event->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(event);
            const QString texto = tecla->text();
            // Backspace and non-printable keys (arrows, Delete, shortcuts) always pass; a
            // printable key with any character outside the allowed set is eaten by returning true.
            if (tecla->key() != Qt::Key_Backspace && !texto.isEmpty() && texto.at(0).isPrint()) {
                for (const QChar c : texto) {
                    if (!m_permitidos.contains(c))
                        return true;
                }
            }
        }
        return false;
    }

private:
    bool m_seleciona;
    QString m_permitidos;
};

} // namespace

// Integer division by 15 (1440 / 96), so 50 twips gives 3 pixels, not 3.33.
int twips(int valor)
{
    return valor / 15; // 1440 twips an inch, 96 pixels an inch
}

// Null gives empty text; a QDateTime is written as day/month/year with seconds; any other value
// keeps its own text conversion.
QString fnTextoDataHora(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return valor.toString();
}

// strCodigo starts at the cancelled code, the same value voltarAoOcioso puts back, so the form
// reads as having no row until one is located.
FormCadastro::FormCadastro(Textos textos, QWidget* parent)
    : QWidget(parent)
    , m_textos(std::move(textos))
{
    setObjectName(m_textos.objectName);
    setWindowTitle(m_textos.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    strCodigo = m_textos.codigoCancelado;

    auto* layout = new QVBoxLayout(this);
    // The form is never smaller than its controls need, whatever shows or hides in it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    auto* topo = new QHBoxLayout;
    framChave = new QWidget(this);
    framChave->setObjectName(QStringLiteral("framChave"));
    new QFormLayout(framChave);
    topo->addWidget(framChave, 1);
    cmdLocalizar = botaoIcone(this, QStringLiteral("cmdLocalizar"), fnIconeLocalizar(), QStringLiteral("Localizar"));
    cmdAdiciona = botaoIcone(this, QStringLiteral("cmdAdiciona"), fnIconeAdicionar(), QStringLiteral("Adicionar"));
    cmdImprime = botaoIcone(this, QStringLiteral("cmdImprime"), fnIconeImprimir(), QStringLiteral("Imprimir"));
    // Without a report file, the Print button is hidden and no report control is created.
    cmdImprime->setVisible(!m_textos.relatorioArquivo.isEmpty());
    if (!m_textos.relatorioArquivo.isEmpty())
        controleRelatorio(this);
    for (QPushButton* b : {cmdLocalizar, cmdAdiciona, cmdImprime})
        topo->addWidget(b, 0, Qt::AlignTop);
    layout->addLayout(topo);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* aba = new QWidget(SSTab1);
    auto* abaLayout = new QVBoxLayout(aba);
    framCad = new QGroupBox(aba);
    framCad->setObjectName(QStringLiteral("framCad"));
    new QFormLayout(framCad);
    abaLayout->addWidget(framCad);
    abaLayout->addStretch(1);
    SSTab1->addTab(aba, QStringLiteral("Informações Gerais"));
    layout->addWidget(SSTab1, 1);
    m_framesDados << framCad;

    framAcoesCad = new QWidget(this);
    framAcoesCad->setObjectName(QStringLiteral("framAcoesCad"));
    auto* acoes = new QHBoxLayout(framAcoesCad);
    cmdSalvar = botao(framAcoesCad, QStringLiteral("cmdSalvar"), QStringLiteral("&Salvar"));
    cmdExcluir = botao(framAcoesCad, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdCancelar = botao(framAcoesCad, QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"));
    cmdAjuda = botao(framAcoesCad, QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"));
    cmdSair = botao(framAcoesCad, QStringLiteral("cmdSair"), QStringLiteral("Sai&r"));
    cmdExcluir->setVisible(m_textos.exclui);
    cmdAjuda->setEnabled(false);
    acoes->addStretch(1);
    for (QPushButton* b : {cmdSalvar, cmdExcluir, cmdCancelar, cmdAjuda, cmdSair})
        acoes->addWidget(b);
    layout->addWidget(framAcoesCad);

    connect(cmdLocalizar, &QPushButton::clicked, this, &FormCadastro::Localizar);
    connect(cmdAdiciona, &QPushButton::clicked, this, &FormCadastro::Adicionar);
    connect(cmdImprime, &QPushButton::clicked, this, &FormCadastro::Imprimir);
    connect(cmdSalvar, &QPushButton::clicked, this, &FormCadastro::Salvar);
    connect(cmdExcluir, &QPushButton::clicked, this, &FormCadastro::Excluir);
    connect(cmdCancelar, &QPushButton::clicked, this, &FormCadastro::Cancelar);
    connect(cmdSair, &QPushButton::clicked, this, &FormCadastro::Sair);

    // Localizar is the form's default button: Enter locates while it is enabled.
    sbEnterClica(this, cmdLocalizar);

    // Idle until the register's load ends.
    for (QWidget* w : {static_cast<QWidget*>(cmdSalvar), static_cast<QWidget*>(cmdExcluir),
                       static_cast<QWidget*>(cmdCancelar), static_cast<QWidget*>(framCad)})
        w->setEnabled(false);
}

FormCadastro::~FormCadastro() = default;

// The frame that is moved, resized and closed: the MDI subwindow when the form sits in one, else
// the form itself.
QWidget* FormCadastro::janela()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? static_cast<QWidget*>(sub) : this;
}

void FormCadastro::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window opens at 50, 50 twips of the main window's client area, at the size its
    // controls ask for, never below what they need.
    if (!m_posicionado) {
        // Done only on the first show; later shows keep whatever size and position the user gave
        // the window.
        m_posicionado = true;
        QWidget* moldura = janela();
        // Grows the frame to the larger of its current size, its size hint and its minimum size
        // hint; it never shrinks it.
        moldura->resize(moldura->size().expandedTo(moldura->sizeHint()).expandedTo(moldura->minimumSizeHint()));
        moldura->move(twips(50), twips(50));
        // Inside the main window the frame, not the form, is what becomes active.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(moldura); sub && m_textos.ativarPosicionaEFocaChave)
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates antes, Qt::WindowStates agora) {
                // Reacts only when the window turns active, not on every state change, so a
                // maximize or minimize alone does not move the window or take the focus.
                if (agora.testFlag(Qt::WindowActive) && !antes.testFlag(Qt::WindowActive))
                    aoAtivar();
            });
    }
}

bool FormCadastro::event(QEvent* event)
{
    // A form that is not inside an MDI subwindow gets WindowActivate itself; inside one, the
    // subwindow's state signal connected in showEvent does the same job.
    if (event->type() == QEvent::WindowActivate && m_textos.ativarPosicionaEFocaChave
        && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        aoAtivar();
    return QWidget::event(event);
}

void FormCadastro::aoAtivar()
{
    // On each activation the window goes back to 50, 50 twips, and the first key gets the focus
    // only if it is enabled (idle, or adding).
    janela()->move(twips(50), twips(50));
    if (!m_chaves.isEmpty() && m_chaves.first()->isEnabled())
        m_chaves.first()->setFocus();
}

// --- Declarations ---------------------------------------------------------------------------

void FormCadastro::adicionarRotulado(QWidget* frame, QWidget* controle, const QString& rotulo)
{
    // With a QFormLayout, the control becomes a row, labelled unless `rotulo` is empty; with
    // another layout, it is simply added; with no layout, it is only reparented.
    controle->setParent(frame);
    if (auto* form = qobject_cast<QFormLayout*>(frame->layout())) {
        if (rotulo.isEmpty())
            form->addRow(controle);
        else
            form->addRow(new QLabel(rotulo, frame), controle);
    } else if (frame->layout()) {
        frame->layout()->addWidget(controle);
    }
}

QLineEdit* FormCadastro::adicionarChave(const ChaveCaixa& chave)
{
    auto* caixa = adicionarCaixa(framChave, chave);
    // adicionarCaixa queued the box as a field, so preencher and limpar would handle it twice; it
    // is taken off that list and kept only in the key lists.
    m_campos.removeLast(); // a key is filled and emptied as a key, not as a field
    m_chaves << caixa;
    m_chavesDecl << Chave{caixa, chave};
    if (chave.travaNaAlteracao)
        m_travados << caixa;
    return caixa;
}

ComboDados* FormCadastro::adicionarChaveCombo(const Combo& combo)
{
    auto* dc = adicionarCombo(framChave, combo);
    // As with a box key, it is taken off the fields. A combo key is always locked, while a box key
    // is locked only when travaNaAlteracao asks for it.
    m_campos.removeLast();
    ChaveCaixa decl;
    decl.objectName = combo.objectName;
    decl.coluna = combo.coluna;
    m_chaves << dc;
    m_chavesDecl << Chave{dc, decl};
    m_travados << dc;
    return dc;
}

QLineEdit* FormCadastro::adicionarCaixa(QWidget* frame, const Caixa& caixa)
{
    auto* box = new QLineEdit;
    box->setObjectName(caixa.objectName);
    if (caixa.maximo > 0)
        box->setMaxLength(caixa.maximo);
    adicionarRotulado(frame, box, caixa.rotulo);
    m_campos << Campo{box, caixa.coluna, QString()};
    return box;
}

QLineEdit* FormCadastro::adicionarMascara(QWidget* frame, const Caixa& caixa, const QString& mascara)
{
    QLineEdit* box = adicionarCaixa(frame, caixa);
    box->setInputMask(mascara);
    // The label as used by mascarasCompletas's message, without spaces and a final colon: "CEP:"
    // gives "O campo CEP está incompleto!".
    QString rotulo = caixa.rotulo.trimmed();
    if (rotulo.endsWith(QLatin1Char(':')))
        rotulo.chop(1);
    m_mascaras << Mascara{box, rotulo};
    return box;
}

ComboDados* FormCadastro::adicionarCombo(QWidget* frame, const Combo& combo)
{
    auto* dc = new ComboDados;
    dc->setObjectName(combo.objectName);
    adicionarRotulado(frame, dc, combo.rotulo);
    m_campos << Campo{dc, combo.coluna, QString()};
    return dc;
}

QCheckBox* FormCadastro::adicionarMarca(QWidget* frame, const QString& objectName, const QString& texto,
                                        const QString& coluna, const QString& marcado)
{
    auto* marca = new QCheckBox(texto);
    marca->setObjectName(objectName);
    adicionarRotulado(frame, marca, QString());
    m_campos << Campo{marca, coluna, marcado};
    return marca;
}

void FormCadastro::vincular(QWidget* frame, QWidget* controle, const QString& rotulo)
{
    adicionarRotulado(frame, controle, rotulo);
}

void FormCadastro::selecionarAoFocar(QLineEdit* caixa)
{
    new ManejoCaixa(caixa, true, QString());
}

void FormCadastro::aceitarSo(QLineEdit* caixa, const QString& permitidos)
{
    new ManejoCaixa(caixa, false, permitidos);
}

// A data frame starts disabled and from then on follows EnabCad with the other data frames.
void FormCadastro::adicionarFrameDados(QWidget* frame)
{
    m_framesDados << frame;
    frame->setEnabled(false);
}

QGroupBox* FormCadastro::adicionarAba(const QString& titulo, const QString& objectName)
{
    auto* aba = new QWidget(SSTab1);
    auto* abaLayout = new QVBoxLayout(aba);
    auto* frame = new QGroupBox(aba);
    frame->setObjectName(objectName);
    new QFormLayout(frame);
    abaLayout->addWidget(frame);
    abaLayout->addStretch(1);
    SSTab1->addTab(aba, titulo);
    adicionarFrameDados(frame);
    return frame;
}

QGroupBox* FormCadastro::adicionarFrame(int aba, const QString& titulo, const QString& objectName)
{
    QWidget* pagina = SSTab1->widget(aba);
    auto* frame = new QGroupBox(titulo, pagina);
    frame->setObjectName(objectName);
    new QFormLayout(frame);
    auto* layout = static_cast<QVBoxLayout*>(pagina->layout());
    // count() - 1 is the tab's trailing stretch, so the frame goes after the earlier frames and
    // above the stretch; the tab page must have the QVBoxLayout that the constructor or
    // adicionarAba gave it.
    layout->insertWidget(layout->count() - 1, frame); // above the tab's closing stretch
    adicionarFrameDados(frame);
    return frame;
}

void FormCadastro::ordemDoFoco(QList<QWidget*> ordem)
{
    // Only the listed controls follow this order; focus on any other control moves by Qt's own
    // chain.
    m_ordemFoco = std::move(ordem);
}

bool FormCadastro::focusNextPrevChild(bool next)
{
    // Bringing a tab to the front (here or by a click on it) moves the focus off the tab it
    // hides, which asks here again: the tab control places it.
    if (FocoAbas::saiDaPaginaEscondida(SSTab1, focusWidget()))
        return true;
    // The search wraps around the list. With 4 controls, Shift+Tab from index 0 gives ((0 - 1) % 4
    // + 4) % 4 = 3; the second % keeps C++'s negative remainder in range.
    const int atual = int(m_ordemFoco.indexOf(focusWidget()));
    if (atual < 0)
        return QWidget::focusNextPrevChild(next);
    const int total = int(m_ordemFoco.size());
    for (int passo = 1; passo < total; ++passo) {
        QWidget* candidato = m_ordemFoco[((next ? atual + passo : atual - passo) % total + total) % total];
        int pagina = -1;
        for (int i = 0; i < SSTab1->count(); ++i)
            if (SSTab1->widget(i)->isAncestorOf(candidato))
                pagina = i;
        // A control on a tab counts as reachable if it would be visible with its page in front, so
        // it can be reached on a hidden tab, which is then brought to the front; controls outside
        // the tabs must actually be visible.
        const bool alcancavel = pagina >= 0 ? candidato->isVisibleTo(SSTab1->widget(pagina)) : candidato->isVisible();
        if (!alcancavel || !candidato->isEnabled())
            continue;
        if (pagina >= 0)
            SSTab1->setCurrentIndex(pagina);
        candidato->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // Every other listed control is hidden or disabled: Qt's default chain decides.
    return QWidget::focusNextPrevChild(next);
}

void FormCadastro::travar(QWidget* controle)
{
    m_travados << controle;
}

void FormCadastro::exigir(QWidget* controle, const QString& sentenca, bool aparado)
{
    // The check is made again at each Salvar, so it reads the control as it stands then. Checks
    // run in the order they were declared, and the first one that fails stops Salvar.
    m_exigidos << Exigido{[controle, aparado] { return vazioControle(controle, aparado); }, sentenca, controle};
}

void FormCadastro::exigir(std::function<bool()> falta, const QString& sentenca, QWidget* foco)
{
    m_exigidos << Exigido{std::move(falta), sentenca, foco};
}

void FormCadastro::duplicidade(std::function<bool()> existe, const QString& sentenca, QWidget* foco)
{
    // A plain sentence becomes an exclamation notice titled "Atenção!".
    duplicidade(std::move(existe), Aviso{sentenca, ui::Icon::Exclamation, QStringLiteral("Atenção!")}, foco);
}

void FormCadastro::duplicidade(std::function<bool()> existe, const Aviso& aviso, QWidget* foco)
{
    m_duplicidades << Duplicidade{std::move(existe), aviso, foco};
}

Aviso FormCadastro::avisoAlteracao() const
{
    return {m_textos.msgAlterado, ui::Icon::Information, m_textos.tituloAlterado};
}

void FormCadastro::concluirCarga(bool cancelar)
{
    // The load ends idle. The open-forms count is raised only once, even if the load finishes
    // again.
    intModo = 0;
    if (!m_contado) {
        sbContaFormAberto(this);
        m_contado = true;
    }
    if (cancelar)
        Cancelar();
    else
        EnabCad(false);
}

// --- Shared steps ----------------------------------------------------------------------------

void FormCadastro::EnabCad(bool enab)
{
    // In any mode, Localizar, Adicionar and Imprimir work only when the data is not being edited,
    // and Salvar and Cancelar only when it is.
    cmdLocalizar->setEnabled(!enab);
    cmdAdiciona->setEnabled(!enab);
    cmdImprime->setEnabled(!enab);
    cmdSalvar->setEnabled(enab);
    cmdCancelar->setEnabled(enab);
    for (QWidget* frame : m_framesDados)
        frame->setEnabled(enab);
    // Locked controls and Excluir flip with the mode. Adding (1) with enab: Excluir off, locked
    // keys on. Editing (2) with enab: Excluir on, locked keys off so the key of a located row
    // can't change. Idle (0), not enab: Excluir off, keys on.
    const bool inclusao = intModo != 0 && intModo != 2;
    cmdExcluir->setEnabled(inclusao ? !enab : enab);
    for (QWidget* controle : m_travados)
        controle->setEnabled(inclusao ? enab : !enab);
}

// A row exists only if the recordset is non-null, open and not past its end; an empty result
// counts as not found.
bool FormCadastro::existe(const ado::RecordsetPtr& rs)
{
    return rs && rs->isOpen() && !rs->eof();
}

std::optional<QString> FormCadastro::textoMascara(const QLineEdit* caixa)
{
    // The digit places of the mask (before its blank character), escaped characters aside.
    const QString mascara = caixa->inputMask().section(QLatin1Char(';'), 0, 0);
    // The mask part before ';' is scanned; '\\' skips the escaped character, and each '0' or '9'
    // is a digit place. Mask "00.000-000;_" gives 8 places. Typed "12.345-6" (6 digits) is
    // incomplete (nullopt); no digits give empty text (a blank field passes); 8 digits give the
    // text as shown.
    int lugares = 0;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        if (mascara[i] == QLatin1Char('\\'))
            ++i;
        else if (mascara[i] == QLatin1Char('0') || mascara[i] == QLatin1Char('9'))
            ++lugares;
    }
    const QString texto = caixa->text();
    int digitos = 0;
    for (const QChar c : texto)
        digitos += c.isDigit() ? 1 : 0;
    if (digitos == 0)
        return QString();
    if (digitos < lugares)
        return std::nullopt;
    return texto;
}

bool FormCadastro::mascarasCompletas()
{
    for (const Mascara& m : m_mascaras) {
        // Only the first incomplete mask is reported; its box gets the focus only if the register
        // asks for it.
        if (!textoMascara(m.caixa)) {
            ui::msgBox(QStringLiteral("O campo ") + m.rotulo + QStringLiteral(" está incompleto!"), ui::Buttons::Ok,
                       ui::Icon::Information, m_textos.tituloObrigatorio);
            if (m_textos.obrigatorioDaFoco)
                m.caixa->setFocus();
            return false;
        }
    }
    return true;
}

std::optional<QStringList> FormCadastro::chaveDigitada()
{
    QStringList chave;
    for (const Chave& parte : m_chavesDecl) {
        // Text keys and combo keys are passed on as they stand. A combo key's decl never sets
        // inteiro, so it never takes the number path.
        if (!parte.decl.inteiro) {
            chave << valorChave(parte.controle);
            continue;
        }
        // A whole-number key goes into commands as the number's own digits, never as typed.
        auto* caixa = static_cast<QLineEdit*>(parte.controle);
        bool ok = false;
        // Trimmed and read as base 10, so " 007" goes into the key as "7". Text that is not a
        // number, or too big for a 32-bit int, fails toInt and ends in the numeric notice.
        const std::int32_t numero = regional::apara(caixa->text()).toInt(&ok, 10);
        if (!ok) {
            ui::msgBox(m_textos.msgNumero, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
            sbSelecionaTexto(caixa);
            return std::nullopt;
        }
        chave << QString::number(numero);
    }
    return chave;
}

bool FormCadastro::chaveIncompleta() const
{
    for (const Chave& parte : m_chavesDecl) {
        // Any key part that is required and left empty sends Localizar to the search form instead
        // of reading the typed key.
        if (!parte.decl.podeFicarVazia && valorChave(parte.controle).isEmpty())
            return true;
    }
    return false;
}

QStringList FormCadastro::chaveEscolhida() const
{
    // A single key comes back through strKey; two or three come back through strKey1.. in order,
    // cut to the number of key controls.
    if (m_chaves.size() <= 1)
        return {strKey};
    return QStringList{strKey1, strKey2, strKey3}.mid(0, m_chaves.size());
}

bool FormCadastro::escolhaCompleta(const QStringList& chave) const
{
    for (int i = 0; i < chave.size(); ++i) {
        // Position i matches the i-th declared key; a part may be empty only if that key allows
        // it.
        const bool podeFicarVazia = i < m_chavesDecl.size() && m_chavesDecl[i].decl.podeFicarVazia;
        if (chave[i].isEmpty() && !podeFicarVazia)
            return false;
    }
    return true;
}

void FormCadastro::esvaziarChaveEscolhida()
{
    strKey.clear();
    strKey1.clear();
    strKey2.clear();
    strKey3.clear();
    strKey_Compl.clear();
}

std::optional<QStringList> FormCadastro::escolherNaBusca()
{
    // The returned fields are emptied before the search and again after it is read. A search that
    // closes without a choice then leaves empty parts, and escolhaCompleta rejects them unless
    // every part may be empty.
    esvaziarChaveEscolhida();
    std::unique_ptr<FormBusca> busca(criarBusca());
    busca->exibir();
    // Closed while its list was open: nothing is located for a window that went.
    if (ui::isClosing(this))
        return std::nullopt;
    // Read after the modal search has returned: the search form's callback fills these fields
    // while it is open.
    QStringList chave = chaveEscolhida();
    esvaziarChaveEscolhida();
    if (!escolhaCompleta(chave))
        return std::nullopt;
    if (m_textos.aparaChaveEscolhida) {
        for (QString& parte : chave)
            parte = regional::apara(parte);
    }
    return chave;
}

void FormCadastro::Localizar()
{
    const QString sentenca =
        m_textos.sentencaErroLocalizar.isEmpty() ? m_textos.sentencaErro : m_textos.sentencaErroLocalizar;
    protegido(sentenca, [&] {
        std::optional<QStringList> chave;
        // Any required key left empty means searching. Otherwise the typed key is parsed, and a
        // failed parse ends Localizar after its notice; when chaveLocalizada gives no key, the
        // code falls back to the search as well.
        bool escolhida = chaveIncompleta();
        if (!escolhida) {
            const std::optional<QStringList> digitada = chaveDigitada();
            if (!digitada)
                return;
            chave = chaveLocalizada(*digitada);
            escolhida = !chave;
        }
        if (escolhida)
            chave = escolherNaBusca();
        if (chave)
            localizarChave(*chave, escolhida);
    });
}

void FormCadastro::localizarChave(const QStringList& chave, bool escolhida)
{
    // A missing row leaves the form as it was (idle) after the not-found notice, with the first
    // key box's text selected for retyping if the register asks.
    ado::RecordsetPtr rs = escolhida ? lerEscolhida(chave) : ler(chave);
    if (!existe(rs)) {
        const Aviso& aviso = m_textos.naoEncontrado;
        ui::msgBox(aviso.texto, ui::Buttons::Ok, aviso.icone, aviso.titulo);
        if (m_textos.naoEncontradoSelecionaChave && !m_chaves.isEmpty())
            if (auto* caixa = qobject_cast<QLineEdit*>(m_chaves.first()))
                sbSelecionaTexto(caixa);
        return;
    }
    // Lists are refreshed and the edit state is entered before the controls are filled, so combos
    // can already hold the row's values.
    rs->moveFirst();
    atualizarListas();
    intModo = 2;
    EnabCad(true);
    try {
        strCodigos.clear();
        for (const Chave& parte : m_chavesDecl) {
            // The code kept for each key comes from colunaCodigo if given, else from the key's own
            // column; a key with neither keeps an empty code so positions still line up.
            const QString coluna = parte.decl.colunaCodigo.isEmpty() ? parte.decl.coluna : parte.decl.colunaCodigo;
            strCodigos << (coluna.isEmpty() ? QString() : regional::textoValor(rs->field(coluna)));
        }
        strCodigo = strCodigos.value(0);
        // The change stamp is read only if the row has a Data_Hora_Altr column, so registers
        // without one don't fail here.
        strDataHoraAltr = rs->fieldIndex(QStringLiteral("Data_Hora_Altr")) >= 0
                              ? fnTextoDataHora(rs->field(QStringLiteral("Data_Hora_Altr")))
                              : QString();
        preencher(*rs);
    } catch (const RunTimeError&) {
        // A row that cannot be shown whole is not edited: the form goes back to idle.
        voltarAoOcioso();
        // Rethrown after the reset so the enclosing protegido still shows the error box.
        throw;
    }
}

void FormCadastro::preencher(const ado::Recordset& linha)
{
    for (const Chave& parte : m_chavesDecl) {
        if (!parte.decl.coluna.isEmpty())
            mostrar(parte.controle, linha.field(parte.decl.coluna), QString());
    }
    // Keys are filled first, then the fields; a field with no column, such as one tied with
    // vincular, is left alone.
    for (const Campo& campo : m_campos) {
        if (!campo.coluna.isEmpty())
            mostrar(campo.controle, linha.field(campo.coluna), campo.marcado);
    }
}

void FormCadastro::limpar()
{
    for (QWidget* chave : m_chaves)
        esvaziar(chave);
    for (const Campo& campo : m_campos)
        esvaziar(campo.controle);
}

void FormCadastro::focarChave()
{
    // Focus only if the key can take it; when editing, locked keys are disabled and are skipped.
    if (!m_chaves.isEmpty() && m_chaves.first()->isVisible() && m_chaves.first()->isEnabled())
        m_chaves.first()->setFocus();
}

void FormCadastro::Adicionar()
{
    protegido([&] {
        intModo = 1;
        EnabCad(true);
        atualizarListas();
        // Only the keys are emptied here; clearing or presetting the fields is left to
        // aoAdicionar, which runs after EnabCad so it finds the controls enabled.
        for (QWidget* chave : m_chaves)
            esvaziar(chave);
        aoAdicionar();
        focarChave();
    });
}

void FormCadastro::voltarAoOcioso()
{
    intModo = 0;
    // Everything that marks a located row is reset, so a later Salvar in idle mode cannot reach
    // alterar with stale codes.
    strCodigo = m_textos.codigoCancelado;
    strCodigos.clear();
    strDataHoraAltr.clear();
    limpar();
    EnabCad(false);
}

void FormCadastro::Cancelar()
{
    protegido([&] {
        voltarAoOcioso();
        focarChave();
    });
}

bool FormCadastro::obrigatoriosPreenchidos()
{
    for (const Exigido& e : m_exigidos) {
        // The first missing value stops the check, its sentence is shown, and the focus moves only
        // if the register asks and a control was given.
        if (e.falta()) {
            ui::msgBox(e.sentenca, ui::Buttons::Ok, ui::Icon::Information, m_textos.tituloObrigatorio);
            if (m_textos.obrigatorioDaFoco && e.foco)
                e.foco->setFocus();
            return false;
        }
    }
    return true;
}

void FormCadastro::Salvar()
{
    protegido([&] {
        // Required fields are checked before the mode: in idle mode, a Salvar with an empty
        // required field still shows its notice.
        if (!obrigatoriosPreenchidos())
            return;
        // Neither adding nor editing: nothing is saved; the lists are refreshed and the form
        // resets.
        if (intModo != 1 && intModo != 2) {
            atualizarListas();
            Cancelar();
            return;
        }
        if (!mascarasCompletas() || !validar())
            return;
        if (intModo == 1) {
            const std::optional<QStringList> chave = chaveDigitada();
            if (!chave)
                return;
            // Kept so that the duplicate checks and incluir can read the parsed key; duplicates
            // are checked in order, and the first one found stops the insert.
            m_chaveValidada = *chave;
            for (const Duplicidade& d : m_duplicidades) {
                if (d.existe()) {
                    ui::msgBox(d.aviso.texto, ui::Buttons::Ok, d.aviso.icone, d.aviso.titulo);
                    if (auto* caixa = qobject_cast<QLineEdit*>(d.foco))
                        sbSelecionaTexto(caixa);
                    else if (d.foco)
                        d.foco->setFocus();
                    return;
                }
            }
            incluir();
            ui::msgBox(m_textos.msgIncluido, ui::Buttons::Ok, ui::Icon::Information, m_textos.tituloIncluido);
        } else {
            alterar();
            const Aviso aviso = avisoAlteracao();
            ui::msgBox(aviso.texto, ui::Buttons::Ok, aviso.icone, aviso.titulo);
        }
        // On success the lists are read again and the form goes back to idle; any error thrown
        // earlier skips this and leaves the form as it was for a retry.
        atualizarListas();
        Cancelar();
    });
}

void FormCadastro::Excluir()
{
    const QString sentenca =
        m_textos.sentencaErroExcluir.isEmpty() ? m_textos.sentencaErro : m_textos.sentencaErroExcluir;
    protegido(sentenca, [&] {
        const Aviso& pergunta = m_textos.perguntaExcluir;
        const ui::Answer resposta = ui::msgBox(pergunta.texto, ui::Buttons::YesNo, pergunta.icone, pergunta.titulo);
        if (resposta == ui::Answer::Yes) {
            // The form returns to idle only after a confirmed delete; the lists are refreshed
            // whether the answer was yes or no.
            excluir();
            Cancelar();
        }
        atualizarListas();
    });
}

void FormCadastro::Imprimir()
{
    protegido([&] {
        // Does nothing when no report file is declared; the Print button is also hidden in that
        // case.
        if (!m_textos.relatorioArquivo.isEmpty())
            imprimirCadastro(this, m_textos.relatorioTitulo, m_textos.relatorioArquivo);
    });
}

void FormCadastro::Sair()
{
    janela()->close(); // the MDI window goes with the form
}

} // namespace cadastro
