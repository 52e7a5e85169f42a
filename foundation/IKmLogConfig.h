#pragma once

#include <QtGlobal>

#include <functional>
#include <string>

// The process log: one line per Printf call (line breaks inside the text
// become spaces), thread-safe. Each line is
// appended with open-append-close, so a log folder cleaned while the program
// runs loses nothing. Before InitializeLogConfig the lines go to standard
// error only.
class IKmLogConfig
{
public:
    // folderUtf8: the log folder (created when missing). The flag is kept for
    // callers that pass it; it has no effect.
    static void InitializeLogConfig(const std::string &folderUtf8, bool flag);

    // printf-style; the result is one log line (a trailing newline is dropped).
    static void Printf(const char *format, ...) __attribute__((format(printf, 1, 2)));

    // Sends every Qt message of the process (qDebug to qFatal, the program's,
    // the libraries' and Qt's own) to Printf, one line each, marked with its
    // level and category. Returns the handler it replaced.
    static QtMessageHandler InstallQtMessageHandler();

    // Path of the current log file as 8-bit text; empty before initialisation.
    static std::string GetLogPathFile();

    // Tests: every line (without time stamp) also goes to the sink; an empty
    // function removes it.
    using Sink = std::function<void(const std::string &line)>;
    static void SetSink(Sink sink);

    // Tests: put the configuration back to "not initialised".
    static void ResetForTests();
};
