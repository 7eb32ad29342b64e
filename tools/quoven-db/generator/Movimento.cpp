// The movements of the generated business, day by day: the processed files, the sales
// with their detail records, parcels, modalities and lots, the administrators' summaries
// (forecasts) with their adjustments, the receipts, the manual reconciliations, the
// discards and the exported files. Statuses follow the age of each item: what was paid
// before the last day of sales is mostly reconciled, what is due after it is open, and a
// few items of each kind are divergent or were reconciled by hand.

#include "generator/Negocio.h"
#include "generator/RowWriter.h"

#include <QDate>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace volume {

namespace {

// Staff names for manual reconciliation headers; manual draws the index with abaixo(3), so this
// list must keep three entries.
const char* const kUsuarios[] = {"ana", "bruno", "carla"};
// Discard reasons, indexed by abaixo(5) in descartes; reason 0, the unregistered store, also gets
// its store number shifted by 9000.
const char* const kMotivosDescarte[] = {"Loja não cadastrada", "Administradora não cadastrada", "Registro em duplicidade",
                                        "Valor inválido", "Data inválida"};
// Upper bound of the justification code, drawn from 1 to this value for each manual header.
constexpr int kJustificativas = 6;

// One parcel of a summary (forecast): its payment day and what the administrator pays.
struct Previsao {
    // Payment day of this parcel, as a Julian day number like every day in this file.
    int pagamento = 0;
    // Gross of this parcel summed over the summary's sales; liquido holds the same sum after the
    // product's fee.
    qint64 bruto = 0;
    qint64 liquido = 0;
    // Sum of chargebacks and POS rental charged on this parcel, always negative or zero; fechaDia
    // adds it to the net to get the adjusted and credited value.
    qint64 ajustes = 0;
    // Number of sales in this parcel, written as the accepted sales of the forecast row.
    int vendas = 0;
};

// Within one day, collects every administrator-reported sale with the same administrator, store,
// product and parcel count; fechaDia writes it and drops it.
struct Resumo {
    std::string numero;
    int parcelas = 1;
    int produto = 0;
    // One entry per parcel, in parcel order; entry 0 also takes every adjustment.
    std::vector<Previsao> previsoes;
};

// An adjustment queued during the day and written by fechaDia once its summary's credit day is
// known; parcela is 0 in every queued entry, so it always points at the first parcel.
struct Ajuste {
    int adm, loja, produto;
    std::string rv;
    int dataRv, parcela;
    std::string identificador, motivo, nsu, cartao, momento;
    qint64 valor;
};

// Approved values of one day's lot, as the store and as the administrator reported them; either
// may stay zero when only one side reported.
struct Lote {
    qint64 loja = 0;
    qint64 admin = 0;
};

// Parcels of a sale: the value split, the remainder on the first or last one.
std::vector<qint64> divide(qint64 valor, int parcelas, char resto)
{
    // Integer split with the remainder on the first parcel for 'P' and on the last otherwise: 1000
    // in 3 gives 334, 333, 333 or 333, 333, 334. parcelas must be at least 1.
    std::vector<qint64> partes(std::size_t(parcelas), valor / parcelas);
    partes[resto == 'P' ? 0 : std::size_t(parcelas - 1)] += valor % parcelas;
    return partes;
}

// Combines per-parcel statuses into the sale's: any DV wins, then any open parcel, then any manual
// one, else 00. {00, CM} gives CM; {CM, open} gives open.
const char* statusAgregado(const std::vector<const char*>& status)
{
    bool manual = false, divergente = false, aberto = false;
    for (const char* s : status) {
        manual = manual || igual(s, "CM");
        divergente = divergente || igual(s, "DV");
        aberto = aberto || igual(s, "  ");
    }
    return divergente ? "DV" : aberto ? "  " : manual ? "CM" : "00";
}

// The writers of every movement table, prepared once.
struct Gravadores {
    // Each writer gets its table and column list; every chain of calls below supplies values in
    // exactly this column order, with one insert per row.
    explicit Gravadores(sqlite3* db)
        : arquivos(db, "CNC_ARQUIVOS_PROCESSADOS",
                   {"AProc_Id", "Or_Codigo", "Loj_Numero_Loja", "AProc_Data_Movimento", "AProc_Num_Seq_Arquivo",
                    "AProc_Num_Seq_Proc", "AProc_Nome_Arquivo", "AProc_Data_Entrada", "AProc_Qtd_Registros_Proc",
                    "AProc_Qtd_Registros_Descart", "Aproc_Ind_Status"}),
          transacoes(db, "CNC_CONCIL_TRANSACAO",
                     {"Conc_Id", "Conc_NSU_Admin", "Adm_Codigo_Admin", "Conc_Data_Transacao", "Loj_Numero_Loja", "Prod_Codigo",
                      "CSint_NSU_Tef", "CSint_PDV", "CSint_Status_Tef", "CSint_Status_Adm", "CSint_Tipo_Plano",
                      "CSint_Info_Transacao", "CSint_Valor_Tef", "CSint_Valor_Admin", "CSint_Valor_Loja",
                      "CSint_Numero_Parcelas", "CSint_Data_Contabil", "CSint_Codigo_Autorizacao", "CSint_Codigo_Resposta",
                      "CSint_Codigo_Operacao", "CSint_Tipo_Captura", "CSint_Conc_Admin_Mov_Vendas",
                      "CSint_Conc_Admin_Mov_Financ", "CSint_Conc_Admin_Mov_Banco", "CSint_Conc_Admin_Evt_Fut",
                      "CSint_Conc_Loja_Tef", "CSint_Status_DV_Taxa", "CSint_Status_DV_Valor", "CSint_Status_DV_Pag",
                      "CSint_AProc_Origem_Vendas", "CSint_AProc_Origem_Financ", "CSint_AProc_Origem_Banco",
                      "CSint_AProc_Origem_Tef", "CSint_AProc_Origem_Loja", "Conc_Data_Lote", "CSint_Data_Prev_Pag",
                      "CSint_Flag_Exportado"}),
          detalhes(db, "CNC_CONCIL_DETALHE",
                   {"Conc_Id", "CDet_Modo_Entrada", "CDet_Cod_Processamento", "InstF_Codigo_Inst_Financ", "CDet_Tipo_Trans",
                    "CDet_Numero_Cupom", "CDet_Numero_RV", "CDet_Data_RV", "CDet_Data_Pag_RV", "CDet_Validade_Cartao",
                    "CDet_Valor_Nominal", "CDet_Codigo_Moeda", "CDet_Estabelecimento", "CDet_Cod_Estabelecimento",
                    "CDet_Data_Terminal", "CDet_Ident_Terminal", "CDet_NSU_Terminal", "CDet_Maquineta", "CDet_Tempo_Resp",
                    "CDet_Operador_PDV", "CDet_Modalidade_Pagto"}),
          parcelas(db, "CNC_CONCIL_PARCELA",
                   {"Conc_Id", "CParc_Numero_Parcela", "CParc_Data_Contabil", "CParc_Valor_Parcela", "CParc_Valor_Liquido",
                    "CParc_Conc_Admin_Mov_Financ", "CParc_Conc_Admin_Mov_Banco", "CParc_Data_RV", "CParc_Flag_Exportado",
                    "CParc_AProc_Origem_Banco", "CParc_AProc_Origem_Financ", "CParc_Status_DV_Pag", "CParc_Data_Prev_Pag"}),
          modalidades(db, "CNC_CONCIL_MODALIDADE", {"Conc_Id", "Mod_Codigo", "CMod_Valor_Loja"}),
          lotes(db, "CNC_CONCIL_LOTE", {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Prod_Codigo", "CLote_Tipo_Captura",
                                        "CLote_Data_Lote", "CLote_Valor_Loja", "CLote_Valor_Admin", "CLote_AProc_Origem_Loja"}),
          previsoes(db, "CNC_PREVISAO_RECEBIMENTO",
                    {"Adm_Codigo_Admin", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag", "Loj_Numero_Loja", "Prod_Codigo",
                     "PRec_Numero_Parcela", "PRec_Numero_Parcelas", "PRec_Data_Pag_Real", "PRec_Data_Envio_Banco",
                     "PRec_Banco", "PRec_Agencia", "PRec_Conta_Corrente", "PRec_Qtd_CV_Aceito", "PRec_Valor_Bruto",
                     "PRec_Valor_Liquido", "PRec_Valor_Comissao", "PRec_Valor_Previsto", "PRec_Valor_Ajustado",
                     "PRec_Valor_Credito", "PRec_Valor_Depositado", "PRec_Conc_Admin_Mov_Financ", "PRec_Concil_Bancaria",
                     "PRec_AProc_Origem_Financ"}),
          recebimentos(db, "CNC_RECEBIMENTO",
                       {"Adm_Codigo_Admin", "Loj_Numero_Loja", "Rec_Data_Pag", "Rec_Banco", "Rec_Agencia", "Rec_Conta_Corrente",
                        "Rec_Valor_Credito", "Rec_Info_Recebimento", "Rec_Concil_Bancaria", "Rec_AProc_Origem_Banco"}),
          ajustes(db, "CNC_AJUSTES",
                  {"Aj_Id", "Adm_Codigo_Admin", "Aj_Numero_RV", "Aj_Data_Ajuste", "PRec_Data_Pag", "Loj_Numero_Loja",
                   "Aj_Identificador", "Aj_Data_Pagamento", "Aj_Valor_Ajuste", "Mot_Codigo", "Prod_Codigo",
                   "Aj_Conc_Admin_Mov_Financ", "Aj_Flag_Exportado", "Aj_Loja_Original", "Conc_NSU_Admin",
                   "Conc_Data_Transacao", "Aj_RV_Original", "Aj_Num_Cartao", "Aj_Data_Carta", "Aj_Mes_Referencia",
                   "Aj_Num_Referencia", "Aj_AProc_Origem"}),
          manuais(db, "CNC_CONCIL_MANUAL",
                  {"CMan_Id_Conciliacao", "TCon_Tipo_Conciliacao", "CMan_Status_Conciliacao", "just_codigo", "CMan_Descricao",
                   "CMan_Status_DV", "Usuario_Incl", "Data_Hora_Incl"}),
          manuaisTransacao(db, "CNC_CONCIL_MANUAL_TRANS", {"CMan_Id_Conciliacao", "Conc_Id"}),
          manuaisParcela(db, "CNC_CONCIL_MANUAL_PARC", {"CMan_Id_Conciliacao", "Conc_Id", "CParc_Numero_Parcela"}),
          manuaisAjuste(db, "CNC_CONCIL_MANUAL_AJUSTE", {"CMan_Id_Conciliacao", "Aj_Id"}),
          manuaisRecebimento(db, "CNC_CONCIL_MANUAL_REC", {"CMan_Id_Conciliacao", "Adm_Codigo_Admin", "Loj_Numero_Loja",
                                                           "Rec_Data_Pag"}),
          exportados(db, "CNC_Arquivos_Exportados",
                     {"ArqS_Nome_Exportacao", "AExp_Sequencial", "AExp_Nome_Arquivo", "AExp_Data_Exportacao",
                      "AExp_Data_Lancamento", "AExp_Data_Mov_Inicial", "AExp_Data_Mov_Final", "Usu_Nome_Usuario",
                      "AExp_Flag_Resposta", "AExp_Numero_Registros"}),
          exportadasTransacao(db, "CNC_AEXP_TRANSACAO", {"ArqS_Nome_Exportacao", "AExp_Sequencial", "Conc_Id",
                                                         "CParc_Numero_Parcela"}),
          exportadosAjuste(db, "CNC_AEXP_AJUSTE", {"ArqS_Nome_Exportacao", "AExp_Sequencial", "Aj_Id"}),
          descartesConcil(db, "CNC_DESC_CONCIL",
                          {"AProc_Id", "DConc_Sequencial", "DConc_Data_Ocorrencia", "DConc_Ocorrencia", "Conc_NSU_Admin",
                           "Adm_Codigo_Admin", "Conc_Data_Transacao", "Loj_Numero_Loja_Concil", "CSint_Info_Transacao",
                           "CSint_Valor_Admin", "CSint_Valor_Loja", "CSint_Numero_Parcelas", "CSint_Data_Contabil",
                           "CSint_Tipo_Captura", "Prod_Codigo", "CSint_Status_Tef", "CSint_Status_Adm", "CSint_Tipo_Plano",
                           "CDet_Maquineta", "CDet_Numero_RV", "CDet_Data_RV", "CDet_Validade_Cartao"}),
          descartesPrevisao(db, "CNC_DESC_PREVISAO",
                            {"AProc_Id", "DPRec_Sequencial", "DPRec_Data_Ocorrencia", "DPRec_Ocorrencia", "Adm_Codigo_Admin",
                             "Loj_Numero_Loja_PRec", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag", "PRec_Numero_Parcela",
                             "PRec_Numero_Parcelas", "PRec_Valor_Bruto", "PRec_Valor_Previsto", "PRec_Valor_Credito"}),
          descartesAjuste(db, "CNC_DESC_AJUSTES",
                          {"AProc_Id", "DAj_Sequencial", "DAj_Data_Ocorrencia", "DAj_Ocorrencia", "Adm_Codigo_Admin",
                           "Loj_Numero_Loja_Aj", "Aj_Numero_RV", "Aj_Data_Ajuste", "PRec_Data_Pag", "Aj_Identificador",
                           "Aj_Valor_Ajuste", "Mot_Codigo"}),
          descartesRecebimento(db, "CNC_DESC_RECEBIMENTO",
                               {"AProc_Id", "DRec_Sequencial", "DRec_Data_Ocorrencia", "DRec_Ocorrencia", "Adm_Codigo_Admin",
                                "Loj_Numero_Loja_Rec", "Rec_Data_Pag", "Rec_Banco", "Rec_Valor_Credito"}),
          erros(db, "CNC_ERROS_GENERICOS", {"AProc_Id", "EGen_Sequencial", "EGen_Data_Ocorrencia", "EGen_Ocorrencia"}),
          execucoes(db, "CNC_EXEC_PROC", {"Or_Seq", "Or_Codigo", "Atv_Data_Inc", "Atv_Data_Atv", "Atv_Status", "Usuario_Altr"})
    {
    }

