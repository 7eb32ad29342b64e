/*
 * Keeps POS rentals keyed by administrator, store and contract, with the quantity and the unit
 * value as data. The constructor adds the two key combos and the contract box, limits the quantity
 * and value boxes to digits, and wires the value box to reformat itself as cents on every change.
 * Reads go through localizarPorUsuario and listarPorUsuario with CNC_CONS_ALUGUEL_POS; writes go
 * through the SP_CNC_ALUGUEL_POS procedures. The store is held as text in the combo and in the
 * keys, and numeroLoja turns it into a number before each call. The cents helpers convert between
 * the box text and the amount in both directions.
 */
#include "registers/admin/frm_Cad_Aluguel_POS.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/widgets/ComboDados.h"

#include <QLineEdit>
#include <cmath>

using namespace cadastro;

namespace {

const QString kAdm = QStringLiteral("Adm_Codigo_Admin");
const QString kLoja = QStringLiteral("Loj_Numero_Loja");
const QString kContrato = QStringLiteral("APOS_Numero_Contrato");
const QString kProcedimento = QStringLiteral("CNC_CONS_ALUGUEL_POS");
// The largest amount the value box holds: 15 digits, the column's NUMERIC(15,2).
constexpr int kDigitosValor = 15;

Textos textosAluguel()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Aluguéis de POS");
    t.objectName = QStringLiteral("frm_Cad_Aluguel_POS_1");
    t.tituloObrigatorio = QString();
    t.obrigatorioDaFoco = false;
    t.relatorioTitulo = QStringLiteral("Cadastro de Aluguéis de POS (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_ALUGUEL_DE_POS");
    return t;
}

// A store number of a combo or of the search form's choice, as the number it is.
qint64 numeroLoja(const QString& texto)
{
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    // Text that is not a whole number, empty text included, raises RunTimeError 13 instead of
    // passing 0 to the procedures.
    if (!ok)
        throw RunTimeError(13, QStringLiteral("frm_Cad_Aluguel_POS_1"), QStringLiteral("Tipo incompatível"));
    return numero;
}

