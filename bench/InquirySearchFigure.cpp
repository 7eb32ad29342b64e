// inquiry_search: the reconciliation inquiry's search for one administrator and one month of
// the generated million transactions (about 1/24 of them), from the click on "Localizar" to
// the first screen of the transaction list painted offscreen (the query, the total, the
// list's load), against running the same SQL text, as the engine translates it, through a
// raw sqlite3_stmt that reads every value of every row (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "concil/ConsultaConcil.h"
#include "concil/frmConcilCons.h"
#include "dbengine/DatabaseHandle.h"
#include "dbengine/dialect/Dialect.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;

FigureResult inquirySearch()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);

    frmConcilCons form;
    for (const char* marca : {"chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        form.findChild<QCheckBox*>(QLatin1String(marca))->setChecked(false);
    form.findChild<QDateEdit*>(QStringLiteral("dtpInicio"))->setDate(QDate(2024, 5, 1));
    form.findChild<QDateEdit*>(QStringLiteral("dtpFinal"))->setDate(QDate(2024, 5, 31));
    form.findChild<ComboDados*>(QStringLiteral("dcAdmin"))->setBoundText(QStringLiteral("01"));
    auto* localizar = form.findChild<QPushButton*>(QStringLiteral("cmdLocalizar"));

    int linhasLista = 0;
    cliente.aoMostrar = [&linhasLista](QDialog& lista) {
        auto* grade = lista.findChild<GradeDados*>(QStringLiteral("dgCons"));
        linhasLista = grade->model()->rowCount();
    };

    // The text the click sends, for the baseline, as SQLite runs it.
    const QString sql = sqlConcil(form.filtro(), {QStringLiteral("Raizu"), true, true, {}, {}}, cliente.strConexao());
    const QByteArray traduzido = dbengine::translateSql(sql, dbengine::Dialect::SqlServer).sql.toUtf8();
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);
    int linhasRaw = 0;
    std::size_t bytes = 0;
    const Timings t = bestOfBoth(
        kRounds, [&] { localizar->click(); },
        [&] {
            const LeituraCrua lido = leTudoCru(raw->db(), traduzido);
            linhasRaw = lido.linhas;
            bytes += lido.bytes;
        });
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the list and the raw query read different rows");
    benchNote(QStringLiteral("search of %1 rows to the list's first screen %2 ms, raw sqlite3_stmt %3 ms (%4)")
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1)
                  .arg(bytes % 10));
    return {t.ratio(), 1.5};
}

const FigureRegistration registration("inquiry_search", inquirySearch);

} // namespace
