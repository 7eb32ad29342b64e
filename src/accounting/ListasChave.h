#pragma once

class ComboDados;
class QDateEdit;
class QWidget;

// The lists of the accounting data key combos: the administrators the user may see (every
// one for the superuser, those linked to the login otherwise, on the access-control base),
// every store and every product, each combo listing the name and binding the code.
namespace contabil {

struct CombosChave {
    ComboDados* adm;
    ComboDados* loja;
    ComboDados* prod;
};

// Reads the three lists and makes them the combos' row sources.
void carregaListasChave(const CombosChave& combos);
// Reads them again, keeping each combo's choice (sbAtualizaCombos).
void atualizaListasChave(const CombosChave& combos);
// The store list alone, for a combo of stores.
void carregaLojas(ComboDados* combo);

// The key's validity on one line, "Data Inicial:" and its picker beside "Data Final:" and
// its picker, for the row captioned "Vigência dos Dados Contábeis:" (one row rather than
// three keeps the register within a laptop's screen).
QWidget* fnLinhaVigencia(QDateEdit* inicial, QDateEdit* final);

} // namespace contabil
