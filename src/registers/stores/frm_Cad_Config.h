#pragma once

#include "registers/stores/CadastroComum.h"

class QLineEdit;

// The configuration-parameter register "Cadastro de Configurações": the numbered parameters
// of the database's configuration table, located by their identification (digits only).
// The identification 99999 holds the database version and is never saved here.
//
// The login, the main menu and manual reconciliation read ids 12 to 19 through
// fnLerConfig, which keeps what it read until the program ends: a value changed here
// reaches them at the next start. The other ids are read anew by each reader.
class frm_Cad_Config_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_Config_1(QWidget* parent = nullptr);

    QLineEdit* txtIdent = nullptr;
    QLineEdit* txtNome = nullptr;
    QLineEdit* txtValor = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
};
