#pragma once

#include "registers/stores/CadastroTipo.h"

// The store-type register "Cadastro de Tipos de Loja" and its search form frm_Cad_TL_2.
class frm_Cad_TL_1 : public cadlojas::CadastroTipo {
    Q_OBJECT
public:
    explicit frm_Cad_TL_1(QWidget* parent = nullptr);
};
