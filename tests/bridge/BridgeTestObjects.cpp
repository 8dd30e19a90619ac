/*
 * Describes the host classes to the meta-object system and holds the gadget's static state. Each
 * description block gets a meta builder and pairs a signature text, by which a script names the
 * member, with the address of the C++ member that answers it, so both have to agree in their
 * parameters. SubGadget names Gadget as its base and lists just what it adds or redeclares. The
 * destruction count and the last context snapshot are shared by all gadgets and are not reset
 * here.
 */
#include "BridgeTestObjects.h"

int Gadget::destroyedCount = 0;
VScriptContextInfo Gadget::lastInfo;

Gadget::~Gadget()
{
    ++destroyedCount;
}

V_OBJECT_DESCRIPTION(Gadget, VObject)
{
    meta.interface<VScriptable>("VScriptable");
    meta.enumerator<Gadget::Mode>("Mode", {{"Up", Gadget::Up}, {"Down", Gadget::Down}});
    meta.signal("valueChanged(int value)", &Gadget::valueChanged);
    meta.signal("fired(VString text)", &Gadget::fired);
    // An overloaded member has no single address, so VOverload names the parameter type to pick;
    // the signature texts keep the two signals apart.
    meta.signal("changed(int value)", VOverload<int>::of(&Gadget::changed));
    meta.signal("changed(VString text)", VOverload<const VString &>::of(&Gadget::changed));
    meta.signal("opaque(Opaque value)", &Gadget::opaque);
    meta.signal("noted(int value, int extra)", &Gadget::noted, 0);
    meta.slot("setValue(int value)", &Gadget::setValue);
    meta.slot("increment()", &Gadget::increment);
    // Public in C++ but private in the meta-object.
    meta.slot("secret()", &Gadget::secret).access(VMetaMethod::Private);
    meta.method("int add(int a, int b)", &Gadget::add);
    // Each overload answers with its own type's name, so a result shows which one a call chose.
    meta.method("VString describe(int value)", VOverload<int>::of(&Gadget::describe));
    meta.method("VString describe(double value)", VOverload<double>::of(&Gadget::describe));
    meta.method("VString describe(VString value)", VOverload<const VString &>::of(&Gadget::describe));
    meta.method("VString pick(int value)", VOverload<int>::of(&Gadget::pick));
    meta.method("VString pick(VString value)", VOverload<const VString &>::of(&Gadget::pick));
    meta.method("VString modeName(Mode mode)", &Gadget::modeName);
    meta.method("void takesOpaque(Opaque *value)", &Gadget::takesOpaque);
    meta.method("Opaque makesOpaque()", &Gadget::makesOpaque);
    meta.method("double scaled(double factor, int offset)", &Gadget::scaled);
    meta.method("int scriptArgumentCount(int a, int b)", &Gadget::scriptArgumentCount);
    meta.method("bool seesEngine()", &Gadget::seesEngine);
    meta.method("void deleteSelf()", &Gadget::deleteSelf);
    meta.method("VObject* makeChild(VString name)", &Gadget::makeChild);
    meta.method("VString echo(VVariant value)", &Gadget::echo);
    meta.method("void snapshot(int value)", VOverload<int>::of(&Gadget::snapshot));
    meta.method("void snapshot(VString text)", VOverload<const VString &>::of(&Gadget::snapshot));
    meta.method("void snapshotPending(VString text)", &Gadget::snapshotPending);
    meta.property("int value", &Gadget::value).write(&Gadget::setValue).notify("valueChanged(int)");
    meta.property("Mode mode", &Gadget::mode).write(&Gadget::setMode);
    meta.property("VString label", &Gadget::label).write(&Gadget::setLabel);
    meta.property("int fixed", &Gadget::fixed);
    meta.property("int hidden", &Gadget::hidden).scriptable(false);
    // Reading this property has a side effect: it overwrites lastInfo with the context of the
    // read.
    meta.property("int probed", &Gadget::probed);
}

V_OBJECT_DESCRIPTION(SubGadget, Gadget)
{
    meta.method("VString describe(int value)", &SubGadget::describe);
    meta.method("VString own()", &SubGadget::own);
}

V_OBJECT_DESCRIPTION(Noisy, VObject)
{
    (void)meta;
}

V_OBJECT_DESCRIPTION_NAMED(OddName, VObject, "Odd%1Name")
{
    meta.method("void act()", &OddName::act);
}
