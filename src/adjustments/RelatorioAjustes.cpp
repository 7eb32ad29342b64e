/*
 * Builds and prints the adjustments report. sbImprimeRelatorioAjustes first gathers the user's
 * restriction and the store hierarchy through apoio, under a busy pointer, and builds the SQL
 * text. It then fills the shared report control: reset, title, the report file chosen by the
 * database suffix, formulas, query and connection, and last the run action. sqlRelatorioAjustes
 * and formulasRelatorioAjustes take only values, so they can be checked without a form.
 */
#include "adjustments/RelatorioAjustes.h"

#include "concil/RelatorioConcil.h"
#include "platform/error/RunTimeError.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/ClausulasSQL.h"
#include "shell/sql/FuncSQL.h"

namespace {

// An MF status code: open (a blank code) finds the blank and the Null statuses, Null taken
// as the blank code itself so that the test holds on both dialects (Oracle's RTRIM of
// blanks is no blank); "CO" both kinds of reconciliation; any other code itself.
QString clausulaStatus(const QString& cs, const QString& codigo)
{
    const QString coluna = QStringLiteral("Aj_Conc_Admin_Mov_Financ");
    if (regional::apara(codigo).isEmpty())
        return QStringLiteral(" (") + fnSQLNulo(cs, coluna, fnAspas(codigo)) + QStringLiteral(" = ") + fnAspas(codigo)
            + QLatin1Char(')');
    if (codigo == QLatin1String("CO"))
        return QStringLiteral(" RTRIM(") + coluna + QStringLiteral(") IN ('CM', '00')");
    return QStringLiteral(" RTRIM(") + coluna + QStringLiteral(") = ") + fnAspas(codigo) + QLatin1Char(' ');
}

// A revision status ("A" analysed, one blank pending) against the view's one-character
// column, compared whole: the pending blank is no empty text on either dialect, and a sale
// without adjustment (Null) has no revision status.
QString clausulaRevisao(const QString& codigo)
{
    return QStringLiteral(" STATUS_REVISAO = ") + fnAspas(codigo) + QLatin1Char(' ');
}

ApoioConcil apoio(const FiltroRelatorioAjustes& f)
{
    // Only what the text will use is looked up. The administrator list, read for the upper-cased
    // login, is needed only without a chosen administrator, for a user who is neither the
    // superuser nor in the same base. The hierarchy is needed only when a store is chosen.
    ApoioConcil a;
    a.usuario = gsUsuario;
    a.superUsuario = fnEhSuperUsuario(gsUsuario);
    a.mesmaBase = fnAcessoMesmaBase();
    if (f.dcAdmin.isEmpty() && !a.superUsuario && !a.mesmaBase)
        a.listaAdm = fnListaAdmUsuario(gsUsuario.toUpper());
    if (!f.dcLoja.isEmpty()) {
        // The store text must parse and fit 32 bits: "abc" raises error 13, and "3000000000"
        // raises error 6. The qint32 conversion truncates a fraction, so 12.7 gives the hierarchy
        // of store 12.
        const auto loja = regional::paraNumero(f.dcLoja);
        if (!loja)
            throw RunTimeError(13, QStringLiteral("frmAjustesCons"), QStringLiteral("Type mismatch"));
        if (*loja < -2147483648.0 || *loja > 2147483647.0)
            throw RunTimeError(6, QStringLiteral("frmAjustesCons"), QStringLiteral("Overflow"));
        a.hierarquiaLoja = fnHierarquiaLoja(qint32(*loja), true);
    }
    return a;
}

} // namespace

