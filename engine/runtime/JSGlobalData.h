#ifndef JSGlobalData_h
#define JSGlobalData_h

// Everything one engine instance owns besides its global objects: the heap, the identifier table
// and common names, the string caches, the shared structures of internal cells, and the single
// pending-exception slot. Created by the embedding layer; reference-counted. Whoever enters the
// engine makes its identifier table current first (IdentifierTableScope); the destructor does so
// itself and tears the heap down first, while the structures are still alive.

#include "Collector.h"
#include "CommonIdentifiers.h"
#include "DateCache.h"
#include "JSValue.h"
#include "MarkStack.h"
#include "NumericStrings.h"
#include "RefPtr.h"
#include "SmallStrings.h"
#include "SourceCode.h"
#include "Structure.h"

#include <memory>

namespace VS {

class BuiltinTables;
class IdentifierTable;
class JSGlobalObject;
class Register;
struct HashTable;

class JSGlobalData : public RefCounted<JSGlobalData> {
public:
    // The embedding layer's per-engine data; asked to mark its roots at the end of every
    // root-marking pass.
    class ClientData {
    public:
        virtual ~ClientData() = default;
        virtual void mark(MarkStack &) = 0;
        // Told about an exception that no script frame catches, with the frame and the offset of
        // the instruction that threw it.
        virtual void uncaughtException(Register *, unsigned, JSValue) {}
        // The provider of a text that script code compiles (eval, the Function constructor), so
        // that the embedding layer can give it a source id its agent knows; null for a plain one.
        virtual RefPtr<SourceProvider> createSourceProvider(const UString &, const UString &, int)
        {
            return RefPtr<SourceProvider>();
        }
    };

    // The source of a text compiled at run time, through the client data's provider when it has one.
    SourceCode runtimeSource(const UString &text, const UString &url = UString(), int firstLine = 1);

    static RefPtr<JSGlobalData> create();
    ~JSGlobalData();

    ClientData *clientData = nullptr;

    IdentifierTable *identifierTable;
    CommonIdentifiers *propertyNames;
    SmallStrings smallStrings;
    NumericStrings numericStrings;
    // The names of the array indices below indexIdentifierCount, made on first use and kept, so
    // that indexed access to objects other than arrays does not intern the same text again and
    // again.
    static constexpr unsigned indexIdentifierCount = 1024;
    std::unique_ptr<Identifier[]> indexIdentifiers;
    // The built-in static tables, shared by every global object of this engine.
    std::unique_ptr<BuiltinTables> builtinTables;

    RefPtr<Structure> placeholderStructure;
    RefPtr<Structure> numberStructure;
    RefPtr<Structure> stringStructure;
    RefPtr<Structure> getterSetterStructure;
    RefPtr<Structure> propertyNameIteratorStructure;
    RefPtr<Structure> apiWrapperStructure;
    RefPtr<Structure> dummyMarkableCellStructure;
    RefPtr<Structure> activationStructure;
    RefPtr<Structure> interruptedExecutionErrorStructure;
    RefPtr<Structure> staticScopeStructure;
    RefPtr<Structure> notAnObjectErrorStubStructure;
    RefPtr<Structure> notAnObjectStructure;
    // Byte arrays made by native code (JSByteArray); they have no prototype.
    RefPtr<Structure> byteArrayStructure;

    // Roots that only later layers know about, marked in this order after the small strings:
    // the register file (scanned conservatively, by the interpreter), the code block being
    // re-parsed for exception information, the JSON serialisations in progress.
    HeapRootMarker *registerFileRoots = nullptr;
    HeapRootMarker *reparsingCodeBlockRoots = nullptr;
    HeapRootMarker *stringifierRoots = nullptr;

    // The engine's date state: the zone offsets, the last parsed date text, the broken-down dates
    // shared by date objects. Reset whenever script is entered from outside, since the process's
    // time zone may have changed in between.
    DateCache dateCache;
    void resetDateCache() { dateCache.reset(); }

    JSValue exception;
    JSGlobalObject *dynamicGlobalObject = nullptr;
    JSGlobalObject *head = nullptr;
    // How many of this data's global objects have a debugger attached: the interpreter's call and
    // return paths look for a debugger only while this is not zero.
    unsigned attachedDebuggerCount = 0;

    MarkStack markStack;
    Heap heap;

private:
    JSGlobalData();
};

} // namespace VS

#endif // JSGlobalData_h
