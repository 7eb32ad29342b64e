/*
 * Gathers the confirmation letter's data and turns it into report parameters. fnDadosCarta checks
 * the two selections, sums the pending net amount with the SQL from fnSqlPendenteCarta, reads five
 * configurations and then the administrator's row, stopping with a message at the first gap.
 * fnPlanoCarta then places that data in numbered slots, formatting the phones with fnMascaraFone
 * and both dates with fnDataExtenso.
 */
#include "reports/CartaRelat.h"

#include "platform/ui/Ui.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/regional/Regional.h"
#include "shell/sql/FuncSQL.h"

#include <QApplication>
#include <QDateTime>

namespace relat {

namespace {

// Every stop in fnDadosCarta beeps and shows its text under "Atenção!" before returning nothing.
void aviso(const QString& mensagem)
{
    QApplication::beep();
    ui::msgBox(mensagem, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Atenção!"));
}

// A Null field gives an empty text, so absent address parts print as blanks.
QString texto(const ado::RecordsetPtr& rs, const char* campo)
{
    const QVariant v = rs->field(QLatin1String(campo));
    return v.isNull() ? QString() : v.toString();
}

// A configuration's value; nothing when it has no row or no value.
std::optional<QString> configuracao(int id, const QString& cs)
{
    // The configuration id goes into the procedure call with a second argument of NULL.
    const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO %1, NULL").arg(id), cs);
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof()))
        return std::nullopt;
    rs->moveFirst();
    const QVariant v = rs->field(QStringLiteral("Valor_Config"));
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

QString fnSqlPendenteCarta(const QString& admin, const QString& produto, const QDate& base, bool ajustes, const QString& cs)
{
    const QDateTime dia(base, QTime(0, 0));
    // Counts movements dated on or before the base day and paid after it; without ajustes only
    // Res_Tipo 0 rows count. A Null product code is compared as "'  '", so it never matches a real
    // product.
    return QStringLiteral("SELECT SUM(Res.RES_VALOR_LIQUIDO) Valor_Liq ") + QStringLiteral("  FROM VW_RESUMO_EXP Res ") + QStringLiteral(" WHERE ")
        + fnSQLCondicaoData(cs, QStringLiteral("Res_Data_Mov"), dia, QStringLiteral("<="), false) + QStringLiteral("   AND ")
        + fnSQLCondicaoData(cs, QStringLiteral("Res_Data_Pag"), dia, QStringLiteral(">"), false)
        + (ajustes ? QString() : QStringLiteral(" AND Res_Tipo = 0")) + QStringLiteral(" AND Adm_Codigo_Admin = ") + fnAspas(admin)
        + QStringLiteral(" AND ") + fnSQLNulo(cs, QStringLiteral("Prod_Codigo"), QStringLiteral("'  '")) + QStringLiteral(" = ")
        + fnAspas(produto);
}

std::optional<DadosCarta> fnDadosCarta(const ComboValor& admin, const ComboValor& produto, const QDate& base, bool ajustes,
                                       const QString& cs)
{
    // The selections are checked before any query, so an empty code never reaches the SQL.
    if (admin.codigo.isEmpty()) {
        aviso(QStringLiteral("Nenhuma Administradora foi selecionada!"));
        return std::nullopt;
    }
    if (produto.codigo.isEmpty()) {
        aviso(QStringLiteral("Nenhum Produto foi selecionado!"));
        return std::nullopt;
    }
    DadosCarta d;
    d.produto = produto.texto;

    const ado::RecordsetPtr rs = goConexao->ExecutarQuerySQL(fnSqlPendenteCarta(admin.codigo, produto.codigo, base, ajustes, cs), cs);
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) {
        aviso(QStringLiteral("Nenhum dado foi retornado de acordo com a seleção!"));
        return std::nullopt;
    }
    rs->moveFirst();
    const QVariant liquido = rs->field(QStringLiteral("Valor_Liq"));
    if (liquido.isNull()) {
        aviso(QStringLiteral("Nenhum valor pendente referente aos dados selecionados!"));
        return std::nullopt;
    }
    // Rounded to cents before it is written: the sum is exact, the text shows two decimals.
    const qint64 centavos = (fnEscala4(liquido) + (fnEscala4(liquido) < 0 ? -50 : 50)) / 100;
    d.valor = regional::formatNumber(double(centavos) / 100.0, QStringLiteral("###,###,##0.00"));

