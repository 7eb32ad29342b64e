/*
 * Administrator register on FormCadastro with two tabs. Geral holds the code, contact, call-center
 * phone, acquirer, elapsed days, cut-off hour, daylight-saving flag, default product and
 * installment-remainder choice; Endereço holds the address and phones. The name box is the lookup
 * key: ler searches by name, while a row chosen in the search form is read by code through
 * lerEscolhida. The unbound values are handled by hand: preencher decodes the stored cut-off and
 * remainder, validar checks days and hour, and dados builds the argument list shared by the insert
 * and change procedures. An event filter switches tabs as focus moves and guards the elapsed-days
 * box.
 */
#include "registers/admin/frm_Cad_Adm.h"

#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace cadastro;

namespace {

// Input mask for the call-center phone, the phone and the fax.
const QString kMascaraTelefone = QStringLiteral("(00) 0000-0000;_");
const QString kCodigo = QStringLiteral("Adm_Codigo_Admin");
const QString kNaoNumerico = QStringLiteral("É necessário digitar um valor numérico!");
const QString kHoraInvalida = QStringLiteral("A Hora de Corte deve ser um horário entre 00:00 e 23:59!");

// Indexes for tabCad->setCurrentIndex: Geral is framCad's tab, Endereco the tab added in the
// constructor.
enum Aba { Geral, Endereco };

Textos textosAdministradora()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Administradoras");
    t.objectName = QStringLiteral("frm_Cad_Adm_1");
    t.tituloObrigatorio = QString();
    t.obrigatorioDaFoco = false;
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    t.relatorioTitulo = QStringLiteral("Cadastro de Administradoras (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_ADMINISTRADORA");
    return t;
}

ado::RecordsetPtr consultaAdministradora(const Arg& codigo, const Arg& nome)
{
    return naBase(comando(QStringLiteral("CNC_CONS_ADMIN"), {codigo, nome}));
}

// Used by the combo, its refresh and the search filter, so all three list the same acquirers.
ado::RecordsetPtr listaAcquirers()
{
    return naBase(QStringLiteral("CNC_CONS_ACQ NULL, NULL"));
}

// Fills a combo again from a fresh list, keeping its choice.
void recarregar(ComboDados* combo, ado::RecordsetPtr lista, const QString& campoLista, const QString& campoVinculo)
{
    // The choice is read before the list is replaced, so it can be put back afterwards.
    const QString escolhido = combo->boundText();
    combo->setRowSource(std::move(lista), campoLista, campoVinculo);
    combo->setBoundText(escolhido);
}

} // namespace

