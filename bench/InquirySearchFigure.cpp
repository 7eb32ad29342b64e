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
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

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
    return buscaContraCrua(business.file(), sql, kRounds, [&] { localizar->click(); }, linhasLista,
                           QStringLiteral("search"), 1.5);
}

const FigureRegistration registration("inquiry_search", inquirySearch);

} // namespace
