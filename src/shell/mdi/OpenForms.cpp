/*
 * Keeps giFormsAbertos in step with each counted form's lifetime.
 */
#include "shell/mdi/OpenForms.h"

#include "shell/LoginState.h"

#include <QObject>
#include <QWidget>

void sbContaFormAberto(QWidget* form)
{
    ++giFormsAbertos;
    QObject::connect(form, &QObject::destroyed, [] { --giFormsAbertos; });
}
