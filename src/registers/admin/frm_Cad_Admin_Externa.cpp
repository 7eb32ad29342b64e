/*
 * Keeps the external administrator codes. The constructor builds one frame holding the code key
 * box and the administrator combo, registers the required-field and duplicate rules, then loads
 * the administrators. Location first tries chaveLocalizada with whatever code and administrator
 * were given; failing that, the search form writes the chosen pair into strKey1 and strKey2, where
 * chaveEscolhida and then ler pick it up. Every read and write is a text built by comando from
 * CNC_CONS_CAD_ADMIN_EXTERNA or an SP_CNC_ADMIN_EXTERNA procedure.
 */
#include "registers/admin/frm_Cad_Admin_Externa.h"

#include "shell/cadastro/ComandoCadastro.h"
#include "shell/funcs/RestricaoAdm.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace cadastro;

namespace {

const QString kCodigo = QStringLiteral("AExt_Adm_Codigo_Externo");
const QString kAdm = QStringLiteral("Adm_Codigo_Admin");
const QString kDuplicado = QStringLiteral("Código Externo já cadastrado na base de dados!");

Textos textosAdminExterna()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Códigos Externos de Administradoras");
    t.objectName = QStringLiteral("frm_Cad_Admin_Externa_1");
    t.tituloObrigatorio = QString();
    t.obrigatorioDaFoco = false;
    t.msgIncluido = QStringLiteral("O Registro foi incluído com sucesso!");
    t.naoEncontrado.texto = QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de "
                                           "busca, o registro pode ter sido excluído");
    return t;
}

// Runs CNC_CONS_CAD_ADMIN_EXTERNA with the code first and the administrator second. When acesso is
// set, the text goes through noAcesso instead of naBase; only the search form's listings set it.
ado::RecordsetPtr consultaCodigo(const Arg& codigo, const Arg& adm, bool acesso = false)
{
    const QString texto = comando(QStringLiteral("CNC_CONS_CAD_ADMIN_EXTERNA"), {codigo, adm});
    return acesso ? noAcesso(texto) : naBase(texto);
}

} // namespace

frm_Cad_Admin_Externa_1::frm_Cad_Admin_Externa_1(QWidget* parent)
    : FormCadastro(textosAdminExterna(), parent)
{
    cmdImprime->hide();
    // No tabs: the code and the administrator stand in one plain frame.
    SSTab1->hide();
    framChave->setObjectName(QStringLiteral("Frame1"));
    ChaveCaixa codigo;
    codigo.objectName = QStringLiteral("txtCodigoExterno");
    codigo.rotulo = QStringLiteral("Código Externo:");
    codigo.maximo = 10;
    codigo.coluna = kCodigo;
    txtCodigoExterno = adicionarChave(codigo);
    // The administrator is the row's only data: it is edited in inclusion and alteration.
    dcAdmin = adicionarCombo(framChave, {QStringLiteral("dcAdmin"), QStringLiteral("Administradora:"),
                                         QStringLiteral("Adm_Nome_Administradora"), kAdm, kAdm});
    adicionarFrameDados(dcAdmin);

    // Blocks the write when either the administrator or the code is empty.
    exigir([this] { return dcAdmin->boundText().isEmpty() || txtCodigoExterno->text().isEmpty(); },
           QStringLiteral("Você deve escolher uma Administradora!"));
    // The code is checked against a null administrator, so in inclusion a code already held by any
    // administrator counts as a duplicate.
    duplicidade([this] { return existe(consultaCodigo(Arg::texto(chaveValidada().value(0)), Arg::nulo())); },
                kDuplicado, nullptr);

    protegido([&] {
        dcAdmin->setRowSource(fnAdministradorasDoUsuario(), QStringLiteral("Adm_Nome_Administradora"), kAdm);
    });
    concluirCarga();
    // Until the first Cancelar the administrator may be chosen to locate its codes.
    dcAdmin->setEnabled(true);
}

// The key counts as incomplete only when both the code box and the administrator are empty, so
// either one alone is enough to try a location.
bool frm_Cad_Admin_Externa_1::chaveIncompleta() const
{
    return txtCodigoExterno->text().isEmpty() && dcAdmin->boundText().isEmpty();
}