    const struct {
        int id;
        QString* destino;
        const char* falta; // nullptr: optional
    } configuracoes[] = {
        {100, &d.empresa, "Falta a configuração do nome da empresa!"},
        {500, &d.auditNome, "Falta a configuração do nome da empresa de auditoria!"},
        {501, &d.auditEndereco, "Falta a configuração do endereço da empresa de auditoria!"},
        {502, &d.auditComplemento, nullptr},
        {101, &d.cidade, "Falta a configuração do nome da cidade!"},
    };
    // Read in table order, so the message names the first required configuration missing; 502
    // alone may be absent and then stays empty.
    for (const auto& c : configuracoes) {
        const std::optional<QString> valor = configuracao(c.id, cs);
        if (!valor && c.falta) {
            aviso(QString::fromUtf8(c.falta));
            return std::nullopt;
        }
        *c.destino = valor.value_or(QString());
    }

    // A code no longer in the register, or a register row without a name, is said so.
    const ado::RecordsetPtr adm = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_ADMIN ") + fnAspas(admin.codigo) + QStringLiteral(", NULL"), cs);
    // Found only when a row exists and its name is not Null; the other columns may be Null.
    bool achou = adm && adm->isOpen() && !(adm->bof() && adm->eof());
    if (achou) {
        adm->moveFirst();
        achou = !adm->field(QStringLiteral("ADM_NOME_ADMINISTRADORA")).isNull();
    }
    if (!achou) {
        aviso(QStringLiteral("A Administradora selecionada não foi encontrada no cadastro!"));
        return std::nullopt;
    }
    d.nomeAdmin = texto(adm, "ADM_NOME_ADMINISTRADORA");
    d.rua = texto(adm, "Adm_Rua");
    d.complemento = texto(adm, "Adm_Complemento");
    d.fone = texto(adm, "adm_Telefone");
    d.fax = texto(adm, "adm_Fax");
    d.contato = texto(adm, "adm_Contato");
    return d;
}

QString fnMascaraFone(const QString& numero)
{
    QString digitos;
    for (const QChar c : numero)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return {};
    // Digits beyond the places go into the first one, as a number wider than its format.
    const QString mascara = QStringLiteral("(##) ####-####");
    const qsizetype primeiro = mascara.indexOf(u'#');
    QString saida;
    qsizetype d = digitos.size();
    // Walks the mask from the right: "1234567890" gives "(12) 3456-7890", "11987654321" gives
    // "(119) 8765-4321", and "12345" gives "() 1-2345".
    for (qsizetype i = mascara.size(); i-- > 0;) {
        if (mascara[i] != u'#')
            saida.prepend(mascara[i]);
        else if (i == primeiro)
            saida.prepend(digitos.left(d));
        else if (d > 0)
            saida.prepend(digitos[--d]);
    }
    return saida;
}

QString fnDataExtenso(const QDate& data)
{
    // The day has no leading zero and the month name comes from regional::nomeMes.
    return QString::number(data.day()) + QStringLiteral(" de ") + regional::nomeMes(data.month()) + QStringLiteral(" de ")
        + QString::number(data.year());
}

PlanoRelatorio fnPlanoCarta(const DadosCarta& d, const QDate& base, const QDate& hoje)
{
    PlanoRelatorio plano;
    plano.titulo = QStringLiteral("Carta de Circularização");
    plano.arquivo = QStringLiteral("REL_CR_CARTA_CIRCULARIZACAO");
    plano.conexao = PlanoRelatorio::Conexao::Nenhuma;
    // Each parameter is added with its slot; only the administrator's name is passed with the last
    // flag set.
    const auto p = [&plano](int slot, const char* nome, const QString& valor, bool fim = false) {
        plano.parametros.emplace_back(slot, fnParametro(QLatin1String(nome), valor, fim));
    };
    p(0, "@CIDADE", d.cidade);
    p(1, "@NOME_ADMINISTRADORA", d.nomeAdmin, true);
    p(2, "@ENDERECO", d.rua);
    p(3, "@COMPLEMENTO", d.complemento);
    p(4, "@ADM_FONE", fnMascaraFone(d.fone));
    p(5, "@ADM_FAX", fnMascaraFone(d.fax));
    p(6, "@ADM_CONTATO", d.contato);
    p(7, "@AUDIT_NOME", d.auditNome);
    // Trimming drops the joining space when the complement is empty: "Rua A" and "" give "Rua A".
    p(9, "@AUDIT_ENDERECO", (d.auditEndereco + u' ' + d.auditComplemento).trimmed());
    p(10, "@DATA_BASE", fnDataExtenso(base));
    p(11, "@VALOR", d.valor);
    p(12, "@PRODUTO_NOME", d.produto);
    p(13, "@EMPRESA", d.empresa);
    p(14, "@DATA_ATUAL", fnDataExtenso(hoje));
    return plano;
}

} // namespace relat
