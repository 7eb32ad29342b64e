#pragma once

#include "platform/ado/Recordset.h"

#include <QDialog>

class ComboDados;
class GradeDados;
class QPushButton;
class frm_Cad_DCon_1;

// The list of the accounting data records: "Localizar Cadastros de Dados Contábeis", the
// search of the edit form's Localizar (Selecionar hands the row's key back), or "Consulta de
// Dados Contábeis", the inquiry of the main menu (bConsultaExternaDCont; Detalhe opens the
// read-only detail). The list is read at the first Localizar; later ones filter the rows
// already read by the chosen product, administrator and store; Limpar reads it anew.
class frm_Cad_DCon_2 : public QDialog {
    Q_OBJECT
public:
    explicit frm_Cad_DCon_2(frm_Cad_DCon_1* edicao = nullptr, QWidget* parent = nullptr);
    ~frm_Cad_DCon_2() override;

    // True: the inquiry. Set by the menu before the form is shown; unloading sets it back.
    static bool bConsultaExternaDCont;
    // The search of the edit form, shown modally; the choice lands in its str...ID members.
    static void buscar(frm_Cad_DCon_1* edicao);

    ComboDados* dcProdID = nullptr;
    ComboDados* dcAdmID = nullptr;
    ComboDados* dcLojID = nullptr;
    GradeDados* dgDCon = nullptr;
    QPushButton* cmdLocalizar = nullptr;
    QPushButton* cmdSelecionar = nullptr;
    QPushButton* cmdDetalhe = nullptr;
    QPushButton* cmdLimpar = nullptr;

private:
    void Localizar();
    void Limpar();
    void Selecionar();
    void Detalhe();
    void habilitaSelecionar();

    frm_Cad_DCon_1* m_edicao;
    bool m_consulta;
    ado::RecordsetPtr m_lista;
    bool bListaCarregada = false;
};
