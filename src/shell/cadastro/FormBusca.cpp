#include "shell/cadastro/FormBusca.h"

#include "shell/Artwork.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/dialogs/JanelaDialogo.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace cadastro {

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
            auto* combo = new ComboDados(filtro);
            combo->setObjectName(f.objectName);
            combos->addRow(f.rotulo, combo);
            m_combos.push_back(combo);
        }
        linha->addLayout(combos, 1);
        cmdLocalizar = new QPushButton(filtro);
        cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
        cmdLocalizar->setIcon(fnIconeLocalizar());
        cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
        cmdLocalizar->setAccessibleName(QStringLiteral("Localizar"));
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
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &FormBusca::Selecionar);
    // The header click sorts through the grid's own model; its failures show the error box.
    m_grade->horizontalHeader()->setSectionsClickable(true);
    m_grade->setSortingEnabled(false);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        protegido([&] {
            m_grade->modelo()->sort(coluna);
            m_grade->atualiza();
        });
    });
    resize(560, 360);
}

template <class F>
void FormBusca::protegido(F&& passo)
{
    try {
        passo();
    } catch (const RunTimeError& erro) {
        sbMostraErro(m_config.sentencaErro, erro);
    }
}

void FormBusca::carregar()
{
    move(twips(200), twips(200));
    for (std::size_t i = 0; i < m_combos.size(); ++i) {
        const FiltroBusca& f = m_config.filtros[i];
        m_combos[i]->setRowSource(f.listar(), f.campoLista, f.campoVinculo);
    }
    m_lista = m_config.listar();
    if (!m_lista)
        m_lista = std::make_shared<ado::Recordset>();
    m_grade->setDataSource(m_lista, m_config.colunas);
}

void FormBusca::exibir()
{
    if (m_config.trataErroCarga) {
        try {
            carregar();
        } catch (const RunTimeError& erro) {
            sbMostraErro(m_config.sentencaErro, erro);
        }
    } else {
        carregar(); // a failure ends the opener's Localizar
    }
    if (!m_config.filtros.empty()) {
        protegido([&] { VerficaRecordset(); });
    } else if (!m_config.avisoVazio.isEmpty() && (!m_lista->isOpen() || m_lista->recordCount() == 0)) {
        ui::msgBox(m_config.avisoVazio, ui::Buttons::Ok, ui::Icon::Information, m_config.tituloAviso);
        return;
    }
    m_grade->setFocus();
    ui::showModal(this);
}

void FormBusca::Selecionar()
{
    protegido([&] {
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

QString FormBusca::montarFiltro() const
{
    QStringList partes;
    for (std::size_t i = 0; i < m_combos.size(); ++i) {
        const QString valor = m_combos[i]->boundText();
        if (!valor.isEmpty())
            partes << m_config.filtros[i].coluna + " = '" + QString(valor).replace('\'', QStringLiteral("''")) + "'";
    }
    if (partes.isEmpty())
        return m_config.filtroPadrao ? m_config.filtroPadrao() : QString();
    return partes.join(m_config.juncaoFiltros);
}

void FormBusca::Localizar()
{
    protegido([&] {
        m_lista->setFilter(montarFiltro());
        m_lista->requery();
        m_grade->atualiza();
        VerficaRecordset();
    });
}

void FormBusca::Limpar()
{
    protegido([&] {
        for (ComboDados* combo : m_combos)
            combo->limpa();
        m_lista->setFilter(QString());
        m_lista->requery();
        m_grade->atualiza();
        VerficaRecordset();
    });
}

void FormBusca::VerficaRecordset()
{
    const bool vazia = !m_lista->isOpen() || m_lista->recordCount() == 0;
    if (vazia)
        ui::msgBox(QStringLiteral("Nenhum registro foi encontrado!"), ui::Buttons::Ok, ui::Icon::Information);
    cmdSelecionar->setEnabled(!vazia);
    m_grade->setEnabled(!vazia);
    if (!vazia)
        m_grade->setFocus();
}

} // namespace cadastro
