// report_evolution_pdf: the analytic evolution of the movements by store over the first
// half of 2024 on the generated million transactions, its gross value month by month in a
// cross table, printed to PDF by the report control with the parameters the reports form
// sends, against reading the same rows, fee included, through a raw sqlite3_stmt
// (goal <= 2).

#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "platform/report/ReportControl.h"
#include "reports/PlanosRelat.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/report/ConexaoRelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

constexpr int kRounds = 3;

const char* const kCru =
    "SELECT v.Loj_Numero_Loja, v.Loj_Nome_Loja, v.Adm_Nome_Administradora, v.Prod_Nome_Produto, v.Desc_MV, v.Conc_Data_Transacao,"
    " v.Valor_Valido, COALESCE((SELECT SUM(p.CParc_Valor_Parcela - COALESCE(p.CParc_Valor_Liquido, p.CParc_Valor_Parcela))"
    " FROM CNC_CONCIL_PARCELA p WHERE p.Conc_Id = v.Conc_Id), 0) AS Tarifa"
    "  FROM VW_REL_TRANSACOES v"
    " WHERE v.Conc_Data_Transacao >= '2024-01-01 00:00:00' AND v.Conc_Data_Transacao < '2024-07-01 00:00:00'";

FigureResult evolutionPdf()
{
    const GeneratedBusiness& business = generatedBusiness();
    const QDir pasta(business.database.folder());
    pasta.mkpath(QStringLiteral("Relatorios"));
    const QString definicao = pasta.filePath(QStringLiteral("Relatorios/REL_CR_EVOLUCAO_MOVTO_ANALITICO_SQL.rpt"));
    QFile::remove(definicao);
    QFile config(pasta.filePath(QStringLiteral("dbconfig.cfg")));
    if (!QFile::copy(QStringLiteral(QUOVEN_SOURCE_TREE "/reports/REL_CR_EVOLUCAO_MOVTO_ANALITICO.rpt"), definicao)
        || !config.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the program folder");
    config.write(("EVOLUCAO#" + business.database.connectionString() + "\r\n").toUtf8());
    config.close();
    qputenv("QUOVEN_HOME", pasta.path().toLocal8Bit());
    sbReiniciarCacheConexao();
    gsSistema = QStringLiteral("EVOLUCAO");

    relat::FiltrosRelat f;
    f.periodo = {true, QDate(2024, 1, 1), QDate(2024, 6, 30)};
    f.analitico = true;
    f.tipoDados = 1;
    f.visualizar = QStringLiteral("Valor Bruto");
    const relat::PlanoRelatorio plano = relat::fnPlanoRelatorio(4620, f, QStringLiteral("@"), fnStrConexao(gsSistema, false), std::nullopt);
    const QString pdf = pasta.filePath(QStringLiteral("evolucao.pdf"));
    ReportControl controle;
    controle.setOutputFile(pdf);
    const QString dsn = fnConexaoRelatorioDSN();

    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    LeituraCrua cru;
    const Timings timings = bestOfBoth(
        kRounds, [&] { relat::sbExecutaPlano(&controle, plano, QStringLiteral("_SQL"), dsn); },
        [&] { cru = leTudoCru(raw->db(), QByteArray(kCru)); });
    if (controle.lastRun().records != cru.linhas)
        throw std::runtime_error(QStringLiteral("the report read %1 rows, the raw reading found %2")
                                     .arg(controle.lastRun().records).arg(cru.linhas).toStdString());
    benchNote(QStringLiteral("report_evolution_pdf: %1 sales, %2 pages (%3 KB): report %4 ms, raw reading %5 ms")
                  .arg(cru.linhas).arg(controle.lastRun().pages).arg(QFileInfo(pdf).size() / 1024)
                  .arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1));
    return {timings.ratio(), 2};
}

const FigureRegistration registration("report_evolution_pdf", evolutionPdf);

} // namespace
