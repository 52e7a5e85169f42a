/*
 * Converts between Qt, wide and 8-bit strings, with UTF-8 on the 8-bit side; lengths are carried
 * along, so embedded zero characters survive.
 */
#pragma once

#include <QString>

#include <string>

// Text conversions between Qt strings and 8-bit standard strings.
class IKmStringHelper
{
public:
    static std::string ToUTF8String(const QString &text) { return text.toUtf8().toStdString(); }
    static std::string ToUTF8String(const std::wstring &text)
    {
        return QString::fromStdWString(text).toUtf8().toStdString();
    }
    static QString FromUTF8String(const std::string &text) { return QString::fromUtf8(text.data(), int(text.size())); }
};
