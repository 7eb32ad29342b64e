#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;
class QLineEdit;

// The external administrator-code register: the codes of up to 10 characters by which
// outside parties name a card administrator; a code is unique across administrators. A code
// is located by the typed code or the chosen administrator when exactly one row matches
// them, else through the search form, which filters in the database by code. An alteration
// moves the located code to another administrator. No report, no timestamp, no operator.
class frm_Cad_Admin_Externa_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Admin_Externa_1(QWidget* parent = nullptr);

    QLineEdit* txtCodigoExterno = nullptr;
    ComboDados* dcAdmin = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    bool validar() override;
    bool chaveIncompleta() const override;
    std::optional<QStringList> chaveLocalizada(const QStringList& digitada) override;
    QStringList chaveEscolhida() const override;
};

// Its search form: every external code, filtered in the database by a typed code.
cadastro::FormBusca* frm_Cad_Admin_Externa_2(cadastro::FormCadastro* edicao);
