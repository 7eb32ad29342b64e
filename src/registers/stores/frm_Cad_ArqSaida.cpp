/*
 * The output-file register. On the shared register frame it lays out the export name as key, a
 * general-data tab, an execution group, and a document-types tab whose GradeTeclado lists every
 * card administrator as a row, with its hidden code beside it and one column per event. updEvento
 * sets how many event columns exist, and blnLocal decides whether the executable row is usable and
 * sent. Reading a row goes through ler and preencher, which also spreads each administrator's
 * stored ";" list over the event columns. incluir, alterar and excluir each send one transaction
 * holding the definition command and the document-type commands.
 */
#include "registers/stores/frm_Cad_ArqSaida.h"

#include "platform/error/RunTimeError.h"
#include "registers/stores/ApoioCampos.h"
#include "registers/stores/GradeTeclado.h"
#include "registers/stores/ListasCodigos.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frmDiretorio.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/regional/Regional.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;
using namespace cadlojas;

namespace {

// Upper bound of the event spinner, and the most codes one stored list may hold before preencher
// throws.
constexpr int kMaxEventos = 10;
constexpr int kColunaCodigo = 1; // the administrator's code, out of sight
// Grid columns: 0 holds the administrator's name, 1 its code, and events start at 2.
constexpr int kPrimeiroEvento = 2;

cadastro::Textos textosArqSaida()
{
    cadastro::Textos t;
    t.caption = QStringLiteral("Cadastro de Arquivos de Saida");
    t.objectName = QStringLiteral("frm_Cad_ArqSaida_1");
    t.tituloObrigatorio.clear();
    t.obrigatorioDaFoco = false;
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    t.relatorioTitulo = QStringLiteral("Cadastro de Arquivos de Saída (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_ARQUIVOS_SAIDA");
    return t;
}

// The exporter number as written: the box's whole number, NULL for 0; nothing when the box
// holds no whole number.
std::optional<Arg> numeroExportador(const QString& texto)
{
    bool ok = false;
    // " 12 " gives 12; "", "1.5" or "abc" give no number.
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // So "0" passes the required check but is written as NULL.
    return numero == 0 ? Arg::nulo() : Arg::numero(numero);
}

} // namespace

