#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The client-side legends and display rules of a reconciled transaction, as its detail
// shows them. Pure functions of the stored values, so each rule is checked as a table.

// Status of the transaction on the store's side or the administrator's (CSint_Status_Tef,
// CSint_Status_Adm): the value trimmed (Null as ""), compared with regard to case: "A"
// Andamento, "R" Rejeitada, "C" Aprovada, "D" Desfeita, "d" Desfeita CTF, "P" Pendente,
// "X" Cancelada, "E" Estornada, "" nothing, any other "Indefinido".
QString fnLegendaStatusTransacao(const QVariant& status);

// Entry mode (CDet_Modo_Entrada, untrimmed): "010" Digitado, "020" Magnética, "030" Leitura
// Barras; any other value as it stands.
QString fnLegendaModoEntrada(const QString& modo);

// Transaction type (CDet_Tipo_Trans, untrimmed): "01" Ajuste, "02" Aluguel de POS, "03"
// Capturado, "04" Liquidação (venda); nothing for any other value (the box keeps its text).
std::optional<QString> fnLegendaTipoTransacao(const QString& tipo);

// The transaction information (a card number, perhaps with track data after "=") as the
// detail shows it. Under no product or the products CC, CE and TF it is always masked
// (fnMascaraCartao); under any other product only a value that looks like a card: 16 or 19
// characters long, or holding "=" or a capital "D".
QString fnInfoTransacaoExibida(const QString& info, const QString& produto);

// The card's validity "YYMM" as month/year: "2512" gives "12/25".
QString fnValidadeCartao(const QString& validade);

// The number that the institution code stands for: its leading digits after any blanks,
// leading zeros dropped ("007" gives 7); 0 when it starts with no digit.
qint64 fnNumeroInstituicao(const QString& codigo);
