/*
 * Checks the live readout text of a GColumn, which puts name, value and units into a resource
 * template and adds blanks up to a reserved width. The fixture swaps in plain templates and makes
 * one column with fixed decimals. Tests push values in with SetLiveDataValue and read back the
 * long text, the short text and the stored width. FeedBySensor turns the column into a sensor
 * column for the photogate and spectrometer cases, and TearDown removes those sensors again.
 */
#include "Acquisition/ZIDIBrain.h"
#include "Data/DataTestSupport.h"
#include "Sensors/ZIDISensor.h"

namespace
{
class GColumnLiveReadoutTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // With these templates the expected texts do not depend on the program's own wording: name
        // Position, value 9.50 and units m give "Position: 9.50 m" before padding.
        OverrideStrings({{L"IDSX_LIVEREADOUT", L"%NAME%: %VALUE% %UNITS%"},
                         {L"IDSX_LIVEREADOUT_NAME_SUB", L"%NAME%"},
                         {L"IDSX_LIVEREADOUT_VALUE_SUB", L"%VALUE%"},
                         {L"IDSX_LIVEREADOUT_UNITS_SUB", L"%UNITS%"},
                         {L"IDSX_BLOCKED", L"Blocked"},
                         {L"IDSX_UNBLOCKED", L"Unblocked"},
                         {L"IDSX_BLOCKED_STATE_UNKNOWN", L"?"}});
        m_pColumn = AddColumn(L"Position");
        m_pColumn->SetShortName(L"x");
        m_pColumn->SetUnits(L"m");
        // Automatic decimals would let the precision follow the data. Switched off, the two places
        // set next hold, so 9.5 reads 9.50.
        m_pColumn->m_bAutomaticDecimal = false;
        m_pColumn->SetPrecision(2);
    }

    void TearDown() override
    {
        // Sensors from FeedBySensor are children of the brain, not of the fixture, so they must be
        // removed here or they would outlast the test.
        DevUZABrain(true)->DestroyAllChildren();
        DataTest::TearDown();
    }

    // Makes the column a sensor input column fed by a sensor of that kind.
    void FeedBySensor(const wchar_t* pIDName)
    {
        ZIDIBrain* pManager = DevUZABrain(true);
        auto* pSensor = new ZIDISensor();
        pSensor->m_SensorRecord.IDName = pIDName;
        pSensor->m_pParent = pManager;
        // The manager takes the sensor in as a child. The test does not delete it; TearDown
        // destroys the children.
        pManager->InsertObject(pSensor, 0, false);
        // The link has two sides: the sensor lists the column's ID, and the column carries the
        // input flag. Without the flag the column does not count as a sensor column.
        pSensor->SetSensorColumnIDs({m_pColumn->GetID()});
        m_pColumn->m_bSensorInputColumn = true;
    }

    // The replay message drops the live value but leaves the reserved width as it was.
    void ResetLiveValue() { m_pColumn->Message(GMsg::kReplayStarted, nullptr); }

    GColumn* m_pColumn = nullptr;
};

TEST_F(GColumnLiveReadoutTest, ValuePartKeepsAWidthThatOnlyGrows)
{
    struct SStep
    {
        double m_fValue;
        const wchar_t* m_pLong;
        const wchar_t* m_pShort;
        uint64_t m_nWidth;
    };
    // The width starts at 5 because "9.50" has 4 characters and one is added. "10.25" just fits,
    // "123.75" with 6 raises it to 7, and "7.00" then keeps 7 and gets 3 blanks after the units.
    const SStep steps[] = {
        {9.5, L"Position: 9.50 m ", L"x: 9.50 m ", 5},
        {10.25, L"Position: 10.25 m", L"x: 10.25 m", 5},
        {123.75, L"Position: 123.75 m ", L"x: 123.75 m ", 7},
        {7.0, L"Position: 7.00 m   ", L"x: 7.00 m   ", 7},
    };
    for (const SStep& step : steps)
    {
        m_pColumn->SetLiveDataValue(step.m_fValue);
        EXPECT_EQ(m_pColumn->GetLiveReadoutString(), step.m_pLong) << step.m_fValue;
        EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), step.m_pShort) << step.m_fValue;
        EXPECT_EQ(m_pColumn->m_nLiveReadoutLength, step.m_nWidth) << step.m_fValue;
        EXPECT_FALSE(m_pColumn->m_bLiveReadoutStale);
    }
    // Without a value the line keeps its name and units and the whole width in blanks.
    ResetLiveValue();
    // Seven blanks follow the units here, one for each character of the width that 123.75 left
    // behind.
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position:  m       ");
    EXPECT_EQ(m_pColumn->ConvertLiveReadoutToString(), L"");
    m_pColumn->SetLiveDataValue(1234.5);
    EXPECT_EQ(m_pColumn->ConvertLiveReadoutToString(), L"1234.50");
    // "1234.50" has exactly 7 characters, so the width has no reason to grow.
    EXPECT_EQ(m_pColumn->m_nLiveReadoutLength, 7u);
}

