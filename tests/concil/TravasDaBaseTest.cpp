// The locks the client's connection holds on its database while the user works: no save
// dialog, folder picker or print dialog that shows the database's folder, no export or
// print refused by the database's name and no print takes them, so that `quoven-db init
// --replace` and `upgrade` still see the database in use and refuse it.

#include "concil/ConcilFixture.h"
#include "concil/frmConcilCons.h"
#include "platform/report/ReportPreview.h"
#include "reports/frmRelatOpts.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "support/TelaX.h"
#include "support/TravasDoProcesso.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lets the events run until `feito` or 20 seconds.
template <class Condicao>
bool espera(Condicao feito)
{
    const QDeadlineTimer prazo(20000);
    while (!feito() && !prazo.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return feito();
}

// Does what opens `pasta` in the model of a list of files and waits until the model listed
// it: every file there has then been given its icon and its type.
bool listaPasta(QAbstractItemModel* modelo, const QString& pasta, const std::function<void()>& abre)
{
    auto* arquivos = qobject_cast<QFileSystemModel*>(modelo);
    if (!arquivos) {
        ADD_FAILURE() << "no list of files";
        return false;
    }
    const QString alvo = QFileInfo(pasta).canonicalFilePath();
    bool listada = false;
    const QMetaObject::Connection ligacao = QObject::connect(arquivos, &QFileSystemModel::directoryLoaded, [&](const QString& lida) {
        listada = listada || QFileInfo(lida).canonicalFilePath() == alvo;
    });
    abre();
    const bool listou = espera([&] { return listada; });
    QObject::disconnect(ligacao);
    return listou;
}

// Types the path of a folder into a box that completes file names, a key at a time as a user
// does, letting the events run: at each "/" the completion lists the folder typed so far.
void digitaCaminho(QLineEdit* caixa, QAbstractItemModel* completados, const QString& caminho)
{
    auto* arquivos = qobject_cast<QFileSystemModel*>(completados);
    ASSERT_NE(arquivos, nullptr);
    QString listada;
    const QMetaObject::Connection ligacao =
        QObject::connect(arquivos, &QFileSystemModel::directoryLoaded, [&](const QString& pasta) { listada = pasta; });
    for (const QChar tecla : caminho) {
        listada.clear();
        QTest::keyClicks(caixa, QString(tecla));
        // A folder listed before is not listed again: a short wait then.
        const QDeadlineTimer prazo(tecla == u'/' ? 2000 : 0);
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (listada.isEmpty() && !prazo.hasExpired());
    }
    QObject::disconnect(ligacao);
}

// Answers "Sim" to a question of Qt's own (a box that does not go through the program's
// messages) while it lives, as the user would.
class SimAoQt {
public:
    SimAoQt()
    {
        QObject::connect(&m_relogio, &QTimer::timeout, [] {
            if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (QAbstractButton* sim = caixa->button(QMessageBox::Yes))
                    sim->click();
            }
        });
        m_relogio.start(20);
    }

private:
    QTimer m_relogio;
};

// Types `inicio` into a box that completes file names, waits for its list and picks `nome`
// from it, as the user does with the keys.
void escolheNaLista(QLineEdit* caixa, const QString& inicio, const QString& nome)
{
    QCompleter* completador = caixa->completer();
    ASSERT_NE(completador, nullptr);
    QTest::keyClicks(caixa, inicio);
    QAbstractItemView* lista = completador->popup();
    // The list as it stands once every key typed was heard: only names that begin so.
    QModelIndex escolhido;
    const bool listou = espera([&] {
        escolhido = {};
        if (!lista->isVisible())
            return false;
        for (int linha = 0; linha < lista->model()->rowCount(); ++linha) {
            const QModelIndex item = lista->model()->index(linha, 0);
            if (!item.data().toString().startsWith(inicio))
                return false;
            if (item.data().toString() == nome)
                escolhido = item;
        }
        return escolhido.isValid();
    });
    ASSERT_TRUE(listou) << nome.toStdString() << " is not on the list";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(escolhido).center());
}

void clicaBotao(QDialog& dialogo, QDialogButtonBox::StandardButton qual)
{
    auto* botoes = dialogo.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(botoes && botoes->button(qual)) << dialogo.objectName().toStdString();
    QTest::mouseClick(botoes->button(qual), Qt::LeftButton);
}

} // namespace

