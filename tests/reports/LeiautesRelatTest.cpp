// Every report definition of reports/ printed in both dialects over the small business of
// the reports' tests, its store, administrator and product names as long as the registers
// hold them and amounts as large as a year of a million transactions gives, in each of its
// layouts: no text is cut, wider than its place or running into another, no total stands
// alone on its line under its label, no heading stands over a column that nothing fills
// (the layout check of the report control). A report fed by a form's query gets the query
// its form builds. And the counts their texts print group their thousands.

#include "RelatFixture.h"
#include "adjustments/RelatorioAjustes.h"
#include "concil/RelatorioConcil.h"
#include "manual/RelatorioJustificativas.h"
#include "platform/error/RunTimeError.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Template.h"
#include "receivables/ConsultaRecebiveis.h"
#include "reports/PlanosRelat.h"
#include "views/ConsultaVisoes.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <optional>

namespace {

// Names as long as their columns hold.
constexpr const char* kNomesLongos = R"sql(
UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Shopping Vale do Sol' WHERE Loj_Numero_Loja = 11;
UPDATE CNC_Administradora SET Adm_Nome_Administradora = 'Administradora de Cartões do Brasil S.A.' WHERE Adm_Codigo_Admin = '02';
UPDATE CNC_PRODUTO SET Prod_Nome_Produto = 'Débito Pré' WHERE Prod_Codigo = 'CD';
)sql";

// What a million transactions a year add up to: a reconciled sale of tens of millions in
// every month of 2024 (over half a billion in the year), a manual reconciliation of one of
// them under a justification with a long code and text, and forecasts of hundreds of
// millions.
constexpr const char* kValoresGrandes = R"sql(
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Segunda) VALUES ('TF', 'TEF', 1, 0);
INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,
    AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada) VALUES (1, 'TF', 11, '2024-03-31', 1, 1, 'TEF.TXT', '2024-04-01');
WITH RECURSIVE m(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 12)
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Tipo_Plano, CSint_Valor_Loja, CSint_Valor_Admin, CSint_Valor_Tef, CSint_NSU_Tef, CSint_AProc_Origem_Tef,
    CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Loja_Tef, CSint_Data_Prev_Pag, CSint_Data_Contabil)
SELECT 100 + n, 900000 + n, '02', printf('2024-%02d-15 10:00:00', n), 11, 'CD', '01', 48765432.19, 48765432.19, 48765432.19,
       'T' || (9000000 + n), 1, '00', '00', printf('2024-%02d-20 00:00:00', n), printf('2024-%02d-15 00:00:00', n) FROM m;
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (98765, 'Crédito recebido em conta diferente da informada pela administradora');
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES (1, 'MV', 'CM', 98765, 'Conferido', '', 'ana', '2024-03-05 09:00:00');
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (1, 103);
INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja,
    Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Data_Pag_Real, PRec_Qtd_CV_Aceito, PRec_Valor_Bruto,
    PRec_Valor_Liquido, PRec_Valor_Previsto, PRec_Valor_Ajustado, PRec_Valor_Credito, PRec_Valor_Comissao,
    PRec_Conc_Admin_Mov_Financ, PRec_Concil_Bancaria) VALUES
    (1, '02', '123456789012', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'CD', 12, 12, '2024-04-04 00:00:00', 1,
     487654321.98, 473024692.32, 473024692.32, 473024692.32, 473024692.32, 14629629.66, '00', '00'),
    (2, '02', '123456789013', '2024-03-06 00:00:00', '2024-04-05 00:00:00', 11, 'CD', 1, 12, NULL, 1,
     387654321.98, 376024692.32, 376024692.32, 376024692.32, 376024692.32, 11629629.66, '  ', NULL);
)sql";

// What the form that prints a report fed by a whole query hands it: the query its filters
// build, nothing chosen, and the formulas of the layout chosen.
struct Consulta {
    QString sql;
    std::vector<std::pair<int, QString>> formulas;
};

const QString kSistema = QStringLiteral("ZWQ - TALVORA");

