/*
 * Builds the column lists of the discard exports and writes their files. colunas joins the nine
 * columns of inicio with the source's own columns, and both the header and every row walk that
 * same list, so names and values stay aligned. sbExportaDescartes looks up every field index
 * before writing anything. It then writes the header and one quoted, semicolon-separated line per
 * row, masking the columns marked as cards.
 */
#include "files/ExportacaoDescartes.h"

#include "platform/error/RunTimeError.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/funcs/MascaraCartao.h"
#include "shell/regional/Regional.h"

#include <QStringList>
#include <vector>

namespace {

// One output column: nome goes in the header, campo names the result-set field, and cartao sends
// the value through fnMascaraCartao.
struct Coluna {
    const char* nome;
    const char* campo;
    bool cartao = false;
};

// The nine columns every file starts with: the processed file, then the occurrence.
std::vector<Coluna> inicio(const char* dataOcorrencia, const char* ocorrencia)
{
    // The seven file and origin columns are the same for every source; only the two occurrence
    // fields change.
    return {{"COD_ORIGEM", "Or_Codigo"},
            {"NOME_ORIGEM", "OR_NOME"},
            {"NUM_LOJA", "Loj_Numero_Loja"},
            {"NOME_LOJA", "LOJ_NOME_LOJA"},
            {"DATA_MOV", "AProc_Data_Movimento"},
            {"NUM_SEQ_ARQ", "AProc_Num_Seq_Arquivo"},
            {"NUM_SEQ_PROC", "AProc_Num_Seq_Proc"},
            {"DATA_HORA_OCORRENCIA", dataOcorrencia},
            {"OCORRENCIA", ocorrencia}};
}

// Columns in file order: the nine common ones, then the source's own. The totals are 34 for
// Transacoes, 24 for Previsoes, 29 for Ajustes, and 19 for both Recebimentos and Erros.
std::vector<Coluna> colunas(FonteLog fonte)
{
    std::vector<Coluna> c;
    std::vector<Coluna> resto;
    switch (fonte) {
    case FonteLog::Transacoes:
        c = inicio("DConc_Data_Ocorrencia", "DConc_Ocorrencia");
        resto = {{"NSU_ADMIN", "Conc_NSU_Admin"},
                 {"COD_ADMIN", "Adm_Codigo_Admin"},
                 {"NOME_ADMIN", "ADM_NOME_ADMINISTRADORA"},
                 {"DATA_TRANS", "Conc_Data_Transacao"},
                 {"NUM_LOJA_TRANS", "Loj_Numero_Loja_Concil"},
                 {"NOME_LOJA_TRANS", "LOJ_NOME_LOJA_CONCIL"},
                 {"INFO_TRANS", "CSint_Info_Transacao", true},
                 {"VALOR_TEF", "CSint_Valor_Tef"},
                 {"VALOR_ADMIN", "CSint_Valor_Admin"},
                 {"VALOR_LOJA", "CSint_Valor_Loja"},
                 {"QTD_PARCELAS", "CSint_Numero_Parcelas"},
                 {"DATA_CONTABIL", "CSint_Data_Contabil"},
                 {"TIPO_CAPTURA", "CSint_Tipo_Captura"},
                 {"COD_PRODUTO", "Prod_Codigo"},
                 {"PRODUTO", "PROD_NOME_PRODUTO"},
                 {"STATUS_TEF", "CSint_Status_Tef"},
                 {"STATUS_ADM", "CSint_Status_Adm"},
                 {"TIPO_PLANO", "CSint_Tipo_Plano"},
                 {"TIPO_PLANO_DESC", "TP_DESCRICAO"},
                 {"COD_ESTABELECIMENTO", "CDet_Cod_Estabelecimento"},
                 {"MAQUINETA", "CDet_Maquineta"},
                 {"NUMERO_RV", "CDet_Numero_RV"},
                 {"DATA_RV", "CDet_Data_RV"},
                 {"DATA_PAG_RV", "CDet_Data_Pag_RV"},
                 {"VALIDADE_CARTAO", "CDet_Validade_Cartao"}};
        break;
    case FonteLog::Previsoes:
        c = inicio("DPrec_Data_Ocorrencia", "DPrec_Ocorrencia");
        resto = {{"COD_ADMIN", "Adm_Codigo_Admin"},
                 {"NOME_ADMIN", "ADM_NOME_ADMINISTRADORA"},
                 {"NUM_LOJA_PREC", "Loj_Numero_Loja_PRec"},
                 {"NOME_LOJA_PREC", "LOJ_NOME_LOJA_PREC"},
                 {"NUMERO_RO", "PRec_Numero_RO"},
                 {"DATA_RO", "PRec_Data_RO"},
                 {"DATA_PAGTO", "PRec_Data_Pag"},
                 {"DATA_PAGTO_REAL", "PRec_Data_Pag_Real"},
                 {"NUMERO_PARCELA", "PRec_Numero_Parcela"},
                 {"QTD_PARCELAS", "PRec_Numero_Parcelas"},
                 {"VALOR_BRUTO", "PRec_Valor_Bruto"},
                 {"VALOR_COMISSAO", "PRec_Valor_Comissao"},
                 {"VALOR_PREVISTO", "PRec_Valor_Previsto"},
                 {"VALOR_CREDITO", "PRec_Valor_Credito"},
                 {"VALOR_ENCARGOS", "PRec_Valor_Encargos"}};
        break;
    case FonteLog::Ajustes:
        c = inicio("DAj_Data_Ocorrencia", "DAj_Ocorrencia");
        // Ajustes reuses the header names NUMERO_RO and DATA_RO for the adjustment's RV number and
        // adjustment date.
        resto = {{"COD_ADMIN", "Adm_Codigo_Admin"},
                 {"NOME_ADMIN", "ADM_NOME_ADMINISTRADORA"},
                 {"NUM_LOJA_AJ", "Loj_Numero_Loja_Aj"},
                 {"NOME_LOJA_AJ", "LOJ_NOME_LOJA_AJ"},
                 {"NUMERO_RO", "Aj_Numero_RV"},
                 {"DATA_RO", "Aj_Data_Ajuste"},
                 {"DATA_PAGTO", "PRec_Data_Pag"},
                 {"IDENTIFICADOR", "Aj_Identificador"},
                 {"NSU_ADMIN", "Conc_NSU_Admin"},
                 {"DATA_TRANS", "Conc_Data_Transacao"},
                 {"RV_ORIGINAL", "Aj_RV_Original"},
                 {"VALOR_AJUSTE", "Aj_Valor_Ajuste"},
                 {"DATA_CARTA", "Aj_Data_Carta"},
                 {"MES_REFERENCIA", "Aj_Mes_Referencia"},
                 {"NUM_REFERENCIA", "Aj_Num_Referencia"},
                 {"NUM_CARTAO", "Aj_Num_Cartao", true},
                 {"COD_MOTIVO", "Mot_Codigo"},
                 {"MOTIVO", "MOT_DESCRICAO"},
                 {"COD_PRODUTO", "Prod_Codigo"},
                 {"PRODUTO", "PROD_NOME_PRODUTO"}};
        break;
    // Erros shares the Recebimentos columns, so its export reads the DRec and Rec fields.
    case FonteLog::Erros:
    case FonteLog::Recebimentos:
        c = inicio("DRec_Data_Ocorrencia", "DRec_Ocorrencia");
        resto = {{"COD_ADMIN", "Adm_Codigo_Admin"},
                 {"NOME_ADMIN", "ADM_NOME_ADMINISTRADORA"},
                 {"NUM_LOJA_REC", "Loj_Numero_Loja_Rec"},
                 {"NOME_LOJA_REC", "LOJ_NOME_LOJA_REC"},
                 {"DATA_PAGTO", "Rec_Data_Pag"},
                 {"BANCO", "Rec_Banco"},
                 {"AGENCIA", "Rec_Agencia"},
                 {"CONTA_CORRENTE", "Rec_Conta_Corrente"},
                 {"VALOR_CREDITO", "Rec_Valor_Credito"},
                 {"INFO_RECEBIMENTO", "Rec_Info_Recebimento"}};
        break;
    }
    // Appending resto keeps the common columns first.
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

} // namespace

// Erros and Recebimentos both reach the receipts caption through the return after the switch.
QString fnTituloExportacaoDescartes(FonteLog fonte)
{
    switch (fonte) {
    case FonteLog::Transacoes: return QStringLiteral("Exportação - Descartes de Transações");
    case FonteLog::Previsoes: return QStringLiteral("Exportação - Descartes de Previsões de Recebimentos");
    case FonteLog::Ajustes: return QStringLiteral("Exportação - Descartes de Ajustes");
    case FonteLog::Erros:
    case FonteLog::Recebimentos: break;
    }
    return QStringLiteral("Exportação - Descartes de Recebimentos");
}

// Joins the names with a closing quote, a semicolon and an opening quote, then wraps the result in
// quotes: COD_ORIGEM and NOME_ORIGEM give "COD_ORIGEM";"NOME_ORIGEM".
QString fnCabecalhoDescartes(FonteLog fonte)
{
    QStringList nomes;
    for (const Coluna& c : colunas(fonte))
        nomes << QLatin1String(c.nome);
    return QLatin1Char('"') + nomes.join(QStringLiteral("\";\"")) + QLatin1Char('"');
}

void sbExportaDescartes(FonteLog fonte, const QString& caminho, ado::Recordset& rs)
{
    // The column list is built once and shared by the index lookup and every row.
    const std::vector<Coluna> cs = colunas(fonte);
    sbExecutaExportacao(caminho, [&](ArquivoExportacao& arquivo) {
        std::vector<int> indices;
        // Every field is looked up before the header is written. If the result set lacks any
        // column, the 3265 item-not-found error is thrown and this callback writes no line.
        for (const Coluna& c : cs) {
            const int i = rs.fieldIndex(QLatin1String(c.campo));
            if (i < 0)
                throw RunTimeError(3265, QStringLiteral("ADODB.Recordset"),
                                   QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                                  "name or ordinal."));
            indices.push_back(i);
        }
        // The header comes from the same colunas list as cs, so its names match the values by
        // position.
        arquivo.linha(fnTextoExportacao(fnCabecalhoDescartes(fonte)));
        // Rows are read by number through rs.value rather than by moving the cursor.
        for (int linha = 0; linha < rs.recordCount(); ++linha) {
            QString texto = QStringLiteral("\"");
            for (std::size_t c = 0; c < cs.size(); ++c) {
                if (c > 0)
                    texto += QStringLiteral("\";\"");
                // indices[c] matches cs[c] by position.
                const QVariant valor = rs.value(linha, indices[c]);
                // A Null card value is written as empty between its quotes; every other value is
                // written as regional::textoValor gives it.
                if (cs[c].cartao)
                    texto += valor.isNull() ? QString() : fnMascaraCartao(valor.toString(), 6, 4);
                else
                    texto += regional::textoValor(valor);
            }
            texto += QLatin1Char('"');
            arquivo.linha(fnTextoExportacao(texto));
        }
        // Puts the cursor back on the first row after the write; an empty result set is left where
        // it was.
        if (rs.recordCount() > 0)
            rs.moveFirst();
    });
}
