#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QCheckBox;
class QLineEdit;

// The menu-option register: the option codes that the rights check tests and the profile
// register grants. It neither deletes nor prints. In alteration the code box is locked like
// every register's key: what is saved is always the option that was located.
class frm_Cad_Opcao_Menu_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Opcao_Menu_1(QWidget* parent = nullptr);

    QLineEdit* txtCodInt = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QCheckBox* chkIndhabilitado = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void aoAdicionar() override;
};

// Its search form: every option, "Código", "Descrição" and "Habilitado".
cadastro::FormBusca* frm_Cad_Opcao_Menu_2(cadastro::FormCadastro* edicao);

// Registers the access-control forms with the main window's menu.
void sbRegistraFormsAcesso();
