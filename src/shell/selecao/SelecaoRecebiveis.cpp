#include "shell/selecao/SelecaoRecebiveis.h"

QString gsRecAdm;
QString gsRecLoja;
QString gsRecDataPag;
qint16 giRecBanco = 0;

QString gsPRecAdm;
QString gsPRecNumeroRO;
QString gsPRecDataRO;
QString gsPRecDataPag;
QString gsPRecLoja;

ado::RecordsetPtr grsPRecRecebimento;
double gdblTotPRecBruto = 0;
double gdblTotPRecLiquido = 0;
double gdblTotPRecAjustado = 0;
double gdblTotPRecCredito = 0;
QDateTime gdRecDataIni;
QDateTime gdRecDataFim;
QString gsRecAdmMassa;
QString gsRecLojasMassa;
qint16 gsRecBancoMassa = 0;

ado::RecordsetPtr grsPrevRecLoja;
double gdblTotBrutoLoja = 0;
double gdblTotLiqLoja = 0;
double gdblTotBrutoAdm = 0;
double gdblTotLiqAdm = 0;
double gdblTotCreditoLoja = 0;
