#pragma once

#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

// How the file-processing details show a value in a read-only box. Every rule shows a
// Null as an empty box.
namespace detalhe {

// The value's default text (dates as the general date, numbers plain).
QString texto(const QVariant& valor);
// "dd/mm/yyyy".
QString data(const QVariant& valor);
// "dd/mm/yyyy hh:mm:ss", hours 00 to 23.
QString dataHora(const QVariant& valor);
// "#,##0.00" in the regional marks.
QString dinheiro(const QVariant& valor);
// The name when there is one, else the code.
QString nomeOuCodigo(const QVariant& nome, const QVariant& codigo);

// A read-only box named as the form names it.
QLineEdit* caixa(QWidget* pai, const char* nome);

} // namespace detalhe
