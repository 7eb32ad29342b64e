#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QLineEdit;

// The adjustment-type register: two-character types with a description, by which the
// adjustment reasons and the adjustments inquiry classify. It prints nothing; its rows carry
// no timestamp and its commands no operator. As in every register the located code is
// locked in alteration, so a change always goes to the located type.
class frm_Cad_Tipo_Ajuste_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Tipo_Ajuste_1(QWidget* parent = nullptr);

    QLineEdit* txtCodInt = nullptr;
    QLineEdit* txtDescricao = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
};

// Its search form: every type; an empty list closes it with "Não foram encontrados registros!".
cadastro::FormBusca* frm_Cad_Tipo_ajuste_2(cadastro::FormCadastro* edicao);
