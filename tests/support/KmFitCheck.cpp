/*
 * Measures the texts in a widget tree against the space they have and returns the misfits as lines
 * of text. A Checker walks down from the top widget, picks one check per widget by its type, and
 * collects problems as it goes. Labels, buttons, self-painted captions and line edits also leave
 * their rectangles in a shared list, which is compared pair by pair once the walk is over. Sizes
 * are read as they stand, so the widget has to be laid out before the check. Saving a picture of
 * the widget is a separate helper.
 */
#include "KmFitCheck.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>
#include <QToolButton>

namespace KmTest {

namespace {

constexpr int kSlack = 1; // rounding of text advances
constexpr int kLineEditMargin = 2; // a line edit's own margin left and right of its text

// Climbs from w to top and puts each name in front, so the path starts with top itself. A widget
// without an object name appears as its class, as in "QDialog/QWidget/okButton".
QString pathOf(const QWidget *w, const QWidget *top)
{
    QStringList parts;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        QString name = p->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(p->metaObject()->className());
        parts.prepend(name);
        if (p == top)
            break;
    }
    return parts.join(QLatin1Char('/'));
}

// An unset property reads as an invalid variant, which converts to false, so widgets are checked
// unless they opt out.
bool skipped(const QWidget *w, const QString &text)
{
    return text.trimmed().isEmpty() || text.contains(QChar(0x2026)) || w->property("kmMayClip").toBool();
}

// Plain text of a label (rich text loses its tags, entities stay rare here).
QString visibleText(const QLabel *label)
{
    QString text = label->text();
    // With Qt::AutoText the label itself decides by mightBeRichText(), so the same test is used
    // here. The plain text has line breaks where the markup had paragraphs or br tags, and label()
    // splits at those.
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    return text;
}

QString stripMnemonic(QString text)
{
    // Double ampersands are parked as \x01 first, or the removal of single ones would take them
    // too: "Save && &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Characters that the font and its fallbacks render as the empty glyph.
QString missingGlyphs(const QString &text, const QFont &font)
{
    QString missing;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        QTextLayout layout(line, font);
        // The line must be laid out before glyphRuns() has anything to return; the layout is also
        // what picks the fallback fonts.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // A character is missing when no font the layout chose for the
        // line has a glyph for it (the fallbacks included).
        QList<QRawFont> fonts;
        bool emptyGlyph = false;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            fonts << run.rawFont();
            // Glyph index 0 is the font's glyph for "not found". One such index in a run is enough
            // to look at the line's characters one by one; lines without it are done here.
            emptyGlyph = emptyGlyph || run.glyphIndexes().contains(0u);
        }
        if (!emptyGlyph)
            continue;
        for (const QChar c : line) {
            // Blanks and format characters have no visible shape to miss. A character outside the
            // basic plane comes as two surrogates, which mean nothing when looked up singly. The
            // last test names each missing character once.
            if (c.isSpace() || c.category() == QChar::Other_Format || c.isSurrogate() || missing.contains(c))
                continue;
            bool found = false;
            for (const QRawFont &f : fonts)
                found = found || f.supportsCharacter(c);
            if (!found)
                missing += c;
        }
    }
    return missing;
}

// The place of one checked text, kept for overlaps(). The rectangle is that of the whole widget,
// before any parent cuts it.
struct TextBox
{
    const QWidget *widget;
    QRect rect; // in the top-level widget's coordinates
};

// Holds the state of a single check: problems and boxes pile up and are not reset, so each check
// needs a new object.
class Checker
{
public:
    Checker(QWidget *top, const QString &language) : m_top(top), m_language(language) {}

    QStringList run()
    {
        visit(m_top);
        // Runs after the walk, since it needs the boxes of the whole tree.
        overlaps();
        return m_problems;
    }

private:
    void problem(const QWidget *w, const QString &what)
    {
        m_problems << QStringLiteral("%1: %2: %3").arg(m_language, pathOf(w, m_top), what);
    }

    void glyphs(const QWidget *w, const QString &text, const QFont &font)
    {
        const QString missing = missingGlyphs(text, font);
        if (!missing.isEmpty())
            problem(w, QStringLiteral("no glyph for \"%1\" in \"%2\"").arg(missing, text));
    }

    void width(const QWidget *w, const QString &text, int needed, int available)
    {
        // One pixel too many is put down to rounding: with 100 px available, 101 passes and 102 is
        // reported.
        if (needed > available + kSlack)
            problem(w, QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(available));
    }

