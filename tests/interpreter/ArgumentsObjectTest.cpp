// Arguments objects start from their global object's one structure, so sites that read
// properties added to them see one shape, and making them costs no structure.

#include "Arguments.h"
#include "ScriptFixture.h"

namespace VS {
namespace {

using ArgumentsObjectTest = ScriptFixture<>;

TEST_F(ArgumentsObjectTest, ArgumentsObjectsOfOneGlobalObjectShareItsStructure)
{
    run("function args() { return arguments; } var a = args(1), b = args(), c = (function (x, y) { return "
        "arguments; })(1, 2, 3);");
    Structure *structure = globalObject->argumentsStructure();
    ASSERT_TRUE(structure);
    for (const char *name : {"a", "b", "c"}) {
        JSValue value = global(name);
        ASSERT_TRUE(value.isObject() && asObject(value)->inherits(&Arguments::info)) << name;
        EXPECT_EQ(asObject(value)->structure(), structure) << name;
    }
    EXPECT_EQ(structure->storedPrototype(), JSValue(globalObject->objectPrototype()));
    // An override gives the object a shape of its own; the shared one is unchanged.
    run("a.length = 5;");
    EXPECT_NE(asObject(global("a"))->structure(), structure);
    EXPECT_EQ(runToString("args(1, 2).length"), "2");
}

} // namespace
} // namespace VS
