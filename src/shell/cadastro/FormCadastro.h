#pragma once

// The register-form pattern: every register of the system is a pair of forms, an edit form
// frm_Cad_<Entity>_1 (an MDI child opened from the main menu) and a search form
// frm_Cad_<Entity>_2 (modal, opened by Localizar when no key was typed). This class is the
// edit form; FormBusca is the search form. Both do everything registers share, so that a
// register only declares what is its own.
//
// Writing a register (src/registers/admin holds complete examples):
//   class frm_Cad_X_1 : public cadastro::FormCadastro {
//     frm_Cad_X_1() : FormCadastro(textosX()) {        // caption, name, messages, report
//       ChaveCaixa codigo{{"txtCodigo", "Código:", 10, "X_Codigo"}, true /* whole number */};
//       txtCodigo = adicionarChave(codigo);
//       txtNome = adicionarCaixa(framCad, {"txtNome", "Nome:", 40, "X_Nome"});
//       dcTipo = adicionarCombo(framCad, {"dcTipo", "Tipo:", "T_Nome", "T_Codigo", "T_Codigo"});
//       exigir(txtCodigo, "É necessário digitar o Código.");       // required, form order
//       exigir(txtNome, "É necessário digitar o Nome.", true);      // true: blanks count as empty
//       duplicidade([this] { return existe(ler(chaveValidada())); },
//                   "Já existe um X com esse Código!", txtCodigo);
//       protegido([&] { dcTipo->setRowSource(listaTipos(), ...); }); // lists read at load
//       concluirCarga();                                            // mode 0, window count
//     }
//     ado::RecordsetPtr ler(const QStringList& chave) override;     // the locate command
//     FormBusca* criarBusca() override;                             // new FormBusca(config, ...)
//     void incluir() override;   // the insert, with chaveValidada() and the fields
//     void alterar() override;   // the change, with strCodigo and strDataHoraAltr
//     void excluir() override;   // the delete, with strCodigo (and strDataHoraAltr)
//   };
// Declared fields (adicionarCaixa, adicionarMascara, adicionarCombo, adicionarMarca, or
// vincular for any other control) are filled from their result column at Localizar (as the
// value's default text: Null empty, numbers with the decimal comma; a combo chooses the row
// whose bound value it is) and emptied by Cancelar; anything else the register fills in
// preencher() and empties in limpar(), calling the base versions. The located key is in
// strCodigo (strCodigos for a key of several parts), the row's last-change timestamp in
// strDataHoraAltr, ready for the change and delete commands. Commands are built with
// comando() and Arg (ComandoCadastro.h), so every typed value reaches them quoted.
//
// Behaviour shared by every register (each handler shows the error box with the register's
// sentence when it fails, and the form keeps its state):
//   EnabCad(enab)  Localizar, Adicionar and Imprimir follow not enab; Salvar, Cancelar and
//                  the data frames follow enab; Excluir follows enab and the key controls
//                  not enab, except in inclusion where it is the other way round: a
//                  located key cannot be changed, and nothing is deleted in inclusion.
//   Localizar      a key control left empty: the search form, whose choice comes back in
//                  strKey (strKey1.. for a key of several parts); no row: "Nenhum registro
//                  encontrado!" ...; a row: alteration, with every declared control filled
//                  (a row that cannot be shown leaves the form idle, never half filled).
//   Salvar         required fields in order ("É necessário ..."), the register's own checks
//                  (validar), whole-number keys checked, duplicates in inclusion ("Já existe
//                  um ..."), then the write, the success message and Cancelar.
//   Excluir        "Deseja realmente excluir este registro?", the delete, Cancelar.
//   Imprimir       the register's report (title, file stem) through the report control.
//   Cancelar, Sair (which closes the MDI window with the form), and the open-window count
//                  giFormsAbertos from load to unload.
// The window opens at 50, 50 twips, at the size its controls ask for; the form never gets
// smaller than its controls need, so a register that adds frames or lists inherits that.
// Registers that read some lists again before each edit and after each write do it in
// atualizarListas(). Where registers differ in texts and small rules (titles, success
// messages, error sentences, whether they delete or print, trimming of the chosen key)
// they say so in their Textos. The search form is a FormBusca made from a ConfigBusca: grid
// columns, key fields, list command and, where the register has them, the empty-list
// notice and the filters.

#include "platform/ado/Recordset.h"
#include "platform/error/RunTimeError.h"
#include "platform/ui/Ui.h"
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

