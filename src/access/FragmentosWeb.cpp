/*
 * Builds HTML fragments by joining fixed markup pieces (`F1`–`F9` for the lists, `T1`–`T20` for
 * the table) with database values, each passed through the escape for where it lands.
 * `fnMontarPerfilSuperior` calls the reader twice, once per list, and lets errors through.
 * `fnMontarConsulta` reads once and wraps every read in `passo`. The escapes build on each other:
 * `fnHtmlAtributoLivre` runs on `fnHtml`'s output, and `fnHtmlScript` ends with `fnHtml`.
 */
#include "access/FragmentosWeb.h"

#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"

namespace acesso::web {

namespace {

// Superior-option lists.
const QString F1 = QStringLiteral(
    R"x(<select name=sCodMenuSuperior style="HEIGHT: 22px; WIDTH: 85px" onChange = "ajustadescricao()">)x");
const QString F2 = QStringLiteral("<option value=NULL>");
const QString F3 = QStringLiteral("<option value=");
const QString F4 = QStringLiteral(R"( style="HEIGHT: 22px; WIDTH: 170px" selected>)");
const QString F5 = QStringLiteral(R"( style="HEIGHT: 22px; WIDTH: 170px">)");
const QString F6 = QStringLiteral("</select>");
const QString F7 = QStringLiteral(
    R"x(<select name=sDescMenuSuperior style="HEIGHT: 22px; WIDTH: 272px" onChange = "ajustacodigo()">)x");
const QString F8 = QStringLiteral(" selected>");
const QString F9 = QStringLiteral(" >");

// Option table.
const QString T1 = QStringLiteral(R"(<table width="55%">)");
const QString T2 = QStringLiteral(R"(<table width=")");
const QString T3 = QStringLiteral(R"(px">)");
const QString T4 = QStringLiteral("<table width=");
const QString T5 = QStringLiteral(">");
const QString T6 = QStringLiteral("<tr>");
const QString T7 = QStringLiteral(R"(<td width="20%" class="Cabecalho">Código</td>)");
const QString T8 = QStringLiteral(R"(<td width="40%" class="Cabecalho">Explicação Menu</td>)");
const QString T9 = QStringLiteral(R"(<td width="40%" class="Cabecalho">Menu Pai</td>)");
const QString T10 = QStringLiteral("</tr>");
const QString T11 = QStringLiteral("<td  class=conteudotabela>");
const QString T12 = QStringLiteral(R"(<a href="javascript:enviar(')");
const QString T13 = QStringLiteral(R"(');">)");
const QString T14 = QStringLiteral("</a>");
const QString T15 = QStringLiteral("</td>");
const QString T16 = QStringLiteral("<td class=conteudotabela>");
const QString T17 = QStringLiteral("<CENTER>");
const QString T18 = QStringLiteral(" - ");
const QString T19 = QStringLiteral("</CENTER>");
const QString T20 = QStringLiteral("</table>");

QString referencia(QChar c)
{
    // A decimal character reference: a blank (code 32) becomes "&#32;" and "=" (code 61) becomes
    // "&#61;".
    return QStringLiteral("&#%1;").arg(c.unicode());
}

// A field as text; Null is the empty text.
QString texto(const ado::Recordset& rs, const QString& nome)
{
    const QVariant valor = rs.field(nome);
    return valor.isNull() ? QString() : valor.toString();
}

bool temLinhas(const ado::RecordsetPtr& rs)
{
    // A null, closed or empty result set counts as no rows, so the list or table gets no option
    // rows.
    return rs && rs->isOpen() && rs->recordCount() > 0;
}

// Runs one step of the table; a failing step is left out.
template <class F> void passo(F&& f)
{
    // Only `RunTimeError` is swallowed; any other exception still reaches the caller.
    try {
        f();
    } catch (const RunTimeError&) {
    }
}

} // namespace

QString fnHtml(const QString& valor)
{
    QString saida;
    // Sized for the usual case of nothing to escape; the text grows past it when needed.
    saida.reserve(valor.size());
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case '&':
            saida += QStringLiteral("&amp;");
            break;
        case '<':
            saida += QStringLiteral("&lt;");
            break;
        case '>':
            saida += QStringLiteral("&gt;");
            break;
        case '"':
            saida += QStringLiteral("&quot;");
            break;
        case '\'':
            // The single quote is escaped too, so the result can stand in a single-quoted
            // attribute as well.
            saida += QStringLiteral("&#39;");
            break;
        default:
            saida += c;
        }
    }
    return saida;
}

QString fnHtmlAtributoLivre(const QString& valor)
{
    QString saida;
    for (const QChar c : fnHtml(valor)) {
        // The loop runs over `fnHtml`'s output, so its entities stay intact. For example "a b=c"
        // becomes "a&#32;b&#61;c".
        if (c.isSpace() || c == QLatin1Char('=') || c == QLatin1Char('`'))
            saida += referencia(c);
        else
            saida += c;
    }
    return saida;
}

QString fnHtmlScript(const QString& valor)
{
    QString script;
    for (const QChar c : valor) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-')
            || c == QLatin1Char('_'))
            script += c;
        else
            script += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return fnHtml(script);
}

