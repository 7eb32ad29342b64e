#pragma once

#include "shell/cadastro/FormCadastro.h"
#include "support/DatabaseFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

// A register opened as its user opens it, on a fresh database: logged in on an alias of
// DatabaseFixture, the main window's menu item chosen, the edit form inside its MDI window;
// then used with the hands of a user. The clock stands on 05/03/2024 10:00:00 and every
// command the registers send is kept, exactly as sent, so that a test can read the commands
// a click sent; the day's command log is on too, for the commands of the shell's helpers.
// Message boxes and modal forms are scripted through `ui`.
class CadastroFixture : public DatabaseFixture {
public:
    void SetUp() override;
    void TearDown() override;

    // Logs `usuario` in on the alias, opens the main window (the program's forms registered
    // as at start) and chooses the menu item (its control name); the form it opened. The menu
    // item must be reachable.
    cadastro::FormCadastro* abre(const char* itemMenu, const char* alias = kSqlServerAlias,
                                 const QString& usuario = QStringLiteral("Raizu"));
    // Closes the main window with its forms, as leaving the program does.
    void fecha();

    // The hands on the open form, or on another window (a search form) given as `janela`.
    template <class T = QWidget>
    T* w(const char* nome, QWidget* janela = nullptr) const
    {
        QWidget* onde = janela ? janela : static_cast<QWidget*>(form.data());
        T* achado = onde ? onde->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    // Empties the box and types the text key by key.
    void digita(const char* caixa, const QString& texto, QWidget* janela = nullptr) const;
    // Picks the row of a data combo whose bound value is `vinculo` ("" picks none), or the
    // item of a plain combo with that text.
    void escolhe(const char* combo, const QString& vinculo, QWidget* janela = nullptr) const;
    void clica(const char* botao, QWidget* janela = nullptr) const;
    // In a search form: clicks the grid row whose column shows the text, then Selecionar.
    void escolheNaGrade(QDialog& busca, const char* grade, int coluna, const QString& texto) const;
    // The texts of a grid column, in the grid's order.
    QStringList colunaDaGrade(QDialog& busca, const char* grade, int coluna) const;

    // The commands the registers sent since the last call, in order.
    QStringList comandos();
    // The commands of the day's command log since the last call, as the data layer wrote
    // them down (after its own translation).
    QStringList comandosDoLog();
    // The first row of a query, its columns joined by "|" (Null as "<null>"); "" for no row.
    QString linha(const QString& sql) const;
    int conta(const QString& sql) const { return scalar(sql).toInt(); }
    // Fixture rows and changes made behind the form's back, in plain SQLite.
    void executa(const QStringList& sqls) const;
    // An ordinary login whose profile is granted these menu options in both aliases.
    void usuarioComum(const QString& login, const QList<int>& opcoes) const;
    // The access-control base under the alias CTRACESSO: the same database reached through
    // another connection string, as a separate access-control base is.
    void acessoSeparado() const;

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
    QPointer<cadastro::FormCadastro> form;

private:
    QStringList aliases() const;
    QStringList m_comandos;
    qsizetype m_lidoDoLog = 0;
};

