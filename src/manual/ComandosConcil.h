#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The command texts of manual reconciliation, each built in one place from values. Texts go
// through fnAspas and bare numbers through fnNumeroSQL, so no typed or stored text can change
// what a command does; apart from that the texts are spelled as the procedures have always
// received them, runs of blanks included (the data layer trims them). Dates are written
// "DD/MM/YYYY", with " HH:MM:SS" where the time of day is part of a key; the header and lot
// dates take the time only when it is not midnight.
namespace manual::comando {

// A header id: the shortest decimal text of a whole number ("12", never "12.0").
QString id(double dId);

QString proximoId();

// The write mark under which a screen read the items it reconciles (CNC_CONS_MARCA_CONCIL_MAN):
// the link commands given one refuse an item reconciled after it, whoever wrote it. The
// link commands carry it after the item's key, Null when there is none (nothing compared).
using Marca = std::optional<qint64>;
QString marcaLeitura();
// The header of one reconciliation type. Without a header date or a lot (invalid dates)
// those arguments are Null.
struct Cabecalho {
    QString sId;
    QString sDescricao;
    QString sTipo;
    QString sJustificativa; // just_codigo, a number
    QString sStatus;
    QString sUsuario;
    QDateTime dtCabecalho;  // only with bOpcaoData
    bool bOpcaoData = false;
    QString sCampoDV;
    bool bAlteraLote = false;
    QDateTime dtLote;
    QString sTipoCaptura;
};
QString incluiCabecalho(const Cabecalho& c);

// The key of a card transaction as the forms carry it.
struct ChaveTransacao {
    QString sNSU; // Conc_NSU_Admin, a number
    QString sAdm;
    QDateTime dtTransacao;
};
QString detalheTransacao(const ChaveTransacao& t); // CNC_CONS_CDET, the day only
QString parcelas(const ChaveTransacao& t, qint32 lParcela);
QString ligaTransacao(const QString& sId, const ChaveTransacao& t, const Marca& marca = {});
QString ligaParcela(const QString& sId, const ChaveTransacao& t, const QString& sParcela, const Marca& marca = {});

QString fechamentoContabil(int iMes, int iAno);

struct ChaveAjuste {
    QString sAdm;
    QString sNumeroRV;
    QDateTime dtAjuste;
    QDateTime dtPagamento;
    QString sLoja; // a number
    QString sIdentificador;
};
QString ligaAjuste(const QString& sId, const ChaveAjuste& a, const Marca& marca = {});

struct ChaveRecebimento {
    QString sAdm;
    QString sLoja; // a number
    QDateTime dtPagamento;
};
QString statusRecebimento(const QString& sStatus, const ChaveRecebimento& r);
// bPrevisoes: the link carries forecasts the run reconciled, and is written even when the
// receipt's latest reconciliation has the same data.
QString ligaRecebimento(const QString& sId, const ChaveRecebimento& r, const Marca& marca = {}, bool bPrevisoes = false);
QString conciliaRecebimento(const ChaveRecebimento& r, const QString& sStatus, qint16 iBanco, const QString& sId);

struct ChavePrevisao {
    QString sAdm;
    QString sNumeroRO;
    QDateTime dtRO;
    QDateTime dtPagamento; // the forecast's payment date
    QString sLoja;         // a number
};
// The receipt's payment date goes as the second argument only when it differs from the
// forecast's (compared as full date-times); otherwise NULL.
QString statusPrevisaoMB(const QString& sStatus, const ChavePrevisao& p, const QDateTime& dtRecebimento, qint16 iBanco);
QString statusMB(const QString& sStatus, const ChavePrevisao& p);

// The forecasts a receipt may settle over a period (the forecast mass grid's search): the
// period, the administrator, its stores (a comma list of numbers) and the bank, written as a
// number as the receipt detail writes it.
QString previsoesRecebimento(const QDate& dtInicio, const QDate& dtFim, const QString& sAdm, const QString& sLojas,
                             qint16 iBanco);

// The status procedures that apply a header to its items.
QString atualizaStatus(double dId);          // SP_CNC_ATU_STATUS_CONC
QString atualizaStatusParcela(double dId);   // SP_CNC_ATU_STATUS_CONC_PAR
QString atualizaStatusAjuste(const QString& sId); // SP_CNC_ATU_STATUS_CONC_AJ

} // namespace manual::comando
