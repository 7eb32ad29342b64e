#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;

namespace cadlojas {
class GradeTeclado;
class SetasLinhas;
}

// The origin-code register "Cadastro de Códigos de Origem": for each pair of a card
// administrator and a store, the ordered list of codes (letters and digits, at most 15)
// under which the administrator's files name the store. The pair is chosen in two combos;
// the codes are typed in a grid, one a row, and a pair's codes are written together in one
// transaction. Blank rows are never written.
class frm_Cad_CodOrigem_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_CodOrigem_1(QWidget* parent = nullptr);

    ComboDados* dcAdmin = nullptr;
    ComboDados* dcLoja = nullptr;
    cadlojas::GradeTeclado* flgOrigem = nullptr;
    cadlojas::SetasLinhas* updOrigem = nullptr;

    // The codes the grid holds, row by row.
    QStringList codigos() const;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;

private:
    void sbMontaGridOrigem();
    void sbIncluiLinhaOrigem();
    void sbExcluiLinhaOrigem();
    void sbCompactaGridOrigem();
    void mostrarCodigos(const QStringList& codigos);
    QString insercao(int posicao, const QString& codigo) const;

    QString strCodAdm;  // the pair being saved or deleted
    qint32 lngNumLoja = 0;
};

// The origin-code search form "Localizar Cadastros de Codigos de Origem", with filters by
// administrator, origin code and store; the main menu shows it as the read-only inquiry
// "Consulta Códigos de Origem" when it sets bConsultaExternaCodOrigem first.
class frm_Cad_CodOrigem_2 : public cadastro::FormBusca {
    Q_OBJECT
public:
    // Set by the main window just before it shows the inquiry; every form that closes sets it
    // back to false, so the edit form's Localizar always gets the picker.
    static bool bConsultaExternaCodOrigem;

    frm_Cad_CodOrigem_2(std::function<void(const QStringList&)> devolver, QWidget* parent = nullptr);
    ~frm_Cad_CodOrigem_2() override;
};
