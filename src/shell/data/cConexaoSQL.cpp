#include "shell/data/cConexaoSQL.h"

#include "dbengine/ConnectionString.h"
#include "dbengine/NativeErrors.h"
#include "dbengine/Session.h"
#include "platform/error/RunTimeError.h"
#include "shell/data/ComandoTexto.h"
#include "shell/data/LogArquivos.h"
#include "shell/data/MapaErros.h"
#include "shell/data/MascaraSenha.h"
#include "shell/data/Registro.h"
#include "shell/regional/Regional.h"

#include <QDateTime>

bool gbStartLog = false;
std::unique_ptr<cConexaoSQL> goConexao;

namespace {

const QString kLogErro = QStringLiteral("daSql.err");

// The value of a key inside an upper-cased connection string: the text from `deslocamento`
// characters after the key's first occurrence up to the next ";" or the end. Null when the
// string does not hold the key.
QString valorNaConexao(const QString& maiuscula, const QString& chave, int deslocamento)
{
    const qsizetype posicao = maiuscula.indexOf(chave);
    if (posicao < 0)
        return {};
    const qsizetype inicio = posicao + deslocamento;
    qsizetype fim = maiuscula.indexOf(QLatin1Char(';'), inicio);
    if (fim < 0)
        fim = maiuscula.size();
    return inicio <= fim ? maiuscula.mid(inicio, fim - inicio) : QStringLiteral("");
}

QString tipoDeBanco(const QString& maiuscula)
{
    if (maiuscula.contains(QLatin1String("SQLOLEDB")))
        return QStringLiteral("SQL");
    if (maiuscula.contains(QLatin1String("ORAOLEDB.ORACLE")) || maiuscula.contains(QLatin1String("MSDAORA")))
        return QStringLiteral("ORACLE");
    return {};
}

bool conexaoOracle(const QString& sStrConexao)
{
    return sStrConexao.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)
        || sStrConexao.contains(QLatin1String("MSDAORA"), Qt::CaseInsensitive);
}

// The name of a command: its text up to the first blank, trimmed. A view of the command:
// every command of a run asks for it, and only its log and its errors need a copy.
QStringView nomeDoComando(const QString& sComando)
{
    QStringView texto(sComando);
    while (!texto.isEmpty() && texto.front() == u' ')
        texto = texto.sliced(1);
    while (!texto.isEmpty() && texto.back() == u' ')
        texto.chop(1);
    const qsizetype branco = texto.indexOf(u' ');
    return branco < 0 ? texto : texto.first(branco);
}

// Whether the text holds the word EXECUTE in any case, as QString::contains without regard
// to case tells: no character outside ASCII folds to one of its letters, so the letters are
// compared where they stand (every command asks, and most hold no such word).
bool contemExecute(const QString& texto)
{
    static constexpr char16_t palavra[] = u"execute";
    constexpr qsizetype tamanho = 7;
    const QChar* c = texto.constData();
    for (qsizetype i = 0; i + tamanho <= texto.size(); ++i) {
        qsizetype k = 0;
        while (k < tamanho && c[i + k].unicode() < 0x80 && (c[i + k].unicode() | 0x20) == palavra[k])
            ++k;
        if (k == tamanho)
            return true;
    }
    return false;
}

QString semNulos(QString texto)
{
    texto.replace(QChar(0), QLatin1Char(' '));
    return texto;
}

