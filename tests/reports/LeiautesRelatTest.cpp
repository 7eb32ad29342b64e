// Every report definition of reports/ printed in both dialects over the small business of
// the reports' tests, its store, administrator and product names as long as the registers
// hold them, in each of its layouts: no text is cut, wider than its place or running into
// another (the layout check of the report control).

#include "RelatFixture.h"
#include "platform/error/RunTimeError.h"
#include "platform/report/ReportControl.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace {

// Names as long as their columns hold.
constexpr const char* kNomesLongos = R"sql(
UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Shopping Vale do Sol' WHERE Loj_Numero_Loja = 11;
UPDATE CNC_Administradora SET Adm_Nome_Administradora = 'Administradora de Cartões do Brasil S.A.' WHERE Adm_Codigo_Admin = '02';
UPDATE CNC_PRODUTO SET Prod_Nome_Produto = 'Débito Pré' WHERE Prod_Codigo = 'CD';
)sql";

// The statement the form hands the reports that take a whole query.
const std::map<QString, QString> kConsultas = {
    {"REL_CR_CONCIL_VALORES", "SELECT * FROM VW_Concil_Sintetica_GRID"},
    {"REL_CR_AJUSTES", "SELECT * FROM VW_Concil_Sintetica_DET ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin"},
    {"REL_CR_CONCILIACAO", "SELECT * FROM VW_Concil_Sintetica_DET ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin"},
};

// The parameters that choose a layout, each with its choices; every combination prints.
const std::map<QString, QStringList> kEscolhas = {
    {"TIPO_RELATORIO", {"A", "S"}}, {"ADM_PROD", {"A", "P"}}, {"TIPO_AGING", {"0", "1"}},
    {"TIPO_QUEBRA", {"SU", "TL"}},  {"TIPO_DADOS", {"0", "1"}},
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
        return n.endsWith(u"ACUMULADOS") || n.endsWith(u"ACUMULADA") || n.endsWith(u"ACUMULADO") ? "123456.78" : "-1";
    return n.startsWith(u"NOME") || nome.startsWith(u'@') ? "Texto de um filtro escolhido" : "-1";
}

} // namespace

class LeiautesRelat : public RelatFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        RelatFixture::SetUp();
        exec(QString::fromUtf8(kNomesLongos));
        const QDir fonte(qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports"));
        for (const QString& arquivo : fonte.entryList({QStringLiteral("REL_CR_*.rpt")}, QDir::Files, QDir::Name))
            stems << arquivo.chopped(4);
        instalaRelatorios(stems);
        for (const QString& imagem : fonte.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files))
            QFile::copy(fonte.filePath(imagem), path("Relatorios/" + imagem));
    }
    bool oracle() const { return QLatin1String(GetParam()) == QLatin1String(kOracleAlias); }

    // Prints the definition with the choices given; the faults the check found.
    QStringList imprime(const QString& stem, const QJsonObject& definicao, const std::map<QString, QString>& escolha)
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
        if (escolha.count("ANALITICO"))
            controle.setFormulas(0, "analitico = " + escolha.at("ANALITICO"));
        if (const auto consulta = kConsultas.find(stem); consulta != kConsultas.end())
            controle.setSqlQuery(consulta->second);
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
        const QString fonte = definicao.value("source").toObject().value("kind").toString();
        if (fonte == u"query" && !kConsultas.count(stem))
            continue; // printed by its own form's tests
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
            for (const QString& falha : imprime(stem, definicao, escolha))
                falhas << stem + (nomes.isEmpty() ? QString() : " [" + nomes.join(", ") + "]") + ": " + falha;
            ++impressos;
        }
    }
    EXPECT_GT(impressos, 50);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialetos, LeiautesRelat, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