    // Totals the rows of all 23 writers; a writer added to the struct must also be added to this
    // list, or its rows go uncounted.
    qint64 linhas() const
    {
        qint64 total = 0;
        for (const RowWriter* w :
             {&arquivos, &transacoes, &detalhes, &parcelas, &modalidades, &lotes, &previsoes, &recebimentos, &ajustes, &manuais,
              &manuaisTransacao, &manuaisParcela, &manuaisAjuste, &manuaisRecebimento, &exportados, &exportadasTransacao,
              &exportadosAjuste, &descartesConcil, &descartesPrevisao, &descartesAjuste, &descartesRecebimento, &erros,
              &execucoes})
            total += w->rows();
        return total;
    }

    RowWriter arquivos, transacoes, detalhes, parcelas, modalidades, lotes, previsoes, recebimentos, ajustes, manuais,
        manuaisTransacao, manuaisParcela, manuaisAjuste, manuaisRecebimento, exportados, exportadasTransacao, exportadosAjuste,
        descartesConcil, descartesPrevisao, descartesAjuste, descartesRecebimento, erros, execucoes;
};

class Gerador {
public:
    // Sale NSU counters start at 100000 per administrator and 500000 per store and are incremented
    // before use, so the first numbers are 100001 and 500001.
    Gerador(sqlite3* db, const Negocio& negocio, Acaso& acaso) : m_w(db), m_n(negocio), m_acaso(acaso)
    {
        m_nsuAdm.assign(negocio.administradoras.size(), 100000);
        m_nsuTef.assign(negocio.lojas.size(), 500000);
        // The limit is day 1 of the month before the last day's month: a last day in month M gives
        // day 1 of M−1, so only months up to M−2 count as exported.
        const QDate ultimo = QDate::fromJulianDay(negocio.ultimoDia);
        // Exported to the accounting system: what was reconciled in a month that ended
        // before the month before the last day of sales.
        m_limiteExportacao = int(QDate(ultimo.year(), ultimo.month(), 1).addMonths(-1).toJulianDay());
    }

