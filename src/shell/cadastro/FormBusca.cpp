/*
 * A configurable search dialog over a register list. ConfigBusca sets the filter controls, grid
 * columns, buttons and messages, and the devolver callback receives the key of the chosen row. The
 * opener calls exibir, which runs preparar and carregar to fill the combos and m_lista, and shows
 * the dialog modally only afterwards. Localizar either re-reads the list through listarFiltrado or
 * sets a filter built by montarFiltro on m_lista. Limpar empties the controls and, depending on
 * limpeza, the filter. m_filtros holds one control for each configured filter, in the same order,
 * so index i links a control to m_config.filtros[i].
 */
#include "shell/cadastro/FormBusca.h"

#include "shell/Artwork.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/dialogs/JanelaDialogo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cadastro {

// A combo of the user's administrators, bound on the administrator code. When left empty it
// filters by fnFiltroAdm's text.
FiltroBusca filtroAdministradora()
{
    FiltroBusca f;
    f.objectName = QStringLiteral("dcAdmin");
    f.rotulo = QStringLiteral("Administradora:");
    f.listar = [] { return fnAdministradorasDoUsuario(); };
    f.campoLista = QStringLiteral("Adm_Nome_Administradora");
    f.campoVinculo = QStringLiteral("Adm_Codigo_Admin");
    f.coluna = QStringLiteral("Adm_Codigo_Admin");
    f.padrao = [] { return fnFiltroAdm(); };
    return f;
}

FormBusca::FormBusca(ConfigBusca config, std::function<void(const QStringList&)> devolver, QWidget* parent)
    : QDialog(parent)
    , m_config(std::move(config))
    , m_devolver(std::move(devolver))
{
    setObjectName(m_config.objectName);
    setWindowTitle(m_config.caption);
    sbJanelaDialogo(this, true);
    auto* layout = new QVBoxLayout(this);

    if (!m_config.filtros.empty()) {
        auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
        auto* linha = new QHBoxLayout(filtro);
        auto* combos = new QFormLayout;
        for (const FiltroBusca& f : m_config.filtros) {
            QWidget* controle = nullptr;
            // A filter with listar becomes a combo, any other a text box. valorFiltro, carregar
            // and Limpar tell the two apart again with qobject_cast. A maximum of 0 or less leaves
            // the box's length unlimited.
            if (f.listar) {
                controle = new ComboDados(filtro);
            } else {
                auto* caixa = new QLineEdit(filtro);
                if (f.maximo > 0)
                    caixa->setMaxLength(f.maximo);
                controle = caixa;
            }
            controle->setObjectName(f.objectName);
            combos->addRow(f.rotulo, controle);
            m_filtros.push_back(controle);
        }
        linha->addLayout(combos, 1);
        cmdLocalizar = new QPushButton(filtro);
        cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
        cmdLocalizar->setIcon(fnIconeLocalizar());
        cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
        cmdLocalizar->setAccessibleName(QStringLiteral("Localizar"));
        // As the default button, Localizar answers Enter typed in a filter box.
        cmdLocalizar->setDefault(true);
        linha->addWidget(cmdLocalizar, 0, Qt::AlignTop);
        layout->addWidget(filtro);
        connect(cmdLocalizar, &QPushButton::clicked, this, &FormBusca::Localizar);
    }

    m_grade = new GradeDados(this);
    m_grade->setObjectName(m_config.grade);
    layout->addWidget(m_grade, 1);

    auto* acoes = new QWidget(this);
    acoes->setObjectName(QStringLiteral("framAcoes"));
    auto* botoes = new QHBoxLayout(acoes);
    botoes->addStretch(1);
    cmdSelecionar = new QPushButton(m_config.textoSelecionar, acoes);
    cmdSelecionar->setObjectName(QStringLiteral("cmdSelecionar"));
    botoes->addWidget(cmdSelecionar);
    if (!m_config.filtros.empty()) {
        cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), acoes);
        cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
        botoes->addWidget(cmdLimpar);
        connect(cmdLimpar, &QPushButton::clicked, this, &FormBusca::Limpar);
    }
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), acoes);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    // The help button is shown but never enabled.
    cmdAjuda->setEnabled(false);
    botoes->addWidget(cmdAjuda);
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), acoes);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addWidget(cmdSair);
    for (QPushButton* b : {cmdSelecionar, cmdAjuda, cmdSair})
        b->setAutoDefault(false);
    layout->addWidget(acoes);

    connect(cmdSelecionar, &QPushButton::clicked, this, &FormBusca::Selecionar);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    // The grid does not sort by itself. The model sorts only through the header clicks connected
    // below, and only when gradeResponde is set.
    m_grade->setSortingEnabled(false);
    m_grade->horizontalHeader()->setSectionsClickable(m_config.gradeResponde);
    if (m_config.gradeResponde) {
        connect(m_grade, &QAbstractItemView::doubleClicked, this, &FormBusca::Selecionar);
        // The header click sorts through the grid's own model; its failures show the error box.
        connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
            protegido([&] {
                m_grade->modelo()->sort(coluna);
                m_grade->atualiza();
            });
        });
    }
    resize(560, 360);
}


