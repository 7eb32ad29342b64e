/*
 * Holds the processed-file key and the discard-log hand-over as globals that the forms set before
 * opening one another. Helpers clear the key, turn it into command arguments and release the log
 * result sets. FonteLog picks each log source's own flag and result set, so code can walk the
 * sources by number.
 */
#include "files/SelecaoArqProc.h"

#include "shell/data/ConfigConexao.h"
#include "shell/regional/Regional.h"

QString gsAProcOrigem;
qint32 glAProcLoja = 0;
QDateTime gdAProcDataMov;
qint32 glAProcSeqArquivo = 0;
qint32 glAProcSeqProc = 0;
qint32 glDescSequencial = 0;

bool gbLogErros = false, gbLogTransacoes = false, gbLogPrevisoes = false, gbLogAjustes = false, gbLogRecebimentos = false;
ado::RecordsetPtr grsLogErros, grsLogTransacoes, grsLogPrevisoes, grsLogAjustes, grsLogRecebimentos;

QDateTime fnDataZero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

void sbLimpaChaveArqProc()
{
    gsAProcOrigem.clear();
    glAProcLoja = 0;
    gdAProcDataMov = fnDataZero();
    glAProcSeqArquivo = 0;
    glAProcSeqProc = 0;
}

QString fnArgumentosArqProc()
{
    return fnAspas(gsAProcOrigem) + QStringLiteral(", ") + QString::number(glAProcLoja) + QStringLiteral(", ")
        + fnAspas(regional::formatDate(gdAProcDataMov, QStringLiteral("DD/MM/YYYY HH:MM:SS"))) + QStringLiteral(", ")
        + QString::number(glAProcSeqArquivo) + QStringLiteral(", ") + QString::number(glAProcSeqProc);
}

// Recebimentos, and any value outside the five sources, falls through to the last flag.
// fnRecordsetLog maps in the same way, so a source's flag and result set always pair up.
bool& fnFlagLog(FonteLog fonte)
{
    switch (fonte) {
    case FonteLog::Erros: return gbLogErros;
    case FonteLog::Transacoes: return gbLogTransacoes;
    case FonteLog::Previsoes: return gbLogPrevisoes;
    case FonteLog::Ajustes: return gbLogAjustes;
    case FonteLog::Recebimentos: break;
    }
    return gbLogRecebimentos;
}

ado::RecordsetPtr& fnRecordsetLog(FonteLog fonte)
{
    switch (fonte) {
    case FonteLog::Erros: return grsLogErros;
    case FonteLog::Transacoes: return grsLogTransacoes;
    case FonteLog::Previsoes: return grsLogPrevisoes;
    case FonteLog::Ajustes: return grsLogAjustes;
    case FonteLog::Recebimentos: break;
    }
    return grsLogRecebimentos;
}

void sbLiberaLog()
{
    // Counts 0 to kFontesLog - 1 and casts each count to FonteLog. This relies on the enum running
    // from 0 to 4 with no gaps.
    for (int f = 0; f < kFontesLog; ++f) {
        ado::RecordsetPtr& rs = fnRecordsetLog(FonteLog(f));
        if (rs && rs->isOpen())
            rs->close();
        // Resetting the shared pointer after closing leaves no stale set for the next opener to
        // find.
        rs.reset();
    }
}
