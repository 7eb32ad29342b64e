/*
 * Shows the details of the parcel at the current row of the owning frmConcil_Det's rsParc, on two
 * tabs, and opens manual conciliation for it. montaTela creates every box and check box through
 * m_caixas under an object name. sbCarregaDados looks them up again with caixa and marca by the
 * same names, so the names in both places must match. sbCarregaDados reads the parcel columns,
 * then calls stored procedures keyed by sNSUAdmin, sCodAdmin and dDataTransacao for export files,
 * status descriptions, origin file names and manual justifications; these members must be set
 * before it runs. The constructor only builds the screen, and the fields are empty until
 * sbCarregaDados runs. cmdConciliar_Click runs frmConcilManual modally, asks the owner to reload,
 * moves rsParc back to the same parcel number and loads again.
 */
#include "concil/frmParcDet.h"

#include "access/VerificaAcesso.h"
#include "concil/frmConcil_Det.h"
#include "manual/frmConcilManual.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/FocoAbas.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>
#include <utility>

namespace {

// Every procedure in this file runs on this connection string built from gsSistema.
QString conexao()
{
    return fnStrConexao(gsSistema, false);
}

// True only for an open recordset that sits on a row; null, closed, BOF and EOF all give false.
bool temLinha(const ado::RecordsetPtr& rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

// Null and blank columns both come out empty, and sbCarregaDados treats empty as "not present".
QString aparado(const QVariant& valor)
{
    return valor.isNull() ? QString() : regional::apara(regional::textoValor(valor));
}

// Built once on first use; each entry gives a header, a field name, an empty third member and a
// width, and the last column has no header.
const std::vector<ColunaGrade>& colunasSaida()
{
    static const std::vector<ColunaGrade> lista = {
        {QStringLiteral("Arq. Exportação"), QStringLiteral("ArqS_Nome_Exportacao"), {}, 140},
        {QStringLiteral("Seq"), QStringLiteral("AExp_Sequencial"), {}, 50},
        {QStringLiteral("Data Export."), QStringLiteral("Conc_Data_Transacao"), {}, 130},
        {QStringLiteral("Nome Arquivo"), QStringLiteral("AExp_Nome_Arquivo"), {}, 180},
        {QStringLiteral("Parcela"), QStringLiteral("CParc_Numero_Parcela"), {}, 60},
        {QString(), QStringLiteral("ArqS_Path_Executavel"), {}, 160},
    };
    return lista;
}

} // namespace

frmParcDet::frmParcDet(frmConcil_Det& detalhe, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_detalhe(detalhe)
{
    montaTela();
    new FocoAbas(this, Parcelas);
    connect(cmdConciliar, &QPushButton::clicked, this, &frmParcDet::cmdConciliar_Click);
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog opens on the "Resumo" tab.
    Parcelas->setCurrentIndex(0);
}

frmParcDet::~frmParcDet() = default;

void frmParcDet::montaTela()
{
    setObjectName(QStringLiteral("frmParcDet"));
    setWindowTitle(QStringLiteral("Detalhes da Parcela"));
    Parcelas = new QTabWidget(this);
    Parcelas->setObjectName(QStringLiteral("Parcelas"));
    auto* resumo = new QWidget;
    auto* conciliacao = new QWidget;
    Parcelas->addTab(resumo, QStringLiteral("Resumo"));
    Parcelas->addTab(conciliacao, QStringLiteral("Conciliação"));

    // For each name and label pair this appends a row: the label in column 0 and a box in column 1
    // spanning three columns. The box is registered in m_caixas under its name so caixa can find
    // it later.
    const auto linhas = [this](QGroupBox* frame, QGridLayout* g, std::initializer_list<std::pair<const char*, const char*>> itens) {
        for (const auto& [nome, rotulo] : itens) {
            const int r = g->rowCount();
            g->addWidget(new QLabel(QString::fromUtf8(rotulo), frame), r, 0);
            g->addWidget(m_caixas.novaCaixa(frame, nome), r, 1, 1, 3);
        }
    };

    auto* fraPrincipais = new QGroupBox(QStringLiteral("Dados Principais"), resumo);
    auto* gPrincipais = new QGridLayout(fraPrincipais);
    linhas(fraPrincipais, gPrincipais,
           {{"txtNSUAdm", "NSU Administradora:"}, {"txtNomeAdm", "Administradora:"}, {"txtNomeLoja", "Loja:"},
            {"txtDataTrans", "Data/Hora da Transação:"}, {"txtProduto", "Produto:"}, {"txtNumeroParcela", "Parcela:"},
            {"txtValorParcela", "Valor Parcela:"}, {"txtDataContabil", "Data Contab.:"}, {"txtDataRV", "Data RV:"}});
    auto* fraExportacao = new QGroupBox(QStringLiteral("Exportação"), resumo);
    auto* lExportacao = new QHBoxLayout(fraExportacao);
    lExportacao->addWidget(m_caixas.novaMarca(fraExportacao, "chkExportado", QStringLiteral("Registro Exportado")));
    auto* fraDadosExportacao = new QGroupBox(QStringLiteral("Dados Exportação"), resumo);
    auto* lDadosExportacao = new QVBoxLayout(fraDadosExportacao);
    lDadosExportacao->addWidget(new QLabel(QStringLiteral("Exportadores:"), fraDadosExportacao));
    dgSaida = new GradeDados(fraDadosExportacao);
    dgSaida->setObjectName(QStringLiteral("dgSaida"));
    dgSaida->horizontalHeader()->setSectionsClickable(false);
    lDadosExportacao->addWidget(dgSaida);
    auto* lResumo = new QVBoxLayout(resumo);
    lResumo->addWidget(fraPrincipais);
    lResumo->addWidget(fraExportacao);
    lResumo->addWidget(fraDadosExportacao, 1);

    auto* fraAdmin = new QGroupBox(QStringLiteral("Conciliações da Administradora"), conciliacao);
    auto* gAdmin = new QGridLayout(fraAdmin);
    // Each row gets a label, a status box, a "Do arquivo:" check box and a file box.
    // sbCarregaDados fills only the MF and MB rows.
    for (const auto& [rotulo, status, marca, arquivo] :
         {std::tuple{"Movimento de Vendas:", "txtConcMV", "chkOrMV", "txtArqMV"},
          std::tuple{"Movimento Financeiro:", "txtConcMF", "chkOrMF", "txtArqMF"},
          std::tuple{"Movimento do Banco:", "txtConcMB", "chkOrMB", "txtArqMB"},
          std::tuple{"Evento Futuro:", "txtConcEF", "chkOrEF", "txtArqEF"}}) {
        const int r = gAdmin->rowCount();
        gAdmin->addWidget(new QLabel(QString::fromUtf8(rotulo), fraAdmin), r, 0);
        gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, status), r, 1);
        gAdmin->addWidget(m_caixas.novaMarca(fraAdmin, marca, QStringLiteral("Do arquivo:")), r, 2);
        gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, arquivo), r, 3);
    }
    const int r = gAdmin->rowCount();
    gAdmin->addWidget(m_caixas.novaMarca(fraAdmin, "chkDVVe", QStringLiteral("Divergência no Vencimento")), r, 1);
    gAdmin->addWidget(new QLabel(QStringLiteral("Data calculada:"), fraAdmin), r, 2);
    gAdmin->addWidget(m_caixas.novaCaixa(fraAdmin, "txtDataCalculada"), r, 3);
    auto* lConciliacao = new QVBoxLayout(conciliacao);
    lConciliacao->addWidget(fraAdmin);
    // This creates txtJustMF, txtDescMF, txtUsuMF and the MB set; sbCarregaDados builds the same
    // names from TCon_Tipo_Conciliacao.
    for (const char* tipo : {"MF", "MB"}) {
        auto* frame = new QGroupBox(qstrcmp(tipo, "MF") == 0 ? QStringLiteral("Movimento Financeiro")
                                                                : QStringLiteral("Movimento do Banco"),
                                    conciliacao);
        auto* g = new QGridLayout(frame);
        const QByteArray t(tipo);
        // The byte arrays hold the composed names alive while linhas uses their constData
        // pointers.
        const QByteArray just = "txtJust" + t, desc = "txtDesc" + t, usu = "txtUsu" + t;
        linhas(frame, g, {{just.constData(), "Justificativa:"}, {desc.constData(), "Descrição:"}, {usu.constData(), "Usuário:"}});
        lConciliacao->addWidget(frame);
    }
    lConciliacao->addStretch();

    cmdConciliar = new QPushButton(QStringLiteral("&Manual"), this);
    cmdConciliar->setObjectName(QStringLiteral("cmdConciliar"));
    cmdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    cmdAjuda->setEnabled(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {cmdConciliar, cmdSair, cmdAjuda}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Parcelas, 1);
    layout->addLayout(botoes);
    resize(620, 520);
}

