#include "KmDialogScript.h"
#include "KmRecoveryCode.h"
#include "KmTestEnv.h"

#include "RnAppMgr.h"
#include "RnForgetWndCtr.h"
#include "RnLanguageMgr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPasswordSetWndCtr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnResetCodeMgr.h"
#include "RnUserDataMgr.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// T defaults to QWidget, which is enough where just the size matters. A wrong name ends the whole
// run through qFatal(), so callers use the result without a null test.
template <typename T = QWidget>
T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

// Takes the place of the mail program. QDesktopServices calls its handler by slot name, so this
// has to be a QObject whose slot open() takes a QUrl.
class MailCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// The forgot-password dialog: the recovery code, then the set-password
// dialog's reset form.
class TestForget : public QObject
{
    Q_OBJECT

    const QByteArray key = QByteArrayLiteral("key for the dialog tests");
    RnPreferences *prefs = nullptr;
    RnForgetWndCtr *dlg() { return RnForgetWndCtr::instance(); }
    QLineEdit *codeField() { return child<QLineEdit>(dlg(), "textCode"); }

    // Types the code and presses Reset; answers the boxes that came up.
    QStringList tryCode(const QString &code)
    {
        // Must exist before the click, as it answers the boxes which that click raises.
        KmDialogScript boxes;
        codeField()->setText(code);
        QTest::mouseClick(child<QPushButton>(dlg(), "btnReset"), Qt::LeftButton);
        // A box with another title, icon or parent replaces the whole result, so the caller's
        // comparison fails. An accepted code raises no box and yields an empty list.
        for (const auto &r : boxes.requests()) {
            if (r.title != QLatin1String("Warning") || r.icon != QMessageBox::Critical || r.parent != dlg())
                return {QStringLiteral("unexpected box")};
        }
        return boxes.messages();
    }

private slots:
    void initTestCase()
    {
        RnAppMgr::instance();
        // A code kept as used in the stored data would be refused, so the store is emptied before
        // any code is tried.
        RnUserDataMgr::instance().clearAll();
        RnResetCodeMgr::instance().setRecoveryKey(key);
        prefs = new RnPreferences(false);
        prefs->setPassword(QStringLiteral("old password"));
        RnPasswordSetWndCtr::instance()->setPreferences(prefs);
    }

    void cleanupTestCase()
    {
        // The dialog was given this pointer, so it is detached before the preferences are deleted.
        RnPasswordSetWndCtr::instance()->setPreferences(nullptr);
        delete prefs;
    }

    void init()
    {
        switchLanguage(QStringLiteral("English"));
        dlg()->showForgetWindow();
    }

    void cleanup()
    {
        dlg()->hide();
        // An accepted code opens the set-password dialog, which must not stay visible for the next
        // test.
        RnPasswordSetWndCtr::instance()->hide();
    }

    void form()
    {
        QCOMPARE(dlg()->objectName(), QStringLiteral("RnForgetWndCtrClass"));
        QCOMPARE(dlg()->windowTitle(), QStringLiteral("Forgot Password"));
        QVERIFY(!dlg()->isModal());
        QVERIFY(child<QPushButton>(dlg(), "btnReset")->isDefault());
        QVERIFY(!child<QPushButton>(dlg(), "btnCancel")->autoDefault());
        const QString text = child<QLabel>(dlg(), "label")->text();
        QVERIFY(text.contains(QStringLiteral("<a href=\"mailto:") + RnProductInfo::supportMailAddress() + QStringLiteral("\">")));
        QVERIFY(text.endsWith(QStringLiteral(" , then you will get a one-time secret code.")));
    }