class TravasDaBaseTest : public ConcilFixture {
protected:
    void SetUp() override
    {
        ConcilFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("Relatorios")));
        const QString fonte = qEnvironmentVariable("QUOVEN_SOURCE_DIR") + QStringLiteral("/reports/REL_CR_CONCILIACAO.rpt");
        ASSERT_TRUE(QFile::copy(fonte, path("Relatorios/REL_CR_CONCILIACAO_SQL.rpt")));
    }

    // The user, logged in, prints the inquiry's report into the preview and saves it, prints it
    // and exports the inquiry's list, browsing the database's folder in every dialog on the
    // way, and writing once into that folder and once over the database: the client's locks
    // are the ones it held before after each step.
    void percorre()
    {
        entra(QStringLiteral("Raizu"));
        frmConcilCons* consulta = abreConsulta();
        ASSERT_TRUE(consulta);
        semPeriodos(consulta);
        const QStringList antes = travasDoProcesso();
        ASSERT_TRUE(travaEm(antes, databaseFile())) << antes.join('\n').toStdString();
        ASSERT_TRUE(travaEm(antes, databaseFile() + "-shm")) << antes.join('\n').toStdString();
        const QString dados = path("dados");
        const auto mesmasTravas = [&](const char* passo) { EXPECT_EQ(travasDoProcesso(), antes) << passo; };

        script.onModal([](QDialog& d) {
            auto& opcoes = static_cast<frmRelatOpts&>(d);
            opcoes.lstRelat->setCurrentRow(0);
            QTest::mouseClick(opcoes.cmdOK, Qt::LeftButton);
        });
        script.onModal([&](QDialog& d) {
            auto* preview = qobject_cast<ReportPreview*>(&d);
            ASSERT_NE(preview, nullptr);
            preview->waitUntilLaidOut();
            const auto clicaNaVisualizacao = [&](const char* botao) {
                QTest::mouseClick(preview->findChild<QToolButton*>(QLatin1String(botao)), Qt::LeftButton);
            };

            // "PDF": the user types the folder's name, goes into it and gives up.
            script.onModal([&](QDialog& dialogo) {
                auto* nome = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nome, nullptr);
                auto* modelo = dialogo.findChild<QFileSystemModel*>();
                EXPECT_TRUE(listaPasta(modelo, dados, [&] {
                    digitaCaminho(nome, modelo, dados + "/");
                    QTest::keyClick(nome, Qt::Key_Return);
                })) << "the dialog never listed the folder";
                clicaBotao(dialogo, QDialogButtonBox::Cancel);
            });
            clicaNaVisualizacao("cmdExportarPdf");
            mesmasTravas("the save dialog of the preview's PDF");

            // "Imprimir": the output file is typed up to the folder, which its completion
            // lists; then the database's name, and the button beside opens Qt's own file
            // dialog on it.
            script.onModal([&](QDialog& dialogo) {
                auto* arquivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
                ASSERT_TRUE(arquivo && arquivo->completer());
                arquivo->setFocus();
                arquivo->clear();
                QAbstractItemModel* completados = arquivo->completer()->model();
                EXPECT_TRUE(listaPasta(completados, dados, [&] { digitaCaminho(arquivo, completados, dados + "/"); }))
                    << "the output file's completion never listed the folder";
                arquivo->setText(databaseFile());
                bool procurou = false;
                QTimer::singleShot(0, [&] {
                    auto* procura = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    ASSERT_NE(procura, nullptr);
                    procurou = true;
                    EXPECT_TRUE(listaPasta(procura->findChild<QFileSystemModel*>(), dados, [] {}))
                        << "Qt's file dialog never listed the folder";
                    procura->reject();
                });
                QTest::mouseClick(dialogo.findChild<QToolButton*>(QStringLiteral("fileBrowser")), Qt::LeftButton);
                EXPECT_TRUE(procurou);
                clicaBotao(dialogo, QDialogButtonBox::Cancel);
            });
            clicaNaVisualizacao("cmdImprimir");
            mesmasTravas("the print dialog's output file and its file dialog");

            // A print into a file of the folder.
            script.onModal([&](QDialog& dialogo) {
                auto* arquivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
                ASSERT_NE(arquivo, nullptr);
                arquivo->setText(path("dados/relatorio.pdf"));
                clicaBotao(dialogo, QDialogButtonBox::Ok);
            });
            clicaNaVisualizacao("cmdImprimir");
            EXPECT_TRUE(QFileInfo(path("dados/relatorio.pdf")).size() > 0) << "printed";
            mesmasTravas("a print");

            // "Imprimir" into the database or its log's index, picked from the completion's
            // list or typed: refused at once, the print dialog kept open and the file never
            // opened (Qt's own check would open it before its question whether to write over it).
            for (const QString& nome : {QStringLiteral("quoven.db"), QStringLiteral("quoven.db-shm")}) {
                SCOPED_TRACE(nome.toStdString());
                const SimAoQt sim;
                script.onModal([&](QDialog& dialogo) {
                    auto* arquivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
                    ASSERT_TRUE(arquivo && arquivo->completer());
                    // The list of names is a window of its own, that a click on it reaches
                    // only while the dialog is the active window.
                    dialogo.activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
                    arquivo->setFocus();
                    arquivo->clear();
                    QAbstractItemModel* completados = arquivo->completer()->model();
                    EXPECT_TRUE(listaPasta(completados, dados, [&] { digitaCaminho(arquivo, completados, dados + "/"); }));
                    if (nome == QLatin1String("quoven.db"))
                        escolheNaLista(arquivo, QStringLiteral("quoven.d"), nome);
                    else
                        QTest::keyClicks(arquivo, nome);
                    EXPECT_EQ(arquivo->text(), dados + "/" + nome);
                    script.answer(ui::Answer::Ok);
                    clicaBotao(dialogo, QDialogButtonBox::Ok);
                    EXPECT_TRUE(script.lastBox().text.contains("Erro (31010): Não foi possível gravar " + dados + "/" + nome
                                                               + ": é um arquivo da base de dados em uso"))
                        << script.lastBox().text.toStdString();
                    EXPECT_TRUE(dialogo.isVisible()) << "the print dialog closed";
                    if (dialogo.isVisible())
                        clicaBotao(dialogo, QDialogButtonBox::Cancel);
                });
                clicaNaVisualizacao("cmdImprimir");
                mesmasTravas("the print dialog's output file naming the database");
            }

            // The preview's PDF over the database: refused.
            script.onModal([&](QDialog& dialogo) {
                static_cast<QFileDialog&>(dialogo).setOption(QFileDialog::DontConfirmOverwrite);
                dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(databaseFile());
                clicaBotao(dialogo, QDialogButtonBox::Save);
            });
            script.answer(ui::Answer::Ok);
            clicaNaVisualizacao("cmdExportarPdf");
            EXPECT_TRUE(script.lastBox().text.contains("é um arquivo da base de dados em uso")) << script.lastBox().text.toStdString();
            mesmasTravas("the preview's PDF refused by the database's name");
        });
        clica(consulta, "cmdImprime");

        // The list's export: the folder picker opened on the folder, then the database's name.
        script.onModal([&](QDialog& lista) {
            script.onModal([&](QDialog& exportacao) {
                script.onModal([&](QDialog& pastas) {
                    auto* arvore = pastas.findChild<QTreeView*>(QStringLiteral("diretorio"));
                    ASSERT_NE(arvore, nullptr);
                    auto* modelo = qobject_cast<QFileSystemModel*>(arvore->model());
                    ASSERT_NE(modelo, nullptr);
                    EXPECT_TRUE(listaPasta(modelo, dados, [&] {
                        const QModelIndex pasta = modelo->index(dados);
                        arvore->setCurrentIndex(pasta);
                        arvore->expand(pasta);
                    })) << "the folder picker never listed the folder";
                    QTest::mouseClick(pastas.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
                });
                QTest::mouseClick(exportacao.findChild<QPushButton*>(QStringLiteral("cmdDirEntrada")), Qt::LeftButton);
                mesmasTravas("the export's folder picker");
                exportacao.findChild<QLineEdit*>(QStringLiteral("txtPathSaida"))->setText(databaseFile());
                QTest::mouseClick(exportacao.findChild<QPushButton*>(QStringLiteral("cmdExecutar")), Qt::LeftButton);
            });
            script.answer(ui::Answer::Ok);
            QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("cmdExportar")), Qt::LeftButton);
            EXPECT_TRUE(script.lastBox().text.contains("é um arquivo da base de dados em uso")) << script.lastBox().text.toStdString();
            mesmasTravas("an export refused by the database's name");
        });
        clica(consulta, "cmdLocalizar");
        mesmasTravas("the end");
    }

    // With the client running after percorre(): `init --replace` and `upgrade` refuse its
    // database and leave it as it was, and the client goes on with it.
    void ferramentasRecusam()
    {
        struct stat antes {};
        ASSERT_EQ(::stat(QFile::encodeName(databaseFile()).constData(), &antes), 0);
        const QString emUso = QStringLiteral("quoven-db: %1: the database is open in another program; it was not %2");
        const struct {
            QStringList argumentos;
            const char* feito;
        } casos[] = {
            {{"init", folder(), "--replace"}, "replaced"},
            {{"upgrade", folder()}, "upgraded"},
        };
        for (const auto& caso : casos) {
            SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
            const QByteArray base = conteudo(databaseFile());
            const QByteArray diario = conteudo(databaseFile() + "-wal");
            const Saida saida = quovenDb(caso.argumentos);
            EXPECT_EQ(saida.codigo, 1) << saida.texto.toStdString();
            EXPECT_TRUE(saida.texto.contains(emUso.arg(databaseFile(), QLatin1String(caso.feito)))) << saida.texto.toStdString();
            struct stat depois {};
            EXPECT_EQ(::stat(QFile::encodeName(databaseFile()).constData(), &depois), 0);
            EXPECT_EQ(depois.st_ino, antes.st_ino) << "the database was replaced";
            EXPECT_FALSE(QFile::exists(databaseFile() + ".new"));
            // The upgrade touches nothing; init may fold the client's log into the file, as any
            // connection may.
            if (caso.argumentos.first() == "upgrade") {
                EXPECT_EQ(conteudo(databaseFile()), base);
                EXPECT_EQ(conteudo(databaseFile() + "-wal"), diario);
            }
        }
        // The client goes on with its database: what it saves is in the file.
        const QString cs = fnStrConexao(gsSistema, false);
        goConexao->ExecutarQuerySQL(QStringLiteral("UPDATE CNC_LOJA SET Loj_Nome_Loja = 'Avulsa Nova' WHERE Loj_Numero_Loja = 20"), cs);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Loj_Nome_Loja FROM CNC_LOJA WHERE Loj_Numero_Loja = 20")).toString(), "Avulsa Nova");
    }

    // The database's folder renamed while the client runs, a hard link to the database named
    // as an export's file, then a close in the client's process that drops its SQLite locks:
    // the tools refuse the database under the folder's new name each time.
    void pastaRenomeada()
    {
        entra(QStringLiteral("Raizu"));
        frmConcilCons* consulta = abreConsulta();
        ASSERT_TRUE(consulta);
        semPeriodos(consulta);
        const QStringList antes = travasDoProcesso();
        ASSERT_TRUE(travaEm(antes, databaseFile())) << antes.join('\n').toStdString();
        ASSERT_TRUE(QDir().rename(path("dados"), path("movidos")));
        const QString movida = path("movidos/quoven.db");
        ASSERT_EQ(::link(QFile::encodeName(movida).constData(), QFile::encodeName(path("copia.db")).constData()), 0);

        script.onModal([&](QDialog& lista) {
            script.onModal([&](QDialog& exportacao) {
                exportacao.findChild<QLineEdit*>(QStringLiteral("txtPathSaida"))->setText(path("copia.db"));
                QTest::mouseClick(exportacao.findChild<QPushButton*>(QStringLiteral("cmdExecutar")), Qt::LeftButton);
            });
            script.answer(ui::Answer::Ok);
            QTest::mouseClick(lista.findChild<QPushButton*>(QStringLiteral("cmdExportar")), Qt::LeftButton);
            EXPECT_TRUE(script.lastBox().text.contains("é um arquivo da base de dados em uso")) << script.lastBox().text.toStdString();
        });
        clica(consulta, "cmdLocalizar");
        EXPECT_EQ(travasDoProcesso(), antes) << "an export to a hard link of the moved database";

        const auto recusam = [&](const char* quando) {
            SCOPED_TRACE(quando);
            const struct {
                QStringList argumentos;
                const char* feito;
            } casos[] = {
                {{"init", folder(), "--server", "movidos", "--replace"}, "replaced"},
                {{"upgrade", folder(), "--server", "movidos"}, "upgraded"},
            };
            struct stat base {};
            ASSERT_EQ(::stat(QFile::encodeName(movida).constData(), &base), 0);
            for (const auto& caso : casos) {
                SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
                const Saida saida = quovenDb(caso.argumentos);
                EXPECT_EQ(saida.codigo, 1) << saida.texto.toStdString();
                EXPECT_TRUE(saida.texto.contains(QStringLiteral("quoven.db: the database is open in another program; it was not ")
                                                 + QLatin1String(caso.feito)))
                    << saida.texto.toStdString();
                struct stat depois {};
                EXPECT_EQ(::stat(QFile::encodeName(movida).constData(), &depois), 0);
                EXPECT_EQ(depois.st_ino, base.st_ino) << "the database was replaced";
            }
        };
        recusam("the folder renamed");
        // Any close in the client's process: its SQLite locks on the file go.
        ::close(::open(QFile::encodeName(movida).constData(), O_RDONLY | O_CLOEXEC));
        ASSERT_NE(travasDoProcesso(), antes);
        recusam("the client's SQLite locks dropped");
        ASSERT_TRUE(QDir().rename(path("movidos"), path("dados")));
    }

    struct Saida {
        int codigo = -1;
        QString texto;
    };

    // Runs the built quoven-db on the program folder.
    Saida quovenDb(const QStringList& argumentos) const
    {
        QProcess ferramenta;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QUOVEN_DB_PASSWORD"), QStringLiteral("nova-senha"));
        ferramenta.setProcessEnvironment(ambiente);
        ferramenta.setProcessChannelMode(QProcess::MergedChannels);
        ferramenta.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("quoven-db")), argumentos);
        if (!ferramenta.waitForFinished(120000))
            return {-1, ferramenta.errorString()};
        return {ferramenta.exitStatus() == QProcess::NormalExit ? ferramenta.exitCode() : -1,
                QString::fromLocal8Bit(ferramenta.readAll())};
    }

    // A file's bytes, read by another program: a descriptor of this one on the database would
    // take the client's locks with it when it closed.
    static QByteArray conteudo(const QString& caminho)
    {
        QProcess cat;
        cat.start(QStringLiteral("cat"), {caminho});
        cat.waitForFinished(60000);
        return cat.readAllStandardOutput();
    }
};

