#pragma once

// What the bank-holiday and daylight-saving registers share: their date pickers, the date
// texts their commands take, and the activation of their windows.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class QDateEdit;
class QWidget;

namespace cadlojas {

// 01/01/1900: a picker cannot be empty, so this date stands for no date.
inline const QDate kDataVazia{1900, 1, 1};

// A date picker showing day/month/year.
QDateEdit* fnNovoSeletorData(const QString& objectName);

// "DD/MM/YYYY", as the commands take a date.
QString fnTextoData(const QDate& data);
// A date column as the database returned it (a date or its text); an invalid date for Null.
QDate fnDataColuna(const QVariant& valor);

// Runs `passo` when the form's window opens and each time it becomes the active child
// window again after another child window was: closing a message box or a modal form in
// front of it does not count. A form shown outside a main window runs it when it opens.
void sbAoAtivarJanela(QWidget* form, std::function<void()> passo);

} // namespace cadlojas
