/*
 * Prepares each exported-files test: a database filled with fixed business rows, a clock fixed at
 * kAgora, a fresh connection, and cleared caches, form registry and export globals. TearDown
 * undoes this roughly in reverse, releasing the main window first and the base last. entra opens
 * one main window for a login and alias, while clica and escolhe drive a form's named buttons and
 * combos. escreveExportador writes a shell exporter that records its arguments in a file, and
 * argumentosRecebidos waits for that file and reads it back line by line.
 */
#include "files/ExportadosFixture.h"

#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoArquivos.h"
#include "shell/widgets/ComboDados.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QThread>

// The fixed now, 15 March 2024 at 10:30, that SetUp gives the clock.
const QDateTime ExportadosFixture::kAgora(QDate(2024, 3, 15), QTime(10, 30));

namespace {

// #EXPORTADOR# stands for CONTAB's executable path and is replaced in SetUp. CONT7 and CONT8 lie
// on either side of midnight between the 14th and the 15th.
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', NULL, 'S');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,
    CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 100, 100, 100, 1),
    (2, 1002, '01', '2024-03-06 11:00:00', 10, 150, 0, 150, 3);
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Valor_Parcela) VALUES
    (1, 1, 100), (2, 1, 50), (2, 2, 50), (2, 3, 50);
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste) VALUES (1, '01', 'RV1', '2024-03-05 10:00:00', '2024-04-04 00:00:00', 11, 'AJ1',
    '2024-04-04 00:00:00', -90);
INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Num_Exportador, ArqS_F_Proc_Local,
    ArqS_Path_Executavel) VALUES
    ('CONTAB', 'Contabilidade', 3, 1, '#EXPORTADOR#'), ('ERP', 'Sistema de gestão', 1, 1, NULL),
    ('LEGADO', 'Legado', 2, 0, '/bin/true');
INSERT INTO CNC_Arquivos_Exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao,
    AExp_Data_Lancamento, AExp_Data_Mov_Inicial, AExp_Data_Mov_Final, Usu_Nome_Usuario, AExp_Flag_Resposta,
    AExp_Numero_Registros, AExp_Numero_Registros_Ac, AExp_Total_Documentos, AExp_Total_Documentos_Ac, AExp_Total_Valor,
    AExp_Total_Valor_Ac) VALUES
    ('CONTAB', 7, 'CONT7.TXT', '2024-03-14 23:59:59', '2024-03-15 00:00:00', '2024-03-01 00:00:00', '2024-03-10 00:00:00',
     'bia', 'OK', 10, 8, 5, NULL, 1234.56, 1000),
    ('CONTAB', 8, 'CONT8.TXT', '2024-03-15 00:00:00', NULL, NULL, NULL, NULL, NULL, 3, 5, 2, 4, 10, NULL),
    ('ERP', 1, 'ERP1.TXT', '2024-03-01 10:00:00', NULL, NULL, NULL, 'ana', 'OK', 1, 1, 1, 1, 1, 1);
INSERT INTO CNC_AEXP_TRANSACAO (ArqS_Nome_Exportacao, AExp_Sequencial, Conc_Id, CParc_Numero_Parcela) VALUES
    ('CONTAB', 7, 1, 0), ('CONTAB', 7, 2, 2);
INSERT INTO CNC_AEXP_AJUSTE (ArqS_Nome_Exportacao, AExp_Sequencial, Aj_Id) VALUES ('CONTAB', 7, 1);
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Path_Executavel) VALUES
    ('AD', 'Vendas Adm', 1, '/opt/conciliacao/bin/procvend'), ('LJ', 'Vendas Lojas', 0, NULL);
INSERT INTO CNC_EXEC_PROC (Or_Seq, Or_Codigo, Atv_Data_Inc, Atv_Data_Atv, Atv_Status) VALUES
    (1, 'AD', '2024-03-14 18:00:00', '2024-03-15 12:00:00', 0),
    (2, 'AD', '2024-03-14 18:01:00', '2024-03-15 08:00:00', 1),
    (3, 'LJ', '2024-03-14 18:02:00', '2024-03-15 03:00:00', 2),
    (4, 'AD', '2024-03-14 18:03:00', '2024-03-16 01:00:00', 3),
    (5, 'AD', '2024-03-09 18:00:00', '2024-03-10 01:00:00', 0);
INSERT INTO LIMPEZA_BASE (ID_LIMPEZA, DESCRICAO_LIMPEZA) VALUES (1, 'Descartes');
INSERT INTO TABELA_LIMPEZA (ID_LIMPEZA, SEQ, IND_ATIVO, TIPO, OBJETO, INDICE, FILTRO, QTD_MAX_REG, QTD_DIAS_MANTER) VALUES
    (1, 1, 'S', 'TABELA', 'CNC_DESC_CONCIL', 'PK', 'DConc_Data_Ocorrencia', 5000, 365),
    (1, 2, 'N', 'TABELA', 'CNC_ERROS_GENERICOS', 'PK', 'EGen_Data_Ocorrencia', 5000, 180);
