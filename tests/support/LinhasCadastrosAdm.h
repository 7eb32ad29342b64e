#pragma once

#include <QStringList>

// A small business for the card-administrator registers: three acquirers (03 named by no
// administrator), products CR, DB and PX (PX used by nothing), adjustment types AL, TX and
// ZZ (ZZ used by nothing), administrators A1 Alfacard, B2 Betacard and C3 Gamacard (C3 with
// no rows of its own), stores 1 and 2, links of products, external codes, POS rentals and
// adjustment reasons of A1 and B2, and the login "ana" linked to A1 alone. Every timestamp
// is 01/03/2024 08:00:00.
QStringList linhasCadastrosAdm();
