#pragma once

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class ComboDados;
class QCheckBox;
class QLineEdit;

// The store register "Cadastro de Lojas": each store of the chain with its number, type,
// operation type, parent store (the store hierarchy every inquiry expands) and address. A
// store is located by its identification, which stays editable; its number, the key of
// the writes, is typed only when the store is added. No store hangs below itself, directly
// or through the stores below it, and no store is numbered 0.
class frm_Cad_Lojas_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_Lojas_1(QWidget* parent = nullptr);

    QLineEdit* txtIdentLoja = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtNumero = nullptr;
    QLineEdit* txtCentroC = nullptr;
    QLineEdit* mskCGC = nullptr;
    ComboDados* dcTipoLoja = nullptr;
    ComboDados* dcTipoOp = nullptr;
    ComboDados* dcNivelSup = nullptr;
    QCheckBox* chkLojaAtiva = nullptr;
    QCheckBox* chkHorarioVerao = nullptr;
    QLineEdit* txtRua = nullptr;
    QLineEdit* txtComp = nullptr;
    QLineEdit* txtBairro = nullptr;
    QLineEdit* txtCidade = nullptr;
    ComboDados* dcEstados = nullptr;
    QLineEdit* mskTel = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override;
    void aoAdicionar() override;
    bool validar() override;
    void atualizarListas() override; // sbAtualizaCombos

private:
    std::vector<cadastro::Arg> argumentos(const cadastro::Arg& numero, bool alteracao) const;
    bool numeroValido();
};
