/*
 * Builds and tears down the receivables test world on top of the base database fixture. SetUp
 * loads the business rows of kNegocio, removes one processed file, pins the clock, and resets the
 * connection, configuration and global form state. TearDown releases the main window, the form
 * registry and the global record sets before the connection, then unpins the clock. The helpers
 * log in, create a user on a profile, drive the export dialog, and read back a query's first
 * column or an export file's lines for assertions.
 */
#include "receivables/RecebiveisFixture.h"

#include "concil/frmConcilConsGrid.h"
#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoRecebiveis.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The final UPDATE sets the CNC_CONCIL_MANUAL counter to 2, the highest CMan_Id_Conciliacao
// inserted just above, so the counter and the table agree.
const char* const kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa'), ('02', 'Rede Beta');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (20, 'Avulsa', NULL, 'S'), (40000, 'Loja Grande', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_STATUS_CONCILIACAO (SC_Codigo, SC_Descricao) VALUES ('ZZ', 'Provisório');
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acerto de valor');
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Segunda) VALUES ('BC', 'Banco', 0, 1);
INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,
    AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada) VALUES
    (1, 'BC', 10, '2024-04-04 00:00:00', 1, 1, 'BANCO0404.TXT', '2024-04-05 02:00:00'),
    (7, 'BC', 20, '2024-04-04 00:00:00', 1, 1, 'APAGADO.TXT', '2024-04-05 02:00:00');
INSERT INTO CNC_PREVISAO_RECEBIMENTO (PRec_Id, Adm_Codigo_Admin, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, Loj_Numero_Loja,
    Prod_Codigo, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Data_Pag_Real, PRec_Data_Envio_Banco, PRec_Banco,
    PRec_Agencia, PRec_Conta_Corrente, PRec_Qtd_CV_Aceito, PRec_Valor_Bruto, PRec_Valor_Liquido, PRec_Valor_Previsto,
    PRec_Valor_Ajustado, PRec_Valor_Credito, PRec_Valor_Comissao, PRec_Conc_Admin_Mov_Financ, PRec_Concil_Bancaria) VALUES
    (1, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'CC', 0, 0, NULL, NULL, 341, '0001', '12345-6', 1,
     100, 92, 92, 90, 92, 8, '  ', NULL),
    (2, '01', 'RV2', '2024-03-06 00:00:00', '2024-04-05 00:00:00', 11, 'CC', 1, 3, '2024-04-04 00:00:00',
     '2024-04-03 00:00:00', 341, '0001', '12345-6', 1, 50, 48, 48, 48, 48, 2, '00', '00'),
    (3, '02', 'RV9', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 20, 'CC', 0, 0, NULL, NULL, 1, NULL, NULL, 2,
     70, 68, 68, 68, 68, 2, 'ZZ', NULL),
    (4, '01', 'RV4', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 40000, 'CC', 0, 0, NULL, NULL, 341, NULL, NULL, 1,
     10, 10, 10, 10, 10, 0, '  ', NULL);
INSERT INTO CNC_RECEBIMENTO (Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag, Rec_Banco, Rec_Valor_Credito, Rec_Info_Recebimento,
    Rec_Concil_Bancaria, Rec_AProc_Origem_Banco) VALUES
    ('01', 11, '2024-04-04 00:00:00', 341, 140, 'Crédito em conta', '  ', 1),
    ('02', 20, '2024-04-04 00:00:00', 1, 68, NULL, NULL, 7);
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Prod_Codigo, Aj_Conc_Admin_Mov_Financ) VALUES
    (1, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'AJ1', '2024-04-04 00:00:00', -2, 'CC', '  '),
    (2, '01', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 11, 'AJ2', '2024-04-02 00:00:00', 0, 'CC', 'CM');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Tipo_Plano, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil,
    CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco, CSint_Data_Prev_Pag) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 'CC', '01', 100, 100, 1, '2024-03-05 00:00:00', '00', '  ', '  ',
     '2024-04-04 00:00:00'),
    (2, 1002, '01', '2024-03-05 11:00:00', 11, 'CC', '01', NULL, 30, 1, '2024-03-05 00:00:00', '  ', '  ', '  ',
     '2024-04-04 00:00:00');
INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Numero_RV, CDet_Data_RV, CDet_Data_Pag_RV) VALUES
    (1, 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00');
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Data_Prev_Pag, CParc_Valor_Parcela,
    CParc_Valor_Liquido, CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco) VALUES
    (1, 1, '2024-04-04 00:00:00', '2024-04-04 00:00:00', 100, 92, '  ', '  '),
    (2, 1, NULL, '2024-04-04 00:00:00', 30, 29, '  ', '  ');
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES
    (1, 'MB', 'CM', 1, 'Crédito visto', '', 'bia', '2024-04-05 08:00:00'),
    (2, 'MF', 'CM', 1, 'Outro tipo', '', 'ana', '2024-04-06 08:00:00');
