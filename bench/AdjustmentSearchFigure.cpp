// adjustment_search: the analytic adjustments inquiry for one administrator and one month of
// adjustments on the generated million transactions and their adjustments, from the click on
// Localizar to the first screen of the list painted offscreen (the query, the total, the
// grid's load), against the floor of any list: the same SQL text, as the engine translates
// it, read through a raw sqlite3_stmt and its rows shown once, painted, in a plain Qt table
// view of the list's size (goal <= 1.5).

#include "ClienteGerado.h"
#include "Figure.h"
#include "GeneratedBusiness.h"
#include "LeituraCrua.h"

#include "adjustments/ConsultaAjustes.h"
#include "adjustments/frmAjustes.h"
#include "adjustments/frmAjustesCons.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/GradeDados.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <stdexcept>

namespace {

constexpr int kRounds = 5;

template <class W> W* controle(QWidget& form, const char* nome)
{
    W* w = form.findChild<W*>(QLatin1String(nome));
    if (!w)
        throw std::runtime_error(std::string("no control ") + nome);
    return w;
}

FigureResult adjustmentSearch()
{
    const GeneratedBusiness& business = generatedBusiness();
    ClienteGerado cliente(business);

    frmAjustesCons form;
    form.resize(1200, 800);
    controle<QCheckBox>(form, "chkIntervaloPagtoAdm")->setChecked(false);
    controle<QCheckBox>(form, "chkPeriodo")->setChecked(true);
    controle<QDateEdit>(form, "dtpInicio")->setDate(QDate(2024, 5, 1));
    controle<QDateEdit>(form, "dtpFinal")->setDate(QDate(2024, 5, 31));
    controle<ComboDados>(form, "dcAdmin")->setBoundText(QStringLiteral("01"));
    int linhasLista = 0;
    QSize tamanhoLista(1000, 600);
    cliente.aoMostrar = [&](QDialog& d) {
        if (auto* lista = qobject_cast<frmAjustes*>(&d)) {
            linhasLista = lista->grade()->model()->rowCount();
            tamanhoLista = lista->size();
        }
    };

    ApoioAjustes apoio;
    apoio.usuario = QStringLiteral("Raizu");
    apoio.superUsuario = true;
    const QString sql = sqlAjustes(form.filtro(), apoio, cliente.strConexao());
    QPushButton* localizar = controle<QPushButton>(form, "cmdLocalizar");
    localizar->click(); // the list's size, for the floor
    return buscaContraLista(business.file(), sql, kRounds, [&] { localizar->click(); }, linhasLista,
                            QStringLiteral("adjustment search"), 1.5, tamanhoLista);
}

const FigureRegistration registration("adjustment_search", adjustmentSearch);

} // namespace
