/*
 * Keeps stores keyed by their identification (Loj_Nome_Loja), with the store number as the key's
 * code column. The constructor builds a data tab of descriptive fields, type and parent combos and
 * two flags, then an address tab, registers the checks, and loads the combo lists from the
 * database inside protegido. Lookup is by identification; the search form lists CNC_CONS_LOJA_GRID
 * and can filter those rows by type, operation and parent. validar checks the number on insertion,
 * and on a change it checks the parent hierarchy and that the identification is unique. incluir
 * and alterar share the argument list that argumentos builds.
 */
#include "registers/stores/frm_Cad_Lojas.h"

#include "registers/stores/ApoioCampos.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;
using namespace cadlojas;

namespace {

const QString kSeparador = QStringLiteral("   , "); // as the store writes have it

cadastro::Textos textosLojas()
{
    cadastro::Textos t;
    t.caption = QStringLiteral("Cadastro de Lojas");
    t.objectName = QStringLiteral("frm_Cad_Lojas_1");
    t.tituloObrigatorio.clear();
    t.obrigatorioDaFoco = false;
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    // The report shown from this register, with its title and the name of its file.
    t.relatorioTitulo = QStringLiteral("Cadastro de Lojas (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_LOJA");
    return t;
}

ado::RecordsetPtr lojas()
{
    // Four NULL arguments return every store. This list feeds both the parent combo and the parent
    // filter of the search form.
    return naBase(comando(QStringLiteral("CNC_CONS_LOJA"), {Arg::nulo(), Arg::nulo(), Arg::nulo(), Arg::nulo()}));
}

ado::RecordsetPtr tiposLoja()
{
    return naBase(comando(QStringLiteral("CNC_CONS_TPLOJ"), {Arg::nulo(), Arg::nulo()}));
}

ado::RecordsetPtr tiposOperacao()
{
    return naBase(comando(QStringLiteral("CNC_CONS_TPOP"), {Arg::nulo(), Arg::nulo()}));
}

// A combo's choice as a bare number, or NULL.
Arg codigoOuNulo(const ComboDados* combo)
{
    // An empty bound text means nothing is chosen and is sent as NULL; a non-numeric value becomes
    // 0.
    const QString valor = combo->boundText();
    return valor.isEmpty() ? Arg::nulo() : Arg::numero(valor.toLongLong());
}

Arg marca(const QCheckBox* caixa)
{
    // Each flag goes to the database as "S" or "N".
    return Arg::texto(caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace

frm_Cad_Lojas_1::frm_Cad_Lojas_1(QWidget* parent)
    : FormCadastro(textosLojas(), parent)
{
    framChave->setObjectName(QStringLiteral("framChave"));
    cadastro::ChaveCaixa ident;
    ident.objectName = QStringLiteral("txtIdentLoja");
    ident.rotulo = QStringLiteral("Identificação da Loja:");
    ident.maximo = 20;
    ident.coluna = QStringLiteral("Loj_Nome_Loja");
    // validar, alterar and excluir treat strCodigo as the store number, the value of this code
    // column.
    ident.colunaCodigo = QStringLiteral("Loj_Numero_Loja");
    ident.travaNaAlteracao = false; // a located store's identification can be changed
    txtIdentLoja = adicionarChave(ident);

    SSTab1->setObjectName(QStringLiteral("tabCad"));
    framCad->setObjectName(QStringLiteral("framCad1"));
    txtDesc = adicionarCaixa(framCad, {QStringLiteral("txtDesc"), QStringLiteral("Descricao da Loja"), 30,
                                       QStringLiteral("Loj_Descricao_Loja")});
    txtNumero = adicionarCaixa(framCad, {QStringLiteral("txtNumero"), QStringLiteral("Número da Loja"), 4,
                                         QStringLiteral("Loj_Numero_Loja")});
    travar(txtNumero); // the number is typed only when the store is added
    txtCentroC = adicionarCaixa(framCad, {QStringLiteral("txtCentroC"), QStringLiteral("Centro de Custo"), 20,
                                          QStringLiteral("Loj_Centro_Custo")});
    // A plain box of up to 17 characters; unlike the phone, it has no input mask.
    mskCGC = adicionarCaixa(framCad, {QStringLiteral("mskCGC"), QStringLiteral("C.G.C."), 17, QStringLiteral("Loj_CGC")});
    dcTipoLoja = adicionarCombo(framCad, {QStringLiteral("dcTipoLoja"), QStringLiteral("Tipo de Loja"),
                                          QStringLiteral("TpLoj_Tipo_Loja"), QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja"),
                                          QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja")});
    dcTipoOp = adicionarCombo(framCad, {QStringLiteral("dcTipoOp"), QStringLiteral("Tipo de Operação"),
                                        QStringLiteral("TpOp_Tipo_Operacao"), QStringLiteral("TpOp_Codigo_Interno_Tp_Oper"),
                                        QStringLiteral("TpOp_Codigo_Interno_Tp_Oper")});
    // The parent combo lists stores by name but binds their number, which a located store has in
    // Loj_Numero_Loja_Sup.
    dcNivelSup = adicionarCombo(framCad, {QStringLiteral("dcNivelSup"), QStringLiteral("Nível Superior"),
                                          QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"),
                                          QStringLiteral("Loj_Numero_Loja_Sup")});
    chkLojaAtiva = adicionarMarca(framCad, QStringLiteral("chkLojaAtiva"), QStringLiteral("Loja Ativa"),
                                  QStringLiteral("Loj_Ind_Ativa"));
    chkHorarioVerao = adicionarMarca(framCad, QStringLiteral("chkHorarioVerao"),
                                     QStringLiteral("A Loja Entra em Horário de Verão"), QStringLiteral("Loj_Horario_Verao"));

    QGroupBox* endereco = adicionarAba(QStringLiteral("Endereço"), QStringLiteral("framCad2"));
    txtRua = adicionarCaixa(endereco, {QStringLiteral("txtRua"), QStringLiteral("Rua"), 40, QStringLiteral("Loj_Rua")});
    txtComp = adicionarCaixa(endereco, {QStringLiteral("txtComp"), QStringLiteral("Complemento"), 15,
                                        QStringLiteral("Loj_Complemento")});
    txtBairro = adicionarCaixa(endereco, {QStringLiteral("txtBairro"), QStringLiteral("Bairro"), 20, QStringLiteral("Loj_Bairro")});
    txtCidade = adicionarCaixa(endereco, {QStringLiteral("txtCidade"), QStringLiteral("Cidade"), 30, QStringLiteral("Loj_Cidade")});
    dcEstados = adicionarCombo(endereco, {QStringLiteral("dcEstados"), QStringLiteral("Estado"), QStringLiteral("EST_ESTADO"),
                                          QStringLiteral("EST_Sigla"), QStringLiteral("EST_Sigla")});
    // The phone's mask is stripped by textoMascara when argumentos builds the write.
    mskTel = adicionarMascara(endereco, {QStringLiteral("mskTel"), QStringLiteral("Telefone"), 14, QStringLiteral("Loj_Telefone")},
                              QStringLiteral("(99) 9999-9999;_"));

    // The focus order crosses both tabs; the two calls below switch the tab when focus enters its
    // first box.
    ordemDoFoco({txtIdentLoja, txtDesc, txtNumero, txtCentroC, mskCGC, dcTipoLoja, dcTipoOp, dcNivelSup, chkLojaAtiva,
                 chkHorarioVerao, txtRua, txtComp, txtBairro, txtCidade, dcEstados, mskTel});
    sbMostraAbaAoFocar(txtDesc, SSTab1, 0);
    sbMostraAbaAoFocar(txtRua, SSTab1, 1);
    // A non-numeric number is refused as soon as the box loses focus, before the save-time check
    // in numeroValido.
    sbExigeNumeroAoSair(txtNumero, QStringLiteral("Você deve digitar um valor numérico!"), false);

    exigir(txtIdentLoja, QStringLiteral("É necessário digitar a Identificação da loja!"));
    exigir(txtDesc, QStringLiteral("É necessário digitar a descrição da loja!"));
    // A row found under the typed identification blocks an insertion; on a change validar does its
    // own check, which allows the store's own name.
    duplicidade([this] { return existe(ler({txtIdentLoja->text()})); }, QStringLiteral("Já existe uma Loja com essa identificação!"),
                txtIdentLoja);
    duplicidade(
        [this] {
            // The number is normalized before the lookup, so "0042" is looked up as "42" and a
            // non-number as "0".
            const QString numero = QString::number(txtNumero->text().trimmed().toLongLong());
            return existe(naBase(comando(QStringLiteral("CNC_CONS_LOJA"), {Arg::texto(numero), Arg::nulo(), Arg::nulo(), Arg::nulo()})));
        },
        cadastro::Aviso{QStringLiteral("Já existe um registro com esse número de Loja!"), ui::Icon::Information, QString()},
        nullptr);

    // The four lists are loaded together inside protegido. The states are loaded only here, while
    // atualizarListas reloads the other three.
    protegido([&] {
        dcNivelSup->setRowSource(lojas(), QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
        dcTipoLoja->setRowSource(tiposLoja(), QStringLiteral("TpLoj_Tipo_Loja"), QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja"));
        dcTipoOp->setRowSource(tiposOperacao(), QStringLiteral("TpOp_Tipo_Operacao"), QStringLiteral("TpOp_Codigo_Interno_Tp_Oper"));
        dcEstados->setRowSource(naBase(QStringLiteral("CNC_CONS_ESTADO")), QStringLiteral("EST_ESTADO"), QStringLiteral("EST_Sigla"));
    });
    // Starts at "0", which numeroValido refuses, so a number must be typed before an insertion.
    txtNumero->setText(QStringLiteral("0"));
    concluirCarga();
}

void frm_Cad_Lojas_1::atualizarListas()
{
    dcNivelSup->setRowSource(lojas(), QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    dcTipoLoja->setRowSource(tiposLoja(), QStringLiteral("TpLoj_Tipo_Loja"), QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja"));
    dcTipoOp->setRowSource(tiposOperacao(), QStringLiteral("TpOp_Tipo_Operacao"), QStringLiteral("TpOp_Codigo_Interno_Tp_Oper"));
}

ado::RecordsetPtr frm_Cad_Lojas_1::ler(const QStringList& chave)
{
    // The identification is the second argument; the first is the number, which the number
    // duplicate check fills instead.
    return naBase(comando(QStringLiteral("CNC_CONS_LOJA"), {Arg::nulo(), Arg::texto(chave.value(0)), Arg::nulo(), Arg::nulo()}));
}

cadastro::FormBusca* frm_Cad_Lojas_1::criarBusca()
{
    cadastro::ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Lojas_2");
    c.caption = QStringLiteral("Localizar Cadastro de Loja");
    c.grade = QStringLiteral("dgLojas");
    c.colunas = {{QStringLiteral("Ident. da Loja"), QStringLiteral("Loj_Nome_Loja")},
                 {QStringLiteral("Nº da Loja"), QStringLiteral("Loj_Numero_Loja")},
                 {QStringLiteral("Telefone"), QStringLiteral("Loj_Telefone")},
                 {QStringLiteral("Tipo de Loja"), QStringLiteral("TpLoj_Tipo_Loja")},
                 {QStringLiteral("Tipo de Operação"), QStringLiteral("TpOp_Tipo_Operacao")},
                 {QStringLiteral("Nivel Superior"), QStringLiteral("Loj_Nome_Loja_Nivel_Sup")},
                 {QStringLiteral("Ativa"), QStringLiteral("Loj_Ind_Ativa")}};
    c.camposChave = {QStringLiteral("LOJ_NOME_LOJA")};
    // The grid has its own command with no arguments; the filters below work on these rows.
    c.listar = [] { return naBase(QStringLiteral("CNC_CONS_LOJA_GRID")); };
    c.textoSelecionar = QStringLiteral("&Selecionar");
    c.trataErroCarga = true;
    // Each filter reuses the list function of the matching data combo, and its last column names
    // the grid field it matches.
    c.filtros = {
        {QStringLiteral("dcTipoLoja"), QStringLiteral("Tipo de Loja"), tiposLoja, QStringLiteral("TpLoj_Tipo_Loja"),
         QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja"), QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja"), true, {}, 0},
        {QStringLiteral("dcTipoOp"), QStringLiteral("Tipo de Operação"), tiposOperacao, QStringLiteral("TpOp_Tipo_Operacao"),
         QStringLiteral("TpOp_Codigo_Interno_Tp_Oper"), QStringLiteral("TpOp_Codigo_Interno_Tp_Oper"), true, {}, 0},
        {QStringLiteral("dcNivelSup"), QStringLiteral("Nível Superior"), lojas, QStringLiteral("Loj_Nome_Loja"),
         QStringLiteral("Loj_Numero_Loja"), QStringLiteral("Loj_Numero_Loja_Sup"), true, {}, 0},
    };
    // The filter works on the rows read when the form opened, and an empty result only
    // disables Selecionar.
    c.localizarRelista = false;
    c.avisaVazia = false;
    c.limpeza = cadastro::Limpeza::Silenciosa;
    return new cadastro::FormBusca(std::move(c), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

void frm_Cad_Lojas_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    // A located store opens on the first tab with the description selected.
    SSTab1->setCurrentIndex(0);
    sbSelecionaTexto(txtDesc);
}

void frm_Cad_Lojas_1::limpar()
{
    FormCadastro::limpar();
    // After the base clear, the number goes back to "0" and the view to the first tab.
    txtNumero->setText(QStringLiteral("0"));
    SSTab1->setCurrentIndex(0);
}

void frm_Cad_Lojas_1::aoAdicionar()
{
    SSTab1->setCurrentIndex(0);
    chkLojaAtiva->setChecked(true); // a new store is active unless the user says otherwise
}

bool frm_Cad_Lojas_1::numeroValido()
{
    bool ok = false;
    // ok is false for non-numeric text: "0" and "-3" are refused, " 15 " is accepted.
    const qint64 numero = txtNumero->text().trimmed().toLongLong(&ok);
    if (ok && numero > 0)
        return true;
    ui::msgBox(QStringLiteral("O número da Loja deve ser maior que zero."), ui::Buttons::Ok, ui::Icon::Information);
    SSTab1->setCurrentIndex(0);
    sbSelecionaTexto(txtNumero);
    return false;
}

bool frm_Cad_Lojas_1::validar()
{
    // Mode 1 (adding) checks only the number; modes other than 1 and 2 pass without checks.
    if (intModo == 1)
        return numeroValido();
    if (intModo != 2)
        return true;
    // The identification stays unique when it changes, and the parent store may be neither
    // the store itself nor one below it.
    const QString sup = dcNivelSup->boundText();
    QString aviso;
    // Compared as numbers, so a parent "007" matches a store "7".
    if (!sup.isEmpty() && sup.toLongLong() == strCodigo.toLongLong()) {
        aviso = QStringLiteral("Uma Loja não pode ser o seu próprio Nível Superior.");
    } else if (!sup.isEmpty()) {
        // The stores below this one come as comma-separated text, with empty items dropped. The
        // parent is normalized with QString::number first, so "05" is looked up as "5".
        const QStringList abaixo = fnHierarquiaLoja(qint16(strCodigo.toInt()), false).split(u',', Qt::SkipEmptyParts);
        if (abaixo.contains(QString::number(sup.toLongLong())))
            aviso = QStringLiteral("O Nível Superior escolhido está abaixo desta Loja na hierarquia.");
    }
    if (!aviso.isEmpty()) {
        ui::msgBox(aviso, ui::Buttons::Ok, ui::Icon::Information);
        SSTab1->setCurrentIndex(0);
        dcNivelSup->setFocus();
        return false;
    }
    // A row with the same identification is a conflict only when its number differs from
    // strCodigo, so a store may keep its own name.
    const ado::RecordsetPtr mesmoNome = ler({txtIdentLoja->text()});
    if (existe(mesmoNome) && regional::textoValor(mesmoNome->field(QStringLiteral("Loj_Numero_Loja"))) != strCodigo) {
        ui::msgBox(QStringLiteral("Já existe uma Loja com essa identificação!"), ui::Buttons::Ok, ui::Icon::Exclamation,
                   QStringLiteral("Atenção!"));
        sbSelecionaTexto(txtIdentLoja);
        return false;
    }
    return true;
}

// The arguments of the insert and the change, from the number on: the change carries the
// last-change timestamp between the operator and the two flags.
std::vector<Arg> frm_Cad_Lojas_1::argumentos(const Arg& numero, bool alteracao) const
{
    const QString estado = dcEstados->boundText();
    // The two zeros are always sent. An empty state goes as NULL, with the text "Null".
    std::vector<Arg> args = {numero,
                             Arg::texto(txtIdentLoja->text()),
                             Arg::texto(txtDesc->text()),
                             Arg::texto(txtRua->text()),
                             Arg::texto(txtComp->text()),
                             Arg::texto(txtBairro->text()),
                             Arg::texto(txtCidade->text()),
                             estado.isEmpty() ? Arg::nulo(QStringLiteral("Null")) : Arg::texto(estado),
                             Arg::texto(textoMascara(mskTel).value_or(QString())),
                             Arg::texto(mskCGC->text()),
                             Arg::texto(txtCentroC->text()),
                             Arg::numero(0),
                             Arg::numero(0),
                             codigoOuNulo(dcTipoLoja),
                             codigoOuNulo(dcTipoOp),
                             codigoOuNulo(dcNivelSup),
                             Arg::texto(gsUsuario)};
    if (alteracao)
        args.push_back(Arg::texto(strDataHoraAltr));
    args.push_back(marca(chkLojaAtiva));
    args.push_back(marca(chkHorarioVerao));
    return args;
}

void frm_Cad_Lojas_1::incluir()
{
    // An insertion takes the number from the typed box, which numeroValido has already required to
    // be above zero.
    naBase(comando(QStringLiteral("SP_CNC_LOJA_INC"), argumentos(Arg::numero(txtNumero->text().trimmed().toLongLong()), false),
                   kSeparador));
}

void frm_Cad_Lojas_1::alterar()
{
    // A change takes the number from strCodigo, not from the box, since the box is locked once a
    // store is located.
    naBase(comando(QStringLiteral("SP_CNC_LOJA_ALT"), argumentos(Arg::numero(strCodigo.toLongLong()), true), kSeparador));
}

void frm_Cad_Lojas_1::excluir()
{
    // A deletion sends the store number and the located row's timestamp.
    naBase(comando(QStringLiteral("SP_CNC_LOJA_EXC"), {Arg::numero(strCodigo.toLongLong()), Arg::texto(strDataHoraAltr)}));
}