    // Writes the export files and every day's processed files first. Then, for each day, it writes
    // the sales, the closing of their lots, summaries and adjustments, and the discards. Receipts
    // gathered across all days and the processor runs come last. Returns the number of rows
    // written.
    qint64 gera(qint64 total, const std::function<void(qint64, qint64)>& progresso)
    {
        gravaExportados();
        // The files of every day first: a parcel refers to the files of the day it is paid.
        const int dias = m_n.ultimoDia - m_n.primeiroDia + 1;
        // Spreads the total over the days without rounding loss, because the differences
        // telescope: 10 sales over 3 days give 3, 3 and 4.
        const auto vendasDoDia = [&](int d) { return total * (d + 1) / dias - total * d / dias; };
        for (int d = 0; d < dias; ++d)
            gravaArquivos(m_n.primeiroDia + d, vendasDoDia(d));
        qint64 feitas = 0;
        for (int d = 0; d < dias; ++d) {
            const int dia = m_n.primeiroDia + d;
            const qint64 hoje = vendasDoDia(d);
            for (qint64 i = 0; i < hoje; ++i)
                transacao(dia);
            feitas += hoje;
            // Must follow the day's sales, because it writes and clears the lots, summaries and
            // queued adjustments those sales built.
            fechaDia(dia);
            descartes(dia, hoje);
            if (progresso)
                progresso(feitas, total);
        }
        // Runs only after every day, since each fechaDia keeps adding credits to m_recebimentos.
        gravaRecebimentos();
        gravaExecucoes();
        return m_w.linhas();
    }

private:
    // Anything due on or before the last day of sales counts as paid.
    bool pago(int dia) const { return dia <= m_n.ultimoDia; }

    // Weighted draw that subtracts each weight until the draw goes negative. With weights 3 and 1,
    // draws 0 to 2 give administrator 0 and draw 3 gives 1. If the draw outlasts all weights, 0 is
    // returned.
    int sorteiaAdministradora()
    {
        int sorte = m_acaso.abaixo(m_n.pesoTotal);
        for (std::size_t a = 0; a < m_n.administradoras.size(); ++a) {
            sorte -= m_n.administradoras[a].peso;
            if (sorte < 0)
                return int(a);
        }
        return 0;
    }

    // Writes one CONTABIL file per month, from the first month of sales up to the export limit,
    // numbered from 1. Each is stamped at 03:00 the day after its month ends, answered OK and
    // written with a record count of 0.
    void gravaExportados()
    {
        const QDate primeiro = QDate::fromJulianDay(m_n.primeiroDia);
        int seq = 0;
        for (QDate mes(primeiro.year(), primeiro.month(), 1); mes.toJulianDay() < m_limiteExportacao; mes = mes.addMonths(1)) {
            const int inicio = int(mes.toJulianDay());
            const int fim = int(mes.addMonths(1).toJulianDay()) - 1;
            char nome[40];
            std::snprintf(nome, sizeof nome, "CONT%04d%02d.TXT", mes.year(), mes.month());
            m_w.exportados.text("CONTABIL").integer(++seq).text(nome).text(m_n.momento(fim + 1, 3 * 3600))
                .text(m_n.dia(fim + 1)).text(m_n.dia(inicio)).text(m_n.dia(fim)).text("contabil").text("OK").integer(0).insert();
        }
    }

    // One-based month index counted from the first month, matching the numbering in
    // gravaExportados. A first day in month 11 and a sale in month 2 of the next year give 12 + 2
    // − 11 + 1 = 4.
    int arquivoExportacao(int dia) const
    {
        const QDate primeiro = QDate::fromJulianDay(m_n.primeiroDia);
        const QDate data = QDate::fromJulianDay(dia);
        return (data.year() - primeiro.year()) * 12 + data.month() - primeiro.month() + 1;
    }

