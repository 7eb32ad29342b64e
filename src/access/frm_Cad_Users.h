#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

#include <QList>
#include <QVariant>

class ComboDados;
class ListaMarcacao;
class QCheckBox;
class QLabel;
class QLineEdit;

// The user register: login, personal data, profile, enabled flag, password (with its
// history and the dates the login's rules read) and the card administrators the user may
// see. It sends its commands itself on the access-control base; each save or delete runs as
// one transaction.
//
// The password boxes never show a stored password: they start empty, and an alteration
// without "Redefinir a Senha" leaves the stored password as it is.
class frm_Cad_Users_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Users_1(QWidget* parent = nullptr);

    QLineEdit* txtLogin = nullptr;
    QLineEdit* txtSenha = nullptr;
    QLineEdit* txtConf = nullptr;
    QLabel* lblSenha = nullptr;
    QLabel* lblConf = nullptr;
    QLineEdit* txtNomeCompleto = nullptr;
    QLineEdit* txtCargo = nullptr;
    QLineEdit* txtSetor = nullptr;
    QLineEdit* txtTelefone = nullptr;
    QLineEdit* txtRamal = nullptr;
    ComboDados* dcPerfil = nullptr;
    QCheckBox* chkHabilita = nullptr;
    QCheckBox* chkSenha = nullptr;
    ListaMarcacao* lstAdministradora = nullptr; // "Administradoras" and the hidden "Código"

    QString strLogin; // the located user's login: the key of the change and the delete

public slots:
    void Localizar() override;
    void Salvar() override;
    void Imprimir() override;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    void incluir() override;
    void alterar() override;
    void excluir() override;
    void limpar() override;
    void aoAdicionar() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    ado::RecordsetPtr executar(const QString& comando);
    void transacao(const QStringList& comandos);
    void sbAtualizaPerfis();
    QStringList comandosVinculos(const QString& login) const;
    QStringList comandosSenha(const QString& login, const QString& senha) const;
    QString perfilEscolhido() const;
    QString habilitado() const;

    // The stored form of the located user's password, sent back unchanged when the password
    // is not reset; never shown.
    QVariant m_senhaArmazenada;
};

// Its search form: every user, "Login", "Nome Usuário", "Telefone" and "Ramal".
cadastro::FormBusca* frm_Cad_Users_2(cadastro::FormCadastro* edicao);