void frmParcDet::sbCarregaDados()
{
    const QString cs = conexao();
    // Without rsParc there is no parcel row to read, so this throws before anything is shown.
    if (!m_detalhe.rsParc)
        throw RunTimeError(91, QStringLiteral("frmParcDet"), QStringLiteral("Object variable or With block variable not set"));
    const ado::Recordset& p = *m_detalhe.rsParc;
    const auto coluna = [&p](const char* nome) { return p.field(QLatin1String(nome)); };
    ado::RecordsetPtr exportacoes;
    ado::RecordsetPtr consulta;

    const QVariant numero = coluna("CParc_Numero_Parcela");
    // A null parcel number leaves m_numeroParcela empty and disables "&Manual".
    m_numeroParcela = numero.isNull() ? std::nullopt : std::optional<qint32>(qint32(numero.toLongLong()));
    caixa(QStringLiteral("txtNumeroParcela"))
        ->setText(numero.isNull() ? QString()
                                  : regional::textoValor(numero) + u'/' + m_detalhe.caixa(QStringLiteral("txtNumeroParc"))->text());
    cmdConciliar->setEnabled(m_numeroParcela.has_value());
    const QVariant valor = coluna("CParc_Valor_Parcela");
    caixa(QStringLiteral("txtValorParcela"))->setText(regional::textoValor(valor));
    const QVariant contabil = coluna("CParc_Data_Contabil");
    // m_dataContabil changes only when the column is not null, so a reload over a null keeps the
    // earlier date.
    if (!contabil.isNull()) {
        caixa(QStringLiteral("txtDataContabil"))->setText(regional::textoValor(contabil));
        m_dataContabil = contabil.toDateTime().date();
    }
    const QVariant dataRV = coluna("CParc_Data_RV");
    if (!dataRV.isNull())
        caixa(QStringLiteral("txtDataRV"))->setText(regional::textoValor(dataRV));

    // After trimming, an empty flag means "not exported" and an empty id or code means "no origin"
    // or "no status".
    sFlagExportado = aparado(coluna("CParc_Flag_Exportado"));
    sCParc_AProc_Origem_Banco = aparado(coluna("CParc_AProc_Origem_Banco"));
    sCParc_AProc_Origem_Financ = aparado(coluna("CParc_AProc_Origem_Financ"));
    sCParc_Conc_Admin_Mov_Banco = aparado(coluna("CParc_Conc_Admin_Mov_Banco"));
    sCParc_Conc_Admin_Mov_Financ = aparado(coluna("CParc_Conc_Admin_Mov_Financ"));

    // The NSU and the date-and-time text are shared by the export-file and manual-conciliation
    // calls.
    const QString nsu = fnNumeroSQL(sNSUAdmin);
    const QString dataHora = regional::formatDate(dDataTransacao, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    // Export files are queried only for an exported parcel; otherwise dgSaida keeps whatever
    // source it already had.
    if (!sFlagExportado.isEmpty()) {
        exportacoes = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ARQUIVOS_EXP_PARC ") + nsu
                                                   + QStringLiteral("                 , ") + fnAspas(sCodAdmin)
                                                   + QStringLiteral("                 , '") + dataHora + u'\'',
                                               cs);
        // m_rsSaida holds the recordset the grid reads from for as long as the form shows it.
        m_rsSaida = exportacoes;
        dgSaida->setDataSource(m_rsSaida, colunasSaida());
    }
    // Any non-blank flag value checks the box.
    marca(QStringLiteral("chkExportado"))->setChecked(!sFlagExportado.isEmpty());

    // One status list is read once and then filtered for each code. When no row matches, the raw
    // code is shown; for example, a code "X1" with no match displays "X1". The code is also stored
    // in the box's "tag" property.
    consulta = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_SC"), cs);
    for (const auto& [codigo, nome] : {std::pair{&sCParc_Conc_Admin_Mov_Financ, "txtConcMF"},
                                       std::pair{&sCParc_Conc_Admin_Mov_Banco, "txtConcMB"}}) {
        QLineEdit* status = caixa(QLatin1String(nome));
        if (codigo->isEmpty()) {
            status->clear();
            continue;
        }
        consulta->setFilter(QStringLiteral("SC_Codigo = ") + fnAspas(*codigo));
        status->setText(consulta->eof() ? *codigo : regional::textoValor(consulta->field(QStringLiteral("SC_Descricao"))));
        status->setProperty("tag", *codigo);
    }

    // For each origin id, the check box is set and the file name is looked up by id. consulta is
    // reused for the lookup and closed after each one.
    for (const auto& [id, nomeMarca, nomeArquivo] : {std::tuple{&sCParc_AProc_Origem_Financ, "chkOrMF", "txtArqMF"},
                                                     std::tuple{&sCParc_AProc_Origem_Banco, "chkOrMB", "txtArqMB"}}) {
        QLineEdit* arquivo = caixa(QLatin1String(nomeArquivo));
        if (id->isEmpty()) {
            arquivo->clear();
            continue;
        }
        marca(QLatin1String(nomeMarca))->setChecked(true);
        consulta = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_APROC_POR_ID ") + fnNumeroSQL(*id), cs);
        if (temLinha(consulta))
            arquivo->setText(regional::textoValor(consulta->field(QStringLiteral("AProc_Nome_Arquivo"))));
        if (consulta)
            consulta->close();
    }

    const QString divergencia = regional::textoValor(coluna("CParc_Status_DV_Pag"));
    const QVariant calculada = coluna("CParc_Data_Prev_Pag");
    // The divergence box is set only when the status is not blank, and it is checked only for the
    // value "X".
    if (!regional::apara(divergencia).isEmpty())
        marca(QStringLiteral("chkDVVe"))->setChecked(divergencia == QLatin1String("X"));
    if (!calculada.isNull())
        caixa(QStringLiteral("txtDataCalculada"))
            ->setText(regional::formatDate(calculada.toDateTime(), QStringLiteral("dd/mm/yyyy")));

    // The last argument is the parcel number, or the literal NULL when the parcel has none.
    consulta = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CMAN_PARC ") + nsu + QStringLiteral("       , ")
                                            + fnAspas(sCodAdmin) + QStringLiteral("       , '") + dataHora
                                            + QStringLiteral("'       , ")
                                            + (m_numeroParcela ? QString::number(*m_numeroParcela) : QStringLiteral("NULL")),
                                        cs);
    if (consulta && consulta->isOpen()) {
        // Rows of other types are skipped; when several rows share a type, the last one read fills
        // the boxes.
        for (consulta->moveFirst(); !consulta->eof(); consulta->moveNext()) {
            const QString tipo = regional::textoValor(consulta->field(QStringLiteral("TCon_Tipo_Conciliacao")));
            if (tipo != QLatin1String("MB") && tipo != QLatin1String("MF"))
                continue;
            caixa(QStringLiteral("txtJust") + tipo)->setText(regional::textoValor(consulta->field(QStringLiteral("just_desc"))));
            caixa(QStringLiteral("txtUsu") + tipo)->setText(regional::textoValor(consulta->field(QStringLiteral("Usuario_Incl"))));
            caixa(QStringLiteral("txtDesc") + tipo)->setText(regional::textoValor(consulta->field(QStringLiteral("CMan_Descricao"))));
        }
        consulta->close();
    }
}