std::optional<Consulta> consultaDoForm(const QString& stem, const std::map<QString, QString>& escolha, const QString& cs)
{
    const bool analitico = !escolha.count("ANALITICO") || escolha.at("ANALITICO") == u"True";
    ApoioConcil apoioConcil;
    apoioConcil.usuario = QStringLiteral("Raizu");
    apoioConcil.superUsuario = true;
    if (stem == u"REL_CR_CONCIL_VALORES") {
        const relat::PlanoRelatorio plano = relat::fnPlanoRelatorio(4610, relat::FiltrosRelat{}, QStringLiteral("@"), cs, std::nullopt);
        return Consulta{plano.sql, plano.formulas};
    }
    if (stem == u"REL_CR_AJUSTES") {
        const FiltroRelatorioAjustes f;
        return Consulta{sqlRelatorioAjustes(f, apoioConcil, cs), formulasRelatorioAjustes(f, analitico, kSistema)};
    }
    if (stem == u"REL_CR_CONCILIACAO") {
        const FiltroConcil f;
        return Consulta{sqlRelatorioConcil(f, apoioConcil, cs), formulasRelatorioConcil(f, {}, analitico, kSistema)};
    }
    if (stem == u"REL_CR_JUSTIFICATIVAS") {
        const manual::FiltroEstatistico f;
        const manual::RestricaoEstatistico todas;
        return Consulta{manual::sqlRelatorioJustificativas(f, todas, cs),
                        manual::formulasRelatorioJustificativas(f, {}, 1000000, 999999, kSistema)};
    }
    if (stem.startsWith(u"REL_CR_PREVISAO_RECEB")) {
        recebiveis::ApoioRecebiveis apoio;
        apoio.usuario = QStringLiteral("Raizu");
        apoio.superUsuario = true;
        for (int leiaute = 0; leiaute < 3; ++leiaute) {
            const recebiveis::RelatorioPrevisao r = recebiveis::fnRelatorioPrevisao({}, apoio, leiaute, kSistema, cs);
            if (r.arquivo != stem)
                continue;
            Consulta c{r.sql, {}};
            for (std::size_t i = 0; i < r.formulas.size(); ++i)
                if (!r.formulas[i].isEmpty())
                    c.formulas.emplace_back(int(i), r.formulas[i]);
            return c;
        }
    }
    visoes::FiltroVisao visao;
    visao.data = QDate(2024, 3, 25);
    if (stem == u"REL_CR_POSICAO_CONTAS_REC_DATA")
        return Consulta{visoes::sqlPosicaoContasRec(visao, cs), {}};
    if (stem == u"REL_CR_TOTALIZACAO_SERVICOS")
        return Consulta{visoes::sqlTotalizadaMeses(visao, cs), {}};
    if (stem == u"REL_CR_VISAO_SALDO_REC_VENDAS")
        return Consulta{visoes::sqlSaldoMeses(visao, cs), {}};
    return std::nullopt;
}

// The parameters that choose a layout, each with its choices; every combination prints.
const std::map<QString, QStringList> kEscolhas = {
    {"TIPO_RELATORIO", {"A", "S"}}, {"ADM_PROD", {"A", "P"}}, {"TIPO_AGING", {"0", "1"}},
    {"TIPO_QUEBRA", {"SU", "TL"}},  {"TIPO_DADOS", {"0", "1", "2", "3", "4"}},
};

