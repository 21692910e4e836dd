// The shared number filter of numeric fields, the colour pop-ups with their buttons, resource-string
// pop-ups and the math-constant pop-up.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GDocument.h"
#include "Objects/SMathConstant.h"
#include "Pages/Types/GXColor.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/ControlsFixture.h"
#include "Support/TallyscopeTest.h"

#include <optional>

namespace
{
// Exercises the static control helpers of GDialogs by setting up a control, calling a helper and
// reading the control back. The number filter and the colour pop-ups run on the dialog D of each
// instantiated backend; the resource-string and constant pop-ups run on a bare headless store to
// which each test adds its controls. The colour picker and the constants editor are replaced by
// handlers installed on GDialogResponder itself, not on one dialog. A handler must therefore be in
// place before the call that would open it, and the fixtures remove it in TearDown.
struct SFilterCase
{
    const wchar_t* m_pTyped;
    bool m_bExponent;
    bool m_bNegatives;
    const wchar_t* m_pLeft; // what the field keeps
    int32_t m_nCaret;       // where the caret stands after a removal; -1 when nothing was removed
};

class GDialogsFilterTest : public ControlBackendTest
{
protected:
    // D can be null after the base set-up; the early return keeps the focus step from
    // dereferencing it.
    void SetUp() override
    {
        ControlBackendTest::SetUp();
        if (D == nullptr)
            return;
        // The field is being typed into.
        ASSERT_TRUE(D->MakeFirstResponder(*D->ValueForKey("mTextField")));
    }
};
TALLYSCOPE_INSTANTIATE_BACKENDS(GDialogsFilterTest);

// One call removes one character at most: "1.2.3" loses the point at index 3 and becomes "1.23". A
// leading minus needs both flags, so "-5" with negatives but no exponent becomes "5". With
// negatives allowed the exponent's plus is refused, so "-1e+3" becomes "-1e3", though "1e+3" stays
// whole without them.
TEST_P(GDialogsFilterTest, EachTypedTextLosesItsFirstOffendingCharacter)
{
    // From "7,5" on: the comma is a decimal point too, one point of either kind.
    const SFilterCase cases[] = {
        {L"1.2.3", true, false, L"1.23", 3}, {L"e5", true, false, L"5", 0},
        {L"-5", true, false, L"5", 0},       {L"-5", true, true, L"-5", -1},
        {L"-5", false, true, L"5", 0},       {L"1e-3", true, false, L"1e-3", -1},
        {L"1e+3", true, false, L"1e+3", -1}, {L"-1e+3", true, true, L"-1e3", 3},
        {L".5", true, false, L".5", -1},     {L"-.5", true, true, L"-5", 1},
        {L"1E5e", true, false, L"1E5", 3},   {L"1E.5", true, false, L"1E5", 2},
        {L"1e5.", true, false, L"1e5", 3},   {L"+1", false, false, L"1", 0},
        {L"1x", false, false, L"1", 1},      {L"1e-3-", true, true, L"1e-3", 4},
        {L"1e--3", true, false, L"1e-3", 3}, {L"12", false, false, L"12", -1},
        {L"7,5", false, false, L"7,5", -1},  {L"7,5,", false, false, L"7,5", 3},
        {L"7.5,", false, false, L"7.5", 3},  {L"-,5", true, true, L"-5", 1},
    };
    for (const SFilterCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(c.m_pTyped) << " exponent " << c.m_bExponent
                                        << " negatives " << c.m_bNegatives);
        // The plain validators only report the index of the offending character, or -1, and change
        // nothing. That index is also where the caret must stand after the removal, so one column
        // of the table serves both checks.
        const int32_t nBad = c.m_bNegatives
                                 ? GDialogs::ValidateNumericTextWithNegatives(c.m_pTyped, c.m_bExponent)
                                 : GDialogs::ValidateNumericText(c.m_pTyped, c.m_bExponent);
        EXPECT_EQ(nBad, c.m_nCaret);
        // The field gets the typed text first, as after a keystroke. The call then returns whether
        // it removed something, and the filtered text must arrive both in sOut and in the field.
        GDialogs::OSSetControlText(D, ID("mTextField"), c.m_pTyped);
        cppstring sOut;
        EXPECT_EQ(GDialogs::ValidateControlNumericText(D, ID("mTextField"), c.m_pTyped, &sOut, c.m_bExponent,
                                                       c.m_bNegatives),
                  c.m_nCaret >= 0);
        EXPECT_EQ(sOut, c.m_pLeft);
        cppstring sField;
        GDialogs::OSGetControlText(D, ID("mTextField"), &sField);
        EXPECT_EQ(sField, c.m_pLeft);
        if (c.m_nCaret >= 0)
        {
            // Start and end are both compared, since the caret must be a bare insertion point with
            // nothing selected.
            int32_t nStart = -1, nEnd = -1;
            GDialogs::OSEditGetSelectionIndex(D, ID("mTextField"), &nStart, &nEnd);
            EXPECT_EQ(nStart, c.m_nCaret);
            EXPECT_EQ(nEnd, c.m_nCaret);
        }
    }
}