void frmParcDet::cmdConciliar_Click()
{
    // The button is disabled in this case, but a click with no parcel number still returns here.
    if (!m_numeroParcela)
        return;
    if (!fnVerificaAcesso(gsUsuario, 4310, 0)) {
        ui::msgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
                   ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção"));
        return;
    }
    protegido(FraseErro::Operacao, [&] {
        const qint32 numero = *m_numeroParcela;
        // For example, "2/6" trims, finds the slash at index 1 and gives gsNumParcelas "6". Text
        // with no slash is used whole and untrimmed.
        gsModoConcil = QStringLiteral("U");
        const QString texto = caixa(QStringLiteral("txtNumeroParcela"))->text();
        const qsizetype barra = regional::apara(texto).indexOf(u'/');
        gsNumParcelas = barra < 0 ? texto : regional::apara(texto).mid(barra + 1);
        {
            // The inner block ends the dialog before the owner reloads.
            frmConcilManual dialogo(this);
            dialogo.lngNumParcela = numero;
            // A parcel with no contábil date starts at 1 January 1900, and the start date cannot
            // be changed.
            dialogo.dtpInicial->setDate(m_dataContabil.isValid() ? m_dataContabil : QDate(1900, 1, 1));
            dialogo.dtpInicial->setEnabled(false);
            dialogo.bParcela = true;
            dialogo.pbReload = &frmConcil_Det::bReload;
            ui::showModal(&dialogo);
        }
        // AtualizaDados can replace rsParc, so the pointer is checked again before the search.
        m_detalhe.AtualizaDados();
        if (!m_detalhe.rsParc)
            throw RunTimeError(91, QStringLiteral("frmParcDet"), QStringLiteral("Object variable or With block variable not set"));
        // Back to the same parcel in the fresh parcels; past the last one when it is gone,
        // and the reload then fails at its first column.
        ado::Recordset& parcelas = *m_detalhe.rsParc;
        for (parcelas.moveFirst(); !parcelas.eof(); parcelas.moveNext())
            if (parcelas.field(QStringLiteral("CParc_Numero_Parcela")).toLongLong() == numero)
                break;
        sbCarregaDados();
    });
}
