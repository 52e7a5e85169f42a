#pragma once

#include <QWidget>

class QMouseEvent;
class RnListViewContent;

// Told of every mouse release over the grid canvas (canvas coordinates).
class RnListViewContentDelegate
{
public:
    virtual ~RnListViewContentDelegate() = default;
    virtual void contentMouseReleased(QMouseEvent *event, RnListViewContent *content) = 0;
};

// The canvas of the grid list view: the parent of every cell.
class RnListViewContent : public QWidget
{
    Q_OBJECT
public:
    explicit RnListViewContent(QWidget *parent = nullptr);

    void setDelegate(RnListViewContentDelegate *delegate) { m_delegate = delegate; }
    RnListViewContentDelegate *delegate() const { return m_delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    RnListViewContentDelegate *m_delegate = nullptr;
};
