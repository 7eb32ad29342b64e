#pragma once

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;
class QLineEdit;

// The POS rental register: for an administrator, a store and a contract number, how many
// terminals the store rents and the unit rental value of one. The key is the three of them;
// the value box takes digits that shift in from the right as cents (1.234,56). The user sees
// and locates only the rentals of the administrators linked to the login.
class frm_Cad_Aluguel_POS_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Aluguel_POS_1(QWidget* parent = nullptr);

    ComboDados* dcAdmin = nullptr;
    ComboDados* dcLoja = nullptr;
    QLineEdit* txtNumeroContratoPOS = nullptr;
    QLineEdit* txtQtdPOSs = nullptr;
    QLineEdit* txtValorUnitarioPOS = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;

private:
    std::vector<cadastro::Arg> valores() const;
};

// Its search form: the rentals the user may see, filtered by administrator.
cadastro::FormBusca* frm_Cad_Aluguel_POS_2(cadastro::FormCadastro* edicao);
