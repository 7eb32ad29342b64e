#pragma once

#include "platform/ado/Recordset.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// The navigable menu of a profile: the open-menu list that remembers which options are
// expanded, and the option table that lays out a sub-tree for a page to draw.
namespace acesso::menu {

// The open-menu list: one entry per expanded option, the code written with at least nine
// digits and followed by ",", in the order the entries were added ("000000001,").
QString fnEntradaMenu(const QString& codigo);
QString InitMenu();
QString AddMenu(const QString& codigo, const QString& menusAbertos);
QString DeleteMenu(const QString& codigo, const QString& menusAbertos);
QString SwitchMenu(const QString& codigo, const QString& menusAbertos);

// A table of four text columns indexed column first: 0 the level, 1 the caption, 2 the
// access description, 3 the option code. An empty sub-tree is the single row
// ("0", "", "", ""); otherwise the options in depth-first order and a closing row of four
// empty texts.
class TabelaOpcoes {
public:
    enum Coluna { Nivel = 0, Explicacao = 1, Descricao = 2, Codigo = 3 };
    using Linha = std::array<QString, 4>;

    int linhas() const { return int(m_linhas.size()); }
    const QString& operator()(int coluna, int linha) const
    {
        return m_linhas.at(std::size_t(linha)).at(std::size_t(coluna));
    }
    const std::vector<Linha>& conteudo() const { return m_linhas; }
    void acrescentar(Linha linha) { m_linhas.push_back(std::move(linha)); }

private:
    std::vector<Linha> m_linhas;
};

// The children of an option as the menu procedure gives them (columns Codigo_Opcao_Menu,
// Explicacao_Menu, Descricao_Acesso).
using LeitorFilhos = std::function<ado::RecordsetPtr(const QString& codigoOpcao)>;

// The option table of the sub-tree below the option, its first generation at `nivel`.
// Stored parents that loop (an option below itself) end the walk with run-time error
// 51013 instead of recursing without end.
TabelaOpcoes MontaMenu(const LeitorFilhos& filhos, const QString& codigoOpcao, int nivel);

} // namespace acesso::menu
