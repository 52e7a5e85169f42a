#pragma once

#include <QWidget>

namespace Ui {
class RnSearchTextCtrClass;
}

// The search field of the list pages: magnifier, borderless line edit and a
// clear button inside a painted rounded frame. Reports every change at once.
class RnSearchTextCtr : public QWidget
{
    Q_OBJECT

public:
    explicit RnSearchTextCtr(QWidget *parent = nullptr);
    ~RnSearchTextCtr() override;

    QString text() const;
    void setPlaceholderText(const QString &text);
    // Enables or disables the line edit only; the background follows.
    void setEditEnabled(bool enabled);

signals:
    void stringChanged(QString string);

public slots:
    void textChanged(const QString &text);
    void clickDeleteBtn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::RnSearchTextCtrClass *ui;

    friend class TestWebBlockWidgets;
    friend class TestWebBlockPage;
};
