#pragma once

#include "KmScopedService.h"
#include "KmShell.h"
#include "KmShellLauncher.h"

#include <QList>

// Records every program the shell services start and answers as told. While
// it lives it replaces the platform's shell launcher (KmScopedService).
class KmFakeShell final : public KmPlatform::KmShellLauncher
{
public:
    struct Call
    {
        bool elevated = false;
        QString program;
        QStringList arguments;
    };

    KmFakeShell();
    ~KmFakeShell() override;

    // What every start answers (true: started, or elevation granted).
    void setAnswer(bool answer) { m_answer = answer; }
    const QList<Call> &calls() const { return m_calls; }

    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool startElevated(const QString &program, const QStringList &arguments) override;

private:
    bool m_answer = true;
    QList<Call> m_calls;
    KmScopedShell m_use{*this};
};
