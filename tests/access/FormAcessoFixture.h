#pragma once

#include "AcessoFixture.h"
#include "support/JanelaPrincipal.h"
#include "support/UiScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

// A register form of the access control on a fresh database, opened as its user opens it:
// logged in as the superuser Raizu on QUOVEN_SQL, through the main menu item of the
// register's option code, inside its MDI window; then used with the hands of a user:
// typing, clicking, ticking list rows.
template <class Form, int kCodigoMenu> class FormAcessoFixture : public AcessoFixture {
protected:
    void SetUp() override
    {
        AcessoFixture::SetUp();
        antesDoForm();
        principal = std::make_unique<JanelaPrincipal>(QStringLiteral("Raizu"), QString::fromLatin1(kSqlServerAlias));
        ASSERT_TRUE(principal->escolhe(kCodigoMenu));
        form = principal->formAtivo<Form>();
        ASSERT_TRUE(form) << "the menu item " << kCodigoMenu << " opened no " << Form::staticMetaObject.className();
    }
    void TearDown() override
    {
        principal.reset();
        AcessoFixture::TearDown();
    }

    // Rows the form reads when it opens.
    virtual void antesDoForm() { }

    template <class T = QWidget> T* w(const char* nome) const
    {
        T* achado = form->template findChild<T*>(QString::fromLatin1(nome));
        EXPECT_TRUE(achado) << nome;
        return achado;
    }
    // Empties the box and types the text key by key.
    void digita(const char* caixa, const QString& texto) const
    {
        auto* box = w<QLineEdit>(caixa);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        for (const QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &tecla);
        }
    }
    void clica(const char* botao) const
    {
        auto* b = w<QPushButton>(botao);
        ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The row of a check list whose hidden code (column 1) is the code.
    QTreeWidgetItem* linha(const char* lista, const QString& codigo) const
    {
        auto* l = w<QTreeWidget>(lista);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == codigo)
                return l->topLevelItem(i);
        ADD_FAILURE() << "no row " << codigo.toStdString() << " in " << lista;
        return nullptr;
    }
    // Ticks or unticks a row as a click on its box would.
    void marca(const char* lista, const QString& codigo, bool marcada = true) const
    {
        if (QTreeWidgetItem* l = linha(lista, codigo))
            l->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    }
    // The codes of the ticked rows, in list order.
    QStringList marcadas(const char* lista) const
    {
        QStringList codigos;
        auto* l = w<QTreeWidget>(lista);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->checkState(0) == Qt::Checked)
                codigos << l->topLevelItem(i)->text(1);
        return codigos;
    }
    // A column of the query's rows, joined by "|".
    QString coluna(const QString& sql) const
    {
        const auto rs = query(sql);
        QStringList valores;
        for (int i = 0; i < rs->rowCount(); ++i)
            valores << rs->value(i, 0).toString();
        return valores.join(QLatin1Char('|'));
    }

    UiScript ui;
    std::unique_ptr<JanelaPrincipal> principal;
    QPointer<Form> form;
};
