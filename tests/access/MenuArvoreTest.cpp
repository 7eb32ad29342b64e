/*
 * Tests the `acesso` functions that need no database. The first group covers the open-menus list,
 * a text of comma-ended codes zero-padded to nine digits. The second covers the depth-first build
 * of an options table from a children reader. The third covers the HTML fragments built from
 * option rows. Each reader is a lambda returning an in-memory recordset, or throwing, so every
 * case sets its own rows, a result with no rows or a failure, and can count which codes were read.
 */
#include "access/FragmentosWeb.h"
#include "access/MenusAbertos.h"
#include "platform/error/RunTimeError.h"
#include "shell/Tabela.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace acesso;
using dbengine::ColumnType;

namespace {

struct CasoLista {
    const char* operacao;
    const char* codigo;
    const char* lista;
    const char* esperado;
};

// Any name other than Add or Delete goes to `SwitchMenu`.
QString aplicar(const CasoLista& caso)
{
    const QString op = QString::fromLatin1(caso.operacao);
    const QString codigo = QString::fromLatin1(caso.codigo);
    const QString lista = QString::fromLatin1(caso.lista);
    if (op == QLatin1String("Add"))
        return menu::AddMenu(codigo, lista);
    if (op == QLatin1String("Delete"))
        return menu::DeleteMenu(codigo, lista);
    return menu::SwitchMenu(codigo, lista);
}

} // namespace

TEST(MenusAbertos, OperacoesDaListaDeMenusAbertos)
{
    // Codes are trimmed and zero-padded to nine digits, so " 7 " becomes 000000007, while a
    // ten-digit code stays as is. Adding a present code, or deleting an absent one, leaves the
    // list unchanged.
    const CasoLista casos[] = {
        {"Add", "12", "000000001,", "000000001,000000012,"},
        {"Add", "12", "000000001,000000012,", "000000001,000000012,"},
        {"Add", " 7 ", "", "000000007,"},
        {"Add", "1234567890", "000000001,", "000000001,1234567890,"},
        {"Delete", "1", "000000001,000000012,", "000000012,"},
        {"Delete", "12", "000000001,000000012,000000003,", "000000001,000000003,"},
        {"Delete", "5", "000000001,", "000000001,"},
        // Only the first occurrence goes.
        {"Delete", "3", "000000003,000000003,", "000000003,"},
        {"Switch", "5", "000000001,", "000000001,000000005,"},
        {"Switch", "1", "000000001,000000005,", "000000005,"},
    };
    for (const CasoLista& caso : casos)
        EXPECT_EQ(aplicar(caso), QString::fromLatin1(caso.esperado))
            << caso.operacao << " " << caso.codigo << " on " << caso.lista;

    EXPECT_EQ(menu::InitMenu(), QStringLiteral("000000001,"));

    // Switching twice gives back the list without the code, and moves a listed one to the end.
    const QString inicio = QStringLiteral("000000001,000000004,");
    // The first switch appends 9 and the second removes it. For 1, the first removes it and the
    // second appends it at the end.
    EXPECT_EQ(menu::SwitchMenu("9", menu::SwitchMenu("9", inicio)), inicio);
    EXPECT_EQ(menu::SwitchMenu("1", menu::SwitchMenu("1", inicio)), QStringLiteral("000000004,000000001,"));
}

namespace {

// Options by parent: the children reader of a small tree.
class ArvoreFalsa {
public:
    // The code is stored as a number, and the explanation and description as given, including
    // null.
    void filho(const QString& pai, const QString& codigo, const QVariant& explicacao, const QVariant& descricao)
    {
        m_filhos[pai].push_back({codigo.toLongLong(), explicacao, descricao});
    }

    // The closure keeps `this`, so the tree must outlive the reader. Each call logs the code in
    // `lidos` and returns that parent's children, or no rows for an unknown parent.
    menu::LeitorFilhos leitor()
    {
        return [this](const QString& codigo) {
            lidos << codigo;
            auto rs = std::make_shared<dbengine::ResultSet>(
                std::vector<dbengine::Column> {{"Codigo_Opcao_Menu", ColumnType::Integer},
                                               {"Explicacao_Menu", ColumnType::Text},
                                               {"Descricao_Acesso", ColumnType::Text}});
            for (const auto& linha : m_filhos.value(codigo))
                rs->appendRow(linha);
            return std::make_shared<ado::Recordset>(rs);
        };
    }

    QStringList lidos;

private:
    QMap<QString, std::vector<std::vector<QVariant>>> m_filhos;
};

std::vector<menu::TabelaOpcoes::Linha> linhas(const menu::TabelaOpcoes& t)
{
    return t.conteudo();
}

} // namespace

