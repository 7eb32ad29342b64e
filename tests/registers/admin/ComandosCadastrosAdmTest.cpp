// The write commands of each register as they leave the client: argument order, quotes,
// bare numbers and the runs of blanks some of them put before their commas.

#include "registers/CadastroFixture.h"
#include "support/LinhasCadastrosAdm.h"

#include <QRegularExpression>
#include <QRadioButton>
#include <functional>

namespace {

// One register's menu item, the user actions to run on it, and the write commands expected in the
// order they are sent.
struct CasoComandos {
    const char* nome;
    const char* menu;
    std::function<void(CadastroFixture&)> usa; // a change, a delete and an insert
    // Matched whole, in order. kLido and kAlterado stand for the timestamps.
    QStringList escritas;
};

// Locates, runs `altera` and saves; locates again and deletes; adds with `inclui`.
void alteraExcluiInclui(CadastroFixture& f, const std::function<void()>& daChave, const std::function<void()>& altera,
                        const std::function<void()>& inclui)
{
    // Each answer is queued before the button that raises its box. Ok answers the save's report;
    // Yes answers the delete's confirmation.
    daChave();
    f.clica("cmdLocalizar");
    altera();
    f.ui.answer(ui::Answer::Ok);
    f.clica("cmdSalvar");
    // Locating again after the save reads the row anew, so the delete carries the timestamp the
    // change wrote, not the one first read (the Acquirer EXC).
    daChave();
    f.clica("cmdLocalizar");
    f.ui.answer(ui::Answer::Yes);
    f.clica("cmdExcluir");
    f.clica("cmdAdiciona");
    inclui();
    f.ui.answer(ui::Answer::Ok);
    f.clica("cmdSalvar");
}

// The timestamp the loaded rows carry, as the client writes it back in each ALT.
const QString kLido = QStringLiteral("01/03/2024 08:00:00");
// The timestamp that a change gave the row (the database's own clock).
const QString kAlterado = QStringLiteral("<alterado>");

// Each entry shows how a value leaves the client. "O'Leste" goes out with its quote doubled, and "
// Outros " keeps its blanks. TipoAjuste and MotivoAjuste pad blanks before their commas. Numbers
// such as the hour 1800 or the store 2 go out bare.
std::vector<CasoComandos> casos()
{
    using F = CadastroFixture;
    return {
        {"Acquirer", "mnuCadAcquirer",
         [](F& f) {
             alteraExcluiInclui(
                 f, [&] { f.digita("txtCodInt", "03"); }, [&] { f.digita("txtVAN", "O'Leste"); },
                 [&] {
                     f.digita("txtCodInt", "04");
                     f.digita("txtVAN", "VANCENTRO");
                 });
         },
         {"SP_CNC_ACQUIRER_ALT '03', 'O''Leste', 'Raizu', '" + kLido + "'",
          "SP_CNC_ACQUIRER_EXC '03', '" + kAlterado + "'", "SP_CNC_ACQUIRER_INC '04', 'VANCENTRO', 'Raizu'"}},
        {"TipoAjuste", "mnuCadTipoAjuste",
         [](F& f) {
             alteraExcluiInclui(
                 f, [&] { f.digita("txtCodInt", "ZZ"); }, [&] { f.digita("txtDescricao", " Outros "); },
                 [&] {
                     f.digita("txtCodInt", "NV");
                     f.digita("txtDescricao", "Novo");
                 });
         },
         {"SP_CNC_TIPO_AJUSTE_ALT 'ZZ'          , ' Outros '", "SP_CNC_TIPO_AJUSTE_EXC 'ZZ'",
          "SP_CNC_TIPO_AJUSTE_INC 'NV'          , 'Novo'"}},
        {"Produto", "mnuCadProd",
         [](F& f) {
             // The option and the check turn PX's empty revenue type and 0 integration into 'T'
             // and '1'. A new product sends '' and '0'.
             alteraExcluiInclui(
                 f, [&] { f.digita("txtIdent", "PX"); },
                 [&] {
                     f.w<QRadioButton>("optTipoReceita_0")->click();
                     f.w<QAbstractButton>("chkIntegracaoCPag")->click();
                 },
                 [&] {
                     f.digita("txtIdent", "NV");
                     f.digita("txtNome", "Novo");
                 });
         },
         {"SP_CNC_PRODUTO_ALT 'PX', 'Pix', '', 'T', 'Raizu', '" + kLido + "', '1'", "SP_CNC_PRODUTO_EXC 'PX'",
          "SP_CNC_PRODUTO_INC 'NV', 'Novo', '', '', 'Raizu', '0'"}},
        {"Administradora", "mnuCadAdmin",
         [](F& f) {
             // The phone and the postcode go out with their masks applied: "80000000" is sent as
             // '80.000-000'. The new row's empty hour is sent as 0.
             alteraExcluiInclui(
                 f, [&] { f.digita("txtNomeAdm", "Gamacard"); },
                 [&] {
                     f.digita("mskTel", "1123456789");
                     f.escolhe("dcProduto", "");
                 },
                 [&] {
                     f.digita("txtNomeAdm", "Deltacard");
                     f.digita("txtCodInt", "D4");
                     f.escolhe("dcRestoParcela", "Primeira Parcela");
                     f.escolhe("dcEstados", "PR");
                     f.digita("mskCep", "80000000");
                 });
         },
         {"SP_CNC_ADMINISTRADORA_ALT 'C3', 'Gamacard', 'Lia', '(11) 2345-6789', 3, Null, '02', 1800, 'Raizu', '" + kLido
              + "', NULL, 'U', 'N', '', '', '', '', 'MG', '', '', ''",
          "SP_CNC_ADMINISTRADORA_EXC 'C3'",
          "SP_CNC_ADMINISTRADORA_INC 'D4', 'Deltacard', '', '', 0, Null, NULL, 0, 'Raizu', NULL, 'P', 'N', '', '', '', "
          "'', 'PR', '', '', '80.000-000'"}},
        {"ProdutoAdministradora", "mnuCadProdAdmin",
         [](F& f) {
             alteraExcluiInclui(
                 f,
                 [&] {
                     f.escolhe("dcAdmin", "A1");
                     f.escolhe("dcProduto", "DB");
                 },
                 [&] { f.digita("txtInfProduto", "Elo 2"); },
                 [&] {
                     f.escolhe("dcAdmin", "B2");
                     f.escolhe("dcProduto", "PX");
                 });
         },
         {"SP_CNC_PROD_ADMIN_ALT 'A1', 'DB', 'Elo 2'", "SP_CNC_PROD_ADMIN_EXC 'A1', 'DB', 'Elo 2'",
          "SP_CNC_PROD_ADMIN_INC 'B2', 'PX', ''"}},
        {"CodigoExterno", "mnuCadAdminExterna",
         [](F& f) {
             alteraExcluiInclui(
                 f, [&] { f.digita("txtCodigoExterno", "X9"); }, [&] { f.escolhe("dcAdmin", "C3"); },
                 [&] {
                     f.digita("txtCodigoExterno", "Y1");
                     f.escolhe("dcAdmin", "B2");
                 });
         },
         {"SP_CNC_ADMIN_EXTERNA_ALT 'X9', 'C3'", "SP_CNC_ADMIN_EXTERNA_EXC 'X9'", "SP_CNC_ADMIN_EXTERNA_INC 'Y1', 'B2'"}},
        {"AluguelPOS", "mnuCadAluguelPOS",
         [](F& f) {
             // "99" typed into the value box enters as cents and goes out as 0.99. An empty
             // quantity goes out as 0, and "O'1" as 'O''1'.
             alteraExcluiInclui(
                 f,
                 [&] {
                     f.escolhe("dcAdmin", "B2");
                     f.escolhe("dcLoja", "2");
                     f.digita("txtNumeroContratoPOS", "CT-200");
                 },
                 [&] { f.digita("txtValorUnitarioPOS", "99"); },
                 [&] {
                     f.escolhe("dcAdmin", "A1");
                     f.escolhe("dcLoja", "2");
                     f.digita("txtNumeroContratoPOS", "O'1");
                     f.digita("txtQtdPOSs", "");
                 });
         },
         {"SP_CNC_ALUGUEL_POS_ALT 'B2', 2, 'CT-200', 1, 0.99, 'Raizu', '" + kLido + "'",
          "SP_CNC_ALUGUEL_POS_EXC 'B2', 2, 'CT-200'", "SP_CNC_ALUGUEL_POS_INC 'A1', 2, 'O''1', 0, 0.00, 'Raizu'"}},
        {"MotivoAjuste", "mnuCadMotAjustes",
         [](F& f) {
             alteraExcluiInclui(
                 f,
                 [&] {
                     f.escolhe("dcAdmin", "A1");
                     f.digita("txtCodigoAjuste", "M03");
                 },
                 [&] { f.escolhe("dcTipoAjuste", "ZZ"); },
                 [&] {
                     f.escolhe("dcAdmin", "B2");
                     f.digita("txtCodigoAjuste", "M10");
                 });
         },
         {"SP_CNC_MOTIVOS_AJUSTE_ALT 'A1'           , 'M03'           , 'Sem uso'           , 'ZZ'           , "
          "'Raizu'           , '" + kLido + "'",
          "SP_CNC_MOTIVOS_AJUSTE_EXC 'A1'           , 'M03'",
          "SP_CNC_MOTIVOS_AJUSTE_INC 'B2'           , 'M10'           , ''           , ''           , 'Raizu'"}},
    };
}

// Each parameter opens its own register on a fresh fixture.
class ComandosCadastrosAdm : public CadastroFixture, public testing::WithParamInterface<CasoComandos> {};

} // namespace