    // The part of the widget that its ancestors leave visible.
    void clippedByParents(const QWidget *w, const QString &text)
    {
        QRect visible = w->rect();
        QPoint offset;
        // Each step moves the rectangle into the parent's coordinates and cuts it to the parent's
        // area. A widget 100 px wide at x = 50 in a parent 120 px wide keeps 70 px and is
        // reported. The walk ends at m_top, so offset ends up as the widget's position in the top
        // widget.
        for (const QWidget *p = w; p && p != m_top; p = p->parentWidget()) {
            offset += p->pos();
            visible.translate(p->pos());
            visible &= p->parentWidget()->rect();
        }
        const QRect own = w->rect().translated(offset);
        if (visible.width() + kSlack < own.width() || visible.height() + kSlack < own.height())
            problem(w, QStringLiteral("\"%1\" is cut by the edge of its parent").arg(text));
        // Recorded whether or not the text was cut, so that a clipped widget still takes part in
        // overlaps().
        m_boxes.append({w, own});
    }

    void label(const QLabel *l)
    {
        const QString text = visibleText(l);
        // A label that holds a pixmap shows that instead of text.
        if (skipped(l, text) || !l->pixmap().isNull())
            return;
        glyphs(l, text, l->font());
        const QRect cr = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            // heightForWidth() includes the label's frame and margins, so it is compared with the
            // full height and not with cr.
            const int needed = l->heightForWidth(l->width());
            if (needed > l->height() + kSlack)
                problem(l, QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(text).arg(needed).arg(l->height()));
            // A word longer than the line cannot wrap (words of scripts
            // written without blanks break anywhere).
            for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                if (word.at(0).script() == QChar::Script_Latin)
                    width(l, word, fm.horizontalAdvance(word), cr.width());
        } else {
            // Without word wrap only the text's own line breaks count, so the widest line decides
            // the width and the number of lines the height.
            int widest = 0;
            const QStringList lines = text.split(QLatin1Char('\n'));
            for (const QString &line : lines)
                widest = qMax(widest, fm.horizontalAdvance(line));
            width(l, text, widest, cr.width());
            const int needed = fm.height() * int(lines.size());
            // A shortfall up to the font's descent passes. With a line height of 16 and a descent
            // of 4, two lines need 32 px: a height of 27 is accepted (27 + 4 + 1), 26 is reported.
            if (needed > cr.height() + fm.descent() + kSlack)
                problem(l, QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(text).arg(needed).arg(cr.height()));
        }
        clippedByParents(l, text);
    }

    void button(const QAbstractButton *b)
    {
        const QString text = stripMnemonic(b->text());
        if (skipped(b, text))
            return;
        glyphs(b, text, b->font());
        const QFontMetrics fm(b->font());
        int needed = fm.horizontalAdvance(text);
        int available = b->width();
        // The indicator and its gap take space beside the caption, so they are added to the need.
        // The style supplies both, with separate metrics for check boxes and radio buttons.
        if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
            const bool check = qobject_cast<const QCheckBox *>(b);
            const QStyle *s = b->style();
            needed += s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, b)
                      + s->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                       nullptr, b);
        } else {
            if (!b->icon().isNull())
                needed += b->iconSize().width() + 4;
            // Only a push button whose look is left to the style loses the style's button margin.
            // Flat buttons, and those with a style sheet of their own or from their direct parent,
            // are measured against the full width.
            if (auto *pb = qobject_cast<const QPushButton *>(b); pb && !pb->isFlat() && b->styleSheet().isEmpty()
                && !b->parentWidget()->styleSheet().contains(QLatin1String("QPushButton")))
                available -= 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2;
        }
        width(b, text, needed, available);
        if (fm.height() > b->height() + kSlack)
            problem(b, QStringLiteral("\"%1\" needs %2 px of height, has %3").arg(text).arg(fm.height()).arg(b->height()));
        clippedByParents(b, text);
    }

    // A widget that paints its own caption names it in a "text" property.
    void painted(const QWidget *w)
    {
        // Reading an undeclared property gives an invalid variant, so widgets without a caption
        // drop out here. Line edits come through here as well, because Qt declares their content
        // as "text".
        const QVariant value = w->property("text");
        if (!value.isValid() || value.typeId() != QMetaType::QString)
            return;
        const QString text = value.toString();
        if (skipped(w, text))
            return;
        glyphs(w, text, w->font());
        width(w, text, QFontMetrics(w->font()).horizontalAdvance(text), w->contentsRect().width());
        clippedByParents(w, text);
    }

    // The grey hint of an entry field: one line in the field's text area,
    // elided at its end where it does not fit.
    void placeholder(const QLineEdit *e)
    {
        const QString text = e->placeholderText();
        if (skipped(e, text))
            return;
        glyphs(e, text, e->font());
        // QLineEdit's own initStyleOption() is protected, so the option is filled in by hand.
        // Frame width and state have to be set before the style is asked for the contents area, as
        // it may depend on them.
        QStyleOptionFrame option;
        option.initFrom(e);
        option.rect = e->contentsRect();
        option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        if (e->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        option.features = QStyleOptionFrame::None;
        QRect area =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).marginsRemoved(e->textMargins());
        // The buttons of the field's actions sit inside it.
        for (const QObject *child : e->children())
            if (auto *side = qobject_cast<const QToolButton *>(child); side && side->isVisibleTo(e))
                area.setWidth(area.width() - side->width());
        const int needed = QFontMetrics(e->font()).horizontalAdvance(text);
        // For example, an area of 100 px with one 20 px button inside leaves 80, and the margins
        // leave 76: a hint of 77 px passes, one of 78 is reported.
        const int available = area.width() - 2 * kLineEditMargin;
        if (needed > available + kSlack)
            problem(e, QStringLiteral("hint \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(available));
        // The field's own text, when it has one, stands for its box.
        if (skipped(e, e->text()))
            clippedByParents(e, text);
    }

    // The grey hint of a text box: wrapped at the viewport's width.
    void placeholder(const QAbstractScrollArea *box, const QString &text, qreal documentMargin)
    {
        if (skipped(box, text))
            return;
        glyphs(box, text, box->font());
        // Rounded up, so a fractional margin makes the area smaller rather than larger: 3.5 counts
        // as 4.
        const int margin = qCeil(documentMargin);
        const QRect area = box->viewport()->rect().adjusted(margin, margin, -margin, -margin);
        // Wraps the text at the area's width and takes the resulting height; the rectangle may
        // grow past the area, which is how a hint that is too long shows.
        const int needed = QFontMetrics(box->font()).boundingRect(area, Qt::AlignTop | Qt::TextWordWrap, text).height();
        if (needed > area.height() + kSlack)
            problem(
                box,
                QStringLiteral("hint \"%1\" needs %2 px of height, has %3").arg(text).arg(needed).arg(area.height()));
    }

    void tabs(const QTabBar *bar)
    {
        const QFontMetrics fm(bar->font());
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = stripMnemonic(bar->tabText(i));
            if (text.isEmpty())
                continue;
            glyphs(bar, text, bar->font());
            // Compared with the whole tab, including the padding that the style puts around the
            // caption.
            width(bar, text, fm.horizontalAdvance(text), bar->tabRect(i).width());
        }
    }

    void menu(const QMenu *m)
    {
        for (const QAction *a : m->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            // Text after a tab character is the shortcut column, so "Open\tCtrl+O" is checked as
            // "Open". Entries are checked for glyphs only, not for width.
            const QString text = stripMnemonic(a->text()).section(QLatin1Char('\t'), 0, 0);
            // What the action's font leaves unset is taken from the menu's font.
            if (!text.isEmpty())
                glyphs(m, text, a->font().resolve(m->font()));
            // Submenus are followed from their actions, because visit() does not enter child
            // widgets that are windows.
            if (a->menu())
                menu(a->menu());
        }
    }

    void visit(QWidget *w)
    {
        // isVisibleTo() asks whether the widget would show if m_top did, so the check also works
        // on a top widget that is not on screen. Returning here leaves out the children too, such
        // as those on hidden pages.
        if (w != m_top && !w->isVisibleTo(m_top))
            return;
        // The first matching type wins, and the generic "text" property check comes last; moved
        // up, it would take labels and buttons away from their own checks.
        if (auto *l = qobject_cast<QLabel *>(w))
            label(l);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            button(b);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            tabs(t);
        else if (auto *m = qobject_cast<QMenu *>(w))
            menu(m);
        else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            painted(e);
            placeholder(e);
        } else if (auto *t = qobject_cast<QTextEdit *>(w))
            placeholder(t, t->placeholderText(), t->document()->documentMargin());
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
            placeholder(t, t->placeholderText(), t->document()->documentMargin());
        else if (!qobject_cast<QMessageBox *>(w)) // its text shows in a label of its own
            painted(w);
        // Children are visited whatever the type of w was. Child windows such as dialogs have a
        // surface of their own and are left out.
        for (QObject *child : w->children())
            if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow())
                visit(cw);
    }

    void overlaps()
    {
        for (int i = 0; i < m_boxes.size(); ++i)
            for (int j = i + 1; j < m_boxes.size(); ++j) {
                const TextBox &a = m_boxes.at(i);
                const TextBox &b = m_boxes.at(j);
                // A widget inside another one covers part of it by design.
                if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                    continue;
                const QRect both = a.rect & b.rect;
                // Rectangles must share more than 2 px in both directions: a common area of 3 by 3
                // is reported, a strip 2 px wide is not. The pair is named once, under the widget
                // visited first.
                if (both.width() > 2 && both.height() > 2)
                    problem(a.widget, QStringLiteral("overlaps %1").arg(pathOf(b.widget, m_top)));
            }
    }

    QWidget *m_top;
    QString m_language;
    QStringList m_problems;
    QList<TextBox> m_boxes;
};

} // namespace

QStringList fitProblems(QWidget *top, const QString &language)
{
    // An empty list means that no problem was found.
    return Checker(top, language).run();
}

bool savePicture(QWidget *top, const QString &dir, const QString &name)
{
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        return false;
    // The format follows from the .png suffix, and the answer is false if the picture cannot be
    // written.
    return top->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace KmTest
