#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// An X server of the test's own (Xvfb, on a free display), for a test that must see what the
// program does on a real display, as a user's program runs, and not only on Qt's offscreen
// platform: the test now running is run again on it, in a child whose Qt keeps that display
// (support/TestMain.cpp). The server stops with the object.
//
//   TEST(Dialogo, NumServidorX)
//   {
//       if (TelaX::ehPrograma()) {
//           ...   // the test's work, on the X display
//           return;
//       }
//       TelaX x;
//       if (!x.ausente().isEmpty())
//           GTEST_SKIP() << x.ausente().toStdString();
//       QString saida;
//       EXPECT_TRUE(x.rodaDeNovo(saida)) << saida.toStdString();
//   }
class TelaX {
public:
    // Starts the server within a few seconds.
    TelaX();
    ~TelaX();
    TelaX(const TelaX&) = delete;
    TelaX& operator=(const TelaX&) = delete;

    // True in a test run again on a display given to it.
    static bool ehPrograma();

    // The program this machine lacks ("" when it has it), and what went wrong ("" when the
    // server runs).
    const QString& ausente() const { return m_ausente; }
    const QString& falha() const { return m_falha; }
    // The display (":90").
    const QString& tela() const { return m_tela; }

    // `ambiente` as a program on this display has it: Qt's X platform on it, no Wayland
    // display, and the variable that tells a test run again to keep it.
    QProcessEnvironment ambiente(QProcessEnvironment ambiente) const;
    // Runs the test now running again, alone, on this display; true when it passed. Its
    // output is left in saida.
    bool rodaDeNovo(QString& saida) const;

private:
    QString m_ausente;
    QString m_falha;
    QString m_tela;
    QProcess m_x;
};
