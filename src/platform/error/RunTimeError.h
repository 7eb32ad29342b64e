#pragma once

#include <QString>
#include <cstdint>
#include <exception>

// The one failure type of the program: a run-time error with a number, the place that
// raised it and a description. Every layer raises it, every form handler catches it and
// shows the error box.
class RunTimeError : public std::exception {
public:
    RunTimeError(std::int32_t number, QString source, QString description);

    std::int32_t number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }

    const char* what() const noexcept override { return m_what.constData(); }

private:
    std::int32_t m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};
