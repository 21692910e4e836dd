/*
 * Checks a thermometer's behaviour apart from its drawing: unit conversion, its two scales, the
 * messages it follows and sends, its options, its links to graphs, and writing and reading. The
 * left axis holds the range in the column's units and the right axis follows it by conversion, so
 * many cases set one side and read the other. A listener on the page keeps the range and log
 * changes that are broadcast, which separates a silent change from an announced one. Sensors stand
 * in the device brain outside the page, so TearDown removes them before the base fixture ends.
 */
#include "TablesMeters/GUIThermometer.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/SColumnChangeUnits.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Sensors/ZIDISensor.h"
#include "Support/MeterOptionsKinds.h"
#include "Support/StDialogHost.h"
#include "TablesMetersTestSupport.h"

#include <cmath>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
constexpr EAxisUnits kNone = kAxisUnitsNone;
constexpr EAxisUnits kC = kAxisUnitsCelsius;
constexpr EAxisUnits kF = kAxisUnitsFahrenheit;
constexpr EAxisUnits kK = kAxisUnitsKelvin;

// Hears the range and log changes a thermometer broadcasts, with their records.
class ChangeListener : public TestPageObject
{
public:
    using TestPageObject::TestPageObject;
    // Copies the record before handing the message on, so that what was heard outlasts the
    // sender's own data. The base class still gives the answer, which keeps listening free of side
    // effects.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override
    {
        if (eMessage == GMsg::kAxisRangeChanged)
            m_vRanges.push_back(*static_cast<const SRangeChange*>(pData));
        if (eMessage == GMsg::kAxisLogChanged)
            m_vLogs.push_back(*static_cast<const SLogChange*>(pData));
        return TestPageObject::Message(eMessage, pData);
    }
    std::vector<SRangeChange> m_vRanges;
    std::vector<SLogChange> m_vLogs;
};

// A thermometer on the page, a data set "Run" with a column "Temperature" in degrees Celsius, and a
// listener of the thermometer's broadcasts.
class GUIThermometerTest : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pThermometer = Create<GUIThermometer>(kStdObjectTypePageThermometer);
        ASSERT_NE(m_pThermometer, nullptr);
        m_pSet = AddSet(L"Run");
        m_pColumn = AddColumn(m_pSet, L"Temperature");
        m_pColumn->SetUnits(GUIThermometer::GetAxisLabel(kC));
        m_pListener = new ChangeListener(Page());
        Page()->InsertObject(m_pListener, 0, false);
        // Listening starts here, so nothing that happened while the objects were built is
        // recorded.
        m_pThermometer->RegisterListener(m_pListener->GetID());
    }
    void TearDown() override
    {
        // The sensors name columns by ID, so they go before the base fixture is torn down and
        // cannot turn up in the next test.
        DevUZABrain(true)->DestroyAllChildren();
        // The handler is set through a static function and would otherwise outlive the test that
        // installed it.
        GDialogResponder::SetModalDialogHandler(nullptr);
        TablesMetersFixture::TearDown();
    }

    double LeftMin() const { return m_pThermometer->m_LeftAxis.m_fMin; }
    double LeftMax() const { return m_pThermometer->m_LeftAxis.m_fMax; }
    double RightMin() const { return m_pThermometer->m_RightAxis.m_fMin; }
    double RightMax() const { return m_pThermometer->m_RightAxis.m_fMax; }
    void SetRange(double fMin, double fMax)
    {
        // The false keeps both changes from being broadcast, so preparing a range leaves nothing
        // in the listener.
        m_pThermometer->SetLeftMin(fMin, false);
        m_pThermometer->SetLeftMax(fMax, false);
    }
    void ClearHeard()
    {
        m_pListener->m_vRanges.clear();
        m_pListener->m_vLogs.clear();
    }
    GUIGraphCartesian* GraphOfTheColumn(const GRealRect& bounds, double fMin, double fMax)
    {
        auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
        pGraph->SetXBounds(bounds);
        // The graph shows the same column as the thermometer, which is what the linking case below
        // depends on.
        pGraph->AppendTraceID(ID(m_pColumn), 0);
        pGraph->SetTraceMin(fMin, false, false);
        pGraph->SetTraceMax(fMax, false, false);
        return pGraph;
    }
    // A sensor of the family whose main column is the column, showing the range.
    ZIDISensor* AddSensor(GColumn* pColumn, const wchar_t* pFamilyKey, double fMin, double fMax)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_SensorRecord.SensorFamily = QBXResourceStrings::StringValueForKey(pFamilyKey);
        ZUZECalibrationRecord calibration;
        calibration.YMin = fMin;
        calibration.YMax = fMax;
        pSensor->ChangeCalibration(calibration, false, false);
        DevUZABrain(true)->InsertObject(pSensor, 0, false);
        pSensor->SetSensorColumnIDs({pColumn->GetID()});
        // The connection is made on both sides: the sensor names the column by its ID, and the
        // column is flagged as one that a sensor fills.
        pColumn->m_bSensorColumn = true;
        return pSensor;
    }
    static std::shared_ptr<GTreeNode> Parsed(const wchar_t* pFormula)
    {
        // The tree is shared, and its deleter goes through DeleteTree so that the whole tree is
        // released and not just the root node.
        return std::shared_ptr<GTreeNode>(GParser::ParseString(pFormula),
                                          [](GTreeNode* pRoot) { GTreeNode::DeleteTree(pRoot); });
    }

    GUIThermometer* m_pThermometer = nullptr;
    GDataSet* m_pSet = nullptr;
    GColumn* m_pColumn = nullptr;
    ChangeListener* m_pListener = nullptr;
};

struct SConversion
{
    EAxisUnits m_eFrom;
    EAxisUnits m_eTo;
    double m_fValue;
    double m_fExpected;
};

