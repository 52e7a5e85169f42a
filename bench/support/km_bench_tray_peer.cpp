// The least a Qt tray program does: an application, an icon in the tray,
// the event loop. The peer of the tray program's start-up and idle figures.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Two colours, so that the drawn icon differs from a plain background.
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(40, 90, 160));
    QPainter(&pixmap).fillRect(8, 8, 16, 16, QColor(240, 200, 60));
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();
    return app.exec();
}