QString aspasSql(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// A date and time as the regional settings write it (day first), or in ISO form. The base
// keeps a calendar day and a clock time, so they are read as such, without the machine's
// time zone: its look-up on every date parameter cost a write over many rows more than its
// other parameters together, and a local time that a change of clock skips is no date there.
// "DD/MM/YYYY" or "DD/MM/YYYY HH:MM:SS", as the program writes every date of a command: read
// at once, with the same outcome as the first formats below, which parse it letter by letter
// for every argument of every item of a run. Invalid otherwise.
QDateTime dataDoPrograma(QStringView texto)
{
    const qsizetype n = texto.size();
    if (n != 10 && n != 19)
        return {};
    const auto numero = [&texto](qsizetype at, qsizetype digitos, int& valor) {
        valor = 0;
        for (qsizetype i = at; i < at + digitos; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            valor = valor * 10 + (c - u'0');
        }
        return true;
    };
    int dia, mes, ano, hora = 0, minuto = 0, segundo = 0;
    if (texto[2] != u'/' || texto[5] != u'/' || !numero(0, 2, dia) || !numero(3, 2, mes) || !numero(6, 4, ano))
        return {};
    if (n == 19
        && (texto[10] != u' ' || texto[13] != u':' || texto[16] != u':' || !numero(11, 2, hora) || !numero(14, 2, minuto)
            || !numero(17, 2, segundo)))
        return {};
    const QDate d(ano, mes, dia);
    const QTime t(hora, minuto, segundo);
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}

QDateTime dataDoTexto(QStringView argumento)
{
    if (const QDateTime data = dataDoPrograma(argumento); data.isValid())
        return data;
    const QString texto = argumento.toString();
    struct Formato {
        const char* dia;
        char separador; // between the day and the time
        const char* hora; // none: the day alone
    };
    static const Formato formatos[] = {{"dd/MM/yyyy", ' ', "HH:mm:ss"}, {"dd/MM/yyyy", ' ', "HH:mm"},
                                       {"dd/MM/yyyy", 0, nullptr},       {"d/M/yyyy", ' ', "H:mm:ss"},
                                       {"d/M/yyyy", 0, nullptr},         {"yyyy-MM-dd", ' ', "HH:mm:ss"},
                                       {"yyyy-MM-dd", 'T', "HH:mm:ss"},  {"yyyy-MM-dd", 0, nullptr}};
    for (const Formato& f : formatos) {
        const qsizetype corte = f.hora ? texto.indexOf(QLatin1Char(f.separador)) : texto.size();
        if (corte < 0)
            continue;
        const QDate dia = QDate::fromString(texto.left(corte), QString::fromLatin1(f.dia));
        const QTime hora = f.hora ? QTime::fromString(texto.mid(corte + 1), QString::fromLatin1(f.hora)) : QTime(0, 0);
        if (dia.isValid() && hora.isValid())
            return QDateTime(dia, hora, Qt::UTC);
    }
    return {};
}

// Whether the database holds a transaction open on the connection: not once it undid one by
// itself (a write that failed on a full disk, a cancelled write), nor when it is closed.
bool transacaoAberta(ado::Connection& conexao)
{
    return conexao.state() == ado::adStateOpen && conexao.session().inTransaction();
}

} // namespace

cConexaoSQL::cConexaoSQL()
{
    sbLerRegistry();
    mcnConexao = std::make_shared<ado::Connection>();
    mbEmTransacao = false;
}

cConexaoSQL::~cConexaoSQL()
{
    sbDescartarTransacao();
    mcolComandos.clear();
    mcnConexao.reset();
}

QVariant cConexaoSQL::StatusConexao() const
{
    return mcnConexao->state();
}

QVariant cConexaoSQL::RecordsAffected() const
{
    return mvRecordsAffected;
}

bool cConexaoSQL::StatusTransaction()
{
    // The database may have undone the transaction by itself (a write that failed on a full
    // disk, a cancelled write): the answer is what it holds, not what was last asked of it.
    mbEmTransacao = transacaoAberta(*mcnConexao);
    return mbEmTransacao;
}

void cConexaoSQL::BeginTransaction()
{
    try {
        mcnConexao->beginTrans();
    } catch (const RunTimeError&) {
        mbEmTransacao = transacaoAberta(*mcnConexao);
        throw;
    }
    mbEmTransacao = true;
}