TEST(GUIThermometerUnitsTest, ConversionsUse273AndLeaveUnknownOrEqualUnitsAlone)
{
    // Kelvin is offset by a whole 273, so 273.15 K gives 0.15 °C and not 0. From 373 K the way to
    // Fahrenheit is 373 - 273 = 100, then 100 * 1.8 + 32 = 212. With equal units, no units on one
    // side, or a number that is no unit at all, the value comes back as it went in.
    const SConversion cases[] = {
        {kK, kF, 373, 212},
        {kK, kC, 373, 100},
        {kF, kC, 212, 100},
        {kC, kF, 100, 212},
        {kC, kK, 0, 273},
        {kF, kK, 32, 273},
        {kK, kC, 273.15, 0.15},
        {kC, kF, -40, -40},
        {kC, kC, 7, 7},
        {kK, kK, 7, 7},
        {kNone, kF, 7, 7},
        {kC, kNone, 7, 7},
        {EAxisUnits(9), kC, 7, 7},
    };
    for (const SConversion& c : cases)
        EXPECT_NEAR(GUIThermometer::ConvertTemperature(c.m_eFrom, c.m_eTo, c.m_fValue), c.m_fExpected, 1e-9)
            << c.m_eFrom << " to " << c.m_eTo << " of " << c.m_fValue;
}

TEST_F(GUIThermometerTest, AxisLabelsAndLeftUnitsComeFromTheUnitTexts)
{
    EXPECT_EQ(GUIThermometer::GetAxisLabel(kC), L"°C");
    EXPECT_EQ(GUIThermometer::GetAxisLabel(kF), L"°F");
    EXPECT_EQ(GUIThermometer::GetAxisLabel(kK), L"K");
    EXPECT_EQ(GUIThermometer::GetAxisLabel(kNone), L"");
    // 4 lies one past Kelvin and has no label, the same as no units.
    EXPECT_EQ(GUIThermometer::GetAxisLabel(EAxisUnits(4)), L"");
    EXPECT_EQ(m_pThermometer->GetLeftAxisUnits(), kNone);
    m_pThermometer->ChangeToNewColumnID(ID(m_pColumn));
    // The column's text has to match a label exactly: "degC" is not taken for Celsius.
    const std::pair<const wchar_t*, EAxisUnits> cases[] = {{L"°F", kF},   {L"°C", kC},      {L"K", kK},
                                                           {L"m", kNone}, {L"degC", kNone}, {L"", kNone}};
    for (const auto& [pUnits, eExpected] : cases)
    {
        m_pColumn->SetUnits(pUnits);
        // The column is set once, before the loop. Each new units text counts at once, without
        // choosing the column again.
        EXPECT_EQ(m_pThermometer->GetLeftAxisUnits(), eExpected) << pUnits;
    }
}

struct SScaleCase
{
    EAxisUnits m_eLeft;
    EAxisUnits m_eRight;
    double m_fLeftMin, m_fLeftMax;
    double m_fRightMin, m_fRightMax;
};

TEST_F(GUIThermometerTest, BothScalesKeepInStepFromEitherSideForEveryUnitPair)
{
    m_pThermometer->ChangeToNewColumnID(ID(m_pColumn));
    // Two pairs are given with numbers worked out by hand. The loops add the twelve combinations
    // of three left and four right units, each for 10 to 60 °C.
    std::vector<SScaleCase> cases = {{kK, kC, 273, 373, 0, 100}, {kF, kC, 32, 212, 0, 100}};
    for (EAxisUnits eLeft : {kC, kF, kK})
    {
        for (EAxisUnits eRight : {kNone, kC, kF, kK})
        {
            const double fMin = GUIThermometer::ConvertTemperature(kC, eLeft, 10);
            const double fMax = GUIThermometer::ConvertTemperature(kC, eLeft, 60);
            // Without units of its own the right scale shows the left scale's units, so its
            // expected ends are computed in those.
            const EAxisUnits eShown = eRight == kNone ? eLeft : eRight;
            cases.push_back({eLeft, eRight, fMin, fMax, GUIThermometer::ConvertTemperature(kC, eShown, 10),
                             GUIThermometer::ConvertTemperature(kC, eShown, 60)});
        }
    }
    for (const SScaleCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_eLeft << " / " << c.m_eRight);
        m_pColumn->SetUnits(GUIThermometer::GetAxisLabel(c.m_eLeft));
        // This range is none of the expected ones, so the next SetRange is a real change at both
        // ends and has to reach the right scale.
        SetRange(0.5, 0.75);
        m_pThermometer->SetRightAxisUnits(c.m_eRight);
        SetRange(c.m_fLeftMin, c.m_fLeftMax);
        EXPECT_NEAR(RightMin(), c.m_fRightMin, 1e-9);
        EXPECT_NEAR(RightMax(), c.m_fRightMax, 1e-9);
        // The right ends set the left ones, which convert back.
        const EAxisUnits eShown = c.m_eRight == kNone ? c.m_eLeft : c.m_eRight;
        // A right end is converted into the left units and stored there, and the right scale is
        // then derived from it again. Reading both sides shows that the way back gives the same
        // number.
        m_pThermometer->SetRightMin(GUIThermometer::ConvertTemperature(kC, eShown, 20));
        m_pThermometer->SetRightMax(GUIThermometer::ConvertTemperature(kC, eShown, 30));
        EXPECT_NEAR(LeftMin(), GUIThermometer::ConvertTemperature(kC, c.m_eLeft, 20), 1e-9);
        EXPECT_NEAR(LeftMax(), GUIThermometer::ConvertTemperature(kC, c.m_eLeft, 30), 1e-9);
        EXPECT_NEAR(RightMin(), GUIThermometer::ConvertTemperature(kC, eShown, 20), 1e-9);
        // Changing the right units converts the range that stands.
        m_pThermometer->SetRightAxisUnits(kK);
        // The right maximum was set to 30 °C, which is 303 K whatever the left units are.
        EXPECT_NEAR(RightMax(), 303, 1e-9);
    }
    // The Part's worked example: 273 to 373 K shows 0 to 100 °C; a right minimum of 20 makes 293.
    m_pColumn->SetUnits(L"K");
    m_pThermometer->SetRightAxisUnits(kC);
    SetRange(273, 373);
    m_pThermometer->SetRightMin(20);
    // 20 °C plus the whole offset of 273.
    EXPECT_DOUBLE_EQ(LeftMin(), 293);
}

