/*
 * Makes the operation-type register by passing CadastroTipo a description holding its caption, the
 * query and write procedures, the code, name and description columns, the messages, the report and
 * the search form and grid names.
 */
#include "registers/stores/frm_Cad_TO.h"

namespace {

// Built anew for each form; the base class takes it by value, so no shared state exists between
// the two type registers.
cadlojas::DescricaoTipo tipoOperacao()
{
    cadlojas::DescricaoTipo t;
    t.caption = QStringLiteral("Cadastro de Tipos de Operação");
    t.objectName = QStringLiteral("frm_Cad_TO_1");
    t.caixaNome = QStringLiteral("txtTipoOp");
    t.rotuloNome = QStringLiteral("Tipo de Operação:");
    t.consulta = QStringLiteral("CNC_CONS_TPOP");
    t.escrita = QStringLiteral("SP_CNC_TIPO_OPERACAO");
    t.colunaCodigo = QStringLiteral("TpOp_Codigo_Interno_Tp_Oper");
    t.colunaNome = QStringLiteral("TpOp_Tipo_Operacao");
    t.colunaDescricao = QStringLiteral("TpOp_Descricao_Tipo_Operacao");
    t.obrigatorio = QStringLiteral("É necessário digitar o Tipo de Operação.");
    t.repetido = QStringLiteral("Já existe um Tipo de Operação com esse Nome!");
    t.relatorioTitulo = QStringLiteral("Cadastro de Tipos de Operação (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_TIPO_OPERACAO");
    t.busca = QStringLiteral("frm_Cad_TO_2");
    t.buscaCaption = QStringLiteral("Localizar Cadastro de Tipos de Operação");
    t.grade = QStringLiteral("dgTO");
    t.colunaGradeNome = QStringLiteral("Tipo de Operação");
    return t;
}

} // namespace

// All behaviour comes from CadastroTipo; this class only picks the description.
frm_Cad_TO_1::frm_Cad_TO_1(QWidget* parent)
    : CadastroTipo(tipoOperacao(), parent)
{
}