void cConexaoSQL::CommitTransaction()
{
    try {
        mcnConexao->commitTrans();
    } catch (const RunTimeError&) {
        // A commit that fails on a full disk undoes the whole transaction.
        mbEmTransacao = transacaoAberta(*mcnConexao);
        throw;
    }
    mbEmTransacao = false;
}

void cConexaoSQL::RollbackTransaction()
{
    // On an open connection without a transaction there is nothing left to undo: the
    // database undid it by itself when a write in it failed.
    const bool desfeita = mcnConexao->state() == ado::adStateOpen && !transacaoAberta(*mcnConexao);
    mbEmTransacao = false;
    if (!desfeita)
        mcnConexao->rollbackTrans();
}

void cConexaoSQL::BeginPart()
{
    mcnConexao->beginPart();
}

void cConexaoSQL::EndPart()
{
    mcnConexao->endPart();
}

void cConexaoSQL::UndoPart()
{
    mcnConexao->undoPart();
}

bool cConexaoSQL::SaveBinaryField(const QString& sTabela, const QString& sCampo, const QString& sSQLFiltro,
                                  const QByteArray& bBinaryVal)
{
    const QString origem = QStringLiteral("cConexaoSQL.SaveBinaryField");
    ado::ConnectionPtr conexao = std::make_shared<ado::Connection>();
    conexao->open(fnStrConexaoRegistro());

    ado::Command leitura;
    leitura.setActiveConnection(conexao);
    QString filtro = regional::apara(sSQLFiltro);
    if (!filtro.isEmpty() && !filtro.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive))
        filtro = QStringLiteral("WHERE ") + filtro;
    leitura.setCommandText(QStringLiteral("SELECT rowid, %1 FROM %2 %3").arg(sCampo, sTabela, filtro));
    const ado::RecordsetPtr linhas = leitura.execute();
    if (!linhas->isOpen() || linhas->eof())
        throw RunTimeError(fnSomarBase(1), origem, QStringLiteral("Não existe registros dentro do critério escolhido."));

    QByteArray valor = linhas->field(1).toByteArray();
    valor += bBinaryVal;
    ado::Command escrita;
    escrita.setActiveConnection(conexao);
    escrita.setCommandText(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(sTabela, sCampo));
    escrita.parameter(0).value = valor;
    escrita.parameter(1).value = linhas->field(0);
    escrita.execute(nullptr, ado::adExecuteNoRecords);
    return true;
}

QString cConexaoSQL::fnStrConexaoRegistro() const
{
    // Each value is quoted as connection strings quote them, so that a ";" or a quote in a
    // password (or a folder name) stays inside its value.
    using dbengine::quoteConnectionValue;
    const QString sufixo = QStringLiteral(";Packet Size=8192;Application Name=daSQL;");
    if (regional::apara(gsParm01).isEmpty())
        return QStringLiteral("Provider=SQLOLEDB;Integrated Security=SSPI;Persist Security Info=False;")
            + QStringLiteral("Initial Catalog=") + quoteConnectionValue(gsDatabase) + QStringLiteral(";Data Source=")
            + quoteConnectionValue(gsNomeServer) + sufixo;
    return QStringLiteral("Data Source=") + quoteConnectionValue(gsNomeServer) + QStringLiteral(";")
        + QStringLiteral("User Id =") + quoteConnectionValue(regional::apara(gsParm01)) + QStringLiteral(";Password=")
        + quoteConnectionValue(regional::apara(gsParm02)) + QStringLiteral(";Initial Catalog=")
        + quoteConnectionValue(regional::apara(gsDatabase)) + sufixo;
}

void cConexaoSQL::sbDescartarTransacao()
{
    // Recordsets read from the connection keep it for their requery; an open transaction
    // must not stay behind with them, holding the base's locks.
    if (mcnConexao && transacaoAberta(*mcnConexao)) {
        try {
            mcnConexao->session().rollbackTransaction();
        } catch (const dbengine::EngineError&) {
        }
    }
    mbEmTransacao = false;
}

