/*
 * The export-file dialog: a text box for the output path, a Procurar button that fills it from the
 * folder picker, and Exportar and Cancelar buttons. Its only result is the global gsArqExportacao,
 * which Exportar sets to the box's text and every rejection empties. fnPedeArquivoExportacao
 * clears that global, shows the dialog modally and reports whether a non-blank path came back.
 */
#include "shell/dialogs/frm_Exportacao.h"

#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/ui/Ui.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frmDiretorio.h"
#include "shell/dialogs/JanelaDialogo.h"
#include "shell/regional/Regional.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString gsArqExportacao;

frm_Exportacao::frm_Exportacao(QWidget* parent)
    : QDialog(parent)
    , m_txtPathSaida(new QLineEdit(this))
    , m_cmdDirEntrada(new QPushButton(QStringLiteral("Procurar"), this))
    , m_cmdExecutar(new QPushButton(QStringLiteral("&Exportar"), this))
    , m_cmdCancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("frm_Exportacao"));
    setWindowTitle(QStringLiteral("Exportação de Dados de Consulta"));
    sbJanelaDialogo(this);
    m_txtPathSaida->setObjectName(QStringLiteral("txtPathSaida"));
    m_txtPathSaida->setMinimumWidth(360);
    m_cmdDirEntrada->setObjectName(QStringLiteral("cmdDirEntrada"));
    m_cmdExecutar->setObjectName(QStringLiteral("cmdExecutar"));
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto* quadro = new QGroupBox(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_txtPathSaida);
    linha->addWidget(m_cmdDirEntrada);
    auto* dentro = new QVBoxLayout(quadro);
    dentro->addWidget(new QLabel(QStringLiteral("Arquivo de Saída:"), quadro));
    dentro->addLayout(linha);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cmdExecutar);
    botoes->addWidget(m_cmdCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quadro);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdDirEntrada, &QPushButton::clicked, this, &frm_Exportacao::cmdDirEntrada_Click);
    connect(m_cmdExecutar, &QPushButton::clicked, this, &frm_Exportacao::cmdExecutar_Click);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &frm_Exportacao::reject);
}

void frm_Exportacao::cmdDirEntrada_Click()
{
    try {
        // A cancelled choice keeps what the box holds.
        if (const auto pasta = frmDiretorio::escolhe(programFolder())) {
            const QString separador = QDir::separator();
            // Adds the native separator unless the folder already ends with one (the root does),
            // so the user types only the file name: /data becomes /data/.
            m_txtPathSaida->setText(pasta->endsWith(separador) ? *pasta : *pasta + separador);
        }
    } catch (const RunTimeError& erro) {
        sbMostraErro(FraseErro::Simples, erro);
    }
}

void frm_Exportacao::cmdExecutar_Click()
{
    // Taken as typed, neither trimmed nor checked; a blank box still accepts, and the caller then
    // treats it as no path.
    gsArqExportacao = m_txtPathSaida->text();
    accept();
}

void frm_Exportacao::reject()
{
    // Emptying here covers Esc and the close button as well as Cancelar, since all of them reach
    // reject.
    gsArqExportacao.clear();
    QDialog::reject();
}

bool fnPedeArquivoExportacao(const QString& nomeLista)
{
    // Only a path given in this dialog counts: whatever way it is closed, an earlier path
    // is never taken for a new choice (it would overwrite the earlier file).
    gsArqExportacao.clear();
    frm_Exportacao dialogo;
    dialogo.setWindowTitle(QStringLiteral("Exportação - ") + nomeLista);
    // The dialog's result code is ignored; only gsArqExportacao decides.
    ui::showModal(&dialogo);
    // A path of only spaces counts as none, e.g. "  " gives false.
    return !regional::apara(gsArqExportacao).isEmpty();
}
