#pragma once

// The two registers of names with a description that the store register refers to, store
// types and operation types: located by name, changed and deleted by the internal code the
// database gave the row. Each is the common register frame with its own names.

#include "registers/stores/CadastroComum.h"

class QLineEdit;

namespace cadlojas {

struct DescricaoTipo {
    QString caption;        // "Cadastro de Tipos de Loja"
    QString objectName;     // "frm_Cad_TL_1"
    QString caixaNome;      // "txtTipoLoja"
    QString rotuloNome;     // "Tipo de Loja:"
    QString consulta;       // "CNC_CONS_TPLOJ"
    QString escrita;        // "SP_CNC_TIPO_LOJA" (+ "_INC", "_ALT", "_EXC")
    QString colunaCodigo;   // "TpLoj_Codigo_Interno_Tp_Loja"
    QString colunaNome;     // "TpLoj_Tipo_Loja"
    QString colunaDescricao;
    QString obrigatorio;    // "É necessário digitar o Tipo da Loja."
    QString repetido;       // "Já existe um Tipo de Loja com esse Nome!"
    QString relatorioTitulo;
    QString relatorioArquivo;
    QString busca;          // "frm_Cad_TL_2"
    QString buscaCaption;
    QString grade;          // "dgTL"
    QString colunaGradeNome; // "Tipo de Loja"
};

class CadastroTipo : public cadastro::FormCadastro {
    Q_OBJECT
public:
    QLineEdit* txtNome = nullptr; // the key box (txtTipoLoja, txtTipoOp)
    QLineEdit* txtDesc = nullptr;

protected:
    explicit CadastroTipo(DescricaoTipo tipo, QWidget* parent = nullptr);

    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;

private:
    DescricaoTipo m_tipo;
};

} // namespace cadlojas
