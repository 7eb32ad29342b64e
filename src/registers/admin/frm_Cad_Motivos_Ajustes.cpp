/*
 * Keeps adjustment reasons keyed by administrator and adjustment code, each with a description and
 * an adjustment type. The constructor adds the key combo and box, the data fields and the required
 * and duplicate rules, then loads the administrator and type lists inside protegido. Reads use
 * CNC_CONS_MOTIVO through localizarPorUsuario or listarPorUsuario. All three SP_CNC_MOTIVOS_AJUSTE
 * writes pass the blank-padded separator to comando, and the search form returns the key in the
 * same administrator-then-code order.
 */
#include "registers/admin/frm_Cad_Motivos_Ajustes.h"

#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/widgets/ComboDados.h"

#include <QLineEdit>

using namespace cadastro;

namespace {

const QString kAdm = QStringLiteral("Adm_Codigo_Admin");
const QString kMotivo = QStringLiteral("CNC_CONS_MOTIVO");
// The writes put eleven blanks before each comma.
const QString kSeparadorEscrita = QStringLiteral("           , ");

Textos textosMotivos()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Motivos de Ajustes");
    t.objectName = QStringLiteral("frm_Cad_Motivos_Ajustes_1");
    t.tituloObrigatorio = QString();
    t.obrigatorioDaFoco = false;
    t.relatorioTitulo = QStringLiteral("Cadastro de Motivos de Ajustes (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_MOTIVOS_AJUSTES");
    return t;
}

} // namespace

frm_Cad_Motivos_Ajustes_1::frm_Cad_Motivos_Ajustes_1(QWidget* parent)
    : FormCadastro(textosMotivos(), parent)
{
    // The administrator combo is added first, so chaveValidada() and strCodigos hold it at index 0
    // and the adjustment code at index 1.
    dcAdmin = adicionarChaveCombo({QStringLiteral("dcAdmin"), QStringLiteral("Administradora:"),
                                   QStringLiteral("Adm_Nome_Administradora"), kAdm, kAdm});
    ChaveCaixa codigo;
    codigo.objectName = QStringLiteral("txtCodigoAjuste");
    codigo.rotulo = QStringLiteral("Códgo do Ajuste:");
    codigo.maximo = 20;
    codigo.coluna = QStringLiteral("Mot_Codigo");
    txtCodigoAjuste = adicionarChave(codigo);
    txtDescricao = adicionarCaixa(framCad, {QStringLiteral("txtDescricao"), QStringLiteral("Descrição:"), 50,
                                            QStringLiteral("MOT_DESCRICAO")});
    dcTipoAjuste = adicionarCombo(framCad, {QStringLiteral("dcTipoAjuste"), QStringLiteral("Tipo do ajuste:"),
                                            QStringLiteral("TA_Descricao"), QStringLiteral("TA_Codigo"),
                                            QStringLiteral("TA_Codigo")});
    selecionarAoFocar(txtCodigoAjuste);
    selecionarAoFocar(txtDescricao);

    // Both key parts are required before any write.
    exigir([this] { return dcAdmin->boundText().isEmpty() || txtCodigoAjuste->text().isEmpty(); },
           QStringLiteral("Você deve informar uma Administradora e o código do ajuste!"));
    // Inclusion is refused when reading the key through CNC_CONS_MOTIVO returns a row.
    duplicidade([this] { return existe(naBase(comando(kMotivo, {Arg::texto(chaveValidada().value(0)),
                                                                Arg::texto(chaveValidada().value(1))}))); },
                QStringLiteral("Já existe um registro com essa administradora e código de ajuste cadastrado!"), nullptr);

    protegido([&] {
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"), kAdm);
        // The adjustment types come through noAcesso, and the administrators from
        // fnAdministradorasDoUsuario.
        dcTipoAjuste->setRowSource(noAcesso(QStringLiteral("CNC_CONS_TAJUST NULL")), QStringLiteral("TA_Descricao"),
                                   QStringLiteral("TA_Codigo"));
    });
    concluirCarga();
}

ado::RecordsetPtr frm_Cad_Motivos_Ajustes_1::ler(const QStringList& chave)
{
    // Reads through localizarPorUsuario, passing the administrator and then the code.
    return localizarPorUsuario(kMotivo, {Arg::texto(chave.value(0)), Arg::texto(chave.value(1))});
}

FormBusca* frm_Cad_Motivos_Ajustes_1::criarBusca()
{
    return frm_Cad_Motivos_Ajustes_2(this);
}

void frm_Cad_Motivos_Ajustes_1::incluir()
{
    // Every write passes kSeparadorEscrita to comando, while the reads keep its default separator.
    // Inclusion sends the key from chaveValidada(), then the description, the type code and the
    // operator.
    naBase(comando(QStringLiteral("SP_CNC_MOTIVOS_AJUSTE_INC"),
                   {Arg::texto(chaveValidada().value(0)), Arg::texto(chaveValidada().value(1)),
                    Arg::texto(txtDescricao->text()), Arg::texto(dcTipoAjuste->boundText()), Arg::texto(gsUsuario)},
                   kSeparadorEscrita));
}

void frm_Cad_Motivos_Ajustes_1::alterar()
{
    // Alteration uses the stored key strCodigos and appends strDataHoraAltr after the operator.
    naBase(comando(QStringLiteral("SP_CNC_MOTIVOS_AJUSTE_ALT"),
                   {Arg::texto(strCodigos.value(0)), Arg::texto(strCodigos.value(1)), Arg::texto(txtDescricao->text()),
                    Arg::texto(dcTipoAjuste->boundText()), Arg::texto(gsUsuario), Arg::texto(strDataHoraAltr)},
                   kSeparadorEscrita));
}

void frm_Cad_Motivos_Ajustes_1::excluir()
{
    naBase(comando(QStringLiteral("SP_CNC_MOTIVOS_AJUSTE_EXC"),
                   {Arg::texto(strCodigos.value(0)), Arg::texto(strCodigos.value(1))}, kSeparadorEscrita));
}

FormBusca* frm_Cad_Motivos_Ajustes_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Motivos_Ajustes_2");
    c.caption = QStringLiteral("Localizar Cadastros de Motivos de Ajustes");
    c.grade = QStringLiteral("dgMotivosAjustes");
    c.colunas = {{QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")},
                 {QStringLiteral("Cod. Ajuste"), QStringLiteral("Mot_Codigo")},
                 {QStringLiteral("Descrição"), QStringLiteral("Mot_Descricao")},
                 {QStringLiteral("Tipo do Ajuste"), QStringLiteral("TA_Descricao")}};
    // The camposChave order matches the key order, so strKey1 gets the administrator and strKey2
    // gets the code.
    c.camposChave = {kAdm, QStringLiteral("Mot_Codigo")};
    // Lists every reason by passing both arguments as null.
    c.listar = [] { return listarPorUsuario(kMotivo, {Arg::nulo(), Arg::nulo()}); };
    c.trataErroCarga = true;
    c.filtros = {filtroAdministradora()};
    c.limpeza = Limpeza::Silenciosa;
    return new FormBusca(
        c,
        [edicao](const QStringList& chave) {
            edicao->strKey1 = chave.value(0);
            edicao->strKey2 = chave.value(1);
        },
        edicao);
}