TEST_F(GUIThermometerTest, WithoutAColumnBothScalesShowTheSameRangeAndTheRightUnitsWait)
{
    EXPECT_DOUBLE_EQ(LeftMin(), 0);
    EXPECT_DOUBLE_EQ(LeftMax(), 100);
    EXPECT_DOUBLE_EQ(RightMin(), 0);
    EXPECT_DOUBLE_EQ(RightMax(), 100);
    // Without a column the left units are unknown and nothing can be converted, so the flag marks
    // the right units as still to be settled.
    EXPECT_TRUE(m_pThermometer->m_bRightUnitsPending);
    // Cleared by hand, so that the next check can only pass if the setter raises the flag again.
    m_pThermometer->m_bRightUnitsPending = false;
    m_pThermometer->SetRightAxisUnits(kF);
    EXPECT_TRUE(m_pThermometer->m_bRightUnitsPending);
    // The choice is stored although it cannot take effect yet; below, the right scale repeats the
    // left numbers unconverted.
    EXPECT_EQ(m_pThermometer->m_eRightAxisUnits, kF);
    SetRange(10, 20);
    EXPECT_DOUBLE_EQ(RightMin(), 10);
    // A column that went behaves as none.
    m_pThermometer->ChangeToNewColumnID(ID(m_pColumn));
    m_pThermometer->m_bRightUnitsPending = false;
    // The thermometer is not told to drop its column, so its ID now leads to nothing and the left
    // units are unknown again.
    GStdObject::DeleteObject(m_pSet, m_pColumn->GetID());
    m_pThermometer->SetRightAxisUnits(kF);
    EXPECT_EQ(m_pThermometer->GetLeftAxisUnits(), kNone);
    EXPECT_TRUE(m_pThermometer->m_bRightUnitsPending);
}

TEST_F(GUIThermometerTest, SettersBroadcastAndRefreshOnlyARealChange)
{
    const auto nID = ID(m_pThermometer);
    m_pThermometer->m_bStateChanged = false;
    // The minimum is already 0 and the scale already linear, so even a call that asks for a
    // broadcast sends none and leaves the picture unmarked.
    m_pThermometer->SetLeftMin(0, true);
    m_pThermometer->SetLog(false);
    EXPECT_FALSE(m_pThermometer->m_bStateChanged);
    EXPECT_TRUE(m_pListener->m_vRanges.empty());
    m_pThermometer->SetLeftMax(50, false);
    // The last argument governs only the broadcast; the picture is marked as changed either way.
    EXPECT_TRUE(m_pThermometer->m_bStateChanged);
    EXPECT_TRUE(m_pListener->m_vRanges.empty());
    m_pThermometer->SetLeftMax(60, true);
    ASSERT_EQ(m_pListener->m_vRanges.size(), 1u);
    // In these records 2 stands for the left minimum and 3 for the left maximum.
    EXPECT_EQ(m_pListener->m_vRanges[0].m_nAxisEnd, 3);
    EXPECT_EQ(m_pListener->m_vRanges[0].m_fValue, 60);
    EXPECT_EQ(m_pListener->m_vRanges[0].m_nGraphID, nID);
    ClearHeard();
    // A log scale over a minimum of 0 starts at 1, on both scales.
    m_pThermometer->SetLog(true);
    // Switching the log on causes two broadcasts: the log change itself, and the minimum moving
    // from 0, which has no logarithm, to 1.
    ASSERT_EQ(m_pListener->m_vLogs.size(), 1u);
    EXPECT_EQ(m_pListener->m_vLogs[0].m_nAxis, 1);
    EXPECT_TRUE(m_pListener->m_vLogs[0].m_bLog);
    ASSERT_EQ(m_pListener->m_vRanges.size(), 1u);
    EXPECT_EQ(m_pListener->m_vRanges[0].m_nAxisEnd, 2);
    EXPECT_EQ(m_pListener->m_vRanges[0].m_fValue, 1);
    EXPECT_TRUE(m_pThermometer->m_RightAxis.m_bLog);
    EXPECT_DOUBLE_EQ(RightMin(), 1);
    ClearHeard();
    m_pThermometer->SetLog(true);
    // The scale is already logarithmic, so the second call announces nothing.
    EXPECT_TRUE(m_pListener->m_vLogs.empty());
    // Ends out of range are restricted.
    m_pThermometer->SetLeftMax(1e300 * 1e300, false);
    // The product overflows to infinity, and the setter has to bring it back to a finite end.
    EXPECT_TRUE(std::isfinite(LeftMax()));
}

struct SInitialRangeCase
{
    const char* m_pName;
    bool m_bLinkedGraph;
    double m_fGraphMin, m_fGraphMax;
    bool m_bSensor;
    double m_fExpectedMin, m_fExpectedMax;
};

TEST_F(GUIThermometerTest, TheInitialRangeComesFromALinkedGraphElseFromTheSensor)
{
    // A linked graph decides alone: with 5 at both ends it gives no range, yet the sensor is not
    // asked either and 30 to 40 stays. The sensor's -20 to 120 counts only when no graph is
    // linked, and without either source nothing changes.
    const SInitialRangeCase cases[] = {
        {"graph", true, -4, 16, true, -4, 16},
        {"graph without a range stops there", true, 5, 5, true, 30, 40},
        {"sensor", false, 0, 0, true, -20, 120},
        {"neither", false, 0, 0, false, 30, 40},
    };
    m_pThermometer->ChangeToNewColumnID(ID(m_pColumn));
    for (const SInitialRangeCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The flag and the sensors of the case before are removed, or a case meant to have no
        // sensor would still find one.
        m_pColumn->m_bSensorColumn = false;
        DevUZABrain(true)->DestroyAllChildren();
        if (c.m_bSensor)
            AddSensor(m_pColumn, L"IDSX_SENSORMAP_FAMILY_TEMPERATURE", -20, 120);
        GUIGraphCartesian* pGraph = nullptr;
        if (c.m_bLinkedGraph)
        {
            pGraph = GraphOfTheColumn(GRealRect(3, 1, 7, 5), c.m_fGraphMin, c.m_fGraphMax);
            m_pThermometer->AddYLinkIDs(ID(pGraph));
        }
        // Neither source gives 30 to 40, so finding these ends afterwards means that the range was
        // not touched.
        SetRange(30, 40);
        ClearHeard();
        m_pThermometer->SetInitialMinMax();
        EXPECT_DOUBLE_EQ(LeftMin(), c.m_fExpectedMin);
        EXPECT_DOUBLE_EQ(LeftMax(), c.m_fExpectedMax);
        // What changed is broadcast.
        EXPECT_EQ(m_pListener->m_vRanges.size(), c.m_fExpectedMin != 30 ? 2u : 0u);
        if (pGraph != nullptr)
        {
            // The link goes before the graph is deleted, so the next case starts with no linked
            // graph.
            m_pThermometer->UnlinkY();
            GStdObject::DeleteObject(Page(), pGraph->GetID());
        }
    }
}