frm_Cad_ArqSaida_1::frm_Cad_ArqSaida_1(QWidget* parent)
    : FormCadastro(textosArqSaida(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    cadastro::ChaveCaixa nome;
    nome.objectName = QStringLiteral("txtNomeExport");
    nome.rotulo = QStringLiteral("Nome da Exportação:");
    nome.maximo = 25;
    nome.coluna = QStringLiteral("ArqS_Nome_Exportacao");
    txtNomeExport = adicionarChave(nome);

    SSTab1->setObjectName(QStringLiteral("tabCad"));
    framCad->setObjectName(QStringLiteral("framCad1"));
    framCad->setTitle(QStringLiteral("Dados Gerais"));
    txtDesc = adicionarCaixa(framCad, {QStringLiteral("txtDesc"), QStringLiteral("Descrição:"), 50, QStringLiteral("ArqS_Descricao")});
    txtNomeExec = adicionarCaixa(framCad, {QStringLiteral("txtNomeExec"), QStringLiteral("Nome do Executável:"), 20,
                                           QStringLiteral("ArqS_Nome_Executavel")});
    txtNumExec = adicionarCaixa(framCad, {QStringLiteral("txtNumExec"), QStringLiteral("Número do Executável:"), 5,
                                          QStringLiteral("ArqS_Num_Exportador")});
    txtSequencial = adicionarCaixa(framCad, {QStringLiteral("txtSequencial"), QStringLiteral("Ultimo Sequencial:"), 10,
                                             QStringLiteral("ArqS_Ultimo_Sequencial")});
    txtPathSaida = new QLineEdit;
    txtPathSaida->setObjectName(QStringLiteral("txtPathSaida"));
    txtPathSaida->setMaxLength(80);
    // Read-only: only the folder chooser behind cmdProcDir fills this box.
    txtPathSaida->setReadOnly(true);
    cmdProcDir = fnBotaoProcurar(QStringLiteral("cmdProcDir"));
    vincular(framCad, fnLinhaComBotao(txtPathSaida, cmdProcDir), QStringLiteral("Path de Saida:"));

    QGroupBox* execucao = adicionarFrame(0, QStringLiteral("Dados de Execução"), QStringLiteral("framCad2"));
    blnLocal = new QCheckBox(QStringLiteral("Executar o Processador Localmente"));
    blnLocal->setObjectName(QStringLiteral("blnLocal"));
    vincular(execucao, blnLocal);
    txtExec = new QLineEdit;
    txtExec->setObjectName(QStringLiteral("txtExec"));
    txtExec->setMaxLength(80);
    txtExec->setReadOnly(true);
    cmdProcExec = fnBotaoProcurar(QStringLiteral("cmdProcExec"));
    lblExec = new QLabel(QStringLiteral("Executável:"));
    lblExec->setObjectName(QStringLiteral("lblExec"));
    // The label is passed with the box and button so that aplicarLocal can disable all three
    // together.
    vincular(execucao, fnLinhaComBotao(txtExec, cmdProcExec, lblExec));

    QGroupBox* documentos = adicionarAba(QStringLiteral("Tipos de Documentos"), QStringLiteral("framTpDocumento"));
    // Starts at "0", the spinner's lowest value, before any event column exists.
    txtQtdEventos = new QLineEdit(QStringLiteral("0"));
    txtQtdEventos->setObjectName(QStringLiteral("txtQtdEventos"));
    txtQtdEventos->setMaxLength(2);
    txtQtdEventos->setReadOnly(true);
    updEvento = new QSpinBox;
    updEvento->setObjectName(QStringLiteral("updEvento"));
    updEvento->setRange(0, kMaxEventos);
    auto* contagem = new QWidget;
    auto* contagemLayout = new QHBoxLayout(contagem);
    contagemLayout->setContentsMargins(0, 0, 0, 0);
    contagemLayout->addWidget(txtQtdEventos);
    contagemLayout->addWidget(updEvento);
    contagemLayout->addStretch(1);
    vincular(documentos, contagem, QStringLiteral("Qtd. de Eventos:"));
    // Characters go only into event columns, with no length cap, and Delete does not empty a cell.
    flgTpDocumento = new GradeTeclado({kPrimeiroEvento, 0, false});
    flgTpDocumento->setObjectName(QStringLiteral("flgTpDocumento"));
    flgTpDocumento->setMinimumHeight(180);
    vincular(documentos, flgTpDocumento);

    sbMostraAbaAoFocar(txtDesc, SSTab1, 0);
    sbMostraAbaAoFocar(updEvento, SSTab1, 1);
    sbExigeNumeroAoSair(txtSequencial, QStringLiteral("Você deve digitar um valor númerico!"), false);
    // Each spinner change rebuilds the event columns to the new count.
    connect(updEvento, &QSpinBox::valueChanged, this, [this](int n) { protegido([&] { definirEventos(n); }); });
    connect(blnLocal, &QCheckBox::clicked, this, [this] { aplicarLocal(); });
    connect(cmdProcDir, &QPushButton::clicked, this, [this] { protegido([&] { procurarPasta(); }); });
    connect(cmdProcExec, &QPushButton::clicked, this, [this] { protegido([&] { procurarExecutavel(); }); });

    exigir(txtNomeExport, QStringLiteral("É necessário digitar o nome da Exportação!"));
    exigir(txtDesc, QStringLiteral("É necessário digitar a descrição da Exportação!"));
    // The check fails when the box holds no whole number, an empty box included.
    exigir([this] { return !numeroExportador(txtNumExec->text()); },
           QStringLiteral("É necessário digitar um valor numérico no número da Exportação!"));
    // The executable is required only when the processor runs locally.
    exigir([this] { return blnLocal->isChecked() && txtExec->text().trimmed().isEmpty(); },
           QStringLiteral("Você deve selecionar o Executável!"));
    // The name goes in the first argument of the listing command, with the other two as Null.
    duplicidade([this] { return existe(naBase(comando(QStringLiteral("CNC_CONS_ARQS"),
                                                      {Arg::texto(txtNomeExport->text()), Arg::nulo(), Arg::nulo()}))); },
                QStringLiteral("Já existe um Registro com esse Nome de Exportação!"), txtNomeExport);
    // Definitions without an executable name do not meet each other here.
    duplicidade(
        [this] {
            return !txtNomeExec->text().trimmed().isEmpty()
                && existe(naBase(comando(QStringLiteral("CNC_CONS_ARQS"),
                                         {Arg::nulo(), Arg::texto(txtNomeExec->text()), Arg::nulo()})));
        },
        QStringLiteral("Já existe um Registro com esse Nome de Executável!"), txtNomeExec);

    // Until definirEventos runs, the grid has only the name column and the hidden code column.
    flgTpDocumento->setColumnCount(kPrimeiroEvento);
    flgTpDocumento->setHorizontalHeaderLabels({QString(), QString()});
    flgTpDocumento->setColumnWidth(0, cadastro::twips(2000));
    flgTpDocumento->setColumnHidden(kColunaCodigo, true);
    SSTab1->setCurrentIndex(0);
    // Administrator rows are loaded once, here; limpar later drops the event columns but keeps
    // these rows.
    protegido([&] { carregarAdministradoras(); });
    // blnLocal starts unchecked, so the executable row starts disabled.
    aplicarLocal();
    concluirCarga();
}

// One grid row per card administrator, whatever the user, in the order the base gives.
void frm_Cad_ArqSaida_1::carregarAdministradoras()
{
    const ado::RecordsetPtr rs = naBase(comando(QStringLiteral("CNC_CONS_ADMIN"), {Arg::nulo(), Arg::nulo()}));
    // A null or closed recordset, or one with no records, leaves the grid without rows.
    for (int i = 0; rs && rs->isOpen() && i < rs->recordCount(); ++i) {
        const int linha = flgTpDocumento->rowCount();
        flgTpDocumento->insertRow(linha);
        flgTpDocumento->defineTexto(
            linha, 0, regional::textoValor(rs->value(i, rs->fieldIndex(QStringLiteral("Adm_Nome_Administradora")))).trimmed());
        flgTpDocumento->defineTexto(
            linha, kColunaCodigo, regional::textoValor(rs->value(i, rs->fieldIndex(QStringLiteral("Adm_Codigo_Admin")))).trimmed());
    }
    // The first cell is made current only when there is a row to hold it.
    if (flgTpDocumento->rowCount() > 0)
        flgTpDocumento->setCurrentCell(0, 0);
}

int frm_Cad_ArqSaida_1::eventos() const
{
    // Derived from the column count: 5 columns give 3 events.
    return flgTpDocumento->columnCount() - kPrimeiroEvento;
}

// The grid gets `quantos` event columns: new ones come empty, dropped ones take their codes.
void frm_Cad_ArqSaida_1::definirEventos(int quantos)
{
    txtQtdEventos->setText(QString::number(quantos));
    // Going from 3 events to 1 drops columns 3 and 4, along with the codes in their cells.
    flgTpDocumento->setColumnCount(kPrimeiroEvento + quantos);
    for (int k = 1; k <= quantos; ++k) {
        auto* cabecalho = new QTableWidgetItem(QStringLiteral("Evento ") + QString::number(k));
        cabecalho->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Every event column gets its header again on each call: k = 1 labels column 2 "Evento 1".
        flgTpDocumento->setHorizontalHeaderItem(kPrimeiroEvento + k - 1, cabecalho);
    }
}

void frm_Cad_ArqSaida_1::aplicarLocal()
{
    for (QWidget* w : {static_cast<QWidget*>(lblExec), static_cast<QWidget*>(txtExec), static_cast<QWidget*>(cmdProcExec)})
        w->setEnabled(blnLocal->isChecked());
}

void frm_Cad_ArqSaida_1::procurarPasta()
{
    // Cancelling the chooser leaves the current path as it was.
    if (const std::optional<QString> pasta = frmDiretorio::escolhe(txtPathSaida->text()))
        txtPathSaida->setText(*pasta);
}

void frm_Cad_ArqSaida_1::procurarExecutavel()
{
    const std::optional<QString> arquivo =
        fnEscolheArquivo(this, QStringLiteral("Procurar Processador de Arquivos de Exportação"),
                         QStringLiteral("Executáveis (*.exe);;Todos os arquivos (*)"), txtExec->text());
    if (arquivo)
        txtExec->setText(*arquivo);
}

ado::RecordsetPtr frm_Cad_ArqSaida_1::ler(const QStringList& chave)
{
    // Only the first key part is sent; an empty key list gives an empty text.
    return naBase(comando(QStringLiteral("SP_CNC_ARQUIVOS_SAIDA_CON"), {Arg::texto(chave.value(0))}));
}

cadastro::FormBusca* frm_Cad_ArqSaida_1::criarBusca()
{
    cadastro::ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_ArqSaida_2");
    c.caption = QStringLiteral("Localizar Cadastros de Arquivos de Saida");
    c.grade = QStringLiteral("dgAdm");
    c.colunas = {{QStringLiteral("Nome da Exportação"), QStringLiteral("ArqS_Nome_Exportacao")},
                 {QStringLiteral("Descrição"), QStringLiteral("ArqS_Descricao")},
                 {QStringLiteral("Nome do Executável"), QStringLiteral("ArqS_Nome_Executavel")},
                 {QStringLiteral("Path de Saida"), QStringLiteral("ArqS_Path_Saida")},
                 {QStringLiteral("Últ. Seq."), QStringLiteral("ArqS_Ultimo_Sequencial")}};
    c.camposChave = {QStringLiteral("ArqS_Nome_Exportacao")};
    c.listar = [] { return naBase(comando(QStringLiteral("CNC_CONS_ARQS"), {Arg::nulo(), Arg::nulo(), Arg::nulo()})); };
    c.textoSelecionar = QStringLiteral("&Selecionar");
    c.trataErroCarga = true;
    c.verificaAoAbrir = true;
    // Only the chosen row's first key field, the export name, is kept in strKey.
    return new cadastro::FormBusca(std::move(c), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

void frm_Cad_ArqSaida_1::preencher(const ado::Recordset& linha)
{
    // The base frame fills its own boxes first; the path, the executable, the file name and the
    // local flag are read here.
    FormCadastro::preencher(linha);
    txtPathSaida->setText(regional::textoValor(linha.field(QStringLiteral("ArqS_Path_Saida"))));
    txtExec->setText(regional::textoValor(linha.field(QStringLiteral("ArqS_Path_Executavel"))));
    strNomeArquivo = regional::textoValor(linha.field(QStringLiteral("ArqS_Nome_Arquivo")));
    const QVariant local = linha.field(QStringLiteral("ArqS_F_Proc_Local"));
    // A Null flag keeps the box's current state, and any nonzero value checks it. setChecked emits
    // no clicked signal, so aplicarLocal is called explicitly below.
    if (!local.isNull())
        blnLocal->setChecked(local.toLongLong() != 0);
    aplicarLocal();

    // Each administrator's codes into its row, the grid widened to the longest list.
    const ado::RecordsetPtr tipos = naBase(comando(QStringLiteral("CNC_CONS_ATDOC"), {Arg::texto(strCodigo)}));
    for (int i = 0; tipos && tipos->isOpen() && i < tipos->recordCount(); ++i) {
        const QString adm = regional::textoValor(tipos->value(i, tipos->fieldIndex(QStringLiteral("Adm_Codigo_Admin")))).trimmed();
        int alvo = -1;
        // Linear search of the hidden code column; the loop stops at the first match.
        for (int r = 0; r < flgTpDocumento->rowCount() && alvo < 0; ++r)
            if (flgTpDocumento->texto(r, kColunaCodigo).trimmed() == adm)
                alvo = r;
        // Types for an administrator who is not in the grid are skipped.
        if (alvo < 0)
            continue;
        // "A1;C3" gives two pieces; an empty list still gives one empty piece, so it opens at
        // least one event column.
        const QStringList pecas =
            regional::textoValor(tipos->value(i, tipos->fieldIndex(QStringLiteral("assoc_Tipo_documento")))).trimmed().split(u';');
        // More than kMaxEventos pieces raise error 380 naming updEvento, since the spinner could
        // not hold that count.
        if (pecas.size() > kMaxEventos)
            throw RunTimeError(380, QStringLiteral("updEvento"), QStringLiteral("Valor de propriedade inválido."));
        // Columns only grow while loading, so the grid ends as wide as the longest list, and
        // shorter rows keep empty cells on the right.
        if (pecas.size() > eventos())
            definirEventos(int(pecas.size()));
        for (int j = 0; j < pecas.size(); ++j)
            flgTpDocumento->defineTexto(alvo, kPrimeiroEvento + j, pecas[j]);
    }
    // The spinner is synced last; if this changes its value, valueChanged runs definirEventos with
    // the same count, which keeps the columns and their codes.
    updEvento->setValue(eventos());
    SSTab1->setCurrentIndex(0);
    sbSelecionaTexto(txtDesc);
}

void frm_Cad_ArqSaida_1::limpar()
{
    FormCadastro::limpar();
    txtPathSaida->clear();
    txtExec->clear();
    strNomeArquivo.clear();
    // setValue(0) emits nothing when the spinner already shows 0, so the next line drops the
    // columns explicitly.
    updEvento->setValue(0);
    definirEventos(0);
    SSTab1->setCurrentIndex(0);
    // setChecked emits no clicked signal, so the executable row is updated by hand.
    blnLocal->setChecked(false);
    aplicarLocal();
}

// One document-type command per administrator row with at least one code, top to bottom.
QStringList frm_Cad_ArqSaida_1::comandosTiposDocumento() const
{
    QStringList comandos;
    for (int r = 0; r < flgTpDocumento->rowCount(); ++r) {
        QStringList celulas;
        // Only event columns are read; the name and hidden code columns are not part of the list.
        for (int k = 0; k < eventos(); ++k)
            celulas << flgTpDocumento->texto(r, kPrimeiroEvento + k);
        const QString lista = listaTiposDocumento(celulas);
        // A row whose event cells are all blank sends no command.
        if (lista.isEmpty())
            continue;
        // Arguments: the administrator's code, the export name as typed, and the joined list, such
        // as "A1;C3".
        comandos << comando(QStringLiteral("SP_ASSOC_TIPO_DOCUMENTO_INC"),
                            {Arg::texto(flgTpDocumento->texto(r, kColunaCodigo)), Arg::texto(txtNomeExport->text()),
                             Arg::texto(lista)});
    }
    return comandos;
}

// The arguments of the insert and the change. A new definition starts at sequential 0 with
// an empty file name; a change writes the sequential box's whole number (0 when it holds
// none) and the file name read at Localizar.
std::vector<Arg> frm_Cad_ArqSaida_1::argumentos(bool alteracao) const
{
    // An insert always starts at 0; a change with "12" in the box sends 12, and one without a
    // whole number sends 0.
    const qint64 sequencial = alteracao ? fnNumeroInteiro(txtSequencial->text()).value_or(0) : 0;
    // The first argument is the located row's strCodigo on a change and the typed export name on
    // an insert.
    std::vector<Arg> args = {Arg::texto(alteracao ? strCodigo : txtNomeExport->text()),
                             Arg::texto(txtNomeExec->text()),
                             Arg::texto(alteracao ? strNomeArquivo : QString()),
                             Arg::texto(txtPathSaida->text()),
                             Arg::numero(sequencial),
                             Arg::texto(gsUsuario)};
    // Only the change carries strDataHoraAltr, so the insert has 10 arguments and the change 11,
    // with the later ones shifted by one.
    if (alteracao)
        args.push_back(Arg::texto(strDataHoraAltr));
    args.push_back(Arg::numero(blnLocal->isChecked() ? 1 : 0));
    // The executable path is sent only for a local processor; otherwise a Null argument takes its
    // place.
    args.push_back(blnLocal->isChecked() ? Arg::texto(txtExec->text()) : Arg::nulo(QStringLiteral("Null")));
    args.push_back(Arg::texto(txtDesc->text()));
    // A box without a whole number gives Null here, as 0 does.
    args.push_back(numeroExportador(txtNumExec->text()).value_or(Arg::nulo()));
    return args;
}

void frm_Cad_ArqSaida_1::incluir()
{
    // The definition is inserted before its document types, all in one transaction.
    QStringList comandos{comando(QStringLiteral("sp_CNC_Arquivos_Saida_inc"), argumentos(false))};
    comandos << comandosTiposDocumento();
    goConexao->ExecutarTransacaoSQL(comandos, fnStrConexao(gsSistema, false));
}

void frm_Cad_ArqSaida_1::alterar()
{
    // A change rewrites the definition, deletes every stored document type of the export name, and
    // then inserts the grid's rows again, so the grid replaces the stored lists whole.
    QStringList comandos{comando(QStringLiteral("sp_CNC_Arquivos_Saida_alt"), argumentos(true)),
                         comando(QStringLiteral("CNC_EX_ATDOC_POR_EXPORTACAO"), {Arg::texto(txtNomeExport->text().trimmed())})};
    comandos << comandosTiposDocumento();
    goConexao->ExecutarTransacaoSQL(comandos, fnStrConexao(gsSistema, false));
}

void frm_Cad_ArqSaida_1::excluir()
{
    // The document types are deleted before the definition they belong to, both in one
    // transaction.
    goConexao->ExecutarTransacaoSQL(
        {comando(QStringLiteral("CNC_EX_ATDOC_POR_EXPORTACAO"), {Arg::texto(txtNomeExport->text().trimmed())}),
         comando(QStringLiteral("SP_CNC_ARQUIVOS_SAIDA_EXC"), {Arg::texto(strCodigo), Arg::texto(strDataHoraAltr)})},
        fnStrConexao(gsSistema, false));
}
