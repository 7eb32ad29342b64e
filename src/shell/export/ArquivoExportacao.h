#pragma once

#include "platform/ado/Recordset.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace userfile {
class Replacement;
}

// The export file every list form writes: a header line of labels, then one line per row
// of the list's result set from its first row, one field per column on every line (empty
// values included), ";" between fields, CR LF after each line, in the export files' code
// page (fnTextoExportacao). Quotes and ";" inside values are written as they stand.
enum class FormaExportacao {
    Aspas,         // labels and fields in double quotes, each field the value's text
    AspasAparadas, // the same, each value trimmed first (transaction and adjustment lists)
    Tipada,        // labels bare; numbers and dates bare, dates "DD/MM/YYYY HH:MM:SS",
                   // texts in quotes; a Null text "", a Null number or date nothing
};

struct ColunaExportacao {
    QString rotulo; // the label in the header
    QString campo;  // the result set's field
    // When set, gives the field's text from the current row in place of the field's own
    // text (a code written as its description, a value looked up per row).
    std::function<QString(const ado::Recordset&)> valor = {};
    // An amount of money: written rounded to the cent, as the grid shows it. A sum or a
    // difference of amounts carries the floating point's noise below the cent (a zero
    // difference read as -1,13686837721616E-13), which the file must not.
    bool dinheiro = false;
};

// Writes the export file of a list to caminho (an existing file is replaced without
// asking) through sbExecutaExportacao, which shows the outcome. Leaves the result set after
// its last row.
//
// In the quoted forms the columns are written in the order given. In the typed form the
// columns are the result set's fields that have a label here, in the result set's order,
// and the header is written just before the first data line.
void sbGravaArquivoExportacao(const QString& caminho, ado::Recordset& rs,
                              const std::vector<ColunaExportacao>& colunas, FormaExportacao forma);

// The export button of a list form whole: "Não há nenhum registro selecionado!" when the
// list has no row; else the export dialog captioned "Exportação - " + nomeLista, and the
// file written to the path chosen there (nothing when the user cancelled).
void sbExportaLista(ado::Recordset& rs, const QString& nomeLista, const std::vector<ColunaExportacao>& colunas,
                    FormaExportacao forma);

// The code page of every export file of the program, the 8-bit Windows code page
// (Windows-1252), which the spreadsheets of the users read: each character as its byte,
// control characters as they stand, and a character the code page does not have as one "?".
QByteArray fnTextoExportacao(QStringView texto);

// The export file being written, for a list whose lines are made elsewhere (the
// transaction list writes its own 68 columns, in fnTextoExportacao's bytes). The file named
// is replaced as every file of the user is (userfile::Replacement): only at fecha(), whole,
// keeping what the user set on it; destroyed before (a failure, a cancel), it leaves the
// file of that name as it was and nothing beside it. A file that cannot be written raises
// run-time error 70 (in use, write-protected), 75 (access refused) or 76 (folder missing),
// or 57 "Não foi possível gravar <file>: <cause>" for one that refuses otherwise (a FIFO
// nobody reads, refused at once; a file of the database); a failed write raises 57 (device)
// or 61 (disk full). Each line first asks `segue` whether to go on: false raises the cancel
// error.
class ArquivoExportacao {
public:
    explicit ArquivoExportacao(const QString& caminho, std::function<bool()> segue = {});
    ~ArquivoExportacao();
    ArquivoExportacao(const ArquivoExportacao&) = delete;
    ArquivoExportacao& operator=(const ArquivoExportacao&) = delete;

    // The bytes of one line, then CR LF.
    void linha(const QByteArray& bytes);
    void fecha();

private:
    QString m_caminho;
    std::unique_ptr<userfile::Replacement> m_arquivo;
    std::function<bool()> m_segue;
};

// Writes an export file under the progress window (ProgressoConsulta, "Exportando...") and
// shows its outcome: "Exportação concluída!" after escreve returned; for a cancel, the
// notice "Exportação cancelada." with "Arquivo não foi gerado!" (no file left); one of the
// three file-access warnings when the file failed, or the error box of export procedures
// for any other error (a value or a look-up that failed). Raises nothing; a file that
// failed is not left half written.
void sbExecutaExportacao(const QString& caminho, const std::function<void(ArquivoExportacao&)>& escreve);
