#pragma once

// Registers the card-administrator registers with the main window's menu, each under its
// form name, as MDI children.
void sbRegistraFormsCadastrosAdm();
