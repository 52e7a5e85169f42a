/*
 * Keeps translated texts from being cut off by treating given sizes as minimums. neededWidth
 * measures a widget's text, the width helpers take the larger of that and the given width, and
 * growToLayout does the same for a whole window, remembering its given size in the "rnGivenSize"
 * property.
 */
#include "RnTextFit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QVariant>
#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace RnTextFit {

namespace {

int longestLine(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

} // namespace

int neededWidth(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        // A wrapped label has no single needed width; 0 lets the given width stand.
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        const QMargins m = label->contentsMargins();
        return longestLine(label->fontMetrics(), label->text()) + m.left() + m.right() + 2 * label->margin() + 1;
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    // Widgets that paint their own caption tell it through a "text" property.
    const QString text = widget->property("text").toString();
    if (text.isEmpty())
        return 0;
    const QMargins m = widget->contentsMargins();
    return longestLine(widget->fontMetrics(), text) + m.left() + m.right() + 8;
}

int fitWidth(const QWidget *widget, int width)
{
    return std::max(width, neededWidth(widget));
}

void setFixedWidth(QWidget *widget, int width)
{
    widget->setFixedWidth(fitWidth(widget, width));
}

// A wrapped label is measured at its current width, so set the width first.
void setFixedHeight(QWidget *widget, int height)
{
    auto *label = qobject_cast<QLabel *>(widget);
    if (label && label->wordWrap() && !label->text().isEmpty())
        height = std::max(height, label->heightForWidth(label->width()));
    widget->setFixedHeight(height);
}

void growToLayout(QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout)
        return;
    layout->activate();
    // The first given size is kept, so growth does not add up: 510 grown to 580 for a long text
    // returns to 510 when the text gets shorter.
    const QSize given = window->property("rnGivenSize").isValid() ? window->property("rnGivenSize").toSize()
                                                                   : window->size();
    window->setProperty("rnGivenSize", given);
    QSize needed = layout->totalMinimumSize().expandedTo(given);
    // Wrapped text needs its height worked out for the final width, so the width is settled first.
    if (layout->hasHeightForWidth())
        needed.setHeight(std::max(needed.height(), layout->totalHeightForWidth(needed.width())));
    if (needed != window->size() || window->minimumSize() != needed)
        window->setFixedSize(needed);
}

void growToLayout(QWidget *window, const QSize &given)
{
    window->setProperty("rnGivenSize", given);
    growToLayout(window);
}

} // namespace RnTextFit