// Queries with the typed code and the chosen administrator, each passed through textoOuNulo. A key
// comes back only when exactly one row matches. For example, an administrator with two codes and
// an empty code box yields two rows, so nullopt is returned and the search form is used instead.
std::optional<QStringList> frm_Cad_Admin_Externa_1::chaveLocalizada(const QStringList& digitada)
{
    const ado::RecordsetPtr rs =
        consultaCodigo(Arg::textoOuNulo(digitada.value(0)), Arg::textoOuNulo(dcAdmin->boundText()));
    if (!existe(rs) || rs->recordCount() != 1)
        return std::nullopt;
    rs->moveFirst();
    return QStringList{regional::textoValor(rs->field(kCodigo)), regional::textoValor(rs->field(kAdm))};
}

// The pair the search form wrote: the code in strKey1 and the administrator in strKey2, the order
// ler reads them in.
QStringList frm_Cad_Admin_Externa_1::chaveEscolhida() const
{
    return {strKey1, strKey2};
}

ado::RecordsetPtr frm_Cad_Admin_Externa_1::ler(const QStringList& chave)
{
    return consultaCodigo(Arg::texto(chave.value(0)), Arg::texto(chave.value(1)));
}

FormBusca* frm_Cad_Admin_Externa_1::criarBusca()
{
    return frm_Cad_Admin_Externa_2(this);
}

// When intModo is 2, a stored code already paired with the chosen administrator is rejected with
// the duplicate message. Every other mode passes.
bool frm_Cad_Admin_Externa_1::validar()
{
    // In alteration only a move to another administrator is a change.
    if (intModo == 2 && existe(consultaCodigo(Arg::texto(strCodigo), Arg::texto(dcAdmin->boundText())))) {
        ui::msgBox(kDuplicado, ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Atenção!"));
        return false;
    }
    return true;
}

void frm_Cad_Admin_Externa_1::incluir()
{
    naBase(comando(QStringLiteral("SP_CNC_ADMIN_EXTERNA_INC"),
                   {Arg::texto(chaveValidada().value(0)), Arg::texto(dcAdmin->boundText())}));
}

void frm_Cad_Admin_Externa_1::alterar()
{
    naBase(comando(QStringLiteral("SP_CNC_ADMIN_EXTERNA_ALT"), {Arg::texto(strCodigo), Arg::texto(dcAdmin->boundText())}));
}

// Deletion sends only the code, which the inclusion check keeps unique across administrators.
void frm_Cad_Admin_Externa_1::excluir()
{
    naBase(comando(QStringLiteral("SP_CNC_ADMIN_EXTERNA_EXC"), {Arg::texto(strCodigo)}));
}

FormBusca* frm_Cad_Admin_Externa_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Admin_Externa_2");
    c.caption = QStringLiteral("Localizar Cadastro de Códigos Externos de Adm.");
    c.grade = QStringLiteral("dgCodExterno");
    c.colunas = {{QStringLiteral("Cód.Externo Adm."), kCodigo},
                 {QStringLiteral("Administradora"), QStringLiteral("Adm_Nome_Administradora")}};
    c.camposChave = {kCodigo, kAdm};
    // Lists every code by passing both arguments as null, through noAcesso.
    c.listar = [] { return consultaCodigo(Arg::nulo(), Arg::nulo(), true); };
    c.trataErroCarga = true;
    FiltroBusca codigo;
    codigo.objectName = QStringLiteral("txtCodigoExterno");
    codigo.rotulo = QStringLiteral("Código Externo:");
    codigo.maximo = 10;
    c.filtros = {codigo};
    // The filter narrows by the typed code only; the administrator stays null.
    c.listarFiltrado = [](const QStringList& valores) {
        return consultaCodigo(Arg::textoOuNulo(valores.value(0)), Arg::nulo(), true);
    };
    c.limpeza = Limpeza::SoFiltros;
    c.gradeResponde = false;
    return new FormBusca(
        c,
        [edicao](const QStringList& chave) {
            // Key fields arrive in camposChave order: the code goes into strKey1 and the
            // administrator into strKey2.
            edicao->strKey1 = chave.value(0);
            edicao->strKey2 = chave.value(1);
        },
        edicao);
}