// An amount in cents as the box shows it: "." between thousands, "," before the cents.
QString textoCentavos(qint64 centavos)
{
    // Worked example: 123456 cents gives "1234"; the loop inserts at index 1 to make "1.234", and
    // the cents 56 are then appended to give "1.234,56". Inserting from the right keeps the
    // indices still to be used valid.
    QString inteiro = QString::number(centavos / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    // The cents are padded to two digits, so 5 cents shows as "0,05".
    return inteiro + QLatin1Char(',') + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// The digits of the box as cents (the box takes digits only; "." and "," are its own).
qint64 centavosDoTexto(const QString& texto)
{
    qint64 centavos = 0;
    for (const QChar c : texto) {
        if (c.isDigit())
            centavos = centavos * 10 + c.digitValue();
    }
    return centavos;
}

// Counts digits from the first non-zero one onward, so leading zeros don't count: "0,012" gives 2
// and "1.234,56" gives 6.
int digitosSignificativos(const QString& texto)
{
    int n = 0;
    for (const QChar c : texto) {
        if (c.isDigit() && (n > 0 || c != QLatin1Char('0')))
            ++n;
    }
    return n;
}

} // namespace

frm_Cad_Aluguel_POS_1::frm_Cad_Aluguel_POS_1(QWidget* parent)
    : FormCadastro(textosAluguel(), parent)
{
    framChave->setObjectName(QStringLiteral("Frame1"));
    dcAdmin = adicionarChaveCombo({QStringLiteral("dcAdmin"), QStringLiteral("Administradora:"),
                                   QStringLiteral("Adm_Nome_Administradora"), kAdm, kAdm});
    dcLoja = adicionarChaveCombo({QStringLiteral("dcLoja"), QStringLiteral("Loja:"), QStringLiteral("Loj_Nome_Loja"),
                                  kLoja, kLoja});
    ChaveCaixa contrato;
    contrato.objectName = QStringLiteral("txtNumeroContratoPOS");
    contrato.rotulo = QStringLiteral("Número do contrato:");
    contrato.maximo = 20;
    contrato.coluna = kContrato;
    contrato.podeFicarVazia = true; // a contract without a number is still a contract
    txtNumeroContratoPOS = adicionarChave(contrato);
    txtQtdPOSs = adicionarCaixa(framCad, {QStringLiteral("txtQtdPOSs"), QStringLiteral("Qtd. de POSs:"), 2, QString()});
    txtValorUnitarioPOS =
        adicionarCaixa(framCad, {QStringLiteral("txtValorUnitarioPOS"), QStringLiteral("Valor unitário:"), 0, QString()});
    for (QLineEdit* caixa : {txtNumeroContratoPOS, txtQtdPOSs, txtValorUnitarioPOS})
        selecionarAoFocar(caixa);
    for (QLineEdit* caixa : {txtQtdPOSs, txtValorUnitarioPOS})
        aceitarSo(caixa, QStringLiteral("0123456789"));

    // Typed as cents: the digits shift in from the right, 1, 2, 5 giving 0,01, 0,12, 1,25.
    connect(txtValorUnitarioPOS, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // Above 15 significant digits, the previous formatted text kept in the "anterior" property
        // is restored. Otherwise the digits are reformatted: typing 2 after "0,01" yields "0,012",
        // which is 12 cents, shown as "0,12".
        const QString formatado = digitosSignificativos(texto) > kDigitosValor
                                      ? txtValorUnitarioPOS->property("anterior").toString()
                                      : textoCentavos(centavosDoTexto(texto));
        txtValorUnitarioPOS->setProperty("anterior", formatado);
        if (formatado != texto) {
            // The blocker stops setText from re-entering this handler.
            const QSignalBlocker bloqueio(txtValorUnitarioPOS);
            txtValorUnitarioPOS->setText(formatado);
        }
        // The cursor goes to the end so the next digit shifts in from the right.
        txtValorUnitarioPOS->setCursorPosition(int(formatado.size()));
    });

    exigir([this] { return dcAdmin->boundText().isEmpty() || dcLoja->boundText().isEmpty(); },
           QStringLiteral("Você deve escolher uma Administradora e uma Loja!"));
    // The duplicate check queries CNC_CONS_ALUGUEL_POS with the whole key as currently shown, with
    // the store passed as a number.
    duplicidade([this] { return existe(naBase(comando(kProcedimento, {
                                                          Arg::texto(dcAdmin->boundText()),
                                                          Arg::numero(numeroLoja(dcLoja->boundText())),
                                                          Arg::texto(txtNumeroContratoPOS->text()),
                                                      }))); },
                QStringLiteral("Já existe um registro com essa Loja, Administradora e Contrato cadastrados!"), nullptr);

    protegido([&] {
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"), kAdm);
        dcLoja->setRowSource(naBase(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, NULL")),
                             QStringLiteral("Loj_Nome_Loja"), kLoja);
    });
    // These defaults are set before concluirCarga. The value box's textChanged handler also runs
    // here and stores "0,00" as the first "anterior".
    txtQtdPOSs->setText(QStringLiteral("0"));
    txtValorUnitarioPOS->setText(QStringLiteral("0,00"));
    concluirCarga();
}

ado::RecordsetPtr frm_Cad_Aluguel_POS_1::ler(const QStringList& chave)
{
    // The key order is administrator, store, contract, matching the search form's camposChave;
    // only the store is converted to a number.
    return localizarPorUsuario(kProcedimento, {Arg::texto(chave.value(0)), Arg::numero(numeroLoja(chave.value(1))),
                                               Arg::texto(chave.value(2))});
}

FormBusca* frm_Cad_Aluguel_POS_1::criarBusca()
{
    return frm_Cad_Aluguel_POS_2(this);
}

void frm_Cad_Aluguel_POS_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    txtQtdPOSs->setText(QString::number(linha.field(QStringLiteral("APOS_Quantidade_POS")).toLongLong()));
    const double valor = linha.field(QStringLiteral("APOS_Valor_Unitario")).toDouble();
    // Rounding instead of truncating keeps the cents right: 1.15 * 100 comes out slightly below
    // 115 in binary and would otherwise show as 1,14.
    txtValorUnitarioPOS->setText(textoCentavos(std::llround(valor * 100)));
}