class ComboDados;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace cadastro {

class FormBusca;

// A message box of the shared steps: text, icon and title (empty: the program's title).
struct Aviso {
    QString texto;
    ui::Icon icone = ui::Icon::Information;
    QString titulo;
};

// What differs between registers in the texts of the shared steps.
struct Textos {
    QString caption;                 // the edit form's caption
    QString objectName;              // "frm_Cad_<Entity>_1"
    QString sentencaErro = FraseErro::Operacao;
    QString sentencaErroLocalizar;   // empty: sentencaErro
    QString sentencaErroExcluir;     // empty: sentencaErro
    QString tituloObrigatorio = QStringLiteral("Atenção!"); // empty: the program's title
    bool obrigatorioDaFoco = true;   // a missing required field gets the focus
    QString msgIncluido = QStringLiteral("O Registro foi incluido com sucesso!");
    QString msgAlterado = QStringLiteral("O Registro foi alterado com sucesso!");
    QString tituloIncluido;          // empty: the program's title
    QString tituloAlterado;          // empty: the program's title
    QString msgNumero = QStringLiteral("O código deve ser um número inteiro.");
    Aviso naoEncontrado = {QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na "
                                          "janela de busca, o registro pode ter sido excluido"),
                           ui::Icon::Information, QStringLiteral("Conciliação")};
    bool naoEncontradoSelecionaChave = false; // the typed key is selected after that notice
    Aviso perguntaExcluir = {QStringLiteral("Deseja realmente excluir este registro?"), ui::Icon::Question,
                             QStringLiteral("Atenção!")};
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

// A key box: a text box that is also (part of) the key of Localizar.
struct ChaveCaixa : Caixa {
    bool inteiro = false;    // the key is a whole number (32-bit): checked before any command
    QString colunaCodigo;    // the column kept as the located key; empty: `coluna`
    bool podeFicarVazia = false; // an empty box is a key value (it does not open the search form)
    bool travaNaAlteracao = true; // EnabCad locks it as the key box; false: always enabled
};

// A data combo: lists `campoLista` of its row source and binds `campoVinculo`; at
// Localizar it chooses the row whose bound value is the column's.
struct Combo {
    QString objectName;
    QString rotulo;
    QString campoLista;
    QString campoVinculo;
    QString coluna;          // result column that chooses its row at Localizar; empty: none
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
    // A key part chosen in a data combo (the register gives it its row source).
    ComboDados* adicionarChaveCombo(const Combo& combo);
    QLineEdit* adicionarCaixa(QWidget* frame, const Caixa& caixa);
    // A text box with an input mask of digits ("(00) 0000-0000;_"), emptied through
    // sbLimpaMascara. Salvar refuses it partly typed ("O campo ... está incompleto!").
    QLineEdit* adicionarMascara(QWidget* frame, const Caixa& caixa, const QString& mascara);
    ComboDados* adicionarCombo(QWidget* frame, const Combo& combo);
    // A check box ticked when its column holds `marcado`.
    QCheckBox* adicionarMarca(QWidget* frame, const QString& objectName, const QString& texto,
                              const QString& coluna, const QString& marcado = QStringLiteral("S"));
    // Any other control filled and emptied by the register's own code.
    void vincular(QWidget* frame, QWidget* controle, const QString& rotulo = QString());
    // The two shapes of keyboard and focus handlers of data boxes: the box selects its whole
    // text when it gets the focus; the box takes only the characters of `permitidos`, every
    // other typed character is dropped before it reaches it (Backspace always passes).
    void selecionarAoFocar(QLineEdit* caixa);
    void aceitarSo(QLineEdit* caixa, const QString& permitidos);
    // A further frame that EnabCad switches with framCad.
    void adicionarFrameDados(QWidget* frame);
    // A further tab of SSTab1 holding a data frame of that name, switched with framCad.
    QGroupBox* adicionarAba(const QString& titulo, const QString& objectName);
    // A further data frame, switched with framCad, below the frames of tab `aba` of SSTab1.
    QGroupBox* adicionarFrame(int aba, const QString& titulo, const QString& objectName);
    // Tab and Backtab run through these controls in this order, into the other tabs of
    // SSTab1 too: the tab of the control reached comes to the front.
    void ordemDoFoco(QList<QWidget*> ordem);
    // A control that EnabCad locks with the key boxes although it is no key of Localizar.
    void travar(QWidget* controle);
    // A required field, checked by Salvar in declaration order. aparado: a value of blanks
    // only counts as empty. A text box or a combo (no row chosen counts as empty).
    void exigir(QWidget* controle, const QString& sentenca, bool aparado = false);
    // A required condition over several controls: `falta` answers true when it is not met;
    // `foco` gets the focus then (when the register moves it).
    void exigir(std::function<bool()> falta, const QString& sentenca, QWidget* foco = nullptr);
    // A duplicate test of inclusion: when `existe` answers true, the sentence (exclamation,
    // "Atenção!"), and the box's text is selected; another control only gets the focus (none:
    // nothing is selected and the focus stays). A register whose notice differs gives it whole.
    void duplicidade(std::function<bool()> existe, const QString& sentenca, QWidget* foco);
    void duplicidade(std::function<bool()> existe, const Aviso& aviso, QWidget* foco);
    // Ends the load: mode 0, the window count, the idle state; runs Cancelar when asked.
    void concluirCarga(bool cancelar = false);

