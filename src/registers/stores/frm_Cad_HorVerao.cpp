/*
 * Keeps daylight-saving periods, where the two pickers dtpInicial and dtpFinal are at once the key
 * and the whole record. The constructor registers an order check and an overlap check that asks
 * CNC_CONS_HORV_INTERVALO for stored periods in the typed interval, then sets both pickers to
 * today and hooks window activation. Lookup uses the start date alone; the search form hands back
 * HorV_Data_Inicial into strKey. EnabCad disables Salvar for a located period, and alterar is
 * empty, so only incluir and excluir write.
 */
#include "registers/stores/frm_Cad_HorVerao.h"

#include "platform/clock/Clock.h"
#include "registers/stores/Calendario.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;
using namespace cadlojas;

namespace {

cadastro::Textos textosHorVerao()
{
    cadastro::Textos t = textosComuns(QStringLiteral("Cadastro de Horário de Verão"), QStringLiteral("frm_Cad_HorVerao_1"));
    // Replaces the insertion notice and clears its title; the change notice keeps the shared
    // default.
    t.msgIncluido = QStringLiteral("O Registro foi incluído com sucesso!");
    t.tituloIncluido.clear();
    t.ativarPosicionaEFocaChave = false; // the window's activation is its own (ativar)
    return t;
}

} // namespace

frm_Cad_HorVerao_1::frm_Cad_HorVerao_1(QWidget* parent)
    : FormCadastro(textosHorVerao(), parent)
{
    SSTab1->setTabText(0, QStringLiteral("Horário de Verão"));
    dtpInicial = fnNovoSeletorData(QStringLiteral("dtpInicial"));
    dtpFinal = fnNovoSeletorData(QStringLiteral("dtpFinal"));
    vincular(framCad, dtpInicial, QStringLiteral("Início da Vigência:"));
    // Both pickers sit in framCad, which EnabCad keeps enabled in every mode.
    vincular(framCad, dtpFinal, QStringLiteral("Final da Vigência:"));
    // Fails when the start is not before the end, so 10/10 to 10/10 is refused too, the same pair
    // chaveIncompleta reads as no key.
    exigir([this] { return dtpInicial->date() >= dtpFinal->date(); }, QStringLiteral("Data inválida."), dtpInicial);
    duplicidade(
        [this] {
            // Any row returned for the interval means an overlap. No widget gets focus afterwards,
            // since the fault may lie in either date.
            return existe(naBase(comando(QStringLiteral("CNC_CONS_HORV_INTERVALO "),
                                         {Arg::texto(fnTextoData(dtpInicial->date())), Arg::texto(fnTextoData(dtpFinal->date()))})));
        },
        QStringLiteral("Período Inválido. Pode estar havendo sobreposição de datas!"), nullptr);
    // Both pickers start equal, so a freshly opened form has no key.
    hoje();
    sbAoAtivarJanela(this, [this] { ativar(); });
    concluirCarga();
}

// The pickers are the key and the data at once: they stay usable in every mode, and a
// located period offers only its deletion.
void frm_Cad_HorVerao_1::EnabCad(bool enab)
{
    FormCadastro::EnabCad(enab);
    // Forced back on after the base call, which may disable the data frame, because the pickers
    // are the key as well.
    framCad->setEnabled(true);
    // Mode 1 (adding) can't delete; mode 2 (a located period) can't save.
    if (intModo == 1)
        cmdExcluir->setEnabled(false);
    else if (intModo == 2)
        cmdSalvar->setEnabled(false);
}

void frm_Cad_HorVerao_1::hoje()
{
    // A single clock read, so both pickers get the same day even across midnight.
    const QDate dia = appclock::now().date();
    dtpInicial->setDate(dia);
    dtpFinal->setDate(dia);
}

void frm_Cad_HorVerao_1::ativar()
{
    janela()->move(cadastro::twips(50), cadastro::twips(50));
    // Only in mode 0, so a located period keeps its dates when the window is activated again.
    if (intModo == 0)
        hoje();
    dtpInicial->setFocus();
}

bool frm_Cad_HorVerao_1::chaveIncompleta() const
{
    // Equal dates mean no key. Since hoje sets both pickers to today, a cleared form always counts
    // as incomplete.
    return dtpInicial->date() == dtpFinal->date();
}

// A typed period is looked up by its start alone.
std::optional<QStringList> frm_Cad_HorVerao_1::chaveLocalizada(const QStringList&)
{
    // For 01/11 to 20/02 only 01/11 is looked up.
    return QStringList{fnTextoData(dtpInicial->date())};
}

ado::RecordsetPtr frm_Cad_HorVerao_1::ler(const QStringList& chave)
{
    const QDate dia = fnDataColuna(chave.value(0));
    // The second argument is always NULL here; the search form passes NULL for both to list every
    // period.
    return naBase(comando(QStringLiteral("CNC_CONS_HORVERAO"),
                          {Arg::texto(dia.isValid() ? fnTextoData(dia) : chave.value(0)), Arg::nulo()}));
}

cadastro::FormBusca* frm_Cad_HorVerao_1::criarBusca()
{
    cadastro::ConfigBusca config = buscaComum(
        QStringLiteral("frm_Cad_HorVerao_2"), QStringLiteral("Localizar Cadastros de Vigência de Horário de Verão"),
        QStringLiteral("dgConfig"),
        {{QStringLiteral("Data Inicial"), QStringLiteral("HorV_Data_Inicial"), QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("Data Final"), QStringLiteral("HorV_Data_Final"), QStringLiteral("dd/mm/yyyy")}},
        QStringLiteral("HorV_Data_Inicial"),
        [] { return naBase(comando(QStringLiteral("CNC_CONS_HORVERAO"), {Arg::nulo(), Arg::nulo()})); });
    config.trataErroCarga = true;
    return new cadastro::FormBusca(std::move(config), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

void frm_Cad_HorVerao_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    dtpInicial->setDate(fnDataColuna(linha.field(QStringLiteral("HorV_Data_Inicial"))));
    // The pickers aren't column-bound boxes, so preencher sets them from the row.
    dtpFinal->setDate(fnDataColuna(linha.field(QStringLiteral("HorV_Data_Final"))));
}

void frm_Cad_HorVerao_1::limpar()
{
    FormCadastro::limpar();
    // Clearing goes back to today, not to an empty date as the holiday register does.
    hoje();
    dtpInicial->setFocus();
}

void frm_Cad_HorVerao_1::aoAdicionar()
{
    hoje();
    dtpInicial->setFocus();
}

void frm_Cad_HorVerao_1::incluir()
{
    // The start, the end and the login, with this form's own separator.
    naBase(comando(QStringLiteral("SP_CNC_HORARIO_VERAO_INC"),
                   {Arg::texto(fnTextoData(dtpInicial->date())), Arg::texto(fnTextoData(dtpFinal->date())),
                    Arg::texto(gsUsuario)},
                   QStringLiteral("            , ")));
}

// The period the pickers name at this moment.
void frm_Cad_HorVerao_1::excluir()
{
    // Unlike the holiday deletion, no timestamp is sent; the row is named only by its two dates.
    naBase(comando(QStringLiteral("SP_CNC_HORARIO_VERAO_EXC"),
                   {Arg::texto(fnTextoData(dtpInicial->date())), Arg::texto(fnTextoData(dtpFinal->date()))}));
}
