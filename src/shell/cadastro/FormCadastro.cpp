#include "shell/cadastro/FormCadastro.h"

#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/funcs/CaixaTexto.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cadastro {

namespace {

const QString kNaoEncontrado = QStringLiteral(
    "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o registro pode ter sido excluido");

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

bool vazioControle(QWidget* controle, bool aparado)
{
    QString texto;
    if (auto* caixa = qobject_cast<QLineEdit*>(controle))
        texto = caixa->text();
    else if (auto* combo = qobject_cast<QComboBox*>(controle))
        return combo->currentIndex() < 0;
    else
        return false;
    return aparado ? regional::apara(texto).isEmpty() : texto.isEmpty();
}

} // namespace

int twips(int valor)
{
    return valor / 15; // 1440 twips an inch, 96 pixels an inch
}

QString fnTextoDataHora(const QVariant& valor)
{
    if (valor.isNull())
        return QString();
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return valor.toString();
}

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
    for (auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* atalho = new QShortcut(QKeySequence(tecla), this);
        atalho->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atalho, &QShortcut::activated, this, [this] {
            if (cmdLocalizar->isEnabled())
                cmdLocalizar->click();
        });
    }

    // Idle until the register's load ends.
    for (QWidget* w : {static_cast<QWidget*>(cmdSalvar), static_cast<QWidget*>(cmdExcluir),
                       static_cast<QWidget*>(cmdCancelar), static_cast<QWidget*>(framCad)})
        w->setEnabled(false);
}

FormCadastro::~FormCadastro() = default;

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
        m_posicionado = true;
        QWidget* moldura = janela();
        moldura->resize(moldura->size().expandedTo(moldura->sizeHint()).expandedTo(moldura->minimumSizeHint()));
        moldura->move(twips(50), twips(50));
    }
}

bool FormCadastro::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_textos.ativarPosicionaEFocaChave) {
        janela()->move(twips(50), twips(50));
        if (!m_chaves.isEmpty() && m_chaves.first()->isEnabled())
            m_chaves.first()->setFocus();
    }
    return QWidget::event(event);
}

// --- Declarations ---------------------------------------------------------------------------

