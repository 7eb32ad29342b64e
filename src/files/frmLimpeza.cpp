/*
 * An MDI window that queries table-cleanup data. cmbTipoConsulta holds one item per query kind,
 * with the kind as item data. cmbTipoConsulta_Click enables the start date only for kinds that
 * limpeza::usaData accepts. cmdLocalizar_Click runs limpeza::sql for the chosen kind and date,
 * keeping the result in rsConsulta and the grid only when it has rows. cmdLimpar_Click and a
 * failed search both return the grid to semResultado's empty two-column source.
 */
#include "files/frmLimpeza.h"

#include "files/ConsultaLimpeza.h"
#include "files/TelaExportados.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/OpenForms.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/GradeDados.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace telaexp;

frmLimpeza::frmLimpeza(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLimpeza"));
    setWindowTitle(QStringLiteral("Limpeza de Tabelas"));
    cmbTipoConsulta = nomeado(new QComboBox(this), "cmbTipoConsulta");
    cmbTipoConsulta->setMinimumWidth(240);
    dtpInicio = nomeado(new QDateTimeEdit(this), "dtpInicio");
    dtpInicio->setCalendarPopup(true);
    dtpInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cmdLocalizar = botaoIcone(this, "cmdLocalizar", fnIconeLocalizar(), QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(this, QStringLiteral("Consulta:")));
    topo->addWidget(cmbTipoConsulta);
    topo->addWidget(rotulo(this, QStringLiteral("Data Inicial:")));
    topo->addWidget(dtpInicio);
    topo->addWidget(cmdLocalizar);
    topo->addStretch(1);
    dgConsulta = nomeado(new GradeDados(this), "dgConsulta");
    cmdLimpar = botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    cmdAjuda = botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdAjuda->setEnabled(false);
    cmdSair = botao(this, QStringLiteral("Sai&r"), "cmdSair");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {cmdLimpar, cmdAjuda, cmdSair})
        botoes->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(dgConsulta, 1);
    layout->addLayout(botoes);
    resize(820, 480);

    // The slot also runs when items are added and when the index is set to -1, both here and in
    // cmdLimpar_Click, so the date's enabled state always follows the selection.
    connect(cmbTipoConsulta, &QComboBox::currentIndexChanged, this, [this] {
        protegido(FraseErro::Operacao, [&] { cmbTipoConsulta_Click(); });
    });
    connect(cmdLocalizar, &QPushButton::clicked, this, &frmLimpeza::cmdLocalizar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmLimpeza::cmdLimpar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);

    sbContaFormAberto(this);
    protegido(FraseErro::Operacao, [&] {
        dtpInicio->setDateTime(appclock::now());
        const auto item = [&](const char* texto, int dado) { cmbTipoConsulta->addItem(QString::fromUtf8(texto), dado); };
        item("Configuração de Limpeza", limpeza::Configuracao);
        item("Log da Limpeza", limpeza::Log);
        item("Log da Limpeza das Tabelas", limpeza::LogTabelas);
        // "Qtd.de Registros" is offered only when fnTipoBanco returns 0 for the system's
        // connection.
        if (fnTipoBanco(fnStrConexao(gsSistema, false)) == 0)
            item("Qtd.de Registros", limpeza::QtdRegistros);
        item("Trace da Limpeza", limpeza::Trace);
        // Adding the first item selects it, so the selection is reset to none and the date
        // disabled, making the user choose a kind.
        cmbTipoConsulta->setCurrentIndex(-1);
        EnabCad(false);
    });
    // Runs outside protegido, so the grid gets its empty columns even when filling the combo
    // failed.
    semResultado();
}

// Without a result the grid shows two empty columns, and sorting them fails: there is
// nothing to sort.
void frmLimpeza::semResultado()
{
    dgConsulta->setDataSource(std::make_shared<ado::Recordset>(), {{QString(), QString()}, {QString(), QString()}});
}

void frmLimpeza::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show places the window in the MDI area, so a later show keeps wherever the
    // user moved it.
    if (!m_posicionado) {
        m_posicionado = true;
        posicionaMdi(this);
    }
}

void frmLimpeza::keyPressEvent(QKeyEvent* event)
{
    // Return or Enter that reaches this window runs the search through the button's click,
    // including its checks.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdLocalizar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmLimpeza::EnabCad(bool habilitado)
{
    dtpInicio->setEnabled(habilitado);
}

void frmLimpeza::cmbTipoConsulta_Click()
{
    // With nothing selected, kind 0 is passed to usaData instead of reading item data.
    const int tipo = cmbTipoConsulta->currentIndex() < 0 ? 0 : cmbTipoConsulta->currentData().toInt();
    EnabCad(limpeza::usaData(tipo));
}

void frmLimpeza::cmdLocalizar_Click()
{
    // A search needs a kind chosen first; focus goes to the combo for that choice.
    if (cmbTipoConsulta->currentIndex() < 0) {
        ui::msgBox(QStringLiteral("Você deve selecionar todos os campos chave!"), ui::Buttons::Ok, ui::Icon::Information);
        cmbTipoConsulta->setFocus();
        return;
    }
    protegido(FraseErro::Operacao, [&] {
        // The earlier result goes first: a search that fails or is cancelled leaves none of it
        // under the new filters.
        dgConsulta->setDataSource(std::make_shared<ado::Recordset>());
        rsConsulta.reset();
        ado::RecordsetPtr rs;
        {
            // The progress indicator lives only in this block, so it is gone before the grid is
            // filled or a message box appears.
            const ProgressoConsulta progresso;
            const QString cs = fnStrConexao(gsSistema, false);
            rs = goConexao->ExecutarQuerySQL(limpeza::sql(cmbTipoConsulta->currentData().toInt(), dtpInicio->date(), cs), cs);
        }
        // Only an open set with at least one row is kept. An empty or null result leads to the
        // message and the empty grid.
        if (rs && rs->isOpen() && rs->recordCount() > 0) {
            rsConsulta = rs;
            dgConsulta->setDataSource(rsConsulta);
            return;
        }
        ui::msgBox(QStringLiteral("Nenhum registro encontrado!"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Conciliação"));
        // The grid gets the two empty columns again, and rsConsulta stays cleared, so nothing from
        // the failed filters remains.
        semResultado();
        rsConsulta.reset();
        cmbTipoConsulta->setFocus();
    });
}

void frmLimpeza::cmdLimpar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // Deselecting fires the index slot, which already disables the date. The explicit EnabCad
        // below keeps it disabled even when nothing was selected.
        cmbTipoConsulta->setCurrentIndex(-1);
        EnabCad(false);
        dtpInicio->setDateTime(appclock::now());
        semResultado();
        cmbTipoConsulta->setFocus();
    });
}
