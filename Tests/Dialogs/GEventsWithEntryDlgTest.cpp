// The event-entry and collect-warning dialogs on the dialog host.
#include "Collection/CollectionTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GDataSet.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SCollectWarning.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "Dialogs/GCollectWarningDlg.h"
#include "Dialogs/GEventsWithEntryDlg.h"
#include "Support/StDialogHost.h"

namespace
{
using H = StDialogHost;

// Outlet names of the first two value fields. Field numbers start at 1 and array indexes at 0, so
// what is typed into kValue1 is read back from m_vValues[0].
const char* kValue1 = "mEventswithentryColumnValue1Et";
const char* kValue2 = "mEventswithentryColumnValue2Et";

class GEventsWithEntryDlgTest : public CollectionTest
{
protected:
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // The alert's text as one, its headline and the rest joined again by the blank between sentences.
    static cppstring Shown(const SAlertRequest& alert)
    {
        return alert.m_sMessage + L" " + alert.m_sInformation;
    }
    // Makes a real column for each entry, so that every ID leads to a column whose type the dialog
    // can check. The arrays are written by index without being grown, so nColumns must stay within
    // what SEventEntryOptions holds. Each call adds new columns to the latest data set; nothing is
    // reused between the cases of a loop.
    SEventEntryOptions Options(uint64_t nColumns)
    {
        SEventEntryOptions options;
        options.m_nNumColumns = nColumns;
        for (uint64_t i = 0; i < nColumns; ++i)
        {
            GColumn* pColumn =
                ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn(L"Entry " + std::to_wstring(i));
            options.m_vColumnIDs[i] = pColumn->GetID();
            options.m_vNames[i] = pColumn->m_sName;
        }
        return options;
    }
    StAlertRecorder m_Alerts;
    StDialogHost m_Host;
};

struct SEntryCase
{
    const wchar_t* pTyped;
    bool bAccepted;
    const wchar_t* pStored;
};

TEST_F(GEventsWithEntryDlgTest, ARealEntryKeepsEveryDigitItWasTypedWith)
{
    // The stored text keeps the value but may be rewritten: -1.25e-7 comes back as -1.25E-07.
    // 0.0004 must not be rounded to a column's display places. 1e999 has the form of a number but
    // exceeds the largest double, about 1.8e308, so it is refused like abc.
    const SEntryCase cases[] = {
        {L"0.0004", true, L"0.0004"}, {L"12.5", true, L"12.5"},
        {L"100", true, L"100"},       {L"-1.25e-7", true, L"-1.25E-07"},
        {L"0.1", true, L"0.1"},       {L"1e999", false, L""},
        {L"abc", false, L""},
    };
    for (const SEntryCase& c : cases)
    {
        SCOPED_TRACE(std::wstring(c.pTyped));
        SEventEntryOptions options = Options(1);
        m_Alerts.m_vAlerts.clear();
        // Cancel ends the cases whose OK is refused. With abc the dialog stays open after OK, and
        // the false result comes from this last step.
        m_Host.Script({H::Type(kValue1, c.pTyped), H::OK(), H::Cancel()});
        EXPECT_EQ(GDialogs::OSEventsWithEntryDialog(&options), c.bAccepted);
        EXPECT_EQ(options.m_vValues[0], c.pStored);
        if (!c.bAccepted)
        {
            // One alert for the whole run, although the bad value is both typed and followed by
            // OK. The assertion also guards the index 0 below.
            ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1U);
            EXPECT_EQ(Shown(m_Alerts.m_vAlerts[0]),
                      Text(L"IDSX_EWE_NUMERIC_TYPE_CONFLICT") + Text(L"IDSX_EWE_DATATYPE_CONFLICT_WARNING"));
            EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control(kValue1));
            EXPECT_FALSE(m_Host.Control("mOKButton").m_bEnabled) << "OK waits for a readable value";
        }
    }
}

