// The math-constants dialog on the dialog host.
#include "Support/TallyscopeTest.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GEditMathConstantsDlg.h"
#include "Objects/SMathConstant.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

struct SNameCase
{
    const wchar_t* pName;
    bool bOK;
};

TEST(GEditMathConstantsDlgNames, TheNameRuleAsGiven)
{
    // The table pins the rule down. A name starts with a letter and goes on with letters, digits
    // or underscores. A lone "z" or "z" followed by a digit is refused, while "za" and "z_a" pass;
    // "z-a" fails for its hyphen.
    const SNameCase cases[] = {{L"g", true},    {L"v_0", true}, {L"Mass2", true}, {L"2x", false},
                               {L"a-b", false}, {L"_a", false}, {L"z", false},    {L"z1", false},
                               {L"za", true},   {L"z_a", true}, {L"z-a", false}};
    for (const SNameCase& c : cases)
        EXPECT_EQ(GEditMathConstantsDlg::IsNameOK(c.pName), c.bOK)
            << GTextUtils::ConvertUTF16WideStringToUTF8String(c.pName);
}

// Puts the row number inside an outlet name: the stem "mEditMathConstantsName", row 4 and "Edit"
// give "mEditMathConstantsName4Edit". Rows count from 0 and are places on screen, not indexes into
// the list.
std::string Row(const char* pStem, std::size_t nRow, const char* pEnd)
{
    return pStem + std::to_string(nRow) + pEnd;
}

// The increment is left at its default; tests that care about it set it afterwards.
SMathConstant Constant(const cppstring& sName, double fValue = 1.0, int32_t nPlaces = 3)
{
    SMathConstant constant;
    constant.m_sName = sName;
    constant.m_fValue = fValue;
    constant.m_nPlaces = nPlaces;
    return constant;
}

class GEditMathConstantsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_Host.SetKind("mEditMathConstantsSc", EControlKind::kScroller);
        // The dialog shows five rows at a time, so five of these boxes need their kind set.
        for (std::size_t r = 0; r < 5; ++r)
            m_Host.SetKind(Row("mEditMathConstantsEditable", r, "Button"), EControlKind::kCheckBox);
    }
    static GHeadlessControl* Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        // The outlet is asked for by key before the store is searched; the result of this call is
        // not needed.
        s.ValueForKey(sOutlet);
        return s.Control(sOutlet);
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    StDialogHost m_Host;
    StAlertRecorder m_Alerts;
};

TEST_F(GEditMathConstantsDlgTest, ASixthConstantBringsTheScrollBarAndTheFocusToItsName)
{
    std::vector<SMathConstant> vConstants;
    // Five constants just fill the rows, so the scroll bar starts hidden and one more brings it
    // up.
    for (const wchar_t* p : {L"a", L"b", L"c", L"d", L"e"})
        vConstants.push_back(Constant(p));
    // Adding the sixth scrolls by one, so row 0 shows b and the new constant is in row 4. Typing
    // there names it f. Deleting row 0 then removes b and not a, because the view is still
    // scrolled. Five constants are left, the scroll value returns to 0 and the bar hides again.
    m_Host.Script(
        {H::Call([](GHeadlessControlStore& s) { EXPECT_TRUE(Ctl(s, "mEditMathConstantsSc")->m_bHidden); }),
         H::Click("mEditMathConstantsAddButton"),
         H::Call(
             [](GHeadlessControlStore& s)
             {
                 EXPECT_FALSE(Ctl(s, "mEditMathConstantsSc")->m_bHidden);
                 EXPECT_EQ(Ctl(s, "mEditMathConstantsSc")->ScrollValue(), 1);
                 EXPECT_EQ(Ctl(s, "mEditMathConstantsName0Edit")->m_sText, L"b");
                 EXPECT_EQ(s.m_pFirstResponder, Ctl(s, "mEditMathConstantsName4Edit"));
             }),
         H::Type("mEditMathConstantsName4Edit", L"f"), H::Click("mEditMathConstantsDelete0Button"),
         H::Call(
             [](GHeadlessControlStore& s)
             {
                 EXPECT_EQ(Ctl(s, "mEditMathConstantsSc")->ScrollValue(), 0) << "the view moves up a row";
                 EXPECT_TRUE(Ctl(s, "mEditMathConstantsSc")->m_bHidden);
                 EXPECT_EQ(Ctl(s, "mEditMathConstantsName0Edit")->m_sText, L"a");
             }),
         H::OK()});
    ASSERT_TRUE(GDialogs::OSEditMathConstants(&vConstants));
    ASSERT_EQ(vConstants.size(), 5u);
    // The remaining names are a, c, d, e and f, so c has moved up to index 1 and f sits at index
    // 4.
    EXPECT_EQ(vConstants[1].m_sName, L"c");
    EXPECT_EQ(vConstants[4].m_sName, L"f");
    EXPECT_EQ(vConstants[4].m_fIncrement, 1.0);
}

