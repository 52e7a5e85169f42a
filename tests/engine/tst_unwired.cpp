/*
 * Pins down the observable behaviour of three small classes: how a number goes out to and comes in
 * from a stream, that a class carries no state, and the layout and background of a widget. Each
 * slot builds its own objects and shares nothing with the others, so their order does not matter.
 * The widget is checked by child order, geometry and rendered pixels.
 */
#include "KmLockSDK.h"
#include "KmMaskWidget.h"
#include "KmTestEnv.h"
#include "RnTest.h"

#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <cstring>
#include <sstream>
#include <type_traits>

class TestUnwired : public QObject
{
    Q_OBJECT

private slots:
    void rnTestWritesTextAndReadsRawBytes()
    {
        QCOMPARE(RnTest().number(), 8);
        std::ostringstream out;
        out << RnTest(-1234);
        RnTest(56) >> out;
        // Both operators write plain decimal text with no separator, so -1234 followed by 56 joins
        // into -123456.
        QCOMPARE(out.str(), std::string("-123456"));

        // Text does not come back: the same bytes read raw give another number.
        const int32_t raw = 0x01020304;
        // The four bytes are copied in host order, so the raw read gives 0x01020304 on either
        // endianness. The extra "12" is there for the short read below.
        std::string bytes(reinterpret_cast<const char *>(&raw), sizeof raw);
        std::istringstream in(bytes + "12");
        RnTest value;
        in >> value;
        QCOMPARE(value.number(), 0x01020304);
        value << in; // only two bytes left: the number stays
        QCOMPARE(value.number(), 0x01020304);
        QVERIFY(in.fail());

        RnTest copy(3);
        copy = value;
        QCOMPARE(copy.number(), value.number());
    }

    void libraryClassDoesNothing()
    {
        KmLockSDK a;
        KmLockSDK b;
        a = b;
        a = KmLockSDK();
        // Holds only while the class has no non-static data members and no virtual functions.
        QVERIFY(std::is_empty_v<KmLockSDK>);
    }

    void maskWidgetFormAndColour()
    {
        KmMaskWidget mask;
        QCOMPARE(mask.objectName(), QStringLiteral("KmMaskWidgetClass"));
        QCOMPARE(mask.size(), QSize(600, 400));
        QCOMPARE(mask.windowTitle(), QStringLiteral("KmMaskWidget"));
        // Direct children only, because a QTextEdit brings child widgets of its own. The indexes
        // below depend on the order of this list.
        const QList<QWidget *> children = mask.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QStringList names;
        for (QWidget *w : children)
            names << w->objectName();
        QCOMPARE(names, (QStringList{"textEdit", "pushButton", "pushButton_2", "pushButton_3"}));
        QVERIFY(qobject_cast<QTextEdit *>(children.at(0)));
        QCOMPARE(children.at(0)->geometry(), QRect(10, 10, 581, 271));
        QCOMPARE(children.at(1)->geometry(), QRect(40, 330, 75, 24));
        QCOMPARE(children.at(2)->geometry(), QRect(410, 340, 75, 24));
        QCOMPARE(children.at(3)->geometry(), QRect(220, 350, 75, 24));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(qobject_cast<QPushButton *>(children.at(i))->text(), QStringLiteral("PushButton"));

        // The text edit ends at y 280 and the buttons start at y 330, so (5, 300) falls between
        // them.
        const QImage picture = mask.grab().toImage();
        // Where no child covers it, the widget is red.
        QCOMPARE(picture.pixelColor(5, 300), QColor(230, 0, 0));
        QCOMPARE(picture.pixelColor(595, 395), QColor(230, 0, 0));
    }
};

KM_TEST_MAIN(TestUnwired)
#include "tst_unwired.moc"
