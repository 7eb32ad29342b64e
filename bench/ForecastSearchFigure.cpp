// forecast_search: the forecast inquiry by administrator for one administrator and one month
// of movement on the generated million transactions, from the click on Localizar to the first
// screen of its list painted offscreen (the query, the four totals, the grid's load), against
// the same SQL text, as the engine translates it, through a raw sqlite3_stmt that reads every
// value of every row (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "dbengine/dialect/Dialect.h"
#include "receivables/ConsultaRecebiveis.h"
#include "receivables/frmPrevRec.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;

FigureResult forecastSearch()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);

    frmPrevRec form;
    form.resize(1200, 800);
    form.chkIntervaloPag->setChecked(false);
    form.dtpInicial->setDate(QDate(2024, 5, 1));
    form.dtpFinal->setDate(QDate(2024, 5, 31));
    form.dcAdmin->setBoundText(QStringLiteral("01"));
    int linhasLista = 0;

    const QString sql =
        recebiveis::sqlPrevisao(form.filtro(), {QStringLiteral("Raizu"), true, true, {}, {}}, cliente.strConexao());
    const QByteArray traduzido = dbengine::translateSql(sql, dbengine::Dialect::SqlServer).sql.toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    int linhasRaw = 0;
    std::size_t bytes = 0;
    const Timings t = bestOfBoth(
        kRounds,
        [&] {
            form.cmdLocalizar->click();
            QImage tela(form.size(), QImage::Format_ARGB32_Premultiplied);
            form.render(&tela);
            linhasLista = form.dgCons->model()->rowCount();
        },
        [&] {
            const LeituraCrua lido = leTudoCru(raw->db(), traduzido);
            linhasRaw = lido.linhas;
            bytes += lido.bytes;
        });
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the list and the raw query read different rows");
    benchNote(QStringLiteral("forecast search of %1 rows to the list's first screen %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    return {t.ratio(), 1.5};
}

const FigureRegistration registration("forecast_search", forecastSearch);

} // namespace
