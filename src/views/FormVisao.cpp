/*
 * Builds the window shared by the management views: filters for administrator, store, base date
 * and adjustments above a read-only grid and a one-panel status bar. The constructor lays it out
 * from a Desenho, wires the buttons and calls Form_Load to fill both lists. filtro turns the
 * controls into a FiltroVisao for the ConsultaVisoes statements. mostraGrade binds a result to the
 * grid and exporta writes that result to a file. parametrosComuns and imprime pass the same
 * filters to a report.
 */
#include "views/FormVisao.h"

#include "platform/clock/Clock.h"
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/Artwork.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/LoginState.h"
#include "shell/cadastro/FormCadastro.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/mdi/OpenForms.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/MolduraLista.h"
#include "views/Valor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace visoes {

// Throws run-time error 13 (Type mismatch) when the code, after regional::apara, does not parse as
// a 64-bit integer.
qint64 numeroLoja(const QString& codigo)
{
    bool ok = false;
    const qint64 numero = regional::apara(codigo).toLongLong(&ok);
    if (!ok)
        throw RunTimeError(13, QStringLiteral("FormVisao"), QStringLiteral("Type mismatch"));
    return numero;
}

ColunaGrade colunaValor(const QString& titulo, const QString& campo, int largura)
{
    // The aggregate order is title, field, empty format and width; mostra then replaces the format
    // with textoGradeValor.
    ColunaGrade c{titulo, campo, {}, largura};
    c.mostra = textoGradeValor;
    return c;
}

ColunaExportacao exportaValor(const QString& rotulo, const QString& campo)
{
    // Reads the named field of the current row: null gives empty text, and any other value goes
    // through Valor::deUnidades and its export form.
    return {rotulo, campo, [campo](const ado::Recordset& rs) {
                const QVariant v = rs.field(campo);
                return v.isNull() ? QString() : Valor::deUnidades(v.toLongLong()).exportacao();
            }};
}

} // namespace visoes

using namespace visoes;