TEST_F(GUIThermometerTest, ATemperatureSensorsColumnIsPreferred)
{
    GColumn* pGas = AddColumn(m_pSet, L"Gas");
    AddSensor(m_pColumn, L"IDSX_SENSORMAP_FAMILY_TEMPERATURE", 0, 100);
    AddSensor(pGas, L"IDSX_SENSORMAP_FAMILY_CO2", 0, 5);
    EXPECT_TRUE(m_pThermometer->IsPreferredColumn(ID(m_pColumn)));
    EXPECT_FALSE(m_pThermometer->IsPreferredColumn(ID(pGas)));
    GColumn* pCouple = AddColumn(m_pSet, L"Flame");
    // A thermocouple belongs to another family but measures temperature too, so its column is
    // preferred as well.
    AddSensor(pCouple, L"IDSX_SENSORMAP_FAMILY_THERMOCOUPLE", 0, 1000);
    EXPECT_TRUE(m_pThermometer->IsPreferredColumn(ID(pCouple)));
    EXPECT_FALSE(m_pThermometer->IsPreferredColumn(0));
    // A column without a sensor is not preferred, and neither is ID 0, which names no column.
    EXPECT_FALSE(m_pThermometer->IsPreferredColumn(ID(AddColumn(m_pSet, L"Time"))));
}

struct SFollowCase
{
    const char* m_pName;
    bool m_bFromLinked;
    int32_t m_nEnd;
    double m_fExpectedMin, m_fExpectedMax;
};

TEST_F(GUIThermometerTest, RangeAndLogFollowOnlyYLinkedSendersAndOnlyTheLeftEnds)
{
    auto* pLinked = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    auto* pOther = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    m_pThermometer->AddYLinkIDs(ID(pLinked));
    // Ends 0 and 1 are the base axis, 2 and 3 the left one and 4 the right minimum; only 2 and 3
    // are followed. A followed maximum of -10 gives a range of 0 to -10, which is kept in that
    // order and not turned round.
    const SFollowCase cases[] = {
        {"linked minimum", true, 2, -10, 100}, {"linked maximum", true, 3, 0, -10},
        {"base minimum", true, 0, 0, 100},     {"base maximum", true, 1, 0, 100},
        {"right minimum", true, 4, 0, 100},    {"unlinked minimum", false, 2, 0, 100},
    };
    for (const SFollowCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        SetRange(0, 100);
        ClearHeard();
        // The sender's ID decides whether the record is followed, so the unlinked graph sends the
        // same kind of record and gets no effect.
        SRangeChange change{c.m_nEnd, -10, ID(c.m_bFromLinked ? pLinked : pOther)};
        EXPECT_EQ(m_pThermometer->Message(GMsg::kAxisRangeChanged, &change), 0);
        EXPECT_DOUBLE_EQ(LeftMin(), c.m_fExpectedMin);
        EXPECT_DOUBLE_EQ(LeftMax(), c.m_fExpectedMax);
        // A followed change goes on to the thermometer's own listeners, once.
        EXPECT_EQ(m_pListener->m_vRanges.size(), c.m_fExpectedMin != 0 || c.m_fExpectedMax != 100 ? 1u : 0u);
        // The same record again finds the value already in place, so nothing more is sent. Linked
        // objects that pass on each other's changes depend on this to come to an end.
        m_pThermometer->Message(GMsg::kAxisRangeChanged, &change);
        EXPECT_LE(m_pListener->m_vRanges.size(), 1u);
    }
    struct SLogCase
    {
        bool m_bFromLinked;
        int32_t m_nAxis;
        bool m_bExpected;
    };
    // Axis 1 is the left one. The base axis 0 and the right axis 2 are ignored even when a linked
    // graph sends them.
    for (const SLogCase& c : {SLogCase{false, 1, false}, SLogCase{true, 0, false}, SLogCase{true, 2, false},
                              SLogCase{true, 1, true}})
    {
        // Each case starts from a linear scale, so a log scale found afterwards comes from its own
        // record.
        m_pThermometer->SetLog(false);
        SLogChange change{c.m_nAxis, true, ID(c.m_bFromLinked ? pLinked : pOther)};
        EXPECT_EQ(m_pThermometer->Message(GMsg::kAxisLogChanged, &change), 0);
        EXPECT_EQ(m_pThermometer->m_LeftAxis.m_bLog, c.m_bExpected) << c.m_nAxis;
    }
    // The linked range is the left scale's.
    m_pThermometer->SetYLinkMax(40);
    // The link functions read and write the left axis, which the loop's last case left
    // logarithmic.
    EXPECT_DOUBLE_EQ(m_pThermometer->GetYLinkMax(), 40);
    EXPECT_TRUE(m_pThermometer->IsYLinkLog());
}

struct SUnitsCase
{
    const char* m_pName;
    bool m_bArmed;
    // 0 the thermometer's column, 1 the column of a Y-linked object, 2 another column.
    int m_nColumn;
    double m_fMin, m_fMax;
    double m_fExpectedMin, m_fExpectedMax;
    bool m_bStillArmed;
};

