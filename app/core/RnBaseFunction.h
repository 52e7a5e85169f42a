#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>

#include <cstdio>
#include <functional>
#include <mutex>

// Runs function objects on the GUI thread, whichever thread posts them; the
// host also keeps its run log here.
class RnBaseFunction : public QObject
{
    Q_OBJECT

public:
    static RnBaseFunction *instance();
    ~RnBaseFunction() override;

    // On the GUI thread the function has run when this returns; from any
    // other thread it runs later on the GUI thread, in posting order.
    void runInMainThread(std::function<void(void)> function);

    // Empties the folder when it holds more than 100 plain files. The log
    // file in use (and the run log) is kept; sub-folders are never touched.
    static void cleanLogFolder(const QString &folder);

    // Writes "text1 text2 number" to the run log when one is open (only the
    // host opens one). The main program logs through IKmLogConfig::Printf.
    void logMessage(const QString &text1, const QString &text2, int number);

    // A modal, self-deleting message box without parent; returns its result.
    static int execMessageBox(const QString &title, const QString &text, QMessageBox::Icon icon,
                              QMessageBox::StandardButtons buttons);

    // Run log of the host: the first path opened wins; writeLog writes the
    // prefix, at most 1024 bytes of the text and an optional line feed.
    void openLogFile(const QString &path);
    void writeLog(const QString &text, const QString &prefix, bool lineEnd);
    bool hasLogFile() const;
    QString logFilePath() const;

signals:
    void baseFunctionSignals(std::function<void(void)> function);

public slots:
    void baseFunctionSlots(std::function<void(void)> function);

private:
    RnBaseFunction();

    mutable std::mutex m_logMutex;
    FILE *m_logFile = nullptr;
    QString m_logPath;
};

// Starts a command line (program and arguments, no shell) detached.
bool runProgram(const QString &commandLine);
