#pragma once

#include <QAbstractItemModel>
#include <QAccessible>

// A screen reader attached for the length of a test: accessibility on, its events taken.
class LeitorDeTela {
public:
    LeitorDeTela()
        : m_anterior(QAccessible::installUpdateHandler([](QAccessibleEvent*) {}))
    {
        QAccessible::setActive(true);
    }
    ~LeitorDeTela()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(m_anterior);
    }
    LeitorDeTela(const LeitorDeTela&) = delete;
    LeitorDeTela& operator=(const LeitorDeTela&) = delete;

private:
    QAccessible::UpdateHandler m_anterior;
};

// The model's persistent indexes (what an item view's accessibility may keep per cell).
struct IndicesPersistentes : QAbstractItemModel {
    static qsizetype de(const QAbstractItemModel& modelo)
    {
        return (modelo.*&IndicesPersistentes::persistentIndexList)().size();
    }
};