TEST_F(GEventsWithEntryDlgTest, EarlierColumnsKeepTheirValuesWhenALaterOneIsRefused)
{
    SEventEntryOptions options = Options(2);
    // The second value is put into the control directly, so the conflict first comes up at OK. OK
    // takes the columns in order and stores each as it passes: 1.5 is already in m_vValues[0] when
    // 1e999 stops it. A false result therefore does not mean that the options are unchanged.
    m_Host.Script(
        {H::Type(kValue1, L"1.5"),
         H::Call([](GHeadlessControlStore& controls) { controls.Control(kValue2)->m_sText = L"1e999"; }),
         H::OK(), H::Cancel()});
    EXPECT_FALSE(GDialogs::OSEventsWithEntryDialog(&options));
    EXPECT_EQ(options.m_vValues[0], L"1.5");
    EXPECT_EQ(m_Host.Controls().m_pFirstResponder, &m_Host.Control(kValue2));
    EXPECT_TRUE(m_Host.Control("mEventswithentryColumnValue3Et").m_bHidden);
    EXPECT_FALSE(m_Host.Control(kValue2).m_bHidden);
}

TEST_F(GEventsWithEntryDlgTest, GelBandsTakeWholeNumbersAndUnknownColumnsAnyText)
{
    // No column ID is given here; the whole-number rule comes from m_bGelAnalysis. 12.5 is refused
    // at the first OK, then 12 passes at the second, which leaves one alert in total.
    SEventEntryOptions gel;
    gel.m_bGelAnalysis = true;
    gel.m_nNumColumns = 1;
    // A value that reached the field without its change reaction.
    m_Host.Script(
        {H::Call([](GHeadlessControlStore& controls) { controls.Control(kValue1)->m_sText = L"12.5"; }),
         H::OK(), H::Type(kValue1, L"12"), H::OK()});
    EXPECT_TRUE(GDialogs::OSEventsWithEntryDialog(&gel));
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1U);
    // The headline is the one used for a typed conflict, but the second sentence is the advice
    // string instead of the warning.
    EXPECT_EQ(Shown(m_Alerts.m_vAlerts[0]),
              Text(L"IDSX_EWE_NUMERIC_TYPE_CONFLICT") + Text(L"IDSX_EWE_DATATYPE_CORRECT_ENTRY_ADVICE"));
    EXPECT_EQ(gel.m_vValues[0], L"12");
    EXPECT_EQ(m_Host.Text("mEventswithentryInfoText"), Text(L"IDSX_EWE_GELANALYSIS_INFO_TEXT"));

    SEventEntryOptions unknown;
    unknown.m_nNumColumns = 1;
    // ID 0 belongs to no column, so there is no type to hold the text against and it is stored as
    // typed.
    unknown.m_vColumnIDs[0] = 0;
    m_Host.Script({H::Type(kValue1, L"red, 3 drops"), H::OK()});
    EXPECT_TRUE(GDialogs::OSEventsWithEntryDialog(&unknown));
    EXPECT_EQ(unknown.m_vValues[0], L"red, 3 drops");
}

TEST_F(GEventsWithEntryDlgTest, TheCollectWarningAnswersWithTheButtonPressed)
{
    struct SCase
    {
        bool bOfferAppend;
        std::vector<const char*> vPressed;
        bool bOK;
        int32_t nChoice;
    };
    // The choice values are 0 for store, 1 for continue, 2 for append and 3 for Cancel. In the
    // fourth case append is not offered: its click must do nothing, so that the following click on
    // store still finds the dialog open and gives 0, not 2.
    const SCase cases[] = {
        {true, {"mCollectWarningAppend"}, true, 2},
        {true, {"mCollectWarningStore"}, true, 0},
        {true, {"mCollectWarningContinue"}, true, 1},
        {false, {"mCollectWarningAppend", "mCollectWarningStore"}, true, 0},
        {true, {}, false, 3},
    };
    for (const SCase& c : cases)
    {
        SCollectWarning warning;
        warning.m_bOfferAppend = c.bOfferAppend;
        std::vector<H::SStep> vSteps;
        for (const char* pButton : c.vPressed)
            vSteps.push_back(H::Click(pButton));
        // Added to every script, and the whole script of the last case, which presses no button
        // and expects false with choice 3.
        vSteps.push_back(H::Cancel());
        m_Host.Script(vSteps);
        EXPECT_EQ(GDialogs::OSCollectionWarningDialog(&warning), c.bOK) << c.nChoice;
        EXPECT_EQ(warning.m_nChoice, c.nChoice);
        EXPECT_EQ(m_Host.Control("mCollectWarningAppend").m_bEnabled, c.bOfferAppend);
    }
}
} // namespace