QString fnMontarPerfilSuperior(const LeitorOpcoes& opcoes, const QString& sMenuSup)
{
    // The selection is compared trimmed on both sides, so " 12" selects the option "12".
    const QString escolhido = regional::apara(sMenuSup);
    QString html = F1 + F2;

    ado::RecordsetPtr rs = opcoes();
    // With no rows, both selects are still emitted, each holding only the NULL option.
    if (!temLinhas(rs))
        return html + F6 + F7 + F2 + F6;

    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString codigo = texto(*rs, QStringLiteral("cod_opcao_menu"));
        // The value attribute is unquoted, hence `fnHtmlAtributoLivre`; `F4` marks the chosen code
        // in the list of codes.
        html += F3 + fnHtmlAtributoLivre(codigo) + (regional::apara(codigo) == escolhido ? F4 : F5) + fnHtml(codigo);
    }
    html += F6 + F7 + F2;

    // A second read feeds the list of captions. If it comes back closed, that list holds only the
    // NULL option.
    rs = opcoes();
    if (rs && rs->isOpen()) {
        for (rs->moveFirst(); !rs->eof() && !rs->bof(); rs->moveNext()) {
            const QString codigo = texto(*rs, QStringLiteral("cod_opcao_menu"));
            // The same code is selected in both lists, so the two lists start in step.
            html += F3 + fnHtmlAtributoLivre(codigo) + (regional::apara(codigo) == escolhido ? F8 : F9)
                + fnHtml(texto(*rs, QStringLiteral("explicacao_menu")));
        }
    }
    return html + F6;
}

QString fnMontarConsulta(const LeitorOpcoes& opcoes, const QString& sLargura, bool bPixel)
{
    ado::RecordsetPtr rs;
    // A failing read leaves `rs` null and the table has only its header row.
    passo([&] { rs = opcoes(); });

    QString html;
    // A blank width gives 55%. In pixels the value goes into a quoted attribute with "px".
    // Otherwise it is bare, so "80%" gives <table width=80%>.
    if (regional::apara(sLargura).isEmpty())
        html += T1;
    else if (bPixel)
        html += T2 + fnHtml(sLargura) + T3;
    else
        html += T4 + fnHtmlAtributoLivre(sLargura) + T5;
    html += T6 + T7 + T8 + T9 + T10;

    if (temLinhas(rs)) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QString codigo, explicacao, pai, descricaoSup;
            // `paiNulo` starts true, so a failed parent read shows the row as having no parent.
            bool paiNulo = true;
            passo([&] { codigo = texto(*rs, QStringLiteral("cod_opcao_menu")); });
            passo([&] { explicacao = texto(*rs, QStringLiteral("explicacao_menu")); });
            passo([&] {
                const QVariant valor = rs->field(QStringLiteral("opcao_Menu_pai"));
                paiNulo = valor.isNull();
                pai = valor.toString();
            });
            passo([&] { descricaoSup = texto(*rs, QStringLiteral("descricao_sup")); });

            // The code appears twice: in the `enviar('...')` call, escaped for script, and as the
            // link text, escaped for HTML.
            html += T6 + T11 + T12 + fnHtmlScript(codigo) + T13 + fnHtml(codigo) + T14 + T15 + T16 + fnHtml(explicacao)
                + T15 + T16;
            // A Null parent gives a centred " - " cell; otherwise the cell reads "parent - its
            // caption".
            if (paiNulo)
                html += T17 + T18 + T19;
            else
                html += fnHtml(pai) + T18 + fnHtml(descricaoSup);
            html += T15 + T10;
        }
    }
    return html + T20;
}

} // namespace acesso::web
