/*
 * Builds the text of each stored-procedure call that manual reconciliation sends, one function per
 * procedure, from the key structs declared in the header. Text values are quoted by fnAspas, bare
 * numbers go through fnNumeroSQL, and the runs of blanks come from brancos. Dates are written
 * through regional formatting, or by DiaEntreAspas, which formats them in place. The functions
 * called once per item join their parts with QStringBuilder's %, so each result is sized and
 * allocated once.
 */
#include "manual/ComandosConcil.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

#include <QStringBuilder>

namespace manual::comando {

namespace {

// Blanks between a command's arguments, taken from one constant: a run writes them for
// every item.
QLatin1StringView brancos(int n)
{
    // Holds exactly 32 blanks, so n may range from 0 to 32. The returned view points into this
    // static array and copies nothing.
    static constexpr char kBrancos[] = "                                ";
    static_assert(sizeof kBrancos - 1 == 32);
    Q_ASSERT(n >= 0 && n < int(sizeof kBrancos));
    return QLatin1StringView(kBrancos, n);
}

QString dia(const QDateTime& data)
{
    return regional::formatDate(data, QStringLiteral("dd/mm/yyyy"));
}

QString diaHora(const QDateTime& data)
{
    return regional::formatDate(data, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

// The mark that follows a link command's key, Null when none. Always sent: the connection
// prepares a command once per name, with the number of arguments of its first call.
QString textoDaMarca(const Marca& marca)
{
    // A mark of 42 gives "42", and no mark gives "Null". ligaTransacao writes this bare, while the
    // other link commands go through marcaOpcional, which puts ", " in front.
    return marca ? QString::number(*marca) : QStringLiteral("Null");
}

QString marcaOpcional(const Marca& marca)
{
    return QStringLiteral(", ") + textoDaMarca(marca);
}

// A command's day, or day and time, between quotes, as fnAspas(dia(...)) and
// fnAspas(diaHora(...)) write it, made in a buffer of its own: a run writes two for every
// item. A date of any other form goes through the general formatter, whose digits and
// separators are all Latin-1.
class DiaEntreAspas
{
public:
    DiaEntreAspas(const QDateTime& data, bool comHora)
    {
        // The writer fills the buffer from its second byte and returns the length. 21 bytes hold
        // the opening quote, up to 19 characters for "dd/mm/yyyy hh:mm:ss", and the closing quote.
        // A result of zero or less falls back to the general formatter.
        if (const int n = regional::escreveDiaDoComando(data, comHora, m_texto + 1); n > 0) {
            m_texto[0] = '\'';
            m_texto[n + 1] = '\'';
            m_vista = QLatin1StringView(m_texto, n + 2);
        } else {
            m_outro = fnAspas(comHora ? diaHora(data) : dia(data)).toLatin1();
            m_vista = QLatin1StringView(m_outro);
        }
    }
    // Copying is deleted because m_vista may point into this object's own m_texto; a copy would
    // still point at the original buffer.
    DiaEntreAspas(const DiaEntreAspas&) = delete;
    DiaEntreAspas& operator=(const DiaEntreAspas&) = delete;

    QLatin1StringView texto() const { return m_vista; }

private:
    char m_texto[21];
    QByteArray m_outro;
    QLatin1StringView m_vista;
};

// The receipt link's mark and forecasts flag.
QString ligacaoOpcional(const Marca& marca, bool bPrevisoes)
{
    // A mark of 7 with forecasts gives ", 7, 1"; no mark and no forecasts gives ", Null, 0".
    return marcaOpcional(marca) + (bPrevisoes ? QStringLiteral(", 1") : QStringLiteral(", 0"));
}

} // namespace

QString id(double dId)
{
    // The cast truncates toward zero, so 12.0 gives "12" and 12.9 also gives "12".
    return QString::number(qint64(dId));
}

QString proximoId()
{
    return QStringLiteral("CNC_PEGA_PROX_ID_MAN");
}

QString incluiCabecalho(const Cabecalho& c)
{
    // The two blank runs are made once and reused for every argument.
    const QString b23 = brancos(23);
    const QString b19 = brancos(19);
    QString texto = brancos(9) + QStringLiteral("SP_CNC_Concil_Manual_Inc ") + fnNumeroSQL(c.sId) + b23 + QStringLiteral(", ")
        + fnAspas(c.sDescricao) + b23 + QStringLiteral(", ") + fnAspas(c.sTipo) + b23 + QStringLiteral(", ")
        + fnNumeroSQL(c.sJustificativa) + b23 + QStringLiteral(", ") + fnAspas(c.sStatus) + b23
        + QStringLiteral(", ") + fnAspas(c.sUsuario);
    // The header date is Null unless bOpcaoData is set. Without bAlteraLote, both the lot date and
    // the capture type are Null.
    texto += b19 + QStringLiteral(", ")
        + (c.bOpcaoData ? fnAspas(regional::dataGeral(c.dtCabecalho)) : QStringLiteral("Null"));
    texto += b23 + QStringLiteral(", ") + fnAspas(c.sCampoDV);
    if (c.bAlteraLote)
        texto += b19 + QStringLiteral(", ") + fnAspas(regional::dataGeral(c.dtLote)) + b19 + QStringLiteral(", ")
            + fnAspas(c.sTipoCaptura);
    else
        texto += b19 + QStringLiteral(", Null") + b19 + QStringLiteral(", Null");
    return texto;
}

// The commands a run sends for every item are joined in one piece (%), not by a new text
// for every part.
QString detalheTransacao(const ChaveTransacao& t)
{
    // The day only, without the time; ligaTransacao sends the same key with the time of day.
    const DiaEntreAspas dia(t.dtTransacao, false);
    return QStringLiteral("CNC_CONS_CDET  ") % fnNumeroSQL(t.sNSU) % QStringLiteral(" , ") % fnAspas(t.sAdm)
        % QStringLiteral(", ") % dia.texto() % brancos(3);
}

QString parcelas(const ChaveTransacao& t, qint32 lParcela)
{
    // The transaction moment goes through fnAspas(diaHora(...)) here, not through DiaEntreAspas,
    // and the installment is written as a plain number.
    return QStringLiteral("sp_CNC_Concil_Parcelas_Con ") % QStringLiteral(" ") % fnNumeroSQL(t.sNSU)
        % QStringLiteral(" , ") % fnAspas(t.sAdm) % QStringLiteral(" , ") % fnAspas(diaHora(t.dtTransacao))
        % QStringLiteral(" , ") % QString::number(lParcela);
}

QString ligaTransacao(const QString& sId, const ChaveTransacao& t, const Marca& marca)
{
    const DiaEntreAspas momento(t.dtTransacao, true);
    return QStringLiteral("CNC_Concil_Manual_Trans_Inc ") % brancos(22) % fnNumeroSQL(sId) % brancos(20)
        % QStringLiteral(", ") % fnNumeroSQL(t.sNSU) % brancos(19) % QStringLiteral(", ") % fnAspas(t.sAdm)
        % brancos(19) % QStringLiteral(", ") % momento.texto() % QStringLiteral(", ")
        % textoDaMarca(marca);
}

QString ligaParcela(const QString& sId, const ChaveTransacao& t, const QString& sParcela, const Marca& marca)
{
    // The parcel link puts its optional mark behind ", ", unlike ligaTransacao.
    return QStringLiteral("CNC_Concil_Manual_Parc_Inc ") % brancos(11) % fnNumeroSQL(sId) % brancos(9)
        % QStringLiteral(", ") % fnNumeroSQL(t.sNSU) % brancos(9) % QStringLiteral(", ") % fnAspas(t.sAdm)
        % QStringLiteral(" , ") % fnAspas(diaHora(t.dtTransacao)) % QStringLiteral(" , ") % fnNumeroSQL(sParcela)
        % marcaOpcional(marca);
}

QString marcaLeitura()
{
    return QStringLiteral("CNC_CONS_MARCA_CONCIL_MAN");
}

QString fechamentoContabil(int iMes, int iAno)
{
    // The month and the year follow the procedure name as two plain decimal numbers separated by a
    // comma.
    return QStringLiteral("CNC_CONS_FCONT ") % QString::number(iMes) % QStringLiteral(", ") % QString::number(iAno);
}

QString ligaAjuste(const QString& sId, const ChaveAjuste& a, const Marca& marca)
{
    const QString b18 = brancos(18);
    // The adjustment and payment days are written without the time of day.
    return QStringLiteral("CNC_Concil_Manual_Ajustes_Inc ") + fnNumeroSQL(sId) + b18 + QStringLiteral(", ")
        + fnAspas(a.sAdm) + b18 + QStringLiteral(", ") + fnAspas(a.sNumeroRV) + b18 + QStringLiteral(", ")
        + fnAspas(dia(a.dtAjuste)) + b18 + QStringLiteral(", ") + fnAspas(dia(a.dtPagamento)) + b18
        + QStringLiteral(", ") + fnNumeroSQL(a.sLoja) + b18 + QStringLiteral(", ") + fnAspas(a.sIdentificador)
        + marcaOpcional(marca);
}

QString statusRecebimento(const QString& sStatus, const ChaveRecebimento& r)
{
    const QString b13 = brancos(13);
    // The payment date is the day only, through dia.
    return QStringLiteral("CNC_ATU_STATUS_CONC_REC ") + fnAspas(sStatus) + b13 + QStringLiteral(", ") + fnAspas(r.sAdm)
        + b13 + QStringLiteral(", ") + fnNumeroSQL(r.sLoja) + b13 + QStringLiteral(", ") + fnAspas(dia(r.dtPagamento));
}

QString ligaRecebimento(const QString& sId, const ChaveRecebimento& r, const Marca& marca, bool bPrevisoes)
{
    const QString b18 = brancos(18);
    // ligacaoOpcional always appends both the mark and the forecasts flag, so this call has a
    // fixed number of arguments.
    return QStringLiteral("SP_CNC_Concil_Manual_Rec_Inc ") + fnNumeroSQL(sId) + b18 + QStringLiteral(", ")
        + fnAspas(r.sAdm) + b18 + QStringLiteral(", ") + fnAspas(dia(r.dtPagamento)) + b18 + QStringLiteral(", ")
        + fnNumeroSQL(r.sLoja) + ligacaoOpcional(marca, bPrevisoes);
}

QString conciliaRecebimento(const ChaveRecebimento& r, const QString& sStatus, qint16 iBanco, const QString& sId)
{
    const QString b13 = brancos(13);
    // The bank is written as a plain number and the header id through fnNumeroSQL.
    return QStringLiteral("SP_CONCILIA_RECEBIMENTO ") + fnAspas(r.sAdm) + b13 + QStringLiteral(", ")
        + fnNumeroSQL(r.sLoja) + b13 + QStringLiteral(", ") + fnAspas(dia(r.dtPagamento)) + b13 + QStringLiteral(", ")
        + fnAspas(sStatus) + b13 + QStringLiteral(", ") + QString::number(iBanco) + b13 + QStringLiteral(", ")
        + fnNumeroSQL(sId);
}

QString statusPrevisaoMB(const QString& sStatus, const ChavePrevisao& p, const QDateTime& dtRecebimento, qint16 iBanco)
{
    const QString b17 = brancos(17);
    // The receipt date is sent only when it differs from the forecast's payment date-time; when
    // the two are equal, the unquoted NULL goes in its place.
    return QStringLiteral("CNC_ATU_STATUS_CONC_PREC_MB ") + fnAspas(sStatus) + b17 + QStringLiteral(", ")
        + (dtRecebimento != p.dtPagamento ? fnAspas(dia(dtRecebimento)) : QStringLiteral("NULL")) + b17
        + QStringLiteral(", ") + fnAspas(p.sAdm) + b17 + QStringLiteral(", ") + fnNumeroSQL(p.sLoja) + b17
        + QStringLiteral(", ") + fnAspas(p.sNumeroRO) + b17 + QStringLiteral(", ") + fnAspas(dia(p.dtRO)) + b17
        + QStringLiteral(", ") + fnAspas(dia(p.dtPagamento)) + b17 + QStringLiteral(", ") + QString::number(iBanco);
}

QString statusMB(const QString& sStatus, const ChavePrevisao& p)
{
    const QString b12 = brancos(12);
    // The payment date goes through regional::dataGeral, like the header dates, rather than
    // through dia.
    return QStringLiteral("CNC_ATU_STATUS_CONC_MB ") + fnAspas(sStatus) + b12 + QStringLiteral(", ") + fnAspas(p.sAdm)
        + b12 + QStringLiteral(", ") + fnNumeroSQL(p.sLoja) + b12 + QStringLiteral(", ")
        + fnAspas(regional::dataGeral(p.dtPagamento));
}

QString previsoesRecebimento(const QDate& dtInicio, const QDate& dtFim, const QString& sAdm, const QString& sLojas,
                             qint16 iBanco)
{
    // Each store in the comma list, such as "1,2,3", is passed through fnNumeroSQL one by one
    // before the list is written unchanged inside IN(...).
    for (const QString& loja : sLojas.split(QLatin1Char(',')))
        fnNumeroSQL(loja);
    return QStringLiteral("CNC_CONS_PREC_RECEBIMENTO ") + fnAspas(regional::dataCurta(dtInicio)) + QStringLiteral(", ")
        + fnAspas(regional::dataCurta(dtFim)) + QStringLiteral(", ") + fnAspas(sAdm) + QStringLiteral(", IN(") + sLojas
        + QStringLiteral("), ") + QString::number(iBanco);
}

QString atualizaStatus(double dId)
{
    // id truncates the value, so 15.0 is sent as 15.
    return QStringLiteral("SP_CNC_ATU_STATUS_CONC ") + id(dId);
}

QString atualizaStatusParcela(double dId)
{
    return QStringLiteral("SP_CNC_ATU_STATUS_CONC_PAR ") + id(dId);
}

QString atualizaStatusAjuste(const QString& sId)
{
    // Unlike the two calls above, the adjustment status takes its id as text through fnNumeroSQL.
    return QStringLiteral("SP_CNC_ATU_STATUS_CONC_AJ ") + fnNumeroSQL(sId);
}

} // namespace manual::comando
