#pragma once

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cadlojas {
class GradeTeclado;
}

// The output-file register "Cadastro de Arquivos de Saida": each export with its exporter
// (executable name and number, which is the exporter's bit in the movements' exported
// flags), output folder, last sequential, whether it runs on the operator's machine and from
// which file, and for every card administrator the document types (events) it covers. Each
// write runs its commands in one transaction.
class frm_Cad_ArqSaida_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_ArqSaida_1(QWidget* parent = nullptr);

    QLineEdit* txtNomeExport = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtNomeExec = nullptr;
    QLineEdit* txtNumExec = nullptr;
    QLineEdit* txtSequencial = nullptr;
    QLineEdit* txtPathSaida = nullptr;
    QPushButton* cmdProcDir = nullptr;
    QCheckBox* blnLocal = nullptr;
    QLabel* lblExec = nullptr;
    QLineEdit* txtExec = nullptr;
    QPushButton* cmdProcExec = nullptr;
    QLineEdit* txtQtdEventos = nullptr;
    QSpinBox* updEvento = nullptr;
    cadlojas::GradeTeclado* flgTpDocumento = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override; // LimpaCampos

private:
    void carregarAdministradoras();
    void definirEventos(int quantos);
    int eventos() const;
    void aplicarLocal();
    void procurarPasta();
    void procurarExecutavel();
    QStringList comandosTiposDocumento() const;
    std::vector<cadastro::Arg> argumentos(bool alteracao) const;

    QString strNomeArquivo; // the located definition's output file name, written back unchanged
};
