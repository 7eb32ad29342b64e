/*
 * Writes a transaction search's recordset to a semicolon-separated file. The file has a header
 * line of names, then one line per record with every cell in double quotes. The table kColunas
 * drives both kinds of line: each entry gives a header, a way to render, and the source field.
 * escreve resolves the field indices once, then renders each row through Linha, which copies cells
 * straight from their stored bytes where it can. Consultas caches the per-row look-ups: processed
 * file names, institution names, and manual reconciliations. It must first learn which
 * transactions of the records' date range have reconciliations, so the per-transaction procedure
 * runs only for those.
 */
#include "concil/ExportacaoConcil.h"

#include "platform/error/RunTimeError.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/funcs/MascaraCartao.h"
#include "shell/regional/Regional.h"

#include <QHash>
#include <QSet>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using dbengine::ColumnType;
using dbengine::RawCell;

// What a column of the file holds.
enum class Tipo {
    Campo,        // the field, trimmed
    CampoBruto,   // the field as stored
    NSU,          // the field when above 0
    StatusTrans,  // "[code]" and the transaction-status legend
    Cartao,       // the masked card number
    Arquivo,      // the name of the processed file whose id is the field
    ModoEntrada,  // "[code]" and the entry-mode legend, empty for a blank code
    Modalidade,   // "[code]" and the modality legend, empty for a blank code
    Instituicao,  // the name of the financial institution whose code is the field
    Manual,       // description, justification or operator of a movement's manual reconciliation
};

// campo is null only for Manual columns, whose text comes from the row's reconciliations by
// movimento and parte instead of a field.
struct Coluna {
    const char* cabecalho;
    Tipo tipo;
    const char* campo = nullptr;
    int movimento = 0; // Manual: 0 MV .. 4 LT
    int parte = 0;     // Manual: 0 description, 1 justification, 2 operator
};