bool cConexaoSQL::ConectarDbSQL(const QString& sStrConexao)
{
    if (mcnConexao->state() == ado::adStateOpen && sStrConexao == msStrConexaoAtual)
        return true;
    try {
        if (mcnConexao->state() == ado::adStateOpen) {
            // Another base: the open connection goes, and with it its transaction and the
            // commands prepared on it.
            sbDescartarTransacao();
            mcnConexao = std::make_shared<ado::Connection>();
            mcolComandos.clear();
        }
        msStrConexaoAtual = sStrConexao;
        mbConexaoOracle = conexaoOracle(sStrConexao);
        mcnConexao->clearErrors();
        mcnConexao->setConnectionTimeout(30);
        mcnConexao->setCursorLocation(ado::adUseClient);
        const QString conexao = regional::apara(sStrConexao).isEmpty() ? fnStrConexaoRegistro() : sStrConexao;
        mcnConexao->open(conexao, QString(), QString());
        mcnConexao->setCommandTimeout(0);
        return true;
    } catch (const RunTimeError& erro) {
        throw fnMapearErro(OperacaoConexao::ConectarDbSQL, erro, mcnConexao->errors());
    }
}

ado::RecordsetPtr cConexaoSQL::ExecutarSpSQL(const QString& sComando, const QString& sStrConexao)
{
    try {
        mcnConexao->clearErrors();
        ConectarDbSQL(sStrConexao);
        return ExecutarCommandSQL(sComando, sStrConexao);
    } catch (const RunTimeError& erro) {
        throw fnMapearErro(OperacaoConexao::ExecutarSpSQL, erro, mcnConexao->errors());
    }
}

ado::RecordsetPtr cConexaoSQL::ExecutarTransacaoSQL(const QStringList& cComandos, const QString& sStrConexao)
{
    // Inside the caller's transaction the commands are a part of it that goes back whole
    // when one of them fails, so that the caller, who commits or rolls back the rest, never
    // keeps some of them.
    bool transacaoPropria = false;
    bool parte = false;
    try {
        mcnConexao->clearErrors();
        ConectarDbSQL(sStrConexao);
        if (StatusTransaction()) {
            BeginPart();
            parte = true;
        } else {
            BeginTransaction();
            transacaoPropria = true;
        }
        ado::RecordsetPtr resultado;
        for (const QString& comando : cComandos)
            resultado = ExecutarCommandSQL(comando, sStrConexao);
        if (transacaoPropria)
            CommitTransaction();
        else
            EndPart();
        return resultado;
    } catch (const RunTimeError& erro) {
        const ado::Errors lista = mcnConexao->errors();
        if ((transacaoPropria || parte) && StatusTransaction()) {
            try {
                if (transacaoPropria)
                    RollbackTransaction();
                else
                    UndoPart();
            } catch (const RunTimeError&) {
                // the failure being reported is the command's, not the rollback's
            }
        }
        throw fnMapearErro(OperacaoConexao::ExecutarTransacaoSQL, erro, lista);
    }
}

ado::RecordsetPtr cConexaoSQL::ExecutarCommandSQL(const QString& sComando, const QString& sStrConexao)
{
    const QStringView nome = nomeDoComando(sComando);
    QString texto;
    try {
        mcnConexao->clearErrors();
        ConectarDbSQL(sStrConexao);

        texto = semNulos(regional::apara(fnTraduzirComando(regional::apara(sComando), sStrConexao)));
        mcnConexao->setCommandTimeout(0);
        ado::Command comando;
        comando.setCommandTimeout(0);
        comando.setActiveConnection(mcnConexao);
        comando.setCommandText(mbConexaoOracle && !fnEhInstrucaoSQL(texto) ? fnChamadaOracle(texto) : texto);

        const bool procedimento = contemExecute(sComando)
            && !sComando.contains(QLatin1String("INSERT"), Qt::CaseInsensitive)
            && !sComando.contains(QLatin1String("UPDATE"), Qt::CaseInsensitive)
            && !sComando.contains(QLatin1String("DELETE"), Qt::CaseInsensitive);
        comando.setCommandType(procedimento ? ado::adCmdStoredProc : ado::adCmdText);

        if (gbStartLog) {
            sbConhecerSenhas(texto);
            sbGravarLogComando(nome.toString(), texto, true);
        }

        mvRecordsAffected = QVariant();
        return comando.execute(&mvRecordsAffected, ado::adOptionUnspecified);
    } catch (const RunTimeError& erro) {
        const ado::Errors lista = mcnConexao->errors();
        sbConhecerSenhas(texto);
        sbGravarLogErro(kLogErro, nome.toString(), texto, erro, true);
        throw fnMapearErro(OperacaoConexao::ExecutarCommandSQL, erro, lista);
    }
}