    // Writes three files (AD, FN, BC) per administrator, and per store an LJ file plus a TF file
    // for TEF stores. Ids come from the same Negocio functions that the sales later use as
    // origins.
    void gravaArquivos(int dia, qint64 vendas)
    {
        const QDate data = QDate::fromJulianDay(dia);
        char nome[40];
        // Record counts are an even share plus one, so they are never zero, even on a day with no
        // sales.
        const qint64 porAdm = vendas / qint64(m_n.administradoras.size()) + 1;
        const qint64 porLoja = vendas / qint64(m_n.lojas.size()) + 1;
        const char* const tipos[] = {"AD", "FN", "BC"};
        for (std::size_t a = 0; a < m_n.administradoras.size(); ++a) {
            for (int t = 0; t < 3; ++t) {
                std::snprintf(nome, sizeof nome, "%s%s_%04d%02d%02d.TXT", tipos[t], m_n.administradoras[a].codigo, data.year(),
                              data.month(), data.day());
                // The AD file of the administrator whose index equals day % 6 gets status E and
                // all others P; on days whose remainder exceeds the last index, no file is E.
                m_w.arquivos.integer(m_n.arquivoAdministradora(dia, int(a), t)).text(tipos[t]).integer(1).text(m_n.dia(dia))
                    .integer(dia - m_n.primeiroDia + 1).integer(int(a) + 1).text(nome)
                    .text(m_n.momento(dia + 1, 2 * 3600 + int(a) * 120 + t * 30)).integer(porAdm).integer(0)
                    .text(t == 0 && a == std::size_t(dia % 6) ? "E" : "P").insert();
            }
        }
        for (std::size_t l = 0; l < m_n.lojas.size(); ++l) {
            const Loja& loja = m_n.lojas[l];
            for (bool tef : {false, true}) {
                if (tef && !loja.tef)
                    continue;
                std::snprintf(nome, sizeof nome, "%s%04d_%04d%02d%02d.TXT", tef ? "TEF" : "LJ", loja.numero, data.year(),
                              data.month(), data.day());
                m_w.arquivos.integer(m_n.arquivoLoja(dia, int(l), tef)).text(tef ? "TF" : "LJ").integer(loja.numero)
                    .text(m_n.dia(dia)).integer(dia - m_n.primeiroDia + 1).integer(1).text(nome)
                    .text(m_n.momento(dia + 1, 1 * 3600 + int(l) * 7)).integer(porLoja).integer(0).text("P").insert();
            }
        }
    }

    // A header of a manual reconciliation by one of the staff, some days after the item.
    qint64 manual(const char* tipo, const char* status, int diaItem, const char* divergencia = "")
    {
        // Clamps the date to the last day of sales so no header lands after the data ends; returns
        // the new header id for the caller's link row.
        const int dia = std::min(diaItem + m_acaso.entre(1, 10), m_n.ultimoDia);
        static const char* const descricoes[] = {"Conferido com o extrato", "Acerto após contato com a administradora",
                                                 "Diferença justificada pela loja", "Baixa manual"};
        m_w.manuais.integer(++m_manual).text(tipo).text(status).integer(m_acaso.entre(1, kJustificativas))
            .text(descricoes[m_acaso.abaixo(4)]).text(divergencia).text(kUsuarios[m_acaso.abaixo(3)])
            .text(m_n.momento(dia, m_acaso.entre(8 * 3600, 18 * 3600))).insert();
        return m_manual;
    }

