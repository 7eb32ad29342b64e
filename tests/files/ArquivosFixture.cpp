/*
 * Prepares each GUI test of the processed-files inquiry and tears it down again. SetUp builds the
 * database through DatabaseFixture, adds one week of business rows, fixes the clock, and resets
 * the global connection, the caches and the form registry. TearDown undoes these roughly in
 * reverse, closing the main window first. A test calls entra to log in before abreConsulta can
 * open the form. The helpers find child widgets by object name to click buttons, choose combo
 * rows, set the period and read boxes, grids and exported files, so a test drives the form as a
 * user would.
 */
#include "files/ArquivosFixture.h"

#include "files/SelecaoArqProc.h"
#include "files/frmArqProc.h"
#include "platform/clock/Clock.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/frm_Exportacao.h"
#include "shell/funcs/Configuracao.h"
#include "shell/mdi/FormRegistry.h"
#include "shell/widgets/GradeDados.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Friday 15/03/2024 10:30; periodo gives both pickers this time of day.
const QDateTime ArquivosFixture::kAgora(QDate(2024, 3, 15), QTime(10, 30));

namespace {

// The seven day flags run from Monday (Or_Segunda) to Sunday (Or_Domingo), so LJ's 1,0,1,0,1,0,1
// means Monday, Wednesday, Friday and Sunday. 'D''Oeste' is a doubled quote in SQL. Every discard
// row belongs to file 1, and file 3 has one error only.
constexpr const char* kNegocio = R"sql(
INSERT INTO CNC_PRODUTO (Prod_Codigo, Prod_Nome_Produto, Prod_Tipo_Receita) VALUES ('CC', 'Crédito', '');
INSERT INTO CNC_Administradora (Adm_Codigo_Admin, Adm_Nome_Administradora) VALUES ('01', 'Cartão Alfa');
INSERT INTO CNC_LOJA (Loj_Numero_Loja, Loj_Nome_Loja, Loj_Numero_Loja_Sup, Loj_Ind_Ativa) VALUES
    (10, 'Matriz', NULL, 'S'), (11, 'Filial D''Oeste', 10, 'S'), (12, 'Filial Fechada', 10, 'N'), (20, 'Avulsa', NULL, 'S');
INSERT INTO CNC_Usuario_Admin (usu_nome_usuario, Adm_Codigo_Admin) VALUES ('ana', '01');
INSERT INTO CNC_ORIGEM_ARQUIVO (Or_Codigo, Or_Nome, Or_Segunda, Or_Terca, Or_Quarta, Or_Quinta, Or_Sexta, Or_Sabado,
    Or_Domingo, Or_Loja) VALUES
    ('AD', 'Vendas Adm', 1, 1, 1, 1, 1, 0, 0, 1),
    ('LJ', 'Vendas Lojas', 1, 0, 1, 0, 1, 0, 1, 0),
    ('FS', 'Fim de Semana', 0, 0, 0, 0, 0, 1, 1, 0),
    ('SA', 'Sem Agenda', 1, 1, 1, 1, 1, 1, 1, NULL);
INSERT INTO CNC_ARQUIVOS_PROCESSADOS (AProc_Id, Or_Codigo, Loj_Numero_Loja, AProc_Data_Movimento, AProc_Num_Seq_Arquivo,
    AProc_Num_Seq_Proc, AProc_Nome_Arquivo, AProc_Data_Entrada, AProc_Qtd_Registros_Proc, AProc_Qtd_Registros_Descart,
    Aproc_Ind_Status) VALUES
    (1, 'AD', 10, '2024-03-11 00:00:00', 1, 1, 'AD_20240311.TXT', '2024-03-12 02:00:00', 100, 5, 'E'),
    (2, 'AD', 10, '2024-03-13 00:00:00', 3, 1, 'AD_20240313.TXT', '2024-03-14 02:00:00', 50, 0, 'P'),
    (3, 'LJ', 11, '2024-03-11 00:00:00', 1, 1, 'LJ0011_20240311.TXT', '2024-03-12 01:00:00', 0, 0, 'R'),
    (4, 'LJ', 10, '2024-03-13 14:00:00', 2, 1, 'LJ0010_20240313.TXT', '2024-03-14 01:00:00', 30, 0, NULL),
    (5, 'LJ', 12, '2024-03-11 00:00:00', 1, 1, 'LJ0012_20240311.TXT', '2024-03-12 01:00:00', 10, 0, 'A'),
    (6, 'LJ', 20, '2024-03-15 00:00:00', 1, 1, 'LJ0020_20240315.TXT', '2024-03-16 01:00:00', 20, 0, 'P');
INSERT INTO CNC_DESC_CONCIL (AProc_Id, DConc_Sequencial, DConc_Data_Ocorrencia, DConc_Ocorrencia, Conc_NSU_Admin,
    Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja_Concil, CSint_Info_Transacao, CSint_Valor_Tef, CSint_Valor_Admin,
    CSint_Valor_Loja, CSint_Numero_Parcelas, CSint_Data_Contabil, CSint_Tipo_Captura, Prod_Codigo, CSint_Status_Tef,
    CSint_Status_Adm, CSint_Tipo_Plano, CDet_Cod_Estabelecimento, CDet_Maquineta, CDet_Numero_RV, CDet_Data_RV,
    CDet_Data_Pag_RV, CDet_Validade_Cartao) VALUES
    (1, 1, '2024-03-12 02:01:07', 'Loja não cadastrada', '5001', '01', '2024-03-10 14:25:00', 11, '4000001234567890=2512',
     10, 12.34, 10, 1, '2024-03-11 00:00:00', '02', 'CC', 'C', 'C', '01', 'E1', 'M1', '777', '2024-03-10 00:00:00',
     '2024-04-10 00:00:00', '2512'),
    (1, 2, '2024-03-12 02:01:08', 'Administradora não cadastrada; "X"', '5002', '09', '2024-03-10 15:00:00', 9011, '12345',
     1000.10, NULL, NULL, 1, NULL, '01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '    ');
INSERT INTO CNC_DESC_PREVISAO (AProc_Id, DPRec_Sequencial, DPRec_Data_Ocorrencia, DPRec_Ocorrencia, Adm_Codigo_Admin,
    Loj_Numero_Loja_PRec, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, PRec_Data_Pag_Real, PRec_Numero_Parcela,
    PRec_Numero_Parcelas, PRec_Valor_Bruto, PRec_Valor_Comissao, PRec_Valor_Previsto, PRec_Valor_Credito, PRec_Valor_Encargos)
    VALUES (1, 1, '2024-03-12 02:02:00', 'RO em duplicidade', '01', 10, 'RO1', '2024-03-10 00:00:00', '2024-04-10 00:00:00',
     NULL, 3, 10, 100, 2, 0, 98, 0);
INSERT INTO CNC_DESC_AJUSTES (AProc_Id, DAj_Sequencial, DAj_Data_Ocorrencia, DAj_Ocorrencia, Adm_Codigo_Admin,
    Loj_Numero_Loja_Aj, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Aj_Identificador, Conc_NSU_Admin, Conc_Data_Transacao,
    Aj_RV_Original, Aj_Valor_Ajuste, Aj_Data_Carta, Aj_Mes_Referencia, Aj_Num_Referencia, Aj_Num_Cartao, Mot_Codigo,
    Prod_Codigo) VALUES
    (1, 1, '2024-03-12 02:03:00', 'Motivo de ajuste não cadastrado', '01', 11, 'RV9', '2024-03-09 08:00:00',
     '2024-04-09 00:00:00', 'AJX', '5001', '2024-03-08 09:15:00', 'R0', -45.5, '2024-03-05 00:00:00', '03/2024', 'N9',
     '5555666677778888', 'ZZ', 'CC');
INSERT INTO CNC_DESC_RECEBIMENTO (AProc_Id, DRec_Sequencial, DRec_Data_Ocorrencia, DRec_Ocorrencia, Adm_Codigo_Admin,
    Loj_Numero_Loja_Rec, Rec_Data_Pag, Rec_Banco, Rec_Agencia, Rec_Conta_Corrente, Rec_Valor_Credito, Rec_Info_Recebimento)
    VALUES (1, 1, '2024-03-12 02:04:00', 'Conta corrente não cadastrada', '01', 20, '2024-03-11 00:00:00', 341, '0001',
     '12345-6', 1234.56, 'TED; ref ');
INSERT INTO CNC_ERROS_GENERICOS (AProc_Id, EGen_Sequencial, EGen_Data_Ocorrencia, EGen_Ocorrencia) VALUES
    (1, 1, '2024-03-12 02:05:00', 'Registro trailer ausente'),
    (3, 1, '2024-03-12 01:00:30', 'Cabeçalho inválido');
)sql";

} // namespace

