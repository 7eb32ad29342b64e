#pragma once

// Qt's own texts in Brazilian Portuguese: the standard buttons of message boxes ("Sim",
// "Não", "Cancelar"), the print preview and Qt's dialogs, from Debian's Qt translations
// (qtbase_pt_BR); the default locale pt_BR for what Qt formats itself (the calendar of a
// date box, say). The program's own conversions do not depend on it (regional/Regional.h).
// Without the translation files Qt's English stays; nothing fails.
void sbCarregaTraducoes();
