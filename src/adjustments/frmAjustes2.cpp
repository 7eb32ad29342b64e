/*
 * Shows the synthetic monthly totals handed over in grsAjustesSint and drills down from a row to
 * its analytic list. The constructor lays out the grid and calls Form_Load under protegido, which
 * binds the grid and writes three status panels once. Selecionar builds a query from the current
 * row, fills grsAjustes and gdTotalAjustes, and opens frmAjustes through the form registry. It
 * then closes and releases grsAjustes. The drill-down overwrites gdTotalAjustes, but the status
 * bar already shows the synthetic total, so it stays unchanged.
 */
#include "adjustments/frmAjustes2.h"

#include "adjustments/ConsultaAjustes2.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/MolduraLista.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

const QString kMoeda = QStringLiteral("\"R$ \"#.##0,00");

// Unlike the analytic list, these columns are rebuilt on each call and returned by value.
std::vector<ColunaGrade> colunas()
{
    return {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 150},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 150},
        {QStringLiteral("Mês Mov."), QStringLiteral("MES_MOV"), {}, 70},
        {QStringLiteral("Mês Pagto."), QStringLiteral("MES_PAG"), {}, 70},
        {QStringLiteral("Valor Ajuste"), QStringLiteral("TOTAL_DE_AJUSTES"), kMoeda, 110},
        {QStringLiteral("Valor Esperado"), QStringLiteral("VALOR_ALUGUEL_MENSAL"), kMoeda, 110},
        {QStringLiteral("MF"), QStringLiteral("STATUS_ATUAL"), {}, 40},
        {QStringLiteral("REVISAO"), QStringLiteral("REVISAO"), {}, 90},
    };
}

} // namespace

frmAjustes2::frmAjustes2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
{
    setObjectName(QStringLiteral("frmAjustes2"));
    setWindowTitle(QStringLiteral("Listagem - Conciliação/Ajustes (Sintético)"));
    cmdSelecionar = moldura::botao(this, QStringLiteral("&Selecionar"), "cmdSelecionar");
    cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");
    cmdAjuda->setEnabled(false);

    moldura::montaLista(this, dgCons, stBar, {cmdSelecionar, cmdAjuda, cmdSair});
    resize(860, 420);

    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { cmdSelecionar_Click(); });
    connect(dgCons, &QAbstractItemView::doubleClicked, this, [this] { cmdSelecionar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    protegido(FraseErro::Operacao, [&] { Form_Load(); });
}

void frmAjustes2::Form_Load()
{
    {
        const ui::BusyPointer ampulheta;
        // With nothing handed over, an empty recordset stands in, so the grid still binds and the
        // count below reads 0 because it is not open.
        m_rs = grsAjustesSint ? grsAjustesSint : std::make_shared<ado::Recordset>();
        dgCons->setDataSource(m_rs, colunas());
    }
    const int linhas = m_rs->isOpen() ? m_rs->recordCount() : 0;
    const QStringList textos{QStringLiteral("Total de ajustes: ") + QString::number(linhas),
                             QStringLiteral("Valor total: ") + regional::moeda(gdTotalAjustes),
                             QStringLiteral("Total Esperado: ") + regional::moeda(gdTotalEsperado)};
    // Asks for as many panels as there are texts: three.
    const QList<QLabel*> paineis = moldura::paineis(stBar, int(textos.size()));
    for (int i = 0; i < textos.size(); ++i)
        paineis[i]->setText(textos[i]);
}

void frmAjustes2::cmdSelecionar_Click()
{
    // The query runs under a progress display. A failure is shown and makes protegido return
    // false, so nothing further happens.
    const bool lido = protegido(FraseErro::Consulta, [&] {
        const ProgressoConsulta progresso;
        const QString cs = fnStrConexao(gsSistema, false);
        // The filter comes from the current row of the synthetic recordset, so the cursor position
        // decides which totals are drilled into.
        grsAjustes = goConexao->ExecutarQuerySQL(sqlAjustes2(fnFiltroLinhaSintetica(*m_rs), cs), cs);
    });
    if (!lido)
        return;
    if (!grsAjustes->isOpen() || grsAjustes->recordCount() == 0) {
        ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
    } else if (protegido(FraseErro::Consulta, [&] {
                   const ui::BusyPointer ampulheta;
                   gdTotalAjustes = fnTotalCampo(*grsAjustes, QStringLiteral("Aj_Valor_Ajuste"));
               })) {
        sbMostraForm(QStringLiteral("frmAjustes"), QStringLiteral("Listagem - Conciliação/Ajustes (Analítico)"));
    }
    // The result is closed and released after the list returns, and also when it was empty or the
    // total failed. Otherwise the next drill-down would see these rows.
    if (grsAjustes && grsAjustes->isOpen())
        grsAjustes->close();
    grsAjustes.reset();
}
