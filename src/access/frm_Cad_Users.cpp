/*
 * Edits one user account on the access-control connection: its profile, a password reset, the
 * enabled flag, personal data, and the administradoras linked to the login. Localizar reads the
 * user row and the administradora links by login and fills the three tabs. Salvar validates the
 * input, then incluir or alterar builds a list of stored-procedure calls that transacao runs as
 * one transaction. Inclusion and reset share the password checks and the password-history calls.
 * Imprimir opens the users report on that same connection, and frm_Cad_Users_2 is the search form
 * that fills strKey.
 */
#include "access/frm_Cad_Users.h"

#include "access/ListaMarcada.h"
#include "access/cnePerfil.h"
#include "platform/clock/Clock.h"
#include "platform/folder/ProgramFolder.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/NestedLoop.h"
#include "platform/ui/Ui.h"
#include "shell/LoginState.h"
#include "shell/cadastro/ImpressaoCadastro.h"
#include "shell/data/ConfigConexao.h"
#include "shell/data/cConexaoSQL.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/funcs/CaixaTexto.h"
#include "shell/password/Senha.h"
#include "shell/regional/Regional.h"
#include "shell/report/ConexaoRelatorio.h"
#include "shell/sql/FuncSQL.h"
#include "shell/widgets/ComboDados.h"
#include "shell/widgets/ListaMarcacao.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace cadastro;
using acesso::adicionarLinhaMarcada;
using acesso::fnTextoCampo;

namespace {

const QString kAtencao = QStringLiteral("Atenção!");
// Tab indexes in the order the tabs exist: Geral is the tab widget's first page, and the
// constructor appends the other two in this order.
enum Aba { Geral = 0, Adicionais = 1, Acesso = 2 };

Textos textosUsuarios()
{
    Textos t;
    t.caption = QStringLiteral("Cadastro de Usuários");
    t.objectName = QStringLiteral("frm_Cad_Users_1");
    t.relatorioTitulo = QStringLiteral("Cadastro de Usuários (Visualização)");
    t.relatorioArquivo = QStringLiteral("REL_CR_USUARIOS");
    return t;
}

// Today's date minus the given number of days, as dd/MM/yyyy: 0 gives today and 365 gives the date
// a year back.
QString dataCurta(int diasAtras)
{
    return appclock::now().date().addDays(-diasAtras).toString(QStringLiteral("dd/MM/yyyy"));
}

QGroupBox* grupo(QWidget* aba, const QString& nome, const QString& titulo)
{
    auto* g = new QGroupBox(titulo, aba);
    g->setObjectName(nome);
    aba->layout()->addWidget(g);
    return g;
}

// A maximum of 0 leaves the length unlimited, as for the password boxes. When label is given, it
// receives the row's label, so the label can be enabled together with its box.
QLineEdit* caixa(QFormLayout* layout, const QString& nome, const QString& rotulo, int maximo, QLabel** label = nullptr)
{
    auto* box = new QLineEdit;
    box->setObjectName(nome);
    if (maximo > 0)
        box->setMaxLength(maximo);
    auto* l = new QLabel(rotulo);
    layout->addRow(l, box);
    if (label)
        *label = l;
    return box;
}

} // namespace

