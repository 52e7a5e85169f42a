#include "RnPasswordEnterWndCtr.h"
#include "ui_RnPasswordEnterWndCtr.h"

#include "IKmLogConfig.h"
#include "KmItem.h"
#include "RnDialogSeam.h"
#include "RnErrorLogMgr.h"
#include "RnForgetWndCtr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnProgramIcon.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {
const char *const kGeneralContext = "General";
}

RnPasswordEnterWndCtr *RnPasswordEnterWndCtr::instance()
{
    static RnPasswordEnterWndCtr *prompt = new RnPasswordEnterWndCtr;
    return prompt;
}

RnPasswordEnterWndCtr::RnPasswordEnterWndCtr(QWidget *parent)
    : QDialog(parent), ui(new Ui::RnPasswordEnterWndCtrClass)
{
    ui->setupUi(this);
    // Plain text, because the title contains a program name that could otherwise be read as
    // markup.
    ui->textTitle->setTextFormat(Qt::PlainText);
    connect(ui->btnForget, &QPushButton::clicked, this, &RnPasswordEnterWndCtr::btnActionForForget);
    connect(ui->btnCancel, &QPushButton::clicked, this, &RnPasswordEnterWndCtr::btnActionForCancel);
    connect(ui->btnOK, &QPushButton::clicked, this, &RnPasswordEnterWndCtr::btnActionForOK);
    hide();
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Modal from the very first showing: nothing else may be used meanwhile.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Varnel Corvanta"));
    retranslateWindow();
}

RnPasswordEnterWndCtr::~RnPasswordEnterWndCtr()
{
    delete ui;
}

void RnPasswordEnterWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
    // The background choice comes from the preferences, so a new model calls for a repaint.
    update();
}

// Chooses in steps: the product name without a program address, the item's name while the item
// exists, else the file name, so that paint.exe gives paint.
QString RnPasswordEnterWndCtr::displayName() const
{
    QString name = RnProductInfo::productName();
    if (!m_programUrl.isEmpty()) {
        if (m_item)
            name = m_item->name();
        else
            name = QFileInfo(m_programUrl.toLocalFile()).fileName().remove(QStringLiteral(".exe"));
    }
    return name;
}

void RnPasswordEnterWndCtr::showForApp(const QUrl &programUrl, const KmItem *item, ResultFunction result)
{
    m_result = std::move(result);
    m_item = const_cast<KmItem *>(item);
    m_programUrl = programUrl;
    ui->textPassword->clear();

    show();
    ui->textPassword->setFocus();
    retranslateWindow();
    activateWindow();
    // Covers the screen also where no window manager honours full screen.
    if (QScreen *current = screen())
        setGeometry(current->geometry());
    showFullScreen();
    QTimer::singleShot(250, this, [this]() {
        activateWindow();
        ui->textPassword->setFocus();
    });
    setFocus();
    ui->textPassword->setFocusPolicy(Qt::StrongFocus);
    ui->textPassword->setFocus();
    setModal(true);
    update();
}

void RnPasswordEnterWndCtr::answer(bool accepted)
{
    // Taken out first: a result function runs at most once, even when it
    // shows the prompt again.
    ResultFunction result = std::move(m_result);
    m_result = nullptr;
    // Hidden before the function runs, so a window opened by that function is not covered or
    // blocked by this modal, topmost one.
    close();
    if (result)
        result(accepted);
}

void RnPasswordEnterWndCtr::btnActionForOK()
{
    const QString text = ui->textPassword->text();
    // Without a preferences model no password counts as right.
    const bool right = m_preferences && m_preferences->checkPassword(text);
    if (right) {
        IKmLogConfig::Printf("info:password right");
        answer(true);
        return;
    }
    IKmLogConfig::Printf("info:password false");
    // Recorded at the press, with its own time, before the box can wait.
    RnErrorLogMgr::instance().insertItem(
        new RnErrorLogItem(displayName(), QDateTime::currentDateTime()));
    RnDialogSeam::Request box;
    box.parent = this;
    box.icon = QMessageBox::Information;
    box.title = QCoreApplication::translate(kGeneralContext, "Warning");
    box.text = tr("Incorrect password!");
    // The prompt is itself modal and topmost, so the box asks for both as well; otherwise it could
    // end up behind the prompt.
    box.applicationModal = true;
    box.stayOnTop = true;
    RnDialogSeam::exec(box);
}

void RnPasswordEnterWndCtr::btnActionForCancel()
{
    answer(false);
}

void RnPasswordEnterWndCtr::reject()
{
    // Escape counts as a cancel, so the waiting caller gets false.
    answer(false);
}

void RnPasswordEnterWndCtr::btnActionForForget()
{
    RnForgetWndCtr::instance()->showForgetWindow();
    close();
}

void RnPasswordEnterWndCtr::closeEvent(QCloseEvent *event)
{
    // Hiding takes the place of closing and calls no result function; answer does that itself
    // after its close().
    hide();
    event->ignore();
}

void RnPasswordEnterWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateWindow();
        return;
    }
    QDialog::changeEvent(event);
}

void RnPasswordEnterWndCtr::retranslateWindow()
{
    // The name is joined outside tr(), so a translation supplies only the words after it.
    ui->textTitle->setText(displayName() + QLatin1Char(' ') + tr("is locked"));
    ui->btnCancel->setText(QCoreApplication::translate(kGeneralContext, "Cancel"));
    ui->btnForget->setText(tr("Forget"));
    ui->btnOK->setText(QCoreApplication::translate(kGeneralContext, "OK"));
}

void RnPasswordEnterWndCtr::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(area, QColor(0, 0, 0, 255));

    QString background = QStringLiteral(":/Corvanta/Resource/pwdBg1x.png");
    if (m_preferences && m_preferences->useCustomBackground()
        && !m_preferences->customBackgroundPath().isEmpty())
        background = m_preferences->customBackgroundPath();
    const qreal dpr = devicePixelRatioF();
    if (const QString key = fileKey(background, area.size()); key != m_background.key) {
        m_background.key = key;
        m_background.pixmap = QIcon(background).pixmap(area.size(), dpr);
    }

    const QString productImage = QStringLiteral(":/Corvanta/Resource/icon28x128.png");
    const QString program = m_programUrl.isEmpty() ? QString() : m_item ? m_item->path() : m_programUrl.toLocalFile();
    const QRect frame = ui->frameImage->geometry();
    if (const QString key = fileKey(program.isEmpty() ? productImage : program, frame.size()); key != m_icon.key) {
        m_icon.key = key;
        const QIcon icon = program.isEmpty() ? QIcon(productImage) : RnProgramIcon::iconForProgram(program, productImage);
        m_icon.pixmap = icon.pixmap(frame.size(), dpr);
    }
    // As an icon paints itself: centred, scaled down to fit, never up.
    for (const auto &[pixmap, rect] : {std::pair(&m_background.pixmap, area), std::pair(&m_icon.pixmap, frame)}) {
        if (pixmap->isNull())
            continue;
        const QSize size = (pixmap->deviceIndependentSize()).toSize();
        painter.drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, rect), *pixmap);
    }
}

QString RnPasswordEnterWndCtr::fileKey(const QString &file, const QSize &size)
{
    // A file changed in place (a new custom background) is read again.
    const QFileInfo info(file);
    return QStringLiteral("%1|%2x%3|%4|%5")
        .arg(file)
        .arg(size.width())
        .arg(size.height())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}
