#pragma once

#include "registers/stores/CadastroComum.h"

class QDateEdit;
class QLineEdit;

// The bank-holiday register "Cadastro de Feriados Bancários": one holiday a date, with a
// short description. The date picker is the key; 01/01/1900 in it means no date, and
// Localizar then opens the search form. While no holiday is located, the picker goes back
// to 01/01/1900 whenever the window becomes the active one again; a located holiday keeps
// its date.
class frm_Cad_Feriado_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_Feriado_1(QWidget* parent = nullptr);

    QDateEdit* dtpFeriado = nullptr;
    QLineEdit* txtDescricao = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;
    void aoAdicionar() override;
    bool chaveIncompleta() const override;
    std::optional<QStringList> chaveLocalizada(const QStringList& digitada) override;

private:
    void ativar();
    QString data() const;
};
