/*
 * Defines the adjustments' hand-over globals: the texts, the date and the recordsets
 * default-constructed, and both totals 0.
 */
#include "shell/selecao/SelecaoAjustes.h"

QString gsAjNumeroRV;
QString gsAjIdentificador;
QString gsAjLoja;
QDateTime gdAjDataPag;
QString gsAjDataPagReal;

ado::RecordsetPtr grsAjustes;
double gdTotalAjustes = 0;

ado::RecordsetPtr grsAjustesSint;
double gdTotalEsperado = 0;
