#pragma once

// The register-form pattern: every register of the system is a pair of forms, an edit form
// frm_Cad_<Entity>_1 (an MDI child opened from the main menu) and a search form
// frm_Cad_<Entity>_2 (modal, opened by Localizar when no key was typed). This class is the
// edit form; FormBusca is the search form. Both do everything registers share, so that a
// register only declares what is its own.
//
// Writing a register (the menu-option register in src/access is a complete example):
//   class frm_Cad_X_1 : public cadastro::FormCadastro {
//     frm_Cad_X_1() : FormCadastro(textosX()) {        // caption, name, messages, report
//       ChaveCaixa codigo{{"txtCodigo", "Código:", 10, "X_Codigo"}, true /* whole number */, {}};
//       txtCodigo = adicionarChave(codigo);
//       txtNome = adicionarCaixa(framCad, {"txtNome", "Nome:", 40, "X_Nome"});
//       exigir(txtCodigo, "É necessário digitar o Código.");       // required, form order
//       exigir(txtNome, "É necessário digitar o Nome.", true);      // true: blanks count as empty
//       duplicidade([this] { return existe(ler(chaveValidada())); },
//                   "Já existe um X com esse Código!", txtCodigo);
//       concluirCarga();                                            // mode 0, window count
//     }
//     ado::RecordsetPtr ler(const QStringList& chave) override;     // the locate command
//     FormBusca* criarBusca() override;                             // new FormBusca(config, ...)
//     void incluir() override;   // the insert, with chaveValidada() and the fields
//     void alterar() override;   // the change, with strCodigo and strDataHoraAltr
//     void excluir() override;   // the delete, with strCodigo (and strDataHoraAltr)
//   };
// Declared fields (adicionarCaixa, adicionarMarca, or vincular for any other control) are
// filled from their result column at Localizar (as the value's default text: Null empty,
// numbers with the decimal comma) and emptied by Cancelar; anything else the
// register fills in preencher() and empties in limpar(), calling the base versions. The
// located key is in strCodigo (strCodigos for a key of several parts), the row's
// last-change timestamp in strDataHoraAltr, ready for the change and delete commands.
//
// Behaviour shared by every register (each handler shows the error box with the register's
// sentence when it fails, and the form keeps its state):
//   EnabCad(enab)  Localizar, Adicionar and Imprimir follow not enab; Salvar, Cancelar and
//                  the data frames follow enab; Excluir follows enab and the key boxes
//                  not enab, except in inclusion where it is the other way round: a
//                  located key cannot be changed.
//   Localizar      empty key box: the search form, whose choice comes back in strKey;
//                  no row: "Nenhum registro encontrado!" ...; a row: alteration.
//   Salvar         required fields in order ("É necessário ..."), whole-number keys
//                  checked, duplicates in inclusion ("Já existe um ..."), then the write,
//                  the success message and Cancelar.
//   Excluir        "Deseja realmente excluir este registro?", the delete, Cancelar.
//   Imprimir       the register's report (title, file stem) through the report control.
//   Cancelar, Sair (which closes the MDI window with the form), and the open-window count
//                  giFormsAbertos from load to unload.
// The window opens at 50, 50 twips, at the size its controls ask for; the form never gets
// smaller than its controls need, so a register that adds frames or lists inherits that.
// Where registers differ in texts and small rules (titles, success messages, error
// sentences, whether they delete or print, trimming of the chosen key) they say so in
// their Textos. A key of several boxes comes back from the search form in strKey1..3
// (override chaveEscolhida for other members, as strKey with strKey_Compl). The search
// form is a FormBusca made from a ConfigBusca: grid columns, key fields, list command and,
// where the register has them, the empty-list notice and the filter combos.

#include "platform/ado/Recordset.h"
#include "platform/error/RunTimeError.h"
#include "shell/cadastro/TextoDataHora.h"
#include "shell/dialogs/CaixaErro.h"

#include <QGroupBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cadastro {

class FormBusca;

// What differs between registers in the texts of the shared steps.
struct Textos {
    QString caption;                 // the edit form's caption
    QString objectName;              // "frm_Cad_<Entity>_1"
    QString sentencaErro = FraseErro::Operacao;
    QString sentencaErroLocalizar;   // empty: sentencaErro
    QString tituloObrigatorio = QStringLiteral("Atenção!"); // empty: the program's title
    QString msgIncluido = QStringLiteral("O Registro foi incluido com sucesso!");
    QString msgAlterado = QStringLiteral("O Registro foi alterado com sucesso!");
    QString tituloSucesso;           // empty: the program's title
    QString msgNumero = QStringLiteral("O código deve ser um número inteiro.");
    QString relatorioTitulo;         // "Cadastro de ... (Visualização)"
    QString relatorioArquivo;        // "REL_CR_..."; empty: the register does not print
    bool exclui = true;              // has Excluir
    bool aparaChaveEscolhida = false; // trims the key that the search form hands back
    QString codigoCancelado;         // what strCodigo holds after Cancelar ("0" or "")
    // Each activation moves the window back to 50, 50 twips and focuses the key box.
    bool ativarPosicionaEFocaChave = false;
};

// A text box of the form, as the register declares it.
struct Caixa {
    QString objectName;
    QString rotulo;          // label text; empty: no label
    int maximo = 0;          // longest input; 0: no limit
    QString coluna;          // result column that fills it at Localizar; empty: none
};

