#include "KmItem.h"
#include "KmDialogScript.h"
#include "KmTestEnv.h"
#include "RnAppMgr.h"
#include "RnErrorLogMgr.h"
#include "RnForgetWndCtr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPreferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {


// Lookup goes by object name at run time, so renaming the field in the form yields null here
// instead of a compile error.
QLineEdit *passwordField(RnPasswordEnterWndCtr &p)
{
    return p.findChild<QLineEdit *>(QStringLiteral("textPassword"));
}

QPushButton *button(RnPasswordEnterWndCtr &p, const char *name)
{
    return p.findChild<QPushButton *>(QLatin1String(name));
}

QLabel *title(RnPasswordEnterWndCtr &p)
{
    return p.findChild<QLabel *>(QStringLiteral("textTitle"));
}

} // namespace

class TestPasswordPrompt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RnAppMgr::instance(); // the main program's models
    }

    void answers_data()
    {
        QTest::addColumn<QString>("password"); // empty: none set
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no password, empty") << QString() << QString() << true;
        // With no password set, just the empty field matches; typed text is refused like a wrong
        // password.
        QTest::newRow("no password, text") << QString() << QStringLiteral("x") << false;
        QTest::newRow("right") << QStringLiteral("s3cret") << QStringLiteral("s3cret") << true;
        // Differs from the password in the case of one letter, so a comparison that ignores case
        // would fail this row.
        QTest::newRow("wrong") << QStringLiteral("s3cret") << QStringLiteral("S3cret") << false;
        QTest::newRow("empty with a password") << QStringLiteral("s3cret") << QString() << false;
    }

    void answers()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        RnPreferences prefs(false);
        prefs.setPassword(password);
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);

        // A list rather than a single flag, so that no answer, one answer and a repeated answer
        // can be told apart.
        QList<bool> answers;
        prompt.showForApp(QUrl::fromLocalFile(QStringLiteral("/opt/games/game.exe")), nullptr,
                          [&answers](bool ok) { answers << ok; });
        QVERIFY(prompt.isVisible());
        QVERIFY(prompt.isFullScreen());
        // Modal from the first showing on.
        QCOMPARE(prompt.windowModality(), Qt::ApplicationModal);
        QVERIFY(QApplication::activeModalWidget() == &prompt);

        // The log is shared and keeps entries from earlier rows, so the checks below compare
        // against this starting count and not against zero.
        const int logBefore = RnErrorLogMgr::instance().count();
        KmDialogScript boxes;
        // Stays at -1 if no box is requested, which cannot be confused with an empty log's count
        // of 0.
        int logCountWhenShown = -1;
        // Reads the log at the moment the box is requested. With 2 entries before the click, a
        // refused password must show 3 here; a prompt that logged after the box would show 2.
        boxes.onRequest = [&logCountWhenShown](const RnDialogSeam::Request &) {
            logCountWhenShown = RnErrorLogMgr::instance().count();
        };
        passwordField(prompt)->setText(typed);
        QTest::mouseClick(button(prompt, "btnOK"), Qt::LeftButton);

        if (accepted) {
            QCOMPARE(answers, QList<bool>{true});
            QVERIFY(prompt.isHidden());
            QCOMPARE(RnErrorLogMgr::instance().count(), logBefore);
            // The answer is given once: a second OK finds no function.
            prompt.show();
            QTest::mouseClick(button(prompt, "btnOK"), Qt::LeftButton);
            QCOMPARE(answers.size(), 1);
        } else {
            // A refusal is not an answer: the function is not called and the prompt keeps its
            // text, so the user can correct it and try again.
            QVERIFY(answers.isEmpty());
            QVERIFY(prompt.isVisible());
            QCOMPARE(passwordField(prompt)->text(), typed);
            QCOMPARE(boxes.messages(), QStringList{QStringLiteral("Incorrect password!")});
            QCOMPARE(boxes.requests().constFirst().title, QStringLiteral("Warning"));
            QVERIFY(boxes.requests().constFirst().applicationModal);
            // Recorded before the box opened, under the program's name.
            QCOMPARE(logCountWhenShown, logBefore + 1);
            QCOMPARE(RnErrorLogMgr::instance().count(), logBefore + 1);
            RnErrorLogItem *entry = RnErrorLogMgr::instance().itemAt(0);
            QVERIFY(entry);
            // The name comes from /opt/games/game.exe with the folder and the .exe ending dropped.
            QCOMPARE(entry->name(), QStringLiteral("game"));
            // The tolerance of a minute lets a slow run pass, while a missing or zero time would
            // still fail.
            QVERIFY(qAbs(entry->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
        }
    }

    void givingUp_data()
    {
        // Cancel and Escape count as an answer of false. Forget and a close request hide the
        // prompt without calling the function, hence their empty lists.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QList<bool>>("expected");
        QTest::newRow("Cancel") << QStringLiteral("cancel") << QList<bool>{false};
        QTest::newRow("Escape") << QStringLiteral("escape") << QList<bool>{false};
        QTest::newRow("Forget") << QStringLiteral("forget") << QList<bool>{};
        QTest::newRow("close request") << QStringLiteral("close") << QList<bool>{};
    }

    void givingUp()
    {
        QFETCH(QString, how);
        QFETCH(QList<bool>, expected);
        RnPreferences prefs(false);
        prefs.setPassword(QStringLiteral("pw"));
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        QList<bool> answers;
        prompt.showForApp(QUrl(), nullptr, [&answers](bool ok) { answers << ok; });
        // The forget window is one shared instance. Hiding it first makes sure that its visibility
        // below results from this row's action.
        RnForgetWndCtr::instance()->hide();

        // In the last branch close() must return false, meaning the close event was not accepted,
        // and yet the prompt has to be hidden afterwards.
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(button(prompt, "btnCancel"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(passwordField(prompt), Qt::Key_Escape);
        else if (how == QLatin1String("forget"))
            QTest::mouseClick(button(prompt, "btnForget"), Qt::LeftButton);
        else
            QVERIFY(!prompt.close());

        QVERIFY(prompt.isHidden());
        QCOMPARE(answers, expected);
        QCOMPARE(RnForgetWndCtr::instance()->isVisible(), how == QLatin1String("forget"));
        // Leaves the shared window hidden for the tests that follow.
        RnForgetWndCtr::instance()->hide();
    }

    void secondShowingReplacesTheFirst()
    {
        RnPreferences prefs(false);
        prefs.setPassword(QStringLiteral("pw"));
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        // Each function records its own name, which shows whose showing was answered and not just
        // that one was.
        QStringList answered;
        prompt.showForApp(QUrl::fromLocalFile(QStringLiteral("/usr/bin/first")), nullptr,
                          [&answered](bool) { answered << QStringLiteral("first"); });
        passwordField(prompt)->setText(QStringLiteral("typed"));
        prompt.showForApp(QUrl::fromLocalFile(QStringLiteral("/usr/bin/second")), nullptr,
                          [&answered](bool) { answered << QStringLiteral("second"); });
        // Text typed for the first program must not carry over to the second.
        QVERIFY(passwordField(prompt)->text().isEmpty());
        // The trailing space in the prefix makes sure that the name ends there, before the rest of
        // the title.
        QVERIFY(title(prompt)->text().startsWith(QStringLiteral("second ")));
        passwordField(prompt)->setText(QStringLiteral("pw"));
        // Return submits just as the OK button does, and the replaced first function must stay
        // silent.
        QTest::keyClick(passwordField(prompt), Qt::Key_Return);
        QCOMPARE(answered, QStringList{QStringLiteral("second")});
    }

    // Covers re-entry: the result function shows the same prompt again while the first answer is
    // still being delivered. The prompt must have hidden itself and let go of the old function
    // before calling it, or it would hide the new showing or drop the new function. OK gives outer
    // 1 and inner 0, then Cancel gives inner 1.
    void resultFunctionMayShowThePromptAgain()
    {
        RnPreferences prefs(false);
        prefs.setPassword(QString());
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        int outer = 0, inner = 0;
        prompt.showForApp(QUrl(), nullptr, [&](bool) {
            ++outer;
            prompt.showForApp(QUrl(), nullptr, [&](bool) { ++inner; });
        });
        QTest::mouseClick(button(prompt, "btnOK"), Qt::LeftButton);
        QCOMPARE(outer, 1);
        QCOMPARE(inner, 0);
        // The new showing stays up with its own function.
        QVERIFY(prompt.isVisible());
        QTest::mouseClick(button(prompt, "btnCancel"), Qt::LeftButton);
        QCOMPARE(outer, 1);
        QCOMPARE(inner, 1);
    }

    // An item's own name wins over the file name, and a prompt without a program falls back to the
    // product name. The .exe ending is dropped in lower case alone: game.exe becomes game, while
    // Setup.EXE stays whole.
    void displayName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withItem");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no program") << QString() << false << QStringLiteral("Varnel Corvanta");
        QTest::newRow("game.exe") << QStringLiteral("/opt/g/game.exe") << false << QStringLiteral("game");
        QTest::newRow("Setup.EXE") << QStringLiteral("/opt/g/Setup.EXE") << false << QStringLiteral("Setup.EXE");
        QTest::newRow("plain file") << QStringLiteral("/usr/bin/editor") << false << QStringLiteral("editor");
        QTest::newRow("item name") << QStringLiteral("/usr/bin/editor") << true << QStringLiteral("My <b>Editor</b>");
    }

    void displayName()
    {
        QFETCH(QString, path);
        QFETCH(bool, withItem);
        QFETCH(QString, expected);
        RnPreferences prefs(false);
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        const QString customName = QStringLiteral("My <b>Editor</b>");
        // Built in each row but handed to the prompt just where withItem is set, so the plain rows
        // must take the name from the address.
        KmItem item(QUrl::fromLocalFile(path), &customName);
        const QUrl url = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
        prompt.showForApp(url, withItem ? &item : nullptr, nullptr);
        QCOMPARE(prompt.displayName(), expected);
        QCOMPARE(title(prompt)->text(), expected + QStringLiteral(" is locked"));
        // Names are shown as they are, never as markup.
        QCOMPARE(title(prompt)->textFormat(), Qt::PlainText);
        prompt.grab(); // paints with and without a program
        // No function was given in this test, so Cancel must cope with having nothing to call.
        QTest::mouseClick(button(prompt, "btnCancel"), Qt::LeftButton);
    }

    void itemDeletedWhileShown()
    {
        RnPreferences prefs(false);
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        const QString customName = QStringLiteral("Editor");
        // Allocated on the heap so that it can be deleted while the prompt is still up. The item
        // name and the file name differ only in the case of the first letter, which is enough to
        // tell which one is shown.
        auto *item = new KmItem(QUrl::fromLocalFile(QStringLiteral("/usr/bin/editor.exe")), &customName);
        prompt.showForApp(QUrl::fromLocalFile(QStringLiteral("/usr/bin/editor.exe")), item, nullptr);
        QCOMPARE(prompt.displayName(), QStringLiteral("Editor"));
        // The list that owned it let it go: the prompt falls back to the file.
        delete item;
        QCOMPARE(prompt.displayName(), QStringLiteral("editor"));
        // Painting again after the deletion would reach into the freed item if the prompt still
        // held a plain pointer to it.
        prompt.grab();
        QTest::mouseClick(button(prompt, "btnCancel"), Qt::LeftButton);
    }

    void rightPasswordWithoutFunctionOnlyHides()
    {
        RnPreferences prefs(false);
        prefs.setPassword(QString());
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        // Plain show() instead of showForApp(), so there is neither a program nor a function when
        // OK is clicked.
        prompt.show();
        QTest::mouseClick(button(prompt, "btnOK"), Qt::LeftButton);
        QVERIFY(prompt.isHidden());
    }

    // The custom image is used when the option is on and a path is set; either one alone leaves
    // the default background.
    void backgroundChoice_data()
    {
        QTest::addColumn<bool>("useCustom");
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<bool>("custom");
        QTest::newRow("custom") << true << true << true;
        QTest::newRow("custom without path") << true << false << false;
        QTest::newRow("path but off") << false << true << false;
    }

    void backgroundChoice()
    {
        QFETCH(bool, useCustom);
        QFETCH(bool, withPath);
        QFETCH(bool, custom);
        const QString path = KmTest::rootDir() + QStringLiteral("/red.png");
        QImage red(300, 40, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        QVERIFY(red.save(path));
        RnPreferences prefs(false);
        prefs.setUseCustomBackground(useCustom);
        prefs.setCustomBackgroundPath(withPath ? path : QString());
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        // Fixes the geometry for the samples below. A 300 by 40 image centred in 400 by 300 covers
        // x 50 to 349 and y 130 to 169, so (2, 2) lies outside it and (60, 150) ten pixels inside
        // its left edge.
        prompt.resize(400, 300);
        const QImage shot = prompt.grab().toImage();
        // A small image is centred, not enlarged; black shows around it.
        QCOMPARE(shot.pixelColor(2, 2), QColor(0, 0, 0));
        const QColor centre = shot.pixelColor(60, 150);
        // Compares two truth values: in the rows without a custom image the pixel may have
        // whatever colour the default gives, except pure red.
        QCOMPARE(centre == QColor(255, 0, 0), custom);
    }

    // The images are read once, not at every showing or repaint; a custom
    // background replaced in place is read again.
    void backgroundReadAgainOnlyWhenChanged()
    {
        const QString path = KmTest::rootDir() + QStringLiteral("/changing.png");
        QImage image(300, 40, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 0));
        QVERIFY(image.save(path));
        RnPreferences prefs(false);
        prefs.setUseCustomBackground(true);
        prefs.setCustomBackgroundPath(path);
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        prompt.resize(400, 300);
        QCOMPARE(prompt.grab().toImage().pixelColor(60, 150), QColor(255, 0, 0));
        QCOMPARE(prompt.grab().toImage().pixelColor(60, 150), QColor(255, 0, 0));
        image.fill(QColor(0, 0, 255));
        QVERIFY(image.save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(prompt.grab().toImage().pixelColor(60, 150), QColor(0, 0, 255));
    }

    // The program's icon comes from the desktop entry that starts it; a
    // program without one shows the product image, not a blank page.
    void programIcon_data()
    {
        QTest::addColumn<bool>("withEntry");
        QTest::newRow("desktop entry") << true;
        QTest::newRow("no entry") << false;
    }
    void programIcon()
    {
        QFETCH(bool, withEntry);
        const QString bin = KmTest::rootDir() + QStringLiteral("/bin");
        QDir().mkpath(bin);
        // The rows use different program names because the desktop entry written by the first row
        // is still there when the second runs.
        const QString program = bin + (withEntry ? QStringLiteral("/greentool") : QStringLiteral("/plaintool"));
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (withEntry) {
            const QString image = KmTest::rootDir() + QStringLiteral("/green.png");
            QImage green(64, 64, QImage::Format_ARGB32);
            green.fill(QColor(0, 200, 0));
            QVERIFY(green.save(image));
            const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
            QDir().mkpath(apps);
            QFile entry(apps + QStringLiteral("/greentool.desktop"));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            // The Exec line carries the field code %F after the path, so finding the entry means
            // matching the program and not the whole line.
            entry.write("[Desktop Entry]\nType=Application\nName=Green\nExec=" + program.toUtf8() + " %F\nIcon="
                        + image.toUtf8() + "\n");
        }
        RnPreferences prefs(false);
        RnPasswordEnterWndCtr prompt;
        prompt.setPreferences(&prefs);
        prompt.showForApp(QUrl::fromLocalFile(program), nullptr, [](bool) {});
        const QRect frame = prompt.findChild<QWidget *>(QStringLiteral("frameImage"))->geometry();
        const QImage shot = prompt.grab().toImage();
        prompt.hide();
        // Reference picture for the row without an entry: the product image is painted into the
        // same rectangle on black, so the expected pixel follows the frame's size instead of being
        // a fixed colour.
        QImage expected(shot.size(), QImage::Format_ARGB32);
        expected.fill(Qt::black);
        {
            // Has its own block so that painting has ended before pixels are read from the image.
            QPainter painter(&expected);
            QIcon(QStringLiteral(":/Corvanta/Resource/icon28x128.png"))
                .paint(&painter, frame, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
        }
        const QPoint c = frame.center();
        // The green icon is one solid colour, so the centre will do. The product image is sampled
        // a quarter of the frame height below the centre, for example 32 pixels down in a frame
        // 128 high.
        if (withEntry)
            QCOMPARE(shot.pixelColor(c), QColor(0, 200, 0));
        else
            QCOMPARE(shot.pixelColor(c + QPoint(0, frame.height() / 4)),
                     expected.pixelColor(c + QPoint(0, frame.height() / 4)));
    }
};

KM_TEST_MAIN(TestPasswordPrompt)
#include "tst_passwordprompt.moc"
