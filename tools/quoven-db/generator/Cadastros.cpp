// The registers of the generated business: what every movement refers to. Sizes grow with
// the volume (stores); the rest is a fixed, believable set.

#include "generator/Negocio.h"
#include "generator/RowWriter.h"

#include <QDate>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace volume {

namespace {

// The three tables are indexed by the same region number, so a region's name, city and state
// always go together. kRegioes also names the regional offices, which can be at most five.
const char* const kRegioes[] = {"Centro", "Norte", "Sul", "Leste", "Oeste"};
const char* const kEstados[] = {"SP", "RJ", "MG", "PR", "RS"};
const char* const kCidades[] = {"São Paulo", "Rio de Janeiro", "Belo Horizonte", "Curitiba", "Porto Alegre"};

} // namespace

// Holds only holidays with a fixed month and day. diaContabil uses the same list to skip days, and
// gravaCadastros writes it to CNC_FERIADO.
const std::array<Feriado, 8> kFeriados = {{{1, 1, "Confraternização"}, {4, 21, "Tiradentes"}, {5, 1, "Dia do Trabalho"},
                                           {9, 7, "Independência"}, {10, 12, "Nossa Sra Aparecida"}, {11, 2, "Finados"},
                                           {11, 15, "Proclamação"}, {12, 25, "Natal"}}};

// horaCorte is read as HHMM. A sale at or after the cut-off moves to the next day, and then
// Sundays and listed holidays are skipped, while Saturdays count. Example: cut-off 2130 is 1290
// minutes. A sale at 22:00 (1320 minutes) on a Saturday moves to Sunday, is skipped, and lands on
// Monday, or on Tuesday if that Monday is a holiday.
int Negocio::diaContabil(int juliano, int segundos, const Administradora& adm) const
{
    int d = segundos / 60 >= adm.horaCorte / 100 * 60 + adm.horaCorte % 100 ? juliano + 1 : juliano;
    const auto semContabilidade = [](int dia) {
        const QDate data = QDate::fromJulianDay(dia);
        if (data.dayOfWeek() == Qt::Sunday)
            return true;
        return std::any_of(kFeriados.begin(), kFeriados.end(),
                           [&](const Feriado& f) { return f.mes == data.month() && f.dia == data.day(); });
    };
    while (semContabilidade(d))
        ++d;
    return d;
}

// Must run before dia or momento. It formats every day once, from January 1 of the year before the
// first day to December 31 two years after the last. m_dias is indexed by juliano - m_base, and
// each entry holds the 19 characters of "YYYY-MM-DD 00:00:00" plus the terminator.
void Negocio::montaCalendario(int primeiro, int ultimo)
{
    primeiroDia = primeiro;
    ultimoDia = ultimo;
    m_base = int(QDate(QDate::fromJulianDay(primeiro).year() - 1, 1, 1).toJulianDay());
    const int fim = int(QDate(QDate::fromJulianDay(ultimo).year() + 2, 12, 31).toJulianDay());
    m_dias.resize(std::size_t(fim - m_base + 1));
    for (int d = m_base; d <= fim; ++d) {
        int ano = 0, mes = 0, dia = 0;
        QDate::fromJulianDay(d).getDate(&ano, &mes, &dia);
        std::snprintf(m_dias[std::size_t(d - m_base)].data(), 20, "%04d-%02d-%02d 00:00:00", ano, mes, dia);
    }
}

// Results longer than 255 characters are cut off by vsnprintf, which still ends the text with a
// terminator.
std::string formata(const char* formato, ...)
{
    char texto[256];
    va_list argumentos;
    va_start(argumentos, formato);
    std::vsnprintf(texto, sizeof texto, formato, argumentos);
    va_end(argumentos);
    return texto;
}

// Returns a pointer into m_dias, so the text stays valid only while this Negocio lives and its
// calendar is not rebuilt.
const char* Negocio::dia(int juliano) const
{
    const std::size_t i = std::size_t(juliano - m_base);
    if (juliano < m_base || i >= m_dias.size())
        throw std::out_of_range("day outside the generated calendar");
    return m_dias[i].data();
}