    // --- What a register writes ---------------------------------------------------------
    virtual ado::RecordsetPtr ler(const QStringList& chave) = 0; // the locate command
    // The locate of a key handed back by the search form; by default the same as ler.
    virtual ado::RecordsetPtr lerEscolhida(const QStringList& chave) { return ler(chave); }
    virtual FormBusca* criarBusca() = 0;                         // a new search form
    virtual void incluir() = 0;
    virtual void alterar() = 0;
    virtual void excluir() {}
    // The notice after a change that went through: the register's success text by default;
    // a register that learns from the change whether it found its row tells it here.
    virtual Aviso avisoAlteracao() const;
    // Fills the declared fields and keys from the row; override to fill more.
    virtual void preencher(const ado::Recordset& linha);
    // Empties the declared fields and keys; override to empty more.
    virtual void limpar();
    // Extra steps of Adicionar, after the key boxes were emptied.
    virtual void aoAdicionar() {}
    // The register's own checks of Salvar, after the required fields (the message was
    // shown when it answers false).
    virtual bool validar() { return true; }
    // The lists that the register reads again at Adicionar, at a Localizar that finds the
    // row and after each write (and each delete question).
    virtual void atualizarListas() {}
    // Whether Localizar must open the search form: some key control is empty (that may not
    // be), by default.
    virtual bool chaveIncompleta() const;
    // The key to locate for the typed one: the typed key itself, or (registers that look
    // the typed values up first) the key of the one row they match; nothing opens the
    // search form.
    virtual std::optional<QStringList> chaveLocalizada(const QStringList& digitada) { return digitada; }
    // The key handed back by the search form (strKey, or strKey1.. for several key boxes),
    // whether it is a choice, and how it is emptied again.
    virtual QStringList chaveEscolhida() const;
    virtual bool escolhaCompleta(const QStringList& chave) const;
    virtual void esvaziarChaveEscolhida();

    // --- Services for registers ---------------------------------------------------------
    // Runs a step under the form's error trap: a failure shows the error box with the
    // sentence (the register's by default) and ends the step.
    template <class F>
    void protegido(const QString& sentenca, F&& passo)
    {
        try {
            passo();
        } catch (const RunTimeError& erro) {
            sbMostraErro(sentenca, erro);
        }
    }
    template <class F>
    void protegido(F&& passo)
    {
        protegido(m_textos.sentencaErro, std::forward<F>(passo));
    }
    // The key as the commands take it: each key control's value (a whole-number key as the
    // number's digits, a combo's bound value); std::nullopt after a refusal (the message
    // was shown).
    std::optional<QStringList> chaveDigitada();
    // In Salvar's inclusion, after the checks: the key as chaveDigitada gave it.
    const QStringList& chaveValidada() const { return m_chaveValidada; }
    static bool existe(const ado::RecordsetPtr& rs); // a result set with a row
    // What a masked box holds: the empty text when no digit was typed, its text with the
    // mask's literals when every digit was; std::nullopt when it is partly typed.
    static std::optional<QString> textoMascara(const QLineEdit* caixa);
    // The key controls, in key order.
    const QList<QWidget*>& chaves() const { return m_chaves; }

    QString strCodigo;         // the located key (its first part)
    QStringList strCodigos;    // every part of the located key
    QString strDataHoraAltr;   // the located row's last-change timestamp, as text

    const Textos& textos() const { return m_textos; }

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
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
    struct Chave {
        QWidget* controle;
        ChaveCaixa decl; // for a combo: objectName, coluna and podeFicarVazia
    };
    struct Campo {
        QWidget* controle;
        QString coluna;
        QString marcado;
    };
    struct Exigido {
        std::function<bool()> falta;
        QString sentenca;
        QWidget* foco;
    };
    struct Mascara {
        QLineEdit* caixa;
        QString rotulo;
    };
    struct Duplicidade {
        std::function<bool()> existe;
        Aviso aviso;
        QWidget* foco;
    };

    bool obrigatoriosPreenchidos();
    bool mascarasCompletas();
    std::optional<QStringList> escolherNaBusca();
    void localizarChave(const QStringList& chave, bool escolhida);
    void voltarAoOcioso();
    void aoAtivar();
    void focarChave();
    void adicionarRotulado(QWidget* frame, QWidget* controle, const QString& rotulo);

    Textos m_textos;
    QList<QWidget*> m_chaves;
    QList<Chave> m_chavesDecl;
    QList<QWidget*> m_travados; // the key box of EnabCad
    QList<Campo> m_campos;
    QList<QWidget*> m_framesDados;
    QList<Exigido> m_exigidos;
    QList<Mascara> m_mascaras;
    QList<Duplicidade> m_duplicidades;
    QStringList m_chaveValidada;
    QList<QWidget*> m_ordemFoco;
    bool m_contado = false;
    bool m_posicionado = false;
};

// Twips (1/1440 inch) as screen pixels.
int twips(int valor);

} // namespace cadastro
