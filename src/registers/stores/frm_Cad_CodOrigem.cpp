/*
 * Builds the origin-code register's edit form and its search form. The constructor sets up the
 * administrator and store combos as the key, a grid of codes with arrows beside it, and the
 * required-pair and duplicate checks. It then fills both combos and starts the grid with one empty
 * row. Rows are only appended or removed at the end, and a blank cell compacts the list. codigos
 * reads the grid back and mostrarCodigos rewrites it, never leaving it without a row. preencher
 * keeps the located pair in strCodAdm and lngNumLoja for alterar and excluir, while incluir takes
 * the pair from the combos.
 */
#include "registers/stores/frm_Cad_CodOrigem.h"

#include "registers/stores/GradeTeclado.h"
#include "registers/stores/ListasCodigos.h"
#include "registers/stores/SetasLinhas.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QHBoxLayout>
#include <QHeaderView>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;
using namespace cadlojas;

namespace {

const QString kSeparador = QStringLiteral("          , "); // as the origin-code writes have it

// Texts for the base form: no title on the required-field notice and obrigatorioDaFoco off, plus
// the report title and the report file name used for the visualization.
cadastro::Textos textosCodOrigem()
{
    cadastro::Textos t;
    t.caption = QStringLiteral("Cadastro de Códigos de Origem");
    t.objectName = QStringLiteral("frm_Cad_CodOrigem_1");
    t.tituloObrigatorio.clear();
    t.obrigatorioDaFoco = false;
    t.relatorioTitulo = QStringLiteral("Cadastro de Códigos de Origem (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_CODIGOS_DE_ORIGEM");
    return t;
}

// Every store, with all four parameters of the store query left null. The edit form's store combo
// and the search form's store filter both list it.
ado::RecordsetPtr lojas()
{
    return naBase(comando(QStringLiteral("CNC_CONS_LOJA"), {Arg::nulo(), Arg::nulo(), Arg::nulo(), Arg::nulo()}));
}

} // namespace

frm_Cad_CodOrigem_1::frm_Cad_CodOrigem_1(QWidget* parent)
    : FormCadastro(textosCodOrigem(), parent)
{
    // The combos are added in this order, so chave[0] and strKey1 are the administrator code and
    // chave[1] and strKey2 are the store number.
    dcAdmin = adicionarChaveCombo({QStringLiteral("dcAdmin"), QStringLiteral("Administradora:"),
                                   QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"),
                                   QStringLiteral("Adm_Codigo_Admin")});
    dcLoja = adicionarChaveCombo({QStringLiteral("dcLoja"), QStringLiteral("Loja:"), QStringLiteral("Loj_Nome_Loja"),
                                  QStringLiteral("Loj_Numero_Loja"), QStringLiteral("Loj_Numero_Loja")});

    flgOrigem = new GradeTeclado({1, 15, true});
    flgOrigem->setObjectName(QStringLiteral("flgOrigem"));
    updOrigem = new SetasLinhas;
    updOrigem->setObjectName(QStringLiteral("updOrigem"));
    // No label beside the arrows: they are heard by the codes whose rows they add and remove.
    updOrigem->setAccessibleName(QStringLiteral("Código de Origem"));
    // The arrows share one row widget with the grid. The grid's stretch is 1 and the arrows' is 0,
    // so the grid takes all the spare width and the arrows stay at its top.
    auto* grade = new QWidget;
    auto* gradeLayout = new QHBoxLayout(grade);
    gradeLayout->setContentsMargins(0, 0, 0, 0);
    gradeLayout->addWidget(flgOrigem, 1);
    gradeLayout->addWidget(updOrigem, 0, Qt::AlignTop);
    vincular(framCad, grade);
    // A cell left blank compacts the whole list at once, running inside protegido.
    connect(flgOrigem, &GradeTeclado::celulaVazia, this, [this] { protegido([&] { sbCompactaGridOrigem(); }); });
    connect(flgOrigem, &GradeTeclado::pedeExcluirLinha, this, [this] { sbExcluiLinhaOrigem(); });
    connect(flgOrigem, &GradeTeclado::pedeIncluirLinha, this, [this] { sbIncluiLinhaOrigem(); });
    // The up arrow removes the last row and the down arrow appends one, the same as the grid's own
    // delete and insert requests.
    connect(updOrigem, &SetasLinhas::cima, this, [this] { sbExcluiLinhaOrigem(); });
    connect(updOrigem, &SetasLinhas::baixo, this, [this] { sbIncluiLinhaOrigem(); });

    // Both combos must hold a bound value before a save goes on.
    exigir([this] { return dcAdmin->boundText().isEmpty() || dcLoja->boundText().isEmpty(); },
           QStringLiteral("Você deve escolher uma Administradora e uma Loja!"));
    // The pair is looked up with the administrator as text and the store as a number. Any row
    // found counts as a duplicate, because one pair holds all its codes together.
    duplicidade([this] { return existe(naBase(comando(QStringLiteral("CNC_CONS_ADMLJ"),
                                                      {Arg::texto(dcAdmin->boundText()),
                                                       Arg::numero(dcLoja->boundText().toLongLong())}))); },
                QStringLiteral("Já existe um registro com essa Loja e Administradora Cadastradas!"), nullptr);

    protegido([&] {
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"),
                              QStringLiteral("Adm_Codigo_Admin"));
        dcLoja->setRowSource(lojas(), QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    });
    // The grid starts with one empty row, the same state that limpar leaves.
    sbMontaGridOrigem();
    concluirCarga();
}