TEST_P(GDialogsFilterTest, DigitsAndUnsignedSelectionsReadThroughTheSignedOperations)
{
    GDialogs::OSSetControlText(D, ID("mTextField"), L"42");
    EXPECT_EQ(GDialogs::GetDigitsNumber(D, ID("mTextField")), 42);
    GDialogs::OSSetStrings(D, ID("mPopup"), {L"a", L"b"}, cppstring(), 1, false);
    unsigned long nIndex = 0;
    GDialogs::OSGetSelection(D, ID("mPopup"), &nIndex, false);
    EXPECT_EQ(nIndex, 1UL);
    // No selection is -1 in the signed form; the unsigned overload passes it on as the largest
    // unsigned long, so callers must compare with ~0UL and not with a negative number.
    GDialogs::OSSetSelection(D, ID("mPopup"), -1, false);
    GDialogs::OSGetSelection(D, ID("mPopup"), &nIndex, false);
    EXPECT_EQ(nIndex, ~0UL);
}

// ---- Colour pop-ups

class GDialogsColorTest : public ControlBackendTest
{
protected:
    // The handler captures the fixture, so it has to go before the fixture does; a later picker
    // call would otherwise use a dangling pointer.
    void TearDown() override
    {
        GDialogResponder::SetColorPickerHandler(nullptr);
        ControlBackendTest::TearDown();
    }
    // The picker answers this colour, or is cancelled.
    void PickerAnswers(std::optional<SColor> color)
    {
        // The colour is captured by value because the handler outlives this call's argument. The
        // count rises before the cancel test, so cancelled picks count too.
        GDialogResponder::SetColorPickerHandler(
            [this, color](SColor* pColor)
            {
                ++m_nPicks;
                if (!color)
                    return false;
                *pColor = *color;
                return true;
            });
    }
    int32_t Selected() const
    {
        // Starts at -2 because -1 means no selection; a read that writes nothing is then told
        // apart from an empty one.
        int32_t n = -2;
        GDialogs::OSGetSelection(D, ID("mPopup"), &n, false);
        return n;
    }
    SColor Button() const
    {
        SColor color;
        GDialogs::OSGetColorButton(D, ID("mColorWell"), &color);
        return color;
    }
    // Selects the entry, then calls the combo handler directly. Both flags must be those given to
    // SetColorCombo, since they decide what an index means: entry 0 is transparent in one layout
    // and the picker in another.
    void Choose(int32_t nEntry, bool bTransparent, bool bTicks)
    {
        GDialogs::OSSetSelection(D, ID("mPopup"), nEntry, false);
        GDialogs::OnColorCombo(D, ID("mPopup"), ID("mColorWell"), bTransparent, bTicks);
    }
    int m_nPicks = 0;
};
TALLYSCOPE_INSTANTIATE_BACKENDS(GDialogsColorTest);

