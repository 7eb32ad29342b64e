#pragma once

// The common register frame of the store-type, operation-type, configuration, accounting-
// closing, file-origin, bank-holiday and daylight-saving registers (and of the accounting
// data): the register pattern of src/shell/cadastro with the settings these registers
// share. A required field is told under the program's title and gets the focus; the
// success notices read "O Registro foi adicionado com sucesso!" and "O Registro foi
// alterado com sucesso!" under "Aviso!"; each activation of the window moves it back to 50,
// 50 twips and puts the focus in the key box when that box is not locked. A register that
// locates rows by a name and keeps an internal code for its writes declares the name as its
// key box with the code as the kept column (ChaveCaixa::colunaCodigo).
//
// The search form lists the whole register; it gives its grid the focus, and an empty list
// is told with "Não foram encontrados registros!" (no title) and closes it. A failure of its
// list command reaches the Localizar of the edit form.

#include "shell/cadastro/FormBusca.h"
#include "shell/cadastro/FormCadastro.h"

namespace cadlojas {

cadastro::Textos textosComuns(const QString& caption, const QString& objectName);

cadastro::ConfigBusca buscaComum(const QString& objectName, const QString& caption, const QString& grade,
                                 std::vector<ColunaGrade> colunas, const QString& campoChave,
                                 std::function<ado::RecordsetPtr()> listar);

} // namespace cadlojas
