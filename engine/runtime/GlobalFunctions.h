#ifndef GlobalFunctions_h
#define GlobalFunctions_h

// The eleven functions of the global object that are not methods of any prototype. The text and
// number work is done by the global function algorithms; these convert the arguments and throw.

#include "JSValue.h"

namespace VS {

class ArgList;
class ExecState;
class JSGlobalObject;
class JSObject;

JSValue globalFuncEval(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncParseInt(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncParseFloat(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncIsNaN(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncIsFinite(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncEscape(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncUnescape(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncDecodeURI(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncDecodeURIComponent(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncEncodeURI(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue globalFuncEncodeURIComponent(ExecState *, JSObject *, JSValue, const ArgList &);

} // namespace VS

#endif // GlobalFunctions_h
