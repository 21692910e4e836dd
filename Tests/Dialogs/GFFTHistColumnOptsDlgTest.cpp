// The options dialog of FFT and histogram columns on the dialog host: colour and precision only.
#include "Dialogs/GFFTHistColumnOptsDlg.h"

#include "Base/QBXResourceStrings.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Pages/Types/GXColor.h"
#include "Support/StDialogHost.h"
#include "Support/TallyscopeTest.h"

namespace
{
using H = StDialogHost;

// The host finds controls by outlet name while the dialog's constants are IDs; this turns one into
// the other for scripted steps.
const char* Name(GControlID nID)
{
    return OutletNameForControlID(nID);
}

class GFFTHistColumnOptsDlgTest : public TallyscopeTest
{
protected:
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    GHeadlessControl& C(GControlID nID) { return m_Host.Control(Name(nID)); }
    StDialogHost m_Host;
};

TEST_F(GFFTHistColumnOptsDlgTest, AnUnknownColourShowsNoEntryAndStaysUnknownWhenLeftAlone)
{
    // m_bColorSet keeps its default, which stands for an unknown colour. The pop-up then has its
    // entries but no selection, index -1, and OK must not turn that into a chosen colour.
    SColumnOptions r;
    r.m_bDecimalPlacesSet = true;
    r.m_bDecimalPlaces = true;
    r.m_nPrecision = 2;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(C(IDC_FFTHIST_COLOR_COMBO).NumberOfItems(), 48);
                           EXPECT_EQ(C(IDC_FFTHIST_COLOR_COMBO).IndexOfSelectedItem(), -1);
                           EXPECT_EQ(C(IDC_FFTHIST_DECIMAL_PLACES).State(), GControlPeer::kStateOn);
                           EXPECT_EQ(C(IDC_FFTHIST_PRECISION_COMBO).TitleOfSelectedItem(), L"2");
                           // No automatic entry.
                           EXPECT_EQ(C(IDC_FFTHIST_PRECISION_COMBO).m_vItems.front().m_sTitle, Text(L"IDSX_0"));
                       }),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSFFTHistColumnDialog(&r));
    EXPECT_FALSE(r.m_bColorSet);
    EXPECT_TRUE(r.m_bDecimalPlaces);
    EXPECT_EQ(r.m_nPrecision, 2);
    // OK writes the shown precision as known and not automatic, even though the pop-up was left
    // alone.
    EXPECT_TRUE(r.m_bPrecisionSet);
    EXPECT_FALSE(r.m_bAutomaticDecimals);
}

TEST_F(GFFTHistColumnOptsDlgTest, SignificantFiguresTurnZeroIntoOneAndAChosenColourIsKnown)
{
    SColumnOptions r;
    r.m_bDecimalPlacesSet = true;
    r.m_bDecimalPlaces = true;
    r.m_nPrecision = 0;
    r.m_bForceScientificSet = false;
    // Nought significant figures make no sense, so the click moves the shown precision from 0 to 1
    // at once. The middle step checks this before OK, and the stored precision follows it.
    m_Host.Script({H::Click(Name(IDC_FFTHIST_SIG_FIGS)),
                   H::Call([&](GHeadlessControlStore&)
                           { EXPECT_EQ(C(IDC_FFTHIST_PRECISION_COMBO).TitleOfSelectedItem(), Text(L"IDSX_1")); }),
                   H::Select(Name(IDC_FFTHIST_COLOR_COMBO), 1 + 7), H::Click(Name(IDC_FFTHIST_FORCE_SCIENTIFIC)),
                   H::OK()});
    ASSERT_TRUE(GDialogs::OSFFTHistColumnDialog(&r));
    EXPECT_FALSE(r.m_bDecimalPlaces);
    EXPECT_TRUE(r.m_bDecimalPlacesSet);
    EXPECT_EQ(r.m_nPrecision, 1);
    EXPECT_TRUE(r.m_bColorSet);
    EXPECT_EQ(r.m_Color, GXColor::GetStandardColor(static_cast<EColor>(7)));
    // The setting starts unknown; one click makes it both known and on.
    EXPECT_TRUE(r.m_bForceScientificSet);
    EXPECT_TRUE(r.m_bForceScientific);
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"FFTHistColumnOptsDlg"});

    // Cancel changes nothing.
    SColumnOptions untouched;
    // The colour is really changed before Cancel, so a dialog that wrote to the record as it went
    // would fail here.
    m_Host.Script({H::Select(Name(IDC_FFTHIST_COLOR_COMBO), 3), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSFFTHistColumnDialog(&untouched));
    EXPECT_FALSE(untouched.m_bColorSet);
}
} // namespace
