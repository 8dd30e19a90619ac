#ifndef Arguments_h
#define Arguments_h

// The arguments object of one call. Indexes below the declared parameter count alias the
// parameter registers (of the frame, of the activation's copy after tear-off, or of the object's
// own copy); surplus arguments are copied when the object is made. Deleting an index cuts the
// alias for good; "length" and "callee" behave as plain properties once written or deleted.

#include "JSObject.h"
#include "Register.h"
#include "Vector.h"

#include <memory>

namespace VS {

class JSActivation;
class MarkedArgumentBuffer;

class Arguments : public JSObject {
public:
    // `frame` is the frame's register 0, whose header names the callee and the argument count.
    Arguments(ExecState *, Register *frame);
    ~Arguments() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
    // The shape every arguments object of a global object starts with (prototype Object.prototype).
    static RefPtr<Structure> createStructure(JSValue prototype)
    {
        return JSObject::createStructure(prototype);
    }

    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void put(ExecState *, unsigned, JSValue) override;
    bool deleteProperty(ExecState *, const Identifier &) override;
    bool deleteProperty(ExecState *, unsigned) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
    void markChildren(MarkStack &) override;
    // An element keeps aliasing its parameter under new enumerable or configurable attributes; made
    // read-only or an accessor, it becomes an ordinary property and the alias ends.
    bool defineOwnProperty(ExecState *, const Identifier &, PropertyDescriptor &, bool shouldThrow) override;

    // Copies the parameter registers into storage of its own (frames without an activation).
    void copyRegisters();
    bool isTornOff() const { return static_cast<bool>(d->registerArray); }
    void setActivation(JSActivation *activation, Register *registers)
    {
        d->activation = activation;
        d->registers = registers;
    }
    uint32_t numProvidedArguments(ExecState *) const;
    void fillArgList(ExecState *, MarkedArgumentBuffer &);
    // Writes at most maxSize values; answers how many.
    uint32_t copyToRegisters(ExecState *, Register *buffer, uint32_t maxSize);

private:
    struct ArgumentsData {
        JSActivation *activation = nullptr;
        unsigned numParameters = 0;
        int firstParameterIndex = 0;
        unsigned numArguments = 0;
        Register *registers = nullptr;
        std::unique_ptr<Register[]> registerArray;
        // Filled once when the object is made (up to four inline), so slots never move.
        Vector<JSValue, 4> extraArguments;
        std::unique_ptr<bool[]> deletedArguments;
        // DontEnum and DontDelete of the aliased elements, once any was defined.
        std::unique_ptr<unsigned char[]> elementAttributes;
        JSObject *callee = nullptr;
        bool overrodeLength = false;
        bool overrodeCallee = false;
    };

    bool isArgument(unsigned index) const
    {
        return index < d->numArguments && !(d->deletedArguments && d->deletedArguments[index]);
    }
    JSValue *argumentSlot(unsigned index) const;
    unsigned elementAttributes(unsigned index) const
    {
        return d->elementAttributes ? d->elementAttributes[index] : 0;
    }
    void endAlias(unsigned index);
    // "length" and "callee" as ordinary properties, for a definition to work on.
    void materializeOwnName(ExecState *, const Identifier &);
    static bool indexFromName(const Identifier &, unsigned &index);

    std::unique_ptr<ArgumentsData> d;
};

} // namespace VS

#endif // Arguments_h
