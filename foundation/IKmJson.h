#pragma once

#include <QJsonValue>

#include <string>

// A JSON value: null, a bool, a number, a text, an array or an object.
class IKmJsonValue
{
public:
    IKmJsonValue() = default;
    explicit IKmJsonValue(const QJsonValue &value) : m_value(value) {}

    static IKmJsonValue JsonValueNull() { return IKmJsonValue(); }

    bool IsNull() const { return m_value.isNull() || m_value.isUndefined(); }
    bool IsObject() const { return m_value.isObject(); }
    bool IsBool() const { return m_value.isBool(); }

    // false for anything that is not a bool.
    bool GetValueBool() const { return m_value.toBool(false); }

    // Member lookup: a null value when this is no object or has no such member.
    IKmJsonValue operator[](const std::string &name) const;
    // Member assignment; a value that is no object becomes an empty object first.
    void SetMember(const std::string &name, const IKmJsonValue &value);
    void SetBoolMember(const std::string &name, bool value);

    const QJsonValue &qt() const { return m_value; }

private:
    QJsonValue m_value;
};

class IKmJsonReader
{
public:
    // Reads and parses a JSON file. A missing, unreadable or damaged file
    // gives a null value; error (when given) then holds why, and is empty on
    // success.
    static IKmJsonValue ReadJsonFile(const std::string &pathUtf8, std::string *error = nullptr);
};

class IKmJsonWriter
{
public:
    // Writes the value as indented JSON, whole or not at all. True on success.
    static bool WriteJsonFile(const std::string &pathUtf8, const IKmJsonValue &value);
};
