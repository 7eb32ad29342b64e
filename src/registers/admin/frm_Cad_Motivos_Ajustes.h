#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;
class QLineEdit;

// The adjustment-reason register: for each card administrator, the reason codes it gives
// its adjustments, each with a description and its adjustment type. A reason is the pair
// administrator and reason code. The user sees and locates only the reasons of the
// administrators linked to the login.
class frm_Cad_Motivos_Ajustes_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Motivos_Ajustes_1(QWidget* parent = nullptr);

    ComboDados* dcAdmin = nullptr;
    QLineEdit* txtCodigoAjuste = nullptr;
    QLineEdit* txtDescricao = nullptr;
    ComboDados* dcTipoAjuste = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
};

// Its search form: the reasons the user may see, filtered by administrator.
cadastro::FormBusca* frm_Cad_Motivos_Ajustes_2(cadastro::FormCadastro* edicao);
