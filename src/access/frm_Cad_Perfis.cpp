/*
 * Edits one access profile: its description and, for the system typed beside its code, which menu
 * options it grants. Localizar takes the code and system from the key boxes or from the search
 * form, reads the profile and its option rows, ticks the granted ones, and keeps the located code
 * in intCodPerfil and every held grant in strOpcoesOriginais. Salvar then dispatches on intModo: 1
 * goes to incluirPerfil, while 2 and 4 (4 is set by Excluir) go to alterarPerfil. Each of these
 * writes inside one TransacaoAcesso while the progress bar counts the steps. Afterwards Cancelar
 * runs, and limpar drops the located state.
 */
#include "access/frm_Cad_Perfis.h"

#include "access/ListaMarcada.h"
#include "access/TransacaoAcesso.h"
#include "access/cneOpcaoMenu.h"
#include "access/cneOpcaoMenuPerfil.h"
#include "access/cnePerfil.h"
#include "platform/clock/Clock.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/regional/Regional.h"
#include "shell/widgets/ListaMarcacao.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

using namespace cadastro;
using acesso::adicionarLinhaMarcada;
using acesso::fnTextoCampo;

namespace {

const QString kAtencao = QStringLiteral("Atenção!");

Textos textosPerfis()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Perfis de Usuário");
    t.objectName = QStringLiteral("frm_Cad_Perfis_1");
    return t;
}

// The profile code of the code box: a whole number of at most five digits, blanks around
// it and leading zeros dropped. Anything else is no code.
std::optional<QString> codigoPerfil(const QString& texto)
{
    // Static, so the pattern is built once; it is anchored at both ends, so "12a", "-3" or six
    // digits all fail.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,5}$"));
    const QString aparado = regional::apara(texto);
    if (!digitos.match(aparado).hasMatch())
        return std::nullopt;
    // After the match toInt cannot fail, and QString::number drops leading zeros: " 007 " trims to
    // "007" and gives "7".
    return QString::number(aparado.toInt());
}

} // namespace

frm_Cad_Perfis_1::frm_Cad_Perfis_1(QWidget* parent)
    : FormCadastro(textosPerfis(), parent)
{
    ChaveCaixa codigo;
    codigo.objectName = QStringLiteral("txtCodInt");
    codigo.rotulo = QStringLiteral("Código Interno:");
    codigo.maximo = 5;
    // The code and the system are both key parts; a maximum of 5 matches the five digits that
    // codigoPerfil accepts.
    txtCodInt = adicionarChave(codigo);
    ChaveCaixa sistema;
    sistema.objectName = QStringLiteral("txtSistema");
    sistema.rotulo = QStringLiteral("Sistema:");
    sistema.maximo = 10;
    txtSistema = adicionarChave(sistema);

    framCad->setTitle(QStringLiteral("Descrição"));
    txtDescricao = adicionarCaixa(
        framCad, {QStringLiteral("txtDescricao"), QStringLiteral("Descreva o Perfil:"), 40, QString()});

    auto* framOpcoes = new QGroupBox(QStringLiteral("Perfil Minimo de Acesso as Funções"));
    framOpcoes->setObjectName(QStringLiteral("framOpcoes"));
    auto* opcoesLayout = new QVBoxLayout(framOpcoes);
    // Column 0 shows the option's description, and column 1 holds its code, which concederMarcadas
    // reads back from each ticked row.
    lstOpcaoMenu = acesso::criarListaMarcada(framOpcoes, QStringLiteral("lstOpcaoMenu"), QStringLiteral("Funções"),
                                             QStringLiteral("Codigo Funções"), 5900);
    opcoesLayout->addWidget(lstOpcaoMenu);
    // Both frames share the one tab.
    framCad->parentWidget()->layout()->addWidget(framOpcoes);
    adicionarFrameDados(framOpcoes);

    pgbProgresso = new QProgressBar(this);
    pgbProgresso->setObjectName(QStringLiteral("pgbProgresso"));
    pgbProgresso->setTextVisible(false);
    // Hidden until Salvar shows it; encerrarProgresso hides it again on every way out.
    pgbProgresso->hide();
    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    layout()->addWidget(pgbProgresso);
    layout()->addWidget(stBar);

    concluirCarga(false);
}

