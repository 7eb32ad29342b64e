#pragma once

#include "platform/ado/Recordset.h"
#include "shell/export/ArquivoExportacao.h"
#include "shell/widgets/ModeloRecordset.h"
#include "views/ConsultaVisoes.h"

#include <QWidget>
#include <utility>
#include <vector>

class ComboDados;
class GradeDados;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;

// What the three management views share: a child window of the main window at 50, 50
// twips with a fixed border, counted among the open windows; the filters "Administradora:"
// (the administrators the user may pick), "Loja:", one date picker and "Considerar
// Ajustes" (checked); Localizar (default button), Imprimir, "&Limpar", "&Exportar" (the
// views that export), "&Ajuda" (always disabled) and "Sai&r" (Esc); the grid of the
// search's own recordset, closed by its "Total: " row (a header click sorts nothing), and the
// count in panel 1 of the status bar.
//
// The filters are read afresh by every search and print. With no administrator chosen,
// a user restricted to some administrators sees only theirs (fnRestricaoAdm): the
// statements and the reports carry the restriction. The window load shows the error box
// of a failing lookup and opens with what it could read.
class FormVisao : public QWidget {
    Q_OBJECT
public:
    ComboDados* dcAdmin;
    ComboDados* dcLoja;
    QDateEdit* dtpData; // dtpDataBase or dtpAnoBase, by the view
    QCheckBox* chkAjustes;
    QPushButton* cmdLocalizar;
    QPushButton* cmdImprime;
    QPushButton* cmdLimpar;
    QPushButton* cmdExportar = nullptr;
    QPushButton* cmdAjuda;
    QPushButton* cmdSair;
    GradeDados* dgCons;
    QStatusBar* stBar;

    // False for a grid recordset that is not open; True when it has rows; otherwise
    // False, with "Nenhum Registro foi encontrado!" unless clearing.
    bool VerificaRecordset(bool limpando);

    // The recordset of the search shown; none after "&Limpar" and while a search runs.
    const ado::RecordsetPtr& grade() const { return m_grade; }

protected:
    struct Desenho {
        const char* nome;
        QString caption;   // the window's and the grid's
        const char* data;  // the date picker's name
        QString rotuloData;
        bool soAno = false; // the picker shows the year alone
        bool exporta = true;
    };
    FormVisao(const Desenho& desenho, std::vector<ColunaGrade> colunas, QWidget* parent);

    // The filters now; the store's hierarchy is read only with comLista. Run-time error 13
    // for a store code that is no whole number.
    visoes::FiltroVisao filtro(bool comLista) const;
    // The texts the combos show, "" without a choice.
    QString nomeAdmin() const;
    QString nomeLoja() const;
    // A year picker's year as four digits.
    QString anoBase() const;

    // A search's new recordset shown by the grid, and panel 1 with its text.
    void mostraGrade(ado::RecordsetPtr rs, const QString& painel);
    // No result: the grid empty and the count at nothing, as "&Limpar" leaves them; every
    // search starts so (ProgressoConsulta), so that one cancelled or failed shows nothing old.
    void semResultado();
    QLabel* painel() const { return m_painel; }
    // "Total de reg.: " and the count, or "" for none.
    static QString textoContagem(int linhas);

    // The export of the grid: "Nenhum registro selecionado!" when it shows no rows, else the
    // export dialog and the file in the quoted form, values untrimmed.
    void exporta(const std::vector<ColunaExportacao>& colunas);

    // The print of the view through the window's report control, by the sequence every
    // print keeps: its report file (the stem with the dialect's suffix), title, parameter
    // fields in slot order ("name;value;true"), the statement of the view as the report's
    // query, a maximized window and the data-source connect string.
    void imprime(const QString& relatorio, const QString& titulo, const std::vector<std::pair<QString, QString>>& parametros,
                 const QString& sql);
    // The first six parameters of every view: the store, the date (slot 1, named), the
    // administrator, the adjustments flag and the two names.
    std::vector<std::pair<QString, QString>> parametrosComuns(const QString& nomeData, const QString& data) const;

    virtual void cmdLocalizar_Click() = 0;
    virtual void cmdImprime_Click() = 0;
    virtual void cmdExportar_Click() {}
    void cmdLimpar_Click();

    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    ado::RecordsetPtr m_grade; // the grid recordset

private:
    void Form_Load();

    std::vector<ColunaGrade> m_colunas;
    QLabel* m_painel;
    bool m_posicionado = false;
};

namespace visoes {
// The store number of a combo's code: a whole number of any width the stores have.
qint64 numeroLoja(const QString& codigo);
// A grid column of an amount held in ten-thousandths, shown as "#.##0,00".
ColunaGrade colunaValor(const QString& titulo, const QString& campo, int largura);
// An export column of an amount: its plain text, "" for Null.
ColunaExportacao exportaValor(const QString& rotulo, const QString& campo);
} // namespace visoes