TEST_F(GUIThermometerTest, AUnitsSwitchConvertsTheEndsOnceAndBroadcastsNothing)
{
    GColumn* pLinkedColumn = AddColumn(m_pSet, L"Second");
    GColumn* pOtherColumn = AddColumn(m_pSet, L"Third");
    TestPageObject* pLinked = AddObject(GRealRect(5, 0, 6, 1));
    pLinked->m_nColumnID = ID(pLinkedColumn);
    m_pThermometer->AddYLinkIDs(ID(pLinked));
    m_pThermometer->ChangeToNewColumnID(ID(m_pColumn));
    SColumnChangeUnits change;
    // The formula and the four display ends describe the same switch: 0 and 100 become 32 and 212.
    change.m_Conversion.m_pTree = Parsed(L"x*9/5+32");
    change.m_fFromMin = 0;
    change.m_fFromMax = 100;
    change.m_fToMin = 32;
    change.m_fToMax = 212;
    // An end that equals one of the old display ends takes the matching new one, and any other
    // goes through the formula: 10 becomes 50 and 40 becomes 104. Each end is judged by itself, so
    // 0 with 40 gives 32 with 104, and reversed ends stay reversed.
    const SUnitsCase cases[] = {
        {"not armed", false, 0, 0, 100, 0, 100, false},
        {"display ends", true, 0, 0, 100, 32, 212, false},
        {"other ends convert", true, 0, 10, 40, 50, 104, false},
        {"reversed ends", true, 0, 100, 0, 212, 32, false},
        {"one end at the display's", true, 0, 0, 40, 32, 104, false},
        {"a linked object's column", true, 1, 10, 40, 50, 104, false},
        {"another column", true, 2, 10, 40, 10, 40, true},
    };
    const GColumn* vColumns[] = {m_pColumn, pLinkedColumn, pOtherColumn};
    for (const SUnitsCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // Disarmed by hand first, so that only the message below can arm the case.
        m_pThermometer->m_bUserUnitsChangePending = false;
        SetRange(c.m_fMin, c.m_fMax);
        ClearHeard();
        // Two messages are needed: the first arms the thermometer and the second converts. A
        // switch that arrives unannounced leaves the ends alone.
        if (c.m_bArmed)
            m_pThermometer->Message(GMsg::kSensorUnitsChanging, m_pColumn);
        change.m_nColumnID = vColumns[c.m_nColumn]->GetID();
        EXPECT_EQ(m_pThermometer->Message(GMsg::kUnitsSwitched, &change), 0);
        EXPECT_NEAR(LeftMin(), c.m_fExpectedMin, 1e-9);
        EXPECT_NEAR(LeftMax(), c.m_fExpectedMax, 1e-9);
        // Converting uses the flag up, while a switch of an unrelated column leaves it armed for a
        // later one.
        EXPECT_EQ(m_pThermometer->m_bUserUnitsChangePending, c.m_bStillArmed);
        EXPECT_TRUE(m_pListener->m_vRanges.empty());
    }
    // The flag a switch of another column left armed is spent by the next one of this column.
    change.m_nColumnID = m_pColumn->GetID();
    // The last case left the range at 10 to 40 with the flag still armed, so this switch converts
    // 10 to 50.
    m_pThermometer->Message(GMsg::kUnitsSwitched, &change);
    EXPECT_NEAR(LeftMin(), 50, 1e-9);
    EXPECT_FALSE(m_pThermometer->m_bUserUnitsChangePending);
    // The flag is spent. A second conversion would have made 122 out of 50.
    m_pThermometer->Message(GMsg::kUnitsSwitched, &change);
    EXPECT_NEAR(LeftMin(), 50, 1e-9);
}

TEST_F(GUIThermometerTest, AValueChangeKeepsThePictureAndAThermometerNeverBlanks)
{
    m_pThermometer->m_bStateChanged = false;
    m_pThermometer->ChangeMeterValue(21.5);
    EXPECT_EQ(m_pThermometer->m_fValue, 21.5);
    // A new value only invalidates the view: the kept picture stays.
    EXPECT_FALSE(m_pThermometer->m_bStateChanged);
    // A new collection setup does not empty the reading; only a new value does, such as the NaN
    // below.
    m_pThermometer->Message(GMsg::kCollectionSetupChanged, nullptr);
    EXPECT_EQ(m_pThermometer->m_fValue, 21.5);
    m_pThermometer->ChangeMeterValue(NAN);
    EXPECT_TRUE(std::isnan(m_pThermometer->m_fValue));
    double fAudioMin = 0;
    double fAudioMax = 0;
    SetRange(-5, 45);
    // The audio range is the left scale's range, whatever value is shown.
    m_pThermometer->GetAudioRange(&fAudioMin, &fAudioMax);
    EXPECT_EQ(fAudioMin, -5);
    EXPECT_EQ(fAudioMax, 45);
}