// The entry order is the file's column order. Each non-null campo must exist in the recordset, or
// indiceCampo throws 3265 after the header line but before any data line.
constexpr std::array<Coluna, 68> kColunas = {{
    {"NSU", Tipo::NSU, "NSU_Admin"},
    {"COD_ADMIN", Tipo::Campo, "Adm_Codigo_Admin"},
    {"DATA_TRANSACAO", Tipo::Campo, "Conc_Data_Transacao"},
    {"NOME_ADMIN", Tipo::Campo, "Adm_Nome_Administradora"},
    {"NUM_LOJA", Tipo::Campo, "Loj_Numero_Loja"},
    {"NOME_LOJA", Tipo::Campo, "Loj_Nome_Loja"},
    {"STATUS_TEF", Tipo::StatusTrans, "CSint_Status_Tef"},
    {"STATUS_ADM", Tipo::StatusTrans, "CSint_Status_Adm"},
    {"VALOR_LOJA", Tipo::Campo, "CSint_Valor_Loja"},
    {"VALOR_ADMIN", Tipo::Campo, "CSint_Valor_Admin"},
    {"VALOR_TEF", Tipo::Campo, "CSint_Valor_Tef"},
    {"INFO_TRANS", Tipo::Cartao, "CSint_Info_Transacao"},
    {"MV", Tipo::Campo, "Conc_Admin_Mov_Vendas"},
    {"MF", Tipo::Campo, "Conc_Admin_Mov_Financ"},
    {"MB", Tipo::Campo, "Conc_Admin_Mov_Banco"},
    {"EF", Tipo::Campo, "Conc_Admin_Evt_Fut"},
    {"LT", Tipo::Campo, "CSint_Conc_Loja_Tef"},
    {"ORIGEM_ADMIN", Tipo::Campo, "Origem_Admin"},
    {"ORIGEM_TEF", Tipo::Campo, "Origem_Tef"},
    {"ORIGEM_LOJA", Tipo::Campo, "Origem_Loja"},
    {"ARQ_LOJA", Tipo::Campo, "CSint_AProc_Origem_Loja"},
    {"NOME_ARQ_LOJA", Tipo::Arquivo, "CSint_AProc_Origem_Loja"},
    {"ARQ_VENDAS", Tipo::Campo, "CSint_AProc_Origem_Vendas"},
    {"NOME_ARQ_VENDAS", Tipo::Arquivo, "CSint_AProc_Origem_Vendas"},
    {"ARQ_FINANC", Tipo::Campo, "CSint_AProc_Origem_Financ"},
    {"NOME_ARQ_FINANC", Tipo::Arquivo, "CSint_AProc_Origem_Financ"},
    {"ARQ_BANCO", Tipo::Campo, "CSint_AProc_Origem_Banco"},
    {"NOME_ARQ_BANCO", Tipo::Arquivo, "CSint_AProc_Origem_Banco"},
    {"ARQ_EF", Tipo::Campo, "CSint_AProc_Origem_Evt_Fut"},
    {"NOME_ARQ_EF", Tipo::Arquivo, "CSint_AProc_Origem_Evt_Fut"},
    {"ARQ_TEF", Tipo::Campo, "CSint_AProc_Origem_Tef"},
    {"NOME_ARQ_TEF", Tipo::Arquivo, "CSint_AProc_Origem_Tef"},
    {"COD_RESPOSTA", Tipo::Campo, "CSint_Codigo_Resposta"},
    {"NUM_PARCELAS", Tipo::Campo, "CSint_Numero_Parcelas"},
    {"NUM_RV", Tipo::Campo, "CDet_Numero_RV"},
    {"COD_PRODUTO", Tipo::Campo, "Prod_Codigo"},
    {"PDV", Tipo::Campo, "CSint_PDV"},
    {"OPERADOR_PDV", Tipo::Campo, "CDet_Operador_PDV"},
    {"ID_TERMINAL", Tipo::Campo, "CDet_Ident_Terminal"},
    {"DATA_CONTABIL", Tipo::Campo, "CSint_Data_Contabil"},
    {"DATA_TERMINAL", Tipo::Campo, "CDet_Data_Terminal"},
    {"TIPO_CAPTURA", Tipo::Campo, "CSint_Tipo_Captura"},
    {"MODO_ENTRADA", Tipo::ModoEntrada, "CDet_Modo_Entrada"},
    {"MODALIDADE_PAGTO", Tipo::Modalidade, "CDet_Modalidade_Pagto"},
    {"COD_PROCESSAMENTO", Tipo::Campo, "CDet_Cod_Processamento"},
    {"COD_INST_FINANC", Tipo::Campo, "InstF_Codigo_Inst_Financ"},
    {"NOME_INST_FINANC", Tipo::Instituicao, "InstF_Codigo_Inst_Financ"},
    {"CM_MV_DESC", Tipo::Manual, nullptr, 0, 0},
    {"CM_MV_JUST", Tipo::Manual, nullptr, 0, 1},
    {"CM_MV_USU", Tipo::Manual, nullptr, 0, 2},
    {"CM_MF_DESC", Tipo::Manual, nullptr, 1, 0},
    {"CM_MF_JUST", Tipo::Manual, nullptr, 1, 1},
    {"CM_MF_USU", Tipo::Manual, nullptr, 1, 2},
    {"CM_MB_DESC", Tipo::Manual, nullptr, 2, 0},
    {"CM_MB_JUST", Tipo::Manual, nullptr, 2, 1},
    {"CM_MB_USU", Tipo::Manual, nullptr, 2, 2},
    {"CM_EF_DESC", Tipo::Manual, nullptr, 3, 0},
    {"CM_EF_JUST", Tipo::Manual, nullptr, 3, 1},
    {"CM_EF_USU", Tipo::Manual, nullptr, 3, 2},
    {"CM_LT_DESC", Tipo::Manual, nullptr, 4, 0},
    {"CM_LT_JUST", Tipo::Manual, nullptr, 4, 1},
    {"CM_LT_USU", Tipo::Manual, nullptr, 4, 2},
    {"VALOR_ACRESCIMO", Tipo::Campo, "CDet_Valor_Acrescimo"},
    {"TIPO_PLANO", Tipo::CampoBruto, "CSint_Tipo_Plano"},
    {"COD_AUTORIZACAO", Tipo::CampoBruto, "CSint_Codigo_Autorizacao"},
    {"DV_VA", Tipo::Campo, "CSint_Status_DV_Valor"},
    {"DV_TX", Tipo::Campo, "CSint_Status_DV_Taxa"},
    {"DV_VE", Tipo::Campo, "CSint_Status_DV_Pag"},
}};

