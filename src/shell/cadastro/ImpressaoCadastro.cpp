/*
 * Finds or makes a form's report control and runs a register's report through it, with the report
 * file picked by the current base's suffix, the program title as a formula and the report
 * connection. One control per form is reused across prints.
 */
#include "shell/cadastro/ImpressaoCadastro.h"

#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"

#include <QWidget>

namespace cadastro {

ReportControl* controleRelatorio(QWidget* form)
{
    // Looking the control up by name lets repeated prints share one control instead of adding a
    // child each time.
    auto* controle = form->findChild<ReportControl*>(QStringLiteral("rptRelatorio"));
    if (!controle) {
        controle = new ReportControl(form);
        controle->setObjectName(QStringLiteral("rptRelatorio"));
    }
    return controle;
}

void imprimirCadastro(QWidget* form, const QString& titulo, const QString& arquivo)
{
    ReportControl* relatorio = controleRelatorio(form);
    // Clears the settings of any earlier print before this one's are set.
    relatorio->reset();
    relatorio->setWindowTitle(titulo);
    // For arquivo "REL_CR_X" the file is Relatorios/REL_CR_X, then the base's suffix, then ".rpt",
    // under the program folder.
    relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/") + arquivo
                                             + fnSufixoBanco(fnStrConexao(gsSistema, false)) + ".rpt"));
    relatorio->setFormulas(0, "sistema = '" + ui::appTitle().toUpper() + "'");
    relatorio->setWindowState(ReportControl::Maximized);
    relatorio->setConnect(fnConexaoRelatorio());
    // The run action is set last, after the file, formula and connection it uses.
    relatorio->setAction(ReportControl::kActionRun);
}

} // namespace cadastro
