/*
 * Lists the forecasts of one receipt from the shared grsPRecRecebimento, together with the totals
 * gdblTotPRecBruto, Ajustado, Credito and Liquido that the opener fills before building this
 * dialog. Form_Load takes that recordset, writes the row count and the four totals into five
 * status-bar panels and binds the rows to the grid. Selecting a row hands it to
 * previsoes::sbEntregaChave and then opens the forecast detail. Exporting writes the rows out
 * through tela::sbExportaRecebiveis.
 */
#include "receivables/frmRecConsGrid.h"

#include "platform/ui/Ui.h"
#include "receivables/ListaPrevisoes.h"
#include "receivables/TelaRecebiveis.h"
#include "receivables/frmPrevRec_Det.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/GradeDados.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

using namespace recebiveis;

frmRecConsGrid::frmRecConsGrid(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
{
    setObjectName(QStringLiteral("frmRecConsGrid"));
    setWindowTitle(QStringLiteral("Listagem - Previsão de Recebimentos"));
    cmdSelecionar = tela::botao(this, QStringLiteral("Se&lecionar"), "cmdSelecionar");
    cmdExportar = tela::botao(this, QStringLiteral("&Exportar"), "cmdExportar");
    cmdAjuda = tela::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = tela::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);
    tela::montaLista(this, dgCons, stBar, {cmdSelecionar, cmdExportar, cmdAjuda, cmdSair});
    resize(900, 420);

    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { cmdSelecionar_Click(); });
    connect(dgCons, &QAbstractItemView::doubleClicked, this, [this] { cmdSelecionar_Click(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { cmdExportar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmRecConsGrid::Form_Load()
{
    const ui::BusyPointer ampulheta;
    // When no recordset was handed over, an empty Recordset is used, so m_rs is never null in the
    // handlers. Being closed, it shows a count of 0.
    m_rs = grsPRecRecebimento ? grsPRecRecebimento : std::make_shared<ado::Recordset>();
    const QList<QLabel*> painel = tela::paineis(stBar, 5);
    painel[0]->setText(QStringLiteral("Total de reg.: ")
                       + regional::formatNumber(m_rs->isOpen() ? m_rs->recordCount() : 0, QStringLiteral("#,##0")));
    painel[1]->setText(QStringLiteral("Total bruto: ") + regional::moeda(gdblTotPRecBruto));
    painel[2]->setText(QStringLiteral("Total ajustado: ") + regional::moeda(gdblTotPRecAjustado));
    painel[3]->setText(QStringLiteral("Total crédito: ") + regional::moeda(gdblTotPRecCredito));
    painel[4]->setText(QStringLiteral("Total líquido: ") + regional::moeda(gdblTotPRecLiquido));
    dgCons->setDataSource(m_rs, previsoes::fnColunasRecebimento());
}

void frmRecConsGrid::cmdSelecionar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        // A closed recordset has no rows to pick, so the click does nothing and shows no message.
        if (!m_rs->isOpen())
            return;
        // When the cursor is before the first row or past the last, there is no current row to
        // open.
        if (m_rs->bof() || m_rs->eof()) {
            ui::msgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        // The current row goes to sbEntregaChave before the detail is built, because the detail
        // loads its forecast while it is being constructed.
        previsoes::sbEntregaChave(*m_rs, false);
        // The result is ignored: a key that finds nothing has already shown "RV não encontrado!".
        fnMostraPrevisao(this);
    });
}

void frmRecConsGrid::cmdExportar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        tela::sbExportaRecebiveis(*m_rs, dgCons, QStringLiteral("Listagem de Previsão de Recebimentos"),
                                  previsoes::fnExportacaoRecebimento(), QStringLiteral("Não há nenhum registro selecionado!"));
    });
}