frm_Cad_Adm_1::frm_Cad_Adm_1(QWidget* parent)
    : FormCadastro(textosAdministradora(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    framAcoesCad->setObjectName(QStringLiteral("Frame2"));
    // From here on, tabCad and framCad1 name the base form's SSTab1 and framCad.
    tabCad = SSTab1;
    tabCad->setObjectName(QStringLiteral("tabCad"));
    framCad1 = framCad;
    framCad1->setObjectName(QStringLiteral("framCad1"));
    framCad2 = adicionarAba(QStringLiteral("Endereço"), QStringLiteral("framCad2"));

    // The name box locates by name and is the name field: it is never locked.
    ChaveCaixa nome;
    nome.objectName = QStringLiteral("txtNomeAdm");
    nome.rotulo = QStringLiteral("Nome da Administradora:");
    nome.maximo = 20;
    nome.coluna = QStringLiteral("Adm_Nome_Administradora");
    nome.colunaCodigo = kCodigo;
    nome.travaNaAlteracao = false;
    txtNomeAdm = adicionarChave(nome);

    txtCodInt = adicionarCaixa(framCad1, {QStringLiteral("txtCodInt"), QStringLiteral("Código Interno:"), 2, kCodigo});
    travar(txtCodInt);
    txtContato = adicionarCaixa(framCad1, {QStringLiteral("txtContato"), QStringLiteral("Contato:"), 15,
                                           QStringLiteral("adm_Contato")});
    mskTel = adicionarMascara(framCad1, {QStringLiteral("mskTel"), QStringLiteral("Telefone do Call Center:"), 0,
                                         QStringLiteral("adm_telefone_call_center")},
                              kMascaraTelefone);
    dcAcquirer = adicionarCombo(framCad1, {QStringLiteral("dcAcquirer"), QStringLiteral("Acquirer:"),
                                           QStringLiteral("Acq_Nome_Van"), QStringLiteral("Acq_Codigo_Acquirer"),
                                           QStringLiteral("Acq_Codigo_Acquirer")});
    // The elapsed-days box is built by hand, with a "dias" label beside it. It takes at most two
    // characters and starts at "0". It has no bound column, so preencher and dados handle
    // Adm_Elapsed_Time themselves.
    auto* elapsed = new QWidget;
    auto* linhaElapsed = new QHBoxLayout(elapsed);
    linhaElapsed->setContentsMargins(0, 0, 0, 0);
    txtElapTime = new QLineEdit(elapsed);
    txtElapTime->setObjectName(QStringLiteral("txtElapTime"));
    txtElapTime->setMaxLength(2);
    txtElapTime->setText(QStringLiteral("0"));
    linhaElapsed->addWidget(txtElapTime);
    linhaElapsed->addWidget(new QLabel(QStringLiteral("dias"), elapsed));
    linhaElapsed->addStretch(1);
    vincular(framCad1, elapsed, QStringLiteral("Elapsed Time:"));
    auto* corte = new QWidget;
    auto* linhaCorte = new QHBoxLayout(corte);
    linhaCorte->setContentsMargins(0, 0, 0, 0);
    // The cut-off box with the daylight-saving box to its right.
    mskHoraCorte = adicionarMascara(corte, {QStringLiteral("mskHoraCorte"), QStringLiteral("Hora de Corte"), 0, QString()},
                                    QStringLiteral("00:00;_"));
    // Bound to Adm_Horario_Verao for display; dados sends it as "S" or "N".
    chkHorarioVerao = adicionarMarca(corte, QStringLiteral("chkHorarioVerao"),
                                     QStringLiteral("A Administradora Entra em Horário de Verão"),
                                     QStringLiteral("Adm_Horario_Verao"));
    linhaCorte->addStretch(1);
    vincular(framCad1, corte, QStringLiteral("Hora de Corte:"));
    dcProduto = adicionarCombo(framCad1, {QStringLiteral("dcProduto"), QStringLiteral("Produto Padrão:"),
                                          QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo"),
                                          QStringLiteral("Prod_Codigo")});
    // Item data 0 means the first installment and 1 the last. It starts with no choice, and limpar
    // returns it to none.
    dcRestoParcela = new QComboBox;
    dcRestoParcela->setObjectName(QStringLiteral("dcRestoParcela"));
    dcRestoParcela->addItem(QStringLiteral("Primeira Parcela"), 0);
    dcRestoParcela->addItem(QStringLiteral("Última Parcela"), 1);
    dcRestoParcela->setCurrentIndex(-1);
    vincular(framCad1, dcRestoParcela, QStringLiteral("Resto da Parcela inserir:"));

    txtRua = adicionarCaixa(framCad2, {QStringLiteral("txtRua"), QStringLiteral("Rua"), 40, QStringLiteral("Adm_Rua")});
    txtComp = adicionarCaixa(framCad2, {QStringLiteral("txtComp"), QStringLiteral("Complemento"), 15,
                                        QStringLiteral("Adm_Complemento")});
    txtBairro = adicionarCaixa(framCad2, {QStringLiteral("txtBairro"), QStringLiteral("Bairro"), 20,
                                          QStringLiteral("Adm_Bairro")});
    txtCidade = adicionarCaixa(framCad2, {QStringLiteral("txtCidade"), QStringLiteral("Cidade"), 30,
                                          QStringLiteral("Adm_Cidade")});
    dcEstados = adicionarCombo(framCad2, {QStringLiteral("dcEstados"), QStringLiteral("Estado"),
                                          QStringLiteral("EST_ESTADO"), QStringLiteral("EST_Sigla"),
                                          QStringLiteral("EST_Sigla")});
    mskCep = adicionarMascara(framCad2, {QStringLiteral("mskCep"), QStringLiteral("Cep"), 0, QStringLiteral("Adm_Cep")},
                              QStringLiteral("00.000-000;_"));
    mskTelAdm = adicionarMascara(framCad2, {QStringLiteral("mskTelAdm"), QStringLiteral("Telefone"), 0,
                                            QStringLiteral("adm_Telefone")},
                                 kMascaraTelefone);
    mskFax = adicionarMascara(framCad2, {QStringLiteral("mskFax"), QStringLiteral("Fax"), 0, QStringLiteral("adm_Fax")},
                              kMascaraTelefone);

    ordemDoFoco({txtNomeAdm, cmdLocalizar, cmdAdiciona, cmdImprime, txtCodInt, txtContato, mskTel, dcAcquirer,
                 txtElapTime, mskHoraCorte, chkHorarioVerao, dcProduto, dcRestoParcela, txtRua, txtComp, txtBairro,
                 txtCidade, dcEstados, mskCep, mskTelAdm, mskFax, cmdSalvar, cmdExcluir, cmdCancelar, cmdSair});
    // These four boxes get the event filter: the first two and txtRua switch tabs on focus, and
    // txtElapTime is checked when focus leaves it.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodInt, txtContato, txtRua, txtElapTime})
        w->installEventFilter(this);

    exigir(txtNomeAdm, QStringLiteral("É necessário digitar o Nome da Administradora!"));
    exigir(txtCodInt, QStringLiteral("É necessário digitar o Código Interno!"));
    exigir(dcRestoParcela, QStringLiteral("É necessário informar em que parcela o resto será acrescido!"));
    exigir(dcEstados, QStringLiteral("É necessário informar o Estado!"));
    duplicidade([this] { return existe(consultaAdministradora(Arg::nulo(), Arg::texto(txtNomeAdm->text()))); },
                QStringLiteral("Já existe um Registro com esse Nome de Administradora!"), txtNomeAdm);
    // The code is checked after the name.
    duplicidade(
        [this] {
            if (!existe(consultaAdministradora(Arg::texto(txtCodInt->text()), Arg::nulo())))
                return false;
            tabCad->setCurrentIndex(Geral); // the code box is selected next: its tab must show
            return true;
        },
        QStringLiteral("Já existe um Registro com esse Código Interno!"), txtCodInt);

    // The product, acquirer and state lists load before concluirCarga.
    protegido([&] {
        dcProduto->setRowSource(naBase(QStringLiteral("CNC_CONS_PROD NULL, NULL")), QStringLiteral("Prod_Nome_Produto"),
                                QStringLiteral("Prod_Codigo"));
        dcAcquirer->setRowSource(listaAcquirers(), QStringLiteral("Acq_Nome_Van"), QStringLiteral("Acq_Codigo_Acquirer"));
        dcEstados->setRowSource(naBase(QStringLiteral("CNC_CONS_ESTADO")), QStringLiteral("EST_ESTADO"),
                                QStringLiteral("EST_Sigla"));
    });
    concluirCarga();
}

// The event is always passed on to FormCadastro::eventFilter, so this filter never consumes one.
bool frm_Cad_Adm_1::eventFilter(QObject* objeto, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (objeto == txtCodInt || objeto == txtContato)
            tabCad->setCurrentIndex(Geral);
        else if (objeto == txtRua)
            tabCad->setCurrentIndex(Endereco);
    }
    // Leaving the elapsed days with no number in it puts 0 back; leaving the window does not count.
    if (objeto == txtElapTime && event->type() == QEvent::FocusOut) {
        // A popup taking focus, such as a combo list, does not trigger the check either.
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(event)->reason();
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !diasDecorridos()) {
            ui::msgBox(kNaoNumerico, ui::Buttons::Ok, ui::Icon::Information);
            txtElapTime->setText(QStringLiteral("0"));
        }
    }
    return FormCadastro::eventFilter(objeto, event);
}

