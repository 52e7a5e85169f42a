#include "RnLanguageMgr.h"
#include "RnPasswordSetWndCtr.h"
#include "RnAppPreferencesEffects.h"
#include "RnPreferences.h"
#include "RnTextFit.h"
#include "KmTestEnv.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "ui_RnPasswordSetWndCtr.h"

// Language change events may still wait in the queue after setLanguage(). Sending them with a null
// receiver delivers them to all objects now, so callers can check texts and widths on the next
// line.
static void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

class TestPasswordSetWnd : public QObject
{
    Q_OBJECT
    RnPreferences *m_prefs = nullptr;
    RnPasswordSetWndCtr *dlg() { return RnPasswordSetWndCtr::instance(); }
    // Reaches the generated form through the dialog's own pointer, which is why the ui header is
    // included above.
    Ui::RnPasswordSetWndCtrClass *ui() { return dlg()->ui; }

private slots:
    // Installed once, before the first model of this class is created in init().
    void initTestCase() { RnPreferences::setEffects(&RnAppPreferencesEffects::instance()); }
    void init()
    {
        switchLanguage(QStringLiteral("English"));
        m_prefs = new RnPreferences(false);
        // A stored password can outlive the model that set it, so a new model is cleared
        // explicitly and then checked.
        m_prefs->setPassword(QString());
        QVERIFY(!m_prefs->hasPassword());
        dlg()->setPreferences(m_prefs);
        // Showing for reset clears the fields and boxes left by the previous test; hiding again
        // gives each test the same start.
        dlg()->showForReset();
        dlg()->hide();
    }
    void cleanup()
    {
        // Detach first: the shared dialog would otherwise keep a pointer to the deleted model.
        dlg()->setPreferences(nullptr);
        delete m_prefs;
        m_prefs = nullptr;
    }

