#pragma once

#include <QString>
#include <QVariant>

class QTreeWidget;
class QWidget;

// Shared by the profile and user registers.
namespace acesso {

// A list in report view with a tick box on each row: the visible text, and the row's code
// in a hidden second column.
QTreeWidget* criarListaMarcada(QWidget* pai, const QString& nome, const QString& tituloTexto,
                               const QString& tituloCodigo, int larguraTwips);
void adicionarLinhaMarcada(QTreeWidget* lista, const QVariant& texto, const QVariant& codigo, bool marcada);

// A field's value as a box shows it: Null is the empty text.
QString fnTextoCampo(const QVariant& valor);

// Localizar without a row.
extern const QString kNenhumRegistro;

} // namespace acesso
