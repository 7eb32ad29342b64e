// The checks before the accounting data is saved, in their order, and the commands of the
// save built from the form's values.

#include "accounting/ComandosContabeis.h"
#include "accounting/ConsisteDadosContabeis.h"

#include "platform/error/RunTimeError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace contabil;

namespace {

// A new record that passes every check.
TelaContabil telaValida()
{
    // modo 1 is the mode the inclusion cases run in. The alteration cases switch to modo 2 and
    // fill the chave* fields with the key that was consulted.
    TelaContabil t;
    t.modo = 1;
    t.prod = "CR";
    t.adm = "A1";
    t.loja = "40000";
    t.inicial = QDate(2024, 1, 1);
    t.final = QDate(2024, 12, 31);
    t.dataRec = "30";
    t.dataRecCJuros = "31";
    t.dataRecSJuros = "32";
    t.juros = "1,50";
    // One fee row of five columns in Brazilian notation. In the save, its first three columns
    // become 1234.5, 0 and 2.25 in the record's own command.
    t.tarifas = {{"1.234,50", "0,00", "2,25", "0,00", "0,00"}};
    return t;
}

} // namespace

TEST(ConsisteDadosContabeisTest, PrimeiraFalhaNaOrdemComSeuFoco)
{
    struct Caso {
        const char* nome;
        std::function<void(TelaContabil&)> muda;
        const char* mensagem; // "" when every check passes
        const char* foco;
    };
    // Each case changes a valid screen and expects only the first failing check, with its message
    // and focus. 'credito 101' also clears the start date and still reports the credit message, so
    // the account lists are checked before the dates. 100 characters still pass, and the limit is
    // passed only at 101. 'invertidas' puts the start on 2025-01-01, after the final date of
    // 2024-12-31. 'alteracao sem loja' passes, so an empty store fails only in inclusion mode.
    const Caso casos[] = {
        {"valida", [](TelaContabil&) {}, "", ""},
        {"credito 100", [](TelaContabil& t) { t.contasCredito = QString(100, u'1'); }, "", ""},
        {"credito 101", [](TelaContabil& t) { t.contasCredito = QString(101, u'1'); t.inicial = semData(); },
         "A quantidade de Contas de Crédito ultrapassa o tamanho máximo permitido para armazenamento.", ""},
        {"debito 101", [](TelaContabil& t) { t.contasDebito = QString(101, u'1'); },
         "A quantidade de Contas de Débito ultrapassa o tamanho máximo permitido para armazenamento.", ""},
        {"sem datas", [](TelaContabil& t) { t.inicial = t.final = semData(); },
         "A Data de Validade Inicial do Dado Contábil deve ser definida.", "dtpInicial"},
        {"sem final", [](TelaContabil& t) { t.final = semData(); },
         "A Data de Validade Final do Dado Contábil deve ser definida.", "dtpFinal"},
        {"invertidas", [](TelaContabil& t) { t.inicial = QDate(2025, 1, 1); },
         "Data Final não pode ser inferior à Data Inicial.", "dtpInicial"},
        {"iguais", [](TelaContabil& t) { t.inicial = t.final; }, "", ""},
        {"so inicial", [](TelaContabil& t) { t.modo = 2; t.chaveLoja = t.loja; t.chaveInicial = QDate(2023, 1, 1);
                                             // Same store and final date as the consulted key,
                                             // with only the start moved from 2023 to 2024: a
                                             // change of the start date alone is refused.
                                             t.chaveFinal = t.final; },
         "Não será permitida alteração apenas da Data Inicial!", "dtpInicial"},
        {"dia fixo 32", [](TelaContabil& t) { t.formula = u'F'; t.dataRec = "32"; },
         "Dia do mês inválido!\r\rFavor digitar um número de 1 a 31.", "txtDataRec"},
        {"dia fixo so rotativo", [](TelaContabil& t) { t.formula = u'F'; t.dataRec = "31"; t.dataRecCJuros = "40"; }, "", ""},
        {"corte simples", [](TelaContabil& t) { t.formula = u'K'; t.dataRec = "5"; t.dataRecCJuros = "5"; t.dataRecSJuros = "5";
                                                // Formula K with two of its three cut-off days
                                                // filled; the empty third one is the field reported
                                                // and focused.
                                                t.diaCorte = "10"; t.diaCorteCJuros = "10"; },
         "Dia do mês inválido!\r\rFavor digitar um número de 1 a 31.", "txtDiaCorteSJuros"},
        {"corte composto", [](TelaContabil& t) { t.formula = u'C'; t.dataRec = "5"; },
         "Dia do mês inválido!\r\rFavor digitar um número de 1 a 31.", "txtDataRec2"},
        {"periodo fixo sem dia", [](TelaContabil& t) { t.formula = u'P'; t.diaMesDRec = "1,5"; },
         "Dia do mês inválido!\r\rFavor digitar um número de 1 a 31.", "txtDiaMesDRecCJuros"},
        {"dias vazio", [](TelaContabil& t) { t.dataRec.clear(); }, "Rotativo/Pró-rata deve ser informado.", "txtDataRec"},
        {"inclusao sem loja", [](TelaContabil& t) { t.loja.clear(); },
         "Você deve Selecionar todos os campos Chave\r\n\r\nNome da Administradora\r\nIdentificação do Produto\r\n"
         "Nome da Loja\r\nDatas Inicial e Final", "dcAdmID"},
        {"alteracao sem loja", [](TelaContabil& t) { t.modo = 2; t.chaveLoja = "7"; t.loja.clear(); }, "", ""},
        {"alteracao outra loja", [](TelaContabil& t) { t.modo = 2; t.chaveLoja = "7"; },
         "A loja a ser alterada é diferente da loja consultada, 7 !", "dcLojID"},
        {"lojista vazio", [](TelaContabil& t) { t.dataRecSJuros.clear(); }, "Parcelamento pelo Lojista deve ser informado.",
         "txtDataRecSJuros"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TelaContabil t = telaValida();
        c.muda(t);
        // The result is empty when every check passes, and it is compared here as an empty message
        // and an empty focus.
        const auto falha = fnConsisteDadosContabeis(t);
        EXPECT_EQ(falha ? falha->mensagem : QString(), c.mensagem);
        EXPECT_EQ(falha ? falha->foco : QString(), c.foco);
    }
}

TEST(ComandosContabeisTest, GravacaoComSuasParcelas)
{
    TelaContabil t = telaValida();
    // Formula S sends 'S' in three places in the record command, followed by the three weekday
    // values 2, 3 and 7.
    t.formula = u'S';
    t.diaSemana = 2;
    t.diaSemanaCJuros = 3;
    t.diaSemanaSJuros = 7;
    // The single quote is sent doubled ('1''1#12') so the text stays inside its SQL literal.
    t.contasCredito = "1'1#12";
    t.dataRecSJuros2 = "4";
    // The first fee row goes into the record command, and each further row gets its own
    // SP_CNC_DCON_PARC_INC with its row index as the parcel number (2 and 3). An all-zero row
    // still gets a command.
    t.tarifas << QStringList{"0,10", "1,00", "0,00", "0,00", "3,33"} << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"};
    EXPECT_EQ(cmdsGravacao(t, true, t.loja, "op"),
              (QStringList{"SP_CNC_DADOS_CONTABEIS_INC 'CR', 'A1', 40000, '01/01/2024', '31/12/2024', 1234.5, 0, 2.25, 'S', 30,"
                           " '1''1#12', '', 'op', 'S', 31, 'S', 32, 2, 3, 7, 1.50, 0, 0, 4",
                           "SP_CNC_DCON_PARC_INC 'CR', 'A1', 40000, 2, '01/01/2024', '31/12/2024', 0.1, 1, 0, 0, 3.33",
                           "SP_CNC_DCON_PARC_INC 'CR', 'A1', 40000, 3, '01/01/2024', '31/12/2024', 0, 0, 0, 0, 0"}));

    // With only the first row left, the alteration deletes the record's parcels with
    // SP_CNC_DCON_PARC_EXC and inserts none. The store comes from the argument ('7'), not from
    // t.loja. dataHoraAltr follows 'op', which the inclusion command lacks. Under formula D the
    // weekdays go out as 0, 0, 0 although the fields still hold 2, 3 and 7.
    t.tarifas.resize(1);
    t.formula = u'D';
    t.dataHoraAltr = "2024-03-01 08:00:00";
    EXPECT_EQ(cmdsGravacao(t, false, "7", "op"),
              (QStringList{"SP_CNC_DADOS_CONTABEIS_ALT 'CR', 'A1', 7, '01/01/2024', '31/12/2024', 1234.5, 0, 2.25, 'D', 30,"
                           " '1''1#12', '', 'op', '2024-03-01 08:00:00', 'D', 31, 'D', 32, 0, 0, 0, 1.50, 0, 0, 4",
                           "SP_CNC_DCON_PARC_EXC 'CR', 'A1', 7, '01/01/2024', '31/12/2024'"}));

    // A store that is not a plain number makes cmdLocaliza throw instead of building the query
    // text.
    EXPECT_THROW(cmdLocaliza("A1", "1 OR 1=1", "CR", t.inicial, t.final), RunTimeError);
    // Here the store is quoted as text ('40000'), while the save commands send it unquoted.
    EXPECT_EQ(cmdLocaliza("A1", "40000", "CR", t.inicial, t.final), "CNC_CONS_DCONT 'A1', '40000', 'CR', '01/01/2024', '31/12/2024'");
}

// A value is written as the program reads it, or the save stops with the error box: a text
// that is no number is a type mismatch (13), a value beyond its column an overflow (6);
// nothing is sent as 0 or as another number.
TEST(ComandosContabeisTest, ValorQueNaoENumeroOuPassaDaColunaPara)
{
    struct Caso {
        const char* nome;
        std::function<void(TelaContabil&)> muda;
        int erro;          // 0: the commands are built
        const char* trecho; // then found in the record's command
    };
    // Interest is written with two decimals ('2,5' becomes 2.50, and empty becomes 0.00). The
    // largest interest accepted is 9.999.999,99 and the largest fee is 9.999.999.999.999,99; one
    // more unit in either is error 6. Several commas, letters, or a comma inside a day box are
    // error 13. A 256 in the revolving day is already error 6.
    const Caso casos[] = {
        {"juros com virgula", [](TelaContabil& t) { t.juros = "2,5"; }, 0, ", 0, 0, 0, 2.50, 0, 0, 0"},
        {"juros vazio", [](TelaContabil& t) { t.juros = ""; }, 0, ", 0, 0, 0, 0.00, 0, 0, 0"},
        {"juros no limite", [](TelaContabil& t) { t.juros = "9.999.999,99"; }, 0, ", 9999999.99, "},
        {"juros letras", [](TelaContabil& t) { t.juros = "abc"; }, 13, ""},
        {"juros tres partes", [](TelaContabil& t) { t.juros = "1,2,3"; }, 13, ""},
        {"juros acima da coluna", [](TelaContabil& t) { t.juros = "10.000.000,00"; }, 6, ""},
        {"juros de 29 digitos", [](TelaContabil& t) { t.juros = "12345678901234567890123456789"; }, 6, ""},
        {"tarifa no limite", [](TelaContabil& t) { t.tarifas[0][0] = "9.999.999.999.999,99"; }, 0, ", 9999999999999.99, 0, "},
        {"tarifa de 29 digitos", [](TelaContabil& t) { t.tarifas[0][0] = "12345678901234567890123456789,00"; }, 6, ""},
        {"desconto acima da coluna", [](TelaContabil& t) { t.tarifas[0][1] = "10.000.000,00"; }, 6, ""},
        {"parcela sem numero", [](TelaContabil& t) { t.tarifas << QStringList{"0,00", "x", "0,00", "0,00", "0,00"}; }, 13, ""},
        {"rotativo letras", [](TelaContabil& t) { t.dataRec = "abc"; }, 13, ""},
        {"rotativo 256", [](TelaContabil& t) { t.dataRec = "256"; }, 6, ""},
        {"parcelado com virgula", [](TelaContabil& t) { t.dataRecCJuros = "3, 1"; }, 13, ""},
        {"segundo dia enorme", [](TelaContabil& t) { t.dataRec2 = "99999999999"; }, 6, ""},
        {"corte enorme", [](TelaContabil& t) { t.formula = u'K'; t.diaCorte = "9999999999"; }, 6, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TelaContabil t = telaValida();
        c.muda(t);
        int erro = 0;
        QStringList comandos;
        try {
            // Every case builds an inclusion for the screen's own store, so a throw from any field
            // ends the whole build.
            comandos = cmdsGravacao(t, true, t.loja, "op");
        } catch (const RunTimeError& e) {
            erro = e.number();
            // Each of these errors carries a text for the error box, never an empty description.
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(erro, c.erro);
        // Only the cases that build commands have a fragment to look for, and it is searched in
        // the record's command, the first of the list.
        if (c.erro == 0) {
            ASSERT_FALSE(comandos.isEmpty());
            EXPECT_TRUE(comandos.first().contains(QString::fromUtf8(c.trecho))) << comandos.first().toStdString();
        }
    }
}