TEST_P(GDialogsColorTest, EntriesOfEachLayoutSetTheButtonOrOpenThePicker)
{
    if (!IsGtk())
    {
        struct SLayout
        {
            bool bTransparent;
            bool bTicks;
            int32_t nCount;
        };
        // The transparent entry adds one to the 48 of the plain layout. The tick layout has 6, the
        // picker and five tick colours, and the transparent flag adds nothing to it.
        for (const SLayout& layout :
             {SLayout{false, false, 48}, SLayout{true, false, 49}, SLayout{true, true, 6}})
        {
            GDialogs::SetColorCombo(D, ID("mPopup"), layout.bTransparent, layout.bTicks);
            EXPECT_EQ(m_pDialog->Headless()->Control("mPopup")->NumberOfItems(), layout.nCount);
        }
    }
    const SColor red = GXColor::GetStandardColor(static_cast<EColor>(5));
    PickerAnswers(red);
    GDialogs::SetColorCombo(D, ID("mPopup"), true, false);
    Choose(0, true, false);
    // The button shows dark gray for transparent, which is a colour like any other, so GetColor
    // has to report transparency separately through its flag.
    EXPECT_EQ(Button(), GXColor::GetStandardColor(kColorDarkGray));
    SColor color;
    bool bTransparent = false;
    EXPECT_TRUE(GDialogs::GetColor(D, ID("mPopup"), ID("mColorWell"), &color, &bTransparent));
    EXPECT_TRUE(bTransparent);
    // With the transparent entry at 0 and the picker at 1, standard colour n stands at n + 2, so
    // entry 2 sets colour 0 without opening the picker.
    Choose(2, true, false);
    EXPECT_EQ(Button(), GXColor::GetStandardColor(static_cast<EColor>(0)));
    EXPECT_EQ(m_nPicks, 0);
    Choose(1, true, false);
    EXPECT_EQ(m_nPicks, 1);
    EXPECT_EQ(Button(), red);
    // The picker was opened from entry 1, but it answered standard colour 5, so the selection
    // moves on to entry 7.
    EXPECT_EQ(Selected(), 5 + 2) << "the picked colour's own entry";
    // The flag still holds true from the earlier read, so GetColor must write false and not merely
    // leave it alone.
    GDialogs::GetColor(D, ID("mPopup"), ID("mColorWell"), &color, &bTransparent);
    EXPECT_FALSE(bTransparent);

    // A cancelled picker changes nothing.
    PickerAnswers(std::nullopt);
    Choose(1, true, false);
    EXPECT_EQ(Button(), red);
}

TEST_P(GDialogsColorTest, APickedColourMatchesItsStandardEntryElseTheCustomOne)
{
    const SColor odd(0x1234, 0x5678, 0x9abc, 0xffff, kColorCustom);
    const SColor gray = GXColor::GetStandardColor(GXColor::gTickColors[4]);
    const SColor red = GXColor::GetStandardColor(static_cast<EColor>(5));
    struct SCase
    {
        SColor color;
        bool bTransparent;
        bool bTicks;
        int32_t nEntry;
    };
    // Without a transparent entry the custom one is 0 and standard colour n is at n + 1, so red
    // (5) gives 6. In the tick layout the index into gTickColors is the entry itself, 4 for gray;
    // red is no tick colour there and falls back to 0.
    const SCase cases[] = {
        {odd, true, false, 1},  {odd, false, false, 0}, {red, false, false, 6},
        {gray, false, true, 4}, {red, false, true, 0},
    };
    for (const SCase& c : cases)
    {
        GDialogs::SetColorCombo(D, ID("mPopup"), c.bTransparent, c.bTicks);
        GDialogs::SetMatchingComboColor(D, ID("mPopup"), c.color, c.bTransparent, c.bTicks);
        EXPECT_EQ(Selected(), c.nEntry) << c.nEntry;
    }
    // Tick entries 1 to 5 set their colours; entry 0 asks the picker.
    PickerAnswers(odd);
    GDialogs::SetColorCombo(D, ID("mPopup"), false, true);
    Choose(4, false, true);
    EXPECT_EQ(Button(), gray);
    Choose(0, false, true);
    // A count of 1 after both choices also shows that tick entry 4 did not open the picker.
    EXPECT_EQ(m_nPicks, 1);
    EXPECT_EQ(Button(), odd);
    EXPECT_EQ(Selected(), 0);
}

// ---- Resource-string and constant pop-ups

class GDialogsPopupTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    static GControlID ID(const char* pName) { return ControlIDForOutlet(pName); }
    GHeadlessControl& Popup() { return *m_Store.Control("mPopup"); }
    // Empty at the start of each test; a test must add "mPopup" before Popup() is used, as that
    // dereferences the lookup.
    GHeadlessControlStore m_Store;
};

