/*
 * Prepares each adjustments UI test. SetUp builds the base schema through DatabaseFixture, loads
 * the business rows of kNegocio and fixes the application clock at kAgora. It also resets the
 * process-wide connection, caches, globals and form registry; TearDown undoes this in reverse,
 * with the database last. Tests call entra to log in, abreConsulta to open the query form from the
 * menu, and digita, clica, escolhe and semPeriodos to drive widgets by object name through campo,
 * which records a failure when a widget is missing. coluna and linhasArquivo read results back
 * from the database and from exported files.
 */
#include "adjustments/AjustesFixture.h"

#include "adjustments/frmAjustesCons.h"
#include "concil/frmConcilConsGrid.h"
#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/selecao/SelecaoAjustes.h"
#include "shell/selecao/SelecaoManual.h"
#include "shell/widgets/ComboDados.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Set as the application's now in SetUp, so any default built from today gives the same dates on
// every run, such as the period boxes the form opens ticked.
const QDateTime AjustesFixture::kAgora(QDate(2024, 3, 15), QTime(10, 30));

namespace {

// Aj_Flag_Exportado holds one bit per exporter, 1 shifted by its number: 8 for CONTAB (3) on AJ2
// and 2 for ERP (1) on AJ3. AJ1's original RV holds a literal %, and the status column covers
// Null, two blanks, "00" and "CM".
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', ''), ('CD', 'Débito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa'), ('02', 'Rede Beta');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial Norte', 10, 'S'), (20, 'Avulsa', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_TIPO_AJUSTE (TA_Codigo, TA_Descricao) VALUES ('AL', 'ALUGUEL DE POS/PIN'), ('CB', 'CHARGEBACK');
INSERT INTO CNC_MOTIVO_AJUSTE (Adm_Codigo_Admin, Mot_Codigo, Mot_Descricao, TA_Codigo) VALUES
    ('01', '10', 'Aluguel mensal', 'AL'), ('01', '20', 'Chargeback', 'CB'), ('02', '10', 'Aluguel', 'AL');
INSERT INTO CNC_ALUGUEL_POS (Adm_Codigo_Admin, Loj_Numero_Loja, APOS_Numero_Contrato, APOS_Quantidade_POS, APOS_Valor_Unitario)
    VALUES ('01', 11, 'C1', 2, 45);
INSERT INTO CNC_ARQUIVOS_SAIDA (ArqS_Nome_Exportacao, ArqS_Descricao, ArqS_Num_Exportador) VALUES
    ('CONTAB', 'Contabilidade', 3), ('ERP', 'ERP', 1);
INSERT INTO CNC_Arquivos_Exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Nome_Arquivo, AExp_Data_Exportacao) VALUES
    ('CONTAB', 7, 'CONTAB7.TXT', '2024-03-20 08:00:00');
INSERT INTO CNC_JUSTIFICATIVA (just_codigo, just_desc) VALUES (1, 'Acerto de valor');
INSERT INTO CNC_AJUSTES (Aj_Id, Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador,
    Aj_Data_Pagamento, Aj_Valor_Ajuste, Mot_Codigo, Prod_Codigo, Aj_Conc_Admin_Mov_Financ, Aj_Flag_Exportado, Aj_Loja_Original,
    Conc_NSU_Admin, Conc_Data_Transacao, Aj_RV_Original, Aj_Num_Cartao, Aj_Data_Carta, Aj_Mes_Referencia, Aj_Num_Referencia) VALUES
    (1, '01', 'RV1', '2024-03-05 10:00:00', '2024-04-04 00:00:00', 11, 'AJ1', '2024-04-04 00:00:00', -90, '10', 'CC', NULL, NULL, 10,
     '1001', '2024-03-04 09:00:00', 'R5%1', '4000001234567890', '2024-03-06 00:00:00', '03/2024', 'N1'),
    (2, '01', 'RV1', '2024-03-31 23:00:00', '2024-04-04 00:00:00', 11, 'AJ2', '2024-04-02 00:00:00', -10, '20', 'CC', '  ', 8, NULL,
     '10025', NULL, 'R501', '12345', NULL, NULL, NULL),
    (3, '02', 'RV9', '2024-03-10 08:00:00', '2024-04-10 00:00:00', 20, 'AJ3', '2024-04-10 00:00:00', 5.5, '10', 'CD', '00', 2, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (4, '01', 'RV2', '2024-02-15 12:00:00', '2024-03-15 00:00:00', 10, 'AJ4', '2024-03-15 00:00:00', -90, '10', NULL, 'CM', NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO CNC_AEXP_AJUSTE (ArqS_Nome_Exportacao, AExp_Sequencial, Aj_Id) VALUES ('CONTAB', 7, 2);
INSERT INTO CNC_CONCIL_MANUAL (CMan_Id_Conciliacao, TCon_Tipo_Conciliacao, CMan_Status_Conciliacao, just_codigo, CMan_Descricao,
    CMan_Status_DV, Usuario_Incl, Data_Hora_Incl) VALUES
    (1, 'MF', 'CM', 1, 'Conferido', '', 'bia', '2024-03-01 09:00:00'),
    (2, 'MB', 'CM', NULL, 'Outro', '', 'bia', '2024-03-02 09:00:00');
INSERT INTO CNC_CONCIL_MANUAL_AJUSTE (CMan_Id_Conciliacao, Aj_Id) VALUES (1, 4), (2, 4);
)sql";

} // namespace

