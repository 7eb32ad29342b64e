// The program's real start and end: the client binary of this build, on the offscreen
// platform, driven by a person of our own (tests/roteiro) from the login through every
// register to "Sair", and then out of main() as the program always leaves.

#include "app/Formularios.h"
#include "shell/login/LoginFixture.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/mdi/MenuTable.h"
#include "shell/password/Senha.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>

class SaidaProgramaTest : public LoginFixture {};

TEST_F(SaidaProgramaTest, LoginEveryRegisterAndSairLeaveWithoutASanitizerReport)
{
    // The superuser, with a password that is valid today by the real clock.
    const QString hoje = QDate::currentDate().toString(Qt::ISODate) + " 00:00:00";
    exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Senha, Usu_Habilitado, Usu_Qtd_Acesso_Neg, "
                        "Usu_Data_Acesso, Usu_Data_Ativacao) VALUES ('Raizu', '%1', 'S', 0, '%2', '%2')")
             .arg(fnCriptSenha(QString::fromLatin1(kSenha), 12, true), hoje));

    // Every register the menu opens as a window of the main window: the items under
    // "Cadastros" (the inquiries have no Adicionar to press, nor has the copy of accounting
    // data between stores).
    sbRegistraForms();
    const auto raiz = [](QString controle) {
        const auto& tabela = fnTabelaMenu();
        for (;;) {
            const auto linha = std::find_if(tabela.begin(), tabela.end(),
                                            [&controle](const MenuRow& l) { return controle == QLatin1String(l.control); });
            if (linha == tabela.end() || !*linha->parent)
                return controle;
            controle = QString::fromLatin1(linha->parent);
        }
    };
    QStringList menus;
    for (const MenuRow& linha : fnTabelaMenu()) {
        const FormEntry* form = fnFormRegistrado(QString::fromLatin1(linha.form));
        if (form && form->show == FormEntry::Show::MdiChild
            && raiz(QString::fromLatin1(linha.control)) == QLatin1String("mnuCadastros")
            && QLatin1String(linha.form) != QLatin1String("frm_Cad_DCon_Loja_1"))
            menus << QString::fromLatin1(linha.control);
    }
    ASSERT_GE(menus.size(), 3) << menus.join(',').toStdString();

    const QDir bin(QCoreApplication::applicationDirPath());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QUOVEN_HOME", folder());
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("QT_PLUGIN_PATH", bin.absoluteFilePath("../plugins"));
    ambiente.insert("QUOVEN_ROTEIRO_LOGIN", "Raizu");
    ambiente.insert("QUOVEN_ROTEIRO_SENHA", QString::fromLatin1(kSenha));
    ambiente.insert("QUOVEN_ROTEIRO_MENUS", menus.join(','));
    QProcess cliente;
    cliente.setProcessEnvironment(ambiente);
    cliente.setWorkingDirectory(folder());
    cliente.start(bin.absoluteFilePath("quoven"), {"-plugin", "quovenroteiro"});
    ASSERT_TRUE(cliente.waitForFinished(180000)) << "the client did not end";
    const QString saida = QString::fromLocal8Bit(cliente.readAllStandardOutput());
    const QString erros = QString::fromLocal8Bit(cliente.readAllStandardError());

    EXPECT_EQ(cliente.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cliente.exitCode(), 0) << erros.toStdString();
    for (const QString& menu : menus)
        EXPECT_TRUE(saida.contains("roteiro: fecha " + menu)) << saida.toStdString();
    EXPECT_TRUE(saida.contains("roteiro: Sair")) << saida.toStdString();
    for (const char* relato : {"AddressSanitizer", "runtime error", "LeakSanitizer"})
        EXPECT_FALSE(erros.contains(relato)) << erros.toStdString();
}
