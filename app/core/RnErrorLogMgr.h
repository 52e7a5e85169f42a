#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include "KmCodeObject.h"

// One wrong password: the program's name and the time.
class RnErrorLogItem : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    RnErrorLogItem(const QString &name, const QDateTime &dateTime);
    explicit RnErrorLogItem(QObject *parent = nullptr);

    QString name() const { return m_name; }
    QDateTime dateTime() const { return m_dateTime; }

protected:
    void encode() const override;
    void decode() override;

private:
    QString m_name;
    QDateTime m_dateTime;
};

// The failed-attempt log, newest first, kept in "erlg.cfg". Every change is
// saved at once.
class RnErrorLogMgr : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    explicit RnErrorLogMgr(QObject *parent = nullptr);
    ~RnErrorLogMgr() override;

    static RnErrorLogMgr &instance();

    void insertItem(RnErrorLogItem *item);
    int count() const { return int(m_items.size()); }
    RnErrorLogItem *itemAt(int index) const;
    void removeAt(int index);
    void removeItem(RnErrorLogItem *item);
    void removeItems(QList<int> indexes);

    void load();
    bool save() const;

signals:
    // After every insertion or removal.
    void changed();

protected:
    void encode() const override;
    void decode() override;

private:
    QList<RnErrorLogItem *> m_items;
};