ado::RecordsetPtr cConexaoSQL::ExecutarQuerySQL(const QString& sComando, const QString& sStrConexao)
{
    try {
        mcnConexao->clearErrors();
        ConectarDbSQL(sStrConexao);
        ado::Command comando;
        comando.setCommandText(sComando);
        comando.setCommandTimeout(0);
        comando.setActiveConnection(mcnConexao);
        comando.setCommandType(ado::adCmdText);
        return comando.execute(nullptr, ado::adOptionUnspecified);
    } catch (const RunTimeError& erro) {
        throw fnMapearErro(OperacaoConexao::ExecutarQuerySQL, erro, mcnConexao->errors());
    }
}

void cConexaoSQL::ExecutarSQL(const QString& sComando, const QString& sStrConexao)
{
    const QString texto = regional::apara(sComando);
    const QStringView nome = nomeDoComando(texto);
    try {
        mcnConexao->clearErrors();
        ConectarDbSQL(sStrConexao);

        const qsizetype branco = texto.indexOf(QLatin1Char(' '));
        if (branco < 0)
            throw RunTimeError(5, QStringLiteral("cConexaoSQL.ExecutarSQL"),
                               QStringLiteral("Comando sem argumentos: %1").arg(texto));
        // The same splitting as every other command: a comma inside a quoted text is part of it.
        const ArgumentosDoTexto argumentos = fnArgumentosDoTexto(QStringView(texto).sliced(branco + 1));

        ComandoPreparado& preparado
            = fnComandoPreparado(QStringView(texto).first(branco + 1), int(argumentos.size()), sStrConexao);
        // Fewer arguments than the prepared command's parameters: the rest would keep the
        // previous call's values, so the call is refused as the server refuses a missing one.
        const std::size_t parametros = preparado.comando->parameters().size();
        if (std::size_t(argumentos.size()) < parametros)
            mcnConexao->raise(dbengine::faultError(dbengine::Fault::ParameterNotSupplied, mcnConexao->session().dialect(),
                                                   {QString::number(argumentos.size() + 1)}));
        for (qsizetype i = 0; i < argumentos.size(); ++i)
            sbPreencherParametro(preparado.comando->parameter(int(i)), argumentos[i]);

        if (gbStartLog) {
            sbConhecerSenhasPreparado(nome.toString(), *preparado.comando);
            sbGravarLogComando(nome.toString(), preparado.texto, true);
        }

        mvRecordsAffected = QVariant();
        preparado.comando->execute(&mvRecordsAffected, ado::adExecuteNoRecords);
    } catch (const RunTimeError& erro) {
        const ado::Errors lista = mcnConexao->errors();
        if (ComandoPreparado* preparado = fnColecaoObterComando(nome))
            sbConhecerSenhasPreparado(nome.toString(), *preparado->comando);
        sbGravarLogErro(kLogErro, nome.toString(), texto, erro, true);
        throw fnMapearErro(OperacaoConexao::ExecutarSQL, erro, lista);
    }
}