ado::RecordsetPtr frm_Cad_Perfis_1::ler(const QStringList& chave)
{
    // Reads by the first key part alone, the profile code; on an empty key list value(0) gives an
    // empty string.
    return cnePerfil().Consultar(chave.value(0));
}

FormBusca* frm_Cad_Perfis_1::criarBusca()
{
    return frm_Cad_Perfis_2(this);
}

// A new profile holds no grants yet, so every option is listed unticked, and the system box is
// emptied for the user to fill.
void frm_Cad_Perfis_1::aoAdicionar()
{
    txtSistema->clear();
    lstOpcaoMenu->clear();
    const ado::RecordsetPtr opcoes = cneOpcaoMenu().Consultar(QString());
    if (existe(opcoes)) {
        for (opcoes->moveFirst(); !opcoes->eof(); opcoes->moveNext())
            adicionarLinhaMarcada(lstOpcaoMenu, opcoes->field(QStringLiteral("Descr_Acesso")),
                                  opcoes->field(QStringLiteral("Cod_Opcao_Menu")), false);
    }
    txtCodInt->setFocus();
}

void frm_Cad_Perfis_1::limpar()
{
    FormCadastro::limpar();
    // Both of these must be reset: alterarPerfil deletes whatever strOpcoesOriginais lists under
    // intCodPerfil, so stale values would act on a profile that is no longer shown.
    intCodPerfil = 0;
    strOpcoesOriginais.clear();
    lstOpcaoMenu->clear();
}

// It needs both key parts or neither. With both boxes blank, the search form supplies them through
// strKey and strKey_Compl. With only one blank, the user is told and nothing is read.
void frm_Cad_Perfis_1::Localizar()
{
    try {
        QString codigo = txtCodInt->text();
        QString sistema = txtSistema->text();
        const bool semCodigo = regional::apara(codigo).isEmpty();
        const bool semSistema = regional::apara(sistema).isEmpty();
        if (semCodigo && semSistema) {
            esvaziarChaveEscolhida();
            std::unique_ptr<FormBusca> busca(criarBusca());
            busca->exibir();
            // If the form began closing while the search ran, stop before touching its boxes.
            if (ui::isClosing(this))
                return;
            codigo = regional::apara(strKey);
            sistema = regional::apara(strKey_Compl);
            // Emptied again at once, so a later search does not inherit this choice.
            esvaziarChaveEscolhida();
            // An empty code means the search was left without choosing a row.
            if (codigo.isEmpty())
                return;
        } else if (semCodigo || semSistema) {
            ui::msgBox(QStringLiteral("É necessário digitar o Código do Perfil e o Sistema."), ui::Buttons::Ok,
                       ui::Icon::Information, kAtencao);
            return;
        }
        localizarPerfil(codigo, sistema);
    } catch (const RunTimeError& erro) {
        sbMostraErro(textos().sentencaErro, erro);
    }
}

