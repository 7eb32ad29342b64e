#pragma once

#include "platform/ado/Recordset.h"
#include "platform/error/RunTimeError.h"
#include "shell/dialogs/CaixaErro.h"
#include "shell/widgets/ModeloRecordset.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class ComboDados;
class GradeDados;
class QGroupBox;
class QPushButton;

namespace cadastro {

// A filter of the search form with filters: a data combo over its own list (`listar`), or
// a text box of at most `maximo` characters. Its value, when one is given, keeps the rows
// whose `coluna` equals it; with none, its `padrao` clause applies (the administrator
// restriction), or nothing.
struct FiltroBusca {
    QString objectName;                        // "dcAdmin", "txtCodOrigem", ...
    QString rotulo;
    std::function<ado::RecordsetPtr()> listar; // the combo's list command; none: a text box
    QString campoLista;                        // the field the combo shows
    QString campoVinculo;                      // the field it binds
    QString coluna;                            // the list's column it filters
    bool numero = false;                       // the value is a number, written bare
    std::function<QString()> padrao;           // the clause without a value; none: no clause
    int maximo = 0;                            // a text box's longest input; 0: no limit
};

// The administrator filter of the registers whose rows belong to an administrator: the
// combo "dcAdmin" over the administrators the user may see, and without a choice the
// user's own administrators (fnFiltroAdm).
FiltroBusca filtroAdministradora();

// What Limpar does after it emptied the filters.
enum class Limpeza {
    Verifica,   // no filter, the list read again, then VerficaRecordset
    Silenciosa, // the same, but an empty list only disables the grid and Selecionar
    SoFiltros,  // only the filters are emptied: the grid keeps its rows
};

// What a register's search form declares.
struct ConfigBusca {
    QString objectName;                         // "frm_Cad_<Entity>_2"
    QString caption;
    QString grade;                              // the grid's name, "dg<Entity>"
    std::vector<ColunaGrade> colunas;           // caption and field of each grid column
    QStringList camposChave;                    // the fields handed back, in key order
    std::function<ado::RecordsetPtr()> listar;  // the list command (every row)
    // Shown (information icon) when the list is empty, and the form closes without a
    // choice; empty: no notice.
    QString avisoVazio;
    QString tituloAviso;                        // empty: the program's title
    // Load traps its own errors (error box, the form opens with an empty list); otherwise a
    // failing list command reaches the edit form's Localizar.
    bool trataErroCarga = false;
    // Selecionar with no current row just closes without a choice (otherwise: error box).
    bool selecionarSemLinhaFecha = false;
    // Selecionar on an empty list shows this notice (information icon) and the form stays.
    QString avisoSemLinha;
    // A form without filters tells an empty list when it opens, as VerficaRecordset does,
    // and stays open with the grid and Selecionar disabled.
    bool verificaAoAbrir = false;
    // A read-only inquiry: nothing can be selected (Selecionar stays disabled, a double
    // click does nothing), and Escape closes it as it closes the menu's other inquiries.
    bool consulta = false;
    QString textoSelecionar = QStringLiteral("S&elecionar");
    QString sentencaErro = FraseErro::Operacao;

    // The filtered variant: a "Filtro" frame with these filters, Localizar and Limpar.
    std::vector<FiltroBusca> filtros;
    QString juncaoFiltros = QStringLiteral(" AND ");
    Limpeza limpeza = Limpeza::Verifica;
    // The filtered Localizar reads the list again from the database; false: it only sets the
    // filter on the rows already read.
    bool localizarRelista = true;
    // An empty (filtered) list is told with "Nenhum registro foi encontrado!"; false: it only
    // disables the grid and Selecionar, at the opening and at Localizar.
    bool avisaVazia = true;
    // Filters in the database instead: Localizar runs this with the filters' values (in
    // their order) and shows its rows; VerficaRecordset then gives the first filter the
    // focus.
    std::function<ado::RecordsetPtr(const QStringList& valores)> listarFiltrado;
    // The grid answers a double click (Selecionar) and a header click (sort).
    bool gradeResponde = true;
};

// The search form of a register: lists every row in a grid and hands the chosen row's key
// back; shown modally by the edit form's Localizar. A click on a column header sorts the
// list by that column, ascending; a double click is Selecionar. The filtered variant sets
// its filter on the list and reads the list again (rows added meanwhile show), and tells
// when nothing is left ("Nenhum registro foi encontrado!"). No button answers Escape.
class FormBusca : public QDialog {
    Q_OBJECT

public:
    // `devolver` receives the chosen row's key fields (as text), in key order.
    FormBusca(ConfigBusca config, std::function<void(const QStringList&)> devolver, QWidget* parent = nullptr);

    // Load, then the modal show; returns when the form has closed. An empty list with a
    // notice closes it at once.
    void exibir();
    // The load and the checks of the opening without the show, for a form that someone else
    // shows (the main menu's inquiries); false when the form closed itself.
    bool preparar();

    GradeDados* grade() const { return m_grade; }
    const ado::RecordsetPtr& lista() const { return m_lista; }

    QPushButton* cmdSelecionar = nullptr;
    QPushButton* cmdAjuda = nullptr;
    QPushButton* cmdSair = nullptr;
    QPushButton* cmdLocalizar = nullptr; // the filtered variant
    QPushButton* cmdLimpar = nullptr;    // the filtered variant

public slots:
    void Selecionar();
    void Localizar();
    void Limpar();

private:
    void carregar();
    void VerficaRecordset();
    QString montarFiltro() const;
    QString valorFiltro(std::size_t i) const;

protected:
    // Runs a step under the form's error trap (the error box with the form's sentence).
    template <class F>
    void protegido(F&& passo)
    {
        try {
            passo();
        } catch (const RunTimeError& erro) {
            sbMostraErro(m_config.sentencaErro, erro);
        }
    }

    void keyPressEvent(QKeyEvent* event) override;
    // For a search form with controls of its own: puts them above the list, and shows
    // another list (its own reading) in the grid.
    void adicionarAcima(QWidget* controles);
    void mostrarLista(ado::RecordsetPtr lista);

    ConfigBusca m_config;
    std::function<void(const QStringList&)> m_devolver;
    GradeDados* m_grade = nullptr;
    std::vector<QWidget*> m_filtros; // a ComboDados or a QLineEdit per filter
    ado::RecordsetPtr m_lista;
};

} // namespace cadastro
