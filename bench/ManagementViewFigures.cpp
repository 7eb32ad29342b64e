// position_view: the position of the receivables at a date for every store and
// administrator, with adjustments, on the generated million transactions, from the click on
// Localizar to the first screen of its grid painted offscreen (the statement, the running
// balance of every row in fixed point, the grid's load), against the same statement, as the
// engine translates it, through a raw sqlite3_stmt that reads every value of every row
// (goal <= 1.5).
//
// position_print: the same position with no filter printed to PDF through the view's
// Imprimir (its report, the statement, every page), against the raw reading of its rows
// (goal <= 2.5).
//
// balance_view: the balance of the receivables of sales of a year with the previous-year
// row, to the grid's first screen, against the same two statements read raw (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/dialect/Dialect.h"
#include "platform/report/ReportControl.h"
#include "shell/widgets/GradeDados.h"
#include "views/ConsultaVisoes.h"
#include "views/frmPosicaoContasRecData.h"
#include "views/frmVisaoSaldoRecVendas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <stdexcept>

namespace {

constexpr int kRounds = 3;

void pinta(QWidget& form)
{
    QImage tela(form.size(), QImage::Format_ARGB32_Premultiplied);
    form.render(&tela);
}

FigureResult positionView()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    frmPosicaoContasRecData form;
    form.resize(1200, 800);
    // Halfway through the generated months: many sales moved and not yet paid.
    form.dtpDataBase->setDate(GeneratedBusiness::kUntil.addDays(-45));
    form.chkAjustes->setChecked(true);
    visoes::FiltroVisao filtro;
    filtro.data = form.dtpDataBase->date();
    const QString sql = visoes::sqlPosicaoContasRec(filtro, cliente.strConexao());
    int linhasLista = 0;
    const auto clique = [&] {
        form.cmdLocalizar->click();
        pinta(form);
        linhasLista = form.dgCons->model()->rowCount() - 1; // less the "Total: " row
    };
    return buscaContraCrua(business.file(), sql, kRounds, clique, linhasLista, QStringLiteral("position at a date"), 1.5);
}

FigureResult positionPrint()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    const QDir pasta(business.database.folder());
    pasta.mkpath(QStringLiteral("Relatorios"));
    const QString definicao = pasta.filePath(QStringLiteral("Relatorios/REL_CR_POSICAO_CONTAS_REC_DATA_SQL.rpt"));
    QFile::remove(definicao);
    if (!QFile::copy(QStringLiteral(QUOVEN_SOURCE_TREE "/reports/REL_CR_POSICAO_CONTAS_REC_DATA.rpt"), definicao))
        throw std::runtime_error("cannot write the program folder");
    frmPosicaoContasRecData form;
    form.dtpDataBase->setDate(GeneratedBusiness::kUntil.addDays(-45));
    form.chkAjustes->setChecked(true);
    auto* controle = new ReportControl(&form);
    controle->setObjectName(QStringLiteral("rptRelatorio"));
    const QString pdf = pasta.filePath(QStringLiteral("position_print.pdf"));
    controle->setOutputFile(pdf);
    visoes::FiltroVisao filtro;
    filtro.data = form.dtpDataBase->date();
    const QByteArray cru =
        dbengine::translateSql(visoes::sqlPosicaoContasRec(filtro, cliente.strConexao()), dbengine::Dialect::SqlServer).sql.toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    LeituraCrua lido;
    const Timings t = bestOfBoth(
        kRounds, [&] { form.cmdImprime->click(); }, [&] { lido = leTudoCru(raw->db(), cru); });
    if (controle->lastRun().records != lido.linhas || lido.linhas == 0)
        throw std::runtime_error("the print and the raw reading read different rows");
    benchNote(QStringLiteral("position print of %1 rows, %2 pages (%3 KB): report %4 ms, raw sqlite3_stmt %5 ms")
                  .arg(lido.linhas)
                  .arg(controle->lastRun().pages)
                  .arg(QFileInfo(pdf).size() / 1024)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1));
    return {t.ratio(), 2.5};
}

FigureResult balanceView()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    frmVisaoSaldoRecVendas form;
    form.resize(1200, 800);
    form.dtpAnoBase->setDate(GeneratedBusiness::kUntil);
    visoes::FiltroVisao filtro;
    filtro.data = form.dtpAnoBase->date();
    const auto traduz = [&](const QString& sql) {
        return dbengine::translateSql(sql, dbengine::Dialect::SqlServer).sql.toUtf8();
    };
    const QByteArray anterior = traduz(visoes::sqlSaldoAnoAnterior(filtro, cliente.strConexao()));
    const QByteArray meses = traduz(visoes::sqlSaldoMeses(filtro, cliente.strConexao()));
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    int linhasLista = 0;
    int linhasRaw = 0;
    std::size_t bytes = 0;
    const Timings t = bestOfBoth(
        kRounds,
        [&] {
            form.cmdLocalizar->click();
            pinta(form);
            linhasLista = form.dgCons->model()->rowCount() - 2; // the months
        },
        [&] {
            bytes += leTudoCru(raw->db(), anterior).bytes;
            const LeituraCrua lido = leTudoCru(raw->db(), meses);
            linhasRaw = lido.linhas;
            bytes += lido.bytes;
        });
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the grid and the raw reading have different months");
    benchNote(QStringLiteral("balance of %1 months to the grid's first screen %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    return {t.ratio(), 1.5};
}

const FigureRegistration position("position_view", positionView);
const FigureRegistration positionPdf("position_print", positionPrint);
const FigureRegistration balance("balance_view", balanceView);

} // namespace