void AjustesFixture::SetUp()
{
    // The base fixture runs first because the inserts below need its tables.
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    appclock::setFixedNow(kAgora);
    // The connection and configuration caches and goConexao are process-wide, so each test clears
    // them and builds a new connection after its rows exist, keeping nothing from an earlier test.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    // Shared globals that an earlier test's forms may have changed are set back to their empty
    // values.
    giFormsAbertos = 0;
    gsArqExportacao.clear();
    frmConcilConsGrid::bReload = false;
    // The registry starts empty, so only the forms registered when this test calls entra are
    // present.
    sbLimpaRegistroForms();
}

void AjustesFixture::TearDown()
{
    // The main window is destroyed first, while the registry, shared record sets and connection it
    // may still touch exist; DatabaseFixture::TearDown comes last for the same reason.
    principal.reset();
    sbLimpaRegistroForms();
    grsAjustes.reset();
    grsAjustesSint.reset();
    grsConcilSel.reset();
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // A null QDateTime releases the fixed clock.
    appclock::setFixedNow(QDateTime());
    DatabaseFixture::TearDown();
}

void AjustesFixture::entra(const QString& login, const char* alias)
{
    // The old window is destroyed before the new one is built, so two main windows never exist at
    // once.
    principal.reset();
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

frmAjustesCons* AjustesFixture::abreConsulta()
{
    // Null when nobody has logged in or the menu path cannot be chosen; otherwise the active MDI
    // form as frmAjustesCons.
    if (!principal || !principal->escolhe(QStringLiteral("Resultados > Consulta Ajustes")))
        return nullptr;
    return principal->formAtivo<frmAjustesCons>();
}

void AjustesFixture::digita(QWidget* form, const char* caixa, const QString& texto)
{
    auto* box = campo<QLineEdit>(form, caixa);
    // campo has already recorded a non-fatal failure, so the helper just stops.
    if (!box)
        return;
    // Select-all then Delete clears earlier text, and keyClicks types one character at a time so
    // the box's edit signals fire as for a user; "11" typed over "10" leaves "11", not "1011".
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, texto);
}

void AjustesFixture::clica(QWidget* form, const char* botao)
{
    auto* b = campo<QPushButton>(form, botao);
    if (!b)
        return;
    // A fatal assertion here returns only from this helper; the calling test carries on unless it
    // checks for a fatal failure.
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void AjustesFixture::escolhe(QWidget* form, const char* combo, const QString& texto)
{
    auto* c = campo<ComboDados>(form, combo);
    if (!c)
        return;
    // An empty text maps to index -1, which clears the choice; a text the combo does not show
    // fails the assertion and leaves the combo as it was.
    const int indice = texto.isEmpty() ? -1 : c->findText(texto);
    ASSERT_TRUE(texto.isEmpty() || indice >= 0) << texto.toStdString() << " is not in " << combo;
    c->setCurrentIndex(indice);
}

void AjustesFixture::semPeriodos(QWidget* form)
{
    // Without this the query is limited to the periods ticked on kAgora.
    for (const char* marca : {"chkPeriodo", "chkIntervaloPagtoAdm"})
        campo<QCheckBox>(form, marca)->setChecked(false);
}

QString AjustesFixture::coluna(const QString& sql) const
{
    // Only the first column of each row is kept, as text, joined by commas: rows 1, 2 and 4 give
    // "1,2,4", and no row gives an empty string.
    QStringList valores;
    const dbengine::ResultSetPtr linhas = query(sql);
    for (int i = 0; i < linhas->rowCount(); ++i)
        valores << linhas->value(i, 0).toString();
    return valores.join(u',');
}

QStringList AjustesFixture::linhasArquivo(const QString& caminho) const
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Exported files are read as Latin-1 with CRLF line ends; the final CRLF leaves one empty
    // piece, dropped below, so "A\r\nB\r\n" gives two lines. Blank lines in the middle are kept,
    // and an unreadable file gives an empty list.
    QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}
