#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// The product register: the card products by their two-character identification, each with
// a unique short name, a description, the revenue type ("T" fee, empty the sale's net value)
// and the flag of the integration with accounts payable ("1" or "0"). The window goes back
// to its place and focuses the identification whenever it becomes active again.
class frm_Cad_Prod_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Prod_1(QWidget* parent = nullptr);

    QLineEdit* txtIdent = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtDesc = nullptr;
    QRadioButton* optTarifa = nullptr;       // optTipoReceita(0) "Tarifa"
    QRadioButton* optValorLiquido = nullptr; // optTipoReceita(1) "Valor Líquido"
    QCheckBox* chkIntegracaoCPag = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;

private:
    QString tipoReceita() const;
    QString integracaoCPag() const;
};

// Its search form: every product; an empty list closes it with "Não foram encontrados registros!".
cadastro::FormBusca* frm_Cad_Prod_2(cadastro::FormCadastro* edicao);
