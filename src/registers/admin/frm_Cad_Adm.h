#pragma once

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The card-administrator register: each administrator's code and name, contact, call-centre
// phone, acquirer, elapsed days, cut-off hour, default product, the instalment that takes
// the remainder of a split, daylight saving and postal address, on two tabs. The name box
// locates by name and is the name field; the code is typed only in inclusion. The acquirer
// and product lists are read again before each edit and after each write, so acquirers and
// products registered meanwhile can be chosen. Every user who may open it sees every
// administrator.
class frm_Cad_Adm_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Adm_1(QWidget* parent = nullptr);

    QLineEdit* txtNomeAdm = nullptr;
    QTabWidget* tabCad = nullptr;
    QGroupBox* framCad1 = nullptr;
    QGroupBox* framCad2 = nullptr;
    QLineEdit* txtCodInt = nullptr;
    QLineEdit* txtContato = nullptr;
    QLineEdit* mskTel = nullptr;
    ComboDados* dcAcquirer = nullptr;
    QLineEdit* txtElapTime = nullptr;
    QLineEdit* mskHoraCorte = nullptr;
    QCheckBox* chkHorarioVerao = nullptr;
    ComboDados* dcProduto = nullptr;
    QComboBox* dcRestoParcela = nullptr;
    QLineEdit* txtRua = nullptr;
    QLineEdit* txtComp = nullptr;
    QLineEdit* txtBairro = nullptr;
    QLineEdit* txtCidade = nullptr;
    ComboDados* dcEstados = nullptr;
    QLineEdit* mskCep = nullptr;
    QLineEdit* mskTelAdm = nullptr;
    QLineEdit* mskFax = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    ado::RecordsetPtr lerEscolhida(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;
    void aoAdicionar() override;
    bool validar() override;
    void atualizarListas() override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    // The values of the insert and the change after the key (and the timestamp).
    std::vector<cadastro::Arg> dados(bool alteracao) const;
    std::optional<int> diasDecorridos() const;
    std::optional<int> horaCorte() const;
};

// Its search form: every administrator, filtered by acquirer.
cadastro::FormBusca* frm_Cad_Adm_2(cadastro::FormCadastro* edicao);
