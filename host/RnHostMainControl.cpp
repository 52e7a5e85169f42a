/*
 * Carries the conversation between one browser extension and the main program. A reader thread
 * takes frames from standard input and posts them to the main thread, where messageHandle answers;
 * mailbox callbacks bring the main program's changes. Those changes are held back until the
 * extension has asked for the full answer once. The preferences are cached together with their
 * file's stamp and loaded again when it differs. At the end hostRun clears the connected marks and
 * posts finish(), which stops the poller, joins the reader and exits.
 */
#include "RnHostMainControl.h"

#include "RnAllInfoWriter.h"
#include "RnBaseFunction.h"
#include "RnHostAnswers.h"
#include "RnHostClock.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSharedMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <chrono>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace {

const char *const kHostMailboxKey = "RnChromeHostApp";
const int kHostMailboxSize = 4096;

// An empty id would be contained in every text and so match the first browser tested, hence the
// check.
bool containsId(const QString &text, const QString &id)
{
    return !id.isEmpty() && text.contains(id, Qt::CaseSensitive);
}

const char *browserLogLine(int type)
{
    switch (type) {
    case RnHostBrowserChrome: return "browser Chrome";
    case RnHostBrowserEdge: return "browser Edge";
    case RnHostBrowserFirefox: return "browser FireFox";
    case RnHostBrowserOpera: return "browser Opera";
    case RnHostBrowserBrave: return "browser Brave";
    default: return nullptr;
    }
}

void writeConnectedMark(int type, bool value)
{
        switch (type) {
    case RnHostBrowserChrome: RnProductInfo::setChromeConnected(value); break;
    case RnHostBrowserEdge: RnProductInfo::setEdgeConnected(value); break;
    case RnHostBrowserFirefox: RnProductInfo::setFirefoxConnected(value); break;
    case RnHostBrowserOpera: RnProductInfo::setOperaConnected(value); break;
    case RnHostBrowserBrave: RnProductInfo::setBraveConnected(value); break;
    default: break;
    }
}

} // namespace

// Chrome is both a match and the fallback, so this result can also mean an unknown caller. That is
// why messageHandle still lets a Chrome-type host be identified as Brave, which is never returned
// here.
int browserTypeFromArgument(const QString &argument)
{
        QString text = argument;
    // Firefox may hand over a link named after the host; the resolved path
    // names the manifest.
    const QFileInfo file(argument);
    if (!argument.isEmpty() && file.exists()) {
        const QString target = file.canonicalFilePath();
        // Both names are searched; the line break keeps an id from matching across the point where
        // they join.
        if (!target.isEmpty())
            text = argument + QLatin1Char('\n') + target;
    }
    if (containsId(text, RnProductInfo::chromeExtensionId()))
        return RnHostBrowserChrome;
    if (containsId(text, RnProductInfo::edgeExtensionId()))
        return RnHostBrowserEdge;
    if (containsId(text, RnProductInfo::operaExtensionId()))
        return RnHostBrowserOpera;
    if (text.contains(QLatin1String("RnChromeHost_Firefox.json")))
        return RnHostBrowserFirefox;
    return RnHostBrowserChrome;
}

RnHostMainControl *RnHostMainControl::instance()
{
    static RnHostMainControl control;
    return &control;
}

