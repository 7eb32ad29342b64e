#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

class QTimer;

// The main window's status bar: six panels addressed 1 to 6. Panel 1 sizes to its
// contents, panel 2 takes the free width, panels 3 to 6 are one inch wide: the alias, the
// login, the date and the time (the last two kept current by the bar itself).
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    QLabel* panel(int panel) const;

signals:
    // A double click on a panel (1 to 6).
    void panelDblClick(int panel);

private:
    void atualizaRelogio();

    std::array<QLabel*, 6> m_panels{};
    QTimer* m_relogio = nullptr;
};