frm_Cad_Users_1::frm_Cad_Users_1(QWidget* parent)
    : FormCadastro(textosUsuarios(), parent)
{
    ChaveCaixa login;
    login.objectName = QStringLiteral("txtLogin");
    login.rotulo = QStringLiteral("Nome de Usuário (Login):");
    login.maximo = 10;
    txtLogin = adicionarChave(login);
    framChave->setObjectName(QStringLiteral("framLocaliza"));

    // Tab "Geral": the profile, then the password frame.
    SSTab1->setTabText(Geral, QStringLiteral("Geral"));
    QWidget* abaGeral = SSTab1->widget(Geral);
    framCad->setObjectName(QStringLiteral("framCad1"));
    framCad->setTitle(QStringLiteral("Perfil de Usuário"));
    dcPerfil = new ComboDados;
    dcPerfil->setObjectName(QStringLiteral("dcPerfil"));
    vincular(framCad, dcPerfil, QStringLiteral("Perfil:"));

    auto* framCad2 = new QGroupBox(QStringLiteral("Redefinição de Senha"));
    framCad2->setObjectName(QStringLiteral("framCad2"));
    // Inserted at index 1 of the Geral tab's layout, so the password frame sits below the profile
    // frame.
    static_cast<QVBoxLayout*>(abaGeral->layout())->insertWidget(1, framCad2);
    auto* senhas = new QFormLayout(framCad2);
    txtSenha = caixa(senhas, QStringLiteral("txtSenha"), QStringLiteral("Senha"), 0, &lblSenha);
    txtConf = caixa(senhas, QStringLiteral("txtConf"), QStringLiteral("Confirmar Senha"), 0, &lblConf);
    for (QLineEdit* box : {txtSenha, txtConf})
        box->setEchoMode(QLineEdit::Password);
    chkSenha = new QCheckBox(QStringLiteral("&Redefinir a Senha"), framCad2);
    chkSenha->setObjectName(QStringLiteral("chkSenha"));
    chkHabilita = new QCheckBox(QStringLiteral("&Usuário Habilitado"), framCad2);
    chkHabilita->setObjectName(QStringLiteral("chkHabilita"));
    senhas->addRow(chkSenha);
    senhas->addRow(chkHabilita);
    // The password boxes and their labels start disabled; only ticking chkSenha enables them.
    for (QWidget* c : std::initializer_list<QWidget*> {txtSenha, txtConf, lblSenha, lblConf})
        c->setEnabled(false);
    adicionarFrameDados(framCad2);
    connect(chkSenha, &QCheckBox::toggled, this, [this](bool marcado) {
        for (QWidget* c : std::initializer_list<QWidget*> {txtSenha, txtConf, lblSenha, lblConf})
            c->setEnabled(marcado);
        // What was typed for a reset that is given up goes with it.
        if (!marcado) {
            txtSenha->clear();
            txtConf->clear();
        }
    });

    // Tab "Adicionais".
    auto* abaAdicionais = new QWidget(SSTab1);
    // A layout is needed before grupo runs, because grupo adds the frame to the tab's layout.
    new QVBoxLayout(abaAdicionais);
    SSTab1->addTab(abaAdicionais, QStringLiteral("Adicionais"));
    auto* framCad3 = grupo(abaAdicionais, QStringLiteral("framCad3"), QString());
    auto* dados = new QFormLayout(framCad3);
    txtNomeCompleto = caixa(dados, QStringLiteral("txtNomeCompleto"), QStringLiteral("Nome Completo:"), 50);
    txtCargo = caixa(dados, QStringLiteral("txtCargo"), QStringLiteral("Cargo:"), 30);
    txtSetor = caixa(dados, QStringLiteral("txtSetor"), QStringLiteral("Setor:"), 30);
    txtTelefone = caixa(dados, QStringLiteral("txtTelefone"), QStringLiteral("Telefone:"), 20);
    txtRamal = caixa(dados, QStringLiteral("txtRamal"), QStringLiteral("Ramal:"), 10);
    static_cast<QVBoxLayout*>(abaAdicionais->layout())->addStretch(1);
    adicionarFrameDados(framCad3);

    // Tab "Acesso".
    auto* abaAcesso = new QWidget(SSTab1);
    new QVBoxLayout(abaAcesso);
    SSTab1->addTab(abaAcesso, QStringLiteral("Acesso"));
    auto* framCad4 = grupo(abaAcesso, QStringLiteral("framCad4"), QString());
    auto* acesso = new QVBoxLayout(framCad4);
    lstAdministradora = acesso::criarListaMarcada(framCad4, QStringLiteral("lstAdministradora"),
                                                  QStringLiteral("Administradoras"), QStringLiteral("Código"), 6400);
    acesso->addWidget(lstAdministradora);
    adicionarFrameDados(framCad4);

    // Moving through the fields with the keyboard shows the tab of the focused field.
    for (QWidget* c : std::initializer_list<QWidget*> {dcPerfil, txtNomeCompleto, lstAdministradora})
        c->installEventFilter(this);

    // The keyboard order runs across all three tabs; together with the event filter it brings each
    // tab forward as focus enters it.
    ordemDoFoco({txtLogin, cmdLocalizar, cmdAdiciona, cmdImprime, dcPerfil, txtSenha, txtConf, chkSenha, chkHabilita,
                 txtNomeCompleto, txtCargo, txtSetor, txtTelefone, txtRamal, lstAdministradora, cmdSalvar, cmdExcluir,
                 cmdCancelar, cmdSair});

    SSTab1->setCurrentIndex(Geral);
    // A failure while loading the profiles is shown but does not stop the form from opening.
    try {
        sbAtualizaPerfis();
    } catch (const RunTimeError& erro) {
        sbMostraErro(textos().sentencaErro, erro);
    }
    concluirCarga(false);
}

