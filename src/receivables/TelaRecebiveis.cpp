/*
 * Provides helpers the receivables forms share. They build read-only boxes and label grids, turn
 * field values into box text, and look up status descriptions. They also sum money fields, export
 * a list, and collect what a search needs from the login and the bases. fnSomaMoeda and
 * sbExportaRecebiveis put a recordset that has rows back on its first row before returning.
 */
#include "receivables/TelaRecebiveis.h"

#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/GradeDados.h"
#include "shell/widgets/LarguraTexto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>

namespace recebiveis::tela {

QLineEdit* caixa(QWidget* pai, const char* nome)
{
    auto* c = new QLineEdit(pai);
    c->setObjectName(QLatin1String(nome));
    c->setReadOnly(true);
    largura::fnCaixaAjustaAoTexto(c);
    return c;
}

// Pair i goes on row i / porLinha, with its label in column (i % porLinha) * 2 and the widget
// beside it. With porLinha 2, the third pair (i = 2) lands on row 1, in columns 0 and 1.
void pares(QGridLayout* grade, std::initializer_list<std::pair<QString, QWidget*>> lista, int porLinha)
{
    int i = 0;
    for (const auto& [rotulo, widget] : lista) {
        const int linha = i / porLinha;
        const int coluna = (i % porLinha) * 2;
        grade->addWidget(new QLabel(rotulo, grade->parentWidget()), linha, coluna);
        grade->addWidget(widget, linha, coluna + 1);
        ++i;
    }
}

QString texto(const QVariant& valor)
{
    return regional::textoValor(valor);
}

QString moeda(const QVariant& valor)
{
    return valor.isNull() ? QString() : regional::moeda(valor.toDouble());
}

QString fnDescricaoStatus(ado::Recordset& status, const QVariant& codigo)
{
    if (codigo.isNull())
        return {};
    // The filter narrows the status rows to this code. If no row matches the filter, eof is true
    // and the code itself is returned.
    status.setFilter(QStringLiteral("SC_Codigo = ") + fnAspas(codigo.toString()));
    const QString descricao = status.eof() ? codigo.toString() : texto(status.field(QStringLiteral("SC_Descricao")));
    // Clears the filter so the shared status recordset shows all its rows again for the next
    // lookup.
    status.setFilter(QString());
    return descricao;
}

double fnSomaMoeda(ado::Recordset& rs, const QString& campo)
{
    const int indice = rs.fieldIndex(campo);
    if (indice < 0)
        throw RunTimeError(3265, QStringLiteral("ADODB.Recordset"),
                           QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal."));
    // Sums whole ten-thousandths. For example 0.1 and 0.2 become 1000 and 2000, which add to 3000
    // and give exactly 0.3, so no binary rounding builds up over many rows.
    qint64 decimos = 0; // ten-thousandths
    for (int linha = 0; linha < rs.recordCount(); ++linha) {
        const QVariant valor = rs.value(linha, indice);
        if (!valor.isNull())
            decimos += std::llround(valor.toDouble() * 10000);
    }
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return double(decimos) / 10000;
}

void sbExportaRecebiveis(ado::Recordset& rs, GradeDados* grade, const QString& nomeLista,
                    const std::vector<ColunaExportacao>& colunas, const QString& semLinha, const QString& tituloSemLinha)
{
    // When the list is closed or not on a row, only the message is shown and nothing is exported.
    if (!rs.isOpen() || rs.bof() || rs.eof()) {
        ui::msgBox(semLinha, ui::Buttons::Ok, ui::Icon::Information, tituloSemLinha);
        return;
    }
    if (!fnPedeArquivoExportacao(nomeLista))
        return;
    sbGravaArquivoExportacao(gsArqExportacao, rs, colunas, FormaExportacao::Aspas);
    // After writing, the list goes back to its first row and the grid is resynchronised with that
    // position.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    grade->sincroniza();
}

ApoioRecebiveis fnApoio(const QString& admEscolhido, const QString& lojaEscolhida)
{
    ApoioRecebiveis a;
    a.usuario = gsUsuario;
    a.superUsuario = fnEhSuperUsuario(gsUsuario);
    a.mesmaBase = fnAcessoMesmaBase();
    // The administrator list is read only when no administrator was chosen, the user is not the
    // superuser and the user links lie outside the business base. In every other case it stays
    // empty.
    if (admEscolhido.isEmpty() && !a.superUsuario && !a.mesmaBase)
        a.listaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
    if (!lojaEscolhida.isEmpty()) {
        const std::optional<double> loja = regional::paraNumero(lojaEscolhida);
        // The store code must parse as a whole number. "12.5" or "abc" gives error 13.
        if (!loja || *loja != std::floor(*loja))
            throw RunTimeError(13, QStringLiteral("recebiveis"), QStringLiteral("Type mismatch"));
        // The range is checked before the 32-bit cast, so a code such as 3000000000 gives error 6
        // instead of wrapping.
        if (*loja < -2147483648.0 || *loja > 2147483647.0)
            throw RunTimeError(6, QStringLiteral("recebiveis"), QStringLiteral("Overflow"));
        a.hierarquiaLoja = fnHierarquiaLoja(qint32(*loja), true);
    }
    return a;
}

} // namespace recebiveis::tela
