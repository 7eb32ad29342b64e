#pragma once

#include <QString>
#include <QVariant>

class ListaMarcacao;
class QWidget;

// Shared by the profile and user registers.
namespace acesso {

// The tick list of the registers, its text column larguraTwips wide.
ListaMarcacao* criarListaMarcada(QWidget* pai, const QString& nome, const QString& tituloTexto,
                                 const QString& tituloCodigo, int larguraTwips);
// A row of a field's text and a code, Null as the empty text.
void adicionarLinhaMarcada(ListaMarcacao* lista, const QVariant& texto, const QVariant& codigo, bool marcada);

// A field's value as a box shows it: Null is the empty text.
QString fnTextoCampo(const QVariant& valor);

// Localizar without a row.
extern const QString kNenhumRegistro;

} // namespace acesso
