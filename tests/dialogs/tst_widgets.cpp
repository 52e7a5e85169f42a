/*
 * Checks small widgets by driving them with mouse events, painting them into images and reading
 * back pixels, geometry and state. Painting matters beyond the pixels: the button tests grab the
 * widget first and only then ask which icon it shows. Icons are compared either by pointer, to
 * tell which object was chosen, or pixel by pixel against a plain QIcon.
 */
#include "KmTestEnv.h"
#include "RnBaseWidget.h"
#include "RnButton.h"
#include "RnCustomMenuWidget.h"
#include "RnFileIcon.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

// Renders at once and also works for a widget that was never shown, so callers need not wait for
// the event loop to repaint.
QImage grab(QWidget &w)
{
    return w.grab().toImage();
}

} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void buttonClickDoesNotSelect()
    {
        RnButton button;
        button.resize(70, 52);
        button.show();
        QSignalSpy clicked(&button, &RnButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(button.isPressed());
        // The release counts wherever the pointer is.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(500, 500));
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button.isPressed());
        // A click is only signalled; selecting is left to whoever calls setSelected().
        QVERIFY(!button.isSelected());
    }

    // An icon read when first used draws as one read at once, and a missing
    // file gives a null icon.
    void fileIconDrawsAsItsFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("resource") << QStringLiteral(":/Corvanta/Resource/Main/Menu1x.png");
        QTest::newRow("missing") << QStringLiteral(":/Corvanta/Resource/Main/no-such-image.png");
    }
    void fileIconDrawsAsItsFile()
    {
        QFETCH(QString, path);
        // The plain QIcon supplies every expected value, so the test needs no knowledge of the
        // image's own size and covers the missing file with the same code.
        const QIcon direct(path);
        const QIcon lazy = RnFileIcon::fromFile(path);
        QCOMPARE(lazy.isNull(), direct.isNull());
        QCOMPARE(lazy.availableSizes(), direct.availableSizes());
        for (const QSize size : {QSize(24, 22), QSize(16, 16), QSize(64, 64)}) {
            QCOMPARE(lazy.actualSize(size), direct.actualSize(size));
            QCOMPARE(lazy.pixmap(size).toImage(), direct.pixmap(size).toImage());
            // On a screen of twice the density.
            const QPixmap dense = lazy.pixmap(size, 2.0);
            QCOMPARE(dense.toImage(), direct.pixmap(size, 2.0).toImage());
            // Checked separately because comparing images looks at their pixels and not at their
            // ratio.
            QCOMPARE(dense.devicePixelRatio(), direct.pixmap(size, 2.0).devicePixelRatio());
        }
    }

    void buttonShowsTheIconOfItsState_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("pressed");
        // Doubles as the index into the icons array of the test, whose order must match.
        QTest::addColumn<int>("expected"); // 0 normal, 1 pressed, 2 selected
        QTest::newRow("normal") << false << false << 0;
        QTest::newRow("pressed") << false << true << 1;
        QTest::newRow("selected") << true << false << 2;
        QTest::newRow("selected wins over pressed") << true << true << 2;
    }

    void buttonShowsTheIconOfItsState()
    {
        QFETCH(bool, selected);
        QFETCH(bool, pressed);
        QFETCH(int, expected);
        RnButton button;
        auto *normal = new QIcon(QStringLiteral(":/Corvanta/Resource/Main/Menu1x.png"));
        auto *press = new QIcon(QStringLiteral(":/Corvanta/Resource/Main/MenuPress1x.png"));
        auto *select = new QIcon(QStringLiteral(":/Corvanta/Resource/Main/appLockSelect1x.png"));
        button.setNormalIcon(normal);
        button.setPressedIcon(press);
        button.setSelectedIcon(select);
        button.resize(70, 52);
        button.setSelected(selected);
        button.show();
        // The press is not released, so the button is still down when it is painted.
        if (pressed)
            QTest::mousePress(&button, Qt::LeftButton);
        grab(button);
        const QIcon *icons[] = {normal, press, select};
        // Compares addresses: the button must show the very object it was given, not an equal
        // copy.
        QCOMPARE(button.shownIcon(), icons[expected]);
        QVERIFY(!button.iconLabel()->pixmap().isNull());
        // For a 70 by 52 button this gives x = 46 / 2 = 23 and y = 5 + 2 / 2 = 6, with the label
        // 24 by 22.
        QCOMPARE(button.iconLabel()->geometry(), QRect((70 - 24) / 2, 5 + (52 - 28 - 22) / 2, 24, 22));
    }

    void hoverLookOnlyWhenEnabled_data()
    {
        QTest::addColumn<bool>("hoverEnabled");
        QTest::newRow("tab") << true;
        QTest::newRow("plain button") << false;
    }

    void hoverLookOnlyWhenEnabled()
    {
        QFETCH(bool, hoverEnabled);
        RnButton button;
        button.setHoverEnabled(hoverEnabled);
        button.resize(70, 52);
        button.show();
        QTest::mousePress(&button, Qt::LeftButton);
        // Despite the name, this is the middle of the top edge, above the icon area that starts at
        // y = 6, so the background is what gets sampled.
        const QColor corner = grab(button).pixelColor(35, 2);
        if (hoverEnabled)
            QCOMPARE(corner, QColor(198, 198, 198));
        else
            QVERIFY(corner != QColor(198, 198, 198));
        QTest::mouseRelease(&button, Qt::LeftButton);
    }

    // The first grab makes the button paint with the icon it has from the start, so an icon
    // remembered from that painting would show up in the last comparison.
    void replacedIconIsNotShownAnyMore()
    {
        RnButton button;
        button.resize(70, 52);
        button.show();
        grab(button);
        QVERIFY(button.shownIcon());
        auto *fresh = new QIcon(QStringLiteral(":/Corvanta/Resource/Main/Menu1x.png"));
        button.setNormalIcon(fresh);
        grab(button);
        QCOMPARE(button.shownIcon(), fresh);
    }

    void pageBackgroundIsLightGrey()
    {
        RnBaseWidget page;
        page.resize(40, 30);
        const QImage image = grab(page);
        QCOMPARE(image.pixelColor(0, 0), QColor(230, 230, 230));
        // The last pixel of a 40 by 30 image; together with (0, 0) it shows that the fill reaches
        // opposite corners.
        QCOMPARE(image.pixelColor(39, 29), QColor(230, 230, 230));
    }

    void menuWidgetForm()
    {
        RnCustomMenuWidget w;
        QCOMPARE(w.objectName(), QStringLiteral("RnCustomMenuWidgetClass"));
        auto *first = w.findChild<QRadioButton *>(QStringLiteral("radioButton"));
        auto *second = w.findChild<QRadioButton *>(QStringLiteral("radioButton_2"));
        // Stops the test here if a name is not found, before either pointer is used.
        QVERIFY(first && second);
        QVERIFY(first->isChecked());
        QVERIFY(!second->isChecked());
        // Read without showing or resizing the widget, so this is the size it gets from its own
        // construction.
        QCOMPARE(w.size(), QSize(239, 52));
    }
};

KM_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
