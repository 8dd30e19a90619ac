#ifndef VSCRIPTOBJECT_P_H
#define VSCRIPTOBJECT_P_H

// A plain object made by the host (VScriptEngine::newObject), with one internal slot for the
// host's data (VScriptValue::setData). The slot is marked with the object; empty means no data.

#include "JSObject.h"


class VScriptObject : public VS::JSObject {
public:
    explicit VScriptObject(VS::RefPtr<VS::Structure> structure) : VS::JSObject(std::move(structure)) {}

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    static VS::RefPtr<VS::Structure> createStructure(VS::JSValue prototype) { return VS::JSObject::createStructure(prototype); }

    VS::JSValue data() const { return m_data; }
    void setData(VS::JSValue data) { m_data = data; }

    void markChildren(VS::MarkStack &markStack) override;

private:
    VS::JSValue m_data;
};

#endif // VSCRIPTOBJECT_P_H