// Reloads acquirers and products with the current choice kept, so entries registered since the
// form opened appear. States are not reloaded.
void frm_Cad_Adm_1::atualizarListas()
{
    recarregar(dcAcquirer, listaAcquirers(), QStringLiteral("Acq_Nome_Van"), QStringLiteral("Acq_Codigo_Acquirer"));
    recarregar(dcProduto, naBase(QStringLiteral("CNC_CONS_PROD NULL, NULL")), QStringLiteral("Prod_Nome_Produto"),
               QStringLiteral("Prod_Codigo"));
}

// Localizar looks up by the typed name.
ado::RecordsetPtr frm_Cad_Adm_1::ler(const QStringList& chave)
{
    return consultaAdministradora(Arg::nulo(), Arg::texto(chave.value(0)));
}

// A row picked in the search form is read by code, the key the search returns.
ado::RecordsetPtr frm_Cad_Adm_1::lerEscolhida(const QStringList& chave)
{
    return consultaAdministradora(Arg::texto(chave.value(0)), Arg::nulo());
}

FormBusca* frm_Cad_Adm_1::criarBusca()
{
    return frm_Cad_Adm_2(this);
}

void frm_Cad_Adm_1::aoAdicionar()
{
    tabCad->setCurrentIndex(Geral);
}

