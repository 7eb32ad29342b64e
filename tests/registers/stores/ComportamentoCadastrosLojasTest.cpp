// The shared register behaviours over the store, file-source and calendar registers, in
// both dialects.

#include "registers/ComportamentoCadastro.h"
#include "support/LinhasCadastrosLojas.h"

#include <QDateEdit>

namespace {

using F = CadastroFixture;

// Fills the two placeholders in one pass of QString::arg, so condicao goes in as raw SQL text; for
// example vencida("CNC_LOJA", "Loj_Numero_Loja = 4") gives "UPDATE CNC_LOJA SET Data_Hora_Altr =
// '2024-03-04 09:00:00' WHERE Loj_Numero_Loja = 4".
QString vencida(const QString& tabela, const QString& condicao)
{
    return QStringLiteral("UPDATE %1 SET Data_Hora_Altr = '2024-03-04 09:00:00' WHERE %2").arg(tabela, condicao);
}

// Builds seven cases in a fixed order: Lojas, the two type registers from the table below,
// ArquivosDeSaida, OrigensDeArquivos, Configuracoes and Feriados; each case takes its own copy of
// linhasCadastrosLojas().
std::vector<CasoCadastro> casosCadastrosLojas()
{
    std::vector<CasoCadastro> casos;
    {
        // Each case is built in its own block on a fresh CasoCadastro, so fields a register does
        // not set keep their defaults; OrigensDeArquivos sets no sqlVencida or relatorio, and
        // Configuracoes and Feriados set no relatorio.
        CasoCadastro c;
        c.nome = "Lojas";
        c.menu = "mnuCadLojas";
        c.busca = "frm_Cad_Lojas_2";
        c.grade = "dgLojas";
        c.linhas = linhasCadastrosLojas();
        // The key is typed as the identification "Norte", which is also the text expected in grid
        // column 0, while chave names the number box.
        c.daChave = [](F& f) { f.digita("txtIdentLoja", "Norte"); };
        c.chave = "txtNumero";
        c.colunaGrade = 0;
        c.textoGrade = "Norte";
        c.controle = "txtDesc";
        c.mostra = "Filial norte";
        c.sqlLinha = "SELECT Loj_Nome_Loja, Loj_Descricao_Loja, Loj_Cidade, Usuario_Altr FROM CNC_LOJA WHERE Loj_Numero_Loja = 4";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_LOJA";
        c.semObrigatorio = [](F& f) { f.digita("txtIdentLoja", "Leste"); };
        c.msgObrigatorio = "É necessário digitar a descrição da loja!";
        // Leaves "Outra matriz" and "9" in their boxes, and the new row is later read at
        // Loj_Numero_Loja = 9 with that description, so the case depends on these values still
        // being there when nova runs.
        c.duplicada = [](F& f) {
            f.digita("txtIdentLoja", "Matriz");
            f.digita("txtDesc", "Outra matriz");
            f.digita("txtNumero", "9");
        };
        c.msgDuplicada = "Já existe uma Loja com essa identificação!";
        c.nova = [](F& f) {
            f.digita("txtIdentLoja", "Leste");
            f.escolhe("dcNivelSup", "1");
            f.escolhe("dcTipoLoja", "2");
            f.digita("txtCidade", "Santo André");
        };
        c.sqlNova = "SELECT Loj_Nome_Loja, Loj_Descricao_Loja, Loj_Numero_Loja_Sup, TpLoj_Codigo_Interno_Tp_Loja, "
                    "TpOp_Codigo_Interno_Tp_Oper, Loj_Cidade, EST_Sigla, Loj_Ind_Ativa, Loj_Horario_Verao, Usuario_Altr "
                    "FROM CNC_LOJA WHERE Loj_Numero_Loja = 9";
        // Combines values from two lambdas: Leste, 1, 2 and Santo André from nova, and the
        // description and number 9 from duplicada; <null> stands for the two columns nothing
        // fills.
        c.esperadoNova = "Leste|Outra matriz|1|2|<null>|Santo André|<null>|S|N|Raizu";
        c.msgIncluido = "O Registro foi adicionado com sucesso!";
        c.altera = [](F& f) { f.digita("txtCidade", "Manaus"); };
        c.esperadoAlterada = "Norte|Filial norte|Manaus|Raizu";
        c.sqlVencida = vencida("CNC_LOJA", "Loj_Numero_Loja = 4");
        c.procAlteracao = "SP_CNC_LOJA_ALT";
        c.relatorio = "REL_CR_LOJA";
        casos.push_back(c);
    }
    // The store-type and operation-type registers share one layout, so each is one row here and
    // the loop below turns each row into a case.
    struct Tipo {
        const char* nome;
        const char* menu;
        const char* busca;
        const char* grade;
        const char* caixa;
        const char* livre; // the name of the row that no store has
        const char* tabela;
        const char* colunas;
        const char* obrigatorio;
        const char* repetido;
        const char* proc;
        const char* relatorio;
    };
    const Tipo tipos[] = {
        {"TiposDeLoja", "mnuCadTipoLoja", "frm_Cad_TL_2", "dgTL", "txtTipoLoja", "Rua", "CNC_TIPO_LOJA",
         "TpLoj_Tipo_Loja, TpLoj_Descricao_Tipo_Loja, Usuario_Altr", "É necessário digitar o Tipo da Loja.",
         "Já existe um Tipo de Loja com esse Nome!", "SP_CNC_TIPO_LOJA_ALT", "REL_CR_TIPO_LOJA"},
        {"TiposDeOperacao", "mnuCadTipoOp", "frm_Cad_TO_2", "dgTO", "txtTipoOp", "Atacado", "CNC_TIPO_OPERACAO",
         "TpOp_Tipo_Operacao, TpOp_Descricao_Tipo_Operacao, Usuario_Altr", "É necessário digitar o Tipo de Operação.",
         "Já existe um Tipo de Operação com esse Nome!", "SP_CNC_TIPO_OPERACAO_ALT", "REL_CR_TIPO_OPERACAO"},
    };
    for (const Tipo& t : tipos) {
        const QString caixa = QString::fromLatin1(t.caixa);
        const QString livre = QString::fromLatin1(t.livre);
        // Ends in "WHERE rowid = " so that sqlLinha and sqlNova append 2 and 3: the located row is
        // read at rowid 2 and the new row is expected at rowid 3.
        const QString selecao = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ").arg(QLatin1String(t.colunas), QLatin1String(t.tabela));
        CasoCadastro c;
        c.nome = t.nome;
        c.menu = t.menu;
        c.busca = t.busca;
        c.grade = t.grade;
        c.linhas = linhasCadastrosLojas();
        // caixa and livre are captured by value because the lambda outlives the loop; the Latin-1
        // temporary lives until the end of the full expression, so constData stays valid during
        // the call to digita.
        c.daChave = [caixa, livre](F& f) { f.digita(caixa.toLatin1().constData(), livre); };
        c.chave = t.caixa;
        c.colunaGrade = 0;
        c.textoGrade = livre;
        c.controle = "txtDesc";
        c.mostra = "";
        c.sqlLinha = selecao + "2";
        c.sqlConta = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.tabela));
        c.semObrigatorio = [](F& f) { f.digita("txtDesc", "Sem nome"); };
        c.msgObrigatorio = QString::fromUtf8(t.obrigatorio);
        // Types the free name upper-cased with a trailing space, for example "RUA " for Rua, and
        // still expects the repeated-name warning, so the duplicate check must ignore case and
        // trailing blanks.
        c.duplicada = [caixa, livre](F& f) { f.digita(caixa.toLatin1().constData(), livre.toUpper() + " "); };
        c.msgDuplicada = QString::fromUtf8(t.repetido);
        c.nova = [caixa](F& f) { f.digita(caixa.toLatin1().constData(), " Quiosque d'Ouro"); };
        c.sqlNova = selecao + "3";
        // The leading space and the apostrophe typed by nova are expected to be stored as typed,
        // and the description "Sem nome" comes from semObrigatorio, typed earlier on the same
        // form.
        c.esperadoNova = " Quiosque d'Ouro|Sem nome|Raizu";
        c.msgIncluido = "O Registro foi adicionado com sucesso!";
        c.altera = [](F& f) { f.digita("txtDesc", "Outra descrição"); };
        // For the store types this gives "Rua|Outra descrição|" followed by the user column.
        c.esperadoAlterada = livre + "|Outra descrição|Raizu";
        c.sqlVencida = vencida(QString::fromLatin1(t.tabela), "rowid = 2");
        c.procAlteracao = t.proc;
        c.relatorio = t.relatorio;
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        c.nome = "ArquivosDeSaida";
        c.menu = "mnuArqSaida";
        c.busca = "frm_Cad_ArqSaida_2";
        c.grade = "dgAdm";
        c.linhas = linhasCadastrosLojas();
        c.daChave = [](F& f) { f.digita("txtNomeExport", "VENDAS"); };
        c.chave = "txtNomeExport";
        c.colunaGrade = 0;
        c.textoGrade = "VENDAS";
        c.controle = "txtDesc";
        c.mostra = "Exportação de vendas";
        c.sqlLinha = "SELECT ArqS_Descricao, ArqS_Ultimo_Sequencial, ArqS_Nome_Arquivo, Usuario_Altr FROM CNC_ARQUIVOS_SAIDA "
                     "WHERE ArqS_Nome_Exportacao = 'VENDAS'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_ARQUIVOS_SAIDA";
        c.semObrigatorio = [](F& f) { f.digita("txtNomeExport", "AJUSTES"); };
        c.msgObrigatorio = "É necessário digitar a descrição da Exportação!";
        c.duplicada = [](F& f) {
            f.digita("txtNomeExport", "VENDAS");
            f.digita("txtDesc", "Ajustes das administradoras");
            f.digita("txtNumExec", "4");
        };
        c.msgDuplicada = "Já existe um Registro com esse Nome de Exportação!";
        c.nova = [](F& f) { f.digita("txtNomeExport", "AJUSTES"); };
        c.sqlNova = "SELECT ArqS_Descricao, ArqS_Num_Exportador, ArqS_Ultimo_Sequencial, ArqS_F_Proc_Local, "
                    "ArqS_Path_Executavel, Usuario_Altr FROM CNC_ARQUIVOS_SAIDA WHERE ArqS_Nome_Exportacao = 'AJUSTES'";
        // The description and exporter number 4 come from duplicada, not from nova, which types
        // only the export name.
        c.esperadoNova = "Ajustes das administradoras|4|0|0|<null>|Raizu";
        c.msgIncluido = "O Registro foi adicionado com sucesso!";
        c.altera = [](F& f) { f.digita("txtSequencial", "40000"); };
        c.esperadoAlterada = "Exportação de vendas|40000|vendas.txt|Raizu";
        c.sqlVencida = vencida("CNC_ARQUIVOS_SAIDA", "ArqS_Nome_Exportacao = 'VENDAS'");
        c.procAlteracao = "sp_CNC_Arquivos_Saida_alt";
        c.relatorio = "REL_CR_ARQUIVOS_SAIDA";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        c.nome = "OrigensDeArquivos";
        c.menu = "mnuOrigemArq";
        c.busca = "frm_Cad_OrigemArq_2";
        c.grade = "dgAdm";
        c.linhas = linhasCadastrosLojas();
        c.daChave = [](F& f) { f.digita("txtNomeOrigem", "Trivela"); };
        c.chave = "txtCodigo";
        // This register shows its name in grid column 1, while the key box is the code; the
        // located row is read by Or_Codigo 'RD'.
        c.colunaGrade = 1;
        c.textoGrade = "Trivela";
        c.controle = "txtNomeExec";
        c.mostra = "procrd";
        c.sqlLinha = "SELECT Or_Nome, Or_Path_Executavel, Or_Loja, Or_Segunda || Or_Sexta || Or_Domingo FROM CNC_ORIGEM_ARQUIVO "
                     "WHERE Or_Codigo = 'RD'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_ORIGEM_ARQUIVO";
        c.semObrigatorio = [](F& f) {
            f.digita("txtNomeOrigem", "Cobalto");
            f.digita("txtCodigo", "CI");
            // A name of three blanks is expected to raise the missing-executable notice, so
            // blank-only text counts as missing.
            f.digita("txtNomeExec", "   ");
        };
        c.msgObrigatorio = "É necessário digitar o Nome do Executável!";
        c.duplicada = [](F& f) {
            f.digita("txtNomeOrigem", "Trivela");
            f.digita("txtNomeExec", "proccobalto");
            f.digita("txtPathExec", "/opt/proc/PROCCOBALTO");
        };
        c.msgDuplicada = "Já existe um Registro com esse Nome de Origem!";
        c.nova = [](F& f) { f.digita("txtNomeOrigem", "Cobalto"); };
        c.sqlNova = "SELECT Or_Nome, Or_Nome_Executavel, Or_Path_Executavel, Or_Loja, Or_Sequencial FROM CNC_ORIGEM_ARQUIVO "
                    "WHERE Or_Codigo = 'CI'";
        // The executable name and path were typed by duplicada; nova only types the origin name.
        c.esperadoNova = "Cobalto|proccobalto|/opt/proc/PROCCOBALTO|1|0";
        c.msgIncluido = "O Registro foi adicionado com sucesso!";
        c.altera = [](F& f) { f.digita("txtPathExec", "/usr/local/procrd"); };
        // The last field is the three day flags concatenated by the query in sqlLinha, giving 110.
        c.esperadoAlterada = "Trivela|/usr/local/procrd|1|110";
        c.procAlteracao = "SP_CNC_ORIGEM_ARQUIVO_ALT";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        c.nome = "Configuracoes";
        c.menu = "MnuCadConfiguracoes";
        c.busca = "frm_Cad_Config_2";
        c.grade = "dgConfig";
        c.linhas = linhasCadastrosLojas();
        c.daChave = [](F& f) { f.digita("txtIdent", "00013"); };
        c.chave = "txtIdent";
        c.colunaGrade = 0;
        // "00013" is typed but "13" is expected in the grid, so leading zeros are lost once the
        // identification is read as a number.
        c.textoGrade = "13";
        c.controle = "txtNome";
        c.mostra = "Conciliacao por Lote";
        c.sqlLinha = "SELECT Configuracao, Valor_Config, Usuario_Altr FROM CNC_CONFIG WHERE Tipo_Config = 13";
        // The count leaves out identification 99999, which the configuration register refuses to
        // save.
        c.sqlConta = "SELECT COUNT(*) FROM CNC_CONFIG WHERE Tipo_Config <> 99999";
        // Typing 100 here also gives the new row its identification, which sqlNova reads at
        // Tipo_Config = 100.
        c.semObrigatorio = [](F& f) { f.digita("txtIdent", "100"); };
        c.msgObrigatorio = "É necessário digitar o Nome da Configuração.";
        c.duplicada = [](F& f) { f.digita("txtNome", "Validade Senha"); };
        c.msgDuplicada = "Já existe uma Configuração com esse Nome!";
        c.nova = [](F& f) {
            f.digita("txtNome", "Empresa");
            f.digita("txtValor", "Rede d'Água Ltda.");
        };
        c.sqlNova = "SELECT Configuracao, Valor_Config, Usuario_Altr FROM CNC_CONFIG WHERE Tipo_Config = 100";
        c.esperadoNova = "Empresa|Rede d'Água Ltda.|Raizu";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtValor", "N"); };
        c.esperadoAlterada = "Conciliacao por Lote|N|Raizu";
        c.sqlVencida = vencida("CNC_CONFIG", "Tipo_Config = 13");
        c.procAlteracao = "SP_CNC_CONFIG_ALT";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        c.nome = "Feriados";
        c.menu = "mnuCadFeriados";
        c.busca = "frm_Cad_Feriado_2";
        c.grade = "dgFeriados";
        c.linhas = linhasCadastrosLojas();
        // The key is a date picker, so it is set directly with setDate instead of typed.
        c.daChave = [](F& f) { f.w<QDateEdit>("dtpFeriado")->setDate(QDate(2024, 12, 25)); };
        c.chave = "dtpFeriado";
        c.colunaGrade = 0;
        // The grid shows the date as day/month/year.
        c.textoGrade = "25/12/2024";
        c.controle = "txtDescricao";
        c.mostra = "Natal";
        // The stored date is compared as text with a midnight time part, so the row must hold the
        // date with time 00:00:00 in exactly this form.
        c.sqlLinha = "SELECT Fer_Descricao, Usuario_Altr FROM CNC_FERIADO WHERE Fer_Data_Feriado = '2024-12-25 00:00:00'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_FERIADO";
        c.semObrigatorio = [](F& f) { f.w<QDateEdit>("dtpFeriado")->setDate(QDate(2024, 11, 15)); };
        c.msgObrigatorio = "É necessário digitar a descrição do feriado.";
        c.duplicada = [](F& f) {
            f.w<QDateEdit>("dtpFeriado")->setDate(QDate(2024, 12, 25));
            f.digita("txtDescricao", "Proclamação");
        };
        c.msgDuplicada = "Já existe um feriado cadastrado para esta data!";
        c.nova = [](F& f) { f.w<QDateEdit>("dtpFeriado")->setDate(QDate(2024, 11, 15)); };
        c.sqlNova = "SELECT Fer_Descricao, Usuario_Altr FROM CNC_FERIADO WHERE Fer_Data_Feriado = '2024-11-15 00:00:00'";
        // "Proclamação" was typed by duplicada; nova only moves the picker to 15/11/2024.
        c.esperadoNova = "Proclamação|Raizu";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtDescricao", "Natal (ponto)"); };
        c.esperadoAlterada = "Natal (ponto)|Raizu";
        c.sqlVencida = vencida("CNC_FERIADO", "Fer_Data_Feriado = '2024-12-25 00:00:00'");
        c.procAlteracao = "SP_CNC_FERIADO_BANCARIO_ALT";
        casos.push_back(c);
    }
    return casos;
}

} // namespace

// The cases pass through nosDoisDialetos before instantiation, and nomeDoCaso names each generated
// test.
INSTANTIATE_TEST_SUITE_P(Lojas, ComportamentoCadastro, testing::ValuesIn(nosDoisDialetos(casosCadastrosLojas())), nomeDoCaso);
