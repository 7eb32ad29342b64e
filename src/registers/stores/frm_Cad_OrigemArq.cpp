/*
 * Edits file origins: a name typed in the key box is looked up through CNC_CONS_OR, its row fills
 * the boxes on the "Configurações" tab and the weekday and grouping controls on the second tab,
 * and saving sends every field in one procedure call. The base form drives the flow and calls back
 * ler, preencher, limpar, validar, incluir, alterar and excluir. The three path boxes and the
 * grouping pair are not tied to a column, so preencher, limpar and comandoGravacao handle them by
 * hand. A radio group holds the grouping: its button ids 1 and 0 are the values read and written.
 * strCodigo, the located origin's code, keys alteration and deletion.
 */
#include "registers/stores/frm_Cad_OrigemArq.h"

#include "registers/stores/ApoioCampos.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/dialogs/frmDiretorio.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/regional/Regional.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;
using namespace cadlojas;

namespace {

// Passed only by comandoGravacao as the separator argument of comando; the deletion and every
// query use comando's own default.
const QString kSeparador = QStringLiteral("             , "); // as the origin writes have it

// The texts the base form shows for this register; the title of the required-field message is left
// empty and that message gives no focus of its own.
cadastro::Textos textosOrigem()
{
    cadastro::Textos t;
    t.caption = QStringLiteral("Cadastro de Origens de Arquivos");
    t.objectName = QStringLiteral("frm_Cad_OrigemArq_1");
    t.tituloObrigatorio.clear();
    t.obrigatorioDaFoco = false;
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    return t;
}

// Path boxes are made here, not by adicionarCaixa, because they carry no column; the base form
// neither fills nor clears them, so preencher and limpar do it. Each takes at most 100 characters.
QLineEdit* caixaCaminho(const QString& objectName)
{
    auto* caixa = new QLineEdit;
    caixa->setObjectName(objectName);
    caixa->setMaxLength(100);
    return caixa;
}

// A weekday is written as 1 when its box is checked and 0 otherwise, matching the value "1" each
// day box is registered with.
Arg dia(const QCheckBox* caixa)
{
    return Arg::numero(caixa->isChecked() ? 1 : 0);
}

} // namespace