// What a parameter without a default gets: the filters "all", the periods open.
QString valorDe(const QString& nome, const QString& tipo, const std::map<QString, QString>& escolha)
{
    const QString n = QString(nome).remove(u'@').toUpper();
    if (const auto e = escolha.find(n); e != escolha.end())
        return e->second;
    static const std::map<QString, QString> fixos = {
        {"STATUS_EXPORTACAO", "0"}, {"TIPO_EXPORTACAO", "0"}, {"NUMERO_PARCELAS", "0"}, {"POR_DATA_TRANS", "1"},
        {"POR_DATA_TRANSACAO", "1"}, {"DIAS_RANGE", "30"}, {"INCLUI_AJUSTES", "1"}, {"TIPO_REGISTRO", "1"},
        {"ANO_BASE", "2024"}, {"DATA_BASE", "25/03/2024"}, {"ADMINISTRADORAS_USUARIO", "*"}};
    if (const auto f = fixos.find(n); f != fixos.end())
        return f->second;
    if (tipo == u"date") {
        // The aging's overdue levels reach back from the base date.
        if (n.startsWith(u"DATA_FINAL") && escolha.count("TIPO_AGING") && escolha.at("TIPO_AGING") == u"1")
            return "01/01/1900";
        return n.startsWith(u"DATA_FINAL") ? "12/12/2080" : "01/01/1900";
    }
    if (tipo == u"number")
        return n.endsWith(u"ACUMULADOS") || n.endsWith(u"ACUMULADA") || n.endsWith(u"ACUMULADO") ? "987654321.98" : "-1";
    return n.startsWith(u"NOME") || nome.startsWith(u'@') ? "Texto de um filtro escolhido" : "-1";
}

} // namespace

class LeiautesRelat : public RelatFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RelatFixture::SetUp();
        exec(QString::fromUtf8(kNomesLongos));
        exec(QString::fromUtf8(kValoresGrandes));
        const QDir fonte(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports"));
        for (const QString& arquivo : fonte.entryList({QStringLiteral("REL_CR_*.rpt")}, QDir::Files, QDir::Name))
            stems << arquivo.chopped(4);
        instalaRelatorios(stems);
        for (const QString& imagem : fonte.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files))
            QFile::copy(fonte.filePath(imagem), path("Relatorios/" + imagem));
    }
    bool oracle() const { return QLatin1String(GetParam()) == QLatin1String(kOracleAlias); }

    // Prints the definition with the choices given, with its form's query when it takes
    // one; the faults the check found.
    QStringList imprime(const QString& stem, const QJsonObject& definicao, const std::map<QString, QString>& escolha,
                        const std::optional<Consulta>& consulta)
    {
        ReportControl controle;
        controle.reset();
        controle.setLayoutCheck(true);
        controle.setOutputFile(path("leiaute.pdf"));
        controle.setReportFileName(path("Relatorios/" + stem + (oracle() ? "_ORA.rpt" : "_SQL.rpt")));
        int slot = 0;
        for (const QJsonValue& p : definicao.value("parameters").toArray()) {
            const QJsonObject parametro = p.toObject();
            const QString nome = parametro.value("name").toString();
            const QString chave = QString(nome).remove(u'@').toUpper();
            if (parametro.contains("default") && !escolha.count(chave) && chave != u"ADMINISTRADORAS_USUARIO")
                continue;
            const QString prefixo = parametro.value("prefixed").toBool() && !oracle() ? QStringLiteral("@") : QString();
            controle.setParameterFields(slot++, prefixo + nome + u';'
                                                    + valorDe(nome, parametro.value("type").toString("text"), escolha) + ";true");
        }
        if (consulta) {
            for (const auto& [slot, formula] : consulta->formulas)
                controle.setFormulas(slot, formula);
            controle.setSqlQuery(consulta->sql);
        } else if (escolha.count("ANALITICO")) {
            controle.setFormulas(0, "analitico = " + escolha.at("ANALITICO"));
        }
        controle.setConnect(QStringLiteral("DSN=dados;UID=%1;PWD=%2;DSQ=quoven;").arg(login(), password()));
        try {
            controle.setAction(ReportControl::kActionRun);
        } catch (const RunTimeError& e) {
            return {QStringLiteral("não imprimiu: %1").arg(e.description())};
        }
        return controle.lastRun().layoutFaults;
    }

    QStringList stems;
};

