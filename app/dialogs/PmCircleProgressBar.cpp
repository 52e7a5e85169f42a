/*
 * Paints a circular indicator in one of three ways: an icon, a turning open circle, or a ring with
 * a value arc and a state icon. Setters store their value and request a repaint, and those for
 * line widths also recompute the geometry that painting relies on. The icon state takes precedence
 * over the turning circle, which in turn hides the value arc. A property animation drives the
 * turning by writing a fraction of a turn.
 */
#include "PmCircleProgressBar.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace {
// Any one of these flags is enough to have the background ring drawn.
constexpr int kRingBits = PmCircleProgressBar::StyleRing1 | PmCircleProgressBar::StyleGradient
                          | PmCircleProgressBar::StyleRing3;
}

PmCircleProgressBar::PmCircleProgressBar(QWidget *parent) : QWidget(parent)
{
    // The animation finds its target by this string, which must match the Q_PROPERTY name in the
    // class.
    m_infiniteAnimation = new QPropertyAnimation(this, "infiniteAnimationValue", this);
    m_infiniteAnimation->setStartValue(0.0);
    m_infiniteAnimation->setEndValue(1.0);
    m_infiniteAnimation->setDuration(1000);
    // -1 repeats until stopInfiniteAnimation() stops it.
    m_infiniteAnimation->setLoopCount(-1);

    auto *settle = new QPropertyAnimation(this, "_value", this);
    settle->setStartValue(m_value);
    settle->setEndValue(0.0f);
    settle->setDuration(500);
    settle->setEasingCurve(QEasingCurve::OutQuad);
    settle->start(QAbstractAnimation::DeleteWhenStopped);
}

PmCircleProgressBar::~PmCircleProgressBar() = default;

void PmCircleProgressBar::setIcon(const QIcon &icon, bool ringUnderIcon)
{
    m_icon = icon;
    m_ringUnderIcon = ringUnderIcon ? 1 : 0;
    update();
}

void PmCircleProgressBar::setStartAngle(int degrees)
{
    m_startAngle = degrees;
    update();
}

void PmCircleProgressBar::setRingWidth(float width)
{
    m_ringWidth = width;
    // The geometry depends on the line widths as well as the widget size; null means that no real
    // resize took place.
    resizeEvent(nullptr);
    update();
}

void PmCircleProgressBar::setArcWidth(float width)
{
    m_arcWidth = width;
    resizeEvent(nullptr);
    update();
}

void PmCircleProgressBar::setRange(float minimum, float maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void PmCircleProgressBar::setValue(float value)
{
    m_value = value;
    update();
}

void PmCircleProgressBar::setRingColor(const QColor &color)
{
    m_ringColor = color;
    update();
}

void PmCircleProgressBar::setArcColor(const QColor &color)
{
    m_arcColor = color;
    update();
}

void PmCircleProgressBar::setArcEndColor(const QColor &color)
{
    m_arcEndColor = color;
    update();
}

void PmCircleProgressBar::setStyleFlags(int flags)
{
    m_styleFlags = flags;
    update();
}

void PmCircleProgressBar::setState(int state)
{
    m_state = state;
    update();
}

void PmCircleProgressBar::setPauseIconPath(const QString &path)
{
    m_pauseIconPath = path;
    update();
}

void PmCircleProgressBar::startInfiniteAnimation()
{
    m_animating = true;
    m_infiniteAnimation->start();
}

void PmCircleProgressBar::stopInfiniteAnimation()
{
    m_animating = false;
    m_infiniteAnimation->stop();
    // Stopping the animation changes no property, so the repaint that brings back the ordinary
    // picture is requested here.
    update();
}

void PmCircleProgressBar::setInfiniteAnimationValue(double value)
{
    m_infiniteValue = value;
    update();
}

void PmCircleProgressBar::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    emit clicked();
}

void PmCircleProgressBar::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    // A pen draws half its width outside the circle, so the wider line sets the margin, plus one
    // pixel. With both widths 4 in a 100 by 100 widget, the offset is 3 and the diameter 94, and
    // the line's outer edge runs from 1 to 99.
    const float m = qMax(m_ringWidth, m_arcWidth);
    m_ringOffset = m / 2 + 1;
    m_ringDiameter = float(qMin(width(), height())) - m - 2;
    m_centerX = m_centerY = m_ringDiameter / 2 + m_ringOffset;
}

QString PmCircleProgressBar::stateIconPath() const
{
    switch (m_state) {
    case StateRunning:
        return m_pauseIconPath.isEmpty() ? QStringLiteral(":/VarnelPlimsoll/Image/Circular_pause.png") : m_pauseIconPath;
    case StatePaused:
        return QStringLiteral(":/VarnelPlimsoll/Image/Circular_continue.png");
    case StateFinished:
        return QStringLiteral(":/VarnelPlimsoll/Image/Circular_sccuess.png");
    case StateFailed:
        return QStringLiteral(":/VarnelPlimsoll/Image/Circular_failure.png");
    // An empty path makes an empty icon, which paints nothing.
    default:
        return QString();
    }
}

void PmCircleProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_state == StateIcon) {
        if (m_ringUnderIcon && (m_styleFlags & kRingBits)) {
            painter.setPen(QPen(m_ringColor, m_ringWidth));
            painter.drawEllipse(QRectF(m_ringOffset, m_ringOffset, m_ringDiameter, m_ringDiameter));
        }
        m_icon.paint(&painter, rect(), Qt::AlignCenter);
        return;
    }

    if (m_animating) {
        const int side = qMin(width(), height()) - 5;
        const QRectF square((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        QPen pen(m_arcColor, 4);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. A
        // value of 0.25 starts the arc at 90 degrees, passed as 1440; the span of 330 leaves a gap
        // of 30 that makes the turning visible.
        painter.drawArc(square, int(m_infiniteValue * 360 * 16), 330 * 16);
        return;
    }

    const QRectF circle(m_ringOffset, m_ringOffset, m_ringDiameter, m_ringDiameter);
    if (m_styleFlags & kRingBits) {
        painter.setPen(QPen(m_ringColor, m_ringWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle);
    }
    QPen arcPen(m_arcColor, m_arcWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The gradient brush replaces the pen's plain colour and runs from the top of the circle to
    // the bottom.
    if (m_styleFlags & StyleGradient) {
        QLinearGradient gradient(circle.topLeft(), circle.bottomLeft());
        gradient.setColorAt(0, m_arcColor);
        gradient.setColorAt(1, m_arcEndColor);
        arcPen.setBrush(gradient);
    }
    painter.setPen(arcPen);
    const float range = m_maximum - m_minimum;
    // With range 0 to 100, a value of 25 spans 90 degrees, so from start angle 90 the arc goes
    // from twelve to three o'clock. A range of zero or less gives no arc instead of a division by
    // zero, and the finished state closes the circle whatever the value.
    double span = m_state == StateFinished ? 360.0 : (range > 0 ? (m_value - m_minimum) / range * 360.0 : 0.0);
    painter.drawArc(circle, m_startAngle * 16, -int(span * 16)); // clockwise
    const QIcon icon(stateIconPath());
    icon.paint(&painter, circle.adjusted(-1, -1, 1, 1).toRect(), Qt::AlignCenter);
}