// Sets up the two columns: the row number in bold and the code. It then empties the grid and
// appends its first row. Widths are given in twips and converted by cadastro::twips.
void frm_Cad_CodOrigem_1::sbMontaGridOrigem()
{
    flgOrigem->setColumnCount(2);
    flgOrigem->setHorizontalHeaderLabels({QStringLiteral("#Or"), QStringLiteral("Código de Origem")});
    QFont negrito = flgOrigem->horizontalHeader()->font();
    negrito.setBold(true);
    flgOrigem->horizontalHeader()->setFont(negrito);
    flgOrigem->setColumnWidth(0, cadastro::twips(700));
    flgOrigem->setColumnWidth(1, cadastro::twips(4200));
    flgOrigem->setRowCount(0);
    sbIncluiLinhaOrigem();
}

// Appends at the end only. Row index r shows the number r + 1 in bold in column 0 and an empty
// code in column 1, and that cell becomes current. For example, with 3 rows the new row is index 3
// and shows 4.
void frm_Cad_CodOrigem_1::sbIncluiLinhaOrigem()
{
    const int linha = flgOrigem->rowCount();
    flgOrigem->insertRow(linha);
    auto* numero = new QTableWidgetItem(QString::number(linha + 1));
    numero->setTextAlignment(Qt::AlignCenter);
    QFont negrito = numero->font();
    negrito.setBold(true);
    numero->setFont(negrito);
    flgOrigem->setItem(linha, 0, numero);
    flgOrigem->defineTexto(linha, 1, QString());
    flgOrigem->setCurrentCell(linha, 1);
}

// Removes the last row, whatever row is current, and always keeps at least one row.
void frm_Cad_CodOrigem_1::sbExcluiLinhaOrigem()
{
    if (flgOrigem->rowCount() > 1)
        flgOrigem->removeRow(flgOrigem->rowCount() - 1);
}

QStringList frm_Cad_CodOrigem_1::codigos() const
{
    QStringList lista;
    // Blank codes are included, so a code's index in the list is its row index, which incluir
    // writes as its position.
    for (int r = 0; r < flgOrigem->rowCount(); ++r)
        lista << flgOrigem->texto(r, 1);
    return lista;
}

