#ifndef ExecState_h
#define ExecState_h

// What native code sees of the current execution: the engine's global data (with its single
// pending-exception slot) and the global object of the running code. The interpreter's call
// frames present themselves through this interface.

#include "JSGlobalData.h"

namespace VS {

class JSGlobalObject;
class JSObject;

class ExecState {
public:
    ExecState(JSGlobalData *globalData, JSGlobalObject *globalObject = nullptr) : m_globalData(globalData), m_globalObject(globalObject) {}

    JSGlobalData &globalData() const { return *m_globalData; }
    Heap *heap() const { return &m_globalData->heap; }
    const CommonIdentifiers &propertyNames() const { return *m_globalData->propertyNames; }

    JSGlobalObject *lexicalGlobalObject() const { return m_globalObject; }
    JSGlobalObject *dynamicGlobalObject() const { return m_globalData->dynamicGlobalObject ? m_globalData->dynamicGlobalObject : m_globalObject; }
    void setLexicalGlobalObject(JSGlobalObject *globalObject) { m_globalObject = globalObject; }
    // The global object's `this` value; null without a global object.
    JSObject *globalThisValue() const;

    bool hadException() const { return static_cast<bool>(m_globalData->exception); }
    JSValue exception() const { return m_globalData->exception; }
    void setException(JSValue exception) { m_globalData->exception = exception; }
    void clearException() { m_globalData->exception = JSValue(); }

private:
    JSGlobalData *m_globalData;
    JSGlobalObject *m_globalObject;
};

} // namespace VS

#endif // ExecState_h
