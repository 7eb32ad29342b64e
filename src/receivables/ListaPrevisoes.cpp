/*
 * Defines the column sets the forecast lists use, for the grid and for the export file. It also
 * copies the key of a chosen forecast row into the globals that the detail form reads. Each grid
 * entry pairs a caption with a field, an optional format and a width. Each export entry pairs a
 * file label with a field and sets a flag only when the label starts with "VALOR_". sbEntregaChave
 * reads all five key fields before it writes any global, so a Null field leaves the previous key
 * in place.
 */
#include "receivables/ListaPrevisoes.h"

#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"
#include "shell/selecao/SelecaoRecebiveis.h"

namespace recebiveis::previsoes {

namespace {

// Each pair becomes label, field, an empty format and a flag that is true only for labels
// beginning "VALOR_". For example "VALOR_BRUTO" gets true and "NUMERO_RO" gets false.
std::vector<ColunaExportacao> exportacao(std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    std::vector<ColunaExportacao> lista;
    for (const auto& [rotulo, campo] : colunas)
        lista.push_back({QLatin1String(rotulo), QLatin1String(campo), {}, QLatin1String(rotulo).startsWith(QLatin1String("VALOR_"))});
    return lista;
}

} // namespace

// The receipt grid has 11 columns and no parcel column. Its money columns use kFormatoMoeda.
std::vector<ColunaGrade> fnColunasRecebimento()
{
    return {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 130},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 130},
        {QStringLiteral("Número RO"), QStringLiteral("PRec_Numero_RO"), {}, 90},
        {QStringLiteral("Data Mvto."), QStringLiteral("PRec_Data_RO"), {}, 80},
        {QStringLiteral("Data Pagto."), QStringLiteral("PRec_Data_Pag_Real"), {}, 80},
        {QStringLiteral("MF"), QStringLiteral("MF"), {}, 32},
        {QStringLiteral("MB"), QStringLiteral("PRec_Concil_Bancaria"), {}, 32},
        {QStringLiteral("Valor Bruto"), QStringLiteral("PRec_Valor_Bruto"), kFormatoMoeda, 100},
        {QStringLiteral("Valor Ajustado"), QStringLiteral("PRec_Valor_Ajustado"), kFormatoMoeda, 100},
        {QStringLiteral("Valor Crédito"), QStringLiteral("PRec_Valor_Credito"), kFormatoMoeda, 100},
        {QStringLiteral("Valor Líquido"), QStringLiteral("PRec_Valor_Liquido"), kFormatoMoeda, 100},
    };
}