frm_Cad_OrigemArq_1::frm_Cad_OrigemArq_1(QWidget* parent)
    : FormCadastro(textosOrigem(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    // The locating key is the origin's name, matched against OR_NOME; the row's Or_Codigo comes
    // with it.
    cadastro::ChaveCaixa nome;
    nome.objectName = QStringLiteral("txtNomeOrigem");
    nome.rotulo = QStringLiteral("Nome da Origem:");
    nome.maximo = 20;
    nome.coluna = QStringLiteral("OR_NOME");
    nome.colunaCodigo = QStringLiteral("Or_Codigo");
    nome.travaNaAlteracao = false; // a located origin's name can be changed
    txtNomeOrigem = adicionarChave(nome);

    SSTab1->setObjectName(QStringLiteral("tabCad"));
    SSTab1->setTabText(0, QStringLiteral("Configurações"));
    framCad->setObjectName(QStringLiteral("framCad1"));
    // The code box takes at most 2 characters and is filled from Or_Codigo like the other column
    // boxes.
    txtCodigo = adicionarCaixa(framCad, {QStringLiteral("txtCodigo"), QStringLiteral("Código:"), 2, QStringLiteral("Or_Codigo")});
    travar(txtCodigo); // an origin's code is fixed once it exists
    txtPathEntrada = caixaCaminho(QStringLiteral("txtPathEntrada"));
    cmdDirEntrada = fnBotaoProcurar(QStringLiteral("cmdDirEntrada"));
    vincular(framCad, fnLinhaComBotao(txtPathEntrada, cmdDirEntrada), QStringLiteral("Path de Entrada:"));
    txtPathSaida = caixaCaminho(QStringLiteral("txtPathSaida"));
    cmdDirSaida = fnBotaoProcurar(QStringLiteral("cmdDirSaida"));
    vincular(framCad, fnLinhaComBotao(txtPathSaida, cmdDirSaida), QStringLiteral("Path de Saida:"));
    txtSequencial = adicionarCaixa(framCad, {QStringLiteral("txtSequencial"), QStringLiteral("Último Sequencial:"), 9,
                                             QStringLiteral("Or_Sequencial")});
    txtNomeExec = adicionarCaixa(framCad, {QStringLiteral("txtNomeExec"), QStringLiteral("Executável:"), 40,
                                           QStringLiteral("Or_Nome_Executavel")});
    txtPathExec = caixaCaminho(QStringLiteral("txtPathExec"));
    cmdDigExec = fnBotaoProcurar(QStringLiteral("cmdDigExec"));
    vincular(framCad, fnLinhaComBotao(txtPathExec, cmdDigExec), QStringLiteral("Path do Executável:"));

    QGroupBox* grupo = adicionarAba(QStringLiteral("Agenda de Freqüência"), QStringLiteral("framCad3"));
    grupo->setTitle(QStringLiteral("Agrupamento"));
    optRede = new QRadioButton(QStringLiteral("Rede"));
    optRede->setObjectName(QStringLiteral("optRede"));
    optLoja = new QRadioButton(QStringLiteral("Loja"));
    optLoja->setObjectName(QStringLiteral("optLoja"));
    vincular(grupo, optRede);
    vincular(grupo, optLoja);
    // The ids given to the buttons are the grouping values: Rede is 1 and Loja is 0, so checkedId
    // can be written as it stands, or -1 when neither is checked.
    m_agrupamento = new QButtonGroup(this);
    m_agrupamento->addButton(optRede, 1);
    m_agrupamento->addButton(optLoja, 0);
    QGroupBox* frequencia = adicionarFrame(1, QStringLiteral("Freqüência"), QStringLiteral("framCad2"));
    const struct {
        QCheckBox** caixa;
        const char* nome;
        const char* texto;
        const char* coluna;
    } dias[] = {{&chkSegunda, "chkSegunda", "Segunda-Feira", "Or_Segunda"}, {&chkTerca, "chkTerca", "Terça-Feira", "Or_Terca"},
                {&chkQuarta, "chkQuarta", "Quarta-Feira", "Or_Quarta"},    {&chkQuinta, "chkQuinta", "Quinta-Feira", "Or_Quinta"},
                {&chkSexta, "chkSexta", "Sexta-Feira", "Or_Sexta"},        {&chkSabado, "chkSabado", "Sábado", "Or_Sabado"},
                {&chkDomingo, "chkDomingo", "Domingo", "Or_Domingo"}};
    // Each day box is tied to its column, so the base form fills and clears it without help from
    // preencher.
    for (const auto& d : dias)
        *d.caixa = adicionarMarca(frequencia, QString::fromUtf8(d.nome), QString::fromUtf8(d.texto),
                                  QString::fromUtf8(d.coluna), QStringLiteral("1"));

    // Sunday comes before Monday in the tab order although the day table starts on Monday.
    ordemDoFoco({txtNomeOrigem, txtCodigo, txtPathEntrada, cmdDirEntrada, txtPathSaida, cmdDirSaida, txtSequencial, txtNomeExec,
                 txtPathExec, cmdDigExec, chkDomingo, chkSegunda, chkTerca, chkQuarta, chkQuinta, chkSexta, chkSabado, optRede,
                 optLoja});
    // Focusing the code box or the Sunday box brings its tab forward, so keyboard moves never land
    // on a hidden control.
    sbMostraAbaAoFocar(txtCodigo, SSTab1, 0);
    sbMostraAbaAoFocar(chkDomingo, SSTab1, 1);
    // Leaving the sequence box with text that is not a number shows the message.
    sbExigeNumeroAoSair(txtSequencial, QStringLiteral("Você deve digitar um valor númerico!"), true);
    // Each browse button runs inside protegido, the same wrapper for all three.
    connect(cmdDirEntrada, &QPushButton::clicked, this, [this] { protegido([&] { procurarPasta(txtPathEntrada); }); });
    connect(cmdDirSaida, &QPushButton::clicked, this, [this] { protegido([&] { procurarPasta(txtPathSaida); }); });
    connect(cmdDigExec, &QPushButton::clicked, this, [this] { protegido([&] { procurarExecutavel(); }); });

    exigir(txtNomeOrigem, QStringLiteral("É necessário digitar o Nome da Origem!"));
    exigir(txtCodigo, QStringLiteral("É necessário digitar o Código Interno!"));
    exigir(
        [this] {
            txtNomeExec->setText(txtNomeExec->text().trimmed()); // kept trimmed in its box
            return txtNomeExec->text().isEmpty();
        },
        QStringLiteral("É necessário digitar o Nome do Executável!"));
    // Name duplicates go through ler, which sends the name as CNC_CONS_OR's second argument; code
    // duplicates send the code as its first argument with the name Null.
    duplicidade([this] { return existe(ler({txtNomeOrigem->text()})); },
                QStringLiteral("Já existe um Registro com esse Nome de Origem!"), txtNomeOrigem);
    duplicidade([this] { return existe(naBase(comando(QStringLiteral("CNC_CONS_OR"), {Arg::texto(txtCodigo->text()), Arg::nulo()}))); },
                QStringLiteral("Já existe um Registro com esse Código Interno!"), txtCodigo);

    optRede->setChecked(true); // a first save writes a grouping, as after every Cancelar
    SSTab1->setCurrentIndex(0);
    concluirCarga();
}

ado::RecordsetPtr frm_Cad_OrigemArq_1::ler(const QStringList& chave)
{
    // CNC_CONS_OR takes the code, then the name; only the name is given here. An empty key list
    // sends an empty name.
    return naBase(comando(QStringLiteral("CNC_CONS_OR"), {Arg::nulo(), Arg::texto(chave.value(0))}));
}

cadastro::FormBusca* frm_Cad_OrigemArq_1::criarBusca()
{
    cadastro::ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_OrigemArq_2");
    c.caption = QStringLiteral("Localizar Cadastros de Origens de Arquivos");
    c.grade = QStringLiteral("dgAdm");
    c.colunas = {{QStringLiteral("Código"), QStringLiteral("Or_Codigo")},
                 {QStringLiteral("Nome da Origem"), QStringLiteral("Or_Nome")},
                 {QStringLiteral("Sequencial"), QStringLiteral("Or_Sequencial")}};
    c.camposChave = {QStringLiteral("OR_NOME")};
    c.listar = [] { return naBase(comando(QStringLiteral("CNC_CONS_OR"), {Arg::nulo(), Arg::nulo()})); };
    c.textoSelecionar = QStringLiteral("&Selecionar");
    c.avisoVazio = QStringLiteral("Não existem registros!");
    c.trataErroCarga = true;
    // Choosing a row in the search stores its OR_NOME in strKey, the only key column.
    return new cadastro::FormBusca(std::move(c), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

// A Null grouping shows neither option; any other value than 0 is "Rede".
void frm_Cad_OrigemArq_1::agrupamento(const QVariant& valor)
{
    // Exclusivity is lifted so both buttons can end up unchecked, which an exclusive group
    // refuses. Examples: Null clears both, 0 checks Loja, 5 checks Rede.
    m_agrupamento->setExclusive(false);
    optRede->setChecked(!valor.isNull() && valor.toLongLong() != 0);
    optLoja->setChecked(!valor.isNull() && valor.toLongLong() == 0);
    m_agrupamento->setExclusive(true);
}

void frm_Cad_OrigemArq_1::preencher(const ado::Recordset& linha)
{
    // The base call fills the column-bound boxes; the paths and grouping follow because they have
    // no column.
    FormCadastro::preencher(linha);
    txtPathEntrada->setText(regional::textoValor(linha.field(QStringLiteral("Or_Path_Entrada"))));
    txtPathSaida->setText(regional::textoValor(linha.field(QStringLiteral("Or_Path_Saida"))));
    txtPathExec->setText(regional::textoValor(linha.field(QStringLiteral("Or_Path_Executavel"))));
    agrupamento(linha.field(QStringLiteral("Or_Loja")));
    SSTab1->setCurrentIndex(0);
}

void frm_Cad_OrigemArq_1::limpar()
{
    FormCadastro::limpar();
    for (QLineEdit* caixa : {txtPathEntrada, txtPathSaida, txtPathExec})
        caixa->clear();
    // A cleared form shows Rede, so a save straight after limpar writes the grouping 1.
    agrupamento(1);
    SSTab1->setCurrentIndex(0);
}

void frm_Cad_OrigemArq_1::aoAdicionar()
{
    SSTab1->setCurrentIndex(0);
}

bool frm_Cad_OrigemArq_1::validar()
{
    // The executable's path ends with its name, in any case of letters.
    const QString nome = txtNomeExec->text();
    // Compares the path's tail of the name's length, ignoring case: "C:\Carga\CARGA.EXE" with the
    // name "carga.exe" passes; a path ending in "Carga.bat" fails.
    if (txtPathExec->text().right(nome.size()).compare(nome, Qt::CaseInsensitive) != 0) {
        ui::msgBox(QStringLiteral("O executável não foi devidamente informado no path!"), ui::Buttons::Ok, ui::Icon::Information);
        SSTab1->setCurrentIndex(0);
        txtNomeExec->setFocus();
        return false;
    }
    // A name changed in alteration stays unique.
    if (intModo == 2) {
        const ado::RecordsetPtr mesmoNome = ler({txtNomeOrigem->text()});
        // A row with this name passes only when it is the origin being altered, that is when its
        // Or_Codigo equals strCodigo.
        if (existe(mesmoNome) && regional::textoValor(mesmoNome->field(QStringLiteral("Or_Codigo"))) != strCodigo) {
            ui::msgBox(QStringLiteral("Já existe um Registro com esse Nome de Origem!"), ui::Buttons::Ok, ui::Icon::Exclamation,
                       QStringLiteral("Atenção!"));
            sbSelecionaTexto(txtNomeOrigem);
            return false;
        }
    }
    return true;
}

void frm_Cad_OrigemArq_1::procurarPasta(QLineEdit* caixa)
{
    // The dialog opens at the box's current text; a cancel returns nothing and leaves the box as
    // it was.
    if (const std::optional<QString> pasta = frmDiretorio::escolhe(caixa->text()))
        caixa->setText(*pasta);
}

void frm_Cad_OrigemArq_1::procurarExecutavel()
{
    if (const std::optional<QString> arquivo = fnEscolheArquivo(this, QString(), QString(), txtPathExec->text()))
        txtPathExec->setText(*arquivo);
}

QString frm_Cad_OrigemArq_1::comandoGravacao(const QString& procedimento) const
{
    // Sends the arguments in the order the procedure reads them: code, name, both paths, sequence,
    // Monday to Sunday, grouping, executable name and path. Alteration sends strCodigo because the
    // code box is locked. A sequence that is not a whole number goes as 0; no checked grouping
    // goes as Null.
    const int grupo = m_agrupamento->checkedId(); // -1: neither option
    return comando(procedimento,
                   {Arg::texto(intModo == 2 ? strCodigo : txtCodigo->text()), Arg::texto(txtNomeOrigem->text()),
                    Arg::texto(txtPathEntrada->text()), Arg::texto(txtPathSaida->text()),
                    Arg::numero(fnNumeroInteiro(txtSequencial->text()).value_or(0)), dia(chkSegunda), dia(chkTerca),
                    dia(chkQuarta), dia(chkQuinta), dia(chkSexta), dia(chkSabado), dia(chkDomingo),
                    grupo < 0 ? Arg::nulo(QStringLiteral("Null")) : Arg::numero(grupo),
                    Arg::texto(txtNomeExec->text()), Arg::texto(txtPathExec->text())},
                   kSeparador);
}

void frm_Cad_OrigemArq_1::incluir()
{
    naBase(comandoGravacao(QStringLiteral("SP_CNC_ORIGEM_ARQUIVO_INC")));
}

void frm_Cad_OrigemArq_1::alterar()
{
    naBase(comandoGravacao(QStringLiteral("SP_CNC_ORIGEM_ARQUIVO_ALT")));
}

void frm_Cad_OrigemArq_1::excluir()
{
    // Deletion sends only the located origin's code, strCodigo.
    naBase(comando(QStringLiteral("SP_CNC_ORIGEM_ARQUIVO_EXC"), {Arg::texto(strCodigo)}));
}