// Rebuilds the grid from a list: one numbered row per code, in order, or a single empty row for an
// empty list.
void frm_Cad_CodOrigem_1::mostrarCodigos(const QStringList& lista)
{
    flgOrigem->setRowCount(0);
    for (const QString& codigo : lista) {
        sbIncluiLinhaOrigem();
        flgOrigem->defineTexto(flgOrigem->rowCount() - 1, 1, codigo);
    }
    if (lista.isEmpty())
        sbIncluiLinhaOrigem();
}

// Runs the codes through compactarCodigos, redraws them and puts the cursor back on the same row,
// or on the last row when the list got shorter. For example, a cursor on row index 5 of a list
// that compacts to 3 rows ends on index 2.
void frm_Cad_CodOrigem_1::sbCompactaGridOrigem()
{
    const int linha = flgOrigem->currentRow();
    mostrarCodigos(compactarCodigos(codigos()));
    flgOrigem->setCurrentCell(std::min(linha, flgOrigem->rowCount() - 1), 1);
}

// The administrator code goes as text and the store number as a number; a store key that is not a
// number goes as 0.
ado::RecordsetPtr frm_Cad_CodOrigem_1::ler(const QStringList& chave)
{
    return cadastro::localizarPorUsuario(QStringLiteral("CNC_CONS_ADMLJ"),
                                         {Arg::texto(chave.value(0)), Arg::numero(chave.value(1).toLongLong())});
}

cadastro::FormBusca* frm_Cad_CodOrigem_1::criarBusca()
{
    return new frm_Cad_CodOrigem_2(
        [this](const QStringList& chave) {
            // The search form hands back the chosen row's camposChave in order: administrator
            // code, then store number.
            strKey1 = chave.value(0);
            strKey2 = chave.value(1);
        },
        this);
}

void frm_Cad_CodOrigem_1::preencher(const ado::Recordset& linha)
{
    // The base fills the key first; strCodigos, as it leaves them, gives the pair that alterar and
    // excluir will write.
    FormCadastro::preencher(linha);
    strCodAdm = strCodigos.value(0);
    lngNumLoja = strCodigos.value(1).toInt();
    const int coluna = linha.fieldIndex(QStringLiteral("AdmLj_Codigo_Origem"));
    QStringList lista;
    // The recordset holds one row per code of the pair, and each row's AdmLj_Codigo_Origem is
    // shown in record order.
    for (int i = 0; i < linha.recordCount(); ++i)
        lista << regional::textoValor(linha.value(i, coluna));
    mostrarCodigos(lista);
}

void frm_Cad_CodOrigem_1::limpar()
{
    FormCadastro::limpar();
    // Clearing also leaves the grid with a single empty row.
    mostrarCodigos({});
}

// One insert for the pair: administrator, store, the code's position, the code and the user,
// joined with kSeparador.
QString frm_Cad_CodOrigem_1::insercao(int posicao, const QString& codigo) const
{
    return comando(QStringLiteral("SP_CNC_CODIGO_ORIGEM_INC"),
                   {Arg::texto(strCodAdm), Arg::numero(lngNumLoja), Arg::numero(posicao), Arg::texto(codigo),
                    Arg::texto(gsUsuario)},
                   kSeparador);
}

// Every row at its place, numbered from 0, blank rows included: the processors read the
// codes by those places.
void frm_Cad_CodOrigem_1::incluir()
{
    // A new pair comes from the combos, because nothing has been located yet.
    strCodAdm = dcAdmin->boundText();
    lngNumLoja = dcLoja->boundText().toInt();
    QStringList comandos;
    const QStringList lista = codigos();
    // Positions start at 0 and blanks are written too. For example, codes A, blank, B give inserts
    // at 0 A, 1 blank and 2 B.
    for (int r = 0; r < lista.size(); ++r)
        comandos << insercao(r, lista[r]);
    goConexao->ExecutarTransacaoSQL(comandos, fnStrConexao(gsSistema, false));
}