void ArquivosFixture::SetUp()
{
    // The base fixture's database has to exist before the business rows go into it.
    DatabaseFixture::SetUp();
    exec(QString::fromUtf8(kNegocio));
    // Everything that reads the current time sees kAgora until TearDown clears it.
    appclock::setFixedNow(kAgora);
    // The caches are emptied before the global connection is made, so nothing a previous test left
    // in them reaches it.
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    goConexao = std::make_unique<cConexaoSQL>();
    // Clears the globals a previous test may have set: the open-forms counter, the export path and
    // the form registry.
    giFormsAbertos = 0;
    gsArqExportacao.clear();
    sbLimpaRegistroForms();
}

void ArquivosFixture::TearDown()
{
    // The main window and its forms go first, while the connection, the log and the database they
    // may use still exist.
    principal.reset();
    sbLimpaRegistroForms();
    sbLiberaLog();
    // Each of the kFontesLog sources is reached by casting its index to FonteLog; fnFlagLog
    // returns a reference, so the assignment switches it off.
    for (int f = 0; f < kFontesLog; ++f)
        fnFlagLog(FonteLog(f)) = false;
    goConexao.reset();
    sbReiniciarCacheConexao();
    sbLimpaCacheConfig();
    // A null QDateTime removes the fixed clock.
    appclock::setFixedNow(QDateTime());
    DatabaseFixture::TearDown();
}

