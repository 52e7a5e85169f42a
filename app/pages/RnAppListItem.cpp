#include "RnAppListItem.h"

#include "KmMonitorItem.h"
#include "RnProgramIcon.h"

#include "ui_RnAppListItem.h"

#include <QHash>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cstring>

namespace {

const char *const kDefaultImage = ":/Corvanta/Resource/3.jpeg";

// Keeps the last scaled copy, so tiles of one size share a single load; another size replaces it.
// The aspect ratio is ignored to fill the size exactly.
QPixmap defaultImage(const QSize &size)
{
    static QPixmap image;
    if (image.size() != size)
        image = QPixmap(QString::fromLatin1(kDefaultImage)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// One icon object per picture for every tile: each new icon object reads its
// file again.
QIcon sharedIcon(const QString &path)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(path);
    if (it == icons.constEnd())
        it = icons.insert(path, QIcon(path));
    return *it;
}

} // namespace

RnAppListItem::RnAppListItem(QWidget *parent) : RnListViewItem(parent), ui(new Ui::RnAppListItemClass)
{
    ui->setupUi(this);
    ui->scheduleBtn->setIcon(sharedIcon(QStringLiteral(":/Corvanta/Resource/Main/schedule1x.png")));
    ui->deleteBtn->setIcon(sharedIcon(QStringLiteral(":/Corvanta/Resource/Main/remove1x.png")));
    ui->addButton->setIcon(sharedIcon(QStringLiteral(":/Corvanta/Resource/Main/addApp1x.png")));
    // Bottom to top: label, schedule, delete, image, add.
    ui->label->lower();
    ui->scheduleBtn->raise();
    ui->deleteBtn->raise();
    ui->lableImage->raise();
    ui->addButton->raise();
    refreshItem();
    connect(ui->addButton, &QPushButton::clicked, this, &RnAppListItem::addButtonClick);
    connect(ui->deleteBtn, &QPushButton::clicked, this, &RnAppListItem::deleteButtonClick);
    connect(ui->scheduleBtn, &QPushButton::clicked, this, &RnAppListItem::schuledButtonClick);
}

RnAppListItem::~RnAppListItem()
{
    delete ui;
}

void RnAppListItem::setItem(KmItem *item)
{
    RnListViewItem::setItem(item);
    refreshItem();
}

// The base class comes first, since refreshItem() and paintEvent() ask isSelected() for the new
// state.
void RnAppListItem::setSelected(bool selected)
{
    RnListViewItem::setSelected(selected);
    update();
    refreshItem();
}

bool RnAppListItem::isSelectable()
{
    return monitorItem() != nullptr;
}

KmMonitorItem *RnAppListItem::monitorItem()
{
    KmItem *bound = item();
    // The class name must match exactly, which is what justifies the cast below. A plain KmItem,
    // such as the page's add marker, gives null, and so would a class derived from KmMonitorItem.
    if (bound && std::strcmp(bound->metaObject()->className(), "KmMonitorItem") == 0)
        return static_cast<KmMonitorItem *>(bound);
    return nullptr;
}

// The signal carries null when no program is bound, so a receiver has to check for it.
void RnAppListItem::deleteButtonClick()
{
    emit deleteItem(monitorItem());
}

void RnAppListItem::schuledButtonClick()
{
    emit schuledSetItem(monitorItem());
}

void RnAppListItem::refreshItem()
{
    if (KmMonitorItem *program = monitorItem()) {
        const QString name = program->name();
        ui->label->setText(ui->label->fontMetrics().elidedText(name, Qt::ElideRight,
                                                                ui->label->contentsRect().width()));
        ui->label->setToolTip(name);
        ui->addButton->hide();
        ui->label->show();
        ui->lableImage->show();
        ui->scheduleBtn->setIcon(sharedIcon(program->useSelfSchedule()
                                                ? QStringLiteral(":/Corvanta/Resource/Main/scheduleUse1x.png")
                                                : QStringLiteral(":/Corvanta/Resource/Main/schedule1x.png")));
        // The image is drawn at the size the label shows (the label scales
        // it), and again only when the tile shows another program.
        const QString path = program->path();
        if (path != m_imagePath || ui->lableImage->pixmap().isNull()) {
            m_imagePath = path;
            const qreal ratio = devicePixelRatioF();
            const QSize size = ui->lableImage->size() * ratio;
            const QIcon icon = RnProgramIcon::iconForProgram(path, QString());
            QPixmap image = icon.isNull() ? defaultImage(size) : icon.pixmap(size);
            image.setDevicePixelRatio(ratio);
            ui->lableImage->setPixmap(image);
        }
    } else {
        ui->addButton->show();
        ui->label->hide();
        ui->lableImage->hide();
        ui->label->setToolTip(QString());
    }
    const bool buttons = isSelected();
    ui->deleteBtn->setVisible(buttons);
    ui->scheduleBtn->setVisible(buttons);
}

// An unselected tile paints nothing, so what lies behind it shows through.
void RnAppListItem::paintEvent(QPaintEvent *)
{
    if (!isSelected())
        return;
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(163, 208, 246));
}

void RnAppListItem::mouseReleaseEvent(QMouseEvent *event)
{
    // A right click changes no selection.
    if (event->button() == Qt::RightButton) {
        // Accepting stops the event here. Other buttons go to QWidget, which ignores the event and
        // so lets it travel on to the parent.
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
