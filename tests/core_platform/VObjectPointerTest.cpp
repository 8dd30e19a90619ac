// Pointers to VObject subclasses as meta-types: flagged, and converted to VObject* with the
// pointer adjustment the class layout needs.

#include <vobject.h>
#include <vvariant.h>

#include <gtest/gtest.h>

namespace {

struct Mixin {
    virtual ~Mixin() = default;
    int tag = 5;
};

// VObject is not the first base, so a VObject* to a Gadget differs from the Gadget*.
class Gadget : public Mixin, public VObject {};

class Plain {
public:
    int value = 0;
};

class OpaqueHandle; // never defined, as for handles the engine registers

TEST(VObjectPointerTypes, SubclassPointersAreFlaggedAndConvert)
{
    const int gadgetId = vRegisterMetaType<Gadget *>("Gadget*");
    ASSERT_GT(gadgetId, 0);
    EXPECT_TRUE(VMetaType::typeFlags(gadgetId) & VMetaType::PointerToVObject);
    EXPECT_TRUE(VMetaType::typeFlags(gadgetId) & VMetaType::IsPointer);

    const int plainId = vRegisterMetaType<Plain *>("Plain*");
    EXPECT_FALSE(VMetaType::typeFlags(plainId) & VMetaType::PointerToVObject);
    EXPECT_TRUE(VMetaType::typeFlags(plainId) & VMetaType::IsPointer);

    const int opaqueId = vRegisterMetaType<OpaqueHandle *>("OpaqueHandle*");
    ASSERT_GT(opaqueId, 0);
    EXPECT_FALSE(VMetaType::typeFlags(opaqueId) & VMetaType::PointerToVObject);
    EXPECT_TRUE(VVariant::fromValue(static_cast<OpaqueHandle *>(nullptr)).isNull());

    Gadget gadget;
    VObject *asObject = &gadget;
    ASSERT_NE(static_cast<void *>(asObject), static_cast<void *>(&gadget));

    const VVariant v = VVariant::fromValue(&gadget);
    EXPECT_EQ(v.userType(), gadgetId);
    EXPECT_EQ(v.value<Gadget *>(), &gadget);
    EXPECT_TRUE(v.canConvert(VMetaType::VObjectStar));
    EXPECT_EQ(v.value<VObject *>(), asObject);
    EXPECT_FALSE(v.isNull());
    EXPECT_TRUE(VVariant::fromValue(static_cast<Gadget *>(nullptr)).isNull());
    EXPECT_EQ(VVariant::fromValue(static_cast<Gadget *>(nullptr)).value<VObject *>(), nullptr);

    Plain plain;
    EXPECT_FALSE(VVariant::fromValue(&plain).canConvert(VMetaType::VObjectStar));
    // Pointer types compare by address.
    EXPECT_TRUE(VVariant::fromValue(&plain) == VVariant::fromValue(&plain));
    Plain other;
    EXPECT_FALSE(VVariant::fromValue(&plain) == VVariant::fromValue(&other));
}

} // namespace