// Takes the date part (10 characters) of dia and adds the time. Hours wrap at 24 without changing
// the date: 90000 seconds on day d gives d at 01:00:00.
std::string Negocio::momento(int juliano, int segundos) const
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.10s %02d:%02d:%02d", dia(juliano), segundos / 3600 % 24, segundos / 60 % 60,
                  segundos % 60);
    return texto;
}

// Each administrator's product indices must be valid positions in produtos, because gravaCadastros
// and gravaArquivosPrevistos index produtos with them without any check.
Negocio montaNegocio(qint64 transacoes, int primeiroDia, int ultimoDia)
{
    Negocio negocio;
    negocio.montaCalendario(primeiroDia, ultimoDia);
    negocio.produtos = {
        {"CC", "Crédito", false, 30, 30, 2000, 150000, true},
        {"CD", "Débito", false, 1, 15, 500, 40000, false},
        {"VR", "Voucher", false, 30, 50, 1000, 8000, false},
        {"PP", "Pré-pago", false, 2, 20, 1000, 20000, false},
        {"TX", "Serviços", true, 30, 100, 500, 5000, false},
    };
    negocio.administradoras = {
        {"01", "Cartão Alfa", 30, {0, 1}, 341, "411111", 'P', true, 2000},
        {"02", "Rede Beta", 25, {0, 1}, 237, "522222", 'U', true, 2130},
        {"03", "Cred Gama", 20, {0}, 1, "633333", 'P', false, 2100},
        {"04", "Vale Delta", 10, {2}, 104, "744444", 'P', false, 1900},
        {"05", "Conta Épsilon", 8, {3}, 33, "855555", 'U', false, 2200},
        {"06", "Zeta Serviços", 7, {4}, 341, "966666", 'P', false, 2030},
    };
    for (const Administradora& adm : negocio.administradoras)
        negocio.pesoTotal += adm.peso;

    // A head office, regional offices under it and the shops under those.
    const int lojas = int(std::clamp<qint64>(transacoes / 4000, 12, 250));
    negocio.lojas.push_back({1, "Matriz", 0, false, true});
    // Regionals are numbered 10, 20, 30 and, with 40 or more stores, 40 and 50. Shop i belongs to
    // region i % regionais, and its parent number 10 × (region + 1) is the number of that
    // regional.
    const int regionais = lojas < 40 ? 3 : 5;
    for (int r = 0; r < regionais; ++r)
        negocio.lojas.push_back({10 * (r + 1), formata("Regional %s", kRegioes[r]), 1, false, true});
    for (int i = 0; int(negocio.lojas.size()) < lojas; ++i) {
        char nome[64];
        const int numero = 101 + i;
        std::snprintf(nome, sizeof nome, "Loja %04d %s", numero, kRegioes[i % regionais]);
        negocio.lojas.push_back({numero, nome, 10 * (i % regionais + 1), i % 10 < 7, true});
    }
    // There are at least 12 entries and at most 6 offices, so the store marked inactive is always
    // a shop.
    negocio.lojas.back().ativa = false;
    return negocio;
}