TEST_F(GUIThermometerTest, OptionsHaveTheirDefaultsAndRoundTrip)
{
    // A blank options record is not the same as the defaults: it has each known flag set, and
    // hiding the name and the log scale switched on.
    const SGUIThermometerDlgOptions blank;
    EXPECT_TRUE(blank.m_bColumnKnown && blank.m_bHideNameKnown && blank.m_bLogKnown && blank.m_bMinKnown &&
                blank.m_bMaxKnown && blank.m_bSecondUnitsKnown && blank.m_bUnitsTextKnown);
    EXPECT_TRUE(blank.m_bHideColumnName && blank.m_bLog);
    const SGUIThermometerDlgOptions defaults = GUIThermometer::GetDefaultSGUIThermometerDlgOptions();
    EXPECT_FALSE(defaults.m_bHideColumnName || defaults.m_bLog);
    EXPECT_EQ(defaults.m_fMin, 0);
    EXPECT_EQ(defaults.m_fMax, 100);
    EXPECT_EQ(defaults.m_eSecondAxisUnits, kNone);
    // The record also carries the names of the columns that can be chosen, so the dialog can list
    // them.
    EXPECT_EQ(defaults.m_vColumnNames, World()->GetSelectableColumnNames());
    EXPECT_TRUE(defaults.m_sColumnName.empty());
    EXPECT_EQ(m_pThermometer->m_backgroundColor, GXColor::GetStandardColor(kColorLightGray));

    // Starting from the current options leaves the fields that are not named here as they are.
    SGUIThermometerDlgOptions options = m_pThermometer->GetSGUIThermometerDlgOptions();
    options.m_sColumnName = m_pColumn->GetName();
    options.m_bHideColumnName = true;
    options.m_bLog = true;
    // Above 0 on purpose, since a log scale would move a minimum of 0.
    options.m_fMin = 2;
    options.m_fMax = 2000;
    options.m_eSecondAxisUnits = kF;
    options.m_sUnits = L"ignored";
    m_pThermometer->SetSGUIThermometerDlgOptions(options);
    const SGUIThermometerDlgOptions back = m_pThermometer->GetSGUIThermometerDlgOptions();
    EXPECT_EQ(m_pThermometer->m_nColumnID, m_pColumn->GetID());
    EXPECT_EQ(back.m_sColumnName, m_pColumn->GetName());
    // The units text is not taken from the record: it is read from the column, so "ignored" has no
    // effect.
    EXPECT_EQ(back.m_sUnits, L"°C");
    EXPECT_TRUE(back.m_bHideColumnName && back.m_bLog);
    EXPECT_EQ(back.m_fMin, 2);
    EXPECT_EQ(back.m_fMax, 2000);
    EXPECT_EQ(back.m_eSecondAxisUnits, kF);
    // 2000 °C is 2000 * 1.8 + 32 = 3632 °F, so the right scale followed the new options.
    EXPECT_NEAR(RightMax(), 3632, 1e-9);

    // Values whose flags are clear stay; a name of no column changes nothing; no name empties it.
    SGUIThermometerDlgOptions cleared;
    cleared.m_bColumnKnown = cleared.m_bHideNameKnown = cleared.m_bLogKnown = cleared.m_bMinKnown =
        cleared.m_bMaxKnown = cleared.m_bSecondUnitsKnown = cleared.m_bUnitsTextKnown = false;
    // These two values differ from the thermometer's own, so one that got past its cleared flag
    // would show.
    cleared.m_fMin = -7;
    cleared.m_bHideColumnName = false;
    m_pThermometer->SetSGUIThermometerDlgOptions(cleared);
    EXPECT_EQ(LeftMin(), 2);
    EXPECT_TRUE(m_pThermometer->m_bHideColumnName);
    SGUIThermometerDlgOptions unknown = back;
    unknown.m_sColumnName = L"No Such Column";
    m_pThermometer->SetSGUIThermometerDlgOptions(unknown);
    // An unknown name keeps the column, while the empty name below takes the column away.
    EXPECT_EQ(m_pThermometer->m_nColumnID, m_pColumn->GetID());
    unknown.m_sColumnName.clear();
    m_pThermometer->SetSGUIThermometerDlgOptions(unknown);
    EXPECT_EQ(m_pThermometer->m_nColumnID, 0u);
}

TEST_F(GUIThermometerTest, ANewThermometerCopiesTheNewestButKeepsItsOwnColumn)
{
    SGUIThermometerDlgOptions options = m_pThermometer->GetSGUIThermometerDlgOptions();
    options.m_sColumnName = m_pColumn->GetName();
    options.m_fMin = 5;
    options.m_fMax = 50;
    options.m_bLog = true;
    options.m_bHideColumnName = true;
    options.m_eSecondAxisUnits = kK;
    m_pThermometer->SetSGUIThermometerDlgOptions(options);
    GColumn* pOwn = AddColumn(m_pSet, L"Outside");
    // The first pass gives the new thermometer a column of its own, which it keeps. The second
    // gives it none, so it takes over the column of the one it copies.
    for (GColumn* pColumn : {pOwn, static_cast<GColumn*>(nullptr)})
    {
        auto* pNew = Create<GUIThermometer>(kStdObjectTypePageThermometer);
        if (pColumn != nullptr)
            pNew->ChangeToNewColumnID(ID(pColumn));
        pNew->CopyFromMostRecentlyCreated(m_pThermometer);
        EXPECT_EQ(pNew->m_nColumnID, pColumn != nullptr ? pOwn->GetID() : m_pColumn->GetID());
        EXPECT_EQ(pNew->m_LeftAxis.m_fMin, 5);
        EXPECT_EQ(pNew->m_LeftAxis.m_fMax, 50);
        EXPECT_TRUE(pNew->m_LeftAxis.m_bLog && pNew->m_bHideColumnName);
        // The second scale is copied too, whichever column the new thermometer ends up with.
        EXPECT_EQ(pNew->m_eRightAxisUnits, kK);
        GStdObject::DeleteObject(Page(), pNew->GetID());
    }
}

