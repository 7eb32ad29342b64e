// The expected files that did not arrive: the list the database works out in one call
// against the plain walk of the schedule (one command per day and store), every branch,
// both dialects; and the rows of the missing-files report, one print at a time.

#include "dbengine/FailureHook.h"
#include "files/ArquivosFixture.h"
#include "files/ArquivosNaoProcessados.h"
#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/regional/Regional.h"

namespace {

// Renders one missing-file row as origin|store|date and time, with a null store written as <null>.
// Both the plain walk and the recordset rows go through it, so the test compares plain text, e.g.
// "Vendas Adm|<null>|12/03/2024 00:00:00".
QString linha(const QString& origem, const QVariant& loja, const QDateTime& datas)
{
    return origem + u'|' + (loja.isNull() ? QStringLiteral("<null>") : loja.toString()) + u'|'
        + datas.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The schedule walked as the inquiry first did it: one command a day and store.
QStringList listaPlana(const PedidoNaoProc& p)
{
    // The connection text for the dialect alias in gsSistema; every command of the walk runs
    // through goConexao with it.
    const QString cs = fnStrConexao(gsSistema, false);
    const auto exec = [&](const QString& comando) { return goConexao->ExecutarSpSQL(comando, cs); };
    QStringList linhas;
    // The origin's schedule row. A closed or empty result, or a null Or_Loja, ends the walk with
    // the single line "sem agenda".
    const auto origem = exec(QStringLiteral("CNC_CONS_OR ") + fnAspas(p.origemCodigo) + QStringLiteral(", NULL"));
    if (!origem->isOpen() || origem->eof() || origem->field(QStringLiteral("Or_Loja")).isNull())
        return {QStringLiteral("sem agenda")};
    QString dias;
    // The seven weekday flags, Sunday first. Each flag that is set adds its position plus one, so
    // a Saturday and Sunday schedule gives dias "17".
    const char* const flags[] = {"Or_Domingo", "Or_Segunda", "Or_Terca", "Or_Quarta", "Or_Quinta", "Or_Sexta", "Or_Sabado"};
    for (int i = 0; i < 7; ++i)
        if (origem->field(QLatin1String(flags[i])).toInt() != 0)
            dias += QString::number(i + 1);
    const bool cadeia = origem->field(QStringLiteral("Or_Loja")).toInt() != 0;
    // Qt numbers Monday 1 to Sunday 7, and the modulo shifts that to the flags' order. Sunday
    // 10/03/2024 gives 7 % 7 + 1 = 1 and Monday gives 2. Each digit is a single character, so
    // contains cannot match another day.
    const auto previsto = [&](const QDateTime& d) { return dias.contains(QString::number(d.date().dayOfWeek() % 7 + 1)); };
    // A day and store miss their file when the processed-files query for them returns no row. The
    // store text goes in as written, so "NULL" asks for the chain's file.
    const auto falta = [&](const QDateTime& d, const QString& loja) {
        return exec(QStringLiteral("CNC_CONS_APROC_GRID_NPROC ") + fnAspas(p.origemCodigo) + QStringLiteral(", ")
                    + fnAspas(d.toString(QStringLiteral("dd/MM/yyyy"))) + QStringLiteral(", ") + loja + QStringLiteral(", NULL"))
            ->recordCount() == 0;
    };
    // A nonzero Or_Loja means one file for the whole chain. The chosen store is not used, the
    // row's store is null and its time is cut to midnight.
    if (cadeia) {
        for (QDateTime d = p.inicio; d <= p.fim; d = d.addDays(1))
            if (previsto(d) && falta(d, QStringLiteral("NULL")))
                linhas << linha(p.origemNome, {}, QDateTime(d.date(), QTime(0, 0)));
    } else if (p.loja.isEmpty()) {
        // No store chosen: the day is the outer loop and the store list the inner one. The list is
        // rewound with moveFirst for each day, and the rows keep the period start's time of day.
        const auto lojas = exec(QStringLiteral("CNC_CONS_LOJA NULL, NULL, NULL, 'S'"));
        for (QDateTime d = p.inicio; d <= p.fim; d = d.addDays(1))
            for (lojas->moveFirst(); !lojas->eof(); lojas->moveNext())
                if (previsto(d) && falta(d, lojas->field(QStringLiteral("Loj_Numero_Loja")).toString()))
                    linhas << linha(p.origemNome, lojas->field(QStringLiteral("Loj_Nome_Loja")), d);
    } else {
        // A chosen store: its hierarchy is walked store first, then day.
        const auto lojas = exec(QStringLiteral("CNC_CONS_LOJA_IN IN(") + fnHierarquiaLoja(p.loja.toInt(), true) + u')');
        for (lojas->moveFirst(); !lojas->eof(); lojas->moveNext()) {
            const QString numero = lojas->field(QStringLiteral("Loj_Numero_Loja")).toString();
            for (QDateTime d = p.inicio; d <= p.fim; d = d.addDays(1)) {
                if (!previsto(d) || !falta(d, numero))
                    continue;
                // The store's name comes from a separate query for each missing day.
                const auto nome = exec(QStringLiteral("CNC_CONS_LOJA ") + numero + QStringLiteral(", NULL, NULL, NULL"));
                // A store whose Loj_Ind_Ativa is not "S" is still queried but never listed.
                if (lojas->field(QStringLiteral("Loj_Ind_Ativa")).toString() == QLatin1String("S"))
                    linhas << linha(p.origemNome, nome->field(QStringLiteral("Loj_Nome_Loja")), d);
            }
        }
    }
    return linhas;
}

// Reads one call's recordset back into the same text as linha, from the first row to eof, in the
// order the database returned.
QStringList linhas(const ResultadoNaoProc& r)
{
    QStringList texto;
    ado::Recordset& rs = *r.lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        texto << linha(rs.field(QStringLiteral("Origem")).toString(), rs.field(QStringLiteral("Loja")),
                       rs.field(QStringLiteral("datas")).toDateTime());
    return texto;
}

// Each test runs once per dialect alias. gsSistema picks the connection and gsUsuario the owner of
// a print, as the print test shows when it switches users.
class ArquivosNaoProcessadosTest : public ArquivosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ArquivosFixture::SetUp();
        gsSistema = QLatin1String(GetParam());
        gsUsuario = QStringLiteral("Raizu");
    }
    void TearDown() override
    {
        // Clears any armed failure first, so one left by a failing test cannot hit the next one.
        dbengine::FailureHook::clear();
        gsSistema.clear();
        gsUsuario.clear();
        ArquivosFixture::TearDown();
    }