    void transacao(int dia)
    {
        const int a = sorteiaAdministradora();
        const Administradora& adm = m_n.administradoras[std::size_t(a)];
        const int p = adm.produtos[std::size_t(m_acaso.abaixo(int(adm.produtos.size())))];
        const Produto& produto = m_n.produtos[std::size_t(p)];
        const int l = m_acaso.abaixo(int(m_n.lojas.size()));
        const Loja& loja = m_n.lojas[std::size_t(l)];
        const qint64 id = ++m_transacao;

        const int u = m_acaso.abaixo(1000);
        // Skews values toward the product's minimum by u squared over a million; multiplying
        // before each division keeps precision. Minimum 1000, maximum 11000, u = 500:
        // 10000·500/1000 = 5000, then ·500/1000 = 2500, so the value is 3500.
        const qint64 valor = produto.minimo + (produto.maximo - produto.minimo) * u / 1000 * u / 1000;
        int parcelas = 1;
        const char* plano = "01";
        // Draws read as per thousand, as the remainder scaling in descartes shows. About a quarter
        // of installment-product sales get plan 03 with 2 to 12 parcels; a few others get plan 02
        // with a single parcel.
        if (produto.parcelado && m_acaso.chance(250)) {
            plano = "03";
            parcelas = m_acaso.entre(2, 12);
        } else if (produto.parcelado && m_acaso.chance(50)) {
            plano = "02";
        }
        // Captures 04 and 03 are drawn first; otherwise TEF stores capture 02 and others 01. Only
        // 02 makes a TEF sale, with a TEF NSU and a TEF status.
        const char* captura = m_acaso.chance(30) ? "04" : m_acaso.chance(20) ? "03" : loja.tef ? "02" : "01";
        const bool tef = igual(captura, "02");

        // What happened to the sale, and who reported it.
        const char* statusTef = tef ? "C" : nullptr;
        const char* statusAdm = "C";
        const char* resposta = "00";
        // A refused sale (response 05 or 51) and a sale undone at the TEF (D or d) get no
        // administrator status, so they stop after the sale row. Status X goes on but is not
        // approved.
        if (m_acaso.chance(10)) {
            statusTef = tef ? "R" : nullptr;
            statusAdm = nullptr;
            resposta = m_acaso.chance(500) ? "05" : "51";
        } else if (tef && m_acaso.chance(5)) {
            statusTef = m_acaso.chance(300) ? "d" : "D";
            statusAdm = nullptr;
        } else if (m_acaso.chance(5)) {
            statusAdm = "X";
        }
        const bool aprovada = statusAdm && igual(statusAdm, "C");
        // The last two days are reported by the administrator less often and are never reconciled
        // for future events.
        const bool recente = dia > m_n.ultimoDia - 2;
        const bool reportaAdm = statusAdm && m_acaso.chance(recente ? 500 : 970);
        const bool reportaLoja = statusAdm && m_acaso.chance(970);
        const bool reportaTef = tef && statusTef && m_acaso.chance(980);
        // Only sales more than 15 days before the last day get value-divergence manual
        // reconciliations and chargebacks.
        const bool antiga = dia < m_n.ultimoDia - 15;

        qint64 valorAdmin = valor;
        const char* mv = "  ";
        const char* dvValor = nullptr;
        const char* dvTaxa = nullptr;
        const char* dvPag = nullptr;
        qint64 manualMv = 0;
        // The sales status needs both reports of an approved sale; otherwise it stays open. Value
        // divergences get a manual CM or DV header only when old, EM and CT always get one, and
        // rate divergences get none.
        if (reportaAdm && reportaLoja && aprovada) {
            if (m_acaso.chance(30)) {
                // The administrator's value is off by 1 to 500 in either direction.
                valorAdmin = valor + (m_acaso.chance(500) ? 1 : -1) * m_acaso.entre(1, 500);
                dvValor = "X";
                mv = "DV";
                if (antiga && m_acaso.chance(400)) {
                    mv = "CM";
                    manualMv = manual("MV", "CM", dia);
                } else if (antiga && m_acaso.chance(300)) {
                    manualMv = manual("MV", "DV", dia, "VL");
                }
            } else if (m_acaso.chance(10)) {
                dvTaxa = "X";
                mv = "DV";
            } else if (m_acaso.chance(3)) {
                mv = "EM";
                manualMv = manual("MV", "EM", dia);
            } else if (m_acaso.chance(2)) {
                mv = "CT";
                manualMv = manual("MV", "CT", dia);
            } else {
                mv = "00";
            }
        }
        // Store-versus-TEF status exists only when both sides reported the sale.
        const char* lt = reportaLoja && reportaTef ? (m_acaso.chance(5) ? "DV" : "00") : "  ";
        const char* ef = reportaAdm && !recente ? "00" : "  ";

        // Parcels: the administrator pays each on its day; the store expects it on the
        // same day unless their terms disagree.
        const std::vector<qint64> partes = divide(valor, parcelas, adm.resto);
        std::vector<const char*> mfs, mbs;
        std::vector<int> pagamentos, previstos;
        std::vector<qint64> liquidos;
        // A date divergence moves the store's expected day to two days after every parcel's
        // payment day.
        const bool divergeData = reportaAdm && aprovada && m_acaso.chance(20);
        for (int k = 0; k < parcelas; ++k) {
            // Parcels are paid 30 days apart after the product's delay; the net removes the fee
            // per thousand, so 10000 at 25 gives 9750.
            const int pagamento = dia + produto.diasPagamento + 30 * k;
            const qint64 liquido = partes[std::size_t(k)] - partes[std::size_t(k)] * produto.taxaPorMil / 1000;
            pagamentos.push_back(pagamento);
            previstos.push_back(divergeData ? pagamento + 2 : pagamento);
            liquidos.push_back(liquido);
            const char* mf = "  ";
            const char* mb = "  ";
            // Financial status only for reported, approved parcels paid by the last day. Bank
            // status also needs a non-DV financial status and the following day on or before the
            // last day.
            if (reportaAdm && aprovada && pago(pagamento)) {
                mf = m_acaso.chance(30) ? "DV" : m_acaso.chance(30) ? "CM" : "00";
                if (!igual(mf, "DV") && pago(pagamento + 1))
                    mb = m_acaso.chance(20) ? "CM" : m_acaso.chance(20) ? "  " : "00";
            }
            mfs.push_back(mf);
            mbs.push_back(mb);
        }
        // A date divergence turns a reconciled sale into DV but leaves CM, EM and CT untouched.
        if (divergeData) {
            dvPag = "X";
            if (igual(mv, "00"))
                mv = "DV";
        }

        // A sale is exported only when reconciled, automatically or by hand, and sold before the
        // export limit.
        const bool exportada = (igual(mv, "00") || igual(mv, "CM")) && dia < m_limiteExportacao;
        const int segundos = m_acaso.entre(8 * 3600, 22 * 3600 - 1);
        std::string momento = m_n.momento(dia, segundos);
        char cartao[64], nsuTef[32], pdv[16], autorizacao[32];
        std::snprintf(cartao, sizeof cartao, "%s%06d%04d", adm.bin, m_acaso.abaixo(1000000), m_acaso.abaixo(10000));
        std::snprintf(nsuTef, sizeof nsuTef, "%d", ++m_nsuTef[std::size_t(l)]);
        std::snprintf(pdv, sizeof pdv, "%d", 1 + m_acaso.abaixo(8));
        std::snprintf(autorizacao, sizeof autorizacao, "%06d", m_acaso.abaixo(1000000));
        // The NSU counts per administrator, so the same NSU appears under different
        // administrators.
        const qint64 nsu = ++m_nsuAdm[std::size_t(a)];

        // Values follow the CNC_CONCIL_TRANSACAO column order given in Gravadores; each absent
        // value is written as null rather than skipped.
        RowWriter& t = m_w.transacoes;
        t.integer(id).integer(nsu).text(adm.codigo).text(momento).integer(loja.numero).text(produto.codigo);
        if (tef)
            t.text(nsuTef);
        else
            t.null();
        t.text(pdv).optionalText(statusTef).optionalText(statusAdm).text(plano).text(cartao);
        if (reportaTef)
            t.money(valor);
        else
            t.null();
        if (reportaAdm)
            t.money(valorAdmin);
        else
            t.null();
        if (reportaLoja)
            t.money(valor);
        else
            t.null();
        t.integer(parcelas).text(m_n.dia(m_n.diaContabil(dia, segundos, adm))).text(autorizacao).text(resposta).text(statusAdm ? "VENDA" : "CONSULTA")
            .text(captura).text(mv).text(statusAgregado(mfs)).text(statusAgregado(mbs)).text(ef).text(lt).optionalText(dvTaxa)
            .optionalText(dvValor).optionalText(dvPag);
        if (reportaAdm)
            t.integer(m_n.arquivoAdministradora(dia, a, 0));
        else
            t.null();
        // Origin files come from the first parcel only, and only when its day lies inside the
        // period, since gravaArquivos writes files for those days alone.
        const bool financeiro = !igual(mfs.front(), "  ");
        const bool banco = !igual(mbs.front(), "  ") && pago(pagamentos.front() + 1);
        if (financeiro && m_n.noPeriodo(pagamentos.front()))
            t.integer(m_n.arquivoAdministradora(pagamentos.front(), a, 1));
        else
            t.null();
        if (banco && m_n.noPeriodo(pagamentos.front() + 1))
            t.integer(m_n.arquivoAdministradora(pagamentos.front() + 1, a, 2));
        else
            t.null();
        if (reportaTef)
            t.integer(m_n.arquivoLoja(dia, l, true));
        else
            t.null();
        if (reportaLoja)
            t.integer(m_n.arquivoLoja(dia, l, false));
        else
            t.null();
        t.text(m_n.dia(dia)).text(m_n.dia(previstos.front()));
        if (exportada)
            t.integer(1);
        else
            t.null();
        t.insert();

        // Parcel number 0 links the whole sale, which completaExportados values from the sale's
        // own amounts rather than from a parcel.
        if (exportada)
            m_w.exportadasTransacao.text("CONTABIL").integer(arquivoExportacao(dia)).integer(id).integer(0).insert();
        if (manualMv)
            m_w.manuaisTransacao.integer(manualMv).integer(id).insert();
        if (!statusAdm)
            return; // rejected or undone: nothing to receive

        // The administrator's summary (RV) that pays the sale.
        std::string rv;
        // Only sales the administrator reported join a summary and get detail and modality rows;
        // parcel and lot rows follow for every sale with an administrator status.
        if (reportaAdm) {
            // One summary per key and day: the key holds no day because fechaDia clears m_resumos
            // each evening.
            auto chave = std::make_tuple(a, l, p, parcelas);
            auto it = m_resumos.find(chave);
            if (it == m_resumos.end()) {
                Resumo resumo;
                char numero[40]; // 12 characters: day, store, product, parcels
                // Day index 7, store 12, product 3 and one parcel give 000070012301.
                std::snprintf(numero, sizeof numero, "%05d%04d%d%02d", (dia - m_n.primeiroDia + 1) % 100000, loja.numero, p,
                              parcelas);
                resumo.numero = numero;
                resumo.parcelas = parcelas;
                resumo.produto = p;
                for (int k = 0; k < parcelas; ++k)
                    resumo.previsoes.push_back({pagamentos[std::size_t(k)], 0, 0, 0, 0});
                it = m_resumos.emplace(chave, resumo).first;
                // Only a newly opened summary can carry the month's POS rental.
                aluguel(a, l, p, dia, it->second);
            }
            rv = it->second.numero;
            for (int k = 0; k < parcelas; ++k) {
                Previsao& previsao = it->second.previsoes[std::size_t(k)];
                previsao.bruto += partes[std::size_t(k)];
                previsao.liquido += liquidos[std::size_t(k)];
                ++previsao.vendas;
            }
            // A chargeback reverses the first parcel of an old approved sale and is queued for
            // fechaDia under motive CB.
            if (aprovada && antiga && m_acaso.chance(4)) {
                const qint64 estorno = -partes.front();
                it->second.previsoes.front().ajustes += estorno;
                m_ajustes.push_back({a, l, p, rv, dia, 0, formata("CB%lld", nsu), "CB", formata("%lld", nsu), cartao, momento,
                                     estorno});
            }
            char maquineta[64], terminal[64], estabelecimento[64], validade[16], cupom[32];
            // pdv holds one digit from 1 to 8, so pdv[0] − '0' is the PDV number.
            std::snprintf(maquineta, sizeof maquineta, "M%05d%s", loja.numero * 10 + pdv[0] - '0', adm.codigo);
            std::snprintf(terminal, sizeof terminal, "T%04d%02d", loja.numero, pdv[0] - '0');
            std::snprintf(estabelecimento, sizeof estabelecimento, "%s%08d", adm.codigo, loja.numero * 1013);
            std::snprintf(validade, sizeof validade, "%02d%02d", 25 + m_acaso.abaixo(6), 1 + m_acaso.abaixo(12));
            std::snprintf(cupom, sizeof cupom, "%d", 1 + int(id % 99999));
            static const char* const instituicoes[] = {"0001", "0033", "0104", "0237", "0341"};
            // Some single-parcel credit card sales are split into cash (a third) and card (the
            // rest), with a null modality in the detail row: 1000 gives 333 and 667.
            const bool misto = igual(produto.codigo, "CC") && parcelas == 1 && m_acaso.chance(40);
            RowWriter& d = m_w.detalhes;
            d.integer(id).text(m_acaso.chance(700) ? "020" : m_acaso.chance(500) ? "010" : "030").text("003000")
                .text(instituicoes[m_acaso.abaixo(5)]).text("04").text(cupom).text(rv).text(m_n.dia(dia))
                .text(m_n.dia(pagamentos.front())).text(validade).money(valor).text("986").text(loja.nome)
                .text(estabelecimento).text(momento).text(terminal).text(nsuTef).text(maquineta)
                .integer(m_acaso.entre(1, 9)).text(formata("OP%d", 1 + m_acaso.abaixo(20)));
            if (misto)
                d.null();
            else
                d.text(igual(produto.codigo, "CD") ? "04" : igual(produto.codigo, "PP") ? "06" : "05");
            d.insert();
            if (misto) {
                const qint64 dinheiro = valor / 3;
                m_w.modalidades.integer(id).text("01").money(dinheiro).insert();
                m_w.modalidades.integer(id).text("05").money(valor - dinheiro).insert();
            }
        }

        // Parcel rows are written for every sale that gets here, whether the administrator
        // reported it or not.
        for (int k = 0; k < parcelas; ++k) {
            const std::size_t i = std::size_t(k);
            RowWriter& pw = m_w.parcelas;
            pw.integer(id).integer(k + 1).text(m_n.dia(pagamentos[i])).money(partes[i]).money(liquidos[i]).text(mfs[i])
                .text(mbs[i]).text(m_n.dia(dia));
            if (exportada)
                pw.integer(1);
            else
                pw.null();
            if (!igual(mbs[i], "  ") && m_n.noPeriodo(pagamentos[i] + 1))
                pw.integer(m_n.arquivoAdministradora(pagamentos[i] + 1, a, 2));
            else
                pw.null();
            if (!igual(mfs[i], "  ") && m_n.noPeriodo(pagamentos[i]))
                pw.integer(m_n.arquivoAdministradora(pagamentos[i], a, 1));
            else
                pw.null();
            // X marks a parcel whose expected day differs from its payment day.
            pw.optionalText(previstos[i] != pagamentos[i] ? "X" : nullptr).text(m_n.dia(previstos[i])).insert();
            // A manual financial reconciliation links to the parcel when the sale has several, and
            // to the sale otherwise.
            if (igual(mfs[i], "CM")) {
                const qint64 h = manual("MF", "CM", pagamentos[i]);
                if (parcelas > 1)
                    m_w.manuaisParcela.integer(h).integer(id).integer(k + 1).insert();
                else
                    m_w.manuaisTransacao.integer(h).integer(id).insert();
            }
        }

        // operator[] creates the lot even for unreported or unapproved sales; fechaDia skips lots
        // still at zero.
        Lote& lote = m_lotes[std::make_tuple(a, l, p, std::string(captura))];
        if (reportaLoja && aprovada)
            lote.loja += valor;
        if (reportaAdm && aprovada)
            lote.admin += valorAdmin;
    }

