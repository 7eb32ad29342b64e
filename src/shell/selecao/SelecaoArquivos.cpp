/*
 * Defines the exported-file hand-over pair: an empty name and sequence 0.
 */
#include "shell/selecao/SelecaoArquivos.h"

QString gsAExpInterface;
qint32 glAExpSequencial = 0;