TEST_F(GEditMathConstantsDlgTest, PiIsProtectedOnlyAtTheHeadOfTheList)
{
    // Both entries have the same name, so only the position can explain why the first is locked
    // and the second is not.
    std::vector<SMathConstant> vConstants = {Constant(Text(L"IDSX_PI"), 3.14159), Constant(Text(L"IDSX_PI"))};
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_TRUE(Ctl(s, "mEditMathConstantsEditable0Button")->m_bHidden);
                           EXPECT_TRUE(Ctl(s, "mEditMathConstantsDelete0Button")->m_bHidden);
                           for (const char* p :
                                {"mEditMathConstantsName0Edit", "mEditMathConstantsValue0Edit",
                                 "mEditMathConstantsUnits0Edit", "mEditMathConstantsIncrement0Edit"})
                               EXPECT_FALSE(Ctl(s, p)->IsEnabled()) << p;
                           EXPECT_FALSE(Ctl(s, "mEditMathConstantsDelete1Button")->m_bHidden);
                           EXPECT_TRUE(Ctl(s, "mEditMathConstantsName1Edit")->IsEnabled());
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSEditMathConstants(&vConstants));
}

TEST_F(GEditMathConstantsDlgTest, AValueIsStoredWhileTypedAndPlacesReformatIt)
{
    // Nine places add a zero to the eight decimals of the value, which gives "1.234567890".
    std::vector<SMathConstant> vConstants = {Constant(L"k", 1.23456789, 9)};
    // A lone minus sign is no number, so OK is disabled until the text reads as one again.
    // Choosing one place rewrites "-2.5e3" as "-2500.0", which shows that the typed value had been
    // stored before OK. The increment takes no sign, so the minus of "-4" does not stay in its
    // field.
    m_Host.Script(
        {H::Call([](GHeadlessControlStore& s)
                 { EXPECT_EQ(Ctl(s, "mEditMathConstantsValue0Edit")->m_sText, L"1.234567890"); }),
         H::Type("mEditMathConstantsValue0Edit", L"-"),
         H::Call([](GHeadlessControlStore& s) { EXPECT_FALSE(Ctl(s, "mOKButton")->IsEnabled()); }),
         H::Type("mEditMathConstantsValue0Edit", L"-2.5e3"),
         H::Call([](GHeadlessControlStore& s) { EXPECT_TRUE(Ctl(s, "mOKButton")->IsEnabled()); }),
         H::Select("mEditMathConstantsPlaces0Combo", 1),
         H::Call([](GHeadlessControlStore& s)
                 { EXPECT_EQ(Ctl(s, "mEditMathConstantsValue0Edit")->m_sText, L"-2500.0"); }),
         H::Type("mEditMathConstantsIncrement0Edit", L"-4"),
         H::Call(
             [](GHeadlessControlStore& s)
             { EXPECT_EQ(Ctl(s, "mEditMathConstantsIncrement0Edit")->m_sText.find(L'-'), cppstring::npos); }),
         H::OK()});
    ASSERT_TRUE(GDialogs::OSEditMathConstants(&vConstants));
    EXPECT_EQ(vConstants[0].m_fValue, -2500.0);
    EXPECT_EQ(vConstants[0].m_nPlaces, 1);
}