// The movements of the manual reconciliations, in the file's order.
constexpr std::array<const char*, 5> kMovimentos = {"MV", "MF", "MB", "EF", "LT"};

// Unknown codes, blank included, get " Indefinido". Every legend starts with a blank so it follows
// the closing bracket with a space.
QByteArray legendaStatus(const QString& codigo)
{
    static const QHash<QString, QByteArray> legendas = {
        {QStringLiteral("A"), " Andamento"}, {QStringLiteral("R"), " Rejeitada"}, {QStringLiteral("C"), " Aprovada"},
        {QStringLiteral("D"), " Desfeita"},  {QStringLiteral("P"), " Pendente"},  {QStringLiteral("X"), " Cancelada"},
        {QStringLiteral("E"), " Estornada"},
    };
    return legendas.value(codigo, QByteArrayLiteral(" Indefinido"));
}

// An unknown code gives an empty legend, leaving only the bracketed code. Accented legends are
// converted once through fnTextoExportacao when the static table is built.
QByteArray legendaModoEntrada(const QString& codigo)
{
    static const QHash<QString, QByteArray> legendas = {
        {QStringLiteral("010"), " Digitado"},
        {QStringLiteral("020"), fnTextoExportacao(QStringLiteral(" Magnética"))},
        {QStringLiteral("030"), " Leitura Barras"},
    };
    return legendas.value(codigo);
}

// Same scheme as the entry mode: an unknown code yields an empty legend, and accented texts are
// converted once.
QByteArray legendaModalidade(const QString& codigo)
{
    static const QHash<QString, QByteArray> legendas = {
        {QStringLiteral("01"), " Dinheiro"},
        {QStringLiteral("02"), " Cheque"},
        {QStringLiteral("03"), " Cheque Banco"},
        {QStringLiteral("04"), fnTextoExportacao(QStringLiteral(" Cartão de Débito (Tef)"))},
        {QStringLiteral("05"), fnTextoExportacao(QStringLiteral(" Cartão de Crédito"))},
        {QStringLiteral("06"), fnTextoExportacao(QStringLiteral(" Cartão Próprio"))},
    };
    return legendas.value(codigo);
}

// Blanks off both ends of UTF-8 bytes.
void aparaBytes(const char*& texto, qsizetype& tamanho)
{
    // Only the space character is trimmed. The pointer and length are moved in place, so no bytes
    // are copied.
    while (tamanho > 0 && texto[0] == ' ') {
        ++texto;
        --tamanho;
    }
    while (tamanho > 0 && texto[tamanho - 1] == ' ')
        --tamanho;
}

// UTF-8 bytes in the code page: plain ASCII as it is, anything else character by character.
void acrescentaUtf8(QByteArray& saida, const char* texto, qsizetype tamanho)
{
    // One byte at or above 0x80 sends the whole span through fnTextoExportacao, decoded as UTF-8
    // together, since a multi-byte character cannot be converted byte by byte.
    for (qsizetype i = 0; i < tamanho; ++i)
        if (static_cast<unsigned char>(texto[i]) >= 0x80) {
            saida += fnTextoExportacao(QString::fromUtf8(texto, tamanho));
            return;
        }
    saida.append(texto, tamanho);
}

// Reads bytes inicio to inicio+quantos-1 unchecked; callers check the length first.
bool digitos(const char* texto, int inicio, int quantos)
{
    for (int i = inicio; i < inicio + quantos; ++i)
        if (texto[i] < '0' || texto[i] > '9')
            return false;
    return true;
}

