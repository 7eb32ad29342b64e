/*
 * Defines the manual-reconciliation hand-over globals: texts empty, option numbers 0, flags false
 * and recordsets default-constructed until a dialog or the inquiry fills them.
 */
#include "shell/selecao/SelecaoManual.h"

QString gsModoConcil;
ado::RecordsetPtr grsConcilSel;

QString gsMassaConfirmado;
QString gsMassaTipos;
QString gsMassaStatus;
QString gsMassaJustificativa;
QString gsMassaDescricao;
QString gsMassaUsuario;
QString gsMassaData;
qint16 giMassaOpcao1 = 0;
qint32 glMassaOpcao2 = 0;
qint32 glMassaOpcao3 = 0;
QString gsMassaCampoDV;
bool gvMassaAlteraLote = false;
QDateTime gvMassaDataLote;
QString gvMassaTipoCaptura;

ado::RecordsetPtr grsConcManuais;
quint8 gbytVisualizar = 0;
QString gsIdConciliacao;
