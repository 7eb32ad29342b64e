#include "adjustments/RelatorioAjustes.h"

#include "concil/ConsultaConcil.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"

#include <QDateTime>

namespace {

QString sqlRelatorio(const FiltroRelatorioAjustes& f, const QString& cs)
{
    QString termos;
    QString juncao;
    const auto adiciona = [&](const QString& termo) {
        termos += juncao + termo;
        juncao = QStringLiteral("AND");
    };
    if (!f.dcAdmin.isEmpty())
        adiciona(QStringLiteral(" Adm_Codigo_Admin = ") + fnAspas(f.dcAdmin) + QLatin1Char(' '));
    if (!f.dcLoja.isEmpty()) {
        const auto loja = regional::paraNumero(f.dcLoja);
        adiciona(QStringLiteral(" Loj_Numero_Loja IN (") + fnHierarquiaLoja(qint32(loja.value_or(0)), true) + QLatin1Char(')'));
    }
    if (!f.dcProduto.isEmpty())
        adiciona(QStringLiteral(" Prod_Codigo = ") + fnAspas(f.dcProduto) + QLatin1Char(' '));
    const QString& codigo = f.dcStatusConciliacao;
    if (!codigo.isEmpty()) {
        if (regional::apara(codigo).isEmpty())
            adiciona(QStringLiteral(" (Aj_Conc_Admin_Mov_Financ = ") + fnAspas(codigo)
                     + QStringLiteral(" OR RTRIM(Aj_Conc_Admin_Mov_Financ) IS NULL)"));
        else if (codigo == QLatin1String("CO"))
            adiciona(QStringLiteral(" RTRIM(Aj_Conc_Admin_Mov_Financ) IN ('CM', '00')"));
        else
            adiciona(QStringLiteral(" RTRIM(Aj_Conc_Admin_Mov_Financ) = ") + fnAspas(codigo) + QLatin1Char(' '));
    }
    if (f.chkPeriodo)
        adiciona(QLatin1Char(' ')
                 + fnSQLEntreDatas(cs, QStringLiteral("Aj_Data_Ajuste"), QDateTime(f.dtpInicio, QTime(0, 0)),
                                   QDateTime(f.dtpFinal, QTime(0, 0)), true));
    if (f.chkFiltroExportacao) {
        if (!f.dcExportador.isEmpty())
            adiciona(QLatin1Char(' ')
                     + fnSQLBitTeste(cs, fnSQLNulo(cs, QStringLiteral("Aj_Flag_Exportado"), QStringLiteral("0")),
                                     fnMascaraExportador(f.dcExportador), !f.optStatusExportacao0));
        else
            adiciona(f.optStatusExportacao0 ? QStringLiteral(" Aj_Flag_Exportado IS Null ")
                                            : QStringLiteral(" Not Aj_Flag_Exportado IS Null "));
    }
    return QStringLiteral("SELECT * FROM VW_Concil_Sintetica_DET") + (termos.isEmpty() ? QString() : QStringLiteral(" WHERE") + termos)
        + QStringLiteral(" ORDER BY Loj_Numero_Loja ASC, Adm_Codigo_Admin ASC");
}

} // namespace

void sbImprimeRelatorioAjustes(QWidget* pai, const FiltroRelatorioAjustes& f, bool analitico, const QString& titulo)
{
    const QString cs = fnStrConexao(gsSistema, false);
    QString sql;
    {
        ui::BusyPointer ampulheta;
        sql = sqlRelatorio(f, cs);
    }
    ReportControl* relatorio = cadastro::controleRelatorio(pai);
    relatorio->reset();
    relatorio->setWindowTitle(titulo);
    relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/REL_CR_AJUSTES") + fnSufixoBanco(cs)
                                             + QStringLiteral(".rpt")));
    relatorio->setFormulas(0, QStringLiteral("sistema = ") + fnAspas(ui::appTitle().toUpper()));
    relatorio->setFormulas(1, QStringLiteral("analitico = ") + (analitico ? QStringLiteral("True") : QStringLiteral("False")));
    if (!f.dcAdmin.isEmpty() && !regional::apara(f.dcAdminTexto).isEmpty())
        relatorio->setFormulas(2, QStringLiteral("administradora = ") + fnAspas(f.dcAdminTexto));
    if (!f.dcLoja.isEmpty() && !regional::apara(f.dcLojaTexto).isEmpty())
        relatorio->setFormulas(3, QStringLiteral("loja = ") + fnAspas(f.dcLojaTexto));
    if (!f.dcStatusConciliacao.isEmpty() && !regional::apara(f.dcStatusConciliacaoTexto).isEmpty())
        relatorio->setFormulas(4, QStringLiteral("status = ") + fnAspas(f.dcStatusConciliacaoTexto));
    if (f.chkPeriodo)
        relatorio->setFormulas(8, QStringLiteral("periodo = 'de ") + regional::dataCurta(f.dtpInicio) + QStringLiteral(" ate ")
                                      + regional::dataCurta(f.dtpFinal) + QLatin1Char('\''));
    relatorio->setSqlQuery(sql);
    relatorio->setWindowState(ReportControl::Maximized);
    relatorio->setConnect(fnConexaoRelatorio());
    relatorio->setAction(ReportControl::kActionRun);
}
