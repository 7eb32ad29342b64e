#pragma once

#include "support/DatabaseFixture.h"

#include <QStringList>

// A fresh database for each test, the current alias set, the clock fixed on 05/03/2024
// 10:00:00 and every command text that the access-control classes send recorded.
class AcessoFixture : public DatabaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The commands sent since the last call, and the log emptied.
    QStringList comandos();
    // Makes every later call of the procedure fail (it is no longer in the database).
    void removerProcedimento(const QString& nome) const;
    // The debug file's lines (CR LF ended); empty when the file does not exist.
    QStringList linhasArquivo(const QString& nome) const;

    // A few rows most tests use: menu 7, profile 7 "Perfil sete" granted options 2430
    // (enabled) and 2420 (disabled) in the current system, and user "ana" with profile 7.
    void linhasBase() const;
    // The stored Data_Hora_Altr of a row.
    QString dataHora(const QString& tabela, const QString& condicao) const;

    QStringList m_comandos;
};
