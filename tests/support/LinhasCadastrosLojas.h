#pragma once

#include <QStringList>

// A small chain for the register tests: administrators A1 "Alfacard" and B2 "Betacard";
// store types "Shopping" (1) and "Rua" (2); operation types "Varejo" (1) and "Atacado" (2);
// stores 1 "Matriz" > 2 "Sul" > 3 "Porto", all "Shopping" and "Varejo", and 4 "Norte" on its
// own, without types; the output file
// "VENDAS" with document types for A1; the file origin "RD" "Trivela"; origin codes X1, X2
// of A1 at store 1; the holiday of 25/12/2024; the justification "Cliente desistiu"; the
// accounting closing of 03/2024 (open, then closed); the daylight-saving period from
// 15/10/2023 to 18/02/2024. Every row that carries one was last changed on 01/03/2024 08:00:00.
QStringList linhasCadastrosLojas();
