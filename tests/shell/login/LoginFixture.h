#pragma once

#include "support/DatabaseFixture.h"
#include "support/UiScript.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

class QAction;

// The front door on a real database: the two aliases of DatabaseFixture (QUOVEN_SQL and
// QUOVEN_ORA on one database), a fresh connection object, the login state of a program
// that has just started, a clock fixed at kAgora, and "end the program" recorded instead
// of done. Message boxes and modal forms are scripted through `script`.
class LoginFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    static const QDateTime kAgora;
    static constexpr const char* kSenha = "Segredo12";

    // A user row. Dates are whole days before today (stored without a time of day);
    // nullopt stores Null.
    struct Usuario {
        QString login = QStringLiteral("Maria");
        QString senha = QString::fromLatin1(kSenha);
        QString habilitado = QStringLiteral("S");
        int tentativas = 0;
        std::optional<int> diasDesdeAcesso = 1;
        std::optional<int> diasDesdeAtivacao = 1;
        std::optional<int> perfil{};
        QString nomeCompleto = QStringLiteral("Maria Souza");
    };
    void criaUsuario(const Usuario& usuario) const;
    // A column of the user row.
    QVariant usuario(const QString& coluna, const QString& login = QStringLiteral("Maria")) const;
    // Sets a configuration value; nullopt removes the row.
    void config(int id, const std::optional<QString>& valor) const;
    // A profile with the given codes granted (enabled) in the alias.
    void concede(int perfil, const QList<int>& codigos, const QString& alias = QString::fromLatin1(kSqlServerAlias)) const;

    // Typing and clicking as a user does, on a child of the form found by its name.
    template <class W = QWidget>
    static W* campo(QWidget& form, const char* nome)
    {
        W* widget = form.findChild<W*>(QLatin1String(nome));
        EXPECT_NE(widget, nullptr) << nome;
        return widget;
    }
    static void mostra(QWidget& form);
    static void digita(QWidget& form, const char* caixa, const QString& texto);
    static void clica(QWidget& form, const char* botao);

    // A menu item of the main window; whether the user can get at it (it and every menu
    // above it shown and enabled); choosing it as the user does (it must be reachable).
    static QAction* itemMenu(const char* controle);
    static bool alcanca(const char* controle);
    static void escolhe(const char* controle);

    UiScript script;
    bool programaEncerrado = false;
};
