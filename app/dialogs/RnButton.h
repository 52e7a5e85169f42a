#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QLabel;

namespace Ui {
class RnButtonClass;
}

// A painted tab button of the title bar: icon over caption, with a normal,
// a pressed and a selected look.
class RnButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit RnButton(QWidget *parent = nullptr);
    ~RnButton() override;

    // Each takes ownership of the icon and deletes the previous one.
    void setNormalIcon(QIcon *icon);
    void setPressedIcon(QIcon *icon);
    void setSelectedIcon(QIcon *icon);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setHoverEnabled(bool enabled);
    bool isHoverEnabled() const { return m_hoverEnabled; }
    bool isPressed() const { return m_pressed; }

    // The icon the label shows now (null before the first paint).
    const QIcon *shownIcon() const { return m_shownIcon; }
    QLabel *iconLabel() const { return m_iconLabel; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void replaceIcon(QIcon *&slot, QIcon *icon);

    Ui::RnButtonClass *ui;
    QIcon *m_normalIcon;
    QIcon *m_pressedIcon;
    QIcon *m_selectedIcon;
    const QIcon *m_shownIcon = nullptr;
    QString m_text;
    bool m_selected = false;
    bool m_hoverEnabled = true;
    bool m_pressed = false;
    bool m_hovered = false;
    QLabel *m_iconLabel;
};
