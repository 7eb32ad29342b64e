/*
 * Keeps bank holidays keyed by their date. The picker's date, as day/month/year text from data(),
 * is the key passed to every lookup, duplicate check and write. The constructor builds the key
 * picker and the description box, registers the required-field and duplicate checks, and hooks
 * window activation to ativar. A row chosen in the search form puts its date in strKey, which ler
 * turns into the same text form as a typed date. Changes and deletions also send strDataHoraAltr,
 * the timestamp the base form keeps for the located row.
 */
#include "registers/stores/frm_Cad_Feriado.h"

#include "platform/clock/Clock.h"
#include "registers/stores/Calendario.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ComandoCadastro.h"

#include <QDateEdit>
#include <QLineEdit>

using cadastro::Arg;
using cadastro::comando;
using cadastro::naBase;
using namespace cadlojas;

namespace {

const QString kSeparador = QStringLiteral("               , "); // as the register's writes have it

cadastro::Textos textosFeriado()
{
    // Starts from the shared defaults, replaces the insertion notice and clears the titles of the
    // insertion and change notices.
    cadastro::Textos t = textosComuns(QStringLiteral("Cadastro de Feriados Bancários"), QStringLiteral("frm_Cad_Feriado_1"));
    t.msgIncluido = QStringLiteral("O Registro foi incluido com sucesso!");
    t.tituloIncluido.clear();
    t.tituloAlterado.clear();
    t.ativarPosicionaEFocaChave = false; // the window's activation is its own (ativar)
    return t;
}

} // namespace

frm_Cad_Feriado_1::frm_Cad_Feriado_1(QWidget* parent)
    : FormCadastro(textosFeriado(), parent)
{
    framChave->setObjectName(QStringLiteral("framLocaliza"));
    dtpFeriado = fnNovoSeletorData(QStringLiteral("dtpFeriado"));
    vincular(framChave, dtpFeriado, QStringLiteral("Data do feriado:"));
    // The date is the key, so it is locked the way the store number is; ativar then gives focus to
    // the description while the picker is disabled.
    travar(dtpFeriado);
    txtDescricao = adicionarCaixa(framCad, {QStringLiteral("txtDescricao"), QStringLiteral("Feriado:"), 20,
                                            QStringLiteral("Fer_Descricao")});
    // The check fails when the predicate is true, here when the picker still holds kDataVazia.
    exigir([this] { return dtpFeriado->date() == kDataVazia; }, QStringLiteral("É necessário digitar a data do feriado."),
           dtpFeriado);
    exigir(txtDescricao, QStringLiteral("É necessário digitar a descrição do feriado."));
    // The typed date is read with ler; any row returned means that date already has a holiday.
    duplicidade([this] { return existe(ler({data()})); }, QStringLiteral("Já existe um feriado cadastrado para esta data!"),
                dtpFeriado);
    sbAoAtivarJanela(this, [this] { ativar(); });
    concluirCarga();
}

// The single text form of the key, shared by ler, the duplicate check and all three writes.
QString frm_Cad_Feriado_1::data() const
{
    return fnTextoData(dtpFeriado->date());
}

void frm_Cad_Feriado_1::ativar()
{
    janela()->move(cadastro::twips(50), cadastro::twips(50));
    // Mode 0 is the state with no holiday located, so a leftover date can't stand as a key there.
    if (intModo == 0)
        dtpFeriado->setDate(kDataVazia);
    if (dtpFeriado->isEnabled())
        dtpFeriado->setFocus();
    else
        txtDescricao->setFocus();
}

bool frm_Cad_Feriado_1::chaveIncompleta() const
{
    return dtpFeriado->date() == kDataVazia;
}

// The typed text is ignored: the key always comes from the picker.
std::optional<QStringList> frm_Cad_Feriado_1::chaveLocalizada(const QStringList&)
{
    return QStringList{data()};
}

ado::RecordsetPtr frm_Cad_Feriado_1::ler(const QStringList& chave)
{
    // A date handed back by the search form goes in the same day/month/year form as a typed one.
    const QDate dia = fnDataColuna(chave.value(0));
    // A text that fnDataColuna can't parse goes to the command unchanged.
    return naBase(comando(QStringLiteral("CNC_CONS_FERIADO"), {Arg::texto(dia.isValid() ? fnTextoData(dia) : chave.value(0))}));
}

cadastro::FormBusca* frm_Cad_Feriado_1::criarBusca()
{
    // The list comes from the same command as ler, with NULL instead of a date, so it holds every
    // holiday.
    cadastro::ConfigBusca config = buscaComum(
        QStringLiteral("frm_Cad_Feriado_2"), QStringLiteral("Localizar Cadastros de Feriado Bancário"),
        QStringLiteral("dgFeriados"),
        {{QStringLiteral("Data"), QStringLiteral("Fer_Data_Feriado"), QStringLiteral("dd/mm/yyyy")},
         {QStringLiteral("Descrição"), QStringLiteral("Fer_Descricao")}},
        QStringLiteral("Fer_Data_Feriado"), [] { return naBase(comando(QStringLiteral("CNC_CONS_FERIADO"), {Arg::nulo()})); });
    return new cadastro::FormBusca(std::move(config), [this](const QStringList& chave) { strKey = chave.value(0); }, this);
}

void frm_Cad_Feriado_1::preencher(const ado::Recordset& linha)
{
    FormCadastro::preencher(linha);
    // The base fills the boxes created with a column, such as the description; the picker was only
    // bound with vincular, so its date is set here.
    dtpFeriado->setDate(fnDataColuna(linha.field(QStringLiteral("Fer_Data_Feriado"))));
}

void frm_Cad_Feriado_1::limpar()
{
    FormCadastro::limpar();
    // Back to the empty date, which chaveIncompleta reads as no key.
    dtpFeriado->setDate(kDataVazia);
    dtpFeriado->setFocus();
}

void frm_Cad_Feriado_1::aoAdicionar()
{
    // A new holiday starts at today rather than the empty date, so the date check passes unless
    // the user clears it.
    dtpFeriado->setDate(appclock::now().date());
    dtpFeriado->setFocus();
}

void frm_Cad_Feriado_1::incluir()
{
    naBase(comando(QStringLiteral("SP_CNC_FERIADO_BANCARIO_INC"),
                   {Arg::texto(data()), Arg::texto(txtDescricao->text()), Arg::texto(gsUsuario)}, kSeparador));
}

void frm_Cad_Feriado_1::alterar()
{
    // The same arguments as the insertion, plus the located row's timestamp.
    naBase(comando(QStringLiteral("SP_CNC_FERIADO_BANCARIO_ALT"),
                   {Arg::texto(data()), Arg::texto(txtDescricao->text()), Arg::texto(gsUsuario), Arg::texto(strDataHoraAltr)},
                   kSeparador));
}

void frm_Cad_Feriado_1::excluir()
{
    // A deletion sends the date and the timestamp, but not the login.
    naBase(comando(QStringLiteral("SP_CNC_FERIADO_BANCARIO_EXC"), {Arg::texto(data()), Arg::texto(strDataHoraAltr)}));
}
