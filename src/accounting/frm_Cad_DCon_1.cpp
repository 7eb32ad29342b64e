/*
 * The register form for accounting data records, keyed by product, administrator, store and a
 * validity range, with QuadroDadosContabeis holding the values and two account tabs. Localizar
 * resolves the key from the combos or from the inquiry, and localiza remembers the located key in
 * the strChave and dtChave fields, which Excluir and salva use as the record to delete or replace.
 * Salvar runs salva under the busy pointer: it snapshots the form into a TelaContabil, checks it,
 * asks about validity changes, gaps and store copies, then sends every command in one transaction.
 */
#include "accounting/frm_Cad_DCon_1.h"

#include "accounting/ComandosContabeis.h"
#include "accounting/ConsisteDadosContabeis.h"
#include "accounting/GradeContas.h"
#include "accounting/GradeTarifa.h"
#include "accounting/QuadroDadosContabeis.h"
#include "accounting/frm_Cad_DCon_2.h"
#include "accounting/ImpressaoDadosContabeis.h"
#include "accounting/ListasChave.h"
#include "platform/ui/Ui.h"
#include "registers/stores/Calendario.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/HierarquiaLoja.h"
#include "shell/mdi/JanelaConsulta.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ComboDados.h"

#include <QDateEdit>
#include <QTabWidget>

using namespace cadastro;
using namespace contabil;

namespace {

// Shown before the error text by the protected actions that pass it: locate, delete and save.
const QString kErro = QStringLiteral("Ocorreu o seguinte erro. ");
const QString kAtencao = QStringLiteral("Atenção!");

// The captions, messages and report name that the generic register base shows for this form.
Textos textosDadosContabeis()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Dados Contábeis");
    t.objectName = QStringLiteral("frm_Cad_DCon_1");
    t.sentencaErroLocalizar = kErro;
    t.sentencaErroExcluir = kErro;
    t.naoEncontrado = {QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, "
                                      "o registro pode ter sido excluído"),
                       ui::Icon::Information, QStringLiteral("Conciliação")};
    t.msgIncluido = QStringLiteral("O Registro foi adicionado com sucesso!");
    t.msgAlterado = QStringLiteral("O Registro foi alterado com sucesso!");
    t.tituloIncluido = QStringLiteral("Aviso!");
    t.tituloAlterado = QStringLiteral("Aviso!");
    t.relatorioArquivo = QStringLiteral("REL_CR_DADOS_CONTABEIS");
    t.relatorioTitulo = QStringLiteral("Cadastro de Dados Contábeis (Visualização)");
    return t;
}

// A message or a question of the save, which works under the hourglass: the box is shown
// under the default pointer, and the hourglass comes back once it is answered.
ui::Answer caixa(const QString& texto, ui::Buttons botoes, ui::Icon icone, const QString& titulo = kAtencao, int padrao = 1)
{
    ui::setBusy(false);
    const ui::Answer resposta = ui::msgBox(texto, botoes, icone, titulo, padrao);
    ui::setBusy(true);
    return resposta;
}

// The same box with the default button placed before the icon, which defaults to the question
// mark, for salva's questions.
ui::Answer pergunta(const QString& texto, ui::Buttons botoes, int padrao, ui::Icon icone = ui::Icon::Question,
                    const QString& titulo = kAtencao)
{
    return caixa(texto, botoes, icone, titulo, padrao);
}

} // namespace

