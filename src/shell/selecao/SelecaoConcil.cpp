#include "shell/selecao/SelecaoConcil.h"

QString gsNSUAdm;
QString gsCodAdm;
QDateTime gdDataSelecao;
QString gsNumParcelas;
QString gsTipoPlano;

QString gsLoteData;
QString gsLoteTipoCaptura;
bool gbMassaLote = false;
