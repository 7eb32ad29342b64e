/*
 * Runs the accounting form's checks in a fixed order and returns the first failure with its
 * message, the control to focus and the warning flag, or nullopt when every check passes. A date
 * equal to 1 January 1900 stands for "no date", and temData rejects both that date and an invalid
 * one. caixasDoMes chooses by formula which day boxes must fall in 1 to 31, and this range check
 * runs before the key fields and the required boxes.
 */
#include "accounting/ConsisteDadosContabeis.h"

#include "shell/regional/Regional.h"

namespace contabil {

QDate semData()
{
    return QDate(1900, 1, 1);
}

bool temData(const QDate& data)
{
    return data.isValid() && data != semData();
}

namespace {

struct CaixaDia {
    // Points into the TelaContabil passed to caixasDoMes, so the list is valid only while that
    // screen value lives, which holds inside fnConsisteDadosContabeis.
    const QString* texto;
    const char* nome;
};

// The day boxes the formula's range check covers, in the order they are looked at.
QList<CaixaDia> caixasDoMes(const TelaContabil& t)
{
    switch (t.formula.unicode()) {
    case u'F':
    case u'M':
        return {{&t.dataRec, "txtDataRec"}};
    case u'P':
        // The three "Dia:" boxes: an empty one would reach the command as no value.
        return {{&t.diaMesDRec, "txtDiaMesDRec"}, {&t.diaMesDRecCJuros, "txtDiaMesDRecCJuros"},
                {&t.diaMesDRecSJuros, "txtDiaMesDRecSJuros"}};
    case u'K':
        return {{&t.dataRec, "txtDataRec"}, {&t.dataRecCJuros, "txtDataRecCJuros"}, {&t.dataRecSJuros, "txtDataRecSJuros"},
                {&t.diaCorte, "txtDiaCorte"}, {&t.diaCorteCJuros, "txtDiaCorteCJuros"}, {&t.diaCorteSJuros, "txtDiaCorteSJuros"}};
    case u'C':
        return {{&t.dataRec, "txtDataRec"}, {&t.dataRec2, "txtDataRec2"}, {&t.dataRecCJuros, "txtDataRecCJuros"},
                {&t.dataRecCJuros2, "txtDataRecCJuros2"}, {&t.dataRecSJuros, "txtDataRecSJuros"},
                {&t.dataRecSJuros2, "txtDataRecSJuros2"}, {&t.diaCorte, "txtDiaCorte"},
                {&t.diaCorteCJuros, "txtDiaCorteCJuros"}, {&t.diaCorteSJuros, "txtDiaCorteSJuros"}};
    default:
        return {};
    }
}

FalhaConsistencia falha(const QString& mensagem, const char* foco = "", bool aviso = false)
{
    return {mensagem, QString::fromLatin1(foco), aviso};
}

} // namespace

std::optional<FalhaConsistencia> fnConsisteDadosContabeis(const TelaContabil& t)
{
    // The limit counts the characters of the serialized account text, not the number of accounts.
    if (t.contasCredito.size() > 100)
        return falha(QStringLiteral("A quantidade de Contas de Crédito ultrapassa o tamanho máximo permitido para armazenamento."));
    if (t.contasDebito.size() > 100)
        return falha(QStringLiteral("A quantidade de Contas de Débito ultrapassa o tamanho máximo permitido para armazenamento."));
    if (!temData(t.inicial))
        return falha(QStringLiteral("A Data de Validade Inicial do Dado Contábil deve ser definida."), "dtpInicial");
    if (!temData(t.final))
        return falha(QStringLiteral("A Data de Validade Final do Dado Contábil deve ser definida."), "dtpFinal");
    if (t.inicial > t.final)
        return falha(QStringLiteral("Data Final não pode ser inferior à Data Inicial."), "dtpInicial");
    // A changed start date with the same end date is refused, while changing only the end date, or
    // both dates, passes.
    if (t.inicial != t.chaveInicial && t.final == t.chaveFinal)
        return falha(QStringLiteral("Não será permitida alteração apenas da Data Inicial!"), "dtpInicial");
    for (const CaixaDia& caixa : caixasDoMes(t)) {
        // Only the boxes the formula lists are checked, and the bounds are inclusive, so 1 and 31
        // pass and 0 or 32 fail.
        const double dia = regional::numeroInicial(*caixa.texto);
        if (dia < 1 || dia > 31)
            return falha(QStringLiteral("Dia do mês inválido!\r\rFavor digitar um número de 1 a 31."), caixa.nome);
    }
    const QString chave = QStringLiteral("Você deve Selecionar todos os campos Chave\r\n\r\nNome da Administradora\r\n"
                                         "Identificação do Produto");
    // Mode 1 also requires the store; mode 2 requires only administrator and product; any other
    // mode skips the key checks.
    if (t.modo == 1 && (t.adm.isEmpty() || t.prod.isEmpty() || t.loja.isEmpty()))
        return falha(chave + QStringLiteral("\r\nNome da Loja\r\nDatas Inicial e Final"), "dcAdmID");
    if (t.modo == 2) {
        if (t.adm.isEmpty() || t.prod.isEmpty())
            return falha(chave, "dcAdmID");
        if (!t.loja.isEmpty() && t.loja != t.chaveLoja)
            return falha(QStringLiteral("A loja a ser alterada é diferente da loja consultada, %1 !").arg(t.chaveLoja), "dcLojID", true);
    }
    // These boxes are tested with isEmpty on the raw text, so a box holding only spaces passes
    // here.
    if (t.dataRec.isEmpty())
        return falha(QStringLiteral("Rotativo/Pró-rata deve ser informado."), "txtDataRec");
    if (t.dataRecCJuros.isEmpty())
        return falha(QStringLiteral("Parcelamento pela Administradora deve ser informado."), "txtDataRecCJuros");
    if (t.dataRecSJuros.isEmpty())
        return falha(QStringLiteral("Parcelamento pelo Lojista deve ser informado."), "txtDataRecSJuros");
    return std::nullopt;
}

} // namespace contabil
