#pragma once

#include "KmCodeObject.h"

#include <QByteArray>
#include <QThread>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

// A record whose entries a test writes by hand, to build stored input that
// the classes themselves never write.
class KmTestRecord : public KmCodeObject
{
public:
    using Writer = std::function<void(const KmTestRecord &)>;
    explicit KmTestRecord(Writer writer) : m_writer(std::move(writer)) {}

    void putInt(const char *key, int value) const { encodeIntForKey(value, key); }
    void putString(const char *key, const char *value) const { encodeStringForKey(value, key); }
    void putData(const char *key, const QByteArray &data) const
    {
        encodeDataForKey(key, data.constData(), data.size());
    }
    void putObject(const char *key, const KmCodeObject &object) const { encodeObjectForKey(&object, key); }

protected:
    // The callback gets a const object, so the put methods must stay const; an empty Writer throws
    // std::bad_function_call.
    void encode() const override { m_writer(*this); }

private:
    Writer m_writer;
};

inline QByteArray kmEncode(const KmCodeObject &object)
{
    std::ostringstream out(std::ios::binary);
    out << object;
    const std::string bytes = out.str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

inline void kmDecode(const QByteArray &bytes, KmCodeObject &object)
{
    // The explicit length keeps zero bytes within the record.
    std::istringstream in(std::string(bytes.constData(), size_t(bytes.size())), std::ios::binary);
    in >> object;
}

// A new T read from bytes on a worker thread, which then hands it, with
// everything it holds, to the calling thread (moveTreeToThread).
template <typename T>
std::unique_ptr<T> kmDecodeOnWorker(const QByteArray &bytes)
{
    QThread *const taker = QThread::currentThread();
    std::unique_ptr<T> read;
    std::thread worker([&] {
        auto object = std::make_unique<T>();
        kmDecode(bytes, *object);
        object->moveTreeToThread(taker);
        read = std::move(object);
    });
    worker.join();
    return read;
}
