#pragma once

#include <QString>
#include <QVariant>

namespace cadastro {

// A located row's Data_Hora_Altr as the text the change and delete commands take back:
// day first, always with the time, which the database reads back as the same moment.
// Null gives the empty text.
QString fnTextoDataHora(const QVariant& valor);

} // namespace cadastro
