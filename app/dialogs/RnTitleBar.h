#pragma once

#include <QPoint>
#include <QWidget>

class RnButton;

namespace Ui {
class RnTitlebarClass;
}

// The top of the frameless main window: icon and name, window buttons and
// the page tabs. It only reports clicks; the main window decides.
class RnTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit RnTitleBar(QWidget *parent = nullptr);
    ~RnTitleBar() override;

    // 0 while the App Lock tab is selected, otherwise 1.
    int currentTab() const;
    void setCurrentTab(int i);

    RnButton *appLockButton() const;
    RnButton *webBlockButton() const;
    RnButton *scheduleButton() const;
    RnButton *preferencesButton() const;
    RnButton *menuButton() const;

signals:
    void clickAppLock();
    void clickWebBLock();
    void clickSchedule();
    void clickPreferences();
    void clickMenu();
    void clickMaxWindow();

public slots:
    void clickMini();
    void clickFull();
    void clickClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateWindow();
    QWidget *mainWindow() const;

    Ui::RnTitlebarClass *ui;
    bool dragging = false;
    QPoint dragOrigin;
};
