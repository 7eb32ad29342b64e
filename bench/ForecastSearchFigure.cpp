// forecast_search: the forecast inquiry by administrator for one administrator and one month
// of movement on the generated million transactions, from the click on Localizar to the first
// screen of its list painted offscreen (the query, the four totals, the grid's load), against
// the same SQL text, as the engine translates it, through a raw sqlite3_stmt that reads every
// value of every row (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "receivables/ConsultaRecebiveis.h"
#include "receivables/frmPrevRec.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>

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
    const auto clique = [&] {
        form.cmdLocalizar->click();
        QImage tela(form.size(), QImage::Format_ARGB32_Premultiplied);
        form.render(&tela);
        linhasLista = form.dgCons->model()->rowCount();
    };
    return buscaContraCrua(business.file(), sql, kRounds, clique, linhasLista, QStringLiteral("forecast search"), 1.5);
}

const FigureRegistration registration("forecast_search", forecastSearch);

} // namespace
