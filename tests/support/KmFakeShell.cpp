/*
 * Notes each start request, marked as elevated or not, and returns the scripted answer without
 * starting anything.
 */
#include "KmFakeShell.h"

KmFakeShell::KmFakeShell() = default;
KmFakeShell::~KmFakeShell() = default;

bool KmFakeShell::startDetached(const QString &program, const QStringList &arguments)
{
    m_calls.append({false, program, arguments});
    return m_answer;
}

bool KmFakeShell::startElevated(const QString &program, const QStringList &arguments)
{
    m_calls.append({true, program, arguments});
    return m_answer;
}