    void sizes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("resetWidth");
        QTest::addColumn<int>("cancelWidth");
        QTest::newRow("English") << QStringLiteral("English") << QSize(385, 138) << 75 << 75;
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch") << QSize(520, 138) << 90 << 85;
        QTest::newRow("Español") << QStringLiteral("Español") << QSize(435, 138) << 85 << 75;
        QTest::newRow("Français") << QStringLiteral("Français") << QSize(500, 138) << 85 << 75;
        QTest::newRow("Italiano") << QStringLiteral("Italiano") << QSize(395, 138) << 75 << 75;
        QTest::newRow("Português") << QStringLiteral("Português") << QSize(430, 138) << 85 << 75;
        QTest::newRow("日本語") << QStringLiteral("日本語") << QSize(485, 138) << 75 << 75;
    }

    void sizes()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, resetWidth);
        QFETCH(int, cancelWidth);
        switchLanguage(language);
        // The given sizes are the least; a text that does not fit grows its widget.
        QVERIFY(dlg()->width() >= size.width());
        QVERIFY(dlg()->height() >= size.height());
        // Equal limits fix the dialog's size, even where a long text has made it larger than the
        // table says.
        QCOMPARE(dlg()->minimumSize(), dlg()->maximumSize());
        QVERIFY(child(dlg(), "btnReset")->width() >= resetWidth);
        QVERIFY(child(dlg(), "btnCancel")->width() >= cancelWidth);
        QVERIFY(child<QLabel>(dlg(), "label")->text().contains(RnProductInfo::supportMailAddress()));
    }

    void refusedCodes_data()
    {
        QTest::addColumn<QString>("code");
        // A valid code has 29 characters, as the first two rows show by missing it by one. The
        // blank and lower-case rows have the right length, so they are refused only if the content
        // is checked too.
        const QString good = KmTest::recoveryCode(key, "AAAAAAAAAAAA");
        QTest::newRow("28 characters") << good.left(28);
        QTest::newRow("30 characters") << good + QLatin1Char('A');
        QTest::newRow("trailing blank") << good.left(28) + QLatin1Char(' ');
        QTest::newRow("lower case") << good.toLower();
        QTest::newRow("other key") << KmTest::recoveryCode("not the key");
        QTest::newRow("empty") << QString();
    }

    void refusedCodes()
    {
        QFETCH(QString, code);
        // A refused code must not be stored as used; the list is compared again at the end.
        const QStringList usedBefore = RnResetCodeMgr::instance().codes();
        QCOMPARE(tryCode(code), QStringList{QStringLiteral("Incorrect secret code!")});
        QVERIFY(dlg()->isVisible());
        QCOMPARE(codeField()->text(), code);
        QVERIFY(RnPasswordSetWndCtr::instance()->isHidden());
        QCOMPARE(RnResetCodeMgr::instance().codes(), usedBefore);
    }

    void forgetThroughResetToNewPassword()
    {
        // From the prompt's Forget button.
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        prompt->setPreferences(prefs);
        QList<bool> answers;
        // The callback writes to a local list, so an answer must come while this test runs. The
        // list stays empty during the reset and gets a single true once the new password is
        // entered.
        prompt->showForApp(QUrl::fromLocalFile(QStringLiteral("/usr/bin/game")), nullptr,
                           [&answers](bool ok) { answers << ok; });
        // init() has already shown the dialog; without hiding it, the next check would pass even
        // if Forget did nothing.
        dlg()->hide();
        QTest::mouseClick(child<QPushButton>(prompt, "btnForget"), Qt::LeftButton);
        QVERIFY(dlg()->isVisible());
        QVERIFY(codeField()->text().isEmpty());

        const QString code = KmTest::recoveryCode(key, "0000000000C1");
        QCOMPARE(tryCode(code), QStringList());
        QVERIFY(dlg()->isHidden());
        QVERIFY(codeField()->text().isEmpty());
        QVERIFY(RnResetCodeMgr::instance().containsCode(code));
        // The newest code sits last in the stored array: with one code in use the index is 0.
        QCOMPARE(RnUserDataMgr::instance().stringValue(
                     RnUserDataMgr::arrayValueName(QStringLiteral("codeArray"), int(RnResetCodeMgr::instance().codes().size()) - 1)),
                 code);
        RnPasswordSetWndCtr *set = RnPasswordSetWndCtr::instance();
        QVERIFY(set->isVisible());
        QVERIFY(child<QLineEdit>(set, "textPwd1")->text().isEmpty());
        // Until a new one is set, the old password holds.
        QVERIFY(prefs->checkPassword(QStringLiteral("old password")));
        QVERIFY(answers.isEmpty());

        child<QLineEdit>(set, "textPwd1")->setText(QStringLiteral("new password"));
        child<QLineEdit>(set, "textPwd2")->setText(QStringLiteral("new password"));
        child<QCheckBox>(set, "checkAccept")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(set, "btnSubmit"), Qt::LeftButton);
        QVERIFY(set->isHidden());
        QVERIFY(!prefs->checkPassword(QStringLiteral("old password")));

        // The new password opens the prompt.
        child<QLineEdit>(prompt, "textPassword")->setText(QStringLiteral("new password"));
        QTest::mouseClick(child<QPushButton>(prompt, "btnOK"), Qt::LeftButton);
        QCOMPARE(answers, QList<bool>{true});
        QVERIFY(prompt->isHidden());

        // The same code works only once.
        dlg()->showForgetWindow();
        QCOMPARE(tryCode(code), QStringList{QStringLiteral("Incorrect secret code!")});
        QVERIFY(set->isHidden());
        // The refused second try must not add the code again.
        QCOMPARE(RnResetCodeMgr::instance().codes().count(code), 1);
    }

    void hidingForgetsTheCode_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("close button") << QStringLiteral("close");
    }

    void hidingForgetsTheCode()
    {
        QFETCH(QString, how);
        // The field is checked once while the dialog is hidden and once after it is shown again,
        // so the clearing must come with the hiding and still hold on reopening.
        codeField()->setText(QStringLiteral("typed code"));
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(child<QPushButton>(dlg(), "btnCancel"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(dlg(), Qt::Key_Escape);
        else
            dlg()->close();
        QVERIFY(dlg()->isHidden());
        QVERIFY(codeField()->text().isEmpty());
        dlg()->showForgetWindow();
        QVERIFY(dlg()->isVisible());
        QVERIFY(codeField()->text().isEmpty());
    }

    void mailLink()
    {
        MailCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
        // The argument is no address: the mail address has to come from RnProductInfo, not from
        // the signal.
        emit child<QLabel>(dlg(), "label")->linkActivated(QStringLiteral("anything"));
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the handler pointing at a destroyed local object.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:") + RnProductInfo::supportMailAddress())});
    }
};

KM_TEST_MAIN(TestForget)
#include "tst_forget.moc"