    // Builds a request with the period flag set and both ends at kAgora's time of day. Store rows
    // carry that time, as the expected 10:30:00 below shows.
    static PedidoNaoProc pedido(const char* origem, const char* nome, const char* loja, QDate inicio, QDate fim)
    {
        return {QLatin1String(origem), QString::fromUtf8(nome), QLatin1String(loja), true, QDateTime(inicio, kAgora.time()),
                QDateTime(fim, kAgora.time())};
    }
};

} // namespace

TEST_P(ArquivosNaoProcessadosTest, OneCallGivesThePlainWalkOfEveryBranch)
{
    // 10 March 2024 is a Sunday, the 11th a Monday and the 15th a Friday, so domingo to sexta
    // spans one working week plus its Sunday.
    const QDate domingo(2024, 3, 10), sexta(2024, 3, 15), segunda(2024, 3, 11);
    struct Caso {
        const char* nome;
        PedidoNaoProc pedido;
        int linhas;
    };
    // The last case starts after it ends. The walk's loop d <= fim never runs, so the one call
    // must also give 0 rows.
    const Caso casos[] = {
        {"one file for the chain: the chosen store is ignored, the day alone",
         pedido("AD", "Vendas Adm", "10", domingo, sexta), 3},
        {"one file per store, every active store by day then store", pedido("LJ", "Vendas Lojas", "", domingo, sexta), 9},
        {"a store and its hierarchy, by store then day, the inactive one never listed",
         pedido("LJ", "Vendas Lojas", "10", domingo, sexta), 6},
        {"a store with nothing below it", pedido("LJ", "Vendas Lojas", "20", domingo, sexta), 3},
        {"a weekend schedule over the working days", pedido("FS", "Fim de Semana", "", segunda, sexta), 0},
        {"a start after the end", pedido("LJ", "Vendas Lojas", "", sexta, segunda), 0},
    };
    // Each case checks three things: the one call equals the plain walk line for line, the walk
    // has the asserted count, and the panel states that count.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const ResultadoNaoProc r = fnListaArquivosNaoProcessados(caso.pedido);
        const QStringList esperadas = listaPlana(caso.pedido);
        EXPECT_EQ(linhas(r), esperadas);
        EXPECT_EQ(esperadas.size(), caso.linhas);
        EXPECT_EQ(r.painel, QStringLiteral("Total de Arquivos não processados: %1").arg(caso.linhas));
    }
    // What the rows hold: a chain file has no store and no time of day, a store's the time
    // of the period's start.
    EXPECT_EQ(linhas(fnListaArquivosNaoProcessados(pedido("AD", "Vendas Adm", "", domingo, sexta))).first(),
              QStringLiteral("Vendas Adm|<null>|12/03/2024 00:00:00"));
    // Rows are ordered store then day, so rows 0 to 2 belong to the store walked before; row 3 is
    // Filial D'Oeste on the first day, at 10:30.
    EXPECT_EQ(linhas(fnListaArquivosNaoProcessados(pedido("LJ", "Vendas Lojas", "10", domingo, sexta))).at(3),
              QStringLiteral("Vendas Lojas|Filial D'Oeste|10/03/2024 10:30:00"));
}

