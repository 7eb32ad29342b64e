/*
 * Defines the receipt key: empty texts and bank 0 until written.
 */
#include "shell/selecao/SelecaoRecebiveis.h"

QString gsRecAdm;
QString gsRecLoja;
QString gsRecDataPag;
qint16 giRecBanco = 0;