TEST_F(GUIThermometerTest, ThePageMergesTheSelectedThermometersOptionsIntoOneDialogAndOneUndoStep)
{
    auto* pSecond = Create<GUIThermometer>(kStdObjectTypePageThermometer);
    m_pThermometer->SetRightAxisUnits(kF);
    pSecond->SetRightAxisUnits(kK);
    // Different from the first thermometer on purpose, as are the right units, so the dialog finds
    // two values it cannot show as one.
    pSecond->m_bHideColumnName = true;
    for (GUIThermometer* p : {m_pThermometer, pSecond})
    {
        p->m_bSelected = true;
        // Both get the same minimum, so the dialog can show it as a plain number.
        p->SetLeftMin(-10, false);
    }
    // The dialog runs on its logic, played on headless controls.
    StDialogHost host;
    SetMeterOptionsKinds(host);
    // The steps are played once the dialog is shown: first the look at the merged values, then the
    // typing and OK. The scripted checks therefore see the controls before anything is changed.
    host.Script({StDialogHost::Call(
                     [&host](GHeadlessControlStore&)
                     {
                         // Fahrenheit on one and Kelvin on the other agree on no choice, so these
                         // buttons all stay off.
                         for (const char* pAxis : {"mThermometerOptionsSecondaxisf", "mThermometerOptionsSecondaxisc",
                                                   "mThermometerOptionsSecondaxisnone"})
                             EXPECT_EQ(host.Control(pAxis).m_nState, GControlPeer::kStateOff) << pAxis;
                         EXPECT_EQ(host.Control("mThermometerOptionsHidename").m_nState, GControlPeer::kStateMixed);
                         EXPECT_EQ(host.Control("mThermometerOptionsMin").m_sText, L"-10");
                     }),
                 StDialogHost::Type("mThermometerOptionsMax", L"77"), StDialogHost::OK()});
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    // Both thermometers go into one call, and the single dialog and undo step checked below belong
    // to the pair.
    EXPECT_TRUE(Page()->EditThermometerOptions({m_pThermometer, pSecond}));
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"ThermometerOptionsDlg"});
    ASSERT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel,
              QBXResourceStrings::StringValueForKey(L"IDSX_ONTHERMOMETEROPTIONS"));
    // The mixed values stay each thermometer's own.
    EXPECT_EQ(m_pThermometer->m_eRightAxisUnits, kF);
    EXPECT_EQ(pSecond->m_eRightAxisUnits, kK);
    EXPECT_FALSE(m_pThermometer->m_bHideColumnName);
    EXPECT_TRUE(pSecond->m_bHideColumnName);
    // The typed maximum now holds for both thermometers, although only the differing values were
    // kept apart.
    EXPECT_EQ(m_pThermometer->m_LeftAxis.m_fMax, 77);
    EXPECT_EQ(pSecond->m_LeftAxis.m_fMax, 77);
}

struct SLinkCase
{
    const char* m_pName;
    std::size_t m_nThermometers;
    // Index in order of creation: 0 is the outermost, furthest from the graph.
    std::size_t m_nDeleted;
    // The left edges of the thermometers that stay, in order, and of the graph.
    std::vector<double> m_vLefts;
    double m_fGraphLeft;
};

TEST_F(GUIThermometerTest, LinkedThermometersStandBesideTheGraphAndGiveTheirPlaceBack)
{
    // Each link takes 1.2 + 0.02 from the graph; a deletion gives back the width and 0.05.
    const SLinkCase cases[] = {
        {"two, the outer goes", 2, 0, {0.47}, 1.69},
        {"two, the inner goes", 2, 1, {0.5}, 1.69},
        {"three, the outer goes", 3, 0, {0.47, 1.69}, 2.91},
        {"three, the middle goes", 3, 1, {0.5, 1.69}, 2.91},
        {"three, the inner goes", 3, 2, {0.5, 1.72}, 2.91},
    };
    for (const SLinkCase& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        GUIGraphCartesian* pGraph = GraphOfTheColumn(GRealRect(0.5, 0.5, 7.9, 5.5), -4, 16);
        std::vector<GUIThermometer*> vThermometers;
        for (std::size_t i = 0; i < c.m_nThermometers; ++i)
        {
            auto* p = Create<GUIThermometer>(kStdObjectTypePageThermometer);
            p->ChangeToNewColumnID(ID(m_pColumn));
            // The column alone links nothing; this call finds the graph that shows the same column
            // and takes a place beside it.
            p->HandleOptionsDlgChanges();
            vThermometers.push_back(p);
            const double fLeft = 0.5 + double(i) * 1.22;
            // The height comes from the graph, 0.5 to 5.5. Each thermometer starts where the graph
            // began before it, so the second stands at 1.72.
            ExpectRect(p->GetXBounds(), GRealRect(fLeft, 0.5, fLeft + 1.2, 5.5));
            EXPECT_NEAR(pGraph->GetXBounds().left, fLeft + 1.22, 1e-9);
            EXPECT_EQ(p->GetYLinkedGraph(), pGraph);
            // The thermometer takes over the range of the graph's trace on being linked.
            EXPECT_EQ(p->m_LeftAxis.m_fMin, -4);
            EXPECT_EQ(p->m_LeftAxis.m_fMax, 16);
        }
        // With two, the thermometers stand at 0.5 and 1.72 and the graph at 2.94. Deleting the
        // outer one moves whatever lies to its right by 1.25, to 0.47 and 1.69. Deleting the inner
        // one leaves the first at 0.5 and moves only the graph.
        GStdObject::DeleteObject(Page(), vThermometers[c.m_nDeleted]->GetID());
        vThermometers.erase(vThermometers.begin() + std::ptrdiff_t(c.m_nDeleted));
        for (std::size_t i = 0; i < vThermometers.size(); ++i)
        {
            EXPECT_NEAR(vThermometers[i]->GetXBounds().left, c.m_vLefts[i], 1e-9) << i;
            EXPECT_NEAR(vThermometers[i]->GetXBounds().Width(), 1.2, 1e-9) << i;
        }
        EXPECT_NEAR(pGraph->GetXBounds().left, c.m_fGraphLeft, 1e-9);
        // Only the graph's left edge moves, so it grows into the freed room and its right edge
        // stays.
        EXPECT_NEAR(pGraph->GetXBounds().right, 7.9, 1e-9);
        // The page is emptied before the next case, so that its thermometers find only their own
        // graph.
        for (GUIThermometer* p : vThermometers)
            GStdObject::DeleteObject(Page(), p->GetID());
        GStdObject::DeleteObject(Page(), pGraph->GetID());
    }
}

