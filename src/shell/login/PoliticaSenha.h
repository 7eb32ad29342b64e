#pragma once

#include <QString>
#include <cstdint>

// Reads the password and access policy of the configuration (ids 18, 16, 15 and 19, in
// that order) into giDiasInatividade, giMaxTentativas, giValidadeSenha and
// giDiasAvisoSenha; 0 for inactivity means 360 days, 0 for the warning 30 days.
void sbLePoliticaSenha();

// A configuration text as a policy number: the number at its start, rounded to a whole
// number (a half to the even neighbour), kept within 16 bits; no number gives 0.
std::int16_t fnValorPolitica(const QString& texto);