// One refused list: the names, the increment given to every constant, the alert expected, and the
// row on screen whose name field gets the focus.
struct SRefusal
{
    const char* pName;
    std::vector<cppstring> vNames;
    double fIncrement;
    cppstring sMessage;
    std::size_t nFocusRow;
};

TEST_F(GEditMathConstantsDlgTest, OKRefusesTheFirstBadConstantAndScrollsToIt)
{
    // The expected text is built as the message with its placeholder replaced by the name, so the
    // test follows the string resources and not a fixed wording.
    auto bad = [](const cppstring& sName)
    {
        return GTextUtils::StringReplace(Text(L"IDSX_CONSTANT_NAME_BAD"), Text(L"IDSX_CONSTANT_NAME_BAD_SUB"),
                                         sName);
    };
    auto duplicate = [](const cppstring& sName)
    {
        return GTextUtils::StringReplace(Text(L"IDSX_CONSTANT_DUPLICATE_NAME"),
                                         Text(L"IDSX_CONSTANT_DUPLICATE_NAME_SUB"), sName);
    };
    // In the last case k stands at index 0 and again at index 6, below the five visible rows. The
    // focus is expected in row 0.
    const SRefusal cases[] = {
        {"empty", {L"a", L""}, 1.0, Text(L"IDSX_CONSTANT_NAME_CANNOT_BE_EMPTY"), 1},
        {"bad name", {L"a", L"2x"}, 1.0, bad(L"2x"), 1},
        {"increment 0", {L"a"}, 0.0, Text(L"IDSX_CONSTANT_INCREMENT_BAD"), 0},
        {"duplicate out of view", {L"k", L"a", L"b", L"c", L"d", L"e", L"k"}, 1.0, duplicate(L"k"), 0},
    };
    for (const SRefusal& c : cases)
    {
        SCOPED_TRACE(c.pName);
        m_Alerts.m_vAlerts.clear();
        std::vector<SMathConstant> vConstants;
        for (const cppstring& sName : c.vNames)
        {
            vConstants.push_back(Constant(sName));
            vConstants.back().m_fIncrement = c.fIncrement;
        }
        // The refused OK keeps the dialog open, so the focus can be checked and Cancel has to
        // close it.
        m_Host.Script({H::OK(),
                       H::Call(
                           [&](GHeadlessControlStore& s) {
                               EXPECT_EQ(s.m_pFirstResponder,
                                         Ctl(s, Row("mEditMathConstantsName", c.nFocusRow, "Edit")));
                           }),
                       H::Cancel()});
        EXPECT_FALSE(GDialogs::OSEditMathConstants(&vConstants));
        // The lines below read the first alert, so the test stops here unless there is exactly
        // one.
        ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
        // The alert splits its text into a headline and the rest, at the blank between sentences.
        const SAlertRequest& alert = m_Alerts.m_vAlerts[0];
        // The two parts are joined with the blank that was lost in the split. A message of one
        // sentence has no second part and is compared as it is.
        EXPECT_EQ(alert.m_sInformation.empty() ? cppstring(alert.m_sMessage)
                                               : cppstring(alert.m_sMessage + L" " + alert.m_sInformation),
                  c.sMessage);
    }
    // Names are compared with regard to case. A single OK is enough to close the dialog, as
    // nothing is refused.
    std::vector<SMathConstant> vCases = {Constant(L"k"), Constant(L"K")};
    m_Host.Script({H::OK()});
    EXPECT_TRUE(GDialogs::OSEditMathConstants(&vCases)) << "k and K are two names";
}
} // namespace
