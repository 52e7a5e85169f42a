/*
 * Draws the strip at the top of the window, passes on the clicks of its tab and tool buttons as
 * signals, and hides, minimises or drags the window it sits in. Maximising is only announced by a
 * signal, after the button's icon has been switched. The constructor ends with
 * retranslateWindow(), which sets texts and widths and runs again at each language change. The
 * press, move and release handlers share the drag state: a press records the start point, moves
 * shift the window from there, and a release ends it.
 */
#include "RnTitleBar.h"

#include "RnTextFit.h"
#include "ui_RnTitleBar.h"

#include "RnButton.h"
#include "RnFileIcon.h"
#include "RnLanguageMgr.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The icon is allocated here and handed straight to an RnButton setter; this class keeps no
// pointer to it.
QIcon *mainIcon(const char *name)
{
    return new QIcon(RnFileIcon::fromFile(QStringLiteral(":/Corvanta/Resource/Main/") + QLatin1String(name)));
}

// The width is a minimum: given 70 for a text that needs 92, the button gets 92. Equal minimum and
// maximum then keep the layout from stretching it. Call it after setText(), since the text present
// at that moment is measured.
void setFixedButtonWidth(QWidget *w, int width)
{
    width = RnTextFit::fitWidth(w, width);
    w->setMinimumWidth(width);
    w->setMaximumWidth(width);
}

} // namespace

RnTitleBar::RnTitleBar(QWidget *parent)
    : QWidget(parent), ui(new Ui::RnTitlebarClass)
{
    ui->setupUi(this);

    // Signal to signal: no code of this class runs on these clicks, so whoever receives them has
    // to call setCurrentTab() if the page changes.
    connect(ui->btnAppLock, &RnButton::clicked, this, &RnTitleBar::clickAppLock);
    connect(ui->btnWebBlock, &RnButton::clicked, this, &RnTitleBar::clickWebBLock);
    connect(ui->btnSchedule, &RnButton::clicked, this, &RnTitleBar::clickSchedule);
    connect(ui->btnPreferences, &RnButton::clicked, this, &RnTitleBar::clickPreferences);
    connect(ui->btnMenu, &RnButton::clicked, this, &RnTitleBar::clickMenu);

    ui->btnAppLock->setSelected(true);
    ui->btnWebBlock->setSelected(false);

    // Unlike the buttons above, these three run slots of this class, which act on the window.
    connect(ui->btnClose, &QPushButton::clicked, this, &RnTitleBar::clickClose);
    connect(ui->btnMini, &QPushButton::clicked, this, &RnTitleBar::clickMini);
    connect(ui->btnFull, &QPushButton::clicked, this, &RnTitleBar::clickFull);

    ui->btnAppLock->setNormalIcon(mainIcon("appLock1x.png"));
    ui->btnAppLock->setPressedIcon(mainIcon("appLockPress1x.png"));
    ui->btnAppLock->setSelectedIcon(mainIcon("appLockSelect1x.png"));
    ui->btnAppLock->setHoverEnabled(true);

    ui->btnWebBlock->setNormalIcon(mainIcon("webblock1x.png"));
    ui->btnWebBlock->setPressedIcon(mainIcon("webblockPress1x.png"));
    ui->btnWebBlock->setSelectedIcon(mainIcon("webblockSelect1x.png"));
    ui->btnWebBlock->setHoverEnabled(true);

    ui->btnSchedule->setNormalIcon(mainIcon("ScheduleMenu1x.png"));
    ui->btnSchedule->setPressedIcon(mainIcon("ScheduleMenuPress1x.png"));
    ui->btnSchedule->setHoverEnabled(false);

    ui->btnPreferences->setNormalIcon(mainIcon("Preferences1x.png"));
    ui->btnPreferences->setPressedIcon(mainIcon("PreferencesPress1x.png"));
    ui->btnPreferences->setHoverEnabled(false);

    ui->btnMenu->setNormalIcon(mainIcon("Menu1x.png"));
    ui->btnMenu->setPressedIcon(mainIcon("MenuPress1x.png"));
    ui->btnMenu->setHoverEnabled(false);

    retranslateWindow();
}

RnTitleBar::~RnTitleBar()
{
    delete ui;
}

int RnTitleBar::currentTab() const
{
    return ui->btnAppLock->isSelected() ? 0 : 1;
}

// Any index other than 0 or 1 deselects both tabs, and currentTab() then reports 1, because it
// looks at the App Lock button alone.
void RnTitleBar::setCurrentTab(int i)
{
    ui->btnAppLock->setSelected(i == 0);
    ui->btnWebBlock->setSelected(i == 1);
}

RnButton *RnTitleBar::appLockButton() const { return ui->btnAppLock; }
RnButton *RnTitleBar::webBlockButton() const { return ui->btnWebBlock; }
RnButton *RnTitleBar::scheduleButton() const { return ui->btnSchedule; }
RnButton *RnTitleBar::preferencesButton() const { return ui->btnPreferences; }
RnButton *RnTitleBar::menuButton() const { return ui->btnMenu; }