// After the base clearing, restores what the unbound controls need: the Geral tab, 0 days, no
// remainder choice and a 00:00 cut-off.
void frm_Cad_Adm_1::limpar()
{
    FormCadastro::limpar();
    tabCad->setCurrentIndex(Geral);
    txtElapTime->setText(QStringLiteral("0"));
    dcRestoParcela->setCurrentIndex(-1);
    mskHoraCorte->setText(QStringLiteral("00:00"));
}

void frm_Cad_Adm_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    // A null Adm_Elapsed_Time leaves the box's text as it was.
    const QVariant dias = linha.field(QStringLiteral("Adm_Elapsed_Time"));
    if (!dias.isNull())
        txtElapTime->setText(regional::textoValor(dias));
    // HHMM as a whole number: 930 shows as 09:30, Null as 00:00.
    const QVariant corte = linha.field(QStringLiteral("Adm_Hora_Corte"));
    const QString hhmm = corte.isNull() ? QStringLiteral("0000")
                                        : QStringLiteral("%1").arg(corte.toLongLong(), 4, 10, QLatin1Char('0'));
    mskHoraCorte->setText(hhmm.left(2) + QLatin1Char(':') + hhmm.right(2));
    const QVariant resto = linha.field(QStringLiteral("Adm_Resto_Parcelamento"));
    // A trimmed "P" selects the first installment and any other value the last. A null leaves the
    // current choice.
    if (!resto.isNull())
        dcRestoParcela->setCurrentIndex(regional::apara(resto.toString()) == QStringLiteral("P") ? 0 : 1);
    tabCad->setCurrentIndex(Geral);
}

// Gives no value for empty or non-numeric text or for text outside the signed 16-bit range.
// Otherwise the number goes through regional::arredonda, so "7" gives 7.
std::optional<int> frm_Cad_Adm_1::diasDecorridos() const
{
    const std::optional<double> numero = regional::paraNumero(txtElapTime->text());
    if (!numero || *numero < -32768 || *numero > 32767)
        return std::nullopt;
    return int(regional::arredonda(*numero));
}

std::optional<int> frm_Cad_Adm_1::horaCorte() const
{
    // A blank mask counts as 0, midnight.
    const QString texto = textoMascara(mskHoraCorte).value_or(QString());
    if (texto.isEmpty())
        return 0;
    // Hours are the first two characters and minutes the last two. "09:30" gives 930, and "25:10"
    // fails on hours.
    const int horas = texto.left(2).toInt();
    const int minutos = texto.right(2).toInt();
    if (horas > 23 || minutos > 59)
        return std::nullopt;
    return horas * 100 + minutos;
}

// Days are checked before the hour. Bad days also reset the box to 0; a bad hour leaves the text
// for correction.
bool frm_Cad_Adm_1::validar()
{
    if (!diasDecorridos()) {
        ui::msgBox(kNaoNumerico, ui::Buttons::Ok, ui::Icon::Information);
        txtElapTime->setText(QStringLiteral("0"));
        return false;
    }
    if (!horaCorte()) {
        ui::msgBox(kHoraInvalida, ui::Buttons::Ok, ui::Icon::Information);
        return false;
    }
    return true;
}

