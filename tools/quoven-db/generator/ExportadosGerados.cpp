/*
 * Completes the export files' totals and the receivers' answers with one ordered batch of SQL:
 * documents and value sent, then accepted figures and flag, then a reset of each exporter's latest
 * file, then one exporter's local-run settings. Later statements read or overwrite what earlier
 * ones wrote. A failing batch throws std::runtime_error carrying the database's message.
 */
#include "generator/ExportadosGerados.h"

#include "dbengine/DatabaseHandle.h"

#include <stdexcept>

namespace volume {

void completaExportados(dbengine::DatabaseHandle& banco)
{
    // The value sent uses the parcel's value when a parcel number is set, else the first positive
    // of the administrator, TEF and store values, plus linked adjustments; a file with no links
    // gives 0. Sequence 5 with 10 records and 100.00 accepts 10 − 2·2 = 6 and 100.00 − 51.00 =
    // 49.00, flag PA; sequence 6 stays whole, flag OK.
    static const char* const sql =
        "UPDATE CNC_Arquivos_Exportados SET AExp_Total_Documentos = AExp_Numero_Registros,"
        " AExp_Total_Valor = COALESCE((SELECT SUM(CASE WHEN x.CParc_Numero_Parcela <> 0 THEN p.CParc_Valor_Parcela"
        "     WHEN t.CSint_Valor_Admin > 0 THEN t.CSint_Valor_Admin WHEN t.CSint_Valor_Tef > 0 THEN t.CSint_Valor_Tef"
        "     ELSE t.CSint_Valor_Loja END)"
        "   FROM CNC_AEXP_TRANSACAO x JOIN CNC_CONCIL_TRANSACAO t ON t.Conc_Id = x.Conc_Id"
        "   LEFT JOIN CNC_CONCIL_PARCELA p ON p.Conc_Id = x.Conc_Id AND p.CParc_Numero_Parcela = x.CParc_Numero_Parcela"
        "  WHERE x.ArqS_Nome_Exportacao = CNC_Arquivos_Exportados.ArqS_Nome_Exportacao"
        "    AND x.AExp_Sequencial = CNC_Arquivos_Exportados.AExp_Sequencial), 0)"
        " + COALESCE((SELECT SUM(j.Aj_Valor_Ajuste) FROM CNC_AEXP_AJUSTE x JOIN CNC_AJUSTES j ON j.Aj_Id = x.Aj_Id"
        "  WHERE x.ArqS_Nome_Exportacao = CNC_Arquivos_Exportados.ArqS_Nome_Exportacao"
        "    AND x.AExp_Sequencial = CNC_Arquivos_Exportados.AExp_Sequencial), 0);"
        // Every third file lost a few records on the way; the others were accepted whole.
        "UPDATE CNC_Arquivos_Exportados SET"
        " AExp_Numero_Registros_Ac = MAX(AExp_Numero_Registros - (AExp_Sequencial % 3) * 2, 0),"
        " AExp_Total_Documentos_Ac = MAX(AExp_Total_Documentos - (AExp_Sequencial % 3) * 2, 0),"
        " AExp_Total_Valor_Ac = ROUND(AExp_Total_Valor - (AExp_Sequencial % 3) * 25.5, 2),"
        " AExp_Flag_Resposta = CASE WHEN AExp_Sequencial % 3 = 0 THEN 'OK' ELSE 'PA' END;"
        // The latest file of each exporter has no answer yet.
        "UPDATE CNC_Arquivos_Exportados SET AExp_Numero_Registros_Ac = NULL, AExp_Total_Documentos_Ac = NULL,"
        " AExp_Total_Valor_Ac = NULL, AExp_Flag_Resposta = NULL"
        " WHERE AExp_Sequencial = (SELECT MAX(e.AExp_Sequencial) FROM CNC_Arquivos_Exportados e"
        "                           WHERE e.ArqS_Nome_Exportacao = CNC_Arquivos_Exportados.ArqS_Nome_Exportacao);"
        "UPDATE CNC_ARQUIVOS_SAIDA SET ArqS_F_Proc_Local = 1, ArqS_Path_Executavel = '/opt/conciliacao/bin/expcpag'"
        " WHERE ArqS_Nome_Exportacao = 'CPAGAR';";
    QString erro;
    if (!banco.exec(sql, &erro))
        throw std::runtime_error(erro.toStdString());
}

} // namespace volume
