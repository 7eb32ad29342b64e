// The code lists of the keyboard-edited grids: closing up an emptied origin code, and the
// document-type list of a row of events.

#include "registers/stores/ListasCodigos.h"

#include <gtest/gtest.h>

using cadlojas::compactarCodigos;
using cadlojas::listaTiposDocumento;

TEST(ListasCodigos, CompactarFechaUmVazioPorVez)
{
    struct Caso {
        QStringList antes;
        QStringList depois;
    };
    const Caso casos[] = {
        {{"A", "", "C"}, {"A", "C"}},
        {{"A", "", "", "B"}, {"A", "", "B"}},      // of two adjacent gaps, one closes
        {{"", "B", "C"}, {"B", "C"}},
        {{"A", "B", ""}, {"A", "B"}},
        {{""}, {""}},                               // the only row stays
        {{"A", " ", "B"}, {"A", " "}},              // a blank is no gap: only the last row goes
    };
    for (const Caso& c : casos)
        EXPECT_EQ(compactarCodigos(c.antes), c.depois) << c.antes.join(',').toStdString();
}

TEST(ListasCodigos, ListaDeTiposDeDocumentoPulaOsEventosEmBranco)
{
    EXPECT_EQ(listaTiposDocumento({"A1", "B2", "C3"}), "A1;B2;C3");
    EXPECT_EQ(listaTiposDocumento({"A1", "", "C3"}), "A1;C3");
    EXPECT_EQ(listaTiposDocumento({" ", "", "c3"}), "c3");
    EXPECT_EQ(listaTiposDocumento({"", "  "}), "");
    EXPECT_EQ(listaTiposDocumento({}), "");
}
