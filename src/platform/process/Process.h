#pragma once

#include <QString>
#include <QStringList>

// Starting another program: its path and its arguments as a list, handed to the system as
// they are. No shell reads them, so a blank or a quote inside a value never splits it or
// adds an argument. The program runs on its own; nobody waits for it.
namespace processo {

struct Inicio {
    bool iniciado = false;
    qint64 pid = 0;
    QString erro; // why it did not start
};

// Whether the path names an existing file that may be run.
bool executavel(const QString& caminho);

// Starts the program detached.
Inicio inicia(const QString& programa, const QStringList& argumentos);

} // namespace processo
