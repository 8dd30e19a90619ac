/*
 * Builds and tears down the state shared by the global objects of one engine. Construction makes
 * the identifier table and the internal structures first, then the names and tables that depend on
 * them. Destruction empties the heap while those are still in place and deletes the identifier
 * table last. It also picks the source provider for text compiled at run time.
 */
#include "JSGlobalData.h"

#include "BuiltinTables.h"
#include "IdentifierTable.h"
#include "JSByteArray.h"
#include "JSGlobalObject.h"
#include "UStringImpl.h"

namespace VS {

// The structures get a null prototype because no global object, and so no prototype object, exists
// yet.
JSGlobalData::JSGlobalData()
    : identifierTable(createIdentifierTable()), propertyNames(nullptr),
      numberStructure(
          Structure::create(jsNull(), TypeInfo(NumberType, ThisNeedsConversion | CustomOwnPropertyLookup))),
      stringStructure(
          Structure::create(jsNull(), TypeInfo(StringType, ThisNeedsConversion | CustomOwnPropertyLookup))),
      getterSetterStructure(Structure::create(jsNull(), TypeInfo(GetterSetterType, CustomChildMarking))),
      propertyNameIteratorStructure(
          Structure::create(jsNull(), TypeInfo(InternalCellType, CustomChildMarking))),
      apiWrapperStructure(
          Structure::create(jsNull(), TypeInfo(InternalCellType, CustomChildMarking | CustomPropertyNames))),
      dummyMarkableCellStructure(Structure::create(jsNull(), TypeInfo(PlainCellType))),
      activationStructure(
          Structure::create(jsNull(), TypeInfo(ObjectType, ThisNeedsConversion | CustomOwnPropertyLookup |
                                                               CustomChildMarking | CustomPropertyNames))),
      interruptedExecutionErrorStructure(Structure::create(jsNull(), TypeInfo(ObjectType, 0))),
      staticScopeStructure(
          Structure::create(jsNull(), TypeInfo(ObjectType, ThisNeedsConversion | CustomOwnPropertyLookup |
                                                               CustomChildMarking | CustomPropertyNames))),
      notAnObjectErrorStubStructure(Structure::create(jsNull(), TypeInfo(ObjectType, 0))),
      notAnObjectStructure(Structure::create(
          jsNull(),
          TypeInfo(ObjectType, CustomOwnPropertyLookup | CustomChildMarking | CustomPropertyNames))),
      byteArrayStructure(JSByteArray::createStructure(jsNull())), heap(this)
{
    // Names are interned in the current table, so this engine's must be current before the common
    // identifiers are made; that is why propertyNames starts null in the initialiser list.
    IdentifierTableScope scope(identifierTable);
    initializeUString();
    propertyNames = new CommonIdentifiers(this);
    builtinTables.reset(new BuiltinTables);
    placeholderStructure = dummyMarkableCellStructure;
}

RefPtr<JSGlobalData> JSGlobalData::create()
{
    return adoptRef(new JSGlobalData);
}

JSGlobalData::~JSGlobalData()
{
    // Strings die while this engine's table is current, so identifiers find their table.
    IdentifierTable *ownTable = identifierTable;
    // Remember the caller's table, which is put back at the end.
    IdentifierTable *previous = setCurrentIdentifierTable(ownTable);
    exception = JSValue();
    smallStrings.clear();
    // Destroying cells runs their destructors, and a global object's still writes to this data
    // (head, dynamicGlobalObject), so this cannot wait for member destruction.
    heap.destroy();
    builtinTables.reset();
    delete propertyNames;
    propertyNames = nullptr;
    indexIdentifiers.reset();
    // Deleting the table first clears the identifier flag of every member, so that the
    // representations still held elsewhere (small strings, the host) no longer look for it.
    deleteIdentifierTable(ownTable);
    identifierTable = nullptr;
    // If this engine's own table was already current on entry, it is deleted by now, so null is
    // set instead of a dangling pointer.
    setCurrentIdentifierTable(previous == ownTable ? nullptr : previous);
}

SourceCode JSGlobalData::runtimeSource(const UString &text, const UString &url, int firstLine)
{
    // Without client data, or when it returns a null provider, a plain source is made below.
    if (clientData) {
        if (RefPtr<SourceProvider> provider = clientData->createSourceProvider(text, url, firstLine))
            return SourceCode(std::move(provider), firstLine);
    }
    return makeSource(text, url, firstLine);
}

} // namespace VS
