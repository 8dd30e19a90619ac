#include "RegExpMatchesArray.h"

#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "RegExpConstructor.h"

#include <vector>

namespace VS {

namespace {

struct MatchCopy {
    UString subject;
    unsigned subpatternCount;
    std::vector<int> offsets; // (subpatternCount + 1) * 2
};

} // namespace

static RefPtr<Structure> matchesArrayStructure(ExecState *exec)
{
    return exec->lexicalGlobalObject()->regExpMatchesArrayStructure();
}

RegExpMatchesArray::RegExpMatchesArray(ExecState *exec, const RegExpConstructorPrivate &lastMatch)
    : JSArray(matchesArrayStructure(exec), lastMatch.lastSubpatternCount + 1)
{
    MatchCopy *copy = new MatchCopy;
    copy->subject = lastMatch.lastSubject;
    copy->subpatternCount = lastMatch.lastSubpatternCount;
    const RegExpOffsetVector &offsets = lastMatch.lastOffsets();
    size_t pairs = (static_cast<size_t>(copy->subpatternCount) + 1) * 2;
    copy->offsets.assign(offsets.data(), offsets.data() + std::min(pairs, offsets.size()));
    copy->offsets.resize(pairs, -1);
    setLazyCreationData(copy);
}

RegExpMatchesArray::~RegExpMatchesArray() { delete static_cast<MatchCopy *>(lazyCreationData()); }

void RegExpMatchesArray::fillArrayInstance(ExecState *exec)
{
    MatchCopy *copy = static_cast<MatchCopy *>(lazyCreationData());
    setLazyCreationData(nullptr);
    for (unsigned i = 0; i <= copy->subpatternCount; ++i) {
        int start = copy->offsets[2 * i];
        JSValue element = jsUndefined();
        if (start >= 0)
            element = jsSubstring(exec, copy->subject, static_cast<unsigned>(start), static_cast<unsigned>(copy->offsets[2 * i + 1] - start));
        JSArray::put(exec, i, element);
    }
    PutPropertySlot slot;
    JSArray::put(exec, exec->propertyNames().index, jsNumber(exec, copy->offsets[0]), slot);
    PutPropertySlot inputSlot;
    JSArray::put(exec, exec->propertyNames().input, jsString(exec, copy->subject), inputSlot);
    delete copy;
}

bool RegExpMatchesArray::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (propertyName != exec->propertyNames().length)
        fillArrayInstanceIfNeeded(exec);
    return JSArray::getOwnPropertySlot(exec, propertyName, slot);
}

bool RegExpMatchesArray::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::getOwnPropertySlot(exec, propertyName, slot);
}

bool RegExpMatchesArray::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName, PropertyDescriptor &descriptor)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void RegExpMatchesArray::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    fillArrayInstanceIfNeeded(exec);
    JSArray::put(exec, propertyName, value, slot);
}

void RegExpMatchesArray::put(ExecState *exec, unsigned propertyName, JSValue value)
{
    fillArrayInstanceIfNeeded(exec);
    JSArray::put(exec, propertyName, value);
}

bool RegExpMatchesArray::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::deleteProperty(exec, propertyName);
}

bool RegExpMatchesArray::deleteProperty(ExecState *exec, unsigned propertyName)
{
    fillArrayInstanceIfNeeded(exec);
    return JSArray::deleteProperty(exec, propertyName);
}

void RegExpMatchesArray::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames, EnumerationMode mode)
{
    fillArrayInstanceIfNeeded(exec);
    JSArray::getOwnPropertyNames(exec, propertyNames, mode);
}

} // namespace VS
