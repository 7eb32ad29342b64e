#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QLineEdit;

// The acquirer register: the acquirers' two-character VAN codes with their VAN names, which
// the administrator register offers in its acquirer list. A new acquirer's VAN name must
// not be taken; change and delete send the timestamp read at Localizar back.
class frm_Cad_Acquirer_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Acquirer_1(QWidget* parent = nullptr);

    QLineEdit* txtCodInt = nullptr;
    QLineEdit* txtVAN = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
};

// Its search form: every acquirer, "Código VAN" and "Nome VAN".
cadastro::FormBusca* frm_Cad_Acquirer_2(cadastro::FormCadastro* edicao);
