#pragma once

#include "platform/ado/Recordset.h"

#include <memory>
#include <vector>

// A small in-memory result set for tests of the shared widgets and the export file.
inline ado::RecordsetPtr tabela(std::vector<dbengine::Column> colunas, const std::vector<std::vector<QVariant>>& linhas)
{
    auto resultado = std::make_shared<dbengine::ResultSet>(std::move(colunas));
    for (const auto& linha : linhas)
        resultado->appendRow(linha);
    return std::make_shared<ado::Recordset>(resultado);
}
