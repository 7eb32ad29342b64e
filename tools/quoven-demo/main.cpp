// quoven-demo: puts the demo users into the database of a program folder made by
// "quoven-db init --aliases".
//
//   quoven-demo <program folder>
//
// Adds the superuser Raizu, the restricted user "operador" with the profile "Consulta",
// the administrators 01 to 03 of the demo business, the grants of both profiles for every
// alias of dbconfig.cfg ("Administrador" every menu option, "Consulta" all but the
// registers, the interfaces and the actions that change data), and the users' first
// password: the environment variable QUOVEN_DEMO_PASSWORD, or one made up now. The
// password is printed and kept in "senha-inicial.txt" in the program folder,
// readable by its owner only. A database that already has Raizu is left as it is.

#include "dbengine/Session.h"
#include "platform/file/Replacement.h"
#include "shell/data/ConfigConexao.h"
#include "shell/login/AliasList.h"
#include "shell/password/Senha.h"
#include "shell/regional/Regional.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <set>
#include <sodium.h>

namespace {

int falha(const QString& mensagem)
{
    std::fprintf(stderr, "quoven-demo: %s\n", qPrintable(mensagem));
    return 1;
}

// Ten letters and digits, with at least one of each, so the password meets the rules.
QString inventaSenha()
{
    static const char simbolos[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    for (;;) {
        QString senha;
        for (int i = 0; i < 10; ++i)
            senha += QLatin1Char(simbolos[randombytes_uniform(sizeof simbolos - 1)]);
        if (fnRegraSenha(senha).isEmpty())
            return senha;
    }
}

// Options a restricted user may not use: the registers, the interfaces, the clean-up and
// the single actions that change data.
bool restrita(int codigo)
{
    static const std::set<int> acoes = {4320, 4401, 4511, 4512, 4542, 4700};
    return (codigo >= 2000 && codigo < 4000) || acoes.count(codigo) > 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return falha(QStringLiteral("usage: quoven-demo <program folder>"));
    if (sodium_init() < 0)
        return falha(QStringLiteral("libsodium cannot start"));
    const QString pasta = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    qputenv("QUOVEN_HOME", QFile::encodeName(pasta));

    const QStringList aliases = fnListaAliases();
    if (aliases.isEmpty())
        return falha(QStringLiteral("%1 has no dbconfig.cfg with an alias").arg(pasta));

    QString senha = qEnvironmentVariable("QUOVEN_DEMO_PASSWORD");
    const bool inventada = senha.isEmpty();
    if (inventada)
        senha = inventaSenha();

    try {
        auto sessao = dbengine::Session::open(fnStrConexao(aliases.first(), false), pasta);
        const auto existe = sessao->execute(QStringLiteral("SELECT COUNT(*) FROM CNC_USUARIO WHERE Usu_Nome_Usuario = 'Raizu'"));
        if (existe.rows && existe.rows->value(0, 0).toInt() > 0) {
            std::printf("The demo users are already there.\n");
            return 0;
        }
        const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        sessao->beginTransaction();
        sessao->execute(QStringLiteral("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao, Usuario_Altr) VALUES "
                                       "(1, 'Administrador', 'SISTEMA'), (2, 'Consulta', 'SISTEMA')"));
        const auto opcoes = sessao->execute(QStringLiteral("SELECT Codigo_Opcao_Menu FROM FJX_OPCAO_MENU"));
        for (const QString& alias : aliases) {
            for (int i = 0; opcoes.rows && i < opcoes.rows->rowCount(); ++i) {
                const int codigo = opcoes.rows->value(i, 0).toInt();
                for (int perfil : {1, 2}) {
                    if (perfil == 2 && restrita(codigo))
                        continue; // a grant is seeded only where it grants
                    sessao->execute(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, "
                                                   "Cod_Sistema, Ind_Habilitado, Usuario_Altr) VALUES (?, ?, ?, 'S', 'SISTEMA')"),
                                    {codigo, perfil, regional::apara(alias)});
                }
            }
        }
        struct Usuario {
            const char* login;
            const char* nome;
            int perfil;
        };
        for (const Usuario& usuario : {Usuario{"Raizu", "Administrador do Sistema", 1},
                                       Usuario{"operador", "Operador de Consultas", 2}}) {
            const QString armazenada = fnCriptSenha(senha, 12, true);
            sessao->execute(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, "
                                           "Perf_Codigo_Interno_Perfil, Usu_Habilitado, Usu_Senha, Usu_Qtd_Acesso_Neg, "
                                           "Usu_Data_Acesso, Usu_Data_Ativacao, Usuario_Altr) "
                                           "VALUES (?, ?, ?, 'S', ?, 0, ?, ?, 'SISTEMA')"),
                            {QString::fromLatin1(usuario.login), QString::fromUtf8(usuario.nome), usuario.perfil,
                             armazenada, hoje, hoje});
            sessao->execute(QStringLiteral("INSERT INTO CNC_USUARIO_SENHAS (Usu_Nome_Usuario, Usu_Senha) VALUES (?, ?)"),
                            {QString::fromLatin1(usuario.login), armazenada});
        }
        // The restricted user sees the first three administrators of the demo business.
        for (const char* adm : {"01", "02", "03"})
            sessao->execute(QStringLiteral("INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('operador', ?)"),
                            {QString::fromLatin1(adm)});
        sessao->commitTransaction();
    } catch (const dbengine::EngineError& erro) {
        return falha(erro.text());
    } catch (const std::exception& erro) {
        return falha(QString::fromUtf8(erro.what()));
    }

    const QString guardada = QDir(pasta).filePath(QStringLiteral("senha-inicial.txt"));
    QString naoGuardada;
    if (inventada) {
        try {
            userfile::replacePrivate(guardada, senha.toLatin1() + '\n');
        } catch (const userfile::Failure& erro) {
            naoGuardada = erro.cause();
        }
    }
    // The users are there with this password whether or not the file could keep it.
    std::printf("Demo users: Raizu (every option) and operador (the inquiries, files, reports and views, not\n"
                "the registers, the interfaces or most actions that change data; README lists them).\n"
                "First password of both: %s\n", qPrintable(senha));
    if (!naoGuardada.isEmpty())
        return falha(QStringLiteral("%1 cannot be written: %2; note the password above").arg(guardada, naoGuardada));
    if (inventada)
        std::printf("It is kept, readable by you only, in %s\n", qPrintable(QDir::toNativeSeparators(guardada)));
    return 0;
}