// The tabs are added in the order data, credit accounts, debit accounts, so the indexes 0, 1 and 2
// used by the focus signals below depend on this order.
frm_Cad_DCon_1::frm_Cad_DCon_1(QWidget* parent)
    : FormCadastro(textosDadosContabeis(), parent)
{
    sbFixaJanelaConsultaAoMostrar(this);
    SSTab1->setObjectName(QStringLiteral("tabCad"));
    dcProdID = adicionarChaveCombo({QStringLiteral("dcProdID"), QStringLiteral("Produto:"),
                                    QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo"), QString()});
    dcAdmID = adicionarChaveCombo({QStringLiteral("dcAdmID"), QStringLiteral("Administradora:"),
                                   QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"), QString()});
    dcLojID = adicionarChaveCombo({QStringLiteral("dcLojID"), QStringLiteral("Loja:"), QStringLiteral("Loj_Nome_Loja"),
                                   QStringLiteral("Loj_Numero_Loja"), QString()});
    dtpInicial = cadlojas::fnNovoSeletorData(QStringLiteral("dtpInicial"));
    dtpFinal = cadlojas::fnNovoSeletorData(QStringLiteral("dtpFinal"));
    vincular(framChave, fnLinhaVigencia(dtpInicial, dtpFinal), QStringLiteral("Vigência dos Dados Contábeis:"));

    framCad1 = new QuadroDadosContabeis;
    vincular(framCad, framCad1);
    vincular(adicionarAba(QStringLiteral("Contas Crédito"), QStringLiteral("framContasCredito")), framCad1->flgContasCredito);
    vincular(adicionarAba(QStringLiteral("Contas Débito"), QStringLiteral("framContasDebito")), framCad1->flgContasDebito);
    // After a load, a change of a rate or term clears the validity pickers; see
    // sbMarcaAlteracaoPrazos.
    connect(framCad1, &QuadroDadosContabeis::marca, this, [this] { sbMarcaAlteracaoPrazos(); });
    connect(framCad1, &QuadroDadosContabeis::focoNaTarifa, this, [this] { SSTab1->setCurrentIndex(0); });
    connect(framCad1, &QuadroDadosContabeis::focoNasContas, this,
            [this](bool credito) { SSTab1->setCurrentIndex(credito ? 1 : 2); });

    // The form cannot work without its three lists: a failure shows the error box and the
    // window opens with what could be read.
    protegido([&] { carregaListasChave({dcAdmID, dcLojID, dcProdID}); });
    // Starts empty, so the located key is invalid and bRegistroCarregado false until a locate
    // succeeds.
    limpar();
    concluirCarga();
}

// Besides the base clearing, forgets the located key; with dtChaveInicial and dtChaveFinal
// invalid, salva skips its validity-change questions.
void frm_Cad_DCon_1::limpar()
{
    FormCadastro::limpar();
    framCad1->limpar();
    dtpInicial->setDate(semData());
    dtpFinal->setDate(semData());
    dtChaveInicial = QDate();
    dtChaveFinal = QDate();
    bPrazosAlterados = false;
    bRegistroCarregado = false;
    strChaveAdm.clear();
    strChaveLoja.clear();
    strChaveProd.clear();
    SSTab1->setCurrentIndex(0);
}

void frm_Cad_DCon_1::aoAdicionar()
{
    limpar();
}

// Before a record is loaded this does nothing, which also covers the marca signals sent while
// localiza fills the frame. After the load it clears both pickers, so a save of changed rates
// needs the validity entered again, and salva then refuses any range other than the located one.
void frm_Cad_DCon_1::sbMarcaAlteracaoPrazos()
{
    if (!bRegistroCarregado)
        return;
    bPrazosAlterados = true;
    dtpInicial->setDate(semData());
    dtpFinal->setDate(semData());
}

void frm_Cad_DCon_1::sbAtualizaCombos()
{
    atualizaListasChave({dcAdmID, dcLojID, dcProdID});
}

// Reads a record from a five-part text key in the order adm, store, product, start, end; a missing
// or malformed dd/MM/yyyy date gives an invalid QDate.
ado::RecordsetPtr frm_Cad_DCon_1::ler(const QStringList& chave)
{
    return naBase(cmdLocaliza(chave.value(0), chave.value(1), chave.value(2),
                              QDate::fromString(chave.value(3), QStringLiteral("dd/MM/yyyy")),
                              QDate::fromString(chave.value(4), QStringLiteral("dd/MM/yyyy"))));
}

void frm_Cad_DCon_1::Localizar()
{
    framCad1->flgTarifa->setVisible(true);
    protegido(kErro, [&] {
        // Reset first, so that after a failed or refused locate the marca signals have no effect.
        bPrazosAlterados = false;
        bRegistroCarregado = false;
        const bool semInicial = !temData(dtpInicial->date());
        const bool semFinal = !temData(dtpFinal->date());
        const bool vazios[] = {dcAdmID->boundText().isEmpty(), dcProdID->boundText().isEmpty(),
                               dcLojID->boundText().isEmpty(), semInicial, semFinal};
        // Counts the empty key fields. All five empty opens the inquiry, any other nonzero count
        // is refused, and zero locates what the fields show. Example: a store and both dates
        // chosen, with no administrator and no product, gives 2, so the message is shown.
        const int quantos = int(std::count(std::begin(vazios), std::end(vazios), true));
        QString adm, loja, prod;
        QDate inicial, final;
        if (quantos == 5) {
            strAdmID.clear();
            strLojID.clear();
            strPrdID.clear();
            strDataInicial.clear();
            strDataFinal.clear();
            // The five strings were cleared above, so if the inquiry returns without setting all
            // of them, the check below ends the locate without reading anything.
            frm_Cad_DCon_2::buscar(this);
            if (strAdmID.isEmpty() || strLojID.isEmpty() || strPrdID.isEmpty() || strDataInicial.isEmpty()
                || strDataFinal.isEmpty())
                return;
            adm = strAdmID;
            loja = strLojID;
            prod = strPrdID;
            // The inquiry hands the dates back as dd/MM/yyyy text.
            inicial = QDate::fromString(strDataInicial, QStringLiteral("dd/MM/yyyy"));
            final = QDate::fromString(strDataFinal, QStringLiteral("dd/MM/yyyy"));
        } else if (quantos > 0) {
            ui::msgBox(QStringLiteral("Você deve selecionar todos os campos chave!"), ui::Buttons::Ok, ui::Icon::Information);
            dcProdID->setFocus();
            return;
        } else {
            adm = dcAdmID->boundText();
            loja = dcLojID->boundText();
            prod = dcProdID->boundText();
            inicial = dtpInicial->date();
            final = dtpFinal->date();
        }
        localiza(adm, loja, prod, inicial, final);
    });
}

// The key is stored before the read, so even a missed record leaves the strChave and dtChave
// fields at the asked key. On success the combo lists are refreshed before the key values are
// selected, the form goes to alteration (intModo 2), and the frame is filled with the row and its
// fee rows. Returns whether a record was found.
bool frm_Cad_DCon_1::localiza(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial,
                              const QDate& final)
{
    strChaveAdm = adm;
    strChaveLoja = loja;
    strChaveProd = prod;
    dtChaveInicial = inicial;
    dtChaveFinal = final;
    ado::RecordsetPtr rs = naBase(cmdLocaliza(adm, loja, prod, inicial, final));
    if (!existe(rs)) {
        ui::msgBox(textos().naoEncontrado.texto, ui::Buttons::Ok, textos().naoEncontrado.icone, textos().naoEncontrado.titulo);
        return false;
    }
    rs->moveFirst();
    sbAtualizaCombos();
    dcAdmID->setBoundText(adm);
    dcProdID->setBoundText(prod);
    dcLojID->setBoundText(loja);
    dtpInicial->setDate(inicial);
    dtpFinal->setDate(final);
    intModo = 2;
    EnabCad(true);
    dcLojID->setEnabled(true);
    // Carried into TelaContabil::dataHoraAltr by tela().
    strDataHoraAltr = fnTextoDataHora(rs->field(QStringLiteral("Data_Hora_Altr")));
    framCad1->preencher(*rs, naBase(cmdParcelas(adm, loja, prod, inicial, final)));
    SSTab1->setCurrentIndex(0);
    // Reset after the filling, so only edits made from here on clear the pickers.
    bPrazosAlterados = false;
    bRegistroCarregado = true;
    return true;
}

void frm_Cad_DCon_1::Excluir()
{
    protegido(kErro, [&] {
        // The deletion uses the located key, not the combos, so it is refused when the store combo
        // is empty or shows another store than the one located.
        if (dcLojID->boundText().isEmpty() || dcLojID->boundText() != strChaveLoja) {
            ui::msgBox(QStringLiteral("O código da Loja foi alterado. Exclusão Impossibilitada"), ui::Buttons::Ok,
                       ui::Icon::Exclamation, kAtencao);
            dcLojID->setFocus();
            sbAtualizaCombos();
            return;
        }
        if (ui::msgBox(QStringLiteral("Deseja realmente excluir este registro?"), ui::Buttons::YesNo, ui::Icon::Question, kAtencao)
            == ui::Answer::Yes) {
            // The located record, whatever the pickers show now.
            naBase(cmdExclui(strChaveProd, strChaveAdm, strChaveLoja, dtChaveInicial, dtChaveFinal));
            // Resets the form once the delete command has run.
            Cancelar();
        }
        sbAtualizaCombos();
    });
}

// A copy of the form at this moment: the key fields as they show now, the located key and the
// frame's values. t.modo keeps the mode of the moment, even where salva later changes intModo.
TelaContabil frm_Cad_DCon_1::tela() const
{
    TelaContabil t;
    t.modo = intModo;
    t.prod = dcProdID->boundText();
    t.adm = dcAdmID->boundText();
    t.loja = dcLojID->boundText();
    t.inicial = dtpInicial->date();
    t.final = dtpFinal->date();
    t.chaveProd = strChaveProd;
    t.chaveAdm = strChaveAdm;
    t.chaveLoja = strChaveLoja;
    t.chaveInicial = dtChaveInicial;
    t.chaveFinal = dtChaveFinal;
    t.dataHoraAltr = strDataHoraAltr;
    framCad1->lerPara(t);
    return t;
}

// A RunTimeError from salva shows the error box and stops. std::nullopt means salva has already
// told the user why it stopped. A written record is announced as included or altered, then the
// combos are refreshed and the form is reset.
void frm_Cad_DCon_1::Salvar()
{
    std::optional<Gravacao> gravado;
    try {
        const ui::BusyPointer ocupado;
        gravado = salva();
    } catch (const RunTimeError& erro) {
        sbMostraErro(kErro, erro);
        return;
    }
    if (!gravado)
        return;
    protegido(kErro, [&] {
        ui::msgBox(*gravado == Gravacao::Inclusao ? textos().msgIncluido : textos().msgAlterado, ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Aviso!"));
        sbAtualizaCombos();
        Cancelar();
    });
}

// Each refusal or "No" answer returns std::nullopt before any command reaches the database,
// because every write is sent in the single transaction at the end.
std::optional<frm_Cad_DCon_1::Gravacao> frm_Cad_DCon_1::salva()
{
    TelaContabil t = tela();
    // The check names the widget to focus by its object name; an empty name focuses nothing.
    if (const auto falha = fnConsisteDadosContabeis(t)) {
        caixa(falha->mensagem, ui::Buttons::Ok, falha->aviso ? ui::Icon::Exclamation : ui::Icon::Information);
        if (QWidget* foco = falha->foco.isEmpty() ? nullptr : findChild<QWidget*>(falha->foco))
            foco->setFocus();
        return std::nullopt;
    }
    // After a rate or term change the pickers were cleared, so the user must enter exactly the
    // located validity again; any other range is refused, and the pickers are cleared once more.
    if (intModo == 2 && bPrazosAlterados) {
        if (t.inicial != dtChaveInicial || t.final != dtChaveFinal) {
            caixa(QStringLiteral("No caso de alterar Prazos ou Taxas, não é permitida a alteração da vigência!"),
                  ui::Buttons::Ok, ui::Icon::Critical);
            dtpInicial->setDate(semData());
            dtpFinal->setDate(semData());
            dtpInicial->setFocus();
            return std::nullopt;
        }
    }
    // A located record given a new end date is replaced by the record with the new validity:
    // its deletion goes into the save's transaction, so a save that stops loses nothing, and
    // the form stays in alteration until the replacement is written, so that the next press
    // of the button saves as this one would.
    bool substitui = false;
    // Only for a record that came from a locate, which leaves both key dates valid.
    if (intModo == 2 && temData(dtChaveInicial) && temData(dtChaveFinal)) {
        // Both dates changed: the data becomes a new record and the located one stays. Example:
        // located 01/01 to 31/12, now 01/02 to 28/02, gives an inclusion.
        if (t.inicial != dtChaveInicial && t.final != dtChaveFinal) {
            if (pergunta(QStringLiteral("A Data de Validade foi alterada.\r\rDeseja incluir um novo registro com a nova Validade?"),
                         ui::Buttons::YesNo, 1) != ui::Answer::Yes)
                return std::nullopt;
            // Set on the form itself, so if a later step stops, the next press already saves as an
            // inclusion and skips these questions.
            intModo = 1;
        } else if (t.final != dtChaveFinal) {
            if (pergunta(QStringLiteral("A Data Final da Validade foi alterada.\r\r(Alterando o registro será possível incluir "
                                        "um Dado Contábil no período em aberto)\r\rDeseja Alterar o registro com a nova Validade?"),
                         ui::Buttons::YesNo, 1) != ui::Answer::Yes)
                return std::nullopt;
            substitui = true;
        }
    }
    // A replacement goes through the overlap, copy and duplicate checks as an inclusion, is
    // written as one and is reported as one.
    const bool inclusao = intModo == 1 || substitui;
    // Every command of one save names the same store: the chosen one, else the located one.
    const QString loja = t.loja.isEmpty() ? strChaveLoja : t.loja;
    bool todasAsLojas = false;
    if (inclusao) {
        // In a replacement the overlap check is given the located record's dates, the record about
        // to be deleted; a plain inclusion passes invalid dates.
        const QDate ignoraInicial = substitui ? dtChaveInicial : QDate();
        const QDate ignoraFinal = substitui ? dtChaveFinal : QDate();
        if (existe(naBase(cmdIntervalo(t.adm, loja, t.prod, t.inicial, t.final, ignoraInicial, ignoraFinal)))) {
            caixa(QStringLiteral("Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!"),
                  ui::Buttons::Ok, ui::Icon::Information);
            return std::nullopt;
        }
        // With no store chosen, the located store is saved and the user is asked whether to copy
        // it to every store: Cancel, the default, stops, and No saves that store alone.
        if (t.loja.isEmpty()) {
            const auto resposta = pergunta(QStringLiteral("Deseja atualizar todas as lojas com os Dados Contábeis definidos "
                                                          "para a loja '%1'?").arg(strChaveLoja),
                                           ui::Buttons::YesNoCancel, 3);
            if (resposta == ui::Answer::Cancel)
                return std::nullopt;
            todasAsLojas = resposta == ui::Answer::Yes;
        }
    } else if (t.loja.isEmpty()) {
        if (pergunta(QStringLiteral("Deseja realmente atualizar os Dados Contábeis de todas as lojas do Produto e "
                                    "Administradora selecionada com os dados informados ?"),
                     ui::Buttons::YesNo, 2) != ui::Answer::Yes)
            return std::nullopt;
        todasAsLojas = true;
    }
    // One text for both neighbour checks below.
    const QString lacuna = QStringLiteral("Foram encontradas inconsistências neste registro de dados contábeis!\rO cadastramento "
                                          "deste período irá gerar períodos sem dados contábeis de referência para cálculos de "
                                          "vencimentos e tarifas.\r\rDeseja inserir este período mesmo assim?");
    const ado::RecordsetPtr anterior = naBase(cmdLimiteAnterior(t.prod, t.adm, loja, t.inicial));
    if (existe(anterior)) {
        const QVariant data = anterior->field(QStringLiteral("DATA_ANTERIOR"));
        // Asks when the nearest earlier record ends more than a day before the new start. Example:
        // that record ends 10/03 and the new start is 15/03; 10/03 is before 14/03, so the gap
        // question appears. An end on 14/03 would not raise it.
        if (!data.isNull() && data.toDateTime().date() < t.inicial.addDays(-1)
            && pergunta(lacuna, ui::Buttons::YesNo, 2, ui::Icon::Critical, QStringLiteral("Atenção")) != ui::Answer::Yes)
            return std::nullopt;
    }
    const ado::RecordsetPtr posterior = naBase(cmdLimitePosterior(t.prod, t.adm, loja, t.final));
    if (existe(posterior)) {
        const QVariant data = posterior->field(QStringLiteral("DATA_POSTERIOR"));
        // Likewise when the next record starts more than a day after the new end; a start on the
        // day after the end passes.
        if (!data.isNull() && data.toDateTime().date() > t.final.addDays(1)
            && pergunta(lacuna, ui::Buttons::YesNo, 2, ui::Icon::Critical, QStringLiteral("Atenção")) != ui::Answer::Yes)
            return std::nullopt;
    }
    // For an inclusion, no record may already have this exact key. A replacement passes, because
    // its new end makes its key differ from the located one.
    if (inclusao && existe(naBase(cmdLocaliza(t.adm, loja, t.prod, t.inicial, t.final)))) {
        caixa(QStringLiteral("Já existe um Registro com essa Chave!"), ui::Buttons::Ok, ui::Icon::Exclamation);
        dcProdID->setFocus();
        return std::nullopt;
    }

    QStringList comandos;
    // The located record's deletion is placed before its rewrite in the command list.
    if (substitui)
        comandos << cmdExclui(strChaveProd, strChaveAdm, strChaveLoja, dtChaveInicial, dtChaveFinal);
    comandos << cmdsGravacao(t, inclusao, loja, gsUsuario);
    // The copies to other stores go with the record: all the stores or none.
    const QString lista = t.loja.isEmpty() ? QString() : fnHierarquiaLoja(qint32(loja.toInt()), false);
    if (inclusao && !lista.isEmpty())
        comandos << cmdExclui(t.prod, t.adm, loja, t.inicial, t.final, true);
    if (!lista.isEmpty() || todasAsLojas)
        comandos << cmdReplica(t.prod, t.adm, loja, t.inicial, t.final, lista);
    // Every command goes in one transaction; an error here reaches the catch in Salvar.
    naBaseEmTransacao(comandos);
    return inclusao ? Gravacao::Inclusao : Gravacao::Alteracao;
}

// Prints with the combo values as they show now, not with the located key.
void frm_Cad_DCon_1::Imprimir()
{
    protegido([&] { imprimeDadosContabeis(this, dcAdmID->boundText(), dcLojID->boundText(), dcProdID->boundText()); });
}
