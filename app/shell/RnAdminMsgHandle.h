#pragma once

#include "RnAdminCommands.h"

#include <QObject>

#include <string>

// The elevated helper command: "RnAdminMsg <command> <value>" after the
// program path. The elevated copy performs the one policy write and ends.
class RnAdminMsgHandle : public QObject, public RnAdminCommands
{
    Q_OBJECT
public:
    RnAdminMsgHandle(int argc, char **argv, QObject *parent = nullptr);

    // True for every command line that carries the marker and a command,
    // also one whose numbers do not parse (it then writes nothing).
    bool isAdminMessage() const;
    void handleAdminMessage();

    int type() const { return m_type; }
    int value() const { return m_value; }
    bool isMalformed() const { return m_malformed; }

    // A decimal int: optional leading blanks and sign, digits, nothing after,
    // inside the int range.
    static bool parseNumber(const char *text, int *out);

private:
    int m_type = NoCommand;
    int m_value = 0;
    bool m_malformed = false;
};

// "RnAdminMsg <type> <value>".
std::string adminCommandLine(int type, int value);

// Starts our own executable elevated with the command line as its arguments;
// only a well-formed command line of numbers is passed on.
bool startAdminProcess(const std::string &commandLine);
