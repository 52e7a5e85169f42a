#include "KmDialogScript.h"
#include "KmTestEnv.h"
#include "RnBaseFunction.h"
#include "RnProductInfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace {

// Presses a button of the next real box once it shows.
void pressWhenShown(QMessageBox::StandardButton which)
{
    QTimer::singleShot(0, [which]() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                box->button(which)->click();
                return;
            }
        pressWhenShown(which);
    });
}

} // namespace

class TestDialogSeam : public QObject
{
    Q_OBJECT

private slots:
    void realBoxAnswersThePressedButton()
    {
        pressWhenShown(QMessageBox::No);
        QCOMPARE(RnDialogSeam::question(nullptr, QStringLiteral("Note"), QStringLiteral("Go on?")), QMessageBox::No);
        pressWhenShown(QMessageBox::Ok);
        QCOMPARE(RnBaseFunction::execMessageBox(QStringLiteral("Note"), QStringLiteral("Done"),
                                                QMessageBox::Information, QMessageBox::Ok | QMessageBox::Cancel),
                 int(QMessageBox::Ok));
    }

    void scriptAnswersInOrderAndRecords()
    {
        KmDialogScript script;
        script.pressNext(QMessageBox::Cancel);
        script.chooseFile(QStringLiteral("/tmp/a.rncfg"));
        script.chooseFiles({QStringLiteral("/tmp/b"), QStringLiteral("/tmp/c")});

        QCOMPARE(RnDialogSeam::question(nullptr, QStringLiteral("Note"), QStringLiteral("q"),
                                        QMessageBox::Ok | QMessageBox::Cancel),
                 QMessageBox::Cancel);
        QCOMPARE(RnDialogSeam::getSaveFileName(nullptr, QStringLiteral("Save File"), QStringLiteral("x.rncfg"),
                                               QStringLiteral("*.rncfg")),
                 QStringLiteral("/tmp/a.rncfg"));
        QCOMPARE(RnDialogSeam::getOpenFileNames(nullptr, {}, {}, {}),
                 (QStringList{QStringLiteral("/tmp/b"), QStringLiteral("/tmp/c")}));
        // Nothing queued: a box answers its default, a file dialog is cancelled.
        QCOMPARE(RnDialogSeam::question(nullptr, {}, QStringLiteral("r"), QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(RnDialogSeam::question(nullptr, {}, QStringLiteral("s"), QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes);
        QVERIFY(RnDialogSeam::getOpenFileName(nullptr, {}, {}, {}).isEmpty());
        QCOMPARE(showMessageBox(QStringLiteral("Note"), QStringLiteral("t"), QMessageBox::Information,
                                QMessageBox::Ok),
                 nullptr);

        QCOMPARE(script.messages(), (QStringList{"q", "r", "s", "t"}));
        QCOMPARE(script.requests().size(), 7);
        QCOMPARE(script.requests().at(1).kind, RnDialogSeam::Kind::SaveFile);
        QCOMPARE(script.requests().at(1).dirOrName, QStringLiteral("x.rncfg"));
        QCOMPARE(script.requests().at(1).filter, QStringLiteral("*.rncfg"));
        QVERIFY(!script.requests().last().modal);
    }

    void scriptEndsWithItsScope()
    {
        {
            KmDialogScript script;
            QVERIFY(RnDialogSeam::hasHandler());
        }
        QVERIFY(!RnDialogSeam::hasHandler());
    }
};

KM_TEST_MAIN(TestDialogSeam)
#include "tst_dialogseam.moc"
