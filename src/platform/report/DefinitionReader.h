#pragma once

#include "platform/report/Definition.h"

#include <QJsonArray>
#include <QJsonObject>
#include <initializer_list>

// Reads one JSON object of a report definition and refuses keys it does not know, so that
// a misspelt entry is an error rather than a silently ignored setting. Every error names
// the entry, as "relatório.columns[2].format: ...".
namespace report {

class Reader {
public:
    Reader(const QJsonObject& object, QString where, const QStringList& known);

    [[noreturn]] void fail(const QString& key, const QString& message) const;

    QString where(const QString& key) const { return m_where + u'.' + key; }
    QString where(const QString& key, int index) const { return QStringLiteral("%1[%2]").arg(where(key)).arg(index); }
    bool has(const QString& key) const { return m_object.contains(key); }
    QJsonValue raw(const QString& key) const { return m_object.value(key); }

    QString text(const QString& key, const QString& fallback = {}) const;
    QString requiredText(const QString& key) const;
    double number(const QString& key, double fallback, double min, double max) const;
    bool flag(const QString& key, bool fallback) const;
    QJsonArray array(const QString& key) const;
    QJsonObject object(const QString& key) const;
    QJsonObject objectAt(const QString& key, int index) const;
    QStringList texts(const QString& key) const;
    TextTemplate textTemplate(const QString& key, const QString& fallback = {}) const;
    Condition condition(const QString& key) const;
    Condition requiredCondition(const QString& key) const;
    Format format(const QString& key) const;
    Align align(Align fallback) const;
    std::optional<Fit> optionalFit(const QString& key) const;
    Fit fit(const QString& key, Fit fallback) const { return optionalFit(key).value_or(fallback); }
    FontChoice fontChoice(const QString& key) const;
    std::optional<QColor> color(const QString& key) const;

    template <typename T>
    T choice(const QString& key, T fallback, std::initializer_list<std::pair<const char*, T>> options) const
    {
        if (!has(key))
            return fallback;
        const QString value = text(key);
        QStringList names;
        for (const auto& [name, option] : options) {
            if (value.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return option;
            names << QLatin1String(name);
        }
        fail(key, QStringLiteral("esperado um de: %1").arg(names.join(QStringLiteral(", "))));
    }

private:
    QJsonObject m_object;
    QString m_where;
};

// The lines under `key`: one text, or a list of texts and line objects.
std::vector<Line> readLines(const Reader& parent, const QString& key);

} // namespace report
