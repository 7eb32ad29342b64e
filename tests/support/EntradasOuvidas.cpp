#include "support/EntradasOuvidas.h"

#include "shell/widgets/ListaMarcacao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <algorithm>

namespace {

// A caption as a screen reader says it: without the "&" that marks its access key.
QString semAtalho(const QString& texto)
{
    return QString(texto).replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

// A check box or an option: heard by its caption, or by the label beside it when it has none.
const QAbstractButton* marca(const QWidget& w)
{
    return qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)
        ? static_cast<const QAbstractButton*>(&w)
        : nullptr;
}

bool ehEntrada(const QWidget& w)
{
    if (qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w)
        || qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w) || marca(w)
        || qobject_cast<const ListaMarcacao*>(&w))
        return true;
    // The box inside a combo or a spin box is part of it, heard as it.
    return qobject_cast<const QLineEdit*>(&w) && !qobject_cast<const QComboBox*>(w.parentWidget())
           && !qobject_cast<const QAbstractSpinBox*>(w.parentWidget());
}

bool emGrade(const QWidget& w, const QWidget& janela)
{
    for (const QWidget* p = w.parentWidget(); p && p != &janela; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The inputs of the window that are not hidden themselves: those on the pages of its tabs
// that stand behind, and in the frames and panels its choices show, are heard once shown.
QList<QWidget*> entradas(const QWidget& janela)
{
    QList<QWidget*> achadas;
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        const bool escondida =
            w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
        if (ehEntrada(*w) && !escondida && !emGrade(*w, janela))
            achadas << w;
    }
    return achadas;
}

} // namespace

QStringList fnEntradasMalOuvidas(const QWidget& janela, const std::map<QString, QString>& semRotulo)
{
    // What the user reads beside an input: labels, and the captions of the ticks and options
    // that lead to one.
    QSet<QString> legendas;
    for (const QLabel* rotulo : janela.findChildren<QLabel*>())
        legendas.insert(semAtalho(rotulo->text()));
    for (const QAbstractButton* botao : janela.findChildren<QAbstractButton*>())
        if (marca(*botao) && !botao->text().isEmpty())
            legendas.insert(semAtalho(botao->text()));
    // A tick list's column title, over its rows.
    for (const ListaMarcacao* lista : janela.findChildren<ListaMarcacao*>())
        legendas.insert(lista->headerItem()->text(0));
    // A box of a table is heard by its row's label and its column's: "Valor Total: Aceito".
    const auto legendaDeTabela = [&](const QString& nome) {
        for (const QString& linha : legendas)
            if (nome.startsWith(linha + u' ') && legendas.contains(nome.mid(linha.size() + 1)))
                return true;
        return false;
    };
    const QList<QWidget*> todas = entradas(janela);
    QStringList mal;
    for (QWidget* entrada : todas) {
        // As the user meets it: a combo showing its choice.
        const QString nome = QAccessible::queryAccessibleInterface(entrada)->text(QAccessible::Name);
        const QString chave = janela.objectName() + u'.' + entrada->objectName();
        QString porque;
        bool titulo = false; // the title of the one input's frame, its only text
        for (const QWidget* p = entrada->parentWidget(); p && p != janela.parentWidget(); p = p->parentWidget()) {
            const auto* quadro = qobject_cast<const QGroupBox*>(p);
            if (!quadro || semAtalho(quadro->title()) != nome)
                continue;
            // A frame's one check box or option without a caption switches the frame on: its
            // title is its caption.
            const auto outra = [&](const QWidget* w) {
                return w != entrada && quadro->isAncestorOf(w) && (!marca(*entrada) || (marca(*w) && marca(*w)->text().isEmpty()));
            };
            titulo = !std::any_of(todas.begin(), todas.end(), outra);
            if (!titulo)
                porque = QStringLiteral("the title of a frame around it");
        }
        const auto escolhido = semRotulo.find(chave);
        const auto* combo = qobject_cast<const QComboBox*>(entrada);
        const QString caixa = combo && combo->lineEdit()
                                  ? QAccessible::queryAccessibleInterface(combo->lineEdit())->text(QAccessible::Name)
                                  : nome;
        const QAbstractButton* comLegenda = marca(*entrada) && !marca(*entrada)->text().isEmpty() ? marca(*entrada) : nullptr;
        if (nome.isEmpty())
            porque = QStringLiteral("no name");
        else if (comLegenda && nome != semAtalho(comLegenda->text()))
            porque = QStringLiteral("not its own caption");
        else if (escolhido != semRotulo.end() && nome != escolhido->second)
            porque = QStringLiteral("not \"%1\", the text chosen for it").arg(escolhido->second);
        else if (porque.isEmpty() && !titulo && escolhido == semRotulo.end() && !legendas.contains(nome)
                 && !legendaDeTabela(nome))
            porque = QStringLiteral("no label of the window shows it");
        else if (caixa != nome)
            porque = QStringLiteral("its typing box heard as \"%1\"").arg(caixa);
        if (!porque.isEmpty())
            mal << QStringLiteral("%1 (%2) heard as \"%3\": %4")
                       .arg(chave, QString::fromLatin1(entrada->metaObject()->className()), nome, porque);
    }
    return mal;
}