TEST(MenusAbertos, MontaMenuPercorreASubarvoreEmProfundidade)
{
    ArvoreFalsa arvore;
    arvore.filho("10", "20", "B", "Opção B");
    arvore.filho("10", "30", "C", QVariant());
    arvore.filho("20", "40", "D", "Opção D");

    // Starting at 10 with level 3, children get 3 and grandchildren 4. The walk is depth-first, so
    // 20, then 40 under it, then 30; null descriptions become "" and an all-empty row closes the
    // table.
    const auto tabela = menu::MontaMenu(arvore.leitor(), "10", 3);
    const std::vector<menu::TabelaOpcoes::Linha> esperado {
        {"3", "B", "Opção B", "20"},
        {"4", "D", "Opção D", "40"},
        {"3", "C", "", "30"},
        {"", "", "", ""},
    };
    EXPECT_EQ(linhas(tabela), esperado);
    // Column first, row second.
    EXPECT_EQ(tabela(menu::TabelaOpcoes::Codigo, 1), QStringLiteral("40"));
    // The reader is called for every visited node, leaves 40 and 30 included, in visit order.
    EXPECT_EQ(arvore.lidos, (QStringList {"10", "20", "40", "30"}));

    // A root with no children yields one row with "0" first and the rest empty.
    EXPECT_EQ(linhas(menu::MontaMenu(arvore.leitor(), "40", 1)),
              (std::vector<menu::TabelaOpcoes::Linha> {{"0", "", "", ""}}));
}

TEST(MenusAbertos, MontaMenuRecusaOpcoesQueSeRepetemAbaixoDeSiMesmas)
{
    ArvoreFalsa arvore;
    // 1 is under 2 and 2 under 1; the build must end with error 51013 instead of recursing without
    // end.
    arvore.filho("1", "2", "A", "A");
    arvore.filho("2", "1", "B", "B");
    try {
        menu::MontaMenu(arvore.leitor(), "1", 1);
        FAIL() << "a looping tree must end with an error";
    } catch (const RunTimeError& erro) {
        EXPECT_EQ(erro.number(), 51013);
    }
}

namespace {

// Builds a recordset with the four columns the fragments read, one row per list entry.
ado::RecordsetPtr opcoes(std::initializer_list<std::vector<QVariant>> linhas)
{
    return tabela({{"Cod_Opcao_Menu", ColumnType::Integer},
                   {"Explicacao_Menu", ColumnType::Text},
                   {"Opcao_Menu_Pai", ColumnType::Integer},
                   {"Descricao_Sup", ColumnType::Text}},
                  linhas);
}

const QString F1
    = R"x(<select name=sCodMenuSuperior style="HEIGHT: 22px; WIDTH: 85px" onChange = "ajustadescricao()">)x";
const QString F2 = "<option value=NULL>";
const QString F6 = "</select>";
const QString F7
    = R"x(<select name=sDescMenuSuperior style="HEIGHT: 22px; WIDTH: 272px" onChange = "ajustacodigo()">)x";
const QString cabecalho
    = R"(<tr><td width="20%" class="Cabecalho">Código</td><td width="40%" class="Cabecalho">Explicação Menu</td><td width="40%" class="Cabecalho">Menu Pai</td></tr>)";

} // namespace

TEST(FragmentosWeb, PerfilSuperiorListaCodigosEExplicacoesComAOpcaoEscolhida)
{
    auto duas = [] {
        return opcoes({{1000, "&Sistema", QVariant(), QVariant()}, {1100, "Alterar Senha", 1000, "&Sistema"}});
    };
    // " 1100 " is trimmed and matched, so 1100 is selected in both lists. The first list shows
    // codes and the second explanations, with & written as &amp;.
    EXPECT_EQ(web::fnMontarPerfilSuperior(duas, " 1100 "),
              F1 + F2 + R"(<option value=1000 style="HEIGHT: 22px; WIDTH: 170px">1000)"
                  + R"(<option value=1100 style="HEIGHT: 22px; WIDTH: 170px" selected>1100)" + F6 + F7 + F2
                  + "<option value=1000 >&amp;Sistema" + "<option value=1100 selected>Alterar Senha" + F6);

    auto nenhuma = [] { return opcoes({}); };
    // No rows and a result with no recordset give the same two empty lists, each with only its
    // null option.
    EXPECT_EQ(web::fnMontarPerfilSuperior(nenhuma, ""), F1 + F2 + F6 + F7 + F2 + F6);
    auto semResultado = [] { return std::make_shared<ado::Recordset>(); };
    EXPECT_EQ(web::fnMontarPerfilSuperior(semResultado, ""), F1 + F2 + F6 + F7 + F2 + F6);

    auto falha = []() -> ado::RecordsetPtr { throw RunTimeError(-2147171504, "cConexaoSQL.ExecutarSpSQL", "falhou"); };
    // A failing read propagates out of this builder, unlike the table builder below.
    EXPECT_THROW(web::fnMontarPerfilSuperior(falha, ""), RunTimeError);
}

