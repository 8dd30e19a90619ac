#ifndef VSCRIPTCONTEXTINFO_H
#define VSCRIPTCONTEXTINFO_H

/// \class VScriptContextInfo vscriptcontextinfo.h
///
/// VScriptContextInfo: a detached, copyable snapshot of where a context's frame stands (script,
/// file, line, function and its parameters), taken when it is constructed. Copies share one
/// record. A null info (the default, or one made from a null context) answers the defaults: -1 for
/// ids, lines and the meta index, null strings, an empty parameter list, NativeFunctionType.

#include "vscriptglobal.h"

#include <vstring.h>
#include <vstringlist.h>

class VDataStream;
class VScriptContext;
class VScriptContextInfoPrivate;

class VSCRIPT_EXPORT VScriptContextInfo {
public:
    /// What runs in the frame: a script function, a host object's method, a host object's
    /// property accessor, or anything else (a host function, a program's top level).
    enum FunctionKind {
        ScriptFunctionType = 0,
        HostMethodType = 1,
        HostPropertyType = 2,
        NativeFunctionType = 3
    };

    /// The null info.
    VScriptContextInfo();
    /// A snapshot of `context` as its frame stands now; the null info for a null context.
    explicit VScriptContextInfo(const VScriptContext *context);
    ///@{
    /// Another handle to the same snapshot.
    VScriptContextInfo(const VScriptContextInfo &other);
    VScriptContextInfo &operator=(const VScriptContextInfo &other);
    ///@}
    ~VScriptContextInfo();

    /// True for the default info and for one made from a null context.
    bool isNull() const;

    /// The id of the text the frame runs (as the agent's notifications give it); -1 in a host
    /// function.
    qint64 scriptId() const;
    /// The file name the text was evaluated with.
    VString fileName() const;
    /// The line the frame stands at; -1 when none is known.
    int lineNumber() const;
    /// Never known: always -1.
    int columnNumber() const;
    /// The name of the function running in the frame; the null string when it has none (a
    /// program's top level, an anonymous function).
    VString functionName() const;
    /// What kind of function runs in the frame.
    FunctionKind functionType() const;
    /// The declared parameter names of a script function or a host method.
    VStringList functionParameterNames() const;
    ///@{
    /// The lines a script function's text starts and ends at; -1 for other frames.
    int functionStartLineNumber() const;
    int functionEndLineNumber() const;
    ///@}
    /// The index, in its class's meta-object, of the host method or property running in the
    /// frame; -1 for other frames.
    int functionMetaIndex() const;

    ///@{
    /// Equal when every field is; a null info equals only a null info.
    bool operator==(const VScriptContextInfo &other) const;
    bool operator!=(const VScriptContextInfo &other) const { return !(*this == other); }
    ///@}

private:
    VScriptContextInfoPrivate *d_ptr;

    friend VSCRIPT_EXPORT VDataStream &operator<<(VDataStream &, const VScriptContextInfo &);
    friend VSCRIPT_EXPORT VDataStream &operator>>(VDataStream &, VScriptContextInfo &);
};

/// Script id, line, column, function type, start line, end line, meta index (64 and 32-bit
/// integers), then the file name, the function name and the parameter names (a 32-bit count and
/// the strings). Reading stops early at the end of the stream.
/// \relates VScriptContextInfo
VSCRIPT_EXPORT VDataStream &operator<<(VDataStream &stream, const VScriptContextInfo &info);
/// Reads an info in the form operator<<() writes into `info`, which is then not null.
/// \relates VScriptContextInfo
VSCRIPT_EXPORT VDataStream &operator>>(VDataStream &stream, VScriptContextInfo &info);

#endif // VSCRIPTCONTEXTINFO_H