cConexaoSQL::ComandoPreparado& cConexaoSQL::fnComandoPreparado(QStringView sNomeDoTexto, int iArgumentos,
                                                               const QString& sStrConexao)
{
    if (ComandoPreparado* existente = fnColecaoObterComando(sNomeDoTexto))
        return *existente;
    const QString sNome = sNomeDoTexto.toString();

    QStringList marcas;
    for (int i = 0; i < iArgumentos; ++i)
        marcas << QStringLiteral(" ?");
    const QString marcadores = marcas.join(QLatin1Char(','));

    bool achou = false;
    QString texto;
    try {
        texto = lerTemplate(sNome, sStrConexao, achou);
    } catch (const RunTimeError& erro) {
        throw fnMapearErro(OperacaoConexao::GetTemplate, erro, mcnConexao->errors());
    }
    texto = semNulos(achou ? texto : sNome + marcadores);

    auto comando = std::make_shared<ado::Command>();
    comando->setActiveConnection(mcnConexao);
    comando->setCommandType(ado::adCmdText);
    comando->setPrepared(true);
    comando->setCommandTimeout(0);
    comando->setCommandText(mbConexaoOracle && !fnEhInstrucaoSQL(texto)
                                ? fnChamadaOraclePreparada(texto, marcadores)
                                : texto);
    sbColecaoAdicionarComando(sNome, ComandoPreparado{comando, texto});
    return *fnColecaoObterComando(sNome);
}

namespace {

// The text filled with blanks up to the parameter's size, as QString::leftJustified fills
// it, made in one piece.
QString textoAjustado(QStringView valor, int tamanho)
{
    QString texto;
    texto.reserve(std::max<qsizetype>(valor.size(), tamanho));
    texto.append(valor);
    if (texto.size() < tamanho)
        texto.resize(tamanho, QLatin1Char(' '));
    return texto;
}

} // namespace

void cConexaoSQL::sbPreencherParametro(ado::Parameter& parametro, QStringView sArgumento)
{
    // The literal is read where it stands; a copy is made only of a text with a doubled
    // quote, or where the parameter keeps a text.
    bool dobradas = false;
    QStringView valor = fnLiteralDoArgumento(sArgumento, &dobradas);
    QString semDobradas;
    if (dobradas) {
        semDobradas = valor.toString();
        semDobradas.replace(QLatin1String("''"), QLatin1String("'"));
        valor = semDobradas;
    }
    if (valor.size() == 4 && valor.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        parametro.value = QVariant();
        return;
    }
    switch (parametro.type) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adSingle:
    case ado::adDouble:
    case ado::adCurrency:
    case ado::adDecimal:
    case ado::adTinyInt:
    case ado::adBigInt:
    case ado::adNumeric:
        parametro.value = fnValorNumerico(valor);
        break;
    case ado::adDate:
    case ado::adDBDate:
    case ado::adDBTime:
    case ado::adDBTimeStamp: {
        const QDateTime momento = dataDoTexto(valor);
        if (!momento.isValid())
            throw RunTimeError(13, QStringLiteral("cConexaoSQL.ExecutarSQL"),
                               QStringLiteral("Type mismatch: \"%1\" não é uma data").arg(valor));
        parametro.value = momento;
        break;
    }
    case ado::adChar:
        // A text longer than its parameter goes as it is: the database refuses it (8152),
        // as it refuses the same call run through ExecutarSpSQL, instead of storing it cut.
        parametro.value = textoAjustado(valor, parametro.size);
        break;
    default:
        parametro.value = dobradas ? semDobradas : valor.toString();
    }
}