    // The monthly rental of the POS terminals, charged on the first summary of the month
    // of each store that rents them.
    void aluguel(int a, int l, int p, int dia, Resumo& resumo)
    {
        // Charges only administrators that rent POS terminals and stores numbered 100 or more,
        // once per administrator, store and month through m_alugueis. Store 101 pays 1 + 101 % 3 =
        // 3 rentals: −13500 when the code's second character is '1', else −17970.
        const Administradora& adm = m_n.administradoras[std::size_t(a)];
        const Loja& loja = m_n.lojas[std::size_t(l)];
        if (!adm.alugaPos || loja.numero < 100)
            return;
        const QDate data = QDate::fromJulianDay(dia);
        const int mes = data.year() * 12 + data.month();
        if (!m_alugueis.insert(std::make_tuple(a, l, mes)).second)
            return;
        const qint64 valor = -(1 + loja.numero % 3) * (adm.codigo[1] == '1' ? 4500 : 5990);
        resumo.previsoes.front().ajustes += valor;
        char identificador[64];
        std::snprintf(identificador, sizeof identificador, "AL%04d%02d", data.year(), data.month());
        m_ajustes.push_back({a, l, p, resumo.numero, dia, 0, identificador, "AL", "", "", "", valor});
    }

    // Writes the day's lots, then every summary parcel as a forecast, then the queued adjustments,
    // which find their parcel's credit day in the map filled here. The order and the final clears
    // keep each day's work apart.
    void fechaDia(int dia)
    {
        for (const auto& [chave, lote] : m_lotes) {
            if (lote.loja == 0 && lote.admin == 0)
                continue;
            const auto& [a, l, p, captura] = chave;
            m_w.lotes.text(m_n.administradoras[std::size_t(a)].codigo).integer(m_n.lojas[std::size_t(l)].numero)
                .text(m_n.produtos[std::size_t(p)].codigo).text(captura).text(m_n.dia(dia)).money(lote.loja).money(lote.admin)
                .integer(m_n.arquivoLoja(dia, l, false)).insert();
        }
        m_lotes.clear();

        std::map<std::tuple<int, int, std::string, int>, std::pair<int, const char*>> pagamentoPrevisao;
        for (const auto& [chave, resumo] : m_resumos) {
            const auto& [a, l, p, parcelas] = chave;
            const Administradora& adm = m_n.administradoras[std::size_t(a)];
            const Loja& loja = m_n.lojas[std::size_t(l)];
            for (int k = 0; k < parcelas; ++k) {
                const Previsao& previsao = resumo.previsoes[std::size_t(k)];
                const bool paga = pago(previsao.pagamento);
                // Some paid parcels arrive 1 to 5 days early, but never before the day after the
                // sale: due on day+30 with a draw of 3 gives day+27.
                const int real = paga && m_acaso.chance(60) ? std::max(dia + 1, previsao.pagamento - m_acaso.entre(1, 5)) : 0;
                const int diaCredito = real ? real : previsao.pagamento;
                // The adjusted value is the net plus the negative adjustments; only paid parcels
                // credit it.
                const qint64 ajustado = previsao.liquido + previsao.ajustes;
                const qint64 credito = paga ? ajustado : 0;
                const char* mf = paga ? (m_acaso.chance(50) ? "DV" : "00") : "  ";
                // Bank status also needs the day after the credit to fall on or before the last
                // day.
                const char* mb = paga && pago(diaCredito + 1) ? (m_acaso.chance(30) ? "  " : "00") : "  ";
                char agencia[16], conta[24];
                std::snprintf(agencia, sizeof agencia, "%04d", 1000 + loja.numero);
                std::snprintf(conta, sizeof conta, "%07d-%d", 10000 + loja.numero * 7, loja.numero % 10);
                RowWriter& w = m_w.previsoes;
                w.text(adm.codigo).text(resumo.numero).text(m_n.dia(dia)).text(m_n.dia(previsao.pagamento)).integer(loja.numero)
                    .text(m_n.produtos[std::size_t(p)].codigo).integer(parcelas > 1 ? k + 1 : 0).integer(parcelas > 1 ? parcelas : 0);
                if (real)
                    w.text(m_n.dia(real));
                else
                    w.null();
                // Sent to the bank the day before the credit; the commission is gross minus net.
                w.text(m_n.dia(diaCredito - 1)).integer(adm.banco).text(agencia).text(conta).integer(previsao.vendas)
                    .money(previsao.bruto).money(previsao.liquido).money(previsao.bruto - previsao.liquido).money(previsao.liquido)
                    .money(ajustado).money(credito).money(credito).text(mf).text(mb);
                if (paga && m_n.noPeriodo(diaCredito))
                    w.integer(m_n.arquivoAdministradora(diaCredito, a, 1));
                else
                    w.null();
                w.insert();
                // Credits of the same administrator, store, day and bank add up into one receipt,
                // written at the end.
                if (paga)
                    m_recebimentos[std::make_tuple(a, l, diaCredito, adm.banco)] += credito;
                // Keyed by parcel index, where adjustments always use 0.
                pagamentoPrevisao[std::make_tuple(a, l, resumo.numero, k)] = {diaCredito, mf};
            }
        }
        for (const Ajuste& ajuste : m_ajustes)
            gravaAjuste(ajuste, dia, pagamentoPrevisao);
        m_ajustes.clear();
        // Summaries close every day, so a key seen again tomorrow opens a new summary number.
        m_resumos.clear();
    }