// A picker has no button that Escape answers; an inquiry closes as Sair closes it.
void FormBusca::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !m_config.consulta) {
        // Accepting the key marks it handled, so QDialog never sees it and does not reject the
        // dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormBusca::adicionarAcima(QWidget* controles)
{
    // Relies on the dialog's layout being the QVBoxLayout made in the constructor. Index 0 puts
    // the extra controls above the filter group.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, controles);
}

void FormBusca::mostrarLista(ado::RecordsetPtr lista)
{
    // A null list is replaced by an empty Recordset, so the later isOpen and recordCount calls
    // have an object to ask.
    m_lista = lista ? std::move(lista) : std::make_shared<ado::Recordset>();
    m_grade->setDataSource(m_lista, m_config.colunas);
}

void FormBusca::carregar()
{
    move(twips(200), twips(200));
    mostrarLista(nullptr); // a list that cannot be read leaves the grid empty
    for (std::size_t i = 0; i < m_filtros.size(); ++i) {
        const FiltroBusca& f = m_config.filtros[i];
        // Only the combos are filled here, before the list is read; text boxes start empty.
        if (auto* combo = qobject_cast<ComboDados*>(m_filtros[i]))
            combo->setRowSource(f.listar(), f.campoLista, f.campoVinculo);
    }
    mostrarLista(m_config.listar());
}

bool FormBusca::preparar()
{
    // With trataErroCarga the error is shown with sentencaErro and the dialog still opens with
    // what was loaded. Otherwise the RunTimeError leaves preparar and exibir, and nothing is
    // shown.
    if (m_config.trataErroCarga) {
        try {
            carregar();
        } catch (const RunTimeError& erro) {
            sbMostraErro(m_config.sentencaErro, erro);
        }
    } else {
        carregar(); // a failure ends the opener's Localizar
    }
    // With filters or verificaAoAbrir, VerficaRecordset sets the buttons and focus. Otherwise the
    // grid takes focus, and an empty list with avisoVazio set shows the warning and returns false,
    // so exibir never shows the dialog.
    if (!m_config.filtros.empty() || m_config.verificaAoAbrir) {
        protegido([&] { VerficaRecordset(); });
    } else {
        m_grade->setFocus();
        if (!m_config.avisoVazio.isEmpty() && (!m_lista->isOpen() || m_lista->recordCount() == 0)) {
            ui::msgBox(m_config.avisoVazio, ui::Buttons::Ok, ui::Icon::Information, m_config.tituloAviso);
            return false;
        }
    }
    // An inquiry never selects: the button is disabled here, and Selecionar also returns at once.
    if (m_config.consulta)
        cmdSelecionar->setEnabled(false);
    return true;
}

void FormBusca::exibir()
{
    if (preparar())
        ui::showModal(this);
}

void FormBusca::Selecionar()
{
    if (m_config.consulta)
        return;
    protegido([&] {
        // An avisoSemLinha warning keeps the dialog open. selecionarSemLinhaFecha closes it
        // without calling m_devolver. Otherwise the key fields of the current row, in camposChave
        // order, go to m_devolver before accept.
        if (!m_config.avisoSemLinha.isEmpty() && (!m_lista->isOpen() || m_lista->recordCount() == 0)) {
            ui::msgBox(m_config.avisoSemLinha, ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        if (m_config.selecionarSemLinhaFecha && (!m_lista->isOpen() || m_lista->eof() || m_lista->bof())) {
            accept();
            return;
        }
        QStringList chave;
        for (const QString& campo : m_config.camposChave)
            chave << regional::textoValor(m_lista->field(campo)); // no current row: run-time error 3021
        m_devolver(chave);
        accept();
    });
}

QString FormBusca::valorFiltro(std::size_t i) const
{
    // A combo's value is its boundText; a text box's is its text as typed.
    if (const auto* combo = qobject_cast<const ComboDados*>(m_filtros[i]))
        return combo->boundText();
    return static_cast<const QLineEdit*>(m_filtros[i])->text();
}

QString FormBusca::montarFiltro() const
{
    QStringList partes;
    for (std::size_t i = 0; i < m_filtros.size(); ++i) {
        const FiltroBusca& f = m_config.filtros[i];
        const QString valor = valorFiltro(i);
        if (valor.isEmpty()) {
            // An empty control contributes padrao's text, such as fnFiltroAdm's for the
            // administrator filter; an empty or missing padrao adds nothing.
            const QString padrao = f.padrao ? f.padrao() : QString();
            if (!padrao.isEmpty())
                partes << padrao;
            continue;
        }
        if (!f.numero) {
            // A text filter compares the column with the value quoted by fnAspas.
            partes << f.coluna + QStringLiteral(" = ") + fnAspas(valor);
            continue;
        }
        // A number goes into the filter as the number's own digits, never as typed.
        bool ok = false;
        // " 42 " gives "Col = 42". "4a" throws run-time error 13, which leaves Localizar before
        // any filter is set.
        const qlonglong numero = valor.trimmed().toLongLong(&ok);
        if (!ok)
            throw RunTimeError(13, QStringLiteral("FormBusca"), QStringLiteral("Tipo incompatível"));
        partes << f.coluna + QStringLiteral(" = ") + QString::number(numero);
    }
    // With juncaoFiltros " AND ", two parts give "A = 1 AND B = 'x'". With no parts the result is
    // empty, the same filter Limpar sets.
    return partes.join(m_config.juncaoFiltros);
}

void FormBusca::Localizar()
{
    protegido([&] {
        // With listarFiltrado the database filters and m_lista is replaced. Otherwise the loaded
        // list is filtered in place, and re-read afterwards when localizarRelista is set.
        if (m_config.listarFiltrado) {
            QStringList valores;
            for (std::size_t i = 0; i < m_filtros.size(); ++i)
                valores << valorFiltro(i);
            mostrarLista(m_config.listarFiltrado(valores));
        } else {
            m_lista->setFilter(montarFiltro());
            if (m_config.localizarRelista)
                m_lista->requery();
            m_grade->atualiza();
        }
        VerficaRecordset();
    });
}

void FormBusca::Limpar()
{
    protegido([&] {
        for (QWidget* filtro : m_filtros) {
            if (auto* combo = qobject_cast<ComboDados*>(filtro))
                combo->limpa();
            else
                static_cast<QLineEdit*>(filtro)->clear();
        }
        // SoFiltros only empties the controls. Verifica also clears the filter, re-reads the list
        // and runs VerficaRecordset. The remaining mode does the same re-read, then enables the
        // button and grid without the empty-list message.
        if (m_config.limpeza == Limpeza::SoFiltros) {
            if (!m_filtros.empty())
                m_filtros.front()->setFocus();
            return;
        }
        m_lista->setFilter(QString());
        m_lista->requery();
        m_grade->atualiza();
        if (m_config.limpeza == Limpeza::Verifica) {
            VerficaRecordset();
            return;
        }
        const bool vazia = m_lista->recordCount() == 0;
        cmdSelecionar->setEnabled(!vazia && !m_config.consulta);
        m_grade->setEnabled(!vazia);
        if (!vazia)
            m_grade->setFocus();
    });
}

void FormBusca::VerficaRecordset()
{
    // A closed list counts as empty.
    const bool vazia = !m_lista->isOpen() || m_lista->recordCount() == 0;
    if (vazia && m_config.avisaVazia)
        ui::msgBox(QStringLiteral("Nenhum registro foi encontrado!"), ui::Buttons::Ok, ui::Icon::Information);
    // Selecionar stays disabled in an inquiry whatever the list holds.
    cmdSelecionar->setEnabled(!vazia && !m_config.consulta);
    m_grade->setEnabled(!vazia);
    // Filtering in the database, the user goes on typing in the filter box.
    if (m_config.listarFiltrado && !m_filtros.empty())
        m_filtros.front()->setFocus();
    else if (!vazia)
        m_grade->setFocus();
}

} // namespace cadastro
