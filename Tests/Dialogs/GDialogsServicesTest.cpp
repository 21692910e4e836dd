/*
 * Checks two text services of the dialog framework on each backend the fixture is instantiated
 * for. The fixture makes mTextField the first responder, so the services act on a field that has
 * the focus. Each test then loops over a table, writes a text into that field, calls the service
 * and compares what comes back. One service trims text while it is typed and changes the field
 * itself, the other only reads a number from it.
 */
#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Support/ControlsFixture.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>
#include <memory>

namespace
{
class GDialogsServicesTest : public ControlBackendTest
{
protected:
    void SetUp() override
    {
        ControlBackendTest::SetUp();
        // The base SetUp can leave D null; returning here avoids a call through a null pointer.
        if (D == nullptr)
            return;
        // The field is being typed into.
        GControlPeer* pField = D->ValueForKey("mTextField");
        ASSERT_TRUE(D->MakeFirstResponder(*pField));
    }
};

TALLYSCOPE_INSTANTIATE_BACKENDS(GDialogsServicesTest);

struct STypingCase
{
    const wchar_t* m_pTyped;
    EValidateNumericType m_eType;
    bool m_bNegative;
    bool m_bChanged;
    // Expected both in the field and in the accepted string.
    const wchar_t* m_pField;
};

TEST_P(GDialogsServicesTest, TypedNumbers_AreCutBackToTheirFirstAcceptablePart)
{
    const STypingCase cases[] = {
        {L"-5", kValidateRealNumber, false, true, L"5"},  {L"-", kValidateRealNumber, false, true, L""},
        {L"12a", kValidateRealNumber, true, true, L"12"}, {L"12", kValidateRealNumber, false, false, L"12"},
        {L"", kValidateRealNumber, false, false, L""},    {L"-3", kValidateWholeNumber, true, true, L"3"},
        {L"12/3x", kValidateDate0, false, true, L"12/3"},
    };
    for (const STypingCase& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.m_pTyped));
        GDialogs::OSSetControlText(D, ID("mTextField"), c.m_pTyped);
        // The marker must be overwritten even when nothing is cut, as for "12".
        cppstring sAccepted = L"unset";
        EXPECT_EQ(GDialogs::ValidateNumericFormatOnTheFly(D, ID("mTextField"), c.m_eType, &sAccepted, true,
                                                          c.m_bNegative),
                  c.m_bChanged);
        cppstring sField;
        GDialogs::OSGetControlText(D, ID("mTextField"), &sField);
        EXPECT_EQ(sField, c.m_pField);
        EXPECT_EQ(sAccepted, c.m_pField);
        // After a cut the caret sits behind the last kept character: "12a" becomes "12" with start
        // and end at 2.
        if (c.m_bChanged && sField.size() > 0)
        {
            int32_t nStart = -1, nEnd = -1;
            GDialogs::OSEditGetSelectionIndex(D, ID("mTextField"), &nStart, &nEnd);
            EXPECT_EQ(nStart, static_cast<int32_t>(sField.size()));
            EXPECT_EQ(nEnd, nStart);
        }
    }
}

TEST_P(GDialogsServicesTest,
       InterpretedRealNumber_DropsAnUnfinishedExponentAndGivesNoneForWhatIsNoFiniteNumber)
{
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // Text that is no number is none, never 0: the fields that refuse none refuse it.
    const std::pair<const wchar_t*, double> cases[] = {
        {L"2.5e", 2.5},  {L"2.5e-", 2.5},   {L"-1.5e2", -150.0}, {L" 7 ", 7.0},
        {L"abc", kNone}, {L"NaN", kNone},   {L"inf", kNone},     {L"12abc", kNone},
        {L"-", kNone},   {L"1e999", kNone}, {L"", kNone}};
    for (const auto& [pText, fExpected] : cases)
    {
        GDialogs::OSSetControlText(D, ID("mTextField"), pText);
        const double fRead = GDialogs::GetInterpretedRealNumber(D, ID("mTextField"), true, true);
        // NaN compares unequal even to itself, so these cases need isnan. "1e999" is among them
        // because it overflows a double.
        if (std::isnan(fExpected))
            EXPECT_TRUE(std::isnan(fRead)) << std::wstring(pText) << " read as " << fRead;
        else
            EXPECT_EQ(fRead, fExpected) << std::wstring(pText);
    }
}
} // namespace
