/*
 * Lists the input processors from CNC_CONS_OR in a grid bound to m_rs and schedules a run of the
 * one chosen. The constructor lays out the grid, the date-time editor and the buttons, sets the
 * date to now and loads m_rs. showEvent refreshes the grid each time the dialog appears.
 * cmdExecutar_Click reads the current record of m_rs, refuses an origin whose executable path is
 * blank, and sends the scheduling command built by fnComandoAgendamento.
 */
#include "files/frmIntEntrada.h"

#include "files/InterfacesExportados.h"
#include "files/TelaExportados.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/GradeDados.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace telaexp;

frmIntEntrada::frmIntEntrada(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntEntrada"));
    setWindowTitle(QStringLiteral("Interfaces de Entrada"));
    sbJanelaDialogo(this);
    auto* quadro = new QGroupBox(QStringLiteral("Interfaces de Entrada Disponíveis (Processadores)"), this);
    dgEntrada = nomeado(new GradeDados(quadro), "dgEntrada");
    (new QVBoxLayout(quadro))->addWidget(dgEntrada);
    dtpDataExec = nomeado(new QDateTimeEdit(this), "dtpDataExec");
    dtpDataExec->setDisplayFormat(QStringLiteral("dd/MM/yyyy   HH:mm"));
    dtpDataExec->setCalendarPopup(true);
    cmdExecutar = botao(this, QStringLiteral("&Agendar"), "cmdExecutar");
    cmdCancelar = botao(this, QStringLiteral("&Cancelar"), "cmdCancelar");
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(this, QStringLiteral("Agendamento:")));
    linha->addWidget(dtpDataExec);
    linha->addStretch(1);
    linha->addWidget(cmdExecutar);
    linha->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quadro, 1);
    layout->addLayout(linha);
    // A fixed frame: as wide as the list's columns need, as high as it was drawn.
    dgEntrada->setMinimumHeight(240);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdExecutar, &QPushButton::clicked, this, &frmIntEntrada::cmdExecutar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    dtpDataExec->setDateTime(appclock::now());
    // m_rs is given an empty recordset before the query, so a throw inside protegido still leaves
    // the grid a non-null source.
    m_rs = std::make_shared<ado::Recordset>();
    // Without its list the dialog offers nothing to schedule: "&Agendar" finds no path.
    protegido(FraseErro::Operacao, [&] {
        m_rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_OR NULL, NULL"), fnStrConexao(gsSistema, false));
        // A null result from the call is also replaced by an empty recordset.
        if (!m_rs)
            m_rs = std::make_shared<ado::Recordset>();
    });
    // The executable path is a third column with no caption. cmdExecutar_Click reads both it and
    // the origin code from the current record of m_rs.
    dgEntrada->setDataSource(m_rs, {{QStringLiteral("Entrada"), QStringLiteral("Or_Codigo"), {}, 80},
                                    {QStringLiteral("Descrição"), QStringLiteral("Or_Nome"), {}, 300},
                                    {QString(), QStringLiteral("Or_Path_Executavel"), {}, -1, false}});
}

void frmIntEntrada::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The grid is refreshed on every show, not only the first.
    dgEntrada->atualiza();
}

void frmIntEntrada::cmdExecutar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // An unopened recordset, or one positioned before the first or past the last record,
        // counts as no row. That case gets the same message as a blank path.
        const bool temLinha = m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof();
        const QString caminho =
            temLinha ? regional::textoValor(m_rs->field(QStringLiteral("Or_Path_Executavel"))) : QString();
        if (caminho.isEmpty()) {
            ui::msgBox(QStringLiteral("Origem de arquivo sem a informação do executável!"), ui::Buttons::Ok,
                       ui::Icon::Critical);
            return;
        }
        const QString origem = regional::textoValor(m_rs->field(QStringLiteral("Or_Codigo")));
        // The command takes the origin code, the current time and the chosen date-time; its result
        // is not read. A throw goes to protegido's box and skips the success message below.
        goConexao->ExecutarSpSQL(fnComandoAgendamento(origem, appclock::now(), dtpDataExec->dateTime()),
                                 fnStrConexao(gsSistema, false));
        QApplication::beep();
        ui::msgBox(QStringLiteral("Processamento agendado com sucesso!"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Atenção!"));
        // Focus returns to the grid so that another origin can be picked and scheduled without
        // leaving the dialog.
        dgEntrada->setFocus();
    });
}