// A stored date-time "YYYY-MM-DD[ HH:MM:SS]" as the regional general date: the short
// date, and the time when it is not midnight. False for any other text.
bool acrescentaDataIso(QByteArray& saida, const char* t, qsizetype n)
{
    // Only lengths 10 and 19 pass, and the length is checked before any byte past it is read.
    const bool soData = n == 10;
    if (!(soData || n == 19) || !digitos(t, 0, 4) || t[4] != '-' || !digitos(t, 5, 2) || t[7] != '-' || !digitos(t, 8, 2))
        return false;
    if (!soData && (t[10] != ' ' || !digitos(t, 11, 2) || t[13] != ':' || !digitos(t, 14, 2) || t[16] != ':'
                    || !digitos(t, 17, 2)))
        return false;
    // The digits are reordered to DD/MM/YYYY. A time of exactly 00:00:00 is dropped; any other
    // follows after a blank as HH:MM:SS.
    const char data[10] = {t[8], t[9], '/', t[5], t[6], '/', t[0], t[1], t[2], t[3]};
    saida.append(data, 10);
    if (!soData && std::memcmp(t + 11, "00:00:00", 8) != 0) {
        saida += ' ';
        saida.append(t + 11, 8);
    }
    return true;
}

// Throws run-time error 3265 for a name the recordset lacks, instead of letting -1 reach the cell
// reads.
int indiceCampo(const ado::Recordset& rs, const char* nome)
{
    const int indice = rs.fieldIndex(QLatin1String(nome));
    if (indice < 0)
        throw RunTimeError(3265, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    return indice;
}

// A transaction's key as text, alike from the list and from the look-up: NSU, upper-cased
// administrator code and the date-time's digits to the second.
QByteArray chaveTransacao(const dbengine::ResultSet& fonte, int linha, int nsu, int adm, int data)
{
    // Both the look-up's rows and the list's rows must give the same key. An integer NSU becomes
    // its digits; a text administrator is trimmed and upper-cased; a text date keeps the digits of
    // its first 19 characters. Example: NSU 123 and administrator " ab " start the key "123|AB|".
    QByteArray chave;
    const RawCell n = fonte.raw(linha, nsu);
    if (n.kind == RawCell::Kind::Integer)
        chave += QByteArray::number(n.integer);
    else if (!fonte.isNull(linha, nsu))
        chave += fonte.value(linha, nsu).toString().toUtf8();
    chave += '|';
    const RawCell a = fonte.raw(linha, adm);
    if (a.kind == RawCell::Kind::Text) {
        const char* texto = a.text;
        qsizetype tamanho = a.length;
        aparaBytes(texto, tamanho);
        chave += QByteArray(texto, tamanho).toUpper();
    } else if (!fonte.isNull(linha, adm)) {
        chave += fonte.value(linha, adm).toString().toUtf8();
    }
    chave += '|';
    const RawCell d = fonte.raw(linha, data);
    if (d.kind == RawCell::Kind::Text) {
        for (qsizetype i = 0; i < d.length && i < 19; ++i)
            if (d.text[i] >= '0' && d.text[i] <= '9')
                chave += d.text[i];
    } else if (!fonte.isNull(linha, data)) {
        // A non-text date is formatted to the same 14 digits, so text and date-time storage give
        // equal keys.
        chave += regional::formatDate(fonte.value(linha, data).toDateTime(), QStringLiteral("yyyymmddhhnnss")).toUtf8();
    }
    return chave;
}

// The cells of one row of the list.
class Linha {
public:
    // Keeps a reference to the result set, which must outlive it.
    Linha(const dbengine::ResultSet& fonte, int linha)
        : m_fonte(fonte)
        , m_linha(linha)
    {
    }

    RawCell bruta(int coluna) const { return m_fonte.raw(m_linha, coluna); }
    QVariant valor(int coluna) const { return m_fonte.value(m_linha, coluna); }
    ColumnType tipo(int coluna) const { return m_fonte.columns()[std::size_t(coluna)].type; }

    // The cell in its default text form, blanks trimmed or not; straight from the stored
    // bytes where they already are that text.
    void acrescenta(QByteArray& saida, int coluna, bool aparar) const
    {
        // There are four fast paths. An integer in an integer or text column is written as its
        // digits; a number in a decimal or double column goes through fnNumeroExportacao. An ISO
        // date text in a date-time column is reordered, and a text in a text column is copied.
        // Every other pairing breaks out to the regional text of the value.
        const RawCell c = bruta(coluna);
        const ColumnType t = tipo(coluna);
        switch (c.kind) {
        case RawCell::Kind::Null: return;
        case RawCell::Kind::Integer:
            if (t == ColumnType::Integer || t == ColumnType::Text) {
                saida += QByteArray::number(c.integer);
                return;
            }
            if (t == ColumnType::Decimal || t == ColumnType::Double) {
                // fnNumeroExportacao writes a comma as the decimal separator, unlike
                // QByteArray::number.
                saida += fnNumeroExportacao(double(c.integer));
                return;
            }
            break;
        case RawCell::Kind::Real:
            if (t == ColumnType::Decimal || t == ColumnType::Double) {
                saida += fnNumeroExportacao(c.real);
                return;
            }
            break;
        case RawCell::Kind::Text: {
            const char* texto = c.text;
            qsizetype tamanho = c.length;
            // A date-time text that is not ISO is not a Text column, so it falls through to the
            // regional fallback.
            if (t == ColumnType::DateTime && acrescentaDataIso(saida, texto, tamanho))
                return;
            if (t == ColumnType::Text) {
                // Trimming is off for CampoBruto columns, so codes whose blanks matter keep them.
                if (aparar)
                    aparaBytes(texto, tamanho);
                acrescentaUtf8(saida, texto, tamanho);
                return;
            }
            break;
        }
        }
        // The fallback trims by regional::apara when asked, then converts to the file's code page.
        const QString texto = regional::textoValor(valor(coluna));
        saida += fnTextoExportacao(aparar ? regional::apara(texto) : texto);
    }

    QString texto(int coluna) const { return regional::textoValor(valor(coluna)); }
    // Reads the raw cell, so an empty text is not null.
    bool nulo(int coluna) const { return bruta(coluna).kind == RawCell::Kind::Null; }

private:
    const dbengine::ResultSet& m_fonte;
    int m_linha;
};

// The look-ups of the export, each value read once.
class Consultas {
public:
    // The connection string of gsSistema is read once per export and used for every look-up.
    Consultas()
        : m_cs(fnStrConexao(gsSistema, false))
    {
    }

    const QByteArray& nomeArquivo(const QString& id)
    {
        // Each distinct id is queried once. A file that is not found caches an empty name, so it
        // is not asked for again.
        auto it = m_arquivos.constFind(id);
        if (it == m_arquivos.constEnd())
            it = m_arquivos.insert(id, primeiro(QStringLiteral("CNC_CONS_APROC_POR_ID ") + id, "AProc_Nome_Arquivo"));
        return *it;
    }

    const QByteArray& nomeInstituicao(const QString& codigo)
    {
        // The code is reduced to its leading number, so "001" and "1" share one entry and one
        // query.
        const QString numero = QString::number(regional::numeroInicial(codigo), 'g', 15);
        auto it = m_instituicoes.constFind(numero);
        if (it == m_instituicoes.constEnd())
            it = m_instituicoes.insert(numero, primeiro(QStringLiteral("CNC_CONS_IF ") + numero, "IF_Nome"));
        return *it;
    }

    // Which transactions of the period have manual reconciliations: only theirs are read.
    void conheceConciliacoes(const QDateTime& inicio, const QDateTime& fim)
    {
        // The procedure's keys go through chaveTransacao, the same function the list uses, so they
        // match. If the call fails or returns no open set, the set stays empty and no
        // reconciliation is read.
        const QString formato = QStringLiteral("dd/mm/yyyy hh:mm:ss");
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_CONCILIACOES_CHAVES ") + fnAspas(regional::formatDate(inicio, formato))
                + QStringLiteral(", ") + fnAspas(regional::formatDate(fim, formato)),
            m_cs);
        if (!rs || !rs->isOpen())
            return;
        const dbengine::ResultSet& fonte = *rs->source();
        const int nsu = indiceCampo(*rs, "Conc_NSU_Admin");
        const int adm = indiceCampo(*rs, "Adm_Codigo_Admin");
        const int data = indiceCampo(*rs, "Conc_Data_Transacao");
        for (int i = 0; i < fonte.rowCount(); ++i)
            m_comConciliacao.insert(chaveTransacao(fonte, i, nsu, adm, data));
        rs->close();
    }

    // Description, justification and operator of the last manual reconciliation of each
    // movement of a transaction; empty for a movement without.
    using Triplas = std::array<std::array<QByteArray, 3>, 5>;
    const Triplas& conciliacoes(const QByteArray& c, const QVariant& nsu, const QVariant& adm, const QVariant& data)
    {
        // A key absent from m_comConciliacao gets the shared empty triples without a query. That
        // is why conheceConciliacoes must run first.
        static const Triplas vazias;
        if (!m_comConciliacao.contains(c))
            return vazias;
        auto it = m_conciliacoes.constFind(c);
        if (it != m_conciliacoes.constEnd())
            return *it;
        Triplas triplas;
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(
            QStringLiteral("CNC_CONS_CONCILIACOES ") + (nsu.isNull() ? QStringLiteral("NULL") : regional::textoValor(nsu))
                + QStringLiteral(", ") + fnAspas(regional::textoValor(adm)) + QStringLiteral(", ")
                + fnAspas(regional::formatDate(data.toDateTime(), QStringLiteral("dd/mm/yyyy hh:mm:ss"))),
            m_cs);
        if (rs && rs->isOpen()) {
            // Later rows of the same movement overwrite earlier ones, so the last in the
            // procedure's order wins. Types other than the five movements are ignored.
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                const QString tipo = regional::textoValor(rs->field(QStringLiteral("TCon_Tipo_Conciliacao")));
                for (std::size_t m = 0; m < kMovimentos.size(); ++m)
                    if (tipo == QLatin1String(kMovimentos[m]))
                        triplas[m] = {campoAparado(*rs, "CMan_Descricao"), campoAparado(*rs, "just_desc"),
                                      campoAparado(*rs, "Usuario_Altr")};
            }
            rs->close();
        }
        // The result, even all empty, is cached by key, so a repeated transaction costs no second
        // query.
        return *m_conciliacoes.insert(c, triplas);
    }

