#ifndef VSCRIPTCONTEXTINFO_H
#define VSCRIPTCONTEXTINFO_H

// VScriptContextInfo: a detached, copyable snapshot of where a context's frame stands (script,
// file, line, function and its parameters), taken when it is constructed. Copies share one
// record. A null info (the default, or one made from a null context) answers the defaults: -1 for
// ids, lines and the meta index, null strings, an empty parameter list, NativeFunctionType.

#include "vscriptglobal.h"

#include <vstring.h>
#include <vstringlist.h>

class VDataStream;
class VScriptContext;
class VScriptContextInfoPrivate;

class VSCRIPT_EXPORT VScriptContextInfo {
public:
    enum FunctionKind { ScriptFunctionType = 0, HostMethodType = 1, HostPropertyType = 2, NativeFunctionType = 3 };

    VScriptContextInfo();
    explicit VScriptContextInfo(const VScriptContext *context);
    VScriptContextInfo(const VScriptContextInfo &other);
    VScriptContextInfo &operator=(const VScriptContextInfo &other);
    ~VScriptContextInfo();

    bool isNull() const;

    qint64 scriptId() const;
    VString fileName() const;
    int lineNumber() const;
    // Never known: always -1.
    int columnNumber() const;
    VString functionName() const;
    FunctionKind functionType() const;
    VStringList functionParameterNames() const;
    int functionStartLineNumber() const;
    int functionEndLineNumber() const;
    int functionMetaIndex() const;

    // Equal when every field is; a null info equals only a null info.
    bool operator==(const VScriptContextInfo &other) const;
    bool operator!=(const VScriptContextInfo &other) const { return !(*this == other); }

private:
    VScriptContextInfoPrivate *d_ptr;

    friend VSCRIPT_EXPORT VDataStream &operator<<(VDataStream &, const VScriptContextInfo &);
    friend VSCRIPT_EXPORT VDataStream &operator>>(VDataStream &, VScriptContextInfo &);
};

// Script id, line, column, function type, start line, end line, meta index (64 and 32-bit
// integers), then the file name, the function name and the parameter names (a 32-bit count and
// the strings). Reading stops early at the end of the stream.
VSCRIPT_EXPORT VDataStream &operator<<(VDataStream &stream, const VScriptContextInfo &info);
VSCRIPT_EXPORT VDataStream &operator>>(VDataStream &stream, VScriptContextInfo &info);

#endif // VSCRIPTCONTEXTINFO_H
