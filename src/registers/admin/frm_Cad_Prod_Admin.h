#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;
class QLineEdit;

// The product-by-administrator register: links of card products to administrators, each
// with a product information of up to 10 characters. A link is located, checked and deleted
// by administrator, product and information; the change sets the information. The key is
// chosen in the two combos: when exactly one link of the pair exists Localizar shows it,
// otherwise the search form opens. It prints nothing; the administrator combos list only the
// administrators the user may see.
class frm_Cad_Prod_Admin_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Prod_Admin_1(QWidget* parent = nullptr);

    ComboDados* dcAdmin = nullptr;
    ComboDados* dcProduto = nullptr;
    QLineEdit* txtInfProduto = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    std::optional<QStringList> chaveLocalizada(const QStringList& digitada) override;
    QStringList chaveEscolhida() const override;
    bool escolhaCompleta(const QStringList& chave) const override;

private:
    // The link located: administrator, product and information (Null as empty).
    QString strInfProduto;
};

// Its search form: the links of the administrators the user may see, filtered by administrator.
cadastro::FormBusca* frm_Cad_Prod_Admin_2(cadastro::FormCadastro* edicao);
