/*
 * Declares a class with dynamic creation and checks that it can be created from its exact,
 * case-sensitive name and recognises its bases.
 */
#include <gtest/gtest.h>

#include "platform/base/Object.h"

namespace {
class CSampleTarget : public CCmdTarget {
    DECLARE_DYNCREATE(CSampleTarget)
};
IMPLEMENT_DYNCREATE(CSampleTarget, CCmdTarget)
}  // namespace

TEST(RuntimeClass, CreatesByNameAndKnowsItsBases) {
    const CRuntimeClass* cls = CRuntimeClass::FromName("CSampleTarget");
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<CObject> object = cls->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(CCmdTarget().IsKindOf(RUNTIME_CLASS(CSampleTarget)));
    EXPECT_EQ(CRuntimeClass::FromName("csampletarget"), nullptr);
    // Being found by name does not make a class creatable: CCmdTarget is found, but CreateObject
    // gives null.
    EXPECT_EQ(CRuntimeClass::FromName("CCmdTarget")->CreateObject(), nullptr);
}