QString cConexaoSQL::fnTraduzirComando(const QString& sComando, const QString& sStrConexao)
{
    if (sComando.isEmpty())
        return {};
    QStringView nome = sComando;
    ArgumentosDoTexto argumentos;
    const qsizetype branco = sComando.indexOf(QLatin1Char(' '));
    if (branco >= 0) {
        nome = nome.first(branco + 1);
        argumentos = fnArgumentosDoTexto(QStringView(sComando).sliced(branco + 1));
    }

    QHash<QString, QString>& templates = templatesDaConexao(sStrConexao);
    QString modelo;
    if (!fnColecaoObterTexto(templates, nome, modelo)) {
        const QString sNome = nome.toString();
        modelo = getTemplate(sNome, sStrConexao);
        sbColecaoAdicionar(templates, sNome, modelo);
    }
    if (branco < 0)
        return fnAplicarParametros(modelo, nullptr);
    return fnAplicarParametros(modelo, argumentos);
}

QHash<QString, QString>& cConexaoSQL::templatesDaConexao(const QString& sStrConexao)
{
    // A run sends every command with the same string: its hash is taken once, not per command.
    if (!mpTemplatesAtuais || sStrConexao != msConexaoTemplates) {
        mpTemplatesAtuais = &mcolTemplates[sStrConexao];
        msConexaoTemplates = sStrConexao;
    }
    return *mpTemplatesAtuais;
}

namespace {

// The name without the blanks at its ends.
QStringView semBrancosNasPontas(QStringView sChave)
{
    qsizetype inicio = 0;
    qsizetype fim = sChave.size();
    while (inicio < fim && sChave[inicio] == u' ')
        ++inicio;
    while (fim > inicio && sChave[fim - 1] == u' ')
        --fim;
    return sChave.mid(inicio, fim - inicio);
}

// Writes an ASCII name in upper case into `destino`; false at its first other character.
bool maiusculasAscii(QStringView nome, QChar* destino)
{
    for (const QChar letra : nome) {
        const char16_t c = letra.unicode();
        if (c >= 0x80)
            return false;
        *destino++ = QChar(c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c);
    }
    return true;
}

// A key of the caches: the name without the blanks at its ends, in upper case. Made in one
// pass for an ASCII name, as every command's is (each command looks its name up).
QString chaveDaColecao(QStringView sChave)
{
    const QStringView nome = semBrancosNasPontas(sChave);
    QString chave(nome.size(), Qt::Uninitialized);
    return maiusculasAscii(nome, chave.data()) ? chave : regional::apara(sChave.toString()).toUpper();
}

// The key of a look-up, written into `espaco` when the name is short and ASCII: a look-up
// needs no key of its own on the heap. The text returned lives as long as `espaco`.
using EspacoDaChave = QVarLengthArray<QChar, 64>;
QString chaveDeBusca(QStringView sChave, EspacoDaChave& espaco)
{
    const QStringView nome = semBrancosNasPontas(sChave);
    if (nome.size() > espaco.capacity())
        return chaveDaColecao(sChave);
    espaco.resize(nome.size());
    if (!maiusculasAscii(nome, espaco.data()))
        return chaveDaColecao(sChave);
    return QString::fromRawData(espaco.constData(), espaco.size());
}

} // namespace

// The caches: keys are trimmed and compared without regard to case; a key already there
// keeps its first entry.
void cConexaoSQL::sbColecaoAdicionar(QHash<QString, QString>& colecao, const QString& sChave, const QString& sTexto)
{
    const QString chave = chaveDaColecao(sChave);
    if (!colecao.contains(chave))
        colecao.insert(chave, sTexto);
}

bool cConexaoSQL::fnColecaoObterTexto(const QHash<QString, QString>& colecao, QStringView sChave, QString& sTexto)
{
    EspacoDaChave espaco;
    const auto achado = colecao.constFind(chaveDeBusca(sChave, espaco));
    if (achado == colecao.constEnd())
        return false;
    sTexto = *achado;
    return true;
}

cConexaoSQL::ComandoPreparado* cConexaoSQL::fnColecaoObterComando(QStringView sChave)
{
    EspacoDaChave espaco;
    const auto achado = mcolComandos.find(chaveDeBusca(sChave, espaco));
    return achado == mcolComandos.end() ? nullptr : &*achado;
}

