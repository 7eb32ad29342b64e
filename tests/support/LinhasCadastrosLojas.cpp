/*
 * Returns the rows of the store and file registers as SQL statements. Each statement comes after
 * the rows its values name: types before stores, administrators and stores before origin codes,
 * and the output file before its document types. The last statement updates every CNC_CONFIG row,
 * so these tests begin with rows they did not insert already carrying the same timestamp.
 */
#include "support/LinhasCadastrosLojas.h"

QStringList linhasCadastrosLojas()
{
    // The value carries its own quotes and is joined with + into each statement, so every row's
    // Data_Hora_Altr is this one literal.
    const QString dha = QStringLiteral("'2024-03-01 08:00:00'");
    // Plain literals and QString sums both convert into the list's QStrings. Administradora,
    // ASSOC, ORIGEM, JUSTIFICATIVA, FECHAMENTO and HORARIO_VERAO rows get no Data_Hora_Altr here.
    // Loj_Numero_Loja_Sup builds the chain 3 to 2 to 1. Store 3 is the one inactive store ('N').
    // Store 2 leaves its daylight-saving flag, state and phone NULL. 'CV;AJ' keeps two document
    // types in one column, split by a semicolon. The two closings share a date and differ in
    // sequence and status, 0 then 1.
    return {
        "INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('A1', 'Alfacard'), "
        "('B2', 'Betacard')",
        "INSERT INTO CNC_TIPO_LOJA (TpLoj_Codigo_Interno_Tp_Loja, TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Data_Hora_Altr) "
        "VALUES (1, 'Shopping', 'Lojas de shopping', " + dha + "), (2, 'Rua', NULL, " + dha + ")",
        "INSERT INTO CNC_TIPO_OPERACAO (TpOp_Codigo_Interno_Tp_Oper, TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, "
        "Data_Hora_Altr) VALUES (1, 'Varejo', 'Venda ao consumidor', " + dha + "), (2, 'Atacado', NULL, " + dha + ")",
        "INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Descricao_Loja, Loj_Numero_Loja_Sup, "
        "TpLoj_Codigo_Interno_Tp_Loja, TpOp_Codigo_Interno_Tp_Oper, Loj_Ind_Ativa, Loj_Horario_Verao, EST_Sigla, "
        "Loj_Telefone, Data_Hora_Altr) VALUES "
        "(1, 'Matriz', 'Loja matriz', NULL, 1, 1, 'S', 'S', 'SP', '(11) 5555-0001', " + dha + "), "
        "(2, 'Sul', 'Filial sul', 1, 1, 1, 'S', NULL, NULL, NULL, " + dha + "), "
        "(3, 'Porto', 'Filial porto', 2, 1, 1, 'N', 'N', NULL, NULL, " + dha + "), "
        "(4, 'Norte', 'Filial norte', NULL, NULL, NULL, 'S', 'N', NULL, NULL, " + dha + ")",
        "INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Nome_Executavel, ArqS_Num_Exportador, "
        "ArqS_Ultimo_Sequencial, ArqS_Path_Saida, ArqS_F_Proc_Local, ArqS_Path_Executavel, ArqS_Nome_Arquivo, Data_Hora_Altr) "
        "VALUES ('VENDAS', 'Exportação de vendas', 'expvendas', 3, 41, '/dados/saida', 1, '/opt/exp/expvendas', "
        "'vendas.txt', " + dha + ")",
        "INSERT INTO CNC_ASSOC_TIPO_DOCUMENTO (Adm_Codigo_Admin, ArqS_Nome_Exportacao, assoc_Tipo_documento) VALUES "
        "('A1', 'VENDAS', 'CV;AJ')",
        "INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Sequencial, Or_Path_Entrada, Or_Path_Saida, Or_Segunda, "
        "Or_Sexta, Or_Loja, Or_Nome_Executavel, Or_Path_Executavel) VALUES ('RD', 'Trivela', 7, '/dados/rd', '/dados/rd/ok', "
        "1, 1, 1, 'procrd', '/opt/proc/procrd')",
        "INSERT INTO CNC_ADMIN_LOJA_ORIGEM (Adm_Codigo_Admin, Loj_Numero_Loja, AdmLj_Posicao, AdmLj_Codigo_Origem, "
        "Data_Hora_Altr) VALUES ('A1', 1, 1, 'X1', " + dha + "), ('A1', 1, 2, 'X2', " + dha + ")",
        "INSERT INTO CNC_FERIADO (Fer_Data_Feriado, Fer_Descricao, Data_Hora_Altr) VALUES "
        "('2024-12-25 00:00:00', 'Natal', " + dha + ")",
        "INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (5, 'Cliente desistiu')",
        "INSERT INTO CNC_FECHAMENTO_CONTABIL (FCont_Data, FCont_Sequencial, FCont_Status, FCont_Status_Proc) VALUES "
        "('2024-03-01 00:00:00', 1, 0, 0), ('2024-03-01 00:00:00', 2, 1, 0)",
        "INSERT INTO CNC_HORARIO_VERAO (HorV_Data_Inicial, HorV_Data_Final) VALUES "
        "('2023-10-15 00:00:00', '2024-02-18 00:00:00')",
        "UPDATE CNC_CONFIG SET Data_Hora_Altr = " + dha,
    };
}
