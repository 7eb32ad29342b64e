/*
 * Tests fnMapearErro, which builds the error an OperacaoConexao raises from the caught
 * RunTimeError and the connection's error list. It also tests fnSomarBase, which adds the
 * application base to an error number without overflow. Each table row gives the operation, the
 * native number of the single list entry or -1 for an empty list, and the expected number, source
 * and description.
 */
#include "shell/data/MapaErros.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    OperacaoConexao operacao;
    int nativo; // -1: the error list is empty
    std::int32_t numero;
    QString origem;
    QString descricao;
};

} // namespace

// What every operation raises for a caught error, by what the connection's error list holds.
TEST(MapaErros, EachOperationMapsAsItsRowSays)
{
    using O = OperacaoConexao;
    // The caught error: for a database error, the layer's raise of it (its text as description).
    const QString texto = "Violation of PRIMARY KEY constraint";
    const QString login = QString::fromUtf8("Usuário ou Senha Inválida.");
    // With a list entry, the SpSQL, QuerySQL and TransacaoSQL operations raise kErroCamadaDados
    // with their own source and "native;list text", and native 50000 drops the prefix. CommandSQL
    // and SQL use the SpSQL source and the caught text instead. ConectarDbSQL has fixed messages
    // for natives 18456, 4060 and 11. With an empty list the first three add the base to 5 while
    // the rest keep 5, and only ConectarDbSQL swaps in its own source.
    const Caso casos[] = {
        {O::ExecutarSpSQL, 2627, kErroCamadaDados, "cConexaoSQL.ExecutarSpSQL", "2627;list text"},
        {O::ExecutarSpSQL, 50000, kErroCamadaDados, "cConexaoSQL.ExecutarSpSQL", "list text"},
        {O::ExecutarSpSQL, -1, 5 + kBaseErroAplicacao, "caught source", texto},
        {O::ExecutarQuerySQL, 2627, kErroCamadaDados, "cConexaoSQL.ExecutarQuerySQL", "2627;list text"},
        {O::ExecutarQuerySQL, -1, 5 + kBaseErroAplicacao, "caught source", texto},
        {O::ExecutarTransacaoSQL, 50000, kErroCamadaDados, "cConexaoSQL.ExecutarTransacaoSQL", "list text"},
        {O::ExecutarTransacaoSQL, -1, 5 + kBaseErroAplicacao, "caught source", texto},
        {O::ExecutarCommandSQL, 2627, kErroCamadaDados, "cConexaoSQL.ExecutarSpSQL", "2627;" + texto},
        {O::ExecutarCommandSQL, 50000, kErroCamadaDados, "cConexaoSQL.ExecutarSpSQL", texto},
        {O::ExecutarCommandSQL, -1, 5, "caught source", texto},
        {O::ExecutarSQL, 2627, kErroCamadaDados, "cConexaoSQL.ExecutarSpSQL", "2627;" + texto},
        {O::ExecutarSQL, -1, 5, "caught source", texto},
        {O::ConectarDbSQL, 18456, kErroCamadaDados, "daSQL.cConexao.ConectarDbSQL", "18456;" + login},
        {O::ConectarDbSQL, 4060, kErroCamadaDados, "daSQL.cConexao.ConectarDbSQL",
         QString::fromUtf8("4060;Banco de Dados Não Existe ou Esta Indisponível.\r\n"
                           "Verifique os parâmetros de conexão e a disponibilidade do servidor/BD")},
        {O::ConectarDbSQL, 11, kErroCamadaDados, "daSQL.cConexao.ConectarDbSQL",
         QString::fromUtf8("11;Servidor de Banco de Dados Não Foi Localizado na Rede.\r\n"
                           "Verifique os parâmetros de conexão e a disponibilidade do servidor")},
        {O::ConectarDbSQL, 1017, kErroCamadaDados, "daSQL.cConexao.ConectarDbSQL", "1017;list text"},
        {O::ConectarDbSQL, 50000, kErroCamadaDados, "daSQL.cConexao.ConectarDbSQL", "list text"},
        {O::ConectarDbSQL, -1, 5, "daSQL.cConexao.ConectarDbSQL", texto},
        {O::GetTemplate, -1, 5, "caught source", texto},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QStringLiteral("operation %1, native %2").arg(int(caso.operacao)).arg(caso.nativo).toStdString());
        ado::Errors lista;
        // The list entry and the caught error share kProviderCommandFailure; with no entry the
        // caught error is a plain number 5.
        if (caso.nativo >= 0)
            lista.push_back({ado::kProviderCommandFailure, caso.nativo, "provider", "list text"});
        const RunTimeError capturado(caso.nativo >= 0 ? ado::kProviderCommandFailure : 5, "caught source", texto);
        const RunTimeError mapeado = fnMapearErro(caso.operacao, capturado, lista);
        EXPECT_EQ(mapeado.number(), caso.numero);
        EXPECT_EQ(mapeado.source(), caso.origem);
        EXPECT_EQ(mapeado.description(), caso.descricao);
    }
}

TEST(MapaErros, AddingTheBaseNeverOverflows)
{
    // The expected values imply a base of -2147221504: 13 plus the base gives -2147221491, and
    // -262144 plus the base reaches INT32_MIN exactly, the lowest number that is still summed.
    EXPECT_EQ(fnSomarBase(13), -2147221491);
    EXPECT_EQ(fnSomarBase(-262144), INT32_MIN);
    // An error that already carries a large negative number keeps it.
    EXPECT_EQ(fnSomarBase(-262145), -262145);
    // kErroCamadaDados and kProviderOpenFailure also come back as given.
    EXPECT_EQ(fnSomarBase(kErroCamadaDados), kErroCamadaDados);
    EXPECT_EQ(fnSomarBase(ado::kProviderOpenFailure), ado::kProviderOpenFailure);

    const RunTimeError capturado(ado::kProviderCommandFailure, "provider", "no table");
    // A provider failure caught with an empty list keeps its number and text, whereas a caught
    // number 5 gets the base added.
    const RunTimeError mapeado = fnMapearErro(OperacaoConexao::ExecutarSpSQL, capturado, {});
    EXPECT_EQ(mapeado.number(), ado::kProviderCommandFailure);
    EXPECT_EQ(mapeado.description(), "no table");
}
