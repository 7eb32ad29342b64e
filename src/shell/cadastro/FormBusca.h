#pragma once

#include "platform/ado/Recordset.h"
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

// A filter of the search form with filters: a data combo over its own list, whose bound
// value, when one is chosen, keeps the rows whose `coluna` equals it.
struct FiltroBusca {
    QString objectName;                        // "dcAdministradora", ...
    QString rotulo;
    std::function<ado::RecordsetPtr()> listar; // the combo's list command
    QString campoLista;                        // the field it shows
    QString campoVinculo;                      // the field it binds
    QString coluna;                            // the list's column it filters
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
    QString textoSelecionar = QStringLiteral("S&elecionar");
    QString sentencaErro = FraseErro::Operacao;

    // The filtered variant: a "Filtro" frame with these combos, Localizar and Limpar.
    std::vector<FiltroBusca> filtros;
    QString juncaoFiltros = QStringLiteral(" AND ");
    // The filter used when no combo has a value (the administrator restriction); empty: none.
    std::function<QString()> filtroPadrao;
};

// The search form of a register: lists every row in a grid and hands the chosen row's key
// back; shown modally by the edit form's Localizar. A click on a column header sorts the
// list by that column, ascending; a double click is Selecionar.
class FormBusca : public QDialog {
    Q_OBJECT

public:
    // `devolver` receives the chosen row's key fields (as text), in key order.
    FormBusca(ConfigBusca config, std::function<void(const QStringList&)> devolver, QWidget* parent = nullptr);

    // Load, then the modal show; returns when the form has closed. An empty list with a
    // notice closes it at once.
    void exibir();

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
    template <class F>
    void protegido(F&& passo);

    ConfigBusca m_config;
    std::function<void(const QStringList&)> m_devolver;
    GradeDados* m_grade = nullptr;
    std::vector<ComboDados*> m_combos;
    ado::RecordsetPtr m_lista;
};

} // namespace cadastro