void frm_Cad_Aluguel_POS_1::limpar()
{
    FormCadastro::limpar();
    // Clearing restores the constructor's defaults, so a cleared form starts from 0 and 0,00.
    txtQtdPOSs->setText(QStringLiteral("0"));
    txtValorUnitarioPOS->setText(QStringLiteral("0,00"));
}

// Quantity (its digits; 0 when empty), unit value (cents), operator.
std::vector<Arg> frm_Cad_Aluguel_POS_1::valores() const
{
    return {Arg::numero(txtQtdPOSs->text().toLongLong()), Arg::centavos(centavosDoTexto(txtValorUnitarioPOS->text())),
            Arg::texto(gsUsuario)};
}

void frm_Cad_Aluguel_POS_1::incluir()
{
    // Inclusion takes the key from the combos and the contract box as shown, then appends the
    // three values.
    std::vector<Arg> args{Arg::texto(dcAdmin->boundText()), Arg::numero(numeroLoja(dcLoja->boundText())),
                          Arg::texto(txtNumeroContratoPOS->text())};
    for (const Arg& a : valores())
        args.push_back(a);
    naBase(comando(QStringLiteral("SP_CNC_ALUGUEL_POS_INC"), args));
}

void frm_Cad_Aluguel_POS_1::alterar()
{
    // Alteration takes the key from strCodigos, not from the boxes, and appends strDataHoraAltr
    // after the operator.
    std::vector<Arg> args{Arg::texto(strCodigos.value(0)), Arg::numero(numeroLoja(strCodigos.value(1))),
                          Arg::texto(strCodigos.value(2))};
    for (const Arg& a : valores())
        args.push_back(a);
    args.push_back(Arg::texto(strDataHoraAltr));
    naBase(comando(QStringLiteral("SP_CNC_ALUGUEL_POS_ALT"), args));
}

void frm_Cad_Aluguel_POS_1::excluir()
{
    // Deletion sends only the three-part key.
    naBase(comando(QStringLiteral("SP_CNC_ALUGUEL_POS_EXC"), {Arg::texto(strCodigos.value(0)),
                                                              Arg::numero(numeroLoja(strCodigos.value(1))),
                                                              Arg::texto(strCodigos.value(2))}));
}

FormBusca* frm_Cad_Aluguel_POS_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Aluguel_POS_2");
    c.caption = QStringLiteral("Localizar Cadastros de Aluguéis de POS's");
    c.grade = QStringLiteral("dgAluguelPOS");
    c.colunas = {{QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")},
                 {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja")},
                 {QStringLiteral("No. Contrato"), kContrato},
                 {QStringLiteral("No. de POS's"), QStringLiteral("APOS_Quantidade_POS")},
                 {QStringLiteral("Valor Unitário"), QStringLiteral("APOS_Valor_Unitario"), QStringLiteral("#.##0,00")}};
    c.camposChave = {kAdm, kLoja, kContrato};
    // Lists through listarPorUsuario with all three key arguments null.
    c.listar = [] { return listarPorUsuario(kProcedimento, {Arg::nulo(), Arg::nulo(), Arg::nulo()}); };
    c.trataErroCarga = true;
    c.filtros = {filtroAdministradora()};
    c.limpeza = Limpeza::Silenciosa;
    return new FormBusca(
        c,
        [edicao](const QStringList& chave) {
            // strKey1 to strKey3 receive the administrator, the store and the contract, in
            // camposChave order.
            edicao->strKey1 = chave.value(0);
            edicao->strKey2 = chave.value(1);
            edicao->strKey3 = chave.value(2);
        },
        edicao);
}