// Each table's row count is added through conta once its writer is done. acaso is used only by the
// clean-up logs at the end: one draw per weekly run plus one per table log.
qint64 gravaCadastros(sqlite3* db, const Negocio& negocio, Acaso& acaso)
{
    qint64 linhas = 0;
    const auto conta = [&](const RowWriter& w) { linhas += w.rows(); };

    RowWriter acquirers(db, "CNC_ACQUIRER", {"Acq_Codigo_Acquirer", "Acq_Nome_Van", "Usuario_Altr"});
    acquirers.text("A1").text("VAN Alfa").text("SISTEMA").insert();
    acquirers.text("A2").text("VAN Beta").text("SISTEMA").insert();
    conta(acquirers);

    RowWriter produtos(db, "CNC_PRODUTO",
                       {"Prod_Codigo", "Prod_Nome_Produto", "Prod_Descricao_Produto", "Prod_Tipo_Receita", "Prod_Int_CPag",
                        "Usuario_Altr"});
    for (const Produto& p : negocio.produtos)
        produtos.text(p.codigo).text(p.nome).text(formata("Vendas com %s", p.nome)).text(p.tarifa ? "T" : "")
            .integer(p.tarifa ? 1 : 0).text("SISTEMA").insert();
    conta(produtos);

    RowWriter administradoras(db, "CNC_Administradora",
                              {"Adm_Codigo_Admin", "Adm_Nome_Administradora", "adm_Contato", "adm_telefone_call_center",
                               "Adm_Elapsed_Time", "Acq_Codigo_Acquirer", "Adm_Hora_Corte", "Prod_Codigo",
                               "Adm_Resto_Parcelamento", "Adm_Horario_Verao", "Adm_Rua", "Adm_Complemento", "Adm_Bairro",
                               "Adm_Cidade", "EST_Sigla", "adm_Telefone", "adm_Fax", "Adm_Cep", "Usuario_Altr"});
    for (std::size_t a = 0; a < negocio.administradoras.size(); ++a) {
        const Administradora& adm = negocio.administradoras[a];
        char telefone[64], rua[64];
        // The phone and the street number come from the administrator's index. Example: a = 2
        // gives "(11) 3102-1222".
        std::snprintf(telefone, sizeof telefone, "(11) 3%03zu-%04zu", 100 + a, 1000 + a * 111);
        std::snprintf(rua, sizeof rua, "Av. das Nações, %zu", 1000 + a * 250);
        // The acquirer alternates between A1 and A2 by the parity of the index. The product
        // written is the administrator's first product.
        administradoras.text(adm.codigo).text(adm.nome).text("Atendimento").text(telefone).integer(2)
            .text(a % 2 ? "A2" : "A1").integer(adm.horaCorte).text(negocio.produtos[std::size_t(adm.produtos.front())].codigo)
            .text(std::string(1, adm.resto)).text("S").text(rua).text("Andar 5").text("Centro").text("São Paulo")
            .text("SP").text(telefone).text(telefone).text("01310-100").text("SISTEMA").insert();
    }
    conta(administradoras);

    RowWriter produtoAdmin(db, "CNC_PRODUTO_ADMIN", {"Adm_Codigo_Admin", "Prod_Codigo", "Prod_Admin_Inf"});
    RowWriter externos(db, "CNC_ADMIN_EXTERNA", {"AExt_Adm_Codigo_Externo", "Adm_Codigo_Admin"});
    for (const Administradora& adm : negocio.administradoras) {
        for (int p : adm.produtos)
            produtoAdmin.text(adm.codigo).text(negocio.produtos[std::size_t(p)].codigo).text("").insert();
        externos.text(formata("EXT%s", adm.codigo)).text(adm.codigo).insert();
    }
    conta(produtoAdmin);
    conta(externos);

    RowWriter tiposLoja(db, "CNC_TIPO_LOJA", {"TpLoj_Codigo_Interno_Tp_Loja", "TpLoj_Tipo_Loja", "TpLoj_Descricao_Tipo_Loja",
                                              "Usuario_Altr"});
    tiposLoja.integer(1).text("Escritório").text("Matriz e regionais").text("SISTEMA").insert();
    tiposLoja.integer(2).text("Supermercado").text("Loja de bairro").text("SISTEMA").insert();
    tiposLoja.integer(3).text("Hipermercado").text("Loja de grande porte").text("SISTEMA").insert();
    conta(tiposLoja);
    RowWriter tiposOperacao(db, "CNC_TIPO_OPERACAO", {"TpOp_Codigo_Interno_Tp_Oper", "TpOp_Tipo_Operacao",
                                                      "TpOp_Descricao_Tipo_Operacao", "Usuario_Altr"});
    tiposOperacao.integer(1).text("Varejo").text("Venda ao consumidor").text("SISTEMA").insert();
    tiposOperacao.integer(2).text("Atacado").text("Venda a revendedores").text("SISTEMA").insert();
    conta(tiposOperacao);

    RowWriter lojas(db, "CNC_LOJA",
                    {"Loj_Numero_Loja", "Loj_Nome_Loja", "Loj_Descricao_Loja", "Loj_Numero_Loja_Sup", "Loj_Ind_Ativa", "Loj_CGC",
                     "TpLoj_Codigo_Interno_Tp_Loja", "TpOp_Codigo_Interno_Tp_Oper", "Loj_Centro_Custo", "Loj_Horario_Verao",
                     "Loj_Rua", "Loj_Complemento", "Loj_Bairro", "Loj_Cidade", "EST_Sigla", "Loj_Telefone", "Usuario_Altr"});
    // The region comes from the position in the register modulo 5, so regional offices and shops
    // cycle through the five cities independently of their parent.
    for (std::size_t i = 0; i < negocio.lojas.size(); ++i) {
        const Loja& loja = negocio.lojas[i];
        const std::size_t regiao = i % 5;
        char cgc[64], rua[64], telefone[64], centro[64];
        // Example: store 101 gives "12345678/0101-04", since 101 % 97 = 4.
        std::snprintf(cgc, sizeof cgc, "%08d/%04d-%02d", 12345678, loja.numero, loja.numero % 97);
        std::snprintf(rua, sizeof rua, "Rua do Comércio, %d", 10 + loja.numero * 3);
        std::snprintf(telefone, sizeof telefone, "(11) 4%03d-%04d", loja.numero % 1000, 2000 + loja.numero);
        std::snprintf(centro, sizeof centro, "CC-%04d", loja.numero);
        // A parent number of 0 marks the head office, which gets NULL as its parent; every other
        // store gets its parent's number.
        lojas.integer(loja.numero).text(loja.nome).text(loja.superior ? "Loja da rede" : "Escritório central");
        if (loja.superior)
            lojas.integer(loja.superior);
        else
            lojas.null();
        // Offices (numbers below 100) get store type 1, and shops get type 3 or 2 depending on
        // tef. Store numbers divisible by 7 get operation type 2.
        lojas.text(loja.ativa ? "S" : "N").text(cgc).integer(loja.numero < 100 ? 1 : (loja.tef ? 3 : 2))
            .integer(loja.numero % 7 == 0 ? 2 : 1).text(centro).text("S").text(rua).text("").text(kRegioes[regiao % 5])
            .text(kCidades[regiao]).text(kEstados[regiao]).text(telefone).text("SISTEMA").insert();
    }
    conta(lojas);

    // Rental contracts of POS terminals, reasons and types of the adjustments.
    RowWriter alugueis(db, "CNC_ALUGUEL_POS", {"Adm_Codigo_Admin", "Loj_Numero_Loja", "APOS_Numero_Contrato",
                                               "APOS_Quantidade_POS", "APOS_Valor_Unitario", "Usuario_Altr"});
    // Only administrators with alugaPos rent terminals, and only to shops. The unit value is 4500
    // when the code's second character is '1' and 5990 otherwise.
    for (const Administradora& adm : negocio.administradoras) {
        if (!adm.alugaPos)
            continue;
        for (const Loja& loja : negocio.lojas) {
            if (loja.numero < 100)
                continue;
            char contrato[64];
            std::snprintf(contrato, sizeof contrato, "CT%s-%04d", adm.codigo, loja.numero);
            alugueis.text(adm.codigo).integer(loja.numero).text(contrato).integer(1 + loja.numero % 3)
                .money(adm.codigo[1] == '1' ? 4500 : 5990).text("SISTEMA").insert();
        }
    }
    conta(alugueis);
    RowWriter tiposAjuste(db, "CNC_TIPO_AJUSTE", {"TA_Codigo", "TA_Descricao"});
    const char* const tipos[][2] = {{"AL", "ALUGUEL DE POS/PIN"}, {"CB", "CHARGEBACK"}, {"TX", "TARIFAS"}, {"CR", "CRÉDITO"}};
    for (const auto& tipo : tipos)
        tiposAjuste.text(tipo[0]).text(tipo[1]).insert();
    conta(tiposAjuste);
    RowWriter motivos(db, "CNC_MOTIVO_AJUSTE", {"Adm_Codigo_Admin", "Mot_Codigo", "Mot_Descricao", "TA_Codigo", "Usuario_Altr"});
    const char* const descricoes[][3] = {{"AL", "Aluguel mensal de POS", "AL"},
                                         {"CB", "Contestação do portador", "CB"},
                                         {"TX", "Tarifa de manutenção", "TX"},
                                         {"CR", "Crédito de ajuste de taxa", "CR"}};
    // Every administrator gets the same four reasons, each linked to the adjustment type with the
    // same code.
    for (const Administradora& adm : negocio.administradoras)
        for (const auto& motivo : descricoes)
            motivos.text(adm.codigo).text(motivo[0]).text(motivo[1]).text(motivo[2]).text("SISTEMA").insert();
    conta(motivos);

    RowWriter justificativas(db, "CNC_JUSTIFICATIVA", {"just_codigo", "just_desc"});
    const char* const textos[] = {"Diferença de valor confirmada", "Venda cancelada pela loja", "Taxa negociada com a administradora",
                                  "Pagamento antecipado", "Crédito recebido em outra conta", "Lançamento em duplicidade"};
    // Codes 1 to 6 match the six texts one to one.
    for (int j = 0; j < 6; ++j)
        justificativas.integer(j + 1).text(textos[j]).insert();
    conta(justificativas);

    // File origins: the administrators' sales, financial and bank files (one for the
    // chain), the stores' and the terminals' (one per store).
    RowWriter origens(db, "CNC_ORIGEM_ARQUIVO",
                      {"Or_Codigo", "Or_Nome", "Or_Sequencial", "Or_Path_Entrada", "Or_Path_Saida", "Or_Segunda", "Or_Terca",
                       "Or_Quarta", "Or_Quinta", "Or_Sexta", "Or_Sabado", "Or_Domingo", "Or_Loja", "Or_Nome_Executavel",
                       "Or_Path_Executavel"});
    const char* const origensTexto[][4] = {{"AD", "Vendas Administradora", "1", "procvend"},
                                           {"FN", "Financeiro Adm", "1", "procfin"},
                                           {"BC", "Extrato Bancário", "1", "procbanc"},
                                           {"LJ", "Vendas Lojas", "0", "procloja"},
                                           {"TF", "TEF Lojas", "0", "proctef"}};
    for (const auto& origem : origensTexto) {
        // The bank statement is marked only for Monday to Friday, and every other origin for all
        // seven days. Or_Sequencial is the number of days in the business.
        const bool diario = !igual(origem[0], "BC");
        origens.text(origem[0]).text(origem[1]).integer(negocio.ultimoDia - negocio.primeiroDia + 1)
            .text(formata("/dados/entrada/%s", origem[3])).text(formata("/dados/processados/%s", origem[3]));
        // The seven columns start at Monday, so d < 5 means Monday to Friday.
        for (int d = 0; d < 7; ++d)
            origens.integer(diario || d < 5 ? 1 : 0);
        // The third text field, "1" or "0", becomes Or_Loja through character arithmetic.
        origens.integer(origem[2][0] - '0').text(origem[3]).text(formata("/opt/conciliacao/bin/%s", origem[3])).insert();
    }
    conta(origens);

    RowWriter saidas(db, "CNC_ARQUIVOS_SAIDA", {"ArqS_Nome_Exportacao", "ArqS_Descricao", "ArqS_Nome_Executavel",
                                                "ArqS_Num_Exportador", "ArqS_Ultimo_Sequencial", "ArqS_Path_Saida",
                                                "ArqS_F_Proc_Local", "ArqS_Path_Executavel", "ArqS_Nome_Arquivo", "Usuario_Altr"});
    saidas.text("CONTABIL").text("Lançamentos contábeis").text("expcont").integer(0).integer(0).text("/dados/saida/contabil")
        .integer(0).null().text("CONT").text("SISTEMA").insert();
    saidas.text("CPAGAR").text("Contas a pagar").text("expcpag").integer(1).integer(0).text("/dados/saida/cpagar").integer(0)
        .null().text("CPAG").text("SISTEMA").insert();
    conta(saidas);
    RowWriter documentos(db, "CNC_ASSOC_TIPO_DOCUMENTO", {"Adm_Codigo_Admin", "ArqS_Nome_Exportacao", "assoc_Tipo_documento"});
    for (const Administradora& adm : negocio.administradoras)
        documentos.text(adm.codigo).text("CONTABIL").text("V1;A1;R1").insert();
    conta(documentos);

    RowWriter codigosOrigem(db, "CNC_ADMIN_LOJA_ORIGEM", {"Adm_Codigo_Admin", "Loj_Numero_Loja", "AdmLj_Posicao",
                                                          "AdmLj_Codigo_Origem", "Usuario_Altr"});
    // Only shops get origin codes. Example: administrator "01" and shop 101 give "01" followed by
    // 1000000 + 1313, that is "011001313".
    for (const Administradora& adm : negocio.administradoras) {
        for (const Loja& loja : negocio.lojas) {
            if (loja.numero < 100)
                continue;
            char codigo[64];
            std::snprintf(codigo, sizeof codigo, "%s%07d", adm.codigo, 1000000 + loja.numero * 13);
            codigosOrigem.text(adm.codigo).integer(loja.numero).integer(1).text(codigo).text("SISTEMA").insert();
        }
    }
    conta(codigosOrigem);

    // Accounting data: the cash terms of each product of each administrator in each
    // store, and the instalment terms of the products sold in instalments.
    RowWriter dados(db, "CNC_Dados_Contabeis",
                    {"Prod_Codigo", "Adm_Codigo_Admin", "Loj_Numero_Loja", "DCont_Data_Inicial", "DCont_Data_Final",
                     "DCont_Tarifa", "DCont_Desconto", "DCont_Advaloren", "DCont_Juros_Atraso_Adm", "DCont_F_Data_Rec",
                     "DCont_F_Data_Rec_Parc_Juros", "DCont_F_Data_Rec_Parc_Sem_Juros", "DCont_Data_Recebimento",
                     "DCont_DRec_Parc_Juros", "DCont_DRec_Parc_Sem_Juros", "DCont_Proximo_Dia", "DCont_PDia_Parc_Juros",
                     "DCont_PDia_Parc_Sem_Juros", "DCont_Conta_Receita", "DCont_Conta_Despesa", "Usuario_Altr"});
    RowWriter parcelas(db, "CNC_Dados_Contabeis_Parc",
                       {"Prod_Codigo", "Adm_Codigo_Admin", "Loj_Numero_Loja", "DCont_Data_Inicial", "DCont_Data_Final",
                        "DCParc_Parcelas", "DCParc_Tarifa", "DCParc_Desconto", "DCParc_Advaloren", "DCParc_Advaloren2",
                        "DCParc_Advaloren_ComJuros"});
    // Cash terms are written for every pair of an administrator and a product it serves, for every
    // store including the offices. The discount is the product's per-thousand rate times 10.
    for (const Administradora& adm : negocio.administradoras) {
        for (int p : adm.produtos) {
            const Produto& produto = negocio.produtos[std::size_t(p)];
            for (const Loja& loja : negocio.lojas) {
                dados.text(produto.codigo).text(adm.codigo).integer(loja.numero).text("2020-01-01 00:00:00")
                    .text("2099-12-31 00:00:00").money(produto.tarifa ? 35 : 0).money(produto.taxaPorMil * 10)
                    .money(0).money(100).text("D").text("D").text("D").integer(produto.diasPagamento).integer(30).integer(30)
                    .integer(0).integer(0).integer(0).text("1101#1102;2101").text("3101;3102").text("SISTEMA").insert();
                if (!produto.parcelado)
                    continue;
                // Only products sold in instalments get rows for 2 to 12 instalments. Each
                // instalment adds n × 20 to the cash discount (3 instalments add 60) and sets the
                // interest-bearing rate to n × 15.
                for (int n = 2; n <= 12; ++n)
                    parcelas.text(produto.codigo).text(adm.codigo).integer(loja.numero).text("2020-01-01 00:00:00")
                        .text("2099-12-31 00:00:00").integer(n).money(0).money(produto.taxaPorMil * 10 + n * 20)
                        .money(0).money(0).money(n * 15).insert();
            }
        }
    }
    conta(dados);
    conta(parcelas);

    // Accounting closing: every month up to two before the last day of sales is closed;
    // one of them was reopened for a correction and closed again.
    RowWriter fechamentos(db, "CNC_FECHAMENTO_CONTABIL", {"FCont_Data", "FCont_Sequencial", "FCont_Status", "FCont_Status_Proc",
                                                          "Usuario_Altr"});
    // limite is the first day of the month before the last day's month. If the last day falls in
    // May, limite is April 1, so months up to March are closed, starting from January of the year
    // before the first day.
    const QDate ultimo = QDate::fromJulianDay(negocio.ultimoDia);
    const QDate limite = QDate(ultimo.year(), ultimo.month(), 1).addMonths(-1);
    int mes = 0;
    for (QDate m = QDate(QDate::fromJulianDay(negocio.primeiroDia).year(), 1, 1).addYears(-1); m < limite; m = m.addMonths(1), ++mes) {
        // The loop starts at the calendar's first day, m_base, so every month passed to dia is
        // inside the calendar.
        const char* primeiro = negocio.dia(int(m.toJulianDay()));
        fechamentos.text(primeiro).integer(1).integer(1).integer(0).text("contabil").insert();
        // The fourth month gets two more rows: sequence 2 with status 0, then sequence 3 with
        // status 1 and a processing status of 1.
        if (mes == 3) {
            fechamentos.text(primeiro).integer(2).integer(0).integer(0).text("contabil").insert();
            fechamentos.text(primeiro).integer(3).integer(1).integer(1).text("contabil").insert();
        }
    }
    conta(fechamentos);

    RowWriter feriados(db, "CNC_FERIADO", {"Fer_Data_Feriado", "Fer_Descricao", "Usuario_Altr"});
    const int anoInicial = QDate::fromJulianDay(negocio.primeiroDia).year();
    // Covers the year before the first day's year, that year and the next one, all inside the
    // calendar montaCalendario built.
    for (int ano = anoInicial - 1; ano <= anoInicial + 1; ++ano)
        for (const Feriado& feriado : kFeriados)
            feriados.text(negocio.dia(int(QDate(ano, feriado.mes, feriado.dia).toJulianDay()))).text(feriado.nome)
                .text("SISTEMA").insert();
    conta(feriados);
    RowWriter verao(db, "CNC_HORARIO_VERAO", {"HorV_Data_Inicial", "HorV_Data_Final", "Usuario_Altr"});
    verao.text("2017-10-15 00:00:00").text("2018-02-18 00:00:00").text("SISTEMA").insert();
    verao.text("2018-11-04 00:00:00").text("2019-02-17 00:00:00").text("SISTEMA").insert();
    conta(verao);

    // The parameters the circularisation letter reads (the register keeps them).
    RowWriter configuracoes(db, "CNC_CONFIG", {"Tipo_Config", "Configuracao", "Valor_Config", "Usuario_Altr"});
    const char* const parametros[][3] = {{"100", "Nome da Empresa", "Comercial Quoven Ltda."},
                                         {"101", "Cidade", "São Paulo"},
                                         {"500", "Empresa de Auditoria", "Auditores Associados S/S"},
                                         {"501", "Endereço Auditoria", "Av. Paulista, 1000"},
                                         {"502", "Complemento Auditoria", "Conjunto 12"}};
    for (const auto& parametro : parametros)
        configuracoes.integer(std::atoi(parametro[0])).text(parametro[1]).text(parametro[2]).text("SISTEMA").insert();
    conta(configuracoes);

    // Clean-up definitions and some weekly runs of the clean-up job.
    RowWriter limpezas(db, "LIMPEZA_BASE", {"ID_LIMPEZA", "DESCRICAO_LIMPEZA"});
    limpezas.integer(1).text("Limpeza dos descartes de processamento").insert();
    limpezas.integer(2).text("Limpeza dos agendamentos").insert();
    conta(limpezas);
    RowWriter tabelas(db, "TABELA_LIMPEZA", {"ID_LIMPEZA", "SEQ", "IND_ATIVO", "TIPO", "OBJETO", "INDICE", "FILTRO",
                                             "QTD_MAX_REG", "QTD_DIAS_MANTER"});
    tabelas.integer(1).integer(1).text("S").text("TABELA").text("CNC_DESC_CONCIL").text("PK").text("DConc_Data_Ocorrencia")
        .integer(5000).integer(365).insert();
    tabelas.integer(1).integer(2).text("S").text("TABELA").text("CNC_ERROS_GENERICOS").text("PK").text("EGen_Data_Ocorrencia")
        .integer(5000).integer(180).insert();
    tabelas.integer(2).integer(1).text("N").text("TABELA").text("CNC_EXEC_PROC").text("IX_CNC_EXEC_PROC_ATV")
        .text("Atv_Data_Atv").integer(1000).integer(90).insert();
    conta(tabelas);
    RowWriter logs(db, "LOG_LIMPEZA", {"SEQ_LOG", "ID_LIMPEZA", "INICIO_EXEC", "FIM_EXEC", "STATUS", "MENSAGEM"});
    RowWriter logsTabela(db, "LOG_LIMPEZA_TABELA", {"SEQ_LOG", "ID_LIMPEZA", "SEQ", "INICIO_EXEC", "FIM_EXEC", "INICIO_DELETED",
                                                    "FIM_DELETED", "QTD_REG_DELETED", "STATUS", "MENSAGEM"});
    RowWriter rastros(db, "TRACE_LIMPEZA", {"SEQ_LOG", "ID_LIMPEZA", "SEQ", "INICIO", "FIM", "FUNCAO", "MENSAGEM"});
    int seq = 0;
    // One clean-up run a week, the first six days after the first day of sales. chance(100) fails
    // about one run in ten, and each run logs both tables of clean-up 1 with 0 to 400 deleted
    // rows. The deletion window d - 365 to d - 358 stays after m_base, because the first run is
    // six days in and m_base is at least 365 days before the first day.
    for (int d = negocio.primeiroDia + 6; d <= negocio.ultimoDia; d += 7) {
        ++seq;
        const bool falhou = acaso.chance(100);
        logs.integer(seq).integer(1).text(negocio.momento(d, 3 * 3600)).text(negocio.momento(d, 3 * 3600 + 420))
            .text(falhou ? "ERRO" : "OK").optionalText(falhou ? "Tempo limite excedido" : "").insert();
        for (int t = 1; t <= 2; ++t) {
            logsTabela.integer(seq).integer(1).integer(t).text(negocio.momento(d, 3 * 3600 + t * 60))
                .text(negocio.momento(d, 3 * 3600 + t * 60 + 50)).text(negocio.momento(d - 365, 0))
                .text(negocio.momento(d - 358, 0)).integer(acaso.entre(0, 400)).text("OK").null().insert();
            rastros.integer(seq).integer(1).integer(t).text(negocio.momento(d, 3 * 3600 + t * 60))
                .text(negocio.momento(d, 3 * 3600 + t * 60 + 50)).text("EXCLUI_LOTE").text("Lote excluído").insert();
        }
    }
    conta(logs);
    conta(logsTabela);
    conta(rastros);
    return linhas;
}

} // namespace volume
