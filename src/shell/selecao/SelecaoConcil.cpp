/*
 * Defines the reconciliation inquiry's hand-over globals. It keeps the open transaction list in
 * one function-local pointer, which the getter and the registration share.
 */
#include "shell/selecao/SelecaoConcil.h"

#include <QPointer>
#include <QWidget>

ado::RecordsetPtr grsConsulta;
double gdValorTotal = 0;

QString gsNSUAdm;
QString gsCodAdm;
QDateTime gdDataSelecao;
QString gsNumParcelas;
QString gsTipoPlano;

bool gbVisaoParcela = false;
bool gbVisaoModalidade = false;

QString gsLoteData;
QString gsLoteTipoCaptura;
bool gbMassaLote = false;
QString gsLoteAdm;
QString gsLoteLoja;
QString gsLoteProduto;
QString gsLoteStatus;

ado::RecordsetPtr grsConsultaLote;
double gdValorTotalAdm = 0;
double gdValorTotalLoja = 0;

namespace {

// A QPointer turns null by itself when the widget it holds is destroyed, so a list that has closed
// reads as nullptr.
QPointer<QWidget>& listaAberta()
{
    static QPointer<QWidget> lista;
    return lista;
}

} // namespace

QWidget* fnListaConcilAberta()
{
    return listaAberta().data();
}

void sbRegistraListaConcilAberta(QWidget* lista)
{
    listaAberta() = lista;
}