TEST(FragmentosWeb, ConsultaMontaATabelaDeOpcoes)
{
    auto duas = [] {
        return opcoes({{1000, "Sistema", QVariant(), QVariant()}, {1100, "Alterar Senha", 1000, "Sistema"}});
    };
    // A row with a null parent gets a centered " - "; any other row gets "parent - description".
    EXPECT_EQ(web::fnMontarConsulta(duas, "", false),
              R"(<table width="55%">)" + cabecalho
                  + R"(<tr><td  class=conteudotabela><a href="javascript:enviar('1000');">1000</a></td>)"
                  + "<td class=conteudotabela>Sistema</td><td class=conteudotabela><CENTER> - </CENTER></td></tr>"
                  + R"(<tr><td  class=conteudotabela><a href="javascript:enviar('1100');">1100</a></td>)"
                  + "<td class=conteudotabela>Alterar Senha</td><td class=conteudotabela>1000 - Sistema</td></tr>"
                  + "</table>");

    struct Abertura {
        const char* largura;
        bool pixel;
        const char* texto;
    };
    // A blank or all-space width gives the quoted 55% default. A width with the pixel flag gets px
    // and quotes; one without it goes out unquoted as given.
    const Abertura aberturas[] = {
        {"", true, R"(<table width="55%">)"},
        {"   ", false, R"(<table width="55%">)"},
        {"640", true, R"(<table width="640px">)"},
        {"80%", false, "<table width=80%>"},
    };
    auto nenhuma = [] { return opcoes({}); };
    for (const Abertura& a : aberturas)
        EXPECT_EQ(web::fnMontarConsulta(nenhuma, a.largura, a.pixel), QString(a.texto) + cabecalho + "</table>")
            << a.largura;

    // A failing read still gives the whole, empty table.
    auto falha = []() -> ado::RecordsetPtr { throw RunTimeError(-2147171504, "cConexaoSQL.ExecutarSpSQL", "falhou"); };
    // A failing read is swallowed here, and the table comes out with its header only.
    EXPECT_EQ(web::fnMontarConsulta(falha, "", false), R"(<table width="55%">)" + cabecalho + "</table>");

    // A column the result does not have is left out of its cell, the rest is built.
    auto semSuperior = [] {
        // Lower-case column names are found too; the missing `descricao_sup` leaves "1 - " in the
        // parent cell.
        return tabela({{"cod_opcao_menu", ColumnType::Integer},
                       {"explicacao_menu", ColumnType::Text},
                       {"opcao_menu_pai", ColumnType::Integer}},
                      {{7, "Sete", 1}});
    };
    EXPECT_EQ(web::fnMontarConsulta(semSuperior, "", false),
              R"(<table width="55%">)" + cabecalho
                  + R"(<tr><td  class=conteudotabela><a href="javascript:enviar('7');">7</a></td>)"
                  + "<td class=conteudotabela>Sete</td><td class=conteudotabela>1 - </td></tr></table>");
}

TEST(FragmentosWeb, ValoresDaBaseNaoAcrescentamMarcacaoNemScript)
{
    auto hostil = [] {
        return tabela({{"cod_opcao_menu", ColumnType::Text},
                       {"explicacao_menu", ColumnType::Text},
                       {"opcao_menu_pai", ColumnType::Text},
                       {"descricao_sup", ColumnType::Text}},
                      {{"1 onmouseover=x", "<script>alert('x')</script>", "2", "A & \"B\""},
                       {"1');alert(1);('", "ok", QVariant(), QVariant()}});
    };

    const QString superior = web::fnMontarPerfilSuperior(hostil, "");
    // In attribute values, the space and = become numeric character references, so the value stays
    // one attribute.
    EXPECT_TRUE(superior.contains("<option value=1&#32;onmouseover&#61;x style="));
    EXPECT_TRUE(superior.contains("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
    EXPECT_FALSE(superior.contains("<script>"));

    const QString consulta = web::fnMontarConsulta(hostil, "1 onload=x", false);
    // The width passes through the same escaping as attribute values.
    EXPECT_TRUE(consulta.startsWith("<table width=1&#32;onload&#61;x>"));
    EXPECT_TRUE(consulta.contains(R"(enviar('1\u0027\u0029\u003balert\u00281\u0029\u003b\u0028\u0027');">)"));
    // The ampersand and double quotes in cell text become entities.
    EXPECT_TRUE(consulta.contains("2 - A &amp; &quot;B&quot;"));
    EXPECT_FALSE(consulta.contains("<script>"));
}