void frm_Cad_Perfis_1::localizarPerfil(const QString& codigo, const QString& sistema)
{
    // Both recordsets are read before the mode changes to 2, so a read that throws leaves the form
    // as it was.
    const ado::RecordsetPtr perfil = cnePerfil().Consultar(codigo);
    if (!existe(perfil)) {
        ui::msgBox(acesso::kNenhumRegistro, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Conciliação"));
        return;
    }
    perfil->moveFirst();
    // Codes run to 99999, so the located code is kept in 32 bits.
    const std::int32_t localizado = std::int32_t(perfil->field(QStringLiteral("Codigo")).toLongLong());
    // Given the system, this query returns option rows in which Codigo_Perfil is null wherever the
    // profile holds no grant of that option.
    const ado::RecordsetPtr opcoes = cneOpcaoMenuPerfil().ConsultarRelacionamento(QString::number(localizado), sistema);

    intModo = 2;
    EnabCad(true);
    intCodPerfil = localizado;
    strDataHoraAltr = fnTextoDataHora(perfil->field(QStringLiteral("Data_Hora_Altr")));
    txtCodInt->setText(QString::number(localizado));
    txtDescricao->setText(fnTextoCampo(perfil->field(QStringLiteral("descricao"))));
    // The system shown is the one that was asked for; it is not read from any row.
    txtSistema->setText(sistema);

    // A row is ticked where the profile is granted the option: it holds the grant and the
    // grant's flag is "S". Every grant it holds, granted or not, is kept, so that Salvar
    // replaces them all and a grant held with "N" can be ticked and written anew.
    strOpcoesOriginais.clear();
    lstOpcaoMenu->clear();
    if (existe(opcoes)) {
        for (opcoes->moveFirst(); !opcoes->eof(); opcoes->moveNext()) {
            const QVariant opcao = opcoes->field(QStringLiteral("Cod_Opcao_Menu"));
            const bool mantida = !opcoes->field(QStringLiteral("Codigo_Perfil")).isNull();
            const bool concedida
                = mantida && opcoes->field(QStringLiteral("Ind_Habilitado")).toString() == QLatin1String("S");
            adicionarLinhaMarcada(lstOpcaoMenu, opcoes->field(QStringLiteral("Descr_Acesso")), opcao, concedida);
            // Only held grants are recorded, joined by "|": for example, held options 3 and 7 give
            // "3|7".
            if (mantida)
                strOpcoesOriginais
                    += (strOpcoesOriginais.isEmpty() ? QString() : QStringLiteral("|")) + fnTextoCampo(opcao);
        }
    }
}

void frm_Cad_Perfis_1::Excluir()
{
    try {
        const ui::Answer resposta = ui::msgBox(QStringLiteral("Deseja realmente excluir este registro?"),
                                               ui::Buttons::YesNo, ui::Icon::Question, kAtencao);
        if (resposta != ui::Answer::Yes)
            return;
        // Deletion goes through Salvar in mode 4, so it passes the same key checks and the
        // own-profile guard.
        intModo = 4;
        Salvar();
    } catch (const RunTimeError& erro) {
        sbMostraErro(textos().sentencaErro, erro);
    }
}

bool frm_Cad_Perfis_1::perfilProprio() const
{
    // Reads the logged-in user's row from the access-control connection and compares its profile
    // code, trimmed, with the trimmed code box, not with intCodPerfil. If no user row is found,
    // the profile does not count as the user's own.
    const ado::RecordsetPtr usuario
        = goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_USU ") + fnAspas(gsUsuario), fnStrConexao(gsSistema, true));
    if (!existe(usuario))
        return false;
    usuario->moveFirst();
    return regional::apara(fnTextoCampo(usuario->field(QStringLiteral("Perf_Codigo_Interno_Perfil"))))
        == regional::apara(txtCodInt->text());
}

void frm_Cad_Perfis_1::avancar()
{
    // Clamped, so steps beyond the maximum never push the bar past its end.
    pgbProgresso->setValue(std::min(pgbProgresso->value() + 1, pgbProgresso->maximum()));
}

void frm_Cad_Perfis_1::encerrarProgresso()
{
    pgbProgresso->hide();
    // This pairs with the setBusy(true) in Salvar.
    ui::setBusy(false);
}

void frm_Cad_Perfis_1::concederMarcadas(const QString& codigo, const QString& sistema)
{
    // One timestamp, taken before the loop, serves every grant written in this save.
    const QString inicio = appclock::now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    for (int i = 0; i < lstOpcaoMenu->topLevelItemCount(); ++i) {
        // Every row advances the bar, ticked or not, which is why the callers count all rows in
        // the maximum.
        avancar();
        const QTreeWidgetItem* linha = lstOpcaoMenu->topLevelItem(i);
        if (linha->checkState(0) == Qt::Checked)
            cneOpcaoMenuPerfil().Incluir(regional::apara(linha->text(1)), codigo, QStringLiteral("1"), inicio, sistema,
                                         gsUsuario);
    }
}

void frm_Cad_Perfis_1::Salvar()
{
    try {
        // This checks the raw text, so a code of blanks passes here and is refused later by
        // codigoPerfil on inclusion.
        if (txtCodInt->text().isEmpty()) {
            ui::msgBox(QStringLiteral("É necessário digitar o Código Interno."), ui::Buttons::Ok, ui::Icon::Information,
                       kAtencao);
            txtCodInt->setFocus();
            return;
        }
        if (regional::apara(txtSistema->text()).isEmpty()) {
            ui::msgBox(QStringLiteral("É necessário digitar o Sistema."), ui::Buttons::Ok, ui::Icon::Information,
                       kAtencao);
            txtSistema->setFocus();
            return;
        }
        ui::setBusy(true);
        pgbProgresso->setValue(0);
        pgbProgresso->show();

        const QString sistema = regional::apara(txtSistema->text());
        // Mode 1 adds a new profile, and modes 2 and 4 act on the located one. Any other mode only
        // ends the progress and cancels.
        if (intModo == 1) {
            // On refusal incluirPerfil has already ended the progress, so returning here skips
            // Cancelar and keeps what was typed.
            if (!incluirPerfil(sistema))
                return;
        } else if (intModo == 2 || intModo == 4) {
            // Changing the grants of the profile one works under could lock that user out, in
            // an alteration as much as in a deletion of its grants.
            if (perfilProprio())
                ui::msgBox(QStringLiteral("O Usuário '") + gsUsuario
                               + QStringLiteral("' não pode alterar o próprio Perfil!"),
                           ui::Buttons::Ok, ui::Icon::Exclamation, kAtencao);
            else
                alterarPerfil(sistema);
        }
        // This is also reached after the own-profile refusal, so that refusal discards the edit as
        // well.
        encerrarProgresso();
        Cancelar();
    } catch (const RunTimeError& erro) {
        // The unit was rolled back on the way here: the form keeps its mode and list, so
        // the user can save again or cancel.
        encerrarProgresso();
        // Falling back to mode 2 means that a retried Salvar alters the profile instead of
        // deleting it.
        if (intModo == 4)
            intModo = 2;
        sbMostraErro(textos().sentencaErro, erro);
    }
}

bool frm_Cad_Perfis_1::incluirPerfil(const QString& sistema)
{
    const std::optional<QString> codigo = codigoPerfil(txtCodInt->text());
    if (!codigo) {
        ui::msgBox(QStringLiteral("O cócigo do perfil deve ser um número!"), ui::Buttons::Ok, ui::Icon::Exclamation,
                   kAtencao);
        encerrarProgresso();
        sbSelecionaTexto(txtCodInt);
        return false;
    }
    // An existing code is overwritten only with the user's consent. Its grants already held in the
    // system are not removed here; only the ticked ones are written.
    const bool existente = existe(cnePerfil().Consultar(*codigo));
    if (existente) {
        const ui::Answer resposta = ui::msgBox(
            QStringLiteral("Já existe um Perfil com esse Código Interno! Deseja alterar sua descrição e/ou demais "
                           "parâmetros?"),
            ui::Buttons::YesNo, ui::Icon::Question, kAtencao);
        if (resposta != ui::Answer::Yes) {
            encerrarProgresso();
            sbSelecionaTexto(txtCodInt);
            return false;
        }
    }
    // With 10 options the maximum is 12; the profile write and the rows advance the bar by 11.
    pgbProgresso->setMaximum(lstOpcaoMenu->topLevelItemCount() + 2);
    // The writes from here to confirmar form one unit; an exception thrown before confirmar leaves
    // it unconfirmed.
    acesso::TransacaoAcesso transacao;
    if (existente)
        cnePerfil().Alterar(*codigo, regional::apara(txtDescricao->text()), gsUsuario, {}, {}, {}, {});
    else
        cnePerfil().Incluir(*codigo, regional::apara(txtDescricao->text()), gsUsuario, {}, {}, {});
    avancar();
    concederMarcadas(*codigo, sistema);
    transacao.confirmar();
    ui::msgBox(QStringLiteral("O Perfil foi incluido com sucesso!"), ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

// Alteration (mode 2) or deletion (mode 4) of the located profile's grants in the system:
// the grants it held when located go, then the ticked ones are written, or the profile
// itself goes once no system holds a grant of it.
void frm_Cad_Perfis_1::alterarPerfil(const QString& sistema)
{
    const QString perfil = QString::number(intCodPerfil);
    // SkipEmptyParts turns an empty strOpcoesOriginais into no deletions, rather than one deletion
    // with an empty code.
    const QStringList originais = strOpcoesOriginais.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const bool exclusao = intModo == 4;
    // Example with 3 held grants and 10 rows: an alteration takes 1 + 3 + 10 = 14 steps, and a
    // deletion takes 3 + 1 = 4.
    pgbProgresso->setMaximum(int(originais.size()) + 1 + (exclusao ? 0 : lstOpcaoMenu->topLevelItemCount()));

    acesso::TransacaoAcesso transacao;
    if (!exclusao) {
        cnePerfil().Alterar(perfil, regional::apara(txtDescricao->text()), gsUsuario, {}, {}, {}, {});
        avancar();
    }
    for (const QString& opcao : originais) {
        avancar();
        // Deletes by the codes held when the profile was located, not by the current ticks, so
        // unticked grants and grants held with "N" both go before the ticked ones are written.
        cneOpcaoMenuPerfil().Excluir(opcao, perfil, sistema, QString());
    }
    if (!exclusao) {
        concederMarcadas(perfil, sistema);
        transacao.confirmar();
        ui::msgBox(QStringLiteral("O Perfil foi alterado com sucesso!"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    // Empty option and system arguments ask about the profile's grants in any system; the profile
    // row itself is deleted only when none remain.
    const bool restam = existe(cneOpcaoMenuPerfil().Consultar(QString(), perfil, QString()));
    if (!restam)
        cnePerfil().Excluir(perfil, QString());
    avancar();
    transacao.confirmar();
    ui::msgBox(restam ? QStringLiteral("Associações excluidas com sucesso!")
                      : QStringLiteral("O Perfil foi excluido com sucesso!"),
               ui::Buttons::Ok, ui::Icon::Information);
}

FormBusca* frm_Cad_Perfis_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Perfis_2");
    c.caption = QStringLiteral("Localizar em Cadastro de Perfis");
    c.grade = QStringLiteral("dgPerfis");
    c.colunas = {{QStringLiteral("Código"), QStringLiteral("Codigo")},
                 {QStringLiteral("Descrição"), QStringLiteral("Descricao")},
                 {QStringLiteral("Sistema"), QStringLiteral("Cod_Sistema")}};
    c.camposChave = {QStringLiteral("Codigo"), QStringLiteral("Cod_Sistema")};
    c.listar = [] { return cnePerfil().Consultar(QString()); };
    c.selecionarSemLinhaFecha = true;
    // The chosen row's code and system go into strKey and strKey_Compl, which Localizar reads once
    // exibir returns.
    return new FormBusca(
        c,
        [edicao](const QStringList& chave) {
            edicao->strKey = chave.value(0);
            edicao->strKey_Compl = chave.value(1);
        },
        edicao);
}