INSERT INTO LOG_LIMPEZA (SEQ_LOG, ID_LIMPEZA, INICIO_EXEC, FIM_EXEC, STATUS, MENSAGEM) VALUES
    (1, 1, '2024-03-14 03:00:05', '2024-03-14 03:07:10', 'OK', NULL),
    (2, 1, '2024-03-10 03:00:00', '2024-03-10 03:30:00', 'ERRO', 'Tempo limite');
INSERT INTO LOG_LIMPEZA_TABELA (SEQ_LOG, ID_LIMPEZA, SEQ, INICIO_EXEC, FIM_EXEC, INICIO_DELETED, FIM_DELETED, QTD_REG_DELETED,
    STATUS, MENSAGEM) VALUES
    (1, 1, 1, '2024-03-14 03:01:00', '2024-03-14 03:01:50', '2023-03-14 00:00:00', '2023-03-21 00:00:00', 120, 'OK', NULL),
    (1, 1, 2, '2024-03-14 03:02:00', '2024-03-14 03:02:30', NULL, NULL, 0, 'OK', NULL),
    (2, 1, 1, '2024-03-10 03:01:00', NULL, NULL, NULL, NULL, 'ERRO', 'Tempo limite');
INSERT INTO TRACE_LIMPEZA (SEQ_LOG, ID_LIMPEZA, SEQ, INICIO, FIM, FUNCAO, MENSAGEM) VALUES
    (1, 1, 1, '2024-03-14 03:01:00', '2024-03-14 03:01:50', 'EXCLUI_LOTE', 'Lote excluído'),
    (2, 1, 1, '2024-03-10 03:01:00', NULL, 'EXCLUI_LOTE', NULL);
)sql";

} // namespace

void ExportadosFixture::SetUp()
{
    // The base is set up first, since the inserts below need it.
    DatabaseFixture::SetUp();
    // The placeholder becomes a path under the test directory that holds a blank and an accented
    // letter.
    exec(QString::fromUtf8(kNegocio).replace(QStringLiteral("#EXPORTADOR#"), path("bin dir/exportador contábil")));
    appclock::setFixedNow(kAgora);
    // Both caches are reset so nothing cached from an earlier test's connection or configuration
    // carries over.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // Each test gets its own connection object.
    goConexao = std::make_unique<cConexaoSQL>();
    giFormsAbertos = 0;
    gsAExpInterface.clear();
    glAExpSequencial = 0;
    sbLimpaRegistroForms();
}

void ExportadosFixture::TearDown()
{
    // The main window is released before the form registry, the export globals and the connection
    // are cleared.
    principal.reset();
    sbLimpaRegistroForms();
    gsAExpInterface.clear();
    glAExpSequencial = 0;
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // Hands the clock an empty QDateTime in place of kAgora before the base is torn down.
    appclock::setFixedNow(QDateTime());
    DatabaseFixture::TearDown();
}

void ExportadosFixture::entra(const QString& login, const char* alias)
{
    // Resets before constructing, so the old window is destroyed before the new one is built and
    // at most one exists at a time.
    principal.reset();
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

void ExportadosFixture::clica(QWidget* form, const char* botao)
{
    // A button that is not found is skipped. A disabled one fails the test with its name, and the
    // ASSERT returns before any click.
    auto* b = campo<QPushButton>(form, botao);
    if (!b)
        return;
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void ExportadosFixture::escolhe(QWidget* form, const char* combo, const QString& texto)
{
    auto* c = campo<ComboDados>(form, combo);
    if (!c)
        return;
    // An empty text selects index -1, clearing the combo. Any other text must be among its items,
    // or the test fails naming both.
    const int indice = texto.isEmpty() ? -1 : c->findText(texto);
    ASSERT_TRUE(texto.isEmpty() || indice >= 0) << texto.toStdString() << " is not in " << combo;
    c->setCurrentIndex(indice);
}

void ExportadosFixture::escreveExportador(const QString& caminho) const
{
    // Creates the script's folder, then writes a shell script that prints each argument on its own
    // line. Called with "a b" and "c", the record holds the two lines "a b" and "c". Only the
    // owner may read, write and run it.
    QDir().mkpath(QFileInfo(caminho).path());
    QFile script(caminho);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Written to a file aside and moved in place at the end: the test reads a whole list.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                     .arg(registo())
                     .toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ExportadosFixture::registo() const
{
    // The record file, kept under the test directory.
    return path("argumentos.txt");
}

QStringList ExportadosFixture::argumentosRecebidos() const
{
    QFile arquivo(registo());
    // Polls every 20 ms for up to 10 s. The script moves the record in whole, so once the file
    // exists it is complete.
    const QDeadlineTimer prazo(10000);
    while (!arquivo.exists() && !prazo.hasExpired())
        QThread::msleep(20);
    // If the record is still absent, a single marker line makes any comparison fail with a
    // readable message.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {QStringLiteral("(the exporter wrote nothing)")};
    QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u'\n');
    // The final newline leaves an empty last piece, which is dropped, so "a\nb\n" gives a and b. A
    // run with no arguments leaves an empty file and so an empty list.
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}
