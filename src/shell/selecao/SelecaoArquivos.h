#pragma once

#include <QString>
#include <QtGlobal>

// What the forms of file processing are handed by the forms that open them.

// The exported file whose detail opens next (frmArqExportados_Det): the exporter's name
// (ArqS_Nome_Exportacao) and the file's sequence number (AExp_Sequencial). The opener sets
// both; the detail reads them as it loads and clears them.
extern QString gsAExpInterface;
extern qint32 glAExpSequencial;