bool frm_Cad_Users_1::eventFilter(QObject* objeto, QEvent* event)
{
    // Only the first field of each non-key tab is filtered, and the event is always passed on to
    // the base.
    if (event->type() == QEvent::FocusIn) {
        if (objeto == dcPerfil)
            SSTab1->setCurrentIndex(Geral);
        else if (objeto == txtNomeCompleto)
            SSTab1->setCurrentIndex(Adicionais);
        else if (objeto == lstAdministradora)
            SSTab1->setCurrentIndex(Acesso);
    }
    return FormCadastro::eventFilter(objeto, event);
}

bool frm_Cad_Users_1::event(QEvent* event)
{
    // When the window is activated the focus returns to the login box, but only while that box is
    // visible and enabled.
    if (event->type() == QEvent::WindowActivate && txtLogin->isVisible() && txtLogin->isEnabled())
        txtLogin->setFocus();
    return FormCadastro::event(event);
}

ado::RecordsetPtr frm_Cad_Users_1::executar(const QString& comando)
{
    // Every read and write of this form goes to the connection that fnStrConexao(gsSistema, true)
    // gives, not to the current base.
    return goConexao->ExecutarSpSQL(comando, fnStrConexao(gsSistema, true));
}

void frm_Cad_Users_1::transacao(const QStringList& comandos)
{
    goConexao->ExecutarTransacaoSQL(comandos, fnStrConexao(gsSistema, true));
}

ado::RecordsetPtr frm_Cad_Users_1::ler(const QStringList& chave)
{
    // Reads the user by login alone; on an empty key list value(0) gives an empty string.
    return executar(QStringLiteral("CNC_CONS_USU ") + fnAspas(chave.value(0)));
}

FormBusca* frm_Cad_Users_1::criarBusca()
{
    return frm_Cad_Users_2(this);
}

void frm_Cad_Users_1::sbAtualizaPerfis()
{
    // The combo shows Descricao and binds Codigo, the code that perfilEscolhido returns.
    dcPerfil->setRowSource(cnePerfil().Consultar(QString()), QStringLiteral("Descricao"), QStringLiteral("Codigo"));
}