void cConexaoSQL::sbColecaoAdicionarComando(const QString& sChave, ComandoPreparado comando)
{
    const QString chave = chaveDaColecao(sChave);
    if (!mcolComandos.contains(chave))
        mcolComandos.insert(chave, std::move(comando));
}

QString cConexaoSQL::getTemplate(const QString& sNome, const QString& sStrConexao)
{
    try {
        bool achou = false;
        return lerTemplate(sNome, sStrConexao, achou);
    } catch (const RunTimeError& erro) {
        throw fnMapearErro(OperacaoConexao::GetTemplate, erro, mcnConexao->errors());
    }
}

QString cConexaoSQL::lerTemplate(const QString& sNome, const QString& sStrConexao, bool& bAchou)
{
    // The lookup runs on a connection of its own, to the same base as the commands: the
    // machine's fallback connection when the string is blank.
    const QString conexao = regional::apara(sStrConexao).isEmpty() ? fnStrConexaoRegistro() : sStrConexao;
    const QString maiuscula = conexao.toUpper();

    QString versao = valorNaConexao(maiuscula, QStringLiteral("VERSAO"), 7);
    if (versao.isNull())
        versao = QStringLiteral("0.00");
    const QString inicioLog = valorNaConexao(maiuscula, QStringLiteral("STARTLOG"), 9);
    if (!inicioLog.isNull())
        gbStartLog = inicioLog != QLatin1String("0");
    const QString tipo = tipoDeBanco(maiuscula);

    const QString consulta = QStringLiteral("SELECT  NOME_FISICO FROM FJX_TEMPLATES WHERE ALIAS = ")
        + aspasSql(regional::apara(sNome).toUpper()) + QStringLiteral(" AND BANCO  = ") + aspasSql(tipo)
        + QStringLiteral(" AND VERSAO = ") + aspasSql(regional::apara(versao).toUpper());

    auto consultaConexao = std::make_shared<ado::Connection>();
    consultaConexao->open(conexao);
    ado::Command leitura;
    leitura.setActiveConnection(consultaConexao);
    leitura.setCommandText(consulta);
    const ado::RecordsetPtr linhas = leitura.execute();

    bAchou = linhas->isOpen() && !linhas->eof();
    if (!bAchou)
        return sNome;
    QString texto = linhas->field(0).toString();
    if (tipo == QLatin1String("ORACLE")) {
        texto = texto.toUpper();
        texto.replace(QLatin1String("#NTOP#"), QLatin1String("#ORNTOP#"));
    }
    return texto;
}

void cConexaoSQL::sbConhecerSenhas(const QString& sTexto)
{
    const QString procedimento = fnProcedimentoDoComando(sTexto);
    if (procedimento.isEmpty() || mcnConexao->state() != ado::adStateOpen)
        return;
    if (!fnSenhasConhecidas(procedimento)) {
        QList<int> senhas;
        try {
            const auto parametros = mcnConexao->session().procedureParameters(procedimento);
            for (std::size_t i = 0; i < parametros.size(); ++i) {
                if (fnParametroDeSenha(parametros[i].name))
                    senhas << int(i);
            }
        } catch (...) {
            return; // not a procedure the base knows: its arguments stay masked
        }
        sbRegistrarSenhas(procedimento, senhas);
    }
}

void cConexaoSQL::sbConhecerSenhasPreparado(const QString& sNomeLogico, ado::Command& comando)
{
    if (fnSenhasConhecidas(sNomeLogico) || mcnConexao->state() != ado::adStateOpen)
        return;
    QList<int> senhas;
    try {
        const auto& parametros = comando.parameters();
        for (std::size_t i = 0; i < parametros.size(); ++i) {
            if (fnParametroDeSenha(parametros[i].name))
                senhas << int(i);
        }
    } catch (...) {
        return;
    }
    // The caller's arguments go to the parameters in order, so the positions hold for the
    // logical name that the error log shows.
    sbRegistrarSenhas(sNomeLogico, senhas);
}