std::vector<Arg> frm_Cad_Adm_1::dados(bool alteracao) const
{
    // The order must match the procedure's parameters: name, contact, call-center phone, days, a
    // literal Null, acquirer, cut-off as HHMM and user. A change then adds the timestamp. Product,
    // remainder, daylight saving, the address, state, phone, fax and CEP follow. Days or an hour
    // that fail their checks go as 0.
    std::vector<Arg> args{Arg::texto(txtNomeAdm->text()),
                          Arg::texto(txtContato->text()),
                          Arg::texto(textoMascara(mskTel).value_or(QString())),
                          Arg::numero(diasDecorridos().value_or(0)),
                          Arg::nulo(QStringLiteral("Null")),
                          Arg::textoOuNulo(dcAcquirer->boundText()),
                          Arg::numero(horaCorte().value_or(0)),
                          Arg::texto(gsUsuario)};
    if (alteracao)
        args.push_back(Arg::texto(strDataHoraAltr));
    // An unset combo has invalid data, which also converts to 0, so it too is sent as "P".
    const bool primeira = dcRestoParcela->currentData().toInt() == 0;
    for (Arg a : {Arg::textoOuNulo(dcProduto->boundText()), Arg::texto(primeira ? QStringLiteral("P") : QStringLiteral("U")),
                  Arg::texto(chkHorarioVerao->isChecked() ? QStringLiteral("S") : QStringLiteral("N")),
                  Arg::texto(txtRua->text()), Arg::texto(txtComp->text()), Arg::texto(txtBairro->text()),
                  Arg::texto(txtCidade->text()), Arg::texto(dcEstados->boundText()),
                  Arg::texto(textoMascara(mskTelAdm).value_or(QString())),
                  Arg::texto(textoMascara(mskFax).value_or(QString())),
                  Arg::texto(textoMascara(mskCep).value_or(QString()))})
        args.push_back(a);
    return args;
}

void frm_Cad_Adm_1::incluir()
{
    // A new record puts the typed code first. A change puts strCodigo, the loaded record's code,
    // first.
    std::vector<Arg> args{Arg::texto(txtCodInt->text())};
    for (const Arg& a : dados(false))
        args.push_back(a);
    naBase(comando(QStringLiteral("SP_CNC_ADMINISTRADORA_INC"), args));
}

void frm_Cad_Adm_1::alterar()
{
    std::vector<Arg> args{Arg::texto(strCodigo)};
    for (const Arg& a : dados(true))
        args.push_back(a);
    naBase(comando(QStringLiteral("SP_CNC_ADMINISTRADORA_ALT"), args));
}

void frm_Cad_Adm_1::excluir()
{
    // Delete sends only the code, with no timestamp.
    naBase(comando(QStringLiteral("SP_CNC_ADMINISTRADORA_EXC"), {Arg::texto(strCodigo)}));
}

// Lists every administrator, with an acquirer combo that filters on Acq_Codigo_Acquirer. The
// chosen Adm_Codigo_Admin goes into the editing form's strKey, and lerEscolhida is the reader that
// takes a code.
FormBusca* frm_Cad_Adm_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Adm_2");
    c.caption = QStringLiteral("Localizar Cadastros de Administradoras");
    c.grade = QStringLiteral("dgAdm");
    c.colunas = {{QStringLiteral("Codigo Interno"), kCodigo},
                 {QStringLiteral("Nome da Administradora"), QStringLiteral("Adm_Nome_Administradora")},
                 {QStringLiteral("Acquirer"), QStringLiteral("Acq_Nome_Van")},
                 {QStringLiteral("Elapsed Time"), QStringLiteral("Adm_Elapsed_Time")}};
    c.camposChave = {kCodigo};
    c.listar = [] { return consultaAdministradora(Arg::nulo(), Arg::nulo()); };
    c.trataErroCarga = true;
    c.textoSelecionar = QStringLiteral("&Selecionar");
    FiltroBusca acquirer;
    acquirer.objectName = QStringLiteral("dcAcquirer");
    acquirer.rotulo = QStringLiteral("Acquirer:");
    acquirer.listar = listaAcquirers;
    acquirer.campoLista = QStringLiteral("Acq_Nome_Van");
    acquirer.campoVinculo = QStringLiteral("Acq_Codigo_Acquirer");
    acquirer.coluna = QStringLiteral("Acq_Codigo_Acquirer");
    c.filtros = {acquirer};
    return new FormBusca(c, [edicao](const QStringList& chave) { edicao->strKey = chave.value(0); }, edicao);
}