TEST_F(GUIThermometerTest, AThermometerWrittenToAFileReadsBackEqualWithItsTagsInOrder)
{
    SGUIThermometerDlgOptions options = m_pThermometer->GetSGUIThermometerDlgOptions();
    options.m_sColumnName = m_pColumn->GetName();
    // Both numbers are exact in binary and short as text, so the values read back can be compared
    // without a tolerance.
    options.m_fMin = 2.5;
    options.m_fMax = 1250;
    options.m_bLog = true;
    options.m_bHideColumnName = true;
    options.m_eSecondAxisUnits = kF;
    m_pThermometer->SetSGUIThermometerDlgOptions(options);
    m_pThermometer->SetAudio(true);
    // Not the usual colour on purpose: the colour is written, but a thermometer that is read still
    // comes out light gray.
    m_pThermometer->m_backgroundColor = GXColor::GetStandardColor(kColorLemon);
    auto* pRead = Create<GUIThermometer>(kStdObjectTypePageThermometer);
    RoundTripThroughFile(*m_pThermometer, *pRead, kTagPageThermometer);
    EXPECT_EQ(pRead->m_nColumnID, m_pColumn->GetID());
    EXPECT_TRUE(pRead->m_bAudio);
    EXPECT_EQ(pRead->m_LeftAxis.m_fMin, 2.5);
    EXPECT_EQ(pRead->m_LeftAxis.m_fMax, 1250);
    // The log setting belongs to both scales, so reading the file has to set it on the right one
    // too.
    EXPECT_TRUE(pRead->m_LeftAxis.m_bLog && pRead->m_RightAxis.m_bLog && pRead->m_bHideColumnName);
    EXPECT_EQ(pRead->m_eRightAxisUnits, kF);
    // 1250 °C is 2282 °F. The right range is derived again after reading; only its units are among
    // the tags checked below.
    EXPECT_NEAR(pRead->m_RightAxis.m_fMax, 2282, 1e-9);
    // A thermometer is always light gray.
    EXPECT_EQ(pRead->m_backgroundColor, GXColor::GetStandardColor(kColorLightGray));

    // The file that the round trip left behind is read again as raw bytes, to look at the tags
    // themselves.
    std::ifstream in(Narrowed(TempPath(L"objects.vavu")), std::ios::binary);
    const std::string sText{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::size_t> vPositions;
    // Where a tag has its value attached, the written text is checked as well; 2 stands for
    // Fahrenheit as the second scale.
    for (const char* pTag : {"<PageThermometer>", "<BackgroundColor>", "<MeterColumnID>", "<MeterAudio>1<",
                             "<MeterAxisMin>2.5<", "<MeterAxisMax>1250<", "<MeterHideColumnName>1<",
                             "<MeterLog>1<", "<MeterSecondAxis>2<", "</PageThermometer>"})
    {
        vPositions.push_back(sText.find(pTag));
        EXPECT_NE(vPositions.back(), std::string::npos) << pTag;
    }
    // The positions were collected in the expected order, so rising numbers prove the order in the
    // file.
    EXPECT_TRUE(std::is_sorted(vPositions.begin(), vPositions.end()));
    // Nothing is written without the write flag.
    m_pThermometer->m_bWriteFlag = false;
    std::wostringstream none;
    m_pThermometer->Message(GMsg::kWriteYourself, &none);
    EXPECT_TRUE(none.str().empty());
}

struct SDamagedCase
{
    const wchar_t* m_pElements;
    double m_fMin, m_fMax;
    bool m_bLog, m_bHide;
    EAxisUnits m_eRight;
    // Whether reading has to leave a trace line about the second scale.
    bool m_bTraced;
};

TEST_F(GUIThermometerTest, DamagedValuesReadAsZeroAndAnUnknownSecondScaleAsNone)
{
    // Text that does not begin as a number reads as 0, and a switch counts as on only for 1, so 2
    // and "yes" mean off. With the log on, the default minimum of 0 becomes 1. A second scale of 4
    // or -1 is unknown, becomes none and is traced. "Kelvin" reads as 0, which already means none,
    // so it leaves no trace line.
    const SDamagedCase cases[] = {
        {L"<MeterAxisMin>abc</MeterAxisMin><MeterAxisMax>12</MeterAxisMax>", 0, 12, false, false, kNone,
         false},
        {L"<MeterAxisMin>-3</MeterAxisMin><MeterAxisMax>x12</MeterAxisMax>", -3, 0, false, false, kNone,
         false},
        {L"<MeterLog>2</MeterLog><MeterHideColumnName>yes</MeterHideColumnName>", 0, 100, false, false, kNone,
         false},
        {L"<MeterLog>1</MeterLog><MeterHideColumnName>1</MeterHideColumnName>", 1, 100, true, true, kNone,
         false},
        {L"<MeterSecondAxis>3</MeterSecondAxis><MeterAxisMin>7</MeterAxisMin>", 7, 100, false, false, kK,
         false},
        {L"<MeterSecondAxis>4</MeterSecondAxis><MeterAxisMin>7</MeterAxisMin>", 7, 100, false, false, kNone,
         true},
        {L"<MeterSecondAxis>-1</MeterSecondAxis><MeterAutoscale>1</MeterAutoscale>", 0, 100, false, false,
         kNone, true},
        {L"<MeterSecondAxis>Kelvin</MeterSecondAxis>", 0, 100, false, false, kNone, false},
    };
    for (const SDamagedCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::string(c.m_pElements, c.m_pElements + wcslen(c.m_pElements)));
        // The text has no opening tag, because ReadFromFile starts after it and reads up to the
        // closing one.
        std::wistringstream in(std::wstring(c.m_pElements) + L"</PageThermometer>\n");
        GFileIO reader(&in, 0, L"thermometer");
        auto* pRead = Create<GUIThermometer>(kStdObjectTypePageThermometer);
        // Created just before the reading, so the messages it counts belong to this case.
        StTraceCapture trace;
        pRead->ReadFromFile(reader);
        EXPECT_EQ(pRead->m_LeftAxis.m_fMin, c.m_fMin);
        EXPECT_EQ(pRead->m_LeftAxis.m_fMax, c.m_fMax);
        // An element missing from the text leaves the default, so each case also checks the
        // settings it does not name.
        EXPECT_EQ(pRead->m_LeftAxis.m_bLog, c.m_bLog);
        EXPECT_EQ(pRead->m_bHideColumnName, c.m_bHide);
        EXPECT_EQ(pRead->m_eRightAxisUnits, c.m_eRight);
        EXPECT_EQ(trace.Count(L"second scale") > 0, c.m_bTraced);
        GStdObject::DeleteObject(Page(), pRead->GetID());
    }
}
} // namespace
