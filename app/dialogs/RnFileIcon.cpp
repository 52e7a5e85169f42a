/*
 * Supplies an icon engine that starts with only a path, builds the real QIcon at the first request
 * that needs it and forwards drawing and size requests to it. fromFile wraps the engine in a
 * QIcon, so callers use it like an ordinary icon.
 */
#include "RnFileIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <optional>

namespace {

class FileIconEngine : public QIconEngine
{
public:
    explicit FileIconEngine(const QString &path) : m_path(path) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Size is divided because the scale is passed on as the ratio: 48 by 44 at scale 2 asks
        // for 24 by 22 at ratio 2.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    // Asking whether the icon is null loads it too.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("RnFileIcon"); }
    // A clone made before loading copies only the path and loads for itself.
    QIconEngine *clone() const override { return new FileIconEngine(*this); }

private:
    QIcon &icon()
    {
        // The optional separates not loaded yet from loaded but null, so the icon is built once.
        if (!m_icon)
            m_icon = QIcon(m_path);
        return *m_icon;
    }

    QString m_path;
    std::optional<QIcon> m_icon;
};

} // namespace

namespace RnFileIcon {

QIcon fromFile(const QString &path)
{
    return QIcon(new FileIconEngine(path));
}

} // namespace RnFileIcon