void FormCadastro::adicionarRotulado(QWidget* frame, QWidget* controle, const QString& rotulo)
{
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
    m_campos.removeLast(); // a key is filled and emptied as a key, not as a field
    m_chaves << caixa;
    m_chavesDecl << chave;
    return caixa;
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

void FormCadastro::adicionarFrameDados(QWidget* frame)
{
    m_framesDados << frame;
    frame->setEnabled(false);
}

void FormCadastro::exigir(QWidget* controle, const QString& sentenca, bool aparado)
{
    m_exigidos << Exigido{controle, sentenca, aparado};
}

void FormCadastro::duplicidade(std::function<bool()> existe, const QString& sentenca, QLineEdit* caixa)
{
    m_duplicidades << Duplicidade{std::move(existe), sentenca, caixa};
}

void FormCadastro::concluirCarga(bool cancelar)
{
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

template <class F>
void FormCadastro::protegido(const QString& sentenca, F&& passo)
{
    try {
        passo();
    } catch (const RunTimeError& erro) {
        sbMostraErro(sentenca, erro);
    }
}

void FormCadastro::EnabCad(bool enab)
{
    cmdLocalizar->setEnabled(!enab);
    cmdAdiciona->setEnabled(!enab);
    cmdImprime->setEnabled(!enab);
    cmdSalvar->setEnabled(enab);
    cmdCancelar->setEnabled(enab);
    for (QWidget* frame : m_framesDados)
        frame->setEnabled(enab);
    const bool inclusao = intModo != 0 && intModo != 2;
    cmdExcluir->setEnabled(inclusao ? !enab : enab);
    for (QLineEdit* caixa : m_chaves)
        caixa->setEnabled(inclusao ? enab : !enab);
}

bool FormCadastro::existe(const ado::RecordsetPtr& rs)
{
    return rs && rs->isOpen() && !rs->eof();
}

std::optional<QStringList> FormCadastro::chaveDigitada()
{
    QStringList chave;
    for (int i = 0; i < m_chaves.size(); ++i) {
        QLineEdit* caixa = m_chaves[i];
        if (!m_chavesDecl[i].inteiro) {
            chave << caixa->text();
            continue;
        }
        // A whole-number key goes into commands as the number's own digits, never as typed.
        bool ok = false;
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

QStringList FormCadastro::chaveEscolhida() const
{
    if (m_chaves.size() <= 1)
        return {strKey};
    return QStringList{strKey1, strKey2, strKey3}.mid(0, m_chaves.size());
}

void FormCadastro::esvaziarChaveEscolhida()
{
    strKey.clear();
    strKey1.clear();
    strKey2.clear();
    strKey3.clear();
    strKey_Compl.clear();
}

void FormCadastro::Localizar()
{
    const QString sentenca =
        m_textos.sentencaErroLocalizar.isEmpty() ? m_textos.sentencaErro : m_textos.sentencaErroLocalizar;
    protegido(sentenca, [&] {
        bool algumaVazia = false;
        for (QLineEdit* caixa : m_chaves)
            algumaVazia = algumaVazia || caixa->text().isEmpty();
        QStringList chave;
        if (algumaVazia) {
            esvaziarChaveEscolhida();
            std::unique_ptr<FormBusca> busca(criarBusca());
            busca->exibir();
            chave = chaveEscolhida();
            for (const QString& parte : chave) {
                if (parte.isEmpty()) {
                    esvaziarChaveEscolhida();
                    return;
                }
            }
            esvaziarChaveEscolhida();
            if (m_textos.aparaChaveEscolhida) {
                for (QString& parte : chave)
                    parte = regional::apara(parte);
            }
        } else {
            const std::optional<QStringList> digitada = chaveDigitada();
            if (!digitada)
                return;
            chave = *digitada;
        }
        localizarChave(chave);
    });
}

void FormCadastro::localizarChave(const QStringList& chave)
{
    ado::RecordsetPtr rs = ler(chave);
    if (!existe(rs)) {
        ui::msgBox(kNaoEncontrado, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Conciliação"));
        return;
    }
    rs->moveFirst();
    intModo = 2;
    EnabCad(true);
    strCodigos.clear();
    for (const ChaveCaixa& decl : m_chavesDecl) {
        const QString coluna = decl.colunaCodigo.isEmpty() ? decl.coluna : decl.colunaCodigo;
        strCodigos << (coluna.isEmpty() ? QString() : regional::textoValor(rs->field(coluna)));
    }
    strCodigo = strCodigos.value(0);
    strDataHoraAltr = rs->fieldIndex(QStringLiteral("Data_Hora_Altr")) >= 0
                          ? fnTextoDataHora(rs->field(QStringLiteral("Data_Hora_Altr")))
                          : QString();
    preencher(*rs);
}

void FormCadastro::preencher(const ado::Recordset& linha)
{
    for (int i = 0; i < m_chaves.size(); ++i) {
        if (!m_chavesDecl[i].coluna.isEmpty())
            m_chaves[i]->setText(regional::textoValor(linha.field(m_chavesDecl[i].coluna)));
    }
    for (const Campo& campo : m_campos) {
        if (campo.coluna.isEmpty())
            continue;
        const QVariant valor = linha.field(campo.coluna);
        if (auto* caixa = qobject_cast<QLineEdit*>(campo.controle))
            caixa->setText(regional::textoValor(valor));
        else if (auto* marca = qobject_cast<QCheckBox*>(campo.controle))
            marca->setChecked(valor.toString() == campo.marcado);
    }
}

void FormCadastro::limpar()
{
    for (QLineEdit* caixa : m_chaves)
        caixa->clear();
    for (const Campo& campo : m_campos) {
        if (auto* caixa = qobject_cast<QLineEdit*>(campo.controle))
            caixa->clear();
        else if (auto* marca = qobject_cast<QCheckBox*>(campo.controle))
            marca->setChecked(false);
    }
}

void FormCadastro::Adicionar()
{
    protegido(m_textos.sentencaErro, [&] {
        intModo = 1;
        EnabCad(true);
        for (QLineEdit* caixa : m_chaves)
            caixa->clear();
        aoAdicionar();
        if (!m_chaves.isEmpty())
            m_chaves.first()->setFocus();
    });
}

void FormCadastro::Cancelar()
{
    protegido(m_textos.sentencaErro, [&] {
        intModo = 0;
        strCodigo = m_textos.codigoCancelado;
        strCodigos.clear();
        strDataHoraAltr.clear();
        limpar();
        EnabCad(false);
        if (!m_chaves.isEmpty() && m_chaves.first()->isVisible())
            m_chaves.first()->setFocus();
    });
}

bool FormCadastro::obrigatoriosPreenchidos()
{
    const QString titulo = m_textos.tituloObrigatorio;
    for (const Exigido& e : m_exigidos) {
        if (vazioControle(e.controle, e.aparado)) {
            ui::msgBox(e.sentenca, ui::Buttons::Ok, ui::Icon::Information, titulo);
            e.controle->setFocus();
            return false;
        }
    }
    return true;
}

void FormCadastro::Salvar()
{
    protegido(m_textos.sentencaErro, [&] {
        if (!obrigatoriosPreenchidos())
            return;
        if (intModo != 1 && intModo != 2) {
            Cancelar();
            return;
        }
        if (intModo == 1) {
            const std::optional<QStringList> chave = chaveDigitada();
            if (!chave)
                return;
            m_chaveValidada = *chave;
            for (const Duplicidade& d : m_duplicidades) {
                if (d.existe()) {
                    ui::msgBox(d.sentenca, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção!"));
                    sbSelecionaTexto(d.caixa);
                    return;
                }
            }
            incluir();
            ui::msgBox(m_textos.msgIncluido, ui::Buttons::Ok, ui::Icon::Information, m_textos.tituloSucesso);
        } else {
            alterar();
            ui::msgBox(m_textos.msgAlterado, ui::Buttons::Ok, ui::Icon::Information, m_textos.tituloSucesso);
        }
        Cancelar();
    });
}

void FormCadastro::Excluir()
{
    protegido(m_textos.sentencaErro, [&] {
        const ui::Answer resposta = ui::msgBox(QStringLiteral("Deseja realmente excluir este registro?"),
                                               ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("Atenção!"));
        if (resposta != ui::Answer::Yes)
            return;
        excluir();
        Cancelar();
    });
}

void FormCadastro::Imprimir()
{
    protegido(m_textos.sentencaErro, [&] {
        if (!m_textos.relatorioArquivo.isEmpty())
            imprimirCadastro(this, m_textos.relatorioTitulo, m_textos.relatorioArquivo);
    });
}

void FormCadastro::Sair()
{
    janela()->close(); // the MDI window goes with the form
}

} // namespace cadastro
