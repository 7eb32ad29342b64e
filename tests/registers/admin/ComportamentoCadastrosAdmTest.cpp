// The shared register behaviours over every card-administrator register, in both dialects.

#include "registers/ComportamentoCadastro.h"
#include "support/LinhasCadastrosAdm.h"

#include <QRadioButton>
#include <QTest>

namespace {

using F = CadastroFixture;

// Gives the row a timestamp different from the one the form read. Run between locating and saving,
// it makes the saved change meet a row changed meanwhile.
QString vencida(const QString& tabela, const QString& condicao)
{
    return QStringLiteral("UPDATE %1 SET Data_Hora_Altr = '2024-03-04 09:00:00' WHERE %2").arg(tabela, condicao);
}

// One case per register, filled field by field. The steps build on one form: semObrigatorio, then
// duplicada, then nova, each keeping what the last one left. So Acquirer's nova types only the VAN
// name and is saved under code 09. Signatures join columns with '|' and show a null as <null>.
std::vector<CasoCadastro> casosCadastrosAdm()
{
    std::vector<CasoCadastro> casos;
    {
        CasoCadastro c;
        c.nome = "Acquirer";
        c.chave = "txtCodInt";
        c.procAlteracao = "SP_CNC_ACQUIRER_ALT";
        c.menu = "mnuCadAcquirer";
        c.busca = "frm_Cad_Acquirer_2";
        c.grade = "dgAcquirer";
        // The key is typed, grid column 0 shows it, and after Localizar the VAN box shows the
        // row's name.
        c.daChave = [](F& f) { f.digita("txtCodInt", "03"); };
        c.colunaGrade = 0;
        c.textoGrade = "03";
        c.controle = "txtVAN";
        c.mostra = "VANLESTE";
        c.sqlLinha = "SELECT Acq_Nome_Van, Usuario_Altr FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = '03'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_ACQUIRER";
        c.semObrigatorio = [](F& f) { f.digita("txtVAN", "VANOESTE"); };
        c.msgObrigatorio = "É necessário digitar o Código Interno.";
        // Code 09 is free; the VAN name is what repeats.
        c.duplicada = [](F& f) {
            f.digita("txtCodInt", "09");
            f.digita("txtVAN", "VANSUL");
        };
        c.msgDuplicada = "Já existe um Registro com esse Nome VAN!";
        c.nova = [](F& f) { f.digita("txtVAN", "VAN D'Oeste"); };
        c.sqlNova = "SELECT Acq_Nome_Van, Usuario_Altr FROM CNC_ACQUIRER WHERE Acq_Codigo_Acquirer = '09'";
        c.esperadoNova = "VAN D'Oeste|Raizu";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtVAN", "VANLESTE 2"); };
        c.esperadoAlterada = "VANLESTE 2|Raizu";
        // The timestamp is changed on this row only.
        c.sqlVencida = vencida("CNC_ACQUIRER", "Acq_Codigo_Acquirer = '03'");
        c.relatorio = "REL_CR_ACQUIRER";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // No timestamp, report or filter. A description of blanks counts as missing, yet " Novo
        // tipo " is saved with its blanks.
        c.nome = "TipoAjuste";
        c.chave = "txtCodInt";
        c.procAlteracao = "SP_CNC_TIPO_AJUSTE_ALT";
        c.menu = "mnuCadTipoAjuste";
        c.busca = "frm_Cad_Tipo_ajuste_2";
        c.grade = "dgTA";
        c.daChave = [](F& f) { f.digita("txtCodInt", "ZZ"); };
        c.colunaGrade = 0;
        c.textoGrade = "ZZ";
        c.controle = "txtDescricao";
        c.mostra = "Diversos";
        c.sqlLinha = "SELECT TA_Descricao FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = 'ZZ'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_TIPO_AJUSTE";
        c.semObrigatorio = [](F& f) {
            f.digita("txtCodInt", "NV");
            f.digita("txtDescricao", "   ");
        };
        c.msgObrigatorio = "É necessário o nome do Tipo de Ajuste.";
        c.duplicada = [](F& f) {
            f.digita("txtCodInt", "AL");
            f.digita("txtDescricao", "Outro");
        };
        c.msgDuplicada = "Já existe um Tipo de Ajuste com esse Código!";
        c.nova = [](F& f) {
            f.digita("txtCodInt", "NV");
            f.digita("txtDescricao", " Novo tipo ");
        };
        c.sqlNova = "SELECT TA_Descricao FROM CNC_TIPO_AJUSTE WHERE TA_Codigo = 'NV'";
        c.esperadoNova = " Novo tipo ";
        c.msgIncluido = "O Registro foi adicionado com sucesso!";
        c.altera = [](F& f) { f.digita("txtDescricao", "Diversos e outros"); };
        c.esperadoAlterada = "Diversos e outros";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // The name repeats in duplicada. nova replaces it and sets the option and the check,
        // stored as 'T' and 1. The description is never typed, so it stays null.
        c.nome = "Produto";
        c.chave = "txtIdent";
        c.procAlteracao = "SP_CNC_PRODUTO_ALT";
        c.menu = "mnuCadProd";
        c.busca = "frm_Cad_Prod_2";
        c.grade = "dgProdutos";
        c.daChave = [](F& f) { f.digita("txtIdent", "PX"); };
        c.colunaGrade = 0;
        c.textoGrade = "PX";
        c.controle = "txtNome";
        c.mostra = "Pix";
        c.sqlLinha = "SELECT Prod_Nome_Produto, Prod_Descricao_Produto, Prod_Tipo_Receita, Prod_Int_CPag, Usuario_Altr "
                     "FROM CNC_PRODUTO WHERE Prod_Codigo = 'PX'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_PRODUTO";
        c.semObrigatorio = [](F& f) { f.digita("txtIdent", "NV"); };
        c.msgObrigatorio = "É necessário digitar o nome do Produto.";
        c.duplicada = [](F& f) { f.digita("txtNome", "Credito"); };
        c.msgDuplicada = "Já existe um produto com esse Nome!";
        c.nova = [](F& f) {
            f.digita("txtNome", "Voucher");
            f.w<QRadioButton>("optTipoReceita_0")->click();
            f.w<QAbstractButton>("chkIntegracaoCPag")->click();
        };
        c.sqlNova = "SELECT Prod_Nome_Produto, Prod_Descricao_Produto, Prod_Tipo_Receita, Prod_Int_CPag, Usuario_Altr "
                    "FROM CNC_PRODUTO WHERE Prod_Codigo = 'NV'";
        c.esperadoNova = "Voucher|<null>|T|1|Raizu";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtDesc", "Pagamento instantâneo"); };
        // PX's revenue type is empty and its integration 0, and altering the description leaves
        // them so.
        c.esperadoAlterada = "Pix|Pagamento instantâneo||0|Raizu";
        c.sqlVencida = vencida("CNC_PRODUTO", "Prod_Codigo = 'PX'");
        c.relatorio = "REL_CR_PRODUTO";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // The row is located by its name, not its code. Grid column 1 holds the name, and the code
        // box, locked while editing, shows C3.
        c.nome = "Administradora";
        c.chave = "txtCodInt";
        c.procAlteracao = "SP_CNC_ADMINISTRADORA_ALT";
        c.menu = "mnuCadAdmin";
        c.busca = "frm_Cad_Adm_2";
        c.grade = "dgAdm";
        c.daChave = [](F& f) { f.digita("txtNomeAdm", "Gamacard"); };
        c.colunaGrade = 1;
        c.textoGrade = "Gamacard";
        c.controle = "txtCodInt";
        c.mostra = "C3";
        c.sqlLinha = "SELECT Adm_Nome_Administradora, adm_Contato, Adm_Hora_Corte, Usuario_Altr FROM CNC_Administradora "
                     "WHERE Adm_Codigo_Admin = 'C3'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_Administradora";
        // Name and code without a remainder stop on the remainder message.
        c.semObrigatorio = [](F& f) {
            f.digita("txtNomeAdm", "Deltacard");
            f.digita("txtCodInt", "D4");
        };
        c.msgObrigatorio = "É necessário informar em que parcela o resto será acrescido!";
        // The remainder chosen here is stored as 'U', and the state stays for nova. Alfacard's
        // name is already taken.
        c.duplicada = [](F& f) {
            f.escolhe("dcRestoParcela", "Última Parcela");
            f.escolhe("dcEstados", "SP");
            f.digita("txtNomeAdm", "Alfacard");
        };
        c.msgDuplicada = "Já existe um Registro com esse Nome de Administradora!";
        // The name changes back to Deltacard while D4, the remainder and the state carry over.
        // "1430" is stored as 1430, the elapsed days default to 0, and no product means null.
        c.nova = [](F& f) {
            f.digita("txtNomeAdm", "Deltacard");
            f.digita("txtContato", "Ana D'Ávila");
            f.digita("mskHoraCorte", "1430");
            f.escolhe("dcAcquirer", "03");
        };
        c.sqlNova = "SELECT Adm_Nome_Administradora, adm_Contato, Adm_Hora_Corte, Adm_Resto_Parcelamento, EST_Sigla, "
                    "Adm_Elapsed_Time, Acq_Codigo_Acquirer, Prod_Codigo FROM CNC_Administradora WHERE Adm_Codigo_Admin = 'D4'";
        c.esperadoNova = "Deltacard|Ana D'Ávila|1430|U|SP|0|03|<null>";
        c.msgIncluido = "O Registro foi adicionado com sucesso!";
        c.altera = [](F& f) { f.digita("txtContato", "Novo contato"); };
        c.esperadoAlterada = "Gamacard|Novo contato|1800|Raizu";
        c.sqlVencida = vencida("CNC_Administradora", "Adm_Codigo_Admin = 'C3'");
        // No administrator uses acquirer 03; only one uses 01.
        c.filtro = "dcAcquirer";
        c.filtroSemLinhas = "03";
        c.filtroComLinhas = "01";
        c.linhasFiltradas = 1;
        c.relatorio = "REL_CR_ADMINISTRADORA";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // The key is the administrator and product pair; the product combo is the control locked
        // while editing.
        c.nome = "ProdutoAdministradora";
        c.chave = "dcProduto";
        c.procAlteracao = "SP_CNC_PROD_ADMIN_ALT";
        c.menu = "mnuCadProdAdmin";
        c.busca = "frm_Cad_Prod_Admin_2";
        c.grade = "dgProdAdmin";
        c.daChave = [](F& f) {
            f.escolhe("dcAdmin", "A1");
            f.escolhe("dcProduto", "DB");
        };
        c.colunaGrade = 2;
        c.textoGrade = "Elo";
        c.controle = "txtInfProduto";
        c.mostra = "Elo";
        c.sqlLinha = "SELECT Prod_Admin_Inf FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = 'A1' AND Prod_Codigo = 'DB'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_PRODUTO_ADMIN";
        c.semObrigatorio = [](F& f) { f.escolhe("dcAdmin", "A1"); };
        c.msgObrigatorio = "Você deve escolher uma Administradora e um Produto!";
        // A1 is kept from semObrigatorio, and A1 with CR already exists.
        c.duplicada = [](F& f) {
            f.escolhe("dcProduto", "CR");
            f.digita("txtInfProduto", "Visa");
        };
        c.msgDuplicada = "Relacionamento já cadastrado na base de dados!";
        // The product CR carries over, so the new row is B2 with CR.
        c.nova = [](F& f) {
            f.escolhe("dcAdmin", "B2");
            f.digita("txtInfProduto", "Master");
        };
        c.sqlNova = "SELECT Prod_Admin_Inf FROM CNC_PRODUTO_ADMIN WHERE Adm_Codigo_Admin = 'B2' AND Prod_Codigo = 'CR'";
        c.esperadoNova = "Master";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtInfProduto", "Elo Mais"); };
        c.esperadoAlterada = "Elo Mais";
        // A1 keeps two rows and C3 none.
        c.filtro = "dcAdmin";
        c.filtroSemLinhas = "C3";
        c.filtroComLinhas = "A1";
        c.linhasFiltradas = 2;
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // The key box is also the box checked after Localizar. Choosing another administrator is
        // the alteration.
        c.nome = "CodigoExterno";
        c.chave = "txtCodigoExterno";
        c.procAlteracao = "SP_CNC_ADMIN_EXTERNA_ALT";
        c.menu = "mnuCadAdminExterna";
        c.busca = "frm_Cad_Admin_Externa_2";
        c.grade = "dgCodExterno";
        c.daChave = [](F& f) { f.digita("txtCodigoExterno", "X9"); };
        c.colunaGrade = 0;
        c.textoGrade = "X9";
        c.controle = "txtCodigoExterno";
        c.mostra = "X9";
        c.sqlLinha = "SELECT Adm_Codigo_Admin FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = 'X9'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_ADMIN_EXTERNA";
        c.semObrigatorio = [](F& f) { f.digita("txtCodigoExterno", "NOVO"); };
        c.msgObrigatorio = "Você deve escolher uma Administradora!";
        // The code EXT-B2 is already saved, so choosing A1 does not help.
        c.duplicada = [](F& f) {
            f.digita("txtCodigoExterno", "EXT-B2");
            f.escolhe("dcAdmin", "A1");
        };
        c.msgDuplicada = "Código Externo já cadastrado na base de dados!";
        c.nova = [](F& f) {
            f.digita("txtCodigoExterno", "NOVO");
            f.escolhe("dcAdmin", "B2");
        };
        c.sqlNova = "SELECT Adm_Codigo_Admin FROM CNC_ADMIN_EXTERNA WHERE AExt_Adm_Codigo_Externo = 'NOVO'";
        c.esperadoNova = "B2";
        // Messages are compared exactly, and this register's spelling of "incluído" differs from
        // the others.
        c.msgIncluido = "O Registro foi incluído com sucesso!";
        c.altera = [](F& f) { f.escolhe("dcAdmin", "B2"); };
        c.esperadoAlterada = "B2";
        c.filtro = "txtCodigoExterno";
        c.filtroSemLinhas = "NADA";
        c.filtroComLinhas = "X9";
        c.linhasFiltradas = 1;
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // The key is administrator, store and contract. The value box shows "45,50" with a decimal
        // comma while the column holds 45.5.
        c.nome = "AluguelPOS";
        c.chave = "txtNumeroContratoPOS";
        c.procAlteracao = "SP_CNC_ALUGUEL_POS_ALT";
        c.menu = "mnuCadAluguelPOS";
        c.busca = "frm_Cad_Aluguel_POS_2";
        c.grade = "dgAluguelPOS";
        c.daChave = [](F& f) {
            f.escolhe("dcAdmin", "A1");
            f.escolhe("dcLoja", "1");
            f.digita("txtNumeroContratoPOS", "CT-100");
        };
        c.colunaGrade = 2;
        c.textoGrade = "CT-100";
        c.controle = "txtValorUnitarioPOS";
        c.mostra = "45,50";
        c.sqlLinha = "SELECT APOS_Quantidade_POS, APOS_Valor_Unitario, Usuario_Altr FROM CNC_ALUGUEL_POS "
                     "WHERE Adm_Codigo_Admin = 'A1' AND Loj_Numero_Loja = 1 AND APOS_Numero_Contrato = 'CT-100'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_ALUGUEL_POS";
        // B2 without a store stops on the store message.
        c.semObrigatorio = [](F& f) { f.escolhe("dcAdmin", "B2"); };
        c.msgObrigatorio = "Você deve escolher uma Administradora e uma Loja!";
        c.duplicada = [](F& f) {
            // B2 with store 2 and CT-200 already exists.
            f.escolhe("dcLoja", "2");
            f.digita("txtNumeroContratoPOS", "CT-200");
        };
        c.msgDuplicada = "Já existe um registro com essa Loja, Administradora e Contrato cadastrados!";
        c.nova = [](F& f) {
            f.escolhe("dcLoja", "1");
            f.digita("txtNumeroContratoPOS", "CT-300");
            f.digita("txtQtdPOSs", "12");
            // "123456" enters as cents and is stored as 1234.56. B2 carries over from
            // semObrigatorio.
            f.digita("txtValorUnitarioPOS", "123456");
        };
        c.sqlNova = "SELECT APOS_Quantidade_POS, APOS_Valor_Unitario, Usuario_Altr FROM CNC_ALUGUEL_POS "
                    "WHERE Adm_Codigo_Admin = 'B2' AND Loj_Numero_Loja = 1 AND APOS_Numero_Contrato = 'CT-300'";
        c.esperadoNova = "12|1234.56|Raizu";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtQtdPOSs", "5"); };
        c.esperadoAlterada = "5|45.5|Raizu";
        c.sqlVencida = vencida("CNC_ALUGUEL_POS", "APOS_Numero_Contrato = 'CT-100'");
        c.filtro = "dcAdmin";
        c.filtroSemLinhas = "C3";
        c.filtroComLinhas = "B2";
        c.linhasFiltradas = 1;
        c.relatorio = "REL_CR_ALUGUEL_DE_POS";
        casos.push_back(c);
    }
    {
        CasoCadastro c;
        // A1 with M01 already exists. nova switches to B2 and M09 and picks a type.
        c.nome = "MotivoAjuste";
        c.chave = "txtCodigoAjuste";
        c.procAlteracao = "SP_CNC_MOTIVOS_AJUSTE_ALT";
        c.menu = "mnuCadMotAjustes";
        c.busca = "frm_Cad_Motivos_Ajustes_2";
        c.grade = "dgMotivosAjustes";
        c.daChave = [](F& f) {
            f.escolhe("dcAdmin", "A1");
            f.digita("txtCodigoAjuste", "M03");
        };
        c.colunaGrade = 1;
        c.textoGrade = "M03";
        c.controle = "txtDescricao";
        c.mostra = "Sem uso";
        c.sqlLinha = "SELECT Mot_Descricao, TA_Codigo, Usuario_Altr FROM CNC_MOTIVO_AJUSTE "
                     "WHERE Adm_Codigo_Admin = 'A1' AND Mot_Codigo = 'M03'";
        c.sqlConta = "SELECT COUNT(*) FROM CNC_MOTIVO_AJUSTE";
        c.semObrigatorio = [](F& f) { f.digita("txtCodigoAjuste", "M09"); };
        c.msgObrigatorio = "Você deve informar uma Administradora e o código do ajuste!";
        c.duplicada = [](F& f) {
            f.escolhe("dcAdmin", "A1");
            f.digita("txtCodigoAjuste", "M01");
        };
        c.msgDuplicada = "Já existe um registro com essa administradora e código de ajuste cadastrado!";
        c.nova = [](F& f) {
            f.escolhe("dcAdmin", "B2");
            f.digita("txtCodigoAjuste", "M09");
            f.digita("txtDescricao", "Cancelamento");
            f.escolhe("dcTipoAjuste", "TX");
        };
        c.sqlNova = "SELECT Mot_Descricao, TA_Codigo, Usuario_Altr FROM CNC_MOTIVO_AJUSTE "
                    "WHERE Adm_Codigo_Admin = 'B2' AND Mot_Codigo = 'M09'";
        c.esperadoNova = "Cancelamento|TX|Raizu";
        c.msgIncluido = "O Registro foi incluido com sucesso!";
        c.altera = [](F& f) { f.digita("txtDescricao", "Sem uso algum"); };
        c.esperadoAlterada = "Sem uso algum|TX|Raizu";
        // The condition names the ajuste code alone, so it hits every administrator's M03.
        c.sqlVencida = vencida("CNC_MOTIVO_AJUSTE", "Mot_Codigo = 'M03'");
        c.filtro = "dcAdmin";
        c.filtroSemLinhas = "C3";
        c.filtroComLinhas = "A1";
        c.linhasFiltradas = 2;
        c.relatorio = "REL_CR_MOTIVOS_AJUSTES";
        casos.push_back(c);
    }
    // Every case gets the same rows, set after building so no case is missed.
    for (CasoCadastro& c : casos)
        c.linhas = linhasCadastrosAdm();
    return casos;
}

} // namespace

// Each case runs once per dialect, and nomeDoCaso names each test.
INSTANTIATE_TEST_SUITE_P(CadastrosAdm, ComportamentoCadastro, testing::ValuesIn(nosDoisDialetos(casosCadastrosAdm())),
                         nomeDoCaso);