// The inquiry grid adds "#P" from Parcela_de_a after the movement date, and the predicted payment
// date as a last column, giving 13.
std::vector<ColunaGrade> fnColunasPrevisao()
{
    return {
        {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora"), {}, 130},
        {QStringLiteral("Loja"), QStringLiteral("Loj_Nome_Loja"), {}, 130},
        {QStringLiteral("Número RO"), QStringLiteral("PRec_Numero_RO"), {}, 90},
        {QStringLiteral("Data Mvto."), QStringLiteral("PRec_Data_RO"), {}, 80},
        {QStringLiteral("#P"), QStringLiteral("Parcela_de_a"), {}, 40},
        {QStringLiteral("Data Pagto."), QStringLiteral("PRec_Data_Pag_Real"), {}, 80},
        {QStringLiteral("MF"), QStringLiteral("MF"), {}, 32},
        {QStringLiteral("MB"), QStringLiteral("PRec_Concil_Bancaria"), {}, 32},
        {QStringLiteral("Valor Bruto"), QStringLiteral("PRec_Valor_Bruto"), kFormatoMoeda, 100},
        {QStringLiteral("Valor Ajustado"), QStringLiteral("PRec_Valor_Ajustado"), kFormatoMoeda, 100},
        {QStringLiteral("Valor Crédito"), QStringLiteral("PRec_Valor_Credito"), kFormatoMoeda, 100},
        {QStringLiteral("Valor Líquido"), QStringLiteral("PRec_Valor_Liquido"), kFormatoMoeda, 100},
        {QStringLiteral("Pagto. Prev."), QStringLiteral("PRec_Data_Pag"), {}, 80},
    };
}

// Here MF is the stored PRec_Conc_Admin_Mov_Financ field, whereas the grid shows the query's MF
// column.
std::vector<ColunaExportacao> fnExportacaoRecebimento()
{
    return exportacao({{"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
                       {"NUM_LOJA", "Loj_Numero_Loja"}, {"NOME_LOJA", "Loj_Nome_Loja"}, {"NUMERO_RO", "PRec_Numero_RO"},
                       {"DATA_RO", "PRec_Data_RO"}, {"DATA_PAGTO", "PRec_Data_Pag"}, {"MF", "PRec_Conc_Admin_Mov_Financ"},
                       {"MB", "PRec_Concil_Bancaria"}, {"VALOR_BRUTO", "PRec_Valor_Bruto"},
                       {"VALOR_ENCARGOS", "PRec_Valor_Encargos"}, {"VALOR_COMISSAO", "PRec_Valor_Comissao"},
                       {"VALOR_REJEITADO", "PRec_Valor_Rejeitado"}, {"VALOR_LIQUIDO", "PRec_Valor_Liquido"},
                       {"VALOR_PREVISTO", "PRec_Valor_Previsto"}, {"VALOR_AJUSTADO", "PRec_Valor_Ajustado"},
                       {"VALOR_CREDITO", "PRec_Valor_Credito"}, {"NUMERO_PARCELA", "PRec_Numero_Parcela"}});
}

// These are the receipt's 18 columns with DATA_PAGTO split into real and predicted dates, plus
// QTD_PARCELAS, giving 20.
std::vector<ColunaExportacao> fnExportacaoPrevisao()
{
    return exportacao({{"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
                       {"NUM_LOJA", "Loj_Numero_Loja"}, {"NOME_LOJA", "Loj_Nome_Loja"}, {"NUMERO_RO", "PRec_Numero_RO"},
                       {"DATA_RO", "PRec_Data_RO"}, {"DATA_PAGTO_REAL", "PRec_Data_Pag_Real"},
                       {"DATA_PAGTO_PREV", "PRec_Data_Pag"}, {"MF", "PRec_Conc_Admin_Mov_Financ"},
                       {"MB", "PRec_Concil_Bancaria"}, {"VALOR_BRUTO", "PRec_Valor_Bruto"},
                       {"VALOR_ENCARGOS", "PRec_Valor_Encargos"}, {"VALOR_COMISSAO", "PRec_Valor_Comissao"},
                       {"VALOR_REJEITADO", "PRec_Valor_Rejeitado"}, {"VALOR_LIQUIDO", "PRec_Valor_Liquido"},
                       {"VALOR_PREVISTO", "PRec_Valor_Previsto"}, {"VALOR_AJUSTADO", "PRec_Valor_Ajustado"},
                       {"VALOR_CREDITO", "PRec_Valor_Credito"}, {"NUMERO_PARCELA", "PRec_Numero_Parcela"},
                       {"QTD_PARCELAS", "PRec_Numero_Parcelas"}});
}

void sbEntregaChave(const ado::Recordset& rs, bool aparada)
{
    // The key is gathered in a local array first so the globals are only touched once every field
    // has been read.
    QString chave[5];
    // The order of the fields matches the assignments below: index 0 is the administrator, 1 the
    // RO number, 2 the RO date, 3 the predicted payment date and 4 the store.
    const char* const campos[] = {"Adm_Codigo_Admin", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag", "Loj_Numero_Loja"};
    for (int i = 0; i < 5; ++i) {
        const QVariant valor = rs.field(QLatin1String(campos[i]));
        // Throws on the first Null field, before any global is written.
        if (valor.isNull())
            throw RunTimeError(94, QStringLiteral("recebiveis"), QStringLiteral("Invalid use of Null"));
        // Each value is taken as its regional text. It is trimmed only when aparada is set.
        chave[i] = regional::textoValor(valor);
        if (aparada)
            chave[i] = regional::apara(chave[i]);
    }
    // All five globals are written together, only after every field has been read without a Null.
    gsPRecAdm = chave[0];
    gsPRecNumeroRO = chave[1];
    gsPRecDataRO = chave[2];
    gsPRecDataPag = chave[3];
    gsPRecLoja = chave[4];
}

} // namespace recebiveis::previsoes