TEST_P(LeiautesRelat, EveryDefinitionPrintsWithNoTextCutOrRunningIntoAnother)
{
    QStringList falhas;
    int impressos = 0;
    for (const QString& stem : stems) {
        QFile arquivo(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + "/reports/" + stem + ".rpt");
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const QJsonObject definicao = QJsonDocument::fromJson(arquivo.readAll()).object();
        const bool porConsulta = definicao.value("source").toObject().value("kind").toString() == u"query";
        // Every combination of the layout choices the definition takes.
        std::vector<std::map<QString, QString>> variantes(1);
        auto multiplica = [&](const QString& nome, const QStringList& escolhas) {
            std::vector<std::map<QString, QString>> mais;
            for (const auto& v : variantes) {
                for (const QString& e : escolhas) {
                    auto nova = v;
                    nova[nome] = e;
                    mais.push_back(nova);
                }
            }
            variantes = std::move(mais);
        };
        for (const QJsonValue& p : definicao.value("parameters").toArray()) {
            const QString nome = p.toObject().value("name").toString().remove(u'@').toUpper();
            if (const auto e = kEscolhas.find(nome); e != kEscolhas.end())
                multiplica(nome, e->second);
        }
        if (definicao.value("formulas").toObject().contains("analitico"))
            multiplica("ANALITICO", {"True", "False"});
        for (const auto& escolha : variantes) {
            QStringList nomes;
            for (const auto& [nome, valor] : escolha)
                nomes << nome + u'=' + valor;
            const std::optional<Consulta> consulta =
                porConsulta ? consultaDoForm(stem, escolha, connectionString(oracle() ? dbengine::Dialect::Oracle : dbengine::Dialect::SqlServer))
                            : std::nullopt;
            if (porConsulta && !consulta) {
                falhas << stem + ": sem a consulta do seu formulário";
                continue;
            }
            for (const QString& falha : imprime(stem, definicao, escolha, consulta))
                falhas << stem + (nomes.isEmpty() ? QString() : " [" + nomes.join(", ") + "]") + ": " + falha;
            ++impressos;
        }
    }
    EXPECT_GT(impressos, 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialetos, LeiautesRelat, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));

namespace {

// The texts of a definition: every string of it that reads as a text with pieces.
void textosDe(const QJsonValue& valor, std::vector<report::TextTemplate>& textos)
{
    if (valor.isString()) {
        try {
            textos.push_back(report::TextTemplate::parse(valor.toString()));
        } catch (const report::TemplateError&) {
            // a query or a formula, not a text
        }
    } else if (valor.isArray()) {
        for (const QJsonValue& v : valor.toArray())
            textosDe(v, textos);
    } else if (valor.isObject()) {
        for (const QJsonValue& v : valor.toObject())
            textosDe(v, textos);
    }
}

} // namespace

// A count in a footer, a label or a summary line reads as the totals beside it do: its
// thousands grouped (1.216 resumos), in every definition and sample.
TEST(DefinicoesRelat, CountsInTheirTextsGroupTheirThousands)
{
    QStringList semSeparador;
    int contagens = 0;
    const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports");
    for (const QString& pasta : {fonte, fonte + QStringLiteral("/exemplos")}) {
        const QDir dir(pasta);
        for (const QString& nome : dir.entryList({QStringLiteral("*.rpt")}, QDir::Files, QDir::Name)) {
            QFile arquivo(dir.filePath(nome));
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
            std::vector<report::TextTemplate> textos;
            textosDe(QJsonDocument::fromJson(arquivo.readAll()).object(), textos);
            for (const report::TextTemplate& texto : textos) {
                for (const report::TextTemplate::Piece& p : texto.pieces()) {
                    const bool conta = (p.kind == report::TextTemplate::Kind::Special && p.text.compare(u"count", Qt::CaseInsensitive) == 0)
                        || (p.kind == report::TextTemplate::Kind::Expression && p.expression->kind == report::FormulaNode::Kind::Call
                            && QStringList({"Count", "DistinctCount", "RunningCount"}).contains(p.expression->name, Qt::CaseInsensitive));
                    if (!conta)
                        continue;
                    ++contagens;
                    const QString formato = p.format.spec();
                    const bool agrupa = formato.compare(u"number", Qt::CaseInsensitive) == 0 || formato.compare(u"money", Qt::CaseInsensitive) == 0
                        || (p.format.kind() == report::Format::Kind::Number && formato.contains(u','));
                    if (!agrupa)
                        semSeparador << nome + QStringLiteral(": ") + texto.source();
                }
            }
        }
    }
    EXPECT_GT(contagens, 20);
    EXPECT_TRUE(semSeparador.isEmpty()) << semSeparador.join(u'\n').toStdString();
}