INSERT INTO CNC_CONCIL_MANUAL_REC (CMan_Id_Conciliacao, Adm_Codigo_Admin, Loj_Numero_Loja, Rec_Data_Pag) VALUES (1, '01', 11, '2024-04-04 00:00:00'), (2, '01', 11, '2024-04-04 00:00:00');
UPDATE CNC_CONTADOR SET Cont_Valor = 2 WHERE Cont_Nome = 'CNC_CONCIL_MANUAL';
)sql";

} // namespace

void RecebiveisFixture::SetUp()
{
    // The base fixture must run first, since it provides the database that exec writes into.
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    // Foreign keys are switched off before the delete so that row 7 can go while a CNC_RECEBIMENTO
    // row still names it. The receipt of 02 is then left pointing at a processed file that no row
    // holds.
    exec(QStringLiteral("PRAGMA foreign_keys = OFF; DELETE FROM CNC_ARQUIVOS_PROCESSADOS WHERE AProc_Id = 7"));
    // Pins "now" to 10/04/2024 09:00, so defaults and comparisons based on today give the same
    // result on any day the tests run.
    appclock::setFixedNow(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
    // The caches are emptied before goConexao is created, so the new connection does not start
    // from settings cached by an earlier test.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    // Resets the open-form count, the export path and the grid's reload flag, so each test starts
    // with no leftovers from the one before.
    giFormsAbertos = 0;
    gsArqExportacao.clear();
    frmConcilConsGrid::bReload = false;
}

void RecebiveisFixture::TearDown()
{
    // The window, the registered forms and the global result sets are released while goConexao
    // still exists; the connection itself is reset only after them.
    m_principal.reset();
    sbLimpaRegistroForms();
    grsConsulta.reset();
    grsPRecRecebimento.reset();
    grsPrevRecLoja.reset();
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // Passing an empty QDateTime replaces the fixed time set in SetUp.
    appclock::setFixedNow(QDateTime());
    // The base teardown comes last, after everything that used the database has been released.
    DatabaseFixture::TearDown();
}

void RecebiveisFixture::entra(const QString& login, const char* alias)
{
    // Reassigning the pointer destroys any window left by an earlier entra before this one is
    // kept.
    m_principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

void RecebiveisFixture::criaUsuario(const QString& login, const QList<int>& codigos, const char* alias) const
{
    // Call at most once per test, because each call inserts profile 77 again. The option rows and
    // the user below all refer to code 77.
    exec(QStringLiteral("INSERT INTO FJX_PERFIL (Codigo_Perfil, Descricao) VALUES (77, 'Recebíveis')"));
    for (const int codigo : codigos)
        exec(QStringLiteral("INSERT INTO FJX_OPCAO_MENU_PERFIL (Codigo_Opcao_Menu, Codigo_Perfil, Cod_Sistema, Ind_Habilitado) "
                            "VALUES (%1, 77, '%2', 'S')")
                 .arg(codigo)
                 .arg(QLatin1String(alias)));
    // The login fills both the user name and the full name. For example, criaUsuario("bia", {4510,
    // 4520}, "QUOVEN_SQL") leaves two enabled options of system QUOVEN_SQL and one user bia on
    // profile 77.
    exec(QStringLiteral("INSERT INTO CNC_USUARIO (Usu_Nome_Usuario, Usu_Nome_Completo, Usu_Senha, Usu_Habilitado, "
                        "Usu_Qtd_Acesso_Neg, Perf_Codigo_Interno_Perfil, Data_Hora_Altr) "
                        "VALUES ('%1', '%1', 'x', 'S', 0, 77, '2024-01-01 08:00:00')")
             .arg(login));
}

void RecebiveisFixture::exportaPara(QDialog& dialogo, const QString& caminho)
{
    // findChild's result is used unchecked, so the dialog must contain both txtPathSaida and
    // cmdExecutar.
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtPathSaida"))->setText(caminho);
    clica(dialogo.findChild<QPushButton*>(QStringLiteral("cmdExecutar")));
}

QString RecebiveisFixture::coluna(const QString& sql) const
{
    const auto rs = query(sql);
    QStringList valores;
    // A null result set or no rows gives an empty string. A NULL cell becomes an empty piece, so
    // rows "a", NULL, "b" give "a||b".
    for (int i = 0; rs && i < rs->rowCount(); ++i)
        valores << rs->value(i, 0).toString();
    return valores.join(QLatin1Char('|'));
}

QStringList RecebiveisFixture::linhasArquivo(const QString& caminho) const
{
    QFile arquivo(caminho);
    // A file that is missing or cannot be read gives an empty list, the same as an empty file.
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 decoding maps each byte to one character. Lines are split on CR LF only, so a lone
    // LF stays inside its line.
    QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    // A trailing CR LF leaves an empty last piece, which is dropped here. For example,
    // "A\r\nB\r\n" gives ["A", "B"], and an empty file gives [].
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}
