/*
 * Lists every report the catalogue offers, each with its code, title, description and the name of
 * its filter frame. fnCatalogoRelatorios builds the list once and hands out the same vector on
 * each call; fnEntradaCatalogo finds an entry in it by code. Several reports share one frame: 4616
 * to 4618, 4620 to 4622, and 4623 with 4624.
 */
#include "reports/CatalogoRelat.h"

const std::vector<EntradaCatalogo>& fnCatalogoRelatorios()
{
    // A function-local static is built on the first call, with the initialization the language
    // makes thread-safe; later calls return the same object, so references and pointers into it
    // stay valid for the program's life. The 21 codes each appear once, run from 4610 to 4628 and
    // then jump to 4632 and 4633; the frame names from 4625 on begin with a capital F.
    static const std::vector<EntradaCatalogo> catalogo = {
        {4610, QStringLiteral("Relatório de Faixa de Valores"),
         QStringLiteral("Possuí informações gerenciais/estatísticas, por valor das transações efetuadas em um determinado "
                        "período. Todas as informações são baseadas em transações conciliadas."),
         QStringLiteral("framFiltros0")},
        {4611, QStringLiteral("Relatório de Sintético de Transações"),
         QStringLiteral("Possuí informações sintéticas de transações por produtos, agrupados por loja e forma de pagamento. "
                        "Todas as informações são baseadas em transações conciliadas."),
         QStringLiteral("framFiltros1")},
        {4612, QStringLiteral("Estratificação Movimentações por Tipo"), QStringLiteral("Relatório de estratificação movimentações por tipo."),
         QStringLiteral("framFiltros2")},
        {4613, QStringLiteral("Identificação das Diferenças de Pagamentos"), QStringLiteral("Identificação das diferenças de pagamentos."),
         QStringLiteral("framFiltros3")},
        {4614, QStringLiteral("Relatório das Antecipações Efetuadas"),
         QStringLiteral("Um relatório que demonstre as antecipações efetuadas (já possui um código no arquivo identificador) "
                        "informando a loja, administradora, meio de pagamento, período (vcto e pgto), desconto TX Adm e "
                        "desconto da Antecipação."),
         QStringLiteral("framFiltros4")},
        {4615, QStringLiteral("Débitos/Créditos Enviados pela Administradora"),
         QStringLiteral("Relatório de débitos/créditos enviados pelas administradoras. Estas informações são enviadas nos "
                        "arquivos mas não serão utilizadas para a conciliação, apenas para relatório. Serão utilizadas na "
                        "conciliaçao do pagamento em banco diretamente no R/3."),
         QStringLiteral("framFiltros5")},
        {4616, QStringLiteral("Conciliações Efetuadas Visão Lojas"), QStringLiteral("Relatório de conciliações efetuadas visão lojas."),
         QStringLiteral("framFiltros6")},
        {4617, QStringLiteral("Conciliações Efetuadas Visão Administradoras"),
         QStringLiteral("Relatório de conciliação efetuadas visão administradoras."), QStringLiteral("framFiltros6")},
        {4618, QStringLiteral("Conciliações Efetuadas Visão Motivo"), QStringLiteral("Conciliação efetuadas visão motivo."),
         QStringLiteral("framFiltros6")},
        {4619, QStringLiteral("Pendências de Conciliação"), QStringLiteral("Relatório para acompanhamento gerencial."),
         QStringLiteral("framFiltros9")},
        {4620, QStringLiteral("Evolução Movimentações por Loja"), QStringLiteral("Relatório de evolução de movimentações por loja."),
         QStringLiteral("framFiltros10")},
        {4621, QStringLiteral("Evolução Movimentações por Admin/Produto"),
         QStringLiteral("Relatório de evolução movimentações por administradora ou produto."), QStringLiteral("framFiltros10")},
        {4622, QStringLiteral("Evolução Movimentações por Motivo Concil."), QStringLiteral("Evolução movimentações por motivo conciliação."),
         QStringLiteral("framFiltros10")},
        {4623, QStringLiteral("Diário Auxiliar de Liquidações das Administradoras"),
         QStringLiteral("Diário Auxiliar de Liquidação das Administradora"), QStringLiteral("framFiltros11")},
        {4624, QStringLiteral("Diário Auxiliar de Recebimentos TEF"), QStringLiteral("Diário Auxiliar de Recebimentos TEF"),
         QStringLiteral("framFiltros11")},
        {4625, QStringLiteral("Vendas Parceladas"),
         QStringLiteral("Vendas Parceladas. O Número de Parcelas no caso de ser omitido (0), indicará a seleção de um relatório "
                        "geral, independente do número de parcelas."),
         QStringLiteral("FramFiltros12")},
        {4626, QStringLiteral("Carta de Circularização"),
         QStringLiteral("Emissão da Carta de Circularização de acordo com a necessidade dos Auditores."), QStringLiteral("FramFiltros13")},
        {4627, QStringLiteral("Relatório de Aging em Aberto"), QStringLiteral("Relatório de Aging em Aberto (A Vencer ou Vencido)."),
         QStringLiteral("FramFiltros14")},
        {4628, QStringLiteral("Relatório de Atraso no Pagamento pela Administradora"),
         QStringLiteral("Relatório de Atraso do Pagamento pela Administradora até uma data estabelecida."), QStringLiteral("FramFiltros15")},
        {4632, QStringLiteral("Relatório por Justificativa"), QStringLiteral("Relatório de Conciliações Manuais por Justificativa"),
         QStringLiteral("FramFiltros16")},
        {4633, QStringLiteral("Relatório de Previsão Contábil"), QStringLiteral("Relatório de Previsão Contábil"),
         QStringLiteral("FramFiltros17")},
    };
    return catalogo;
}

// Searches the list in order and returns the first entry with the code; the pointer points into
// the static list, so callers neither own nor free it.
const EntradaCatalogo* fnEntradaCatalogo(int codigo)
{
    for (const EntradaCatalogo& e : fnCatalogoRelatorios()) {
        if (e.codigo == codigo)
            return &e;
    }
    // A code not in the list, such as 4629, gives nullptr, and callers must check for it.
    return nullptr;
}
