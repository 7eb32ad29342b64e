#pragma once

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

#include <cstdint>

class ListaMarcacao;
class QLineEdit;
class QProgressBar;
class QStatusBar;

// The profile register: a profile's description and, for one system (a database alias) at
// a time, the menu options granted to it, one ticked row per granted option (a grant held
// with the flag "N" grants nothing and is not ticked). Saving writes
// the profile and replaces its grants in that system as one unit, so a failure half-way
// leaves the grants as they were.
class frm_Cad_Perfis_1 : public cadastro::FormCadastro {
    Q_OBJECT

public:
    explicit frm_Cad_Perfis_1(QWidget* parent = nullptr);

    QLineEdit* txtCodInt = nullptr;
    QLineEdit* txtSistema = nullptr;
    QLineEdit* txtDescricao = nullptr;
    ListaMarcacao* lstOpcaoMenu = nullptr; // "Funções" and the hidden "Codigo Funções"
    QProgressBar* pgbProgresso = nullptr;
    QStatusBar* stBar = nullptr;

    // intModo also takes 4, deletion, which Excluir sets just before it runs Salvar.
    // The located profile's code (up to 99999), and the options whose grants it held in the
    // located system (granted or not), joined by "|".
    std::int32_t intCodPerfil = 0;
    QString strOpcoesOriginais;

public slots:
    void Localizar() override;
    void Salvar() override;
    void Excluir() override;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override;
    // Salvar is the register's own: the shared write steps are not used.
    void incluir() override { }
    void alterar() override { }
    void limpar() override;
    void aoAdicionar() override;

private:
    void localizarPerfil(const QString& codigo, const QString& sistema);
    bool perfilProprio() const;
    bool incluirPerfil(const QString& sistema);
    void alterarPerfil(const QString& sistema);
    void concederMarcadas(const QString& codigo, const QString& sistema);
    void avancar();
    void encerrarProgresso();
};

// Its search form: every profile, "Código", "Descrição" and "Sistema".
cadastro::FormBusca* frm_Cad_Perfis_2(cadastro::FormCadastro* edicao);