void frm_Cad_Users_1::Localizar()
{
    try {
        QString login = txtLogin->text();
        // Only an empty box opens the search; a login made of blanks is looked up after trimming.
        if (login.isEmpty()) {
            strKey.clear();
            std::unique_ptr<FormBusca> busca(criarBusca());
            busca->exibir();
            if (ui::isClosing(this))
                return;
            if (strKey.isEmpty())
                return;
            login = strKey;
            strKey.clear();
        }
        const ado::RecordsetPtr usuario = ler({regional::apara(login)});
        if (!existe(usuario)) {
            ui::msgBox(acesso::kNenhumRegistro, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Conciliação"));
            return;
        }
        usuario->moveFirst();
        // Both reads happen before the mode changes to 2, so a read that throws leaves the form
        // unchanged.
        const ado::RecordsetPtr administradoras = executar(QStringLiteral("CNC_CONS_USU_ADMIN ") + fnAspas(login));

        intModo = 2;
        EnabCad(true);
        // The profiles are reloaded so that a profile added since the form opened can be shown.
        sbAtualizaPerfis();
        const QVariant perfil = usuario->field(QStringLiteral("Codigo_Perfil"));
        // A null profile leaves the combo as limpar left it.
        if (!perfil.isNull())
            dcPerfil->setBoundText(fnTextoCampo(perfil));
        // The login as stored is kept in strLogin, and alterar and excluir name the user by it,
        // not by the box.
        strLogin = fnTextoCampo(usuario->field(QStringLiteral("Usu_Nome_Usuario")));
        strDataHoraAltr = fnTextoDataHora(usuario->field(QStringLiteral("Data_Hora_Altr")));
        txtLogin->setText(strLogin);
        const std::pair<QLineEdit*, const char*> campos[] = {{txtCargo, "Usu_Cargo"},
                                                             {txtNomeCompleto, "Usu_Nome_Completo"},
                                                             {txtRamal, "Usu_Ramal"},
                                                             {txtSetor, "Usu_Setor"},
                                                             {txtTelefone, "Usu_Telefone"}};
        for (const auto& [box, coluna] : campos) {
            const QVariant valor = usuario->field(QString::fromLatin1(coluna));
            // A null column leaves its box as limpar left it.
            if (!valor.isNull())
                box->setText(fnTextoCampo(valor));
        }
        // The stored password is kept as read, null included, so that alterar can write it back
        // unchanged when no reset is asked for.
        m_senhaArmazenada = usuario->field(QStringLiteral("Usu_Senha"));
        // Any text other than "N" counts as enabled.
        chkHabilita->setChecked(fnTextoCampo(usuario->field(QStringLiteral("Usu_Habilitado"))) != QLatin1String("N"));

        lstAdministradora->clear();
        if (existe(administradoras)) {
            for (administradoras->moveFirst(); !administradoras->eof(); administradoras->moveNext())
                adicionarLinhaMarcada(lstAdministradora,
                                      administradoras->field(QStringLiteral("ADM_NOME_ADMINISTRADORA")),
                                      administradoras->field(QStringLiteral("Adm_Codigo_Admin")),
                                      !administradoras->field(QStringLiteral("Usu_Nome_Usuario")).isNull());
        }
    } catch (const RunTimeError& erro) {
        sbMostraErro(textos().sentencaErro, erro);
    }
}

void frm_Cad_Users_1::aoAdicionar()
{
    // Every new user gets a password, through the same checks as a reset.
    chkSenha->setChecked(true);
    // Hidden so the password step cannot be unticked for a new user; limpar shows the box again.
    chkSenha->hide();
    lstAdministradora->clear();
    // Called with two NULL arguments; each row returned is listed unticked, with its name and code
    // trimmed.
    const ado::RecordsetPtr administradoras = executar(QStringLiteral("CNC_CONS_ADMIN NULL, NULL"));
    if (existe(administradoras)) {
        for (administradoras->moveFirst(); !administradoras->eof(); administradoras->moveNext())
            adicionarLinhaMarcada(
                lstAdministradora,
                regional::apara(fnTextoCampo(administradoras->field(QStringLiteral("ADM_NOME_ADMINISTRADORA")))),
                regional::apara(fnTextoCampo(administradoras->field(QStringLiteral("Adm_Codigo_Admin")))), false);
    }
    txtLogin->clear();
    txtLogin->setFocus();
}

void frm_Cad_Users_1::limpar()
{
    FormCadastro::limpar();
    for (QLineEdit* box : {txtLogin, txtSenha, txtConf, txtCargo, txtNomeCompleto, txtRamal, txtSetor, txtTelefone})
        box->clear();
    SSTab1->setCurrentIndex(Geral);
    // Resetting strLogin and m_senhaArmazenada along with the boxes keeps a later inclusion from
    // carrying over the last located user.
    dcPerfil->limpa();
    lstAdministradora->clear();
    chkSenha->setChecked(false);
    chkSenha->show();
    chkHabilita->setChecked(false);
    strLogin.clear();
    m_senhaArmazenada = QVariant();
}

QString frm_Cad_Users_1::perfilEscolhido() const
{
    // With no selection, or an empty bound code, this gives the SQL word Null; otherwise it gives
    // the quoted code.
    const QString codigo = dcPerfil->currentIndex() < 0 ? QString() : dcPerfil->boundText();
    return codigo.isEmpty() ? QStringLiteral("Null") : fnAspas(codigo);
}

QString frm_Cad_Users_1::habilitado() const
{
    // Quoted "S" or "N", passed as the last argument of the insert and update procedures.
    return fnAspas(chkHabilita->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
}

QStringList frm_Cad_Users_1::comandosVinculos(const QString& login) const
{
    QStringList comandos;
    // One link call is made per ticked row, using column 1's code; an unticked list gives no
    // calls.
    for (int i = 0; i < lstAdministradora->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* linha = lstAdministradora->topLevelItem(i);
        if (linha->checkState(0) == Qt::Checked)
            comandos << QStringLiteral("SP_CNC_USUARIO_ADMIN_INC ") + fnAspas(regional::apara(login)) + QStringLiteral(", ")
                    + fnAspas(regional::apara(linha->text(1)));
    }
    return comandos;
}

// The new password into the history, and the dates of the login's rules: last access today
// (the inactivity rule lets the next login in), activation a year back (the validity rule
// asks for a new password at that login).
QStringList frm_Cad_Users_1::comandosSenha(const QString& login, const QString& senha) const
{
    return {QStringLiteral("SP_CNC_USUARIO_SENHAS_INC ") + fnAspas(regional::apara(login)) + QStringLiteral(", ")
                + fnAspas(senha),
            QStringLiteral("CNC_ATU_USUARIO NULL, ") + fnAspas(dataCurta(0)) + QStringLiteral(", ")
                + fnAspas(dataCurta(365)) + QStringLiteral(", ") + fnAspas(senha) + QStringLiteral(", 0, ")
                + fnAspas(regional::apara(login))};
}

void frm_Cad_Users_1::Salvar()
{
    try {
        if (txtLogin->text().isEmpty()) {
            ui::msgBox(QStringLiteral("É necessário digitar o nome do Usuário."), ui::Buttons::Ok,
                       ui::Icon::Information);
            txtLogin->setFocus();
            return;
        }
        if (gbSenhaMaiuscula) {
            // Uppercasing both boxes first means the match and the validation run on the text that
            // will be stored.
            txtSenha->setText(txtSenha->text().toUpper());
            txtConf->setText(txtConf->text().toUpper());
        }
        if (chkSenha->isChecked()) {
            if (txtSenha->text() != txtConf->text()) {
                ui::msgBox(QStringLiteral("As Senhas não conferem."), ui::Buttons::Ok, ui::Icon::Information);
                sbSelecionaTexto(txtSenha);
                return;
            }
            QString mensagem;
            // A true result from fnValidaSenha means the password was refused, and mensagem
            // explains why; the Geral tab is shown so the box is visible.
            if (fnValidaSenha(txtSenha->text(), txtLogin->text(), mensagem)) {
                ui::msgBox(mensagem, ui::Buttons::Ok, ui::Icon::Information);
                SSTab1->setCurrentIndex(Geral);
                sbSelecionaTexto(txtSenha);
                return;
            }
        }
        if (intModo == 1) {
            // A duplicate login is caught before any write; the lookup uses the box as typed.
            if (existe(ler({txtLogin->text()}))) {
                ui::msgBox(QStringLiteral("Esse nome de Usuário já foi cadastrado!"), ui::Buttons::Ok,
                           ui::Icon::Exclamation, kAtencao);
                sbSelecionaTexto(txtLogin);
                return;
            }
            incluir();
            ui::msgBox(QStringLiteral("O Registro foi incluido com sucesso!"), ui::Buttons::Ok, ui::Icon::Information);
        } else if (intModo == 2) {
            alterar();
            ui::msgBox(QStringLiteral("O Registro foi alterado com sucesso!"), ui::Buttons::Ok, ui::Icon::Information);
        }
        // Runs only after a successful write, so a refusal or a thrown error keeps the form in its
        // mode.
        Cancelar();
    } catch (const RunTimeError& erro) {
        sbMostraErro(textos().sentencaErro, erro);
    }
}

void frm_Cad_Users_1::incluir()
{
    // The row, its links, the first password in the history and the dates go in together:
    // a new user never exists half-made.
    const QString login = txtLogin->text();
    // The same value from fnCriptSenha goes into the user row, the password history and the date
    // update.
    const QString senha = fnCriptSenha(txtSenha->text(), 12, true);
    // The procedure's arguments are positional, so their order must follow the procedure; the
    // empty literal and the profile sit between the extension and the author.
    QStringList comandos {QStringLiteral("SP_CNC_USUARIO_INC ") + fnAspas(login) + ", "
                          + fnAspas(txtNomeCompleto->text()) + ", " + fnAspas(senha) + ", " + fnAspas(txtCargo->text())
                          + ", " + fnAspas(txtSetor->text()) + ", " + fnAspas(txtTelefone->text()) + ", "
                          + fnAspas(txtRamal->text()) + ", '', " + perfilEscolhido() + ", " + fnAspas(gsUsuario) + ", "
                          + habilitado()};
    // The user row comes first, then its links, then the password history and dates, all in one
    // transaction.
    comandos << comandosVinculos(login) << comandosSenha(login, senha);
    transacao(comandos);
}

void frm_Cad_Users_1::alterar()
{
    const bool redefine = chkSenha->isChecked();
    // On a reset the confirmation box is encrypted; Salvar has already made it equal to txtSenha.
    const QString senha = redefine ? fnCriptSenha(txtConf->text(), 12, true) : QString();
    // Without a reset the stored password goes back as it was read.
    const QString argumentoSenha = redefine ? fnAspas(senha)
        : m_senhaArmazenada.isNull()        ? QStringLiteral("Null")
                                            : fnAspas(m_senhaArmazenada.toString());
    // The update carries strDataHoraAltr, the change stamp read by Localizar. The links are then
    // deleted with a NULL administradora and the ticked ones are added again.
    QStringList comandos {
        QStringLiteral("SP_CNC_USUARIO_ALT ") + fnAspas(regional::apara(strLogin)) + ", " + fnAspas(txtNomeCompleto->text())
            + ", " + argumentoSenha + ", " + fnAspas(txtCargo->text()) + ", " + fnAspas(txtSetor->text()) + ", "
            + fnAspas(txtTelefone->text()) + ", " + fnAspas(txtRamal->text()) + ", '', " + perfilEscolhido() + ", "
            + fnAspas(gsUsuario) + ", " + fnAspas(strDataHoraAltr) + ", " + habilitado(),
        QStringLiteral("SP_CNC_USUARIO_ADMIN_EXC ") + fnAspas(regional::apara(strLogin)) + ", NULL"};
    comandos << comandosVinculos(strLogin);
    // The password history and the login dates are touched only on a reset; otherwise the stored
    // password is written back as read.
    if (redefine)
        comandos << comandosSenha(strLogin, senha);
    transacao(comandos);
}

void frm_Cad_Users_1::excluir()
{
    // The links go before the user row, in the same transaction.
    transacao({QStringLiteral("SP_CNC_USUARIO_ADMIN_EXC ") + fnAspas(regional::apara(strLogin)) + ", NULL",
               QStringLiteral("CNC_EX_USU ") + fnAspas(strLogin)});
}

void frm_Cad_Users_1::Imprimir()
{
    try {
        // The users live on the access-control base, which dbconfig.cfg may place apart from
        // the current one: the report reads them there.
        const QString conexao = fnStrConexao(gsSistema, true);
        ReportControl* relatorio = controleRelatorio(this);
        relatorio->reset();
        relatorio->setWindowTitle(textos().relatorioTitulo);
        // The file name is Relatorios/ followed by REL_CR_USUARIOS, the suffix that fnSufixoBanco
        // gives for that connection, and .rpt, resolved under the program folder.
        relatorio->setReportFileName(programPath(QStringLiteral("Relatorios/") + textos().relatorioArquivo
                                                 + fnSufixoBanco(conexao) + QStringLiteral(".rpt")));
        // Formula 0 passes the application title, in upper case, as the report's sistema.
        relatorio->setFormulas(0, QStringLiteral("sistema = '") + ui::appTitle().toUpper() + QStringLiteral("'"));
        relatorio->setWindowState(ReportControl::Maximized);
        relatorio->setConnect(fnConexaoRelatorioDe(conexao));
        // Runs the report only after its file, formula, window state and connection are all set.
        relatorio->setAction(ReportControl::kActionRun);
    } catch (const RunTimeError& erro) {
        sbMostraErro(textos().sentencaErro, erro);
    }
}

FormBusca* frm_Cad_Users_2(FormCadastro* edicao)
{
    ConfigBusca c;
    c.objectName = QStringLiteral("frm_Cad_Users_2");
    c.caption = QStringLiteral("Localizar Cadastro de Usuários");
    c.grade = QStringLiteral("dgUsuarios");
    c.colunas = {{QStringLiteral("Login"), QStringLiteral("Usu_Nome_Usuario")},
                 {QStringLiteral("Nome Usuário"), QStringLiteral("Usu_Nome_Completo")},
                 {QStringLiteral("Telefone"), QStringLiteral("Usu_Telefone")},
                 {QStringLiteral("Ramal"), QStringLiteral("Usu_Ramal")}};
    // The login is the only key, so the chosen row gives one value, which goes into strKey for
    // Localizar.
    c.camposChave = {QStringLiteral("Usu_Nome_Usuario")};
    c.listar
        = [] { return goConexao->ExecutarSpSQL(QStringLiteral("CNC_CONS_USU NULL"), fnStrConexao(gsSistema, true)); };
    return new FormBusca(
        c, [edicao](const QStringList& chave) { edicao->strKey = chave.value(0); }, edicao);
}
