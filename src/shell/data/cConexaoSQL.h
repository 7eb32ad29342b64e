#pragma once

#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// The command log switch: set from a connection string's STARTLOG key whenever a template is
// read (any value but "0" switches it on); while on, every translated or prepared command is
// appended to the day's log.
extern bool gbStartLog;

// The connection class: every form reaches the database through an object of it. An object
// owns one connection and opens it, or opens it again, whenever a command arrives with
// another connection string than the one it is open with (a blank string means the machine's
// fallback connection). Commands follow the command-text convention: a name, a blank and the
// comma-separated literal arguments, texts quoted with fnAspas.
//
// Every database error leaves as run-time error -2147171504, whose description is the native
// number, ";" and the database's text (a procedure's own message, native 50000, alone).
class cConexaoSQL {
public:
    // Reads the machine's fallback connection parameters (sbLerRegistry).
    cConexaoSQL();
    ~cConexaoSQL();
    cConexaoSQL(const cConexaoSQL&) = delete;
    cConexaoSQL& operator=(const cConexaoSQL&) = delete;

    // 0 closed, 1 open.
    QVariant StatusConexao() const;
    // Rows the last ExecutarCommandSQL / ExecutarSQL changed; empty (counts as 0) after a failure.
    QVariant RecordsAffected() const;
    // Whether a transaction is open; False whenever the connection is not open.
    bool StatusTransaction();

    // On the connection as it stands: they do not connect and raise the layer's own errors
    // unmapped. A caller's transaction spans the commands that pass the same connection string.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction();
    // A part of the open transaction that can be undone alone, the rest kept: each item of
    // a run that goes back whole when the run does.
    void BeginPart();
    void EndPart();
    void UndoPart();

    // Appends the bytes to the field of the first row of the table that the filter selects, on
    // the machine's fallback connection.
    bool SaveBinaryField(const QString& sTabela, const QString& sCampo, const QString& sSQLFiltro,
                         const QByteArray& bBinaryVal);

    // The commands in order as one unit (in a transaction of its own unless one is open);
    // the last command's recordset, null for an empty list.
    ado::RecordsetPtr ExecutarTransacaoSQL(const QStringList& cComandos, const QString& sStrConexao);
    // One command, translated through the templates; its recordset (closed when no rows).
    ado::RecordsetPtr ExecutarSpSQL(const QString& sComando, const QString& sStrConexao);
    // One write as a prepared command with typed parameters; the row count in RecordsAffected.
    void ExecutarSQL(const QString& sComando, const QString& sStrConexao);
    // The worker of ExecutarSpSQL.
    ado::RecordsetPtr ExecutarCommandSQL(const QString& sComando, const QString& sStrConexao);
    // SQL text exactly as given: no template, no log.
    ado::RecordsetPtr ExecutarQuerySQL(const QString& sComando, const QString& sStrConexao);
    // Opens the connection for the string unless it is open with it already.
    bool ConectarDbSQL(const QString& sStrConexao);

private:
    struct ComandoPreparado {
        ado::CommandPtr comando;
        QString texto; // the text it was prepared from, for the command log
    };

    QString fnTraduzirComando(const QString& sComando, const QString& sStrConexao);
    QHash<QString, QString>& templatesDaConexao(const QString& sStrConexao);
    QString getTemplate(const QString& sNome, const QString& sStrConexao);
    QString lerTemplate(const QString& sNome, const QString& sStrConexao, bool& bAchou);
    ComandoPreparado& fnComandoPreparado(QStringView sNome, int iArgumentos, const QString& sStrConexao);
    static void sbPreencherParametro(ado::Parameter& parametro, QStringView sArgumento);
    static void sbColecaoAdicionar(QHash<QString, QString>& colecao, const QString& sChave, const QString& sTexto);
    static bool fnColecaoObterTexto(const QHash<QString, QString>& colecao, QStringView sChave, QString& sTexto);
    ComandoPreparado* fnColecaoObterComando(QStringView sChave);
    void sbColecaoAdicionarComando(const QString& sChave, ComandoPreparado comando);
    QString fnStrConexaoRegistro() const;
    void sbDescartarTransacao();
    void sbConhecerSenhas(const QString& sTexto);
    void sbConhecerSenhasPreparado(const QString& sNomeLogico, ado::Command& comando);

    ado::ConnectionPtr mcnConexao;
    QString msStrConexaoAtual;
    // The string names an Oracle base: read once when the connection opens, since a
    // command's text takes Oracle's call form on such a base (the search over the whole
    // string cost more than the rest of a command).
    bool mbConexaoOracle = false;
    bool mbEmTransacao = false;
    QVariant mvRecordsAffected;
    // Templates per connection string, then per upper-cased command name: a template read on
    // one base never serves another.
    QHash<QString, QHash<QString, QString>> mcolTemplates;
    // The templates of the string the last command came with; null until one came.
    QHash<QString, QString>* mpTemplatesAtuais = nullptr;
    QString msConexaoTemplates;
    // Prepared commands of the open connection, per upper-cased command name: they belong to
    // the connection they were prepared on and go with it.
    QHash<QString, ComandoPreparado> mcolComandos;
};

// The program's connection object, created by the entry routine and kept for the whole run.
extern std::unique_ptr<cConexaoSQL> goConexao;
