#pragma once

// Lets go of every recordset that the forms hand to each other (grsConsulta, grsConcilSel,
// ...). A recordset keeps its connection open; the program's end calls this with the
// windows gone and before the program's connection closes, so that none is still held when
// the process ends.
void sbLiberaSelecoes();
