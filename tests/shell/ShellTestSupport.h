#pragma once

#include "RnProductInfo.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ShellTest {

// The lines that process pid wrote to the tray program's log.
inline QByteArray logOf(qint64 pid)
{
    const QByteArray mark = " [" + QByteArray::number(pid) + "] ";
    QByteArray lines;
    for (const QFileInfo &f : QDir(RnProductInfo::logDir()).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.contains(mark))
                lines += line + '\n';
    }
    return lines;
}

} // namespace ShellTest
