#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

#include <cstdint>

class QComboBox;
class QLineEdit;

// The accounting-closing register "Cadastro de Fechamento Contábil": whether each
// accounting month is open or closed for reconciliation ("Aberto", "Fechado") and enabled
// or disabled for processing ("Habilitado", "Desabilitado"). A month's history is only
// appended to: every save writes the month's next sequence, and the highest sequence is
// the month's state, which manual reconciliation reads (a closed month refuses it). A save
// needs both statuses and a real month; the database refuses a sequence that someone else
// wrote meanwhile.
class frm_Cad_FechamentoCont_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_FechamentoCont_1(QWidget* parent = nullptr);

    // Written by the search form with the chosen row.
    std::int16_t intStatus = 0;
    std::int16_t intStatusProc = 0;

    QLineEdit* txtMesAno = nullptr;
    QComboBox* cboStatus = nullptr;
    QComboBox* cboStatusProc = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    ado::RecordsetPtr lerEscolhida(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;
    bool validar() override;
    bool chaveIncompleta() const override;

private:
    ado::RecordsetPtr lerMes(int mes, int ano);
    void gravar(int sequencial);
    bool verificaMes();

    std::int16_t intSequencial = 0; // the sequence of the month's state last read
    int m_mes = 0;
    int m_ano = 0;
    bool m_escolhido = false; // the located month came from the search form
};

// The search form "Localizar Cadastro de Fechamento Contábil": the rows of one year (the
// current one when it opens, every year for a blank year).
class frm_Cad_FechamentoCont_2 : public cadastro::FormBusca {
    Q_OBJECT
public:
    frm_Cad_FechamentoCont_2(std::function<void(const QStringList&)> devolver, QWidget* parent = nullptr);

    QLineEdit* txtAno = nullptr;
    QPushButton* cmdLocalizarAno = nullptr;

private:
    void localizarAno();
};