// A key box: a text box that is also the key of Localizar.
struct ChaveCaixa : Caixa {
    bool inteiro = false;    // the key is a whole number (32-bit): checked before any command
    QString colunaCodigo;    // the column kept as the located key; empty: `coluna`
};

class FormCadastro : public QWidget {
    Q_OBJECT

public:
    ~FormCadastro() override;

    // Public to the search form and to the form itself.
    QString strKey;
    QString strKey1;
    QString strKey2;
    QString strKey3;
    QString strKey_Compl;
    virtual void EnabCad(bool enab);

    std::int16_t intModo = 0; // 0 idle, 1 inclusion, 2 alteration

    // The buttons and frames every register has, by their control names.
    QPushButton* cmdLocalizar = nullptr;
    QPushButton* cmdAdiciona = nullptr;
    QPushButton* cmdImprime = nullptr;
    QPushButton* cmdSalvar = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdAjuda = nullptr;
    QPushButton* cmdSair = nullptr;
    QWidget* framChave = nullptr;  // the key boxes
    QTabWidget* SSTab1 = nullptr;  // tab "Informações Gerais" holds framCad
    QGroupBox* framCad = nullptr;  // the data controls
    QWidget* framAcoesCad = nullptr;

protected:
    explicit FormCadastro(Textos textos, QWidget* parent = nullptr);

    // --- What a register declares -------------------------------------------------------
    QLineEdit* adicionarChave(const ChaveCaixa& chave);
    QLineEdit* adicionarCaixa(QWidget* frame, const Caixa& caixa);
    // A check box ticked when its column holds `marcado`.
    QCheckBox* adicionarMarca(QWidget* frame, const QString& objectName, const QString& texto,
                              const QString& coluna, const QString& marcado = QStringLiteral("S"));
    // Any other control filled and emptied by the register's own code.
    void vincular(QWidget* frame, QWidget* controle, const QString& rotulo = QString());
    // A further frame that EnabCad switches with framCad.
    void adicionarFrameDados(QWidget* frame);
    // A required field, checked by Salvar in declaration order. aparado: a value of blanks
    // only counts as empty.
    void exigir(QWidget* controle, const QString& sentenca, bool aparado = false);
    // A duplicate test of inclusion: when `existe` answers true, the sentence, and the box's
    // text is selected.
    void duplicidade(std::function<bool()> existe, const QString& sentenca, QLineEdit* caixa);
    // Ends the load: position, mode 0, the window count; runs Cancelar when asked.
    void concluirCarga(bool cancelar = false);

    // --- What a register writes ---------------------------------------------------------
    virtual ado::RecordsetPtr ler(const QStringList& chave) = 0; // the locate command
    virtual FormBusca* criarBusca() = 0;                         // a new search form
    virtual void incluir() = 0;
    virtual void alterar() = 0;
    virtual void excluir() {}
    // Fills the declared fields and keys from the row; override to fill more.
    virtual void preencher(const ado::Recordset& linha);
    // Empties the declared fields and keys; override to empty more.
    virtual void limpar();
    // Extra steps of Adicionar, after the key boxes were emptied.
    virtual void aoAdicionar() {}
    // The key handed back by the search form (strKey, or strKey1.. for several key boxes),
    // and how it is emptied again.
    virtual QStringList chaveEscolhida() const;
    virtual void esvaziarChaveEscolhida();

    // --- Services for registers ---------------------------------------------------------
    // The key as the commands take it: each key box's text (a whole-number key as the
    // number's digits); std::nullopt after a refusal (the message was shown).
    std::optional<QStringList> chaveDigitada();
    // In Salvar's inclusion, after the checks: the key as chaveDigitada gave it.
    const QStringList& chaveValidada() const { return m_chaveValidada; }
    static bool existe(const ado::RecordsetPtr& rs); // a result set with a row
    const QList<QLineEdit*>& chaves() const { return m_chaves; }

    QString strCodigo;         // the located key (its first part)
    QStringList strCodigos;    // every part of the located key
    QString strDataHoraAltr;   // the located row's last-change timestamp, as text

    const Textos& textos() const { return m_textos; }

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    // The window the user moves: the MDI frame around the form, or the form itself.
    QWidget* janela();

public slots:
    // Registers whose steps depart from the shared ones override these three.
    virtual void Localizar();
    void Adicionar();
    virtual void Salvar();
    virtual void Excluir();
    void Cancelar();
    virtual void Imprimir();
    void Sair();

private:
    struct Campo {
        QWidget* controle;
        QString coluna;
        QString marcado;
    };
    struct Exigido {
        QWidget* controle;
        QString sentenca;
        bool aparado;
    };
    struct Duplicidade {
        std::function<bool()> existe;
        QString sentenca;
        QLineEdit* caixa;
    };

    template <class F>
    void protegido(const QString& sentenca, F&& passo);
    bool obrigatoriosPreenchidos();
    void localizarChave(const QStringList& chave);
    void adicionarRotulado(QWidget* frame, QWidget* controle, const QString& rotulo);

    Textos m_textos;
    QList<QLineEdit*> m_chaves;
    QList<ChaveCaixa> m_chavesDecl;
    QList<Campo> m_campos;
    QList<QWidget*> m_framesDados;
    QList<Exigido> m_exigidos;
    QList<Duplicidade> m_duplicidades;
    QStringList m_chaveValidada;
    bool m_contado = false;
    bool m_posicionado = false;
};

// Twips (1/1440 inch) as screen pixels.
int twips(int valor);

} // namespace cadastro
