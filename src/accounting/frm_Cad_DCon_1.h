#pragma once

#include "shell/cadastro/FormCadastro.h"

#include <QDate>
#include <optional>

class ComboDados;
class QDateEdit;
class QuadroDadosContabeis;

namespace contabil { struct TelaContabil; }

// "Cadastro de Dados Contábeis": the register of the accounting data. Its key is a product,
// an administrator and a store chosen in combos and a validity in two date pickers (01/01/1900
// is no date); its data is the record's frame (QuadroDadosContabeis) and the two account
// grids on their tabs. Localizar opens frm_Cad_DCon_2 when the whole key is empty. Salvar
// checks the form, keeps the periods of a key apart (asking about gaps), turns a new validity
// of a located record into a new record, and writes the record, its fee rows and its copies
// to the stores below the store (or to every store) in one transaction. Excluir deletes the
// located record.
class frm_Cad_DCon_1 : public cadastro::FormCadastro {
    Q_OBJECT
public:
    explicit frm_Cad_DCon_1(QWidget* parent = nullptr);

    // Written by the search form: the chosen record's key, "" when nothing was chosen.
    QString strAdmID, strLojID, strPrdID, strDataInicial, strDataFinal;

    ComboDados* dcProdID = nullptr;
    ComboDados* dcAdmID = nullptr;
    ComboDados* dcLojID = nullptr;
    QDateEdit* dtpInicial = nullptr;
    QDateEdit* dtpFinal = nullptr;
    QuadroDadosContabeis* framCad1 = nullptr;

public slots:
    void Localizar() override;
    void Salvar() override;
    void Excluir() override;
    void Imprimir() override;

protected:
    ado::RecordsetPtr ler(const QStringList& chave) override;
    cadastro::FormBusca* criarBusca() override { return nullptr; }
    void incluir() override {}
    void alterar() override {}
    void limpar() override;
    void aoAdicionar() override;

private:
    void sbMarcaAlteracaoPrazos();
    void sbAtualizaCombos();
    bool localiza(const QString& adm, const QString& loja, const QString& prod, const QDate& inicial, const QDate& final);
    contabil::TelaContabil tela() const;
    enum class Gravacao { Inclusao, Alteracao };
    // The save up to its transaction and copies; nothing when it stopped (its message shown).
    std::optional<Gravacao> salva();

    QString strChaveAdm, strChaveLoja, strChaveProd;
    QDate dtChaveInicial, dtChaveFinal;
    bool bRegistroCarregado = false;
    bool bPrazosAlterados = false;
};