RnHostMainControl::RnHostMainControl(QObject *parent)
    : QObject(parent),
      m_clock(hostClock()),
      m_mailbox(QString::fromLatin1(kHostMailboxKey), kHostMailboxSize),
      m_channel(STDIN_FILENO, STDOUT_FILENO)
{
    m_debugWindow.showInfo(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    connect(&m_debugWindow, SIGNAL(sendMessage(QString)), this, SLOT(sendMessage(QString)));

    if (m_channel.protectStandardOutput())
        m_debugWindow.showInfo(QStringLiteral("success set mode"));
    else
        m_debugWindow.showInfo(QStringLiteral("error set mode"));

    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    QCoreApplication::setApplicationName(RnProductInfo::productName());

    connect(&RnProductInfo::instance(), SIGNAL(appRuningChange()), this, SLOT(appRuningChange()));

    // The listeners and the clock are set before the first read, so nothing that read reports is
    // lost. It sends no answer to the browser, because m_infoRequested is still false and
    // shareMessageRecv returns at once.
    m_mailbox.setRunningListener([](bool running) { RnProductInfo::instance().setAppRunning(running); });
    m_mailbox.setMissedListener([this](int type) { missedMessages(type); });
    m_mailbox.setClock(&m_clock);
    const auto listener = [this](const RnSharedMessage &msg) { shareMessageRecv(msg); };
    // One read now, so the first answer already knows whether the main
    // program runs; the poller then delivers only newer messages.
    m_mailbox.readMessage(listener);
    m_mailbox.startReadListen(listener);
}

RnHostMainControl::~RnHostMainControl()
{
    // The poller and the reader both use members of this object, so they end before the
    // preferences are deleted. After finish() the reader is already joined and joinable() is
    // false.
    m_mailbox.stopReadListen();
    if (m_reader.joinable())
        m_reader.join();
    delete m_preferences;
    m_preferences = nullptr;
}

void RnHostMainControl::post(std::function<void()> function)
{
    RnBaseFunction::instance()->runInMainThread(std::move(function));
}

void RnHostMainControl::postInfo(const QString &text)
{
    post([this, text]() { m_debugWindow.showInfo(text); });
}

void RnHostMainControl::setBrowserType(int type)
{
    m_browserType.store(type);
    if (const char *line = browserLogLine(type))
        m_debugWindow.showInfo(QString::fromLatin1(line));
}

void RnHostMainControl::startHost()
{
    try {
        m_reader = std::thread([this]() {
            postInfo(QStringLiteral("startHost"));
            hostRun();
        });
    } catch (const std::system_error &) {
        m_debugWindow.showInfo(QStringLiteral("cannot start the reader thread"));
        // std::exit destroys static objects, this controller among them, so the poller is stopped
        // first.
        m_mailbox.stopReadListen();
        std::exit(1);
    }
}

QByteArray RnHostMainControl::readNativeMessage()
{
    return m_channel.readFrame([this](std::int64_t size) {
        postInfo(QStringLiteral("message of %1 bytes skipped").arg(size));
    });
}

void RnHostMainControl::hostRun()
{
    postInfo(QStringLiteral("start listeing"));
    bool receivedAny = false;
    for (;;) {
        const QByteArray message = readNativeMessage();
        postInfo(QString::fromUtf8(message));
        // An empty message is taken as the end of the input.
        if (message.isEmpty()) {
            postInfo(QStringLiteral("plug close"));
            // Nobody reads any more; requests already posted are answered first.
            post([this]() { m_channel.closeOutput(); });
            break;
        }
        receivedAny = true;
        // Chrome may be just the fallback, so its mark waits until messageHandle has identified
        // the browser. The other types are certain and are marked here, before the message is
        // posted.
        if (m_browserType.load() != RnHostBrowserChrome)
            setBrowserConnected(true);
        const QString text = QString::fromUtf8(message);
        post([this, text]() { m_debugWindow.showMessage(text); });
        // Messages are compared as undecoded JSON, so the quotes are part of the text. The prefix
        // is "@#" here and "#@" for the requests in messageHandle.
        if (message == "\"@#quit\"") {
            postInfo(QStringLiteral("plug command exit"));
            break;
        }
        if (message == "\"@#show\"")
            post([this]() { m_debugWindow.showWindow(); });
        else
            post([this, text]() { messageHandle(text); });
        // Limits the reader to about ten messages a second.
        m_clock.sleepFor("pause", std::chrono::milliseconds(100));
    }

    postInfo(QStringLiteral("will close..."));
    // The marks are cleared before the five seconds of waiting below, so the browser does not
    // count as connected during them. Without any message this run has set no mark.
    if (receivedAny)
        clearBrowserMarks();
    for (int i = 0; i < 5; ++i) {
        m_clock.sleepFor("close", std::chrono::seconds(1));
        postInfo(QString::number(3 - i));
    }
    // Posted because finish() joins the reader, and a thread cannot join itself.
    post([this]() { finish(); });
}

void RnHostMainControl::finish()
{
    // Nothing the poller or the reader uses may die under them.
    m_mailbox.stopReadListen();
    if (m_reader.joinable())
        m_reader.join();
    std::exit(0);
}

void RnHostMainControl::setBrowserConnected(bool value)
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    // The range check comes before the shift, since a negative or too large type would make the
    // shift undefined.
    const int type = m_browserType.load();
    if (type < RnHostBrowserChrome || type > RnHostBrowserBrave)
        return;
    if (value) {
        // From now on a request for the full answer no longer identifies the browser as Chrome.
        m_browserReported.store(true);
        // One run can set two marks: a full request first identifies Chrome (bit value 1), then
        // "#@Brave" sets 16. The mask is then 17, and clearBrowserMarks resets both types while
        // leaving alone marks this run never set.
        m_marksSet |= 1u << type;
    }
    writeConnectedMark(type, value);
}