// The pair's codes are replaced: the codes that are not blank, numbered from 1.
void frm_Cad_CodOrigem_1::alterar()
{
    // The delete of the pair's codes heads the list, so the inserts after it rewrite the pair from
    // scratch in the same transaction.
    QStringList comandos{
        comando(QStringLiteral("SP_CNC_CODIGO_ORIGEM_EXC"), {Arg::texto(strCodAdm), Arg::numero(lngNumLoja)}, kSeparador)};
    // Blank codes are dropped and the rest renumbered. For example, codes A, blank, B are written
    // as 1 A and 2 B, unlike incluir's 0-based positions.
    int posicao = 1;
    for (const QString& codigo : codigos())
        if (!codigo.trimmed().isEmpty())
            comandos << insercao(posicao++, codigo);
    goConexao->ExecutarTransacaoSQL(comandos, fnStrConexao(gsSistema, false));
}

void frm_Cad_CodOrigem_1::excluir()
{
    // Deletes the located pair's codes with the same command that opens alterar, run on its own.
    naBase(comando(QStringLiteral("SP_CNC_CODIGO_ORIGEM_EXC"), {Arg::texto(strCodAdm), Arg::numero(lngNumLoja)}, kSeparador));
}

// --- Search form and inquiry -------------------------------------------------------------------

bool frm_Cad_CodOrigem_2::bConsultaExternaCodOrigem = false;

namespace {

// Built each time a search form is made, so bConsultaExternaCodOrigem as it stands then picks the
// inquiry mode and caption. The list comes from the user's rows with both keys null. The filters
// are administrator, a code of up to 15 characters, and the store, matched as a number on
// Loj_Numero_Loja.
cadastro::ConfigBusca buscaCodOrigem()
{
    cadastro::ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_CodOrigem_2");
    c.consulta = frm_Cad_CodOrigem_2::bConsultaExternaCodOrigem;
    c.caption = c.consulta ? QStringLiteral("Consulta Códigos de Origem")
                           : QStringLiteral("Localizar Cadastros de Codigos de Origem");
    c.grade = QStringLiteral("dgCodigoOrigem");
    c.colunas = {{QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")},
                 {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja")},
                 {QStringLiteral("Origem"), QStringLiteral("AdmLj_Codigo_Origem")}};
    c.camposChave = {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")};
    c.listar = [] { return cadastro::listarPorUsuario(QStringLiteral("CNC_CONS_ADMLJ"), {Arg::nulo(), Arg::nulo()}); };
    c.trataErroCarga = true;
    cadastro::FiltroBusca codigo;
    codigo.objectName = QStringLiteral("txtCodOrigem");
    codigo.rotulo = QStringLiteral("Cód. de Origem:");
    codigo.coluna = QStringLiteral("AdmLj_Codigo_Origem");
    codigo.maximo = 15;
    cadastro::FiltroBusca loja;
    loja.objectName = QStringLiteral("dcLojID");
    loja.rotulo = QStringLiteral("Loja:");
    loja.listar = lojas;
    loja.campoLista = QStringLiteral("Loj_Nome_Loja");
    loja.campoVinculo = QStringLiteral("Loj_Numero_Loja");
    loja.coluna = QStringLiteral("Loj_Numero_Loja");
    loja.numero = true;
    c.filtros = {cadastro::filtroAdministradora(), codigo, loja};
    c.limpeza = cadastro::Limpeza::Silenciosa;
    return c;
}

} // namespace

frm_Cad_CodOrigem_2::frm_Cad_CodOrigem_2(std::function<void(const QStringList&)> devolver, QWidget* parent)
    : FormBusca(buscaCodOrigem(), std::move(devolver), parent)
{
}

frm_Cad_CodOrigem_2::~frm_Cad_CodOrigem_2()
{
    // Any search form that closes resets the inquiry flag, whichever way it was opened.
    bConsultaExternaCodOrigem = false;
}