// Each refusal sets its panel message and still returns a recordset, which is empty. The unknown
// origin "ZZ" gets the same message as "SA", which has no schedule.
TEST_P(ArquivosNaoProcessadosTest, RefusalsListNothing)
{
    const QDate d(2024, 3, 11);
    PedidoNaoProc semOrigem = pedido("", "", "", d, d);
    PedidoNaoProc semPeriodo = pedido("LJ", "Vendas Lojas", "", d, d);
    // Clearing intervalo alone is refused, even with an origin given.
    semPeriodo.intervalo = false;
    const std::pair<PedidoNaoProc, const char*> casos[] = {
        {semOrigem, "Selecione uma Origem para listar os arquivos não processados!"},
        {semPeriodo, "Selecione um período para listar os arquivos não processados!"},
        {pedido("SA", "Sem Agenda", "", d, d), "Não há uma agenda cadastrada para essa Origem!"},
        {pedido("ZZ", "", "", d, d), "Não há uma agenda cadastrada para essa Origem!"},
    };
    for (const auto& [p, painel] : casos) {
        const ResultadoNaoProc r = fnListaArquivosNaoProcessados(p);
        EXPECT_EQ(r.painel, QString::fromUtf8(painel));
        EXPECT_EQ(r.lista->recordCount(), 0);
    }
}

