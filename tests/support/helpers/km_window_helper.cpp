// Shows one top-level window and asks for the focus; exits after 120 s.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>

namespace {
class Window : public QRasterWindow
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(QPoint(), size()), QColor(40, 90, 160));
    }
};
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Window w;
    w.setTitle(QStringLiteral("km helper"));
    w.resize(200, 120);
    w.show();
    w.requestActivate();
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);
    return app.exec();
}
