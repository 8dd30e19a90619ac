#ifndef VLOGGING_H
#define VLOGGING_H

// The message logger. Every message of the library and its hosts leaves through one installable
// handler, so that hosts and tests can capture the exact texts. A format is always a literal
// (checked as printf-style); text that comes from users travels as an argument, never as the format.
// fatal() hands its message to the handler and then aborts the process: it never returns, even when
// the handler does.

#include <vglobal.h>

class VString;

enum VMsgType { VDebugMsg, VWarningMsg, VCriticalMsg, VFatalMsg, VInfoMsg };

// Where a message was raised. The pointers refer to string literals (__FILE__, __PRETTY_FUNCTION__)
// or to text that outlives the call of the handler.
struct VMessageLogContext {
    const char *file;
    int line;
    const char *function;
    const char *category;
};

typedef void (*VMessageHandler)(VMsgType type, const VMessageLogContext &context, const VString &message);

// Installs `handler` for every thread and answers the previous one. A null handler restores the
// default handler, which writes the message and a newline to standard error (warnings prefixed with
// "Warning: ", fatal messages with "Fatal: ").
V_CORE_EXPORT VMessageHandler vInstallMessageHandler(VMessageHandler handler);

class V_CORE_EXPORT VMessageLogger {
public:
    VMessageLogger(const char *file, int line, const char *function, const char *category = "default");

    void debug(const char *format, ...) const __attribute__((format(printf, 2, 3)));
    void warning(const char *format, ...) const __attribute__((format(printf, 2, 3)));
    void critical(const char *format, ...) const __attribute__((format(printf, 2, 3)));
    [[noreturn]] void fatal(const char *format, ...) const __attribute__((format(printf, 2, 3)));

    const VMessageLogContext &context() const { return m_context; }

private:
    VMessageLogContext m_context;
};

#define vDebug VMessageLogger(__FILE__, __LINE__, __PRETTY_FUNCTION__).debug
#define vWarning VMessageLogger(__FILE__, __LINE__, __PRETTY_FUNCTION__).warning
#define vCritical VMessageLogger(__FILE__, __LINE__, __PRETTY_FUNCTION__).critical
#define vFatal VMessageLogger(__FILE__, __LINE__, __PRETTY_FUNCTION__).fatal

#endif // VLOGGING_H