    void gravaAjuste(const Ajuste& ajuste, int dia, const std::map<std::tuple<int, int, std::string, int>, std::pair<int, const char*>>& pagos)
    {
        const Administradora& adm = m_n.administradoras[std::size_t(ajuste.adm)];
        const Loja& loja = m_n.lojas[std::size_t(ajuste.loja)];
        // at() throws if the summary is missing; each queued adjustment comes from a summary of
        // the same day, cleared together with m_ajustes, so it is always found.
        const auto [diaPagamento, mfPrevisao] = pagos.at(std::make_tuple(ajuste.adm, ajuste.loja, ajuste.rv, ajuste.parcela));
        Q_UNUSED(mfPrevisao);
        // The expected day comes from the product's delay, not from the summary's credit day.
        const int previsto = dia + m_n.produtos[std::size_t(ajuste.produto)].diasPagamento;
        const bool pagoJa = pago(diaPagamento);
        // Only adjustments whose parcel is paid get a financial status: mostly 00, some CM, a few
        // open.
        const char* mf = pagoJa ? (m_acaso.chance(300) ? "  " : m_acaso.chance(200) ? "CM" : "00") : "  ";
        const bool exportado = !igual(mf, "  ") && dia < m_limiteExportacao;
        const qint64 id = ++m_ajuste;
        const QDate data = QDate::fromJulianDay(dia);
        char referencia[16], numero[32];
        std::snprintf(referencia, sizeof referencia, "%02d/%04d", data.month(), data.year());
        std::snprintf(numero, sizeof numero, "REF%07lld", id);
        RowWriter& w = m_w.ajustes;
        w.integer(id).text(adm.codigo).text(ajuste.rv).text(m_n.dia(dia)).text(m_n.dia(previsto)).integer(loja.numero)
            .text(ajuste.identificador).text(m_n.dia(diaPagamento)).money(ajuste.valor).text(ajuste.motivo)
            .text(m_n.produtos[std::size_t(ajuste.produto)].codigo).text(mf);
        if (exportado)
            w.integer(1);
        else
            w.null();
        w.integer(loja.numero).optionalText(ajuste.nsu.c_str()).optionalText(ajuste.momento.c_str()).text(ajuste.rv)
            .optionalText(ajuste.cartao.c_str());
        // Chargebacks get a letter date ten days after the adjustment; rentals get null.
        if (ajuste.motivo == "CB")
            w.text(m_n.dia(dia + 10));
        else
            w.null();
        // The origin is the administrator's FN file of the adjustment day.
        w.text(referencia).text(numero).integer(m_n.arquivoAdministradora(dia, ajuste.adm, 1)).insert();
        if (exportado)
            m_w.exportadosAjuste.text("CONTABIL").integer(arquivoExportacao(dia)).integer(id).insert();
        // A CM adjustment also gets a manual header dated from the payment day.
        if (igual(mf, "CM"))
            m_w.manuaisAjuste.integer(manual("MF", "CM", diaPagamento)).integer(id).insert();
    }

    // Runs once after all days. A divergent draw lowers the credit by 1 to 300, whatever the
    // status; receipts whose following day is past the last day stay open.
    void gravaRecebimentos()
    {
        for (const auto& [chave, credito] : m_recebimentos) {
            const auto& [a, l, dia, banco] = chave;
            const Administradora& adm = m_n.administradoras[std::size_t(a)];
            const Loja& loja = m_n.lojas[std::size_t(l)];
            const bool divergente = m_acaso.chance(10);
            const char* mb = !pago(dia + 1) ? "  " : divergente ? "DV" : m_acaso.chance(30) ? "CM" : m_acaso.chance(40) ? "  " : "00";
            char agencia[16], conta[24], info[128];
            std::snprintf(agencia, sizeof agencia, "%04d", 1000 + loja.numero);
            std::snprintf(conta, sizeof conta, "%07d-%d", 10000 + loja.numero * 7, loja.numero % 10);
            std::snprintf(info, sizeof info, "CRED %s %s", adm.nome, loja.nome.c_str());
            m_w.recebimentos.text(adm.codigo).integer(loja.numero).text(m_n.dia(dia)).integer(banco).text(agencia).text(conta)
                .money(credito + (divergente ? -m_acaso.entre(1, 300) : 0)).text(info).text(mb);
            // A bank origin file is written only when the credit day lies in the period.
            if (m_n.noPeriodo(dia))
                m_w.recebimentos.integer(m_n.arquivoAdministradora(dia, a, 2));
            else
                m_w.recebimentos.null();
            m_w.recebimentos.insert();
            if (igual(mb, "CM"))
                m_w.manuaisRecebimento.integer(manual("MB", "CM", dia)).text(adm.codigo).integer(loja.numero)
                    .text(m_n.dia(dia)).insert();
        }
    }

