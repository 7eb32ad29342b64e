/*
 * Keeps one replaceable end-of-program handler. sbEncerraPrograma calls it when set, otherwise
 * leaves the Qt event loop with code 0.
 */
#include "shell/EndProgram.h"

#include <QCoreApplication>

namespace {
std::function<void()>& encerramento()
{
    static std::function<void()> handler;
    return handler;
}
} // namespace

void sbEncerraPrograma()
{
    if (encerramento())
        encerramento()();
    else
        QCoreApplication::exit(0);
}

void sbDefineEncerramento(std::function<void()> handler)
{
    encerramento() = std::move(handler);
}