void RnHostMainControl::clearBrowserMarks()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    for (int type = RnHostBrowserChrome; type <= RnHostBrowserBrave; ++type) {
        if (m_marksSet & (1u << type))
            writeConnectedMark(type, false);
    }
    m_marksSet = 0;
}

// type must be one that browserLogLine knows, as its result is used without a null test; the
// callers pass Chrome or Brave.
void RnHostMainControl::identifyBrowser(int type)
{
    RnBaseFunction::instance()->openLogFile(RnProductInfo::instance().runLogFilePath(
        type == RnHostBrowserBrave ? QStringLiteral("brave") : QStringLiteral("chrome")));
    m_browserType.store(type);
    m_debugWindow.showInfo(QString::fromLatin1(browserLogLine(type)));
    setBrowserConnected(true);
}

void RnHostMainControl::messageHandle(QString msg)
{
    if (msg == QLatin1String("\"#@getAllInfo\"")) {
        // For another type hostRun has already reported the browser before posting this message,
        // so it is not overwritten with Chrome.
        if (!m_browserReported.load())
            identifyBrowser(RnHostBrowserChrome);
        // Set before the answer is built, so that a mailbox change arriving meanwhile is forwarded
        // instead of dropped.
        m_infoRequested.store(true);
        // Held from the file check to the send, so no other thread can delete the preferences in
        // between. The mutex is recursive because the methods called here lock it again.
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        dropPreferencesIfFileChanged();
        preferences();
        sendAllInfoLocked();
    } else if (msg == QLatin1String("\"#@Chrome\"")) {
        if (m_browserType.load() == RnHostBrowserChrome)
            identifyBrowser(RnHostBrowserChrome);
    } else if (msg == QLatin1String("\"#@Brave\"")) {
        if (m_browserType.load() == RnHostBrowserChrome)
            identifyBrowser(RnHostBrowserBrave);
    }
}

// Loads on first use and keeps ownership. The pointer is good only until resetPreferences(), so a
// caller must hold m_stateLock for as long as it uses it.
RnPreferences *RnHostMainControl::preferences()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (!m_preferences) {
        const QString path = RnProductInfo::configFilePath();
        // Taken before the read: a file replaced meanwhile differs next time.
        m_preferencesStamp = KmPlatform::fileStamp(path);
        m_preferences = new RnPreferences(false);
        m_preferences->loadPreferencesFromFile(path);
    }
    return m_preferences;
}

void RnHostMainControl::dropPreferencesIfFileChanged()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (m_preferences && KmPlatform::fileStamp(RnProductInfo::configFilePath()) == m_preferencesStamp)
        return;
    resetPreferences();
}

void RnHostMainControl::resetPreferences()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    delete m_preferences;
    m_preferences = nullptr;
}

// The caller holds m_stateLock, which keeps the preferences alive while the bytes are written from
// them.
void RnHostMainControl::sendAllInfoLocked()
{
    sendMessageForByte(allInfoBytes(preferences()), "AllInfo answer");
}

