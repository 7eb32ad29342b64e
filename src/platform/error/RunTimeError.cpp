/*
 * Builds the error and, once, the message that what() returns.
 */
#include "platform/error/RunTimeError.h"

// m_what reads m_source, m_number and m_description, so it must stay declared after them.
RunTimeError::RunTimeError(std::int32_t number, QString source, QString description)
    : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
      m_what(QStringLiteral("%1 (%2): %3").arg(m_source).arg(m_number).arg(m_description).toUtf8())
{
}
