#pragma once

#include "platform/ado/Recordset.h"

#include <QString>
#include <functional>

// The two ready-made page fragments over the menu options: a pair of selection lists to
// pick a superior option, and a table of every option. Every value taken from the
// database is escaped for the place it lands in, so a caption can never add markup or
// script to the page.
namespace acesso::web {

// Text between tags and inside a quoted attribute.
QString fnHtml(const QString& valor);
// An attribute value written without quotes: also blanks, "=" and "`" become character
// references, so the value cannot end early.
QString fnHtmlAtributoLivre(const QString& valor);
// A text inside a single-quoted script string that itself stands in an attribute.
QString fnHtmlScript(const QString& valor);

// Every option, as the option read with an empty code gives them (columns
// cod_opcao_menu, explicacao_menu, opcao_Menu_pai, descricao_sup).
using LeitorOpcoes = std::function<ado::RecordsetPtr()>;

// The lists of codes and captions, with the option sMenuSup selected in both. Errors
// reach the caller.
QString fnMontarPerfilSuperior(const LeitorOpcoes& opcoes, const QString& sMenuSup);

// The table of every option, sLargura wide (in pixels when bPixel). A step that fails is
// left out and the building goes on, so a page always gets a whole table.
QString fnMontarConsulta(const LeitorOpcoes& opcoes, const QString& sLargura, bool bPixel);

} // namespace acesso::web
