#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Support/ControlsFixture.h"

#include <vector>

namespace
{
// The precision pop-up and radio groups, on both control backends of the fixture dialog.
class GDialogsPrecisionAndRadioTest : public ControlBackendTest
{
protected:
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // The entries, read by selecting each in turn; the selection is put back.
    std::vector<cppstring> Items()
    {
        std::vector<cppstring> v;
        GControlPeer* p = D->ValueForKey("mPopup");
        const int32_t nWas = p->IndexOfSelectedItem();
        for (int32_t i = 0; i < p->NumberOfItems(); ++i)
        {
            p->SelectItemAtIndex(i);
            v.push_back(p->TitleOfSelectedItem());
        }
        p->SelectItemAtIndex(nWas);
        return v;
    }
    int32_t Selected()
    {
        int32_t n = -2;
        GDialogs::OSGetSelection(D, ID("mPopup"), &n, false);
        return n;
    }
};

TALLYSCOPE_INSTANTIATE_BACKENDS(GDialogsPrecisionAndRadioTest);

struct SComboCase
{
    const char* m_pName;
    const wchar_t* m_pCurrentKey;
    bool m_bAutomatic;
    bool m_bKnown;
    bool m_bPlaces;
    const wchar_t* m_pFirstKey;
    // The index selected; -1 none.
    int32_t m_nSelected;
};

TEST_P(GDialogsPrecisionAndRadioTest, PrecisionPopUpsOfferTheirRunAndSelectTheCurrentText)
{
    if (D == nullptr)
        GTEST_SKIP();
    const SComboCase cases[] = {
        {"placesWithAutomatic", L"IDSX_2", true, true, true, L"IDSX_AUTOMATIC", 3},
        {"placesWithoutAutomatic", L"IDSX_2", false, true, true, L"IDSX_0", 2},
        // Significant figures never offer automatic or 0: either becomes 1.
        {"figuresFromAutomatic", L"IDSX_AUTOMATIC", true, true, false, L"IDSX_1", 0},
        {"figuresFromZero", L"IDSX_0", false, true, false, L"IDSX_1", 0},
        // Several objects of different precisions show no selection.
        {"mixed", L"IDSX_2", false, false, true, L"IDSX_0", -1},
    };
    for (const SComboCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        GDialogs::SetDecimalPlacesCombo(D, ID("mPopup"), Text(c.m_pCurrentKey), c.m_bAutomatic, c.m_bKnown,
                                        c.m_bPlaces);
        EXPECT_EQ(Selected(), c.m_nSelected);
        const std::vector<cppstring> vItems = Items();
        ASSERT_FALSE(vItems.empty());
        EXPECT_EQ(vItems.front(), Text(c.m_pFirstKey));
        EXPECT_EQ(vItems.back(), Text(L"IDSX_MAX_PRECISION"));
    }
}

TEST_P(GDialogsPrecisionAndRadioTest, ARadioGroupHasExactlyTheChosenButtonOn)
{
    if (D == nullptr)
        GTEST_SKIP();
    // A radio button and a check box as the group: a lone GTK radio button cannot be switched off by
    // itself, so the check box shows the "off" half.
    const std::vector<GControlID> vGroup{ID("mRadio"), ID("mCheckBox")};
    for (GControlID nChosen : {ID("mCheckBox"), ID("mRadio"), ID("mCheckBox")})
    {
        GDialogs::HandleRadioGroup(D, vGroup, nChosen);
        bool bOn = false;
        GDialogs::OSGetButtonValue(D, ID("mCheckBox"), &bOn);
        EXPECT_EQ(bOn, nChosen == ID("mCheckBox"));
        if (nChosen == ID("mRadio"))
        {
            GDialogs::OSGetButtonValue(D, ID("mRadio"), &bOn);
            EXPECT_TRUE(bOn);
        }
    }
    // An empty group does nothing.
    GDialogs::HandleRadioGroup(D, {}, ID("mRadio"));
    bool bOn = false;
    GDialogs::OSGetButtonValue(D, ID("mCheckBox"), &bOn);
    EXPECT_TRUE(bOn);
}
} // namespace
