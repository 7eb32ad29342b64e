/*
 * Prepares the tests of the synthetic list and the report. SetUp lays the base schema, inserts the
 * February and March 2024 rows of kNegocio and fixes the clock at 25/03/2024 09:00. It also gives
 * the process a new connection, empty caches and an empty form registry; TearDown releases them in
 * reverse, with the database last. entra logs in by building the main window. registraSubstituto
 * puts a bare modal dialog into the registry under a form's name, so a test can see by object name
 * that the form was opened.
 */
#include "adjustments/AjustesRelFixture.h"

#include "platform/clock/Clock.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoAjustes.h"

#include <QDialog>

namespace {

// RV1 at 29/02 23:00 and RV3 at 01/03 00:00 sit on either side of the month boundary, RV4's flag 8
// is the bit of exporter 3, and sale 3001 has no adjustment. INSERT OR IGNORE skips a type code
// that already exists instead of failing the setup.
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa'), ('02', 'Rede Beta');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (20, 'Avulsa', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT OR IGNORE INTO CNC_TIPO_AJUSTE (TA_Codigo, TA_Descricao) VALUES ('AL', 'ALUGUEL DE POS/PIN'), ('CB', 'CHARGEBACK');
INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo) VALUES
    ('01', 'ALU', 'Aluguel', 'AL'), ('01', 'EST', 'Estorno', 'CB'), ('02', 'ALU', 'Aluguel', 'AL');
INSERT INTO CNC_ALUGUEL_POS (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS, APOS_Valor_Unitario)
    VALUES ('01', 11, 'C1', 2, 35);
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_Status_Tef, CSint_Status_Adm, CSint_Valor_Tef, CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 'CC', 'C', 'C', 100, 100, 100, 1),
    (2, 1002, '01', '2024-03-06 11:00:00', 11, 'CC', 'C', 'C', 150, 150, 150, 1),
    (3, 2001, '02', '2024-03-07 09:00:00', 20, 'CC', 'C', 'C', 80, 80, 80, 1),
    (4, 3001, '02', '2024-03-07 12:00:00', 20, 'CC', 'C', 'C', 10, 10, 10, 1);
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Mot_Codigo, Prod_Codigo, Aj_Conc_Admin_Mov_Financ, Aj_Flag_Exportado,
    Conc_NSU_Admin, Conc_Data_Transacao) VALUES
    (1, '01', 'RV1', '2024-02-29 23:00:00', '2024-03-10', 11, 'I1', '2024-03-10', 35, 'ALU', 'CC', '  ', NULL, NULL, NULL),
    (2, '01', 'RV2', '2024-02-10 08:00:00', '2024-03-10', 11, 'I2', '2024-03-10', 35, 'ALU', 'CC', 'CM', NULL, NULL, NULL),
    (3, '01', 'RV3', '2024-03-01 00:00:00', '2024-04-10', 11, 'I3', '2024-04-10', 35, 'ALU', 'CC', '  ', NULL, NULL, NULL),
    (4, '01', 'RV4', '2024-03-08 10:00:00', '2024-04-10', 11, 'I4', '2024-04-10', -100, 'EST', 'CC', '00', 8,
     '1001', '2024-03-05 10:00:00'),
    (5, '02', 'RV5', '2024-03-09 00:00:00', '2024-04-10', 20, 'I5', '2024-04-10', 20, 'ALU', 'CC', NULL, NULL,
     '2001', '2024-03-07 09:00:00'),
    (6, '01', 'RV6', '2024-03-20 15:00:00', '2024-04-10', 11, 'I6', '2024-04-10', -50, 'EST', 'CC', '  ', NULL,
     '1002', '2024-03-06 11:00:00');
)sql";

} // namespace

void AjustesRelFixture::SetUp()
{
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    // Fixed after the rows are in, so anything computed from now during the test sees 25/03/2024
    // 09:00.
    appclock::setFixedNow(QDateTime(QDate(2024, 3, 25), QTime(9, 0)));
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    sbLimpaRegistroForms();
}

void AjustesRelFixture::TearDown()
{
    // The main window goes before the registry, record sets and connection it uses.
    principal.reset();
    sbLimpaRegistroForms();
    grsAjustes.reset();
    grsAjustesSint.reset();
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // A null QDateTime releases the fixed clock.
    appclock::setFixedNow(QDateTime());
    DatabaseFixture::TearDown();
}

void AjustesRelFixture::entra(const QString& login, const char* alias)
{
    principal.reset();
    // The old window is destroyed before the new one is built, so two never coexist.
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

void AjustesRelFixture::registraSubstituto(const QString& nome)
{
    // The factory runs later, each time the form is opened, so it captures nome by value; each
    // call builds a new QDialog whose objectName equals the registered name.
    sbRegistraForm(nome, {FormEntry::Show::Modal, [nome] {
                              auto* dialogo = new QDialog;
                              dialogo->setObjectName(nome);
                              return dialogo;
                          }});
}

