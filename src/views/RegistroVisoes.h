#pragma once

// Registers the management views, each opened by the main window's menu as a child window:
// frmVisaoTotalizada (option 4629), frmVisaoSaldoRecVendas (4630) and
// frmPosicaoContasRecData (4631).
void sbRegistraFormsVisoes();
