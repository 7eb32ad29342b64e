#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The file-origin register "Cadastro de Origens de Arquivos": where the input files of each
// origin arrive, its last sequence, the weekdays on which a file is expected, whether one
// file comes for the whole chain ("Rede") or one per store ("Loja"), and the processor that
// loads it. An origin is located by its name, which stays editable and unique; its code is
// fixed once the origin exists.
class frm_Cad_OrigemArq_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_OrigemArq_1(QWidget* parent = nullptr);

    QLineEdit* txtNomeOrigem = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QLineEdit* txtPathEntrada = nullptr;
    QPushButton* cmdDirEntrada = nullptr;
    QLineEdit* txtPathSaida = nullptr;
    QPushButton* cmdDirSaida = nullptr;
    QLineEdit* txtSequencial = nullptr;
    QLineEdit* txtNomeExec = nullptr;
    QLineEdit* txtPathExec = nullptr;
    QPushButton* cmdDigExec = nullptr;
    QCheckBox* chkSegunda = nullptr;
    QCheckBox* chkTerca = nullptr;
    QCheckBox* chkQuarta = nullptr;
    QCheckBox* chkQuinta = nullptr;
    QCheckBox* chkSexta = nullptr;
    QCheckBox* chkSabado = nullptr;
    QCheckBox* chkDomingo = nullptr;
    QRadioButton* optRede = nullptr;
    QRadioButton* optLoja = nullptr;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void preencher(const ado::Recordset& linha) override;
    void limpar() override; // LimpaCampos
    void aoAdicionar() override;
    bool validar() override;

private:
    void agrupamento(const QVariant& valor);
    void procurarPasta(QLineEdit* caixa);
    void procurarExecutavel();
    QString comandoGravacao(const QString& procedimento) const;

    QButtonGroup* m_agrupamento = nullptr;
};
