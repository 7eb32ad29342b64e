#include "platform/ui/ComboNames.h"
#include "platform/ui/ListedFiles.h"
#include "support/TelaX.h"
#include "support/TelaTeste.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs with a real QApplication on the offscreen platform, so forms
// can be built, shown and driven without a display. Its screen is a full-HD desktop (the
// platform's own is 800 pixels square, narrower than any screen the program meets), so a
// window sizes itself as it does for a user; a test that needs another screen runs its
// program again with the size in QUOVEN_TELA_TESTE (support/TelaTeste.h).
int main(int argc, char** argv)
{
    const QSize tamanho = fnTamanhoTelaPedido();
    QTemporaryDir pasta;
    QFile tela(pasta.filePath(QStringLiteral("tela.json")));
    if (!pasta.isValid() || !tela.open(QIODevice::WriteOnly)) {
        fprintf(stderr, "cannot write the offscreen screen's settings in %s\n", qPrintable(pasta.path()));
        return 1;
    }
    tela.write(QStringLiteral(R"({ "screens": [ { "name": "tela", "x": 0, "y": 0, "width": %1, "height": %2,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })")
                   .arg(tamanho.width())
                   .arg(tamanho.height())
                   .toUtf8());
    tela.close();
    // A test run again on an X display keeps it (support/TelaX.h).
    if (!TelaX::ehPrograma())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(tela.fileName()));
    QApplication app(argc, argv);
    // As the program's own start does.
    ui::keepListedFilesClosed();
    ui::nameCombosByLabel();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
