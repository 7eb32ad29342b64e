#pragma once

#include <QString>
#include <QStringList>
#include <map>

class QWidget;

// What a screen reader says of the inputs of a window (text, masked and multi-line boxes,
// combos, date and number boxes, check boxes, options and tick lists; not grids or buttons,
// which speak for themselves) is the name their accessible interface gives, a combo's as it
// shows its choice. A check box or an option with a caption is heard by its caption, one
// without by the label beside it or, when it is the only one without a caption in its frame,
// by the frame's title; a tick list may be heard by its column's title.
//
// The inputs that it would not announce by their own label: by nothing, by the title of a
// frame around them (but the frame's one input, which its title names), or by a text that
// no label of the window shows (a label, a tick's or an option's caption, or a table's row
// label and column label). An input with no text beside it at all is heard by the text
// chosen for it, in semRotulo by "<window>.<input>". Every input not hidden itself counts,
// whether it stands on a page of a tab behind or in a frame the window shows only for some
// choice; a combo that takes typing is heard by the same name in its box. One line each:
// "<window>.<input> (<class>) heard as "<name>": <why>".
QStringList fnEntradasMalOuvidas(const QWidget& janela, const std::map<QString, QString>& semRotulo);
