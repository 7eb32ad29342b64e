// receipt_search: the receipts inquiry on the generated million transactions, for one
// administrator and one month of payments and with no filter at all, from the click on
// Localizar to the first screen of its list painted offscreen (the query, the credit total,
// the grid's load), against reading the same receipts with the adjusted and credited sums of
// their forecasts through one set-based raw query (the forecasts grouped by administrator,
// store, bank and day paid, restricted as the receipts are, joined once) read through a raw
// sqlite3_stmt. The figure is the worse of the two ratios (goal <= 2 each).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "dbengine/DatabaseHandle.h"
#include "receivables/frmRecebimentos.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;

// The receipts with their forecast sums, set-based; `filtroPrevisao` and `filtroRecebimento`
// restrict the forecasts and the receipts alike (empty: all of them).
QByteArray somasCruas(const QString& filtroPrevisao, const QString& filtroRecebimento)
{
    return QStringLiteral(
               "SELECT r.Adm_Codigo_Admin, a.Adm_Nome_Administradora, r.Loj_Numero_Loja, l.Loj_Nome_Loja, r.Rec_Data_Pag, "
               "r.Rec_Banco, r.Rec_Agencia, r.Rec_Conta_Corrente, r.Rec_Concil_Bancaria, COALESCE(s.Ajustado, 0), "
               "COALESCE(s.Credito, 0), r.Rec_Valor_Credito, r.Rec_Info_Recebimento, r.Rec_AProc_Origem_Banco "
               "FROM CNC_RECEBIMENTO r JOIN CNC_Administradora a ON a.Adm_Codigo_Admin = r.Adm_Codigo_Admin "
               "JOIN CNC_LOJA l ON l.Loj_Numero_Loja = r.Loj_Numero_Loja "
               "LEFT JOIN (SELECT Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Banco, COALESCE(PRec_Data_Pag_Real, PRec_Data_Pag) "
               "AS Dia, SUM(PRec_Valor_Ajustado) AS Ajustado, SUM(PRec_Valor_Credito) AS Credito "
               "FROM CNC_PREVISAO_RECEBIMENTO %1 GROUP BY Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Banco, "
               "COALESCE(PRec_Data_Pag_Real, PRec_Data_Pag)) s ON s.Adm_Codigo_Admin = r.Adm_Codigo_Admin "
               "AND s.Loj_Numero_Loja = r.Loj_Numero_Loja AND s.PRec_Banco = r.Rec_Banco AND s.Dia = r.Rec_Data_Pag %2")
        .arg(filtroPrevisao, filtroRecebimento)
        .toUtf8();
}

struct Caso {
    const char* rotulo;
    bool filtrado;
};

double mede(frmRecebimentos& form, sqlite3* raw, const Caso& caso)
{
    form.cmdLimpar->click();
    form.chkIntervalo->setChecked(caso.filtrado);
    if (caso.filtrado) {
        form.dtpInicial->setDate(QDate(2024, 5, 1));
        form.dtpFinal->setDate(QDate(2024, 5, 31));
        form.dcAdmin->setBoundText(QStringLiteral("01"));
    }
    const QByteArray baseline = caso.filtrado
        ? somasCruas(QStringLiteral("WHERE Adm_Codigo_Admin = '01' AND COALESCE(PRec_Data_Pag_Real, PRec_Data_Pag) BETWEEN "
                                    "'2024-05-01 00:00:00' AND '2024-05-31 00:00:00'"),
                     QStringLiteral("WHERE r.Adm_Codigo_Admin = '01' AND r.Rec_Data_Pag BETWEEN '2024-05-01 00:00:00' AND "
                                    "'2024-05-31 00:00:00'"))
        : somasCruas(QString(), QString());
    int linhasLista = 0;
    int linhasRaw = 0;
    const Timings t = bestOfBoth(
        kRounds,
        [&] {
            form.cmdLocalizar->click();
            QImage tela(form.size(), QImage::Format_ARGB32_Premultiplied);
            form.render(&tela);
            linhasLista = form.dgCons->model()->rowCount();
        },
        [&] { linhasRaw = leTudoCru(raw, baseline).linhas; });
    if (linhasLista != linhasRaw || linhasLista == 0)
        throw std::runtime_error("the list and the raw query read different receipts");
    benchNote(QStringLiteral("receipts %1: %2 rows to the list's first screen %3 ms, raw set-based sums %4 ms")
                  .arg(QLatin1String(caso.rotulo))
                  .arg(linhasLista)
                  .arg(t.ours * 1e3, 0, 'f', 1)
                  .arg(t.baseline * 1e3, 0, 'f', 1));
    return t.ratio();
}

FigureResult receiptSearch()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);
    const auto raw = dbengine::DatabaseHandle::open(business.file(), false);

    frmRecebimentos form;
    form.resize(1200, 800);
    double pior = 0;
    for (const Caso& caso : {Caso{"of administrator 01 paid in May 2024", true}, Caso{"with no filter", false}})
        pior = std::max(pior, mede(form, raw->db(), caso));
    return {pior, 2.0};
}

const FigureRegistration registration("receipt_search", receiptSearch);

} // namespace
