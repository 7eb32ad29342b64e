#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QLineEdit;

// The justification register "Cadastro de Justificativas": the texts that the manual
// reconciliations give as their reason. A justification is never typed by its number: each
// Localizar picks it in the list form frm_Cad_Just_2. Its writes carry neither the login
// nor a timestamp; a change that finds its row gone says so instead of the success notice.
class frm_Cad_Just_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_Just_1(QWidget* parent = nullptr);

    QLineEdit* txtJust = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void aoAdicionar() override;
    void preencher(const ado::Recordset& linha) override;
    bool chaveIncompleta() const override { return true; } // no key box: always the list form
    cadastro::Aviso avisoAlteracao() const override;

private:
    int m_alteradas = 0; // rows the last change reported
};