// window() returns this widget itself while it has no window around it. The callers compare with
// this so that a bar standing alone does not hide or move itself.
QWidget *RnTitleBar::mainWindow() const
{
    return window();
}

// Hides the window instead of closing it, so no close event is sent and the window object stays
// for the next show.
void RnTitleBar::clickClose()
{
    if (QWidget *w = mainWindow(); w && w != this)
        w->hide();
}

void RnTitleBar::clickMini()
{
    if (QWidget *w = mainWindow(); w && w != this)
        w->showMinimized();
}

void RnTitleBar::clickFull()
{
    QWidget *w = mainWindow();
    // Read before the signal goes out, because the receiver may change the state. The icon shows
    // the state to come: a maximised window is about to be restored and gets the wndFull image,
    // any other gets wndRestore.
    const bool maximised = w && w->isMaximized();
    ui->btnFull->setIcon(QIcon(maximised ? QStringLiteral(":/Corvanta/Resource/Main/wndFull1x.png")
                                         : QStringLiteral(":/Corvanta/Resource/Main/wndRestore1x.png")));
    emit clickMaxWindow();
}

void RnTitleBar::mousePressEvent(QMouseEvent *event)
{
    dragging = true;
    // Global coordinates, because the bar moves along with the window and a position relative to
    // the bar would shift under the pointer.
    dragOrigin = event->globalPosition().toPoint();
}

void RnTitleBar::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

// Does not set dragging, so moving the mouse while the second press is held leaves the window in
// place.
void RnTitleBar::mouseDoubleClickEvent(QMouseEvent *)
{
    clickFull();
}

void RnTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging) {
        const QPoint now = event->globalPosition().toPoint();
        if (QWidget *w = mainWindow(); w && w != this)
            w->move(w->pos() + (now - dragOrigin));
        // Each move adds only the step since the last event: from (100, 100) to (110, 105) shifts
        // the window by (10, 5). Without the new origin the next event would add that step again.
        dragOrigin = now;
    }
    QWidget::mouseMoveEvent(event);
}

void RnTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRect r = contentsRect();
    // Taken before the rectangle grows. With a height of 60 the last row is 59, where the line
    // belongs; after the growth bottom() would be 61, outside the widget. The extra 2 pixels push
    // the lowest part of the rounded corners out of view.
    const QPoint bottomLeft = r.bottomLeft();
    const QPoint bottomRight = r.bottomRight();
    r.setHeight(r.height() + 2);

    // Runs from bottom to top, so position 0 is the darker lower edge.
    QLinearGradient gradient(r.left(), r.bottom(), r.left(), r.top());
    gradient.setColorAt(0, QColor(205, 205, 205));
    gradient.setColorAt(1, QColor(230, 230, 230));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(r, 8, 8);

    painter.setPen(QColor(180, 180, 180));
    painter.drawLine(bottomLeft, bottomRight);
}

void RnTitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateWindow();
        return;
    }
    QWidget::changeEvent(event);
}

void RnTitleBar::retranslateWindow()
{
    ui->btnAppLock->setText(tr("App Lock"));
    ui->btnWebBlock->setText(tr("Web Block"));
    ui->btnSchedule->setText(tr("Schedule"));
    ui->btnPreferences->setText(tr("Preferences"));
    ui->btnMenu->setText(tr("Menu"));

    // Least widths per language; what a branch does not set keeps the value here. Japanese, for
    // example, ends with 80, 90, 80, 60 and 60. The language names must match currentLanguage()
    // exactly, otherwise the defaults apply.
    int appLock = 70, webBlock = 75, schedule = 80, preferences = 80, menu = 50;
    const QString lang = RnLanguageMgr::instance()->currentLanguage();
    if (lang == QStringLiteral("Deutsch")) {
        appLock = 80;
        webBlock = 80;
    } else if (lang == QStringLiteral("Español")) {
        appLock = 140;
        webBlock = 90;
    } else if (lang == QStringLiteral("Français")) {
        appLock = 126;
        webBlock = 90;
    } else if (lang == QStringLiteral("Português")) {
        appLock = 110;
        webBlock = 90;
    } else if (lang == QStringLiteral("日本語")) {
        appLock = 80;
        webBlock = 90;
        preferences = 60;
        menu = 60;
    }
    // Has to follow the setText() calls above, since a longer translation widens its button beyond
    // the table.
    setFixedButtonWidth(ui->btnAppLock, appLock);
    setFixedButtonWidth(ui->btnWebBlock, webBlock);
    setFixedButtonWidth(ui->btnSchedule, schedule);
    setFixedButtonWidth(ui->btnPreferences, preferences);
    setFixedButtonWidth(ui->btnMenu, menu);
}
