#pragma once

#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// What the forms of the processed files and of their discard log hand to each other.

// The processed file: origin code, store, movement date with its time of day, file
// sequence and processing sequence, always sent to the database in this order. Set by the
// processed-files inquiry (its selected row, or cleared before the log filter opens) and by
// the discard-log list (the selected record's file).
extern QString gsAProcOrigem;
extern qint32 glAProcLoja;
extern QDateTime gdAProcDataMov;
extern qint32 glAProcSeqArquivo;
extern qint32 glAProcSeqProc;
// The record of the discard log whose detail opens next: its sequence within its source.
extern qint32 glDescSequencial;

// The zero date the key is cleared to (30/12/1899 00:00:00).
QDateTime fnDataZero();
// Clears the processed-file key: empty origin, zeros, the zero date.
void sbLimpaChaveArqProc();
// The five key values as the arguments of a command: the origin quoted, the numbers bare,
// the date as 'DD/MM/YYYY HH:MM:SS'.
QString fnArgumentosArqProc();

// The log hand-over: per log source a flag (its tab shows in the list) and a result set.
// The form that fills it owns the result sets and releases them when the list returns.
enum class FonteLog { Erros = 0, Transacoes = 1, Previsoes = 2, Ajustes = 3, Recebimentos = 4 };
inline constexpr int kFontesLog = 5;

extern bool gbLogErros, gbLogTransacoes, gbLogPrevisoes, gbLogAjustes, gbLogRecebimentos;
extern ado::RecordsetPtr grsLogErros, grsLogTransacoes, grsLogPrevisoes, grsLogAjustes, grsLogRecebimentos;

bool& fnFlagLog(FonteLog fonte);
ado::RecordsetPtr& fnRecordsetLog(FonteLog fonte);
// Closes the five result sets and sets them to none; the flags keep their values.
void sbLiberaLog();

// Releases the log hand-over when it leaves scope, whatever the way out: the openers hold
// one while the list is open.
class LiberaLogAoSair {
public:
    LiberaLogAoSair() = default;
    ~LiberaLogAoSair() { sbLiberaLog(); }
    LiberaLogAoSair(const LiberaLogAoSair&) = delete;
    LiberaLogAoSair& operator=(const LiberaLogAoSair&) = delete;
};
