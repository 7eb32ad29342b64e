#pragma once

#include <QString>

class QWidget;

class ReportControl;

namespace cadastro {

// The form's report control (objectName "rptRelatorio"), made on first use.
ReportControl* controleRelatorio(QWidget* form);

// The print of a register: the whole register through the form's report control (objectName
// "rptRelatorio"), titled `titulo`, from the report file "Relatorios/<arquivo>" plus the
// dialect suffix of the current base.
void imprimirCadastro(QWidget* form, const QString& titulo, const QString& arquivo);

} // namespace cadastro
