/*
 * Builds an engine error that keeps its native number and text, with a "[number] text" message.
 */
#include "dbengine/Session.h"

namespace dbengine {

EngineError::EngineError(int nativeNumber, QString text)
    : m_nativeNumber(nativeNumber), m_text(std::move(text)),
      m_what(QStringLiteral("[%1] %2").arg(m_nativeNumber).arg(m_text).toUtf8())
{
}

} // namespace dbengine
