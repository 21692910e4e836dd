#include "Analysis/GFunctionModel.h"

#include "Base/QBXResourceStrings.h"
#include "Support/TallyscopeTest.h"

namespace
{
class GFunctionModelTest : public TallyscopeTest
{
};

TEST_F(GFunctionModelTest, ShortNameIsTheKindsEntryOfTheRunOrTheFitText)
{
    const cppstring sFit = QBXResourceStrings::StringValueForKey(L"IDSX_FIT");
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_SHORT_EQ1");
    struct SCase
    {
        int32_t m_nKind;
        cppstring m_sExpected;
    };
    for (const SCase& c :
         {SCase{-1, sFit}, SCase{0, QBXResourceStrings::GetStringByIndex(nFirst)},
          SCase{21, QBXResourceStrings::GetStringByIndex(nFirst + 21)}, SCase{22, sFit}, SCase{1000, sFit}})
    {
        GFunctionModel model(nullptr);
        model.m_eFunctionType = static_cast<EFunctionType>(c.m_nKind);
        EXPECT_EQ(model.GetShortName(), c.m_sExpected) << c.m_nKind;
    }
    GFunctionModel model(nullptr);
    EXPECT_EQ(model.m_eStdType, kStdObjectTypeFunctionModel);
    EXPECT_EQ(model.m_eFunctionType, kFunctionTypeNone);
    EXPECT_NE(sFit, QBXResourceStrings::GetStringByIndex(nFirst + 21));
}
} // namespace