TEST_F(GColumnLiveReadoutTest, TextsAreRebuiltOnlyWhenSomethingTheyShowChanged)
{
    m_pColumn->SetLiveDataValue(2.0);
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position: 2.00 m ");
    {
        // A rebuild now would show the other template.
        StResourceText other(L"IDSX_LIVEREADOUT", cppstring(L"%NAME% = %VALUE%"));
        EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position: 2.00 m ");
        EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), L"x: 2.00 m ");
        // Setting the same value again does not make the texts stale, so the old template still
        // shows.
        m_pColumn->SetLiveDataValue(2.0);
        EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), L"x: 2.00 m ");
        // A new name makes both texts stale, even the short one, which does not contain that name.
        m_pColumn->SetName(L"Height", false);
        EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), L"x = 2.00 ");
        EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Height = 2.00 ");
    }
    m_pColumn->SetUnits(L"cm");
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Height: 2.00 cm ");
    m_pColumn->SetShortName(L"h");
    EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), L"h: 2.00 cm ");
    // This message drops the live value too: the value part is empty and the 5 reserved blanks
    // come after the units.
    m_pColumn->Message(GMsg::kCollectionSetupChanged, nullptr);
    EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), L"h:  cm     ");
}

TEST_F(GColumnLiveReadoutTest, PhotogateShowsItsStateWithOneWidthForBothStates)
{
    FeedBySensor(L"QPG");
    ASSERT_TRUE(m_pColumn->IsPhotogateSensorColumn());
    m_pColumn->SetLiveDataValue(1.0);
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position: Blocked m   ");
    // The width is taken from the longer state even while the shorter one shows: "Unblocked" has 9
    // characters, plus one makes 10. The line therefore does not jump when the state flips.
    EXPECT_EQ(m_pColumn->m_nLiveReadoutLength, 10u);
    m_pColumn->SetLiveDataValue(0.0);
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position: Unblocked m ");
    EXPECT_EQ(m_pColumn->ConvertLiveReadoutToString(), L"Unblocked");
    ResetLiveValue();
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position: ? m         ");
    EXPECT_EQ(m_pColumn->ConvertLiveReadoutToString(), L"?");
    EXPECT_EQ(m_pColumn->m_nLiveReadoutLength, 10u);
}

TEST_F(GColumnLiveReadoutTest, SpectrometerReadoutIsEmptyWhereTheCollectModeHidesIt)
{
    FeedBySensor(L"SPEC_ABS_WAVE");
    ASSERT_TRUE(m_pColumn->IsSpectrometerSensorColumn());
    EXPECT_FALSE(m_pColumn->IsPhotogateSensorColumn());
    m_pColumn->SetLiveDataValue(0.5);
    {
        // Both settings are overridden, so the result does not depend on the collect mode in
        // force. The overrides end with the block.
        StResourceText all(L"IDSX_SPECTROMETER_LIVEREADOUTS_ALL_MODES", cppstring(L"0"));
        StResourceText other(L"IDSX_SPECTROMETER_LIVEREADOUTS_NONSPECTRUM_MODES", cppstring(L"0"));
        EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"");
        EXPECT_EQ(m_pColumn->GetShortLiveReadoutString(), L"");
    }
    StResourceText all(L"IDSX_SPECTROMETER_LIVEREADOUTS_ALL_MODES", cppstring(L"1"));
    // A changed value forces a rebuild; otherwise the empty text cached above could be returned
    // again.
    m_pColumn->SetLiveDataValue(0.25);
    EXPECT_EQ(m_pColumn->GetLiveReadoutString(), L"Position: 0.25 m ");
    // Without the sensor input flag the sensor is not looked at.
    m_pColumn->m_bSensorInputColumn = false;
    EXPECT_FALSE(m_pColumn->IsSpectrometerSensorColumn());
}

TEST_F(GColumnLiveReadoutTest, ReservedWidthIsRaisedPastTheLongestText)
{
    struct SCase
    {
        uint64_t m_nBefore;
        unsigned m_nAsked;
        uint64_t m_nAfter;
    };
    // A text that fits leaves the width alone. One that does not fit sets it to its length plus
    // one: 5 asked for with 4 reserved gives 6, while 9 with 2 asked for stays 9.
    for (const SCase& c : {SCase{5, 5, 5}, SCase{4, 5, 6}, SCase{0, 0, 0}, SCase{9, 2, 9}})
    {
        m_pColumn->m_nLiveReadoutLength = c.m_nBefore;
        m_pColumn->SetLiveReadoutLen(c.m_nAsked);
        EXPECT_EQ(m_pColumn->m_nLiveReadoutLength, c.m_nAfter) << c.m_nBefore << " " << c.m_nAsked;
    }
}

TEST_F(GColumnLiveReadoutTest, AnalysisDisplaysTakeTheFirstNameThatFitsThirtyCharacters)
{
    const cppstring sThirty(30, L'L');
    const cppstring sThirtyOne = sThirty + L"!";
    struct SCase
    {
        cppstring m_sLong;
        cppstring m_sShort;
        cppstring m_sShown;
    };
    // A long name of exactly 30 characters is shown whole, and one of 31 gives way to the short
    // name. If the short name has 31 as well, the long name is cut to its first 30, which drops
    // the "!".
    for (const SCase& c : {SCase{sThirty, L"short", sThirty}, SCase{sThirtyOne, L"short", L"short"},
                           SCase{sThirtyOne, cppstring(31, L's'), sThirty}})
    {
        m_pColumn->m_sName = c.m_sLong;
        m_pColumn->SetShortName(c.m_sShort);
        EXPECT_EQ(m_pColumn->GetNameForHelperDisplay(), c.m_sShown);
    }
}
} // namespace