void RnHostMainControl::missedMessages(int type)
{
    if (!m_infoRequested.load())
        return;
    postInfo(QStringLiteral("mailbox messages missed: AllInfo"));
    // A rules change answers with the full answer anyway.
    if (type == RnMessageDataChange)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    dropPreferencesIfFileChanged();
    preferences();
    sendAllInfoLocked();
}

// Sends from the cache without looking at the file; appRuningChange checks it beforehand.
void RnHostMainControl::getInfoMsgHandle()
{
    if (!m_infoRequested.load())
        return;
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    sendAllInfoLocked();
}

// The running flag affects most fields of the full answer, so the whole of it is sent again
// instead of a small change message.
void RnHostMainControl::appRuningChange()
{
    m_debugWindow.showInfo(RnProductInfo::instance().isAppRunning() ? QStringLiteral("Corvanta running")
                                                                     : QStringLiteral("Corvanta exit"));
    dropPreferencesIfFileChanged();
    getInfoMsgHandle();
}

void RnHostMainControl::sendMessage(QString message)
{
    // The text is wrapped in an array: hi is sent as ["hi"].
    sendMessageForByte(jsonToBytes(QJsonArray{message}));
}

void RnHostMainControl::sendMessageForByte(const QByteArray &text, const char *what)
{
    // A browser ends the connection on a larger message; the host keeps it,
    // so later changes still arrive.
    if (text.size() > RnBrowserMessageLimit) {
        postInfo(QStringLiteral("%1 of %2 bytes is over the browsers' 1 MB message limit; not sent")
                     .arg(QString::fromLatin1(what))
                     .arg(text.size()));
        return;
    }
    if (!m_channel.writeFrame(text))
        return;
    // The run log keeps at most 1024 bytes of a line; decode no more.
    const QString logged = QString::fromUtf8(text.left(1024));
    // Only the log copy is shortened, the frame went out whole. A character split at byte 1024
    // shows as a replacement character in the log.
    post([this, logged]() { m_debugWindow.showText(logged); });
}

void RnHostMainControl::shareMessageRecv(const RnSharedMessage &msg)
{
    if (!m_infoRequested.load())
        return;
    QString label;
    QByteArray bytes;
    switch (msg.messageType()) {
    // Sends the full answer under the lock and returns, bypassing the shared send at the end. The
    // braces limit the lock's scope, without which the later case labels could not jump past its
    // initialization.
    case RnMessageDataChange: {
        label = QStringLiteral("RnMessageDataChange");
        post([this, label]() { m_debugWindow.showText(QStringLiteral("Corvanta :") + label); });
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        dropPreferencesIfFileChanged();
        preferences();
        sendAllInfoLocked();
        return;
    }
    // This and the cases below send just the changed value, taken from the message itself, so they
    // need neither the preferences nor the state lock.
    case RnMessageEnableWebBlock:
        label = QStringLiteral("RnMessageEnableWebBlock");
        bytes = jsonToBytes(enableChangeJson(true));
        break;
    case RnMessageDisableWebBlock:
        label = QStringLiteral("RnMessageDisableWebBlock");
        bytes = jsonToBytes(enableChangeJson(false));
        break;
    case RnMessageOpenBlockAll:
        label = QStringLiteral("RnMessageOpenBlockAll");
        bytes = jsonToBytes(blockAllChangeJson(true));
        break;
    case RnMessageCloseBlockAll:
        label = QStringLiteral("RnMessageCloseBlockAll");
        bytes = jsonToBytes(blockAllChangeJson(false));
        break;
    case RnMessageRedirUrlChange:
        label = QStringLiteral("RnMessageRedirUrlChange:") + msg.payloadText();
        bytes = jsonToBytes(redirectChangeJson(msg.payloadText()));
        break;
    // Other message types are dropped without a log line.
    default:
        return;
    }
    post([this, label]() { m_debugWindow.showText(QStringLiteral("Corvanta :") + label); });
    sendMessageForByte(bytes);
}
