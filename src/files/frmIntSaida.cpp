/*
 * Lists the exporters from CNC_CONS_ARQS in a grid bound to m_rs and starts the chosen one's
 * program. The constructor lays out the grid and buttons and loads m_rs. showEvent refreshes the
 * grid on every show. cmdExecutar_Click, reached from the button or a double click, reads the path
 * from the current record of m_rs. It checks that the path names a program that may run, then
 * starts it with the session's arguments from fnArgumentosExportador.
 */
#include "files/frmIntSaida.h"

#include "files/InterfacesExportados.h"
#include "files/TelaExportados.h"
#include "platform/error/RunTimeError.h"
#include "platform/process/Process.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/GradeDados.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace telaexp;

frmIntSaida::frmIntSaida(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntSaida"));
    setWindowTitle(QStringLiteral("Interfaces de Saída"));
    sbJanelaDialogo(this);
    auto* quadro = new QGroupBox(QStringLiteral("Interfaces de Saída Disponíveis"), this);
    dgSaida = nomeado(new GradeDados(quadro), "dgSaida");
    (new QVBoxLayout(quadro))->addWidget(dgSaida);
    cmdExecutar = botao(this, QStringLiteral("&Executar"), "cmdExecutar");
    cmdCancelar = botao(this, QStringLiteral("&Cancelar"), "cmdCancelar");
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(cmdExecutar);
    linha->addWidget(cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quadro, 1);
    layout->addLayout(linha);
    // A fixed frame: as wide as the list's columns need, as high as it was drawn.
    dgSaida->setMinimumHeight(240);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdExecutar, &QPushButton::clicked, this, &frmIntSaida::cmdExecutar_Click);
    // A double click on the grid runs the same check-and-start path as the button.
    connect(dgSaida, &QAbstractItemView::doubleClicked, this, &frmIntSaida::cmdExecutar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // An empty recordset comes first, and replaces a null result below, so the grid always has a
    // non-null source even when the query throws.
    m_rs = std::make_shared<ado::Recordset>();
    protegido(FraseErro::Operacao, [&] {
        m_rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ARQS NULL, NULL, 1"), fnStrConexao(gsSistema, false));
        if (!m_rs)
            m_rs = std::make_shared<ado::Recordset>();
    });
    // The executable path is a third column with no caption; cmdExecutar_Click reads it from the
    // current record of m_rs.
    dgSaida->setDataSource(m_rs, {{QStringLiteral("Saída"), QStringLiteral("ArqS_Nome_Exportacao"), {}, 150},
                                  {QStringLiteral("Descrição"), QStringLiteral("ArqS_Descricao"), {}, 300},
                                  {QString(), QStringLiteral("ArqS_Path_Executavel"), {}, -1, false}});
}

void frmIntSaida::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    dgSaida->atualiza();
}

void frmIntSaida::cmdExecutar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // An unopened recordset, or one positioned before the first or past the last record,
        // counts as no selection. It gets the same message as a blank path.
        const bool temLinha = m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof();
        const QString caminho =
            temLinha ? regional::textoValor(m_rs->field(QStringLiteral("ArqS_Path_Executavel"))) : QString();
        if (caminho.isEmpty()) {
            ui::msgBox(QStringLiteral("Você deve selecionar uma exportação!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // processo::executavel decides whether the path may be run; a refusal is a message, not
        // the error box.
        if (!processo::executavel(caminho)) {
            ui::msgBox(QStringLiteral("O Caminho do Arquivo Executável é inválido!\r\nVerifique sua configuração no cadastro "
                                      "de Arquivos de Saida."),
                       ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // The program starts with fnArgumentosExportador's arguments for the session's login,
        // password and system.
        const processo::Inicio inicio = processo::inicia(caminho, fnArgumentosExportador(gsUsuario, gsSenha, gsSistema));
        // A failed start becomes RunTimeError 53 with the path and the reported error, which
        // protegido shows. The dialog stays open either way.
        if (!inicio.iniciado)
            throw RunTimeError(53, QStringLiteral("frmIntSaida"),
                               QStringLiteral("Não foi possível iniciar o programa %1: %2").arg(caminho, inicio.erro));
    });
}