TEST_P(ComandosCadastrosAdm, EscritasComoOClienteAsEnvia)
{
    // The rows are written in the body because this fixture has no SetUp of its own.
    executa(linhasCadastrosAdm());
    ASSERT_TRUE(abre(GetParam().menu));
    GetParam().usa(*this);
    QStringList escritas;
    // Only commands starting with "SP_" are kept, so the reads the forms send do not count.
    for (const QString& c : comandos())
        if (c.startsWith("SP_"))
            escritas << c;
    const QStringList& esperadas = GetParam().escritas;
    // The counts must agree before the commands are compared index by index.
    ASSERT_EQ(escritas.size(), esperadas.size()) << escritas.join('\n').toStdString();
    for (qsizetype i = 0; i < esperadas.size(); ++i) {
        // A timestamp given by a change is the database's: any date and time, but not the one read first.
        const QRegularExpression padrao("^" + QRegularExpression::escape(esperadas[i]).replace(
                                                  QRegularExpression::escape(kAlterado), R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")
                                        + "$");
        EXPECT_TRUE(padrao.match(escritas[i]).hasMatch()) << escritas[i].toStdString();
        // A placeholder must not be filled with the timestamp first read, which proves the delete
        // used the re-read row.
        EXPECT_FALSE(esperadas[i].contains(kAlterado) && escritas[i].contains(kLido)) << escritas[i].toStdString();
    }
    // The last box is the insert's report, so an information icon means the final step saved.
    EXPECT_EQ(ui.boxes().back().icon, ui::Icon::Information) << ui.boxes().back().text.toStdString();
}

// Tests are named by the register's nome.
INSTANTIATE_TEST_SUITE_P(CadastrosAdm, ComandosCadastrosAdm, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<CasoComandos>& info) { return std::string(info.param.nome); });