// CustomizeWindowHint with only title and close hints leaves the window without minimize and
// maximize buttons.
FormVisao::FormVisao(const Desenho& desenho, std::vector<ColunaGrade> colunas, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dcAdmin(new ComboDados(this))
    , dcLoja(new ComboDados(this))
    , dtpData(new QDateEdit(this))
    , chkAjustes(new QCheckBox(QStringLiteral("Considerar Ajustes"), this))
    , dgCons(new GradeDados(this))
    , stBar(new QStatusBar(this))
    , m_colunas(std::move(colunas))
{
    setObjectName(QLatin1String(desenho.nome));
    setWindowTitle(desenho.caption);
    dcAdmin->setObjectName(QStringLiteral("dcAdmin"));
    dcLoja->setObjectName(QStringLiteral("dcLoja"));
    dtpData->setObjectName(QLatin1String(desenho.data));
    // Year-only designs show and edit just the year and have no calendar; the date still keeps its
    // day and month.
    dtpData->setDisplayFormat(desenho.soAno ? QStringLiteral("yyyy") : QStringLiteral("dd/MM/yyyy"));
    dtpData->setCalendarPopup(!desenho.soAno);
    chkAjustes->setObjectName(QStringLiteral("chkAjustes"));
    chkAjustes->setChecked(true);
    dgCons->setObjectName(QStringLiteral("dgCons"));
    // The grid answers none of its events: a header click leaves the rows, and the "Total: "
    // row that closes them, in the order the search gave them, for the export too.
    dgCons->horizontalHeader()->setSectionsClickable(false);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    m_painel = moldura::paineis(stBar, 1).at(0);

    cmdLocalizar = moldura::botao(this, QString(), "cmdLocalizar");
    cmdLocalizar->setToolTip(QStringLiteral("Localizar"));
    cmdLocalizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdImprime = moldura::botao(this, QString(), "cmdImprime");
    cmdImprime->setToolTip(QStringLiteral("Imprimir"));
    cmdImprime->setIcon(fnIconeImprimir());
    cmdLimpar = moldura::botao(this, QStringLiteral("&Limpar"), "cmdLimpar");
    // cmdExportar exists only for designs that export; otherwise it stays null, and the button
    // loop and the connect below skip it.
    if (desenho.exporta)
        cmdExportar = moldura::botao(this, QStringLiteral("&Exportar"), "cmdExportar");
    cmdAjuda = moldura::botao(this, QStringLiteral("&Ajuda"), "cmdAjuda");
    cmdAjuda->setEnabled(false);
    cmdSair = moldura::botao(this, QStringLiteral("Sai&r"), "cmdSair");

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* grade = new QGridLayout(filtros);
    grade->addWidget(new QLabel(QStringLiteral("Administradora:"), filtros), 0, 0);
    grade->addWidget(dcAdmin, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Loja:"), filtros), 1, 0);
    grade->addWidget(dcLoja, 1, 1);
    grade->addWidget(new QLabel(desenho.rotuloData, filtros), 2, 0);
    grade->addWidget(dtpData, 2, 1, Qt::AlignLeft);
    grade->addWidget(chkAjustes, 2, 2);
    grade->setColumnStretch(1, 1);
    auto* localizar = new QVBoxLayout;
    localizar->addWidget(cmdLocalizar);
    localizar->addWidget(cmdImprime);
    localizar->addStretch(1);
    grade->addLayout(localizar, 0, 3, 3, 1);

    auto* lista = new QGroupBox(desenho.caption, this);
    (new QVBoxLayout(lista))->addWidget(dgCons);
    auto* rodape = new QGroupBox(this);
    auto* botoes = new QHBoxLayout(rodape);
    botoes->addStretch(1);
    for (QPushButton* b : {cmdLimpar, cmdExportar, cmdAjuda, cmdSair})
        if (b)
            botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtros);
    layout->addWidget(lista, 1);
    layout->addWidget(rodape);
    layout->addWidget(stBar);
    resize(860, 560);

    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { cmdLocalizar_Click(); });
    connect(cmdImprime, &QPushButton::clicked, this, [this] { cmdImprime_Click(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { cmdLimpar_Click(); });
    if (cmdExportar)
        connect(cmdExportar, &QPushButton::clicked, this, [this] { cmdExportar_Click(); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
    Form_Load();
}

void FormVisao::Form_Load()
{
    dtpData->setDate(appclock::now().date());
    protegido(FraseErro::CargaTela, [&] {
        const ado::RecordsetPtr adm = fnAdministradorasDoUsuario();
        const ado::RecordsetPtr lojas =
            goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL"), fnStrConexao(gsSistema, false));
        dcLoja->setRowSource(lojas, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
        dcAdmin->setRowSource(adm, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    });
    sbContaFormAberto(this);
}

FiltroVisao FormVisao::filtro(bool comLista) const
{
    FiltroVisao f;
    f.adm = dcAdmin->boundText();
    // An empty store means no store filter. Otherwise the code is converted, which throws for a
    // non-numeric code, and the hierarchy is looked up only when comLista asks for it.
    if (!dcLoja->boundText().isEmpty()) {
        f.loja = numeroLoja(dcLoja->boundText());
        if (comLista)
            f.listaLojas = regional::apara(fnHierarquiaLoja(qint32(*f.loja), false));
    }
    f.ajustes = chkAjustes->isChecked();
    f.data = dtpData->date();
    // The administrator is copied into the lambda, so each alias asked for later gets
    // fnRestricaoAdm with the administrator chosen at this moment.
    const QString adm = f.adm;
    f.restricao = [adm](const QString& alias) { return fnRestricaoAdm(alias, adm); };
    return f;
}

QString FormVisao::nomeAdmin() const
{
    // A name is given only when a key is bound, so an unchosen list reports "" rather than
    // leftover text.
    return dcAdmin->boundText().isEmpty() ? QString() : dcAdmin->currentText();
}

QString FormVisao::nomeLoja() const
{
    return dcLoja->boundText().isEmpty() ? QString() : dcLoja->currentText();
}

QString FormVisao::anoBase() const
{
    return QStringLiteral("%1").arg(dtpData->date().year(), 4, 10, QLatin1Char('0'));
}

QString FormVisao::textoContagem(int linhas)
{
    return QStringLiteral("Total de reg.: ") + regional::formatNumber(linhas, QStringLiteral("#,##0"));
}

void FormVisao::mostraGrade(ado::RecordsetPtr rs, const QString& painel)
{
    m_grade = std::move(rs);
    dgCons->setDataSource(m_grade, m_colunas);
    dgCons->setVisible(true);
    // Passing false lets an empty result show the "Nenhum Registro" message; the panel text is set
    // afterwards either way.
    VerificaRecordset(false);
    m_painel->setText(painel);
}

bool FormVisao::VerificaRecordset(bool limpando)
{
    // True only for an open recordset with at least one row: BOF and EOF set together mean empty.
    // limpando silences the message.
    if (!m_grade || !m_grade->isOpen())
        return false;
    if (!(m_grade->bof() && m_grade->eof()))
        return true;
    if (!limpando)
        ui::msgBox(QStringLiteral("Nenhum Registro foi encontrado!"), ui::Buttons::Ok, ui::Icon::Information);
    return false;
}

void FormVisao::cmdLimpar_Click()
{
    dcAdmin->limpa();
    dcLoja->limpa();
    chkAjustes->setChecked(true);
    // semResultado drops the result first, so the following check finds no recordset and returns
    // false at once.
    semResultado();
    VerificaRecordset(true);
}

void FormVisao::semResultado()
{
    m_grade.reset();
    dgCons->setDataSource(nullptr);
    m_painel->setText(textoContagem(0));
}

void FormVisao::exporta(const std::vector<ColunaExportacao>& colunas)
{
    protegido(FraseErro::Operacao, [&] {
        const ado::RecordsetPtr& rs = dgCons->dataSource();
        // The recordset comes from the grid, not from m_grade; an absent, closed or empty one only
        // shows a message.
        if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
            ui::msgBox(QStringLiteral("Nenhum registro selecionado!"), ui::Buttons::Ok, ui::Icon::Information);
            return;
        }
        if (fnPedeArquivoExportacao(QStringLiteral("Conciliação/Movimento de Vendas"))) {
            sbGravaArquivoExportacao(gsArqExportacao, *rs, colunas, FormaExportacao::Aspas);
            rs->moveFirst();
        }
    });
}

std::vector<std::pair<QString, QString>> FormVisao::parametrosComuns(const QString& nomeData, const QString& data) const
{
    const QString p = fnPrefixoParametro(fnStrConexao(gsSistema, false));
    const QString loja = dcLoja->boundText();
    const QString adm = dcAdmin->boundText();
    // Every key except the two name keys carries the connection's parameter prefix. -1 means no
    // store or no administrator, and adjustments are 1 or 0. Store 12, no administrator and
    // adjustments on give LOJA 12, ADMINISTRADORA -1, INCLUI_AJUSTES 1.
    return {
        {p + QStringLiteral("LOJA"), loja.isEmpty() ? QStringLiteral("-1") : QString::number(numeroLoja(loja))},
        {p + nomeData, data},
        {p + QStringLiteral("ADMINISTRADORA"), adm.isEmpty() ? QStringLiteral("-1") : adm},
        {p + QStringLiteral("INCLUI_AJUSTES"), chkAjustes->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("@NOME_ADMIN"), nomeAdmin()},
        {QStringLiteral("@NOME_LOJA"), nomeLoja()},
    };
}

void FormVisao::imprime(const QString& relatorio, const QString& titulo,
                        const std::vector<std::pair<QString, QString>>& parametros, const QString& sql)
{
    const QString conexao = fnConexaoRelatorioDSN();
    const QString sufixo = fnSufixoBanco(fnStrConexao(gsSistema, false));
    ReportControl* controle = cadastro::controleRelatorio(this);
    controle->reset();
    controle->setWindowTitle(titulo);
    controle->setReportFileName(programPath(QStringLiteral("Relatorios/") + relatorio + sufixo + QStringLiteral(".rpt")));
    for (std::size_t i = 0; i < parametros.size(); ++i)
        controle->setParameterFields(int(i), parametros[i].first + QLatin1Char(';') + parametros[i].second + QStringLiteral(";true"));
    controle->setSqlQuery(sql);
    controle->setWindowState(ReportControl::Maximized);
    controle->setConnect(conexao);
    controle->setAction(ReportControl::kActionRun);
}

void FormVisao::keyPressEvent(QKeyEvent* evento)
{
    // fnTeclaConsulta gets first claim on each key together with cmdLocalizar; only keys it
    // declines reach the default handling.
    if (!fnTeclaConsulta(this, evento, cmdLocalizar))
        QWidget::keyPressEvent(evento);
}

void FormVisao::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // m_posicionado lets sbFixaJanelaConsulta run only on the first show.
    if (m_posicionado)
        return;
    m_posicionado = true;
    sbFixaJanelaConsulta(this);
}
