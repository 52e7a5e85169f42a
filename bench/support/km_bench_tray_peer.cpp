// The least a Qt tray program does: an application, an icon in the tray,
// the event loop. The peer of the tray program's start-up and idle figures.
#include <QApplication>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(40, 90, 160));
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.show();
    return app.exec();
}