private:
    // Trimmed regional text, converted to the file's code page.
    static QByteArray campoAparado(const ado::Recordset& rs, const char* campo)
    {
        return fnTextoExportacao(regional::apara(regional::textoValor(rs.field(QLatin1String(campo)))));
    }

    // Only the first row is read; no recordset or no row gives an empty name.
    QByteArray primeiro(const QString& comando, const char* campo)
    {
        const ado::RecordsetPtr rs = goConexao->ExecutarSpSQL(comando, m_cs);
        QByteArray nome;
        if (rs && rs->isOpen()) {
            if (!rs->eof())
                nome = campoAparado(*rs, campo);
            rs->close();
        }
        return nome;
    }

    QString m_cs;
    QHash<QString, QByteArray> m_arquivos;
    QHash<QString, QByteArray> m_instituicoes;
    QSet<QByteArray> m_comConciliacao;
    QHash<QByteArray, Triplas> m_conciliacoes;
};

void escreve(ArquivoExportacao& arquivo, const ado::Recordset& rs)
{
    QByteArray linha;
    for (const Coluna& coluna : kColunas)
        linha += (linha.isEmpty() ? "\"" : "\";\"") + QByteArray(coluna.cabecalho);
    arquivo.linha(linha + '"');

    // -1 marks the Manual columns, which read no field.
    std::array<int, kColunas.size()> campos{};
    for (std::size_t i = 0; i < kColunas.size(); ++i)
        campos[i] = kColunas[i].campo ? indiceCampo(rs, kColunas[i].campo) : -1;
    const int nsu = indiceCampo(rs, "Conc_NSU_Admin");
    const int adm = indiceCampo(rs, "Adm_Codigo_Admin");
    const int data = indiceCampo(rs, "Conc_Data_Transacao");
    const dbengine::ResultSet& fonte = *rs.source();

    Consultas consultas;
    QDateTime inicio;
    QDateTime fim;
    // The period spans the earliest and latest valid transaction times. Rows with an invalid date
    // are skipped, and no valid date means no reconciliation is read at all.
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QDateTime d = fonte.value(rs.sourceRow(i), data).toDateTime();
        if (!d.isValid())
            continue;
        if (!inicio.isValid() || d < inicio)
            inicio = d;
        if (!fim.isValid() || d > fim)
            fim = d;
    }
    if (inicio.isValid())
        consultas.conheceConciliacoes(inicio, fim);

    for (int i = 0; i < rs.recordCount(); ++i) {
        const Linha l(fonte, rs.sourceRow(i));
        // Looked up once per row, before the columns, so the 15 Manual columns share one result.
        const Consultas::Triplas& manuais = consultas.conciliacoes(
            chaveTransacao(fonte, rs.sourceRow(i), nsu, adm, data), l.valor(nsu), l.valor(adm), l.valor(data));
        linha.clear();
        for (std::size_t c = 0; c < kColunas.size(); ++c) {
            linha += c == 0 ? "\"" : "\";\"";
            const int campo = campos[c];
            switch (kColunas[c].tipo) {
            case Tipo::Campo: l.acrescenta(linha, campo, true); break;
            case Tipo::CampoBruto: l.acrescenta(linha, campo, false); break;
            case Tipo::NSU: {
                const QVariant v = l.valor(campo);
                // NSU is written only when positive; null, zero or negative leaves the cell empty.
                if (!v.isNull() && v.toDouble() > 0)
                    l.acrescenta(linha, campo, true);
                break;
            }
            case Tipo::StatusTrans: {
                const QString codigo = l.texto(campo);
                // The bracket shows the trimmed code, but the legend is looked up with the
                // untrimmed one.
                linha += '[' + fnTextoExportacao(regional::apara(codigo)) + ']' + legendaStatus(codigo);
                break;
            }
            case Tipo::Cartao: linha += fnTextoExportacao(fnMascaraCartao(l.texto(campo), 6, 4)); break;
            case Tipo::Arquivo:
                // Null ids leave the cell empty without a look-up.
                if (!l.nulo(campo))
                    linha += consultas.nomeArquivo(l.texto(campo));
                break;
            case Tipo::ModoEntrada:
            case Tipo::Modalidade: {
                const QString codigo = l.texto(campo);
                // A blank or empty code leaves the cell empty; any other is written untrimmed
                // inside the bracket.
                if (regional::apara(codigo).isEmpty())
                    break;
                linha += '[' + fnTextoExportacao(codigo) + ']'
                    + (kColunas[c].tipo == Tipo::ModoEntrada ? legendaModoEntrada(codigo) : legendaModalidade(codigo));
                break;
            }
            case Tipo::Instituicao:
                if (!l.nulo(campo))
                    linha += consultas.nomeInstituicao(l.texto(campo));
                break;
            case Tipo::Manual:
                // All-empty triples give an empty cell for a movement without a reconciliation.
                linha += manuais[std::size_t(kColunas[c].movimento)][std::size_t(kColunas[c].parte)];
                break;
            }
        }
        linha += '"';
        arquivo.linha(linha);
    }
}

} // namespace

QByteArray fnNumeroExportacao(double valor)
{
    // Zero, negative zero included, is written "0".
    if (valor == 0)
        return QByteArrayLiteral("0");
    // Other values get up to 15 significant digits, with a comma for the point and an upper-case
    // exponent mark. For example, 1234.5 gives "1234,5" and 1e-20 gives "1E-20".
    QByteArray texto = QByteArray::number(valor, 'g', 15);
    for (char& c : texto) {
        if (c == '.')
            c = ',';
        else if (c == 'e')
            c = 'E';
    }
    return texto;
}

void sbExportaConsulta(const QString& caminho, const ado::Recordset& rs)
{
    // sbExecutaExportacao supplies the open file, and escreve writes every line into it.
    sbExecutaExportacao(caminho, [&](ArquivoExportacao& arquivo) { escreve(arquivo, rs); });
}