QString sqlRelatorioAjustes(const FiltroRelatorioAjustes& f, const ApoioConcil& apoio, const QString& cs)
{
    ClausulasSQL c;
    // A chosen administrator replaces the restriction. Otherwise every user other than the
    // superuser gets fnClausulaAdmRelatorio's condition, built from the whole ApoioConcil.
    if (!f.dcAdmin.isEmpty())
        c.adiciona(QStringLiteral(" Adm_Codigo_Admin = ") + fnAspas(f.dcAdmin) + QLatin1Char(' '));
    else if (!apoio.superUsuario)
        c.adiciona(fnClausulaAdmRelatorio(apoio, cs));
    if (!f.dcLoja.isEmpty())
        c.adiciona(QStringLiteral(" Loj_Numero_Loja IN (") + apoio.hierarquiaLoja + QLatin1Char(')'));
    if (!f.dcProduto.isEmpty())
        c.adiciona(QStringLiteral(" Prod_Codigo = ") + fnAspas(f.dcProduto) + QLatin1Char(' '));
    if (!f.dcStatusConciliacao.isEmpty())
        c.adiciona(f.optVisualiza1 ? clausulaRevisao(f.dcStatusConciliacao) : clausulaStatus(cs, f.dcStatusConciliacao));
    if (f.chkPeriodo)
        c.adiciona(QLatin1Char(' ')
                   + fnSQLEntreDatas(cs, QStringLiteral("Aj_Data_Ajuste"), QDateTime(f.dtpInicio, QTime(0, 0)),
                                     QDateTime(f.dtpFinal, QTime(0, 0)), true));
    // The option's sense is the reverse of the query's flag. optStatusExportacao0 true means "not
    // exported", so the bit test receives false, and the case without an exporter tests IS Null.
    if (f.chkFiltroExportacao) {
        if (!f.dcExportador.isEmpty())
            c.adiciona(QLatin1Char(' ')
                       + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("Aj_Flag_Exportado"), QStringLiteral("0")),
                                       fnMascaraExportador(f.dcExportador), !f.optStatusExportacao0));
        else
            c.adiciona(f.optStatusExportacao0 ? QStringLiteral(" Aj_Flag_Exportado IS Null ")
                                              : QStringLiteral(" Not Aj_Flag_Exportado IS Null "));
    }

    QString sql = QStringLiteral("SELECT * FROM VW_Concil_Sintetica_DET");
    if (!c.texto().isEmpty())
        sql += QStringLiteral(" WHERE") + c.texto();
    return sql + QStringLiteral(" ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC");
}

std::vector<std::pair<int, QString>> formulasRelatorioAjustes(const FiltroRelatorioAjustes& f, bool analitico,
                                                              const QString& sistema)
{
    const auto texto = [](const char* nome, const QString& valor) { return QLatin1String(nome) + QStringLiteral(" = ") + fnAspas(valor); };
    // A combo's formula is written only when something is chosen and the name shown holds more
    // than blanks, so a choice with a blank name leaves that formula unset.
    const auto nomeado = [](const QString& valor, const QString& nome) {
        return !valor.isEmpty() && !regional::apara(nome).isEmpty();
    };
    const auto data = [](const QDate& d) { return regional::formatDate(d, QStringLiteral("dd/mm/yyyy")); };

    // Indices 0 and 1 always come first, and the rest are appended in increasing order. Indices 5
    // to 7 are never set here.
    std::vector<std::pair<int, QString>> formulas = {
        {0, texto("sistema", sistema.toUpper())},
        {1, QStringLiteral("analitico = ") + (analitico ? QStringLiteral("True") : QStringLiteral("False"))},
    };
    if (nomeado(f.dcAdmin, f.dcAdminTexto))
        formulas.emplace_back(2, texto("administradora", f.dcAdminTexto));
    if (nomeado(f.dcLoja, f.dcLojaTexto))
        formulas.emplace_back(3, texto("loja", f.dcLojaTexto));
    if (nomeado(f.dcStatusConciliacao, f.dcStatusConciliacaoTexto))
        formulas.emplace_back(4, texto("status", f.dcStatusConciliacaoTexto));
    if (f.chkPeriodo)
        formulas.emplace_back(8, texto("periodo", QStringLiteral("de ") + data(f.dtpInicio) + QStringLiteral(" ate ")
                                                      + data(f.dtpFinal)));
    return formulas;
}

void sbImprimeRelatorioAjustes(QWidget* pai, const FiltroRelatorioAjustes& f, bool analitico, const QString& titulo)
{
    // The connection string of gsSistema decides both the SQL dialect and the report file:
    // Relatorios/REL_CR_AJUSTES, then fnSufixoBanco's suffix, then ".rpt".
    const QString cs = fnStrConexao(gsSistema, false);
    QString sql;
    {
        // The busy pointer covers only the lookups and the text. Leaving the block restores the
        // pointer before the report runs, and it also does so when a lookup throws.
        const ui::BusyPointer ampulheta;
        sql = sqlRelatorioAjustes(f, apoio(f), cs);
    }
    ReportControl* relatorio = cadastro::controleRelatorio(pai);
    // The control is shared, so it is reset before anything is set. The run action is the last
    // call, made once the query and the connection are in place.
    relatorio->reset();
    relatorio->setWindowTitle(titulo);
    relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/") + ksRelatorioAjustes + fnSufixoBanco(cs)
                                             + QStringLiteral(".rpt")));
    for (const auto& [indice, formula] : formulasRelatorioAjustes(f, analitico, ui::appTitle()))
        relatorio->setFormulas(indice, formula);
    relatorio->setSqlQuery(sql);
    relatorio->setWindowState(ReportControl::Maximized);
    relatorio->setConnect(fnConexaoRelatorio());
    relatorio->setAction(ReportControl::kActionRun);
}
