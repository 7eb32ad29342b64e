/*
 * Builds a modal dialog that replaces the grid's rows with a search over the lot globals, using a
 * capture-type combo and a date range. The constructor lays out the widgets and keeps the grid's
 * current recordset in rsConsultaAnterior. It then calls carrega, which fills the combo from a
 * stored procedure and sets both dates to the lot's day. Localizar builds a TransacoesLote from
 * the globals and the fields, runs the generated query into grsConsulta, and then either puts the
 * kept recordset back or totals the rows and accepts. The snapshot must come before any search,
 * because every restore path reassigns it.
 */
#include "concil/frmFiltroLote.h"

#include "concil/ConsultaLote.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/ProgressoConsulta.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/widgets/ComboDados.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Every stored procedure and query in this file runs on this connection string built from
// gsSistema.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// Parses gsLoteData through regional::paraData; a value that does not parse throws RunTimeError
// with "Type mismatch", and each caller runs inside protegido.
QDate dataDoLote()
{
    const auto data = regional::paraData(gsLoteData);
    if (!data)
        throw RunTimeError(13, QStringLiteral("frmFiltroLote"), QStringLiteral("Type mismatch"));
    return data->date();
}

// The store must be a whole number inside qint32: 12.0 gives 12 and 12.5 throws "Type mismatch".
// 2147483648.0 passes the whole-number test and then throws "Overflow".
qint32 lojaDoLote()
{
    const auto loja = regional::paraNumero(gsLoteLoja);
    if (!loja || *loja != std::floor(*loja))
        throw RunTimeError(13, QStringLiteral("frmFiltroLote"), QStringLiteral("Type mismatch"));
    if (*loja < -2147483648.0 || *loja > 2147483647.0)
        throw RunTimeError(6, QStringLiteral("frmFiltroLote"), QStringLiteral("Overflow"));
    return qint32(*loja);
}

} // namespace

frmFiltroLote::frmFiltroLote(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFiltroLote"));
    setWindowTitle(QStringLiteral("Filtro dos Lotes para Conciliação Manual"));
    auto* fraFontes = new QGroupBox(QStringLiteral("Fontes de Lotes"), this);
    auto* g = new QGridLayout(fraFontes);
    dcCaptura = new ComboDados(fraFontes);
    dcCaptura->setObjectName(QStringLiteral("dcCaptura"));
    g->addWidget(new QLabel(QStringLiteral("Tipo de Captura:"), fraFontes), 0, 0);
    g->addWidget(dcCaptura, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Filtrar Registros por Movimento"), fraFontes), 1, 0, 1, 4);
    lblDeMovTrs = new QLabel(QStringLiteral("de:"), fraFontes);
    lblDeMovTrs->setObjectName(QStringLiteral("lblDeMovTrs"));
    lblAteMovTrs = new QLabel(QStringLiteral("até:"), fraFontes);
    lblAteMovTrs->setObjectName(QStringLiteral("lblAteMovTrs"));
    dtpInicialMovTrs = new QDateEdit(fraFontes);
    dtpInicialMovTrs->setObjectName(QStringLiteral("dtpInicialMovTrs"));
    dtpFinalMovTrs = new QDateEdit(fraFontes);
    dtpFinalMovTrs->setObjectName(QStringLiteral("dtpFinalMovTrs"));
    for (QDateEdit* d : {dtpInicialMovTrs, dtpFinalMovTrs}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    g->addWidget(lblDeMovTrs, 2, 0);
    g->addWidget(dtpInicialMovTrs, 2, 1);
    g->addWidget(lblAteMovTrs, 2, 2);
    g->addWidget(dtpFinalMovTrs, 2, 3);

    cmdLocalizar = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
    cmdLocalizar->setObjectName(QStringLiteral("cmdLocalizar"));
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->setEnabled(false);
    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdLimpar, cmdSair, cmdAjuda}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto* topo = new QHBoxLayout;
    topo->addWidget(fraFontes, 1);
    topo->addWidget(cmdLocalizar, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(botoes);
    layout->addWidget(stBar);
    move(cadastro::twips(200), cadastro::twips(200));

    connect(cmdLocalizar, &QPushButton::clicked, this, &frmFiltroLote::cmdLocalizar_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmFiltroLote::cmdLimpar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &frmFiltroLote::cmdSair_Click);
    // Taken before carrega and before any search, so Sair, Esc and an empty search all fall back
    // to the rows the grid had when the dialog opened.
    rsConsultaAnterior = grsConsulta;
    // A bad lot date throws inside carrega, before the combo is filled, and the dialog is still
    // built.
    protegido(FraseErro::Operacao, [&] { carrega(); });
}

void frmFiltroLote::carrega()
{
    ui::BusyPointer ampulheta;
    const QDate data = dataDoLote();
    dtpInicialMovTrs->setDate(data);
    dtpFinalMovTrs->setDate(data);
    // The combo gets its rows from CNC_CONS_TC with the two named columns, and setBoundText then
    // selects the lot's own capture type in it.
    dcCaptura->setRowSource(goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_TC"), conexao()), QStringLiteral("tc_descricao"),
                            QStringLiteral("tc_codigo"));
    dcCaptura->setBoundText(gsLoteTipoCaptura);
}

// Sets the same date and capture values as carrega, but does not reload the combo rows and does
// not touch grsConsulta.
void frmFiltroLote::cmdLimpar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        const QDate data = dataDoLote();
        dtpInicialMovTrs->setDate(data);
        dtpFinalMovTrs->setDate(data);
        dcCaptura->setBoundText(gsLoteTipoCaptura);
    });
}

void frmFiltroLote::cmdLocalizar_Click()
{
    protegido(FraseErro::Operacao, [&] {
        {
            // The inner block limits the progress object's lifetime, so it is gone before the
            // message box or accept runs.
            const ProgressoConsulta progresso;
            TransacoesLote lote;
            lote.umDia = false;
            lote.adm = gsLoteAdm;
            // lojaDoLote can throw here, before the query, in which case grsConsulta is left as it
            // was.
            lote.loja = lojaDoLote();
            lote.produto = gsLoteProduto;
            lote.captura = dcCaptura->boundText();
            lote.inicio = dtpInicialMovTrs->date();
            lote.fim = dtpFinalMovTrs->date();
            // From here on grsConsulta no longer holds the grid's rows, and rsConsultaAnterior is
            // the only way back to them.
            grsConsulta = goConexao->ExecutarQuerySQL(sqlTransacoesLote(lote, conexao()), conexao());
        }
        // A null, closed or empty result all count as "nothing found", and the grid's previous
        // recordset is put back.
        if (!grsConsulta || !grsConsulta->isOpen() || grsConsulta->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Não foram encontrados registros!"), ui::Buttons::Ok, ui::Icon::Information);
            grsConsulta = rsConsultaAnterior;
            return;
        }
        // The total is computed only after a successful search, so an empty search leaves
        // gdValorTotal unchanged.
        gdValorTotal = fnTotalValorValido(*grsConsulta);
        accept();
    });
}

void frmFiltroLote::cmdSair_Click()
{
    // The restore runs even when no search was made; in that case it reassigns the same recordset.
    grsConsulta = rsConsultaAnterior;
    QDialog::reject();
}

// Esc is "Sai&r"; the close box only closes.
void frmFiltroLote::keyPressEvent(QKeyEvent* evento)
{
    // Only a bare Esc goes through the restore; Esc with a modifier and every other key fall
    // through to QDialog's own handling.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        cmdSair_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
