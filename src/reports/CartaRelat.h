#pragma once

#include "reports/ParametrosRelat.h"

#include <QDate>
#include <QString>
#include <optional>

// The confirmation letter (4626): the pending amount of one administrator and product at a
// base date, the administrator's address and contacts, the company's and its audit firm's
// data from the configuration, all of it sent to the letter as "@" parameters.
namespace relat {

struct DadosCarta {
    QString cidade;
    QString nomeAdmin;
    QString rua;
    QString complemento;
    QString fone;
    QString fax;
    QString contato;
    QString auditNome;
    QString auditEndereco;
    QString auditComplemento;
    QString valor; // the pending amount, "###,###,##0.00" with the regional marks
    QString produto;
    QString empresa;
};

// The SQL text of the pending net total: movements up to the base date paid after it, of
// the administrator and product, the adjustments too when asked.
QString fnSqlPendenteCarta(const QString& admin, const QString& produto, const QDate& base, bool ajustes, const QString& cs);

// Gathers the letter's data; nothing after the message that names the first missing piece
// (a missing administrator or a configuration without value included).
std::optional<DadosCarta> fnDadosCarta(const ComboValor& admin, const ComboValor& produto, const QDate& base, bool ajustes,
                                       const QString& cs);

// A phone as the mask "(##) ####-####" writes a number: its digits fill the places from the
// right, places without a digit stay empty; an empty text stays empty.
QString fnMascaraFone(const QString& numero);

// "5 de março de 2024".
QString fnDataExtenso(const QDate& data);

// The letter's print: its parameters in their slots, no connect string.
PlanoRelatorio fnPlanoCarta(const DadosCarta& dados, const QDate& base, const QDate& hoje);

} // namespace relat
