#pragma once

#include "platform/ado/Recordset.h"
#include "receivables/ConsultaRecebiveis.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/widgets/MolduraLista.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

class GradeDados;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

// What the receivables forms share: their read-only boxes and buttons, the status bar
// panels, the sums of the lists, the export of a list and what the searches read from the
// bases.
namespace recebiveis::tela {

// A read-only text box named as the form names it.
QLineEdit* caixa(QWidget* pai, const char* nome);
// The buttons and frame of a list dialog, as every inquiry's lists have them.
using moldura::botao;
using moldura::montaLista;
// Label-and-box pairs, porLinha pairs a line, from the top left.
void pares(QGridLayout* grade, std::initializer_list<std::pair<QString, QWidget*>> lista, int porLinha);

// A value as a box shows it: the money form for money, else its default text; "" for Null.
QString texto(const QVariant& valor);
QString moeda(const QVariant& valor);

// The description of a reconciliation status among the rows of CNC_CONS_SC: the code
// itself when no row has it, "" for a Null code.
QString fnDescricaoStatus(ado::Recordset& status, const QVariant& codigo);

using moldura::paineis;

// The sum of a field over every row, Null as 0, in fixed point of four decimals (as
// Currency adds): exact for any number of rows of money. The recordset goes back to its
// first row. Run-time error 3265 for a field the rows lack.
double fnSomaMoeda(ado::Recordset& rs, const QString& campo);

// The export of a list: semLinha when the list stands on no row (with the title given, the
// application's when empty); else the export dialog captioned "Exportação - " + nomeLista
// and, when a path was given, the file in the quoted form, values untrimmed. The list goes
// back to its first row.
void sbExportaRecebiveis(ado::Recordset& rs, GradeDados* grade, const QString& nomeLista,
                    const std::vector<ColunaExportacao>& colunas, const QString& semLinha, const QString& tituloSemLinha = {});

// What a search's text needs from the bases: the login, whether the user sees every
// administrator, where the user links lie and, when needed, the user's administrators and
// the chosen store's hierarchy (store numbers of 32 bits). Run-time error 13 for a store
// code that is no number.
ApoioRecebiveis fnApoio(const QString& admEscolhido, const QString& lojaEscolhida);

} // namespace recebiveis::tela
