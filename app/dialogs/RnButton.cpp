/*
 * Paints the hover plate and the caption by hand, while a child label shows the icon. The mouse
 * handlers and setters record state, and paintEvent turns that state into a look: selected wins
 * over pressed, and pressed over normal, for icon and caption colour alike. The three icons belong
 * to the button; m_shownIcon only remembers which of them the label holds now.
 */
#include "RnButton.h"
#include "RnFileIcon.h"
#include "ui_RnButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

RnButton::RnButton(QWidget *parent)
    : QWidget(parent),
      ui(new Ui::RnButtonClass),
      m_normalIcon(new QIcon(RnFileIcon::fromFile(QStringLiteral(":/Corvanta/Resource/Main/appLock1x.png")))),
      m_pressedIcon(new QIcon(RnFileIcon::fromFile(QStringLiteral(":/Corvanta/Resource/Main/appLockPress1x.png")))),
      m_selectedIcon(new QIcon(RnFileIcon::fromFile(QStringLiteral(":/Corvanta/Resource/Main/appLockSelect1x.png")))),
      m_text(QStringLiteral("App Lock"))
{
    ui->setupUi(this);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setFixedSize(24, 22);
    // Mouse events pass through the label, so a press on the icon reaches the button itself.
    m_iconLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

RnButton::~RnButton()
{
    delete m_normalIcon;
    delete m_pressedIcon;
    delete m_selectedIcon;
    delete ui;
}

void RnButton::replaceIcon(QIcon *&slot, QIcon *icon)
{
    // Without this return, passing in the icon already held would delete the very object being
    // stored.
    if (slot == icon)
        return;
    // Forgetting the shown icon makes the next paint refill the label, even if the new icon
    // happens to be allocated at the old address.
    if (m_shownIcon == slot)
        m_shownIcon = nullptr;
    delete slot;
    slot = icon;
    update();
}

void RnButton::setNormalIcon(QIcon *icon)
{
    replaceIcon(m_normalIcon, icon);
}

void RnButton::setPressedIcon(QIcon *icon)
{
    replaceIcon(m_pressedIcon, icon);
}

void RnButton::setSelectedIcon(QIcon *icon)
{
    replaceIcon(m_selectedIcon, icon);
}

void RnButton::setText(const QString &text)
{
    m_text = text;
    update();
}

void RnButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void RnButton::setHoverEnabled(bool enabled)
{
    m_hoverEnabled = enabled;
}

void RnButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    QWidget::mousePressEvent(event);
    update();
}

void RnButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Emitted before the pressed flag drops, so a directly connected slot still sees isPressed()
    // as true.
    emit clicked();
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    update();
}

void RnButton::enterEvent(QEnterEvent *event)
{
    if (m_hoverEnabled) {
        m_hovered = true;
        update();
    }
    QWidget::enterEvent(event);
}

void RnButton::leaveEvent(QEvent *event)
{
    if (m_hoverEnabled) {
        m_hovered = false;
        update();
    }
    QWidget::leaveEvent(event);
}

void RnButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = contentsRect();
    const int w = r.width();
    const int h = r.height();

    // With hover disabled the plate is left out for the selected and pressed looks too.
    if (m_hoverEnabled && (m_selected || m_pressed || m_hovered)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(198, 198, 198));
        painter.drawRoundedRect(r, 5, 5);
    }

    // With h = 60 the icon area covers rows 5 to 36; bottom() is its last row, so the caption
    // covers rows 36 to 53.
    const QRect iconArea(0, 5, w, h - 28);
    const QRect captionArea(0, iconArea.bottom(), w, 18);

    const QIcon *icon = m_selected ? m_selectedIcon : (m_pressed ? m_pressedIcon : m_normalIcon);
    if (icon != m_shownIcon) {
        m_shownIcon = icon;
        m_iconLabel->setPixmap(icon ? icon->pixmap(24, 22) : QPixmap());
    }
    // Centres the 24 by 22 label in the icon area: w = 80 and h = 60 give x = 28 and y = 10.
    m_iconLabel->move((w - 24) / 2, 5 + (h - 28 - 22) / 2);

    QColor colour = m_selected ? QColor(78, 118, 225)
                               : (m_pressed ? QColor(0, 0, 0) : QColor(50, 50, 50));
    painter.setPen(colour);
    painter.drawText(captionArea, Qt::AlignCenter, m_text);
}