void ArquivosFixture::entra(const QString& login, const char* alias)
{
    // The old window is destroyed before the new one is built, so two never exist at once.
    principal.reset();
    principal = std::make_unique<JanelaPrincipal>(login, QLatin1String(alias));
}

frmArqProc* ArquivosFixture::abreConsulta()
{
    // Returns null when no one has logged in or option 4200 cannot be chosen; otherwise the active
    // form, as a frmArqProc.
    if (!principal || !principal->escolhe(4200))
        return nullptr;
    return principal->formAtivo<frmArqProc>();
}

void ArquivosFixture::clica(QWidget* form, const char* botao)
{
    auto* b = campo<QPushButton>(form, botao);
    // A missing button is already reported by campo's EXPECT.
    if (!b)
        return;
    // A failure here returns from clica only, so a disabled button is never clicked.
    ASSERT_TRUE(b->isEnabled()) << botao << " is disabled";
    QTest::mouseClick(b, Qt::LeftButton);
}

void ArquivosFixture::escolhe(QWidget* form, const char* combo, const QString& texto)
{
    auto* c = campo<QComboBox>(form, combo);
    if (!c)
        return;
    // An empty text gives index -1, which clears the choice; any other text needs an exact match
    // among the shown texts.
    const int indice = texto.isEmpty() ? -1 : c->findText(texto);
    ASSERT_TRUE(texto.isEmpty() || indice >= 0) << texto.toStdString() << " is not in " << combo;
    c->setCurrentIndex(indice);
}

QString ArquivosFixture::caixa(QWidget* form, const char* nome)
{
    auto* c = campo<QLineEdit>(form, nome);
    // "<missing>" makes a missing box show up in the test's comparison instead of crashing it.
    return c ? c->text() : QStringLiteral("<missing>");
}

QStringList ArquivosFixture::linhasGrade(QWidget* form, const char* grade)
{
    QStringList linhas;
    auto* g = campo<GradeDados>(form, grade);
    if (!g)
        return linhas;
    // Reads the grid's model, using the texts the grid shows rather than the raw values.
    for (int r = 0; r < g->modelo()->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < g->modelo()->columnCount(); ++c)
            celulas << g->texto(r, c);
        linhas << celulas.join(u'|');
    }
    return linhas;
}

void ArquivosFixture::periodo(QWidget* form, const QDate& inicio, const QDate& fim)
{
    // campo returns null for a missing picker, and these lines then use that null directly.
    campo<QDateTimeEdit>(form, "dtpInicial")->setDateTime(QDateTime(inicio, kAgora.time()));
    campo<QDateTimeEdit>(form, "dtpFinal")->setDateTime(QDateTime(fim, kAgora.time()));
}

QStringList ArquivosFixture::linhasArquivo(const QString& caminho) const
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    // Read as Latin-1 and split on CRLF: "A\r\nB\r\n" splits into "A", "B" and "", and the
    // trailing "" is dropped below. A file that cannot be opened gives an empty list.
    QStringList linhas = QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"));
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    return linhas;
}