TEST_P(ArquivosNaoProcessadosTest, EachPrintWritesItsOwnRowsInOneTransaction)
{
    const QDate domingo(2024, 3, 10), sexta(2024, 3, 15);
    const auto lojas = fnListaArquivosNaoProcessados(pedido("LJ", "Vendas Lojas", "10", domingo, sexta));
    const auto cadeia = fnListaArquivosNaoProcessados(pedido("AD", "Vendas Adm", "", domingo, sexta));
    // Lists the rows of one print in Aux_Sequencial order, fields joined by | and rows by ;, with
    // a null store shown as <null>. A print with no rows reads back as an empty text.
    const auto impressao = [&](qint64 id) {
        return scalar(QStringLiteral("SELECT group_concat(Aux_Origem || '|' || COALESCE(Aux_Loja, '<null>') || '|' || Aux_Data, ';') "
                                     "FROM (SELECT * FROM CNC_AUX_ARQUIVOS_NAO_PROC WHERE Aux_Impressao = %1 ORDER BY Aux_Sequencial)")
                          .arg(id))
            .toString();
    };

    // A row that belongs to no print was written by someone else: no print removes it.
    exec(QStringLiteral("INSERT INTO CNC_AUX_ARQUIVOS_NAO_PROC (Aux_Origem, Aux_Loja, Aux_Data) "
                        "VALUES ('Vendas Lojas', 'Alheia', '2024-03-10 00:00:00')"));
    // Counts the rows whose Aux_Impressao is NULL, such as the one inserted just above.
    const auto alheias = [this] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_AUX_ARQUIVOS_NAO_PROC WHERE Aux_Impressao IS NULL")).toInt();
    };
    // Writes the six rows of store 10's hierarchy, starting with Matriz at the period start's
    // 10:30.
    const qint64 primeira = fnGravaImpressaoNaoProc(*lojas.lista);
    EXPECT_EQ(impressao(primeira).split(u';').size(), 6);
    EXPECT_TRUE(impressao(primeira).startsWith(QStringLiteral("Vendas Lojas|Matriz|2024-03-10 10:30:00;")));
    EXPECT_TRUE(impressao(primeira).contains(QStringLiteral("Filial D'Oeste"))) << "a name with an apostrophe";

    // Another user's print stands beside it; the same user's next print replaces the first.
    gsUsuario = QStringLiteral("ana");
    const qint64 daAna = fnGravaImpressaoNaoProc(*cadeia.lista);
    gsUsuario = QStringLiteral("Raizu");
    // ana and Raizu both print the same chain list; Raizu's second print replaces his first, and
    // ana's stays.
    const qint64 segunda = fnGravaImpressaoNaoProc(*cadeia.lista);
    EXPECT_NE(segunda, primeira);
    // The replaced print has no row left, while the row that belongs to no print survives.
    EXPECT_EQ(impressao(primeira), QString());
    EXPECT_EQ(alheias(), 1);
    EXPECT_EQ(impressao(daAna), impressao(segunda));
    // These are the chain file's three missing days. Its empty store reads back as an empty field
    // under SQL Server and as <null> under Oracle, which stores an empty text as NULL.
    EXPECT_EQ(impressao(segunda), QStringLiteral("Vendas Adm||2024-03-12 00:00:00;Vendas Adm||2024-03-14 00:00:00;"
                                                 "Vendas Adm||2024-03-15 00:00:00")
                                      .replace(QStringLiteral("||"), GetParam() == QLatin1String(kOracleAlias)
                                                                         ? QStringLiteral("|<null>|")
                                                                         : QStringLiteral("||")));

    // A row that fails leaves the database as it was, the earlier print included.
    const int antes = scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_AUX_ARQUIVOS_NAO_PROC")).toInt();
    // Arms a failure on the row insert procedure, so the print throws RunTimeError. The unchanged
    // total, with the second print still present, shows that the removal of Raizu's earlier print
    // was undone as well.
    dbengine::FailureHook::failNext(QStringLiteral("sp_Aux_Arquivos_Nao_Proc_inc"), 1);
    EXPECT_THROW(fnGravaImpressaoNaoProc(*lojas.lista), RunTimeError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CNC_AUX_ARQUIVOS_NAO_PROC")).toInt(), antes);
    EXPECT_FALSE(impressao(segunda).isEmpty());
}

// The two aliases each test runs under; GetParam is compared with kOracleAlias to pick the Oracle
// expectations.
INSTANTIATE_TEST_SUITE_P(Dialetos, ArquivosNaoProcessadosTest, ::testing::Values("QUOVEN_SQL", "QUOVEN_ORA"));
