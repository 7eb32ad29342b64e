/*
 * Fills the read-only manual-reconciliation detail from CNC_CONS_CONCIL_MANUAL for
 * gsIdConciliacao, and the history grid from a procedure chosen by gbytVisualizar. The detail
 * button then opens the reconciled item's own form. The constructor builds both tabs and runs the
 * load under protegido. It enables the button only when formDoItem names a registered form. The
 * load keeps the history recordset in m_rsHistorico, because the grid reads from it and
 * cmdDetalhe_Click later reads the payment date in its first row. The view globals must be set
 * before construction, since the load reads them only once.
 */
#include "manual/frmConcilManual_Det.h"

#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/selecao/SelecaoRecebiveis.h"
#include "shell/widgets/CaixaMultilinha.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/Validacao.h"
#include "shell/widgets/LarguraTexto.h"

#include <QFormLayout>
#include <QHash>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every query in this dialog uses the connection string built from gsSistema, always with false as
// the second argument.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

QString texto(const ado::Recordset& rs, const QString& campo)
{
    return regional::textoValor(rs.field(campo));
}

QString dia(const QDateTime& data)
{
    return regional::formatDate(data, QStringLiteral("dd/mm/yyyy"));
}

QString diaHora(const QDateTime& data)
{
    return regional::formatDate(data, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

// The procedure name, then the arguments, each after the first behind a run of blanks and ", ".
QString comando(const QString& nome, int brancos, const QStringList& argumentos)
{
    // Example: comando("P", 3, {"a", "b"}) joins with "   , " and gives "P a   , b"; a single
    // argument gets no separator, and an empty list leaves "P " with its trailing blank.
    return nome + QLatin1Char(' ') + argumentos.join(QString(brancos, QLatin1Char(' ')) + QStringLiteral(", "));
}

} // namespace

frmConcilManual_Det::frmConcilManual_Det(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConcilManual_Det"));
    setWindowTitle(QStringLiteral("Visualizar - Conciliação Manual"));

    sstConcilManual = new QTabWidget(this);
    sstConcilManual->setObjectName(QStringLiteral("sstConcilManual"));
    auto* geral = new QWidget(sstConcilManual);
    auto* adicional = new QWidget(sstConcilManual);
    sstConcilManual->addTab(geral, QStringLiteral("Informações Gerais"));
    sstConcilManual->addTab(adicional, QStringLiteral("Informações Adicionais"));

    auto* dados = new QGroupBox(QStringLiteral("Dados da Conciliação"), geral);
    auto* form = new QFormLayout(dados);
    const auto caixa = [&](const char* nome, const QString& rotulo) {
        auto* c = new QLineEdit(dados);
        c->setObjectName(QLatin1String(nome));
        c->setReadOnly(true);
        largura::fnCaixaAjustaAoTexto(c);
        form->addRow(rotulo, c);
        return c;
    };
    txtUsusuario = caixa("txtUsusuario", QStringLiteral("Usuário:"));
    txtDataConcil = caixa("txtDataConcil", QStringLiteral("Data da Conciliação:"));
    txtTipoConciliacao = caixa("txtTipoConciliacao", QStringLiteral("Tipo da Conciliação:"));
    txtStatusConcil = caixa("txtStatusConcil", QStringLiteral("Status de Conciliação:"));
    txtTipoDivergencia = caixa("txtTipoDivergencia", QStringLiteral("Tipo de Divergência:"));
    txtJustificativa = caixa("txtJustificativa", QStringLiteral("Justificativa"));
    txtDescricao = new CaixaMultilinha(dados);
    txtDescricao->setObjectName(QStringLiteral("txtDescricao"));
    txtDescricao->setReadOnly(true);
    txtDescricao->setFixedHeight(60);
    form->addRow(QStringLiteral("Motivos das Mudanças de Conciliação"), txtDescricao);
    (new QVBoxLayout(geral))->addWidget(dados);

    auto* historico = new QGroupBox(QStringLiteral("Histórico de Conciliações"), adicional);
    dgConcilManuais = new GradeDados(historico);
    dgConcilManuais->setObjectName(QStringLiteral("dgConcilManuais"));
    (new QVBoxLayout(historico))->addWidget(dgConcilManuais);
    (new QVBoxLayout(adicional))->addWidget(historico);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdDetalhe = new QPushButton(QStringLiteral("Recebimento"), this);
    cmdDetalhe->setObjectName(QStringLiteral("cmdDetalhe"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->setEnabled(false);
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    for (QPushButton* b : {cmdDetalhe, cmdAjuda, cmdSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstConcilManual, 1);
    layout->addLayout(botoes);
    resize(640, 360);

    // Entering the first field brings the general tab forward, and entering the history grid
    // brings the second tab forward.
    sbAoEntrar(txtUsusuario, [this] { sstConcilManual->setCurrentIndex(0); });
    sbAoEntrar(dgConcilManuais, [this] { sstConcilManual->setCurrentIndex(1); });
    connect(cmdDetalhe, &QPushButton::clicked, this, [this] { cmdDetalhe_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);

    move(cadastro::twips(200), cadastro::twips(200));
    protegido(FraseErro::Operacao, [&] { sbCarregaConcilManualDet(); });
    // Selected after the load, so the dialog opens on the general tab even when the load ended
    // early or moved the current tab.
    sstConcilManual->setCurrentIndex(0);
    // The item's detail belongs to another subsystem: without it the button leads nowhere.
    cmdDetalhe->setEnabled(fnFormRegistrado(formDoItem()) != nullptr);
}

QString frmConcilManual_Det::formDoItem()
{
    // Views 0 and 1, and any value other than 2 and 3, open the transaction detail.
    switch (gbytVisualizar) {
    case 2: return QStringLiteral("frmAjustes_Det");
    case 3: return QStringLiteral("frmRec_Det");
    default: return QStringLiteral("frmConcil_Det");
    }
}

QString frmConcilManual_Det::fnLegendaTipo(const QString& sCodigo)
{
    // Built once, on the first call; a code missing from the table, including an empty field,
    // yields an empty legend.
    static const QHash<QString, QString> legendas{
        {QStringLiteral("MV"), QStringLiteral("Movimento de Vendas")},
        {QStringLiteral("MF"), QStringLiteral("Movimento Financeiro")},
        {QStringLiteral("MB"), QStringLiteral("Movimento de Banco")},
        {QStringLiteral("LT"), QStringLiteral("Loja com TEF")},
        {QStringLiteral("EF"), QStringLiteral("Evento Futuro")},
    };
    return legendas.value(sCodigo);
}

QString frmConcilManual_Det::fnLegendaDivergencia(const QString& sCodigo)
{
    static const QHash<QString, QString> legendas{
        {QStringLiteral("VL"), QStringLiteral("Valor")},
        {QStringLiteral("VE"), QStringLiteral("Vencimento")},
        {QStringLiteral("TX"), QStringLiteral("Taxa")},
    };
    return legendas.value(sCodigo);
}

QString frmConcilManual_Det::fnComandoHistorico(int iVisualizar)
{
    // Each view keys its history differently: 0 by NSU, administrator and full date-time; 1 adds
    // gsNumParcelas; 2 uses the adjustment key with day-only dates; any other value uses the
    // receipt key. The number of blanks before each ", " differs per procedure.
    switch (iVisualizar) {
    case 0:
        return comando(QStringLiteral("CNC_HIST_CONCIL_MANUAL_TRANS"), 18,
                       {fnNumeroSQL(gsNSUAdm), fnAspas(gsCodAdm), fnAspas(diaHora(gdDataSelecao))});
    case 1:
        return comando(QStringLiteral("CNC_HIST_CONCIL_MANUAL_PARC"), 17,
                       {fnNumeroSQL(gsNSUAdm), fnAspas(gsCodAdm), fnAspas(diaHora(gdDataSelecao)),
                        fnNumeroSQL(gsNumParcelas)});
    case 2:
        return comando(QStringLiteral("CNC_HIST_CONCIL_MANUAL_AJ"), 15,
                       {fnAspas(gsCodAdm), fnAspas(gsAjNumeroRV), fnAspas(dia(gdDataSelecao)), fnAspas(dia(gdAjDataPag)),
                        fnNumeroSQL(gsAjLoja), fnAspas(gsAjIdentificador)});
    default: {
        // gsRecDataPag is text. When regional::paraData can read it, it is sent as dd/mm/yyyy;
        // when it cannot, the text is sent as it stands, quoted.
        const std::optional<QDateTime> pagamento = regional::paraData(gsRecDataPag);
        return comando(QStringLiteral("CNC_HIST_CONCIL_MANUAL_REC"), 16,
                       {fnAspas(gsRecAdm), fnAspas(pagamento ? dia(*pagamento) : gsRecDataPag), fnNumeroSQL(gsRecLoja)});
    }
    }
}

void frmConcilManual_Det::sbCarregaConcilManualDet()
{
    const QString cs = conexao();
    const ado::RecordsetPtr rs =
        goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CONCIL_MANUAL ") + fnNumeroSQL(gsIdConciliacao), cs);
    // A failed call, a closed recordset and no row all end here: the boxes stay empty, no history
    // is loaded and m_rsHistorico is left as it was, which cmdDetalhe_Click checks before reading.
    if (!rs || !rs->isOpen() || rs->eof()) {
        if (rs)
            rs->close();
        ui::msgBox(QStringLiteral("Não foi possível carregar o registro selecionado!\r\nO registro não foi encontrado na "
                                  "base de dados"),
                   ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    const QVariant dataIncl = rs->field(QStringLiteral("data_hora_incl"));
    // A null inclusion date leaves the date box empty instead of showing a default date.
    if (!dataIncl.isNull())
        txtDataConcil->setText(regional::formatDate(dataIncl.toDateTime(), QStringLiteral("dd/mm/yyyy")));
    txtUsusuario->setText(texto(*rs, QStringLiteral("Usuario_Incl")));
    txtJustificativa->setText(texto(*rs, QStringLiteral("just_desc")));
    txtDescricao->setText(texto(*rs, QStringLiteral("CMan_Descricao")));
    txtTipoConciliacao->setText(fnLegendaTipo(texto(*rs, QStringLiteral("TCon_Tipo_Conciliacao"))));
    txtTipoDivergencia->setText(fnLegendaDivergencia(texto(*rs, QStringLiteral("cman_status_dv"))));

    const QVariant status = rs->field(QStringLiteral("cman_status_conciliacao"));
    const ado::RecordsetPtr rsStatus = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs);
    // The status list is filtered to this code, and a code missing from CNC_CONS_SC is shown as
    // the raw code. A null status leaves the box empty, but the list is still fetched and closed.
    if (!status.isNull()) {
        const QString codigo = status.toString();
        rsStatus->setFilter(QStringLiteral("SC_Codigo = ") + fnAspas(codigo));
        txtStatusConcil->setText(rsStatus->eof() ? codigo : texto(*rsStatus, QStringLiteral("SC_Descricao")));
    }
    rsStatus->close();

    // The label follows gbytVisualizar: 0 and 1 show a transaction, 2 an adjustment, and any
    // higher value a receipt.
    cmdDetalhe->setText(gbytVisualizar <= 1 ? QStringLiteral("Transação")
                        : gbytVisualizar == 2 ? QStringLiteral("Ajuste")
                                              : QStringLiteral("Recebimento"));
    // Kept as a member rather than a local, because the grid shows it and cmdDetalhe_Click reads
    // its first row later.
    m_rsHistorico = goConexao->ExecutarSpSQL(fnComandoHistorico(gbytVisualizar), cs);
    dgConcilManuais->setDataSource(m_rsHistorico, {{QStringLiteral("Dt. Concil."), QStringLiteral("data_hora_incl"),
                                                    QStringLiteral("dd/mm/yy")},
                                                   {QStringLiteral("Usuário"), QStringLiteral("usuario_incl")},
                                                   {QStringLiteral("TC"), QStringLiteral("tcon_tipo_conciliacao")},
                                                   {QStringLiteral("SC"), QStringLiteral("cman_status_conciliacao")},
                                                   {QStringLiteral("Div."), QStringLiteral("cman_status_dv")},
                                                   {QStringLiteral("Justiticafiva"), QStringLiteral("just_desc")},
                                                   {QStringLiteral("Motivo"), QStringLiteral("cman_descricao")}});
    // The main recordset is closed only after every field has been read; the history stays open
    // for the grid.
    rs->close();
}

void frmConcilManual_Det::cmdDetalhe_Click()
{
    if (gbytVisualizar == 2) {
        // The adjustment detail shows gsAjDataPagReal as this adjustment's advance payment:
        // its own payment date when that differs from the forecast's, else nothing.
        gsAjDataPagReal.clear();
        const ado::RecordsetPtr& h = m_rsHistorico;
        // A missing column, or a null or closed recordset, gives -1, and an empty history leaves
        // nothing to compare; in both cases gsAjDataPagReal stays cleared. Only row 0 is read, and
        // dates are compared by day, so a difference only in the time of day counts as equal.
        const int pago = (h && h->isOpen()) ? h->fieldIndex(QStringLiteral("Aj_Data_Pagamento")) : -1;
        if (pago >= 0 && h->recordCount() > 0) {
            const QVariant dataPago = h->value(0, pago);
            if (!dataPago.isNull() && dataPago.toDate() != gdAjDataPag.date())
                gsAjDataPagReal = dia(dataPago.toDateTime());
        }
    }
    // For views other than 2, the globals set by the opener are handed over untouched.
    sbMostraForm(formDoItem());
}
