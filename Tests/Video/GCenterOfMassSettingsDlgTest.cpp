/*
 * Drives the centre-of-mass settings dialog without a window: a test builds a settings record,
 * queues the user's steps on the scripted host, runs OSInvoke on the record, and then checks the
 * return value, the record and the controls the host still holds. The script has to be queued
 * first, because its steps are played while OSInvoke runs. Alerts go to a recorder, so refused
 * input can be told by its text. A table of cases settles which failed check is reported first.
 */
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Support/StDialogHost.h"
#include "Video/CenterOfMassDlgKinds.h"
#include "Support/TallyscopeTest.h"
#include "Video/GCenterOfMassSettingsDlg.h"
#include "Video/SCenterOfMassSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using H = StDialogHost;

// Every series starts chosen with mass 1.0, so a test changes only what it examines. The three
// vectors grow together and keep one entry for each series; zero series leaves them empty.
SCenterOfMassSettings Record(std::size_t nSeries, bool bShowDelete = false)
{
    SCenterOfMassSettings r;
    for (std::size_t i = 0; i < nSeries; ++i)
    {
        r.m_vSeriesNames.push_back(L"Series " + std::to_wstring(i + 1));
        r.m_vChosen.push_back(true);
        r.m_vMasses.push_back(1.0);
    }
    r.m_sMassUnits = L"kg";
    r.m_nNumPlaces = 3;
    r.m_bShowDelete = bShowDelete;
    r.m_sName = L"COM";
    return r;
}

class GCenterOfMassSettingsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        SetCenterOfMassDlgKinds(m_Host);
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // The texts of the alerts shown, headline and details joined.
    std::vector<cppstring> Alerts() const
    {
        std::vector<cppstring> v;
        // The space is added only when there are details, so an alert with a headline alone
        // compares equal to the bare resource text.
        for (const SAlertRequest& a : m_Alerts.m_vAlerts)
            v.push_back(a.m_sMessage + (a.m_sInformation.empty() ? L"" : L" " + a.m_sInformation));
        return v;
    }
    StAlertRecorder m_Alerts;
    StDialogHost m_Host;
};

TEST_F(GCenterOfMassSettingsDlgTest, RowsShowTheSeriesAndHideWhatIsEmptyOrUnchosen)
{
    SCenterOfMassSettings r = Record(3);
    // The click reaches the record although the dialog is then cancelled: OSInvoke returns false,
    // yet m_vChosen[1] is false afterwards.
    m_Host.Script({H::Click("_check1"), H::Cancel()});
    EXPECT_FALSE(GCenterOfMassSettingsDlg::OSInvoke(&r));
    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"CenterOfMassDlg"});
    // Three series fit into the six rows, so there is nothing to scroll, and the delete button
    // stays hidden because Record leaves m_bShowDelete false by default.
    EXPECT_TRUE(m_Host.Control("_scroller").m_bHidden);
    EXPECT_TRUE(m_Host.Control("_deleteButton").m_bHidden);
    EXPECT_EQ(m_Host.Text("_check0"), L"Series 1");
    EXPECT_EQ(m_Host.Text("_mass0"), L"1.000");
    EXPECT_EQ(m_Host.Text("_units0"), L"kg");
    EXPECT_EQ(m_Host.Control("_massUnitsPlaces").m_nSelected, 3);
    EXPECT_EQ(m_Host.Control("_massUnitsPlaces").m_vItems.size(), 10u);
    EXPECT_EQ(m_Host.Controls().WindowTitle(), L"COM");
    // The unchosen row keeps its box and its mass in the record.
    EXPECT_FALSE(m_Host.Control("_check1").m_bHidden);
    EXPECT_TRUE(m_Host.Control("_mass1").m_bHidden);
    EXPECT_TRUE(m_Host.Control("_units1").m_bHidden);
    EXPECT_FALSE(r.m_vChosen[1]);
    EXPECT_EQ(r.m_vMasses[1], 1.0);
    for (const char* pHidden : {"_check3", "_mass4", "_units5"})
        EXPECT_TRUE(m_Host.Control(pHidden).m_bHidden) << pHidden;
}

TEST_F(GCenterOfMassSettingsDlgTest, SevenSeriesScrollSixRows)
{
    SCenterOfMassSettings r = Record(7, true);
    // A mass unlike the others lets the seventh series be recognised in the last row after
    // scrolling.
    r.m_vMasses[6] = 7.0;
    // The scroll value is set before the scroller is clicked, so the rows move by one: row 0 then
    // shows the second series and row 5 the seventh. The checks inside the call run while the
    // dialog is open, before the places change from three to five.
    m_Host.Script({H::Type("_mass0", L"2.5"),
                   H::Call([](GHeadlessControlStore& c) { c.Control("_scroller")->SetScrollValue(1); }),
                   H::Click("_scroller"), H::Call([&](GHeadlessControlStore& c)
                                                   {
                                                       EXPECT_EQ(c.Control("_check0")->m_sText, L"Series 2");
                                                       EXPECT_EQ(c.Control("_check5")->m_sText, L"Series 7");
                                                       EXPECT_EQ(c.Control("_mass5")->m_sText, L"7.000");
                                                   }),
                   H::Select("_massUnitsPlaces", 5), H::Type("_name", L"Pair"), H::OK()});
    EXPECT_TRUE(GCenterOfMassSettingsDlg::OSInvoke(&r));
    EXPECT_FALSE(m_Host.Control("_scroller").m_bHidden);
    EXPECT_FALSE(m_Host.Control("_deleteButton").m_bHidden);
    EXPECT_EQ(m_Host.Control("_scroller").m_fMax, 6);
    EXPECT_EQ(m_Host.Control("_scroller").m_nPage, 6);
    // Every mass at once with five places.
    EXPECT_EQ(m_Host.Text("_mass0"), L"1.00000");
    // Row 0 ends up showing Series 2 with its mass of 1, so the 2.5 typed before scrolling must
    // have been stored for the first series.
    EXPECT_EQ(r.m_vMasses[0], 2.5);
    EXPECT_EQ(r.m_nNumPlaces, 5u);
    EXPECT_EQ(r.m_sName, L"Pair");
    EXPECT_EQ(m_Host.Controls().WindowTitle(), L"Pair");
}

