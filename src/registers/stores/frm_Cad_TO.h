#pragma once

#include "registers/stores/CadastroTipo.h"

// The operation-type register "Cadastro de Tipos de Operação" and its search form
// frm_Cad_TO_2.
class frm_Cad_TO_1 : public cadlojas::CadastroTipo {
    Q_OBJECT
public:
    explicit frm_Cad_TO_1(QWidget* parent = nullptr);
};
