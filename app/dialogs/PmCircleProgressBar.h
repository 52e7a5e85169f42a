/*
 * Declares the widget's settings, its animated properties and the geometry derived from them.
 * Painting works from these stored fields alone, so a change to one shows after the next repaint.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

// A forward declaration is enough, as the class holds just a pointer.
class QPropertyAnimation;

// A circular progress widget: background ring, value arc, state icons and an
// endless mode in which an open circle turns once a second.
class PmCircleProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float _value READ value WRITE setValue)
    Q_PROPERTY(double infiniteAnimationValue READ infiniteAnimationValue WRITE setInfiniteAnimationValue)

public:
    // StateIcon shows the icon given to setIcon(); the others select a built-in picture for the
    // middle of the ring.
    enum State { StateIcon = 0, StateRunning = 1, StatePaused = 2, StateFinished = 3, StateFailed = 4 };
    // Separate bits, to be combined with "|"; StyleGradient also colours the value arc.
    enum StyleFlag { StyleRing1 = 0x2, StyleGradient = 0x4, StyleRing3 = 0x8 };

    explicit PmCircleProgressBar(QWidget *parent = nullptr);
    ~PmCircleProgressBar() override;

    void setIcon(const QIcon &icon, bool ringUnderIcon);
    void setStartAngle(int degrees);
    void setRingWidth(float width);
    void setArcWidth(float width);
    void setRange(float minimum, float maximum);
    float value() const { return m_value; }
    void setValue(float value);
    void setRingColor(const QColor &color);
    void setArcColor(const QColor &color);
    void setArcEndColor(const QColor &color);
    void setStyleFlags(int flags);
    int styleFlags() const { return m_styleFlags; }
    void setState(int state);
    int state() const { return m_state; }
    void setPauseIconPath(const QString &path);

    void startInfiniteAnimation();
    void stopInfiniteAnimation();
    bool isAnimating() const { return m_animating; }
    double infiniteAnimationValue() const { return m_infiniteValue; }

signals:
    void clicked();

public slots:
    void setInfiniteAnimationValue(double value);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Also called with a null event when a line width changes.
    void resizeEvent(QResizeEvent *event) override;

private:
    QString stateIconPath() const;

    QIcon m_icon;
    int m_ringUnderIcon = 0;
    // In degrees, counter-clockwise from three o'clock, so 90 is the top.
    int m_startAngle = 90;
    float m_ringWidth = 4;
    float m_arcWidth = 4;
    float m_centerX = 0;
    float m_centerY = 0;
    float m_minimum = 0;
    float m_maximum = 100;
    float m_value = 0;
    QColor m_ringColor{200, 200, 200};
    QColor m_arcColor{16, 106, 180};
    QColor m_arcEndColor{16, 106, 180};
    // Offset and diameter are derived in resizeEvent() and should not be set elsewhere.
    float m_ringOffset = 0;
    float m_ringDiameter = 0;
    int m_styleFlags = StyleRing1 | StyleGradient | StyleRing3;
    int m_state = StateIcon;
    // Empty selects the built-in pause picture.
    QString m_pauseIconPath;
    bool m_animating = false;
    // Owned by this widget through the Qt parent.
    QPropertyAnimation *m_infiniteAnimation = nullptr;
    // Fraction of a full turn, running from 0 to 1 in each loop.
    double m_infiniteValue = 0;
};