TEST_F(GDialogsPopupTest, ResourceRunsFillAPopupWithSeparatorsOnRequest)
{
    m_Store.Add("mPopup", EControlKind::kPopUpButton);
    const uint64_t nFirst = QBXResourceStrings::GetStringIndexByKey(L"IDSX_DATA_COLLECT_MODE_TIME_BASED");
    // The end index is exclusive, so nFirst + 3 gives three entries. The selection is made by
    // text: the current string is the third of the run, hence index 2.
    GDialogs::SetStrings(&m_Store, ID("mPopup"), nFirst, nFirst + 3,
                         QBXResourceStrings::StringValueForKey(L"IDSX_DATA_COLLECT_MODE_SELECTED_EVENT"), -1,
                         false);
    ASSERT_EQ(Popup().NumberOfItems(), 3);
    EXPECT_EQ(Popup().m_vItems[1].m_sTitle,
              QBXResourceStrings::StringValueForKey(L"IDSX_DATA_COLLECT_MODE_EVENTS_WITH_ENTRY"));
    EXPECT_EQ(Popup().IndexOfSelectedItem(), 2);
}

TEST_F(GDialogsPopupTest, ConstantsShowWithTheirUnitsAndBrowsingKeepsTheChoice)
{
    m_Store.Add("mPopup", EControlKind::kPopUpButton);
    m_Store.Add("mValue", EControlKind::kTextField);
    GDocument* pDocument = GDocument::GetCurrentDocument();
    ASSERT_NE(pDocument, nullptr);
    // Value, places and units make up the text: 9.81 with 2 places and units reads "g = 9.81
    // m/s²", while k has no units and ends after "1.5".
    SMathConstant g;
    g.m_sName = L"g";
    g.m_fValue = 9.81;
    g.m_nPlaces = 2;
    g.m_sUnits = L"m/s\u00B2";
    SMathConstant k;
    k.m_sName = L"k";
    k.m_fValue = 1.5;
    k.m_nPlaces = 1;
    pDocument->m_vMathConstants = {g, k};

    std::vector<cppstring> vTexts;
    EXPECT_EQ(GDialogs::GetMathConstantStrings(&vTexts, L"k"), 1);
    EXPECT_EQ(vTexts, (std::vector<cppstring>{L"g = 9.81 m/s\u00B2", L"k = 1.5"}));
    vTexts.clear();
    SMathConstant edited = k;
    edited.m_fValue = 2.5;
    // Given a whole constant instead of a name, the function shows that record in place of the
    // stored one of the same name: the text says 2.5 while the document still holds 1.5.
    EXPECT_EQ(GDialogs::GetMathConstantStrings(&vTexts, edited), 1);
    EXPECT_EQ(vTexts.back(), L"k = 2.5");

    // The editor is cancelled: nothing changes, the pop-up is rebuilt with the edit entry last.
    GDialogs::BrowseConstants(&m_Store, ID("mPopup"), ID("mValue"), L"k");
    ASSERT_EQ(Popup().NumberOfItems(), 3);
    EXPECT_EQ(Popup().m_vItems[2].m_sTitle,
              QBXResourceStrings::StringValueForKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
    // The pop-up has both constants and the edit entry, so k keeps index 1. The value field gets
    // the bare number, without name or units.
    EXPECT_EQ(Popup().IndexOfSelectedItem(), 1);
    EXPECT_EQ(m_Store.Control("mValue")->m_sText, L"1.5");

    // A name no constant has selects the first; an OK of the editor stores the list with one undo step.
    GDialogResponder::SetModalDialogHandler(
        [](const SModalDialogRequest& request) -> long
        {
            // The record is untyped, so the handler must cast to exactly the type the editor is
            // given, a vector of constants. It edits the list in place, and returning 1 stands for
            // OK.
            auto* pList = static_cast<std::vector<SMathConstant>*>(request.m_pRecord);
            pList->front().m_fValue = 9.8;
            return 1;
        });
    const std::size_t nUndo = Brain()->m_UndoStack.size();
    GDialogs::BrowseConstants(&m_Store, ID("mPopup"), ID("mValue"), L"nothing");
    // "nothing" matches no constant, so g at index 0 is chosen, and the field shows its edited
    // value, 9.8.
    EXPECT_EQ(Popup().IndexOfSelectedItem(), 0);
    EXPECT_EQ(m_Store.Control("mValue")->m_sText, L"9.8");
    EXPECT_EQ(pDocument->m_vMathConstants.front().m_fValue, 9.8);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndo + 1);
    // Drops the recorded step so that it does not outlast the test.
    Brain()->m_UndoStack.clear();
}
} // namespace
