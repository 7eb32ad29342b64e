/*
 * Makes the store-type register by passing CadastroTipo a description holding its caption, the
 * query and write procedures, the code, name and description columns, the messages, the report and
 * the search form and grid names.
 */
#include "registers/stores/frm_Cad_TL.h"

namespace {

// Built anew for each form; the base class takes it by value in its constructor.
cadlojas::DescricaoTipo tipoLoja()
{
    cadlojas::DescricaoTipo t;
    t.caption = QStringLiteral("Cadastro de Tipos de Loja");
    t.objectName = QStringLiteral("frm_Cad_TL_1");
    t.caixaNome = QStringLiteral("txtTipoLoja");
    t.rotuloNome = QStringLiteral("Tipo de Loja:");
    t.consulta = QStringLiteral("CNC_CONS_TPLOJ");
    t.escrita = QStringLiteral("SP_CNC_TIPO_LOJA");
    t.colunaCodigo = QStringLiteral("TpLoj_Codigo_Interno_Tp_Loja");
    t.colunaNome = QStringLiteral("TpLoj_Tipo_Loja");
    t.colunaDescricao = QStringLiteral("TpLoj_Descricao_Tipo_Loja");
    t.obrigatorio = QStringLiteral("É necessário digitar o Tipo da Loja.");
    t.repetido = QStringLiteral("Já existe um Tipo de Loja com esse Nome!");
    t.relatorioTitulo = QStringLiteral("Cadastro de Tipos de Loja (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_TIPO_LOJA");
    t.busca = QStringLiteral("frm_Cad_TL_2");
    t.buscaCaption = QStringLiteral("Localizar Cadastro de Tipos de Loja");
    t.grade = QStringLiteral("dgTL");
    t.colunaGradeNome = QStringLiteral("Tipo de Loja");
    return t;
}

} // namespace

// All behaviour comes from CadastroTipo; this class only picks the description.
frm_Cad_TL_1::frm_Cad_TL_1(QWidget* parent)
    : CadastroTipo(tipoLoja(), parent)
{
}
