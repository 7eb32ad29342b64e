/*
 * Shared setup for the reconciliation tests. Each test gets a database seeded with products,
 * administrators, a store hierarchy, processed files, three transactions with their details,
 * installments and manual reconciliations. It also gets a fixed clock, fresh connection and config
 * caches, and cleared globals and form registry. Helpers log in by building a JanelaPrincipal,
 * open the inquiry through its menu path, write config rows, register dialogs by name, and drive
 * widgets with real key and mouse events. TearDown runs in reverse, destroying the main window
 * before the recordsets and the connection.
 */
#include "concil/ConcilFixture.h"

#include "concil/frmConcilCons.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoConcil.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/ComboDados.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>

// Every test sees this instant as now, so date defaults in the forms come out the same on each
// run.
const QDateTime ConcilFixture::kAgora(QDate(2024, 3, 15), QTime(10, 30));

namespace {

// Store 11 sits under store 10, and store 20 stands alone; ana is linked to administrator 01 only.
// The rows mix Null, blank and space-padded values. Manual reconciliations 1 and 2 both point at
// transaction 1, while 3 points at installment 1 of transaction 2.
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', ''), ('CD', 'Débito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa'), ('02', 'Rede Beta');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (20, 'Avulsa', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Loja, Or_Segunda) VALUES ('AD', 'Administradora', 1, 1), ('LJ', 'Loja', 0, 1);
INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,
    AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada) VALUES
    (1, 'AD', 10, '2024-03-05 00:00:00', 1, 1, 'ADM0305.TXT', '2024-03-06 02:00:00'),
    (2, 'LJ', 11, '2024-03-05 00:00:00', 1, 1, 'LJ11_0305.TXT', '2024-03-06 02:10:00');
INSERT INTO CNC_CONCIL_TRANSACAO (Conc_Id, Conc_NSU_Admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja, Prod_Codigo,
    CSint_NSU_Tef, CSint_PDV, CSint_Status_Tef, CSint_Status_Adm, CSint_Tipo_Plano, CSint_Info_Transacao, CSint_Valor_Tef,
    CSint_Valor_Admin, CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil, CSint_Codigo_Autorizacao,
    CSint_Codigo_Resposta, CSint_Tipo_Captura, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ,
    CSint_Conc_Admin_Mov_Banco, CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef, CSint_Status_DV_Valor,
    CSint_AProc_Origem_Vendas, CSint_AProc_Origem_Loja, CSint_AProc_Origem_Tef, CSint_Data_Prev_Pag, CSint_Flag_Exportado) VALUES
    (1, 1001, '01', '2024-03-05 10:00:00', 11, 'CC', '501', '3', 'C', 'C', '01', '4000001234567890', 100, 100, 100, 1,
     '2024-03-05 00:00:00', 'A1 ', '00', '01', '00', '  ', '  ', '  ', '00', NULL, 1, 2, NULL, '2024-04-04 00:00:00', 1),
    (2, 1002, '01', '2024-03-06 11:00:00', 11, 'CC', '502', '1', 'C', 'C', '03', '12345', 150, 150, 150, 3,
     '2024-03-06 00:00:00', 'A2', '00', '02', 'DV', '  ', '  ', '  ', '  ', 'X', 1, NULL, NULL, '2024-04-05 00:00:00', NULL),
    (3, -5, '02', '2024-03-05 12:00:30', 20, 'CD', '601', '2', 'd', NULL, '01', ' 999 ', 80, NULL, 80, 1,
     '2024-03-05 00:00:00', 'B1', '00', '02', '  ', '  ', '  ', '  ', '  ', NULL, NULL, 2, NULL, '2024-03-06 00:00:00', NULL);
INSERT INTO CNC_CONCIL_DETALHE (Conc_Id, CDet_Modo_Entrada, InstF_Codigo_Inst_Financ, CDet_Numero_RV, CDet_Data_RV,
    CDet_Data_Pag_RV, CDet_Maquineta, CDet_Modalidade_Pagto) VALUES
    (1, '020', '0341', 'RV1', '2024-03-05 00:00:00', '2024-04-04 00:00:00', 'M1', '05'),
    (2, '999', '0033', 'RV2', '2024-03-06 00:00:00', '2024-04-05 00:00:00', 'M2', NULL),
    (3, '   ', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO CNC_CONCIL_PARCELA (Conc_Id, CParc_Numero_Parcela, CParc_Data_Contabil, CParc_Valor_Parcela, CParc_Valor_Liquido,
    CParc_Conc_Admin_Mov_Financ, CParc_Conc_Admin_Mov_Banco, CParc_Data_Prev_Pag) VALUES
    (1, 1, '2024-04-04 00:00:00', 100, 97, '  ', '  ', '2024-04-04 00:00:00'),
    (2, 1, '2024-04-05 00:00:00', 50, 48, 'CM', '  ', '2024-04-05 00:00:00'),
    (2, 2, '2024-05-06 00:00:00', 50, 48, '  ', '  ', '2024-05-05 00:00:00'),
    (2, 3, '2024-06-05 00:00:00', 50, 48, '  ', '  ', '2024-06-05 00:00:00'),
    (3, 1, '2024-03-06 00:00:00', 80, 79, '  ', '  ', '2024-03-06 00:00:00');
INSERT INTO CNC_CONCIL_MODALIDADE (Conc_Id, Mod_Codigo, CMod_Valor_Loja) VALUES (3, '01', 50), (3, '04', 30);
DELETE FROM CNC_INSTITUICAO_FINANCEIRA WHERE IF_Codigo = 33;
INSERT OR IGNORE INTO CNC_INSTITUICAO_FINANCEIRA (IF_Codigo, IF_Nome) VALUES (341, 'Banco Itaú');
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acerto de valor'), (2, 'Venda cancelada');
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES
    (1, 'MV', 'DV', 1, 'Conferida', '', 'bia', '2024-03-07 08:00:00'),
    (2, 'MV', 'CM', 2, ' Revista; "ok" ', '', 'ana', '2024-03-08 09:00:00'),
    (3, 'MF', 'CM', 1, 'Parcela paga', '', 'ana', '2024-03-09 10:00:00');
INSERT INTO CNC_CONCIL_MANUAL_TRANS (CMan_Id_Conciliacao, Conc_Id) VALUES (2, 1), (1, 1);
INSERT INTO CNC_CONCIL_MANUAL_PARC (CMan_Id_Conciliacao, Conc_Id, CParc_Numero_Parcela) VALUES (3, 2, 1);
)sql";

} // namespace

