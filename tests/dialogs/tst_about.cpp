/*
 * Drives the single dialog that RnAboutCtr::instance() returns and checks its size, button width
 * and texts per language, how it closes, and where its button leads. Since all tests share that
 * instance and the language set last, each one switches to the language it needs before it checks
 * anything. The widgets are read straight from the dialog's ui member.
 */
#include "RnAboutCtr.h"
#include "RnLanguageMgr.h"
#include "RnProductInfo.h"
#include "KmTestEnv.h"
#include "KmUrlCatcher.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

#include "ui_RnAboutCtr.h"

static void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    // Delivers queued LanguageChange events to every receiver at once; otherwise a check right
    // after the switch could still meet the old texts and sizes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

class TestAboutCtr : public QObject
{
    Q_OBJECT
    RnAboutCtr *dlg() { return RnAboutCtr::instance(); }
    Ui::RnAboutCtrClass *ui() { return dlg()->ui; }

private slots:
    void sizes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("button");
        QTest::newRow("English") << "English" << QSize(335, 245) << 100;
        QTest::newRow("Deutsch") << "Deutsch" << QSize(350, 245) << 100;
        QTest::newRow("Español") << "Español" << QSize(400, 245) << 130;
        QTest::newRow("Français") << "Français" << QSize(335, 245) << 150;
        QTest::newRow("Italiano") << "Italiano" << QSize(335, 245) << 160;
        QTest::newRow("Português") << "Português" << QSize(380, 245) << 140;
        QTest::newRow("日本語") << "日本語" << QSize(335, 245) << 100;
    }
    void sizes()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, button);
        dlg()->show();
        switchLanguage(language);
        QCOMPARE(dlg()->size(), size);
        QCOMPARE(ui()->btnMoreInfo->width(), button);
        // The leading blank is part of the check: "13.8.1" would not pass. The word before it
        // depends on the language.
        QVERIFY(ui()->labelVersion->text().endsWith(QStringLiteral(" 3.8.1")));
        if (language == QStringLiteral("English")) {
            QCOMPARE(ui()->labelVersion->text(), QStringLiteral("Version 3.8.1"));
            QCOMPARE(dlg()->windowTitle(), QStringLiteral("About"));
            QCOMPARE(ui()->btnMoreInfo->text(), QStringLiteral("More Info..."));
        } else {
            // The translation itself is not fixed here, only that the English text is gone.
            QVERIFY(ui()->btnMoreInfo->text() != QStringLiteral("More Info..."));
        }
    }

    void closeHidesSameInstance()
    {
        switchLanguage(QStringLiteral("English"));
        RnAboutCtr *first = dlg();
        first->show();
        first->close();
        QVERIFY(first->isHidden());
        // Shown again so that Escape is tried on an open dialog, not on the one close() just hid.
        first->show();
        QTest::keyClick(first, Qt::Key_Escape);
        QVERIFY(first->isHidden());
        QCOMPARE(RnAboutCtr::instance(), first);
        QCOMPARE(first->objectName(), QStringLiteral("RnAboutCtrClass"));
    }

    void moreInfoOpensProductPage()
    {
        KmUrlCatcher catcher;
        switchLanguage(QStringLiteral("Italiano"));
        ui()->btnMoreInfo->click();
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls[0], QUrl(RnProductInfo::instance().productPageUrl()));
    }
};

KM_TEST_MAIN(TestAboutCtr)
#include "tst_about.moc"
