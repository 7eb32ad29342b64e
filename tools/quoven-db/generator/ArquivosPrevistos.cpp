/*
 * Writes two file origins with a weekly schedule and, for each day of the business calendar, the
 * files they sent. Store transfer files come on Mondays, Wednesdays and Fridays, one per store;
 * the chain statement comes on weekdays. falta drops some scheduled files by a fixed arithmetic
 * rule. Each statement also gets one discarded row in every discard table and, on some days, a
 * processing error. Every value comes from the day number and the registers in Negocio, with no
 * draw from Acaso, so the same business always gives the same rows. File ids continue after those
 * of the movement files.
 */
#include "generator/ArquivosPrevistos.h"

#include "generator/Negocio.h"
#include "generator/RowWriter.h"

#include <QDate>

namespace volume {

namespace {

// A status is chosen by a number modulo 6. "P" appears twice, so pending comes up most often, and
// the nullptr entry, written through optionalText, is the file without a status.
const char* const kStatus[] = {"P", "E", "P", "R", "A", nullptr};

// For a fixed key, a day is skipped about once every cada days. Example with cada 17 and key 5:
// the day is skipped when dia × 7 + 65 is a multiple of 17. Because 7 and 17 share no factor, this
// happens exactly once in every 17 consecutive days.
bool falta(int dia, int chave, int cada)
{
    return (dia * 7 + chave * 13) % cada == 0;
}

} // namespace

qint64 gravaArquivosPrevistos(sqlite3* db, const Negocio& n)
{
    RowWriter origens(db, "CNC_ORIGEM_ARQUIVO", {"Or_Codigo", "Or_Nome", "Or_Sequencial", "Or_Segunda", "Or_Terca", "Or_Quarta",
                                                 "Or_Quinta", "Or_Sexta", "Or_Sabado", "Or_Domingo", "Or_Loja",
                                                 "Or_Nome_Executavel"});
    // The seven schedule columns run from Monday to Sunday, and the loop tests the same days: RP
    // is marked for Monday, Wednesday and Friday, and EC for Monday to Friday.
    origens.text("RP").text("Repasse Lojas").integer(0).integer(1).integer(0).integer(1).integer(0).integer(1).integer(0)
        .integer(0).integer(0).text("procrep").insert();
    origens.text("EC").text("Extrato Cadeia").integer(0).integer(1).integer(1).integer(1).integer(1).integer(1).integer(0)
        .integer(0).integer(1).text("procext").insert();

    RowWriter arquivos(db, "CNC_ARQUIVOS_PROCESSADOS",
                       {"AProc_Id", "Or_Codigo", "Loj_Numero_Loja", "AProc_Data_Movimento", "AProc_Num_Seq_Arquivo",
                        "AProc_Num_Seq_Proc", "AProc_Nome_Arquivo", "AProc_Data_Entrada", "AProc_Qtd_Registros_Proc",
                        "AProc_Qtd_Registros_Descart", "Aproc_Ind_Status"});
    RowWriter transacoes(db, "CNC_DESC_CONCIL",
                         {"AProc_Id", "DConc_Sequencial", "DConc_Data_Ocorrencia", "DConc_Ocorrencia", "Conc_NSU_Admin",
                          "Adm_Codigo_Admin", "Conc_Data_Transacao", "Loj_Numero_Loja_Concil", "CSint_Info_Transacao",
                          "CSint_Valor_Tef", "CSint_Valor_Admin", "CSint_Valor_Loja", "CSint_Numero_Parcelas",
                          "CSint_Data_Contabil", "CSint_Tipo_Captura", "Prod_Codigo", "CSint_Status_Tef", "CSint_Status_Adm",
                          "CSint_Tipo_Plano", "CDet_Cod_Estabelecimento", "CDet_Maquineta", "CDet_Numero_RV", "CDet_Data_RV",
                          "CDet_Data_Pag_RV", "CDet_Validade_Cartao"});
    RowWriter previsoes(db, "CNC_DESC_PREVISAO",
                        {"AProc_Id", "DPRec_Sequencial", "DPRec_Data_Ocorrencia", "DPRec_Ocorrencia", "Adm_Codigo_Admin",
                         "Loj_Numero_Loja_PRec", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag", "PRec_Data_Pag_Real",
                         "PRec_Numero_Parcela", "PRec_Numero_Parcelas", "PRec_Valor_Bruto", "PRec_Valor_Comissao",
                         "PRec_Valor_Previsto", "PRec_Valor_Credito", "PRec_Valor_Encargos"});
    RowWriter ajustes(db, "CNC_DESC_AJUSTES",
                      {"AProc_Id", "DAj_Sequencial", "DAj_Data_Ocorrencia", "DAj_Ocorrencia", "Adm_Codigo_Admin",
                       "Loj_Numero_Loja_Aj", "Aj_Numero_RV", "Aj_Data_Ajuste", "PRec_Data_Pag", "Aj_Identificador",
                       "Conc_NSU_Admin", "Conc_Data_Transacao", "Aj_RV_Original", "Aj_Valor_Ajuste", "Aj_Data_Carta",
                       "Aj_Mes_Referencia", "Aj_Num_Referencia", "Aj_Num_Cartao", "Mot_Codigo", "Prod_Codigo"});
    RowWriter recebimentos(db, "CNC_DESC_RECEBIMENTO",
                           {"AProc_Id", "DRec_Sequencial", "DRec_Data_Ocorrencia", "DRec_Ocorrencia", "Adm_Codigo_Admin",
                            "Loj_Numero_Loja_Rec", "Rec_Data_Pag", "Rec_Banco", "Rec_Agencia", "Rec_Conta_Corrente",
                            "Rec_Valor_Credito", "Rec_Info_Recebimento"});
    RowWriter erros(db, "CNC_ERROS_GENERICOS", {"AProc_Id", "EGen_Sequencial", "EGen_Data_Ocorrencia", "EGen_Ocorrencia"});

    // After the ids of the files of the movement, which are dense from 1.
    qint64 id = qint64(n.ultimoDia - n.primeiroDia + 1) * n.arquivosPorDia();
    // The chain statement is filed under the first store of the register, which montaNegocio makes
    // the head office.
    const int cadeia = n.lojas.front().numero;
    char nome[48];
    // Days are Julian day numbers. n.dia and n.momento throw outside the calendar that
    // montaCalendario built. That calendar starts on January 1 of the year before the first day
    // and ends two years after the last, so offsets such as dia - 2 and dia + 30 stay inside it.
    for (int dia = n.primeiroDia; dia <= n.ultimoDia; ++dia) {
        const QDate data = QDate::fromJulianDay(dia);
        const int semana = data.dayOfWeek(); // 1 Monday .. 7 Sunday
        if (semana == 1 || semana == 3 || semana == 5) {
            for (const Loja& loja : n.lojas) {
                if (falta(dia, loja.numero, 17))
                    continue;
                std::snprintf(nome, sizeof nome, "REP%04d_%04d%02d%02d.TXT", loja.numero, data.year(), data.month(), data.day());
                // The index mixes the day and the store, so neighbouring stores on the same day
                // get different statuses.
                const char* status = kStatus[(dia + loja.numero) % 6];
                // The file sequence is the day's position counted from 1. The file enters at 04:00
                // of the next day, plus one second per unit of the store number, and reports 40 to
                // 48 records.
                arquivos.integer(++id).text("RP").integer(loja.numero).text(n.dia(dia)).integer(dia - n.primeiroDia + 1)
                    .integer(1).text(nome).text(n.momento(dia + 1, 4 * 3600 + loja.numero)).integer(40 + loja.numero % 9)
                    .integer(0).optionalText(status).insert();
            }
        }
        // dayOfWeek gives 6 and 7 for the weekend, so weekends have no statement. Key 1 with cada
        // 11 also drops about one weekday in eleven.
        if (semana > 5 || falta(dia, 1, 11))
            continue;
        std::snprintf(nome, sizeof nome, "EXT_%04d%02d%02d.TXT", data.year(), data.month(), data.day());
        // The statement's id is kept because every discard row below refers to it.
        const qint64 extrato = ++id;
        arquivos.integer(extrato).text("EC").integer(cadeia).text(n.dia(dia)).integer(dia - n.primeiroDia + 1).integer(1)
            .text(nome).text(n.momento(dia + 1, 5 * 3600)).integer(500).integer(4).optionalText(kStatus[dia % 6]).insert();
        // The administrator and the store rotate with the day number, so each discard row on one
        // day names the same pair.
        const Administradora& adm = n.administradoras[std::size_t(dia) % n.administradoras.size()];
        const Loja& loja = n.lojas[std::size_t(dia) % n.lojas.size()];
        const std::string quando = n.momento(dia + 1, 5 * 3600 + 60);
        // valor runs from 1000 to 1000 + 96 × 131 = 13576. Example: dia % 97 = 10 gives 2310.
        const qint64 valor = 1000 + dia % 97 * 131;
        transacoes.integer(extrato).integer(1).text(quando).text("Transação sem venda correspondente")
            .text(formata("%d", 700000 + dia % 100000)).text(adm.codigo).text(n.momento(dia, 15 * 3600))
            .integer(loja.numero).text(formata("%s1234567890=%02d%02d", adm.bin, data.year() % 100 + 3, data.month()))
            .money(valor).money(valor - 10).money(valor).integer(1).text(n.dia(dia)).text("02")
            .text(n.produtos[std::size_t(adm.produtos.front())].codigo).text("C").text("C").text("01").text("EST01")
            .text(formata("MQ%d", loja.numero)).text(formata("RV%d", dia % 10000)).text(n.dia(dia)).text(n.dia(dia + 30))
            .text(formata("%02d%02d", data.year() % 100 + 3, data.month())).insert();
        // This is instalment 2 of 6, and its gross value is six times valor. With valor 2310:
        // gross 13860, commission 231, credit 2079, and a forecast of 2310 on odd days or 0 on
        // even days.
        previsoes.integer(extrato).integer(1).text(quando).text("Parcela já informada").text(adm.codigo).integer(loja.numero)
            .text(formata("RO%d", dia % 10000)).text(n.dia(dia)).text(n.dia(dia + 30)).null().integer(2).integer(6)
            .money(valor * 6).money(valor / 10).money(dia % 2 ? valor : 0).money(valor - valor / 10).money(0).insert();
        // The adjustment is negative, a third of valor rounded toward zero by integer division.
        // With valor 2310 it is -770.
        ajustes.integer(extrato).integer(1).text(quando).text("Ajuste sem RV de origem").text(adm.codigo).integer(loja.numero)
            .text(formata("RA%d", dia % 10000)).text(n.momento(dia, 9 * 3600)).text(n.dia(dia + 30))
            .text(formata("EX%d", dia)).text(formata("%d", 700000 + dia % 100000)).text(n.momento(dia - 1, 14 * 3600))
            .text("RV0").money(-(valor / 3)).text(n.dia(dia - 2)).text(formata("%02d/%04d", data.month(), data.year()))
            .text(formata("REF%d", dia)).text(formata("%s99887766", adm.bin)).text("XX").optionalText("").insert();
        recebimentos.integer(extrato).integer(1).text(quando).text("Crédito sem previsão").text(adm.codigo)
            .integer(loja.numero).text(n.dia(dia)).integer(adm.banco).text("0001").text("55555-5").money(valor * 3)
            .text(formata("DOC %d", dia)).insert();
        // Only days whose Julian number is divisible by 3 get a processing error, one per
        // statement.
        if (dia % 3 == 0)
            erros.integer(extrato).integer(1).text(n.momento(dia + 1, 5 * 3600 + 120)).text("Total do trailer não confere")
                .insert();
    }
    // Each RowWriter counts its own inserts, so the total is the sum of all seven tables.
    return origens.rows() + arquivos.rows() + transacoes.rows() + previsoes.rows() + ajustes.rows() + recebimentos.rows()
        + erros.rows();
}

} // namespace volume
