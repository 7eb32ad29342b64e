#pragma once

#include <QDate>
#include <QString>
#include <array>

// The searches of the receivables inquiries as values and the SQL texts they become: the
// receipts (frmRecebimentos), the forecasts by administrator (frmPrevRec) with their report,
// and the store view (frmPrevRecLoja). A form reads its controls into a filter, asks the
// bases for the few values the text needs (ApoioRecebiveis) and calls the builder; nothing
// here touches a widget or the connection, so every text can be checked filter by filter in
// both dialects.
//
// The texts are written as the staff's queries have always been written, blanks included:
// a head over the view (alias grid), the join with the user's administrators where it
// applies, and the conditions in a fixed order, each after a joiner (" " for the first,
// " AND " after). Every code, typed text and login goes in through fnAspas and every
// number is written from its parsed value, so nothing typed changes what the text does.
namespace recebiveis {

struct Periodo {
    bool ativo = false;
    QDate inicio;
    QDate fim;
};

// What the texts need from the bases, read by the form just before it builds the text.
struct ApoioRecebiveis {
    QString usuario;           // gsUsuario as logged
    bool superUsuario = false; // the built-in superuser sees every administrator
    bool mesmaBase = true;     // the user links lie in the business base (fnAcessoMesmaBase)
    QString listaAdm;          // the user's administrators quoted for IN (...), when not mesmaBase
    QString hierarquiaLoja;    // the chosen store's hierarchy, for IN (...), when a store is chosen
};

// The receipts inquiry. Codes are the combos' bound codes ("" for no choice).
struct FiltroRecebimentos {
    QString adm;
    QString loja;
    QString concMB;
    Periodo pagamento;
};
QString sqlRecebimentos(const FiltroRecebimentos& filtro, const ApoioRecebiveis& apoio, const QString& strConexao);

// The forecast inquiry by administrator; the report reads the same filter.
enum class TipoDataPagamento { Nenhum = -1, Real = 0, Prevista = 1 };
enum class FiltroAjustes { Nenhum = -1, Ajustados = 0, Analisados = 1, Pendentes = 2 };
enum class TipoRV { Todos = -1, AVista = 0, Parcelado = 1 };

struct FiltroPrevisao {
    QString adm;
    QString admNome; // shown text of the administrator combo (report only)
    QString loja;
    QString ro; // as typed
    QString concMF;
    QString concMFDescricao; // (report only)
    QString concMB;
    QString concMBDescricao; // (report only)
    Periodo movimento;
    Periodo pagamento;
    TipoDataPagamento tipoData = TipoDataPagamento::Real;
    FiltroAjustes ajustes = FiltroAjustes::Nenhum;
    TipoRV tipoRV = TipoRV::Todos;
};
QString sqlPrevisao(const FiltroPrevisao& filtro, const ApoioRecebiveis& apoio, const QString& strConexao);

// The forecast report of the same filter, in one of its three layouts (0 by administrator
// and real payment date, 1 by store and administrator, 2 synthetic by store and
// administrator): the report file's stem, its nine formulas ("" leaves the report's own
// value) and its SQL query. The report covers the administrators the search covers.
struct RelatorioPrevisao {
    QString arquivo;
    std::array<QString, 9> formulas;
    QString sql;
};
RelatorioPrevisao fnRelatorioPrevisao(const FiltroPrevisao& filtro, const ApoioRecebiveis& apoio, int layout,
                                      const QString& tituloAplicacao, const QString& strConexao);

// The store-view inquiry.
enum class ConcVendas { Nenhum = 0, Conciliado = 1, Pendente = 2 };
enum class Divergencia { Nenhuma = 0, NoMinimo = 1, NoMaximo = 2 };

struct FiltroPrevisaoLoja {
    QString adm;
    QString loja;
    QString produto;
    ConcVendas concMV = ConcVendas::Nenhum;
    QString concMF;
    QString concMB;
    QString ro; // as typed
    Divergencia divergencia = Divergencia::Nenhuma;
    double diferenca = 0; // the difference box as a number (an empty box is 0)
    Periodo movimento;
    Periodo pagtoLoja;
    Periodo pagtoAdm;
};
QString sqlPrevisaoLoja(const FiltroPrevisaoLoja& filtro, const ApoioRecebiveis& apoio, const QString& strConexao);

} // namespace recebiveis