// m_vChosen sets the number of series as well as which are chosen, m_vMasses is typed into the
// rows from the top, and a null m_pKey means that OK is accepted.
struct SCheckCase
{
    const char* m_pName;
    std::vector<bool> m_vChosen;
    std::vector<const wchar_t*> m_vMasses;
    const wchar_t* m_pKey;
};

class GCenterOfMassChecksTest : public GCenterOfMassSettingsDlgTest, public testing::WithParamInterface<SCheckCase>
{
};

TEST_P(GCenterOfMassChecksTest, TheFirstFailedCheckKeepsTheDialogOpen)
{
    const SCheckCase& c = GetParam();
    SCenterOfMassSettings r = Record(c.m_vChosen.size());
    r.m_vChosen = c.m_vChosen;
    std::vector<H::SStep> vSteps;
    for (std::size_t i = 0; i < c.m_vMasses.size(); ++i)
        vSteps.push_back(H::Type("_mass" + std::to_string(i), c.m_vMasses[i]));
    vSteps.push_back(H::OK());
    // Cancel ends the dialog when OK was refused; an accepted OK has ended it before this step.
    vSteps.push_back(H::Cancel());
    m_Host.Script(vSteps);
    const bool bOK = GCenterOfMassSettingsDlg::OSInvoke(&r);
    if (c.m_pKey == nullptr)
    {
        EXPECT_TRUE(bOK);
        EXPECT_TRUE(m_Alerts.m_vAlerts.empty());
        return;
    }
    EXPECT_FALSE(bOK);
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(Alerts().front(), Text(c.m_pKey));
}

// Some cases fail two checks at once: masses 1 and -1 also sum to zero. In the last case the
// chosen masses 0 and 2 pass because their sum is 2, and the -5 is ignored with its unchosen
// series.
INSTANTIATE_TEST_SUITE_P(
    Checks, GCenterOfMassChecksTest,
    testing::Values(
        SCheckCase{"NoSeries", {}, {}, L"IDSX_VA_CENTER_OF_MASS_NEEDS_TWO_SERIES_WARNING"},
        // An invalid mass is found before the count of chosen series.
        SCheckCase{"TextMass", {true, false}, {L"abc", L"1"}, L"IDSX_VA_CENTER_OF_MASS_FORBIDS_INVALID_MASS"},
        SCheckCase{"OneChosen", {true, false}, {L"1", L"abc"}, L"IDSX_VA_CENTER_OF_MASS_NEEDS_TWO_SERIES_WARNING"},
        // The negative mass comes before the zero sum.
        SCheckCase{"Negative", {true, true}, {L"1", L"-1"}, L"IDSX_VA_CENTER_OF_MASS_FORBIDS_NEGATIVE_MASS"},
        SCheckCase{"ZeroSum", {true, true}, {L"0", L"0"}, L"IDSX_VA_CENTER_OF_MASS_FORBIDS_ZERO_SUM_MASS"},
        SCheckCase{"UnchosenNotExamined", {true, true, false}, {L"0", L"2", L"-5"}, nullptr}),
    [](const testing::TestParamInfo<SCheckCase>& info) { return info.param.m_pName; });

// The answer is the index of the alert's button, 0 for cancel and 1 for confirm. The mass of -3
// would make OK fail, but the single alert shows that deleting skips the mass checks. After answer
// 0 the dialog stays open until the scripted Cancel.
TEST_F(GCenterOfMassSettingsDlgTest, AConfirmedDeleteEndsWithOKWhateverTheMasses)
{
    for (int nAnswer : {0, 1})
    {
        SCOPED_TRACE(nAnswer);
        m_Alerts.m_nAnswer = nAnswer;
        // The recorder outlives each pass, so it is emptied for the count of one alert to hold in
        // both.
        m_Alerts.m_vAlerts.clear();
        SCenterOfMassSettings r = Record(2, true);
        m_Host.Script({H::Type("_mass0", L"-3"), H::Click("_deleteButton"), H::Cancel()});
        EXPECT_EQ(GCenterOfMassSettingsDlg::OSInvoke(&r), nAnswer == 1);
        EXPECT_EQ(r.m_bDeleteRequested, nAnswer == 1);
        ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
        EXPECT_EQ(m_Alerts.m_vAlerts[0].m_vButtons,
                  (std::vector<cppstring>{Text(L"IDSX_VA_CENTER_OF_MASS_DELETE_WARNING_CANCEL"),
                                          Text(L"IDSX_VA_CENTER_OF_MASS_DELETE_WARNING_CONFIRM")}));
    }
}
} // namespace
