#pragma once

#include <QSize>
#include <QString>

// The screen a test program runs on. The programs run on a full-HD offscreen screen
// (TestMain.cpp); a test that must see the forms on another screen runs itself again, alone,
// in a new process of its program whose screen has that size:
//
//   TEST_F(Tela, CabeNoNotebook)
//   {
//       if (fnTamanhoTela() != kNotebook) {
//           QString saida;
//           EXPECT_TRUE(fnRodaNaTela(kNotebook, saida)) << saida.toStdString();
//           return;
//       }
//       ...   // the test itself, on the 1366 x 768 screen
//   }

// A laptop's screen, the smallest the program is made for.
inline constexpr QSize kNotebook{1366, 768};

// The size of the primary screen.
QSize fnTamanhoTela();
// The screen size asked for this run (QUOVEN_TELA_TESTE, "1366x768"), full HD when none is.
QSize fnTamanhoTelaPedido();
// Runs the test now running again in a new process of this program on a screen of that size;
// true when it passed. The child's output is left in saida.
bool fnRodaNaTela(QSize tela, QString& saida);
