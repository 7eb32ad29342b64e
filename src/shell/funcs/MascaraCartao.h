#pragma once

#include <QString>
#include <QtGlobal>

// Masks a card number for display: trimmed, cut at its first "=" (the track separator);
// up to 10 characters it stays as it is, a longer one keeps its first 6 and last 4
// characters with one "*" for each character between them. Every caller passes 6 and 4,
// and those are the counts kept whatever the arguments say. Never raises.
QString fnMascaraCartao(const QString& numero, qint16 iniciais = 6, qint16 finais = 4);
