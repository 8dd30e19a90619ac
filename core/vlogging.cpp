/*
 * Formats printf-style messages and passes them to one process-wide handler. Each logger method
 * wraps its variable arguments and calls dispatch(), which builds the text, loads the current
 * handler and runs it in the calling thread. The handler pointer is the only shared state, and it
 * is never null.
 */
#include "vlogging.h"

#include "vbytearray.h"
#include "vstring.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void defaultMessageHandler(VMsgType type, const VMessageLogContext &, const VString &message)
{
    const VByteArray text = message.toLocal8Bit();
    const char *prefix = "";
    switch (type) {
    case VWarningMsg:
        prefix = "Warning: ";
        break;
    case VCriticalMsg:
        prefix = "Critical: ";
        break;
    case VFatalMsg:
        prefix = "Fatal: ";
        break;
    case VDebugMsg:
    case VInfoMsg:
        break;
    }
    // The precision passes the length explicitly, so the text needs no terminating zero.
    std::fprintf(stderr, "%s%.*s\n", prefix, text.size(), text.constData());
    // Pushes the text out before fatal() goes on to abort(), which need not flush streams.
    std::fflush(stderr);
}

// The handler is read without a lock so that a handler may itself log.
std::atomic<VMessageHandler> currentHandler{&defaultMessageHandler};

VString formatMessage(const char *format, va_list arguments)
{
    if (!format)
        return VString();
    char stackBuffer[512];
    va_list copy;
    // The first pass uses up its argument list, so it works on a copy and leaves the original for
    // a possible second pass.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (length < 0)
        return VString();
    // The length excludes the terminating zero: 511 still fits the 512-byte buffer, while 512
    // needs a heap buffer of 513.
    if (size_t(length) < sizeof stackBuffer)
        return VString::fromUtf8(stackBuffer, length);
    std::vector<char> heapBuffer(size_t(length) + 1);
    std::vsnprintf(heapBuffer.data(), heapBuffer.size(), format, arguments);
    return VString::fromUtf8(heapBuffer.data(), length);
}

void dispatch(VMsgType type, const VMessageLogContext &context, const char *format, va_list arguments)
{
    const VString message = formatMessage(format, arguments);
    // Loaded once, so a handler installed by another thread meanwhile takes effect from a later
    // message.
    VMessageHandler handler = currentHandler.load();
    handler(type, context, message);
}

} // namespace

VMessageHandler vInstallMessageHandler(VMessageHandler handler)
{
    // Null is replaced before the exchange, so dispatch() can call the pointer unchecked. The
    // first call answers the default handler, which can be passed back later to restore it.
    VMessageHandler previous = currentHandler.exchange(handler ? handler : &defaultMessageHandler);
    return previous;
}

VMessageLogger::VMessageLogger(const char *file, int line, const char *function, const char *category)
    : m_context{file, line, function, category ? category : "default"}
{
}

void VMessageLogger::debug(const char *format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    dispatch(VDebugMsg, m_context, format, arguments);
    va_end(arguments);
}

void VMessageLogger::warning(const char *format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    dispatch(VWarningMsg, m_context, format, arguments);
    va_end(arguments);
}

void VMessageLogger::critical(const char *format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    dispatch(VCriticalMsg, m_context, format, arguments);
    va_end(arguments);
}

void VMessageLogger::fatal(const char *format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    dispatch(VFatalMsg, m_context, format, arguments);
    va_end(arguments);
    // Reached when the handler returns; leaving a [[noreturn]] function normally would be
    // undefined behaviour.
    std::abort();
}
