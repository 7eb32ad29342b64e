// report_pending_pdf: the analytic pending-reconciliation report of every store over one
// year on the generated million transactions, printed to PDF by the report control with
// the parameters the reports form sends, against reading the same rows, sorted as printed,
// through a raw sqlite3_stmt (goal <= 2.5).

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
    "SELECT Loj_Numero_Loja, Loj_Nome_Loja, Adm_Codigo_Admin, Adm_Nome_Administradora, Conc_Data_Transacao, Conc_NSU_Admin,"
    " Prod_Nome_Produto, CSint_Data_Prev_Pag, CSint_Numero_Parcelas, Valor_Valido"
    "  FROM VW_REL_TRANSACOES"
    " WHERE Status_MV = '' AND Conc_Data_Transacao >= '2023-07-01 00:00:00' AND Conc_Data_Transacao < '2024-07-01 00:00:00'"
    " ORDER BY Loj_Numero_Loja, Adm_Codigo_Admin, Conc_Data_Transacao";

FigureResult pendingPdf()
{
    const GeneratedBusiness& business = generatedBusiness();
    const QDir pasta(business.database.folder());
    pasta.mkpath(QStringLiteral("Relatorios"));
    const QString definicao = pasta.filePath(QStringLiteral("Relatorios/REL_CR_CONCIL_PENDENTES_SQL.rpt"));
    QFile::remove(definicao);
    QFile config(pasta.filePath(QStringLiteral("dbconfig.cfg")));
    if (!QFile::copy(QStringLiteral(QUOVEN_SOURCE_TREE "/reports/REL_CR_CONCIL_PENDENTES.rpt"), definicao)
        || !config.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the program folder");
    config.write(("PENDENTES#" + business.database.connectionString() + "\r\n").toUtf8());
    config.close();
    qputenv("QUOVEN_HOME", pasta.path().toLocal8Bit());
    sbReiniciarCacheConexao();
    gsSistema = QStringLiteral("PENDENTES");

    relat::FiltrosRelat f;
    f.periodo2 = {true, QDate(2023, 7, 1), QDate(2024, 6, 30)}; // "Período de Movimento"
    const relat::PlanoRelatorio plano = relat::fnPlanoRelatorio(4619, f, QStringLiteral("@"), fnStrConexao(gsSistema, false), std::nullopt);
    const QString pdf = pasta.filePath(QStringLiteral("pendentes.pdf"));
    ReportControl controle;
    controle.setOutputFile(pdf);
    const QString dsn = fnConexaoRelatorioDSN();

    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    LeituraCrua cru;
    const Timings timings = bestOfBoth(
        kRounds, [&] { relat::sbExecutaPlano(&controle, plano, QStringLiteral("_SQL"), dsn); },
        [&] { cru = leTudoCru(raw->db(), QByteArray(kCru)); });
    if (controle.lastRun().records != cru.linhas)
        throw std::runtime_error(QStringLiteral("the report printed %1 rows, the raw reading found %2")
                                     .arg(controle.lastRun().records).arg(cru.linhas).toStdString());
    benchNote(QStringLiteral("report_pending_pdf: %1 pending sales, %2 pages (%3 KB): report %4 ms, raw reading %5 ms")
                  .arg(cru.linhas).arg(controle.lastRun().pages).arg(QFileInfo(pdf).size() / 1024)
                  .arg(timings.ours * 1e3, 0, 'f', 1).arg(timings.baseline * 1e3, 0, 'f', 1));
    return {timings.ratio(), 2.5};
}

const FigureRegistration registration("report_pending_pdf", pendingPdf);

} // namespace
