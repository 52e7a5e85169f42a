#include "IKmJson.h"

#include "KmFileRead.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

IKmJsonValue IKmJsonValue::operator[](const std::string &name) const
{
    if (!m_value.isObject())
        return IKmJsonValue();
    const QJsonObject obj = m_value.toObject();
    const auto it = obj.constFind(QString::fromStdString(name));
    if (it == obj.constEnd())
        return IKmJsonValue();
    return IKmJsonValue(it.value());
}

void IKmJsonValue::SetMember(const std::string &name, const IKmJsonValue &value)
{
    // toObject returns a separate object, so the insert reaches m_value only through the
    // assignment below.
    QJsonObject obj = m_value.isObject() ? m_value.toObject() : QJsonObject();
    // Qt removes the key when the inserted value is undefined.
    obj.insert(QString::fromStdString(name), value.m_value);
    m_value = obj;
}

void IKmJsonValue::SetBoolMember(const std::string &name, bool value)
{
    SetMember(name, IKmJsonValue(QJsonValue(value)));
}

IKmJsonValue IKmJsonReader::ReadJsonFile(const std::string &pathUtf8, std::string *error)
{
    if (error)
        error->clear();
    QByteArray bytes;
    const KmFileRead::Status status =
        KmFileRead::readFile(QString::fromStdString(pathUtf8), KmFileRead::StoreLimit, &bytes);
    if (status != KmFileRead::Status::Read) {
        if (error)
            *error = status == KmFileRead::Status::Missing  ? "no such file"
                     : status == KmFileRead::Status::Failed ? "cannot open file"
                                                            : KmFileRead::statusText(status);
        return IKmJsonValue();
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString().toStdString();
        return IKmJsonValue();
    }
    if (doc.isObject())
        return IKmJsonValue(doc.object());
    if (doc.isArray())
        return IKmJsonValue(doc.array());
    return IKmJsonValue();
}

bool IKmJsonWriter::WriteJsonFile(const std::string &pathUtf8, const IKmJsonValue &value)
{
    QJsonDocument doc;
    if (value.qt().isObject())
        doc.setObject(value.qt().toObject());
    else if (value.qt().isArray())
        doc.setArray(value.qt().toArray());
    else
        return false;
    QSaveFile file(QString::fromStdString(pathUtf8));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    // flush() reports a failed buffered write; commit() would not.
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}