    // What the processors refused: about one record in two hundred of the day's sales,
    // and now and then a forecast, an adjustment, a receipt or a whole file.
    void descartes(int dia, qint64 vendas)
    {
        // The administrator rotates with the day, and every discard refers to that administrator's
        // AD, FN or BC file for the day.
        const int a = dia % int(m_n.administradoras.size());
        const Administradora& adm = m_n.administradoras[std::size_t(a)];
        const qint64 arquivo = m_n.arquivoAdministradora(dia, a, 0);
        // One discard per 200 sales, plus one more with a chance scaled by the remainder: 450
        // sales give 2 and a 250-in-1000 chance of a third, 2.25 on average.
        const qint64 quantos = vendas / 200 + (m_acaso.chance(int(vendas % 200 * 5)) ? 1 : 0);
        for (qint64 i = 0; i < quantos; ++i) {
            const Loja& loja = m_n.lojas[std::size_t(m_acaso.abaixo(int(m_n.lojas.size())))];
            const int motivo = m_acaso.abaixo(5);
            m_w.descartesConcil.integer(arquivo).integer(i + 1).text(m_n.momento(dia + 1, 2 * 3600 + int(i)))
                .text(kMotivosDescarte[motivo]).text(formata("%lld", 900000 + dia % 1000 * 100 + i)).text(adm.codigo)
                .text(m_n.momento(dia, m_acaso.entre(8 * 3600, 22 * 3600))).integer(motivo == 0 ? 9000 + loja.numero : loja.numero)
                .text(formata("%s0000000000", adm.bin)).money(m_acaso.entre(500, 50000)).money(m_acaso.entre(500, 50000))
                .integer(1).text(m_n.dia(dia)).text("01").text(m_n.produtos[std::size_t(adm.produtos.front())].codigo).text("C")
                .text("C").text("01").text(formata("M%d", loja.numero)).text("9999").text(m_n.dia(dia)).text("2612").insert();
        }
        const qint64 financeiro = m_n.arquivoAdministradora(dia, a, 1);
        const qint64 banco = m_n.arquivoAdministradora(dia, a, 2);
        // The rarer discards grow with the day's volume, capped at 1000: 450 sales give 145.
        const int raro = int(std::min<qint64>(1000, 100 + vendas / 10));
        if (m_acaso.chance(raro))
            m_w.descartesPrevisao.integer(financeiro).integer(1).text(m_n.momento(dia + 1, 2 * 3600 + 60))
                .text("RO em duplicidade").text(adm.codigo).integer(m_n.lojas.back().numero).text("99999")
                .text(m_n.dia(dia)).text(m_n.dia(dia + 30)).integer(0).integer(0).money(10000).money(0).money(9700).insert();
        if (m_acaso.chance(raro))
            m_w.descartesAjuste.integer(financeiro).integer(1).text(m_n.momento(dia + 1, 2 * 3600 + 90))
                .text("Motivo de ajuste não cadastrado").text(adm.codigo).integer(m_n.lojas.back().numero).text("99999")
                .text(m_n.dia(dia)).text(m_n.dia(dia + 30)).text(formata("XX%d", dia % 1000)).money(-1500).text("ZZ").insert();
        if (m_acaso.chance(raro))
            m_w.descartesRecebimento.integer(banco).integer(1).text(m_n.momento(dia + 1, 2 * 3600 + 120))
                .text("Conta corrente não cadastrada").text(adm.codigo).integer(m_n.lojas.back().numero).text(m_n.dia(dia))
                .integer(999).money(m_acaso.entre(1000, 90000)).insert();
        // Generic file errors come at half that rate.
        if (m_acaso.chance(raro / 2))
            m_w.erros.integer(arquivo).integer(1).text(m_n.momento(dia + 1, 2 * 3600 + 150))
                .text("Registro trailer ausente; totais não conferidos").insert();
    }

    // Processor runs scheduled over the last days: finished, running, pending, cancelled.
    void gravaExecucoes()
    {
        // Three last days times five origins give 15 runs. Earlier days finished (BC 3, others 2);
        // on the last day AD gets 1 and the others 0. seq numbers the runs and spaces their times.
        static const char* const origens[] = {"AD", "FN", "BC", "LJ", "TF"};
        int seq = 0;
        for (int dia = m_n.ultimoDia - 2; dia <= m_n.ultimoDia; ++dia) {
            for (const char* origem : origens) {
                const int status = dia < m_n.ultimoDia ? (origem[0] == 'B' ? 3 : 2) : (origem[0] == 'A' ? 1 : 0);
                ++seq;
                m_w.execucoes.integer(seq).text(origem).text(m_n.momento(dia - 1, 18 * 3600 + seq * 60))
                    .text(m_n.momento(dia, 2 * 3600 + seq * 300)).integer(status).text("operador").insert();
            }
        }
    }

    // m_n and m_acaso are references, so the business and the random source must outlive the
    // generator.
    Gravadores m_w;
    const Negocio& m_n;
    Acaso& m_acaso;
    // Last ids handed out for sales, adjustments and manual headers; they are pre-incremented, so
    // ids start at 1.
    qint64 m_transacao = 0;
    qint64 m_ajuste = 0;
    qint64 m_manual = 0;
    int m_limiteExportacao = 0;
    std::vector<qint64> m_nsuAdm;
    std::vector<int> m_nsuTef;
    // Per-day state cleared by fechaDia: summaries keyed by administrator, store, product and
    // parcel count, lots keyed by capture too, and queued adjustments.
    std::map<std::tuple<int, int, int, int>, Resumo> m_resumos;
    std::map<std::tuple<int, int, int, std::string>, Lote> m_lotes;
    // Credits keyed by administrator, store, credit day and bank, kept across days for
    // gravaRecebimentos.
    std::map<std::tuple<int, int, int, int>, qint64> m_recebimentos;
    // Administrator, store and year·12+month combinations already charged rental.
    std::set<std::tuple<int, int, int>> m_alugueis;
    std::vector<Ajuste> m_ajustes;
};

} // namespace

// Builds one generator over the open database and runs it for the given number of sales, returning
// the number of rows written.
qint64 gravaMovimento(sqlite3* db, const Negocio& negocio, qint64 transacoes, Acaso& acaso,
                      const std::function<void(qint64, qint64)>& progresso)
{
    Gerador gerador(db, negocio, acaso);
    return gerador.gera(transacoes, progresso);
}

} // namespace volume
