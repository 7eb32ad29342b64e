#pragma once

#include <QString>

// The program's version information, as the About box shows it.
namespace versao {
inline const QString kProduto = QStringLiteral("ZWQ");
inline const QString kEmpresa = QStringLiteral("KVT");
constexpr int kMaior = 3;
constexpr int kMenor = 32;
constexpr int kRevisao = 0;
} // namespace versao