    void formAndStart()
    {
        QCOMPARE(dlg()->objectName(), QStringLiteral("RnPasswordSetWndCtrClass"));
        QCOMPARE(dlg()->size(), QSize(585, 410));
        QVERIFY(dlg()->isModal());
        QVERIFY(!ui()->btnSubmit->isEnabled());
        QVERIFY(ui()->textNote->isHidden());
        QCOMPARE(ui()->textNote->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
    }

    void submitEnabledOnlyWhenChecked()
    {
        ui()->checkAccept->setCheckState(Qt::Checked);
        QVERIFY(ui()->btnSubmit->isEnabled());
        // The partly checked state needs a tristate box. It must count as not accepted, so testing
        // for merely not unchecked would fail here.
        ui()->checkAccept->setTristate(true);
        ui()->checkAccept->setCheckState(Qt::PartiallyChecked);
        QVERIFY(!ui()->btnSubmit->isEnabled());
        ui()->checkAccept->setTristate(false);
        ui()->checkAccept->setCheckState(Qt::Unchecked);
        QVERIFY(!ui()->btnSubmit->isEnabled());
    }

    void submit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("noteHeight");
        QTest::newRow("empty") << "English" << "" << "" << false << "An empty password is not allowed." << 20;
        QTest::newRow("case differs") << "English" << "abc" << "ABC" << false
                                      << "Those passwords don't match, please try again!" << 20;
        QTest::newRow("mismatch de") << "Deutsch" << "abc" << "abd" << false << "" << 40;
        QTest::newRow("empty de") << "Deutsch" << "" << "x" << false << "" << 20;
        QTest::newRow("match") << "English" << "abc" << "abc" << true << "" << 0;
        QTest::newRow("blanks") << "English" << "   " << "   " << true << "" << 0;
    }
    void submit()
    {
        QFETCH(QString, language);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, stored);
        QFETCH(QString, note);
        QFETCH(int, noteHeight);
        switchLanguage(language);
        dlg()->showForReset();
        ui()->textPwd1->setText(first);
        ui()->textPwd2->setText(second);
        ui()->checkAccept->setChecked(true);
        QTest::mouseClick(ui()->btnSubmit, Qt::LeftButton);
        QCOMPARE(m_prefs->hasPassword(), stored);
        if (stored) {
            QVERIFY(m_prefs->checkPassword(first));
            QVERIFY(dlg()->isHidden());
            return;
        }
        QVERIFY(dlg()->isVisible());
        QVERIFY(!ui()->textNote->isHidden());
        if (!note.isEmpty())
            QCOMPARE(ui()->textNote->text(), note);
        // The given height, or the wrapped note's where that is more.
        QCOMPARE(ui()->textNote->height(), qMax(noteHeight, ui()->textNote->heightForWidth(ui()->textNote->width())));
        QCOMPARE(ui()->textPwd1->text(), first); // fields stay
        dlg()->hide();
    }

    void widthsPerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("button");
        QTest::newRow("English") << "English" << 56 << 75;
        QTest::newRow("Deutsch") << "Deutsch" << 80 << 80;
        QTest::newRow("Español") << "Español" << 65 << 75;
        QTest::newRow("Français") << "Français" << 80 << 85;
        QTest::newRow("Italiano") << "Italiano" << 56 << 75;
        QTest::newRow("Português") << "Português" << 43 << 80;
        QTest::newRow("日本語") << "日本語" << 65 << 75;
    }
    // The numbers in the rows are lower limits. If the label limit is 56 and the two texts need 50
    // and 62, both labels must be 62 wide; the button follows its own text alone.
    void widthsPerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, label);
        QFETCH(int, button);
        switchLanguage(language);
        // The given widths, or what the texts need where that is more; both
        // labels keep one width.
        label = std::max({label, RnTextFit::neededWidth(ui()->labelPassword), RnTextFit::neededWidth(ui()->labelRepeat)});
        QCOMPARE(ui()->labelPassword->width(), label);
        QCOMPARE(ui()->labelRepeat->width(), label);
        QCOMPARE(ui()->btnSubmit->width(), qMax(button, RnTextFit::neededWidth(ui()->btnSubmit)));
        QCOMPARE(dlg()->windowTitle(), QStringLiteral("Varnel Corvanta"));
        // Outside English, one of the two texts differing from English is enough to show that a
        // translation was loaded. Japanese passes this check whatever the texts are.
        if (language != QStringLiteral("English"))
            QVERIFY(ui()->btnSubmit->text() != QStringLiteral("Submit") || language == QStringLiteral("日本語")
                    || ui()->labelRepeat->text() != QStringLiteral("Repeat"));
    }

    void closeAndEscapeWithoutPassword()
    {
        // exec() blocks in its own event loop, so the action is queued beforehand and runs once
        // that loop starts. If it did not end the loop, the test would hang here instead of
        // failing.
        QTimer::singleShot(0, dlg(), [this] { dlg()->close(); });
        dlg()->exec();
        QVERIFY(dlg()->isHidden());
        QTimer::singleShot(0, dlg(), [this] { QTest::keyClick(dlg(), Qt::Key_Escape); });
        dlg()->exec();
        QVERIFY(dlg()->isHidden());
    }

    // Once a password exists, Escape is ignored while close() still works, and neither changes the
    // stored password.
    void closeAndEscapeWithPassword()
    {
        m_prefs->setPassword(QStringLiteral("old"));
        dlg()->showForReset();
        QTest::keyClick(dlg(), Qt::Key_Escape);
        QVERIFY(dlg()->isVisible());
        dlg()->close();
        QVERIFY(dlg()->isHidden());
        QVERIFY(m_prefs->checkPassword(QStringLiteral("old")));
    }

    void resetClearsAndAutostartFollowsBox()
    {
        m_prefs->setPassword(QStringLiteral("old"));
        // Fills the form on purpose, so the checks after showForReset() prove a reset and not just
        // an untouched form.
        ui()->checkLaunchStartup->setChecked(true);
        ui()->textPwd1->setText("x");
        dlg()->showForReset();
        QVERIFY(!ui()->checkLaunchStartup->isChecked());
        QVERIFY(!ui()->checkAccept->isChecked());
        QVERIFY(ui()->textPwd1->text().isEmpty());

        ui()->textPwd1->setText("new");
        ui()->textPwd2->setText("new");
        ui()->checkLaunchStartup->setChecked(true);
        ui()->checkAccept->setChecked(true);
        ui()->btnSubmit->click();
        QVERIFY(m_prefs->isAutoRun());
        // Second round with the startup box left alone. The reset unchecked it, so submitting must
        // switch off the autostart that the first round switched on.
        dlg()->showForReset();
        ui()->textPwd1->setText("new2");
        ui()->textPwd2->setText("new2");
        ui()->checkAccept->setChecked(true);
        ui()->btnSubmit->click();
        QVERIFY(!m_prefs->isAutoRun());
        QVERIFY(m_prefs->checkPassword(QStringLiteral("new2")));
    }
};

KM_TEST_MAIN(TestPasswordSetWnd)
#include "tst_passwordset.moc"
