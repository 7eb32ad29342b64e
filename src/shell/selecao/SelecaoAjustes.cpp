#include "shell/selecao/SelecaoAjustes.h"

QString gsAjNumeroRV;
QString gsAjIdentificador;
QString gsAjLoja;
QDateTime gdAjDataPag;
QString gsAjDataPagReal;
