/*
 * Keeps the open menu options as one text of fixed entries, and flattens the option tree into a
 * `TabelaOpcoes` row per option. An entry is a code zero-padded to nine digits plus a comma.
 * `AddMenu`, `DeleteMenu` and `SwitchMenu` all build it through `fnEntradaMenu`, so they compare
 * the same form. `MontaMenu` walks children through the reader recursively, carrying the codes
 * above the current option to detect loops.
 */
#include "access/MenusAbertos.h"

#include "platform/error/RunTimeError.h"
#include "shell/regional/Regional.h"

#include <QSet>

namespace acesso::menu {

namespace {

// `DeleteMenu` cuts this many characters from where the entry starts.
constexpr int kTamanhoEntrada = 10; // nine digits and the comma

QString campoTexto(const ado::Recordset& rs, const char* nome)
{
    const QVariant valor = rs.field(QString::fromLatin1(nome));
    return valor.isNull() ? QString() : valor.toString();
}

// The walk keeps the codes of the options above the one being expanded: meeting one of
// them again means the stored parents loop.
TabelaOpcoes montar(const LeitorFilhos& filhos, const QString& codigoOpcao, int nivel, QSet<QString>& acima)
{
    const ado::RecordsetPtr rs = filhos(codigoOpcao);
    TabelaOpcoes tabela;
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) {
        // A leaf gives one row of level "0"; the caller reads that level as "no children".
        tabela.acrescentar({QStringLiteral("0"), QString(), QString(), QString()});
        return tabela;
    }
    const QString chave = regional::apara(codigoOpcao);
    // The check comes after the empty test, so a loop is reported only at an option that has
    // children.
    if (acima.contains(chave))
        throw RunTimeError(
            51013, QStringLiteral("cneOpcaoMenu.MontaMenu"),
            QStringLiteral("A opção de menu %1 está abaixo de si mesma na árvore de opções.").arg(chave));
    acima.insert(chave);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString codigo = campoTexto(*rs, "Codigo_Opcao_Menu");
        tabela.acrescentar(
            {QString::number(nivel), campoTexto(*rs, "Explicacao_Menu"), campoTexto(*rs, "Descricao_Acesso"), codigo});
        const TabelaOpcoes sub = montar(filhos, codigo, nivel + 1, acima);
        // The child table's last row is its empty closing row, which `i + 1 < linhas()` skips.
        if (sub(TabelaOpcoes::Nivel, 0).toInt() != 0) {
            for (int i = 0; i + 1 < sub.linhas(); ++i)
                tabela.acrescentar(sub.conteudo()[std::size_t(i)]);
        }
    }
    // The code is removed once its branch is done, so siblings may reach the same option; only a
    // repeated ancestor fails.
    acima.remove(chave);
    // Every table with rows ends with one empty row, which the parent level strips.
    tabela.acrescentar({});
    return tabela;
}

} // namespace

QString fnEntradaMenu(const QString& codigo)
{
    bool numero = false;
    const qlonglong valor = regional::apara(codigo).toLongLong(&numero);
    if (!numero)
        return codigo + QLatin1Char(',');
    // "42" gives "000000042," and "-7" gives "-000000007,"; a code that is not a number is kept as
    // given, plus the comma.
    const QString digitos = QString::number(valor < 0 ? -valor : valor).rightJustified(9, QLatin1Char('0'));
    return (valor < 0 ? QStringLiteral("-") : QString()) + digitos + QLatin1Char(',');
}

QString InitMenu()
{
    // The list starts with option 1 open.
    return QStringLiteral("000000001,");
}

QString AddMenu(const QString& codigo, const QString& menusAbertos)
{
    const QString entrada = fnEntradaMenu(codigo);
    // An entry already present is not added twice.
    return menusAbertos.contains(entrada) ? menusAbertos : menusAbertos + entrada;
}

QString DeleteMenu(const QString& codigo, const QString& menusAbertos)
{
    const qsizetype inicio = menusAbertos.indexOf(fnEntradaMenu(codigo));
    if (inicio < 0)
        return menusAbertos;
    // Deleting "42" from "000000001,000000042," gives "000000001,".
    return menusAbertos.left(inicio) + menusAbertos.mid(inicio + kTamanhoEntrada);
}

QString SwitchMenu(const QString& codigo, const QString& menusAbertos)
{
    return menusAbertos.contains(fnEntradaMenu(codigo)) ? DeleteMenu(codigo, menusAbertos)
                                                        : AddMenu(codigo, menusAbertos);
}

TabelaOpcoes MontaMenu(const LeitorFilhos& filhos, const QString& codigoOpcao, int nivel)
{
    QSet<QString> acima;
    return montar(filhos, codigoOpcao, nivel, acima);
}

} // namespace acesso::menu
