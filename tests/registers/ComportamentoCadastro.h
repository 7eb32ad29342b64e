#pragma once

#include "registers/CadastroFixture.h"

#include <functional>
#include <vector>

// The behaviours every register shares, as one table run over every register in both
// dialects: locate by key and through the search form (with and without its filter), add
// with its required fields and its duplicate check, change, a change of a row changed
// meanwhile, delete, cancel and print. A register takes part with one CasoCadastro; its test
// program instantiates the suite over its cases:
//
//   INSTANTIATE_TEST_SUITE_P(Adm, ComportamentoCadastro,
//                            testing::ValuesIn(nosDoisDialetos(casosCadastrosAdm())), nomeDoCaso);
//
// The steps get the fixture, whose hands (digita, escolhe, clica) work on the open form.
// The test program opens the forms through the program's own menu (sbRegistraForms).
struct CasoCadastro {
    using Passo = std::function<void(CadastroFixture&)>;

    const char* nome;             // in the test's name
    const char* menu;             // the menu item that opens it
    const char* busca;            // its search form
    const char* grade;            // the search form's grid
    QStringList linhas;           // the rows the cases need

    // The row that is located, changed and deleted.
    Passo daChave;                // gives its key as a user types or picks it
    const char* chave;            // a key control, locked while the row is edited
    int colunaGrade;              // finds it in the search grid: this column ...
    QString textoGrade;           // ... shows this text
    const char* controle;         // after Localizar this box ...
    QString mostra;               // ... shows this text
    QString sqlLinha;             // a signature of the row ("SELECT a, b FROM ... WHERE ...")
    QString sqlConta;             // how many rows the register holds

    // Inclusion: a row without a required field, a duplicate, a new row.
    Passo semObrigatorio;
    QString msgObrigatorio;
    Passo duplicada;
    QString msgDuplicada;
    Passo nova;
    QString sqlNova;              // the new row's signature ...
    QString esperadoNova;         // ... once saved
    QString msgIncluido;

    // Alteration of the row.
    Passo altera;
    QString esperadoAlterada;     // its signature once saved
    QString sqlVencida;           // changes its timestamp meanwhile; empty: no timestamp
    QString procAlteracao;        // the change procedure

    // The search form's filter (a combo or a box) with a value that matches nothing and one
    // that keeps some rows; nullptr: a plain search form.
    const char* filtro = nullptr;
    QString filtroSemLinhas;
    QString filtroComLinhas;
    int linhasFiltradas = 0;

    QString relatorio;            // the report's stem; empty: the register prints nothing
};

struct CasoNoDialeto {
    const CasoCadastro* caso;
    const char* alias;
};

// Every case in both dialects.
std::vector<CasoNoDialeto> nosDoisDialetos(const std::vector<CasoCadastro>& casos);
std::string nomeDoCaso(const testing::TestParamInfo<CasoNoDialeto>& info);

class ComportamentoCadastro : public CadastroFixture, public testing::WithParamInterface<CasoNoDialeto> {
public:
    void SetUp() override;
    const CasoCadastro& caso() const { return *GetParam().caso; }
    // Whether the pattern's controls are enabled: Localizar, Adicionar, Salvar, Cancelar, Excluir.
    QString estado() const;
};