TEST_F(TravasDaBaseTest, TheClientKeepsItsLocksAndTheDatabaseToolsRefuseItWhileItRuns)
{
    percorre();
    if (!HasFatalFailure())
        ferramentasRecusam();
}

// The client's database after its folder was renamed while it runs: a hard link to it named
// as an export's file is the database in use, refused without being opened, and the tools
// refuse it under the folder's new name. Where the client's SQLite locks go all the same (a
// close of any descriptor of the file in its process drops them), the lock of its session
// still keeps `init --replace` and `upgrade` out.
TEST_F(TravasDaBaseTest, ARenamedFolderOrLocksDroppedStillKeepTheToolsOut)
{
    pastaRenomeada();
}

// The same dialogs on a real X server, where Qt's platform gives the file dialogs what a
// desktop gives them.
TEST_F(TravasDaBaseTest, TheClientKeepsItsLocksOnARealXServer)
{
    if (TelaX::ehPrograma()) {
        percorre();
        if (!HasFatalFailure())
            ferramentasRecusam();
        return;
    }
    TelaX x;
    if (!x.ausente().isEmpty())
        GTEST_SKIP() << x.ausente().toStdString();
    QString saida;
    EXPECT_TRUE(x.rodaDeNovo(saida)) << saida.toStdString();
}

TEST_F(TravasDaBaseTest, ARenamedFolderOnARealXServer)
{
    if (TelaX::ehPrograma()) {
        pastaRenomeada();
        return;
    }
    TelaX x;
    if (!x.ausente().isEmpty())
        GTEST_SKIP() << x.ausente().toStdString();
    QString saida;
    EXPECT_TRUE(x.rodaDeNovo(saida)) << saida.toStdString();
}
