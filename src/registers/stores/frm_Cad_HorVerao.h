#pragma once

#include "registers/stores/CadastroComum.h"

class QDateEdit;

// The daylight-saving register "Cadastro de Horário de Verão": periods given by their first
// and last day, which are at once the key and the data. A period is only added or deleted,
// never changed; it must start before it ends and share no day with a stored one. Equal
// dates in the two pickers stand for no key, and Localizar then opens the search form.
// While no period is located, both pickers go back to today whenever the window becomes the
// active one again; a located period keeps its dates.
class frm_Cad_HorVerao_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_HorVerao_1(QWidget* parent = nullptr);

    QDateEdit* dtpInicial = nullptr;
    QDateEdit* dtpFinal = nullptr;

    void EnabCad(bool enab) override;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override {} // a located period is only deleted: Salvar is disabled then
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;
    void aoAdicionar() override;
    bool chaveIncompleta() const override;
    std::optional<QStringList> chaveLocalizada(const QStringList& digitada) override;

private:
    void ativar();
    void hoje();
};
