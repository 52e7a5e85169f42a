#pragma once

#include <QList>
#include <QListWidget>

#include <functional>

class QMimeData;

// The list of the Web Block page: a right-button release over a row emits
// RightClickItem. A drop reports which selected rows should move where
// (ItemsMovePostion); the list itself moves nothing.
class DwListWidget : public QListWidget
{
    Q_OBJECT

public:
    using MimeDataCreator = std::function<QMimeData *(const QList<QListWidgetItem *> &)>;
    using MimeDataFiller = std::function<void(const QList<QListWidgetItem *> &, QMimeData *)>;

    explicit DwListWidget(QWidget *parent = nullptr);
    ~DwListWidget() override;

    void setMimeDataCreator(MimeDataCreator creator);
    void setMimeDataFiller(MimeDataFiller filler);

signals:
    void ItemsMovePostion(QList<QListWidgetItem *> items, int toIndex);
    void RightClickItem(QListWidgetItem *item);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;

private:
    QList<QListWidgetItem *> sortedByRow(QList<QListWidgetItem *> items) const;

    MimeDataCreator m_creator;
    MimeDataFiller m_filler;

    friend class TestWebBlockWidgets;
};
