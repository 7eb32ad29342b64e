// store_view_all: the store view of the forecast with no filter at all on the generated
// million transactions (every group of parcels, about a million rows), from the click on
// Localizar to the first screen of its list painted offscreen (the query, whose sales status
// joins the open sales of each administrator, store and movement day and of each summary of
// that day, the five totals, the list's load), against the same rows through the same
// joined query, as the engine translates it, read through a raw sqlite3_stmt (goal <= 2).
// One round: each side reads a million rows.

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "receivables/ConsultaRecebiveis.h"
#include "receivables/frmPrevRecLoja.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

constexpr int kRounds = 1;

FigureResult storeViewAll()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);

    frmPrevRecLoja form;
    for (QCheckBox* periodo : {form.chkIntervaloMovto, form.chkIntervaloPagto, form.chkIntervaloPagtoAdm})
        periodo->setChecked(false);
    int linhasLista = 0;
    cliente.aoMostrar = [&linhasLista](QDialog& lista) {
        linhasLista = lista.findChild<GradeDados*>(QStringLiteral("dgCons"))->model()->rowCount();
    };
    const QString sql = recebiveis::sqlPrevisaoLoja({}, {QStringLiteral("Raizu"), true, true, {}, {}}, cliente.strConexao());
    return buscaContraCrua(business.file(), sql, kRounds, [&] { form.cmdLocalizar->click(); }, linhasLista,
                           QStringLiteral("store view with no filter"), 2.0);
}

const FigureRegistration registration("store_view_all", storeViewAll);

} // namespace