void ConcilFixture::SetUp()
{
    // The base fixture creates the database before the seed is run against it.
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    appclock::setFixedNow(kAgora);
    // The connection and config caches are reset so nothing read in an earlier test carries over.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    giFormsAbertos = 0;
    gbVisaoParcela = false;
    gbVisaoModalidade = false;
    gsArqExportacao.clear();
    frmConcilConsGrid::bReload = false;
    // Forms registered by a previous test are removed before this test registers its own.
    sbLimpaRegistroForms();
}

void ConcilFixture::TearDown()
{
    // The main window and its forms are destroyed first, before the recordsets and the connection
    // they may still use are reset.
    fechaJanela();
    sbLimpaRegistroForms();
    grsConsulta.reset();
    grsConcilSel.reset();
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // A null QDateTime is passed in place of the fixed time set by SetUp.
    appclock::setFixedNow(QDateTime());
    DatabaseFixture::TearDown();
}

void ConcilFixture::entra(const QString& login, const char* alias)
{
    // A second login first destroys the current window, so at most one JanelaPrincipal exists at a
    // time.
    fechaJanela();
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

void ConcilFixture::fechaJanela()
{
    principal.reset();
}

frmConcilCons* ConcilFixture::abreConsulta()
{
    // Without a login, it records a failure and returns null instead of dereferencing an empty
    // pointer.
    if (!principal) {
        ADD_FAILURE() << "nobody has logged in";
        return nullptr;
    }
    // When config 13 is S, the inquiry is reached through the per transaction/installment menu;
    // any other value uses the plain inquiry entry. A menu path that does not open gives null.
    const bool porLote = fnLerConfig(13) == QLatin1String("S");
    if (!principal->escolhe(porLote ? QStringLiteral("Resultados > Conciliação > Por Transação/Parcela")
                                    : QStringLiteral("Resultados > Consulta Conciliação")))
        return nullptr;
    return principal->formAtivo<frmConcilCons>();
}

void ConcilFixture::config(int id, const QString& valor) const
{
    // Deleting first keeps one row per config type, so repeated calls replace the value.
    exec(QStringLiteral("DELETE FROM CNC_CONFIG WHERE Tipo_Config = %1").arg(id));
    exec(QStringLiteral("INSERT INTO CNC_CONFIG (Tipo_Config, Configuracao, Valor_Config) VALUES (%1, 'Teste', '%2')")
             .arg(id)
             .arg(valor));
}

void ConcilFixture::registraSubstituto(const QString& nome)
{
    // The factory builds an empty modal QDialog that carries the requested name, which lets a test
    // see which form was asked for.
    sbRegistraForm(nome, {FormEntry::Show::Modal, [nome] {
                              auto* dialogo = new QDialog;
                              dialogo->setObjectName(nome);
                              return dialogo;
                          }});
}

void ConcilFixture::digita(QWidget* form, const char* caixa, const QString& texto)
{
    auto* box = campo<QLineEdit>(form, caixa);
    if (!box)
        return;
    // Focus, select-all and Delete clear the box through key events, and keyClicks then types each
    // character, so editing handlers run as they would for a user. An empty texto just leaves the
    // box cleared.
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, texto);
}

void ConcilFixture::sai(QWidget* form, const char* caixa)
{
    auto* box = campo<QLineEdit>(form, caixa);
    // The box must have the focus first; moving the focus to cmdLimpar then makes the box lose it,
    // as on a real exit.
    ASSERT_TRUE(box && box->hasFocus()) << caixa << " has not the focus";
    campo<QWidget>(form, "cmdLimpar")->setFocus(Qt::MouseFocusReason);
}

void ConcilFixture::clica(QWidget* form, const char* botao)
{
    auto* b = campo<QPushButton>(form, botao);
    if (!b)
        return;
    // A disabled button fails the test and is not clicked.
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void ConcilFixture::escolhe(QWidget* form, const char* combo, const QString& texto)
{
    auto* c = campo<ComboDados>(form, combo);
    if (!c)
        return;
    // Empty text selects index -1, which clears the choice. Text that is not in the list fails the
    // test and leaves the combo unchanged.
    const int indice = texto.isEmpty() ? -1 : c->findText(texto);
    ASSERT_TRUE(texto.isEmpty() || indice >= 0) << texto.toStdString() << " is not in " << combo;
    c->setCurrentIndex(indice);
}

void ConcilFixture::semPeriodos(QWidget* form)
{
    // Unchecking these four boxes removes every date range from a search.
    for (const char* marca : {"chkPeriodo", "chkPeriodoContab", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
        campo<QCheckBox>(form, marca)->setChecked(false);
}

QStringList ConcilFixture::linhasArquivo(const QString& caminho) const
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // The file is decoded as Latin-1 and split on CRLF, and the empty element left by a final CRLF
    // is dropped; for example, a\r\nb\r\n gives a and b. A file that cannot be opened gives an
    // empty list.
    QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}
