// The graphs, tables and meters for sensors' columns: the graph a column joins, ranges and axes, meters,
// thermometer links, the drop counter's graphs, and the column names and table order of the latest run.
#include "Acquisition/SensorConnectTestSupport.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMessenger.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "TablesMeters/GUIMeter.h"

namespace
{
// Adds helpers that build columns, graphs and meters by hand, so that the manager's choices can be
// tested on a page whose contents are known exactly.
class ZIDIBrainSensorPageObjectsTest : public SensorConnectTest
{
protected:
    // Creates the latest data set if there is none, so a test needs no sensor first. The column
    // counts as the user's until m_bUserCreated is cleared.
    GColumn* NewColumn(const wchar_t* pName, const wchar_t* pUnits)
    {
        GColumn* pColumn = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn(pName);
        pColumn->SetUnits(pUnits);
        return pColumn;
    }
    GUIGraph2D* NewGraph(std::vector<GColumn*> vTraces = {}, GColumn* pBase = nullptr)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(
            GStdObject::GetStdObjectPtr(Page()->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr)));
        // A new graph may come with traces of its own. They are cleared, so the graph shows
        // exactly vTraces and is empty when none are given.
        pGraph->ClearTraceIDPairs();
        if (pBase != nullptr)
            pGraph->SetBaseColumnID(static_cast<unsigned long>(pBase->GetID()), true);
        for (GColumn* pTrace : vTraces)
            pGraph->AppendTraceID(static_cast<unsigned long>(pTrace->GetID()), 0);
        return pGraph;
    }
    GUIMeter* NewMeter(GMsg::EMessage eMessage)
    {
        // The cast gives null for an object that is not a meter and the result is used unchecked,
        // so eMessage has to be one that creates a meter.
        auto* pMeter = dynamic_cast<GUIMeter*>(
            GStdObject::GetStdObjectPtr(Page()->CreateNewUIObject(eMessage, nullptr)));
        // Column ID 0 leaves the meter without a column, which makes it free for the manager to
        // fill.
        pMeter->ChangeToNewColumnID(0);
        return pMeter;
    }
    std::vector<uint64_t> Meters(EStdObjectType eType) const { return Document()->GetDeepOfType(eType); }
};

// The order of preference, seen from a new column in metres: a graph in the same units, then the
// right axis of a graph that has one, then an empty graph.
TEST_F(ZIDIBrainSensorPageObjectsTest, TheGraphANewColumnJoins)
{
    GColumn* pMetres = NewColumn(L"Position", L"m");
    GColumn* pVolts = NewColumn(L"Potential", L"V");
    GColumn* pNew = NewColumn(L"Distance", L"m");
    // Starts as true, so the check below shows that the call resets it even when it finds no
    // graph.
    bool bRight = true;
    EXPECT_EQ(Manager()->CheckGraphSuitability({}, 0, nullptr, pNew, &bRight), nullptr);
    EXPECT_FALSE(bRight);

    GUIGraph2D* pSameUnits = NewGraph({pMetres});
    // Both flags are set the wrong way round. Without a sensor that asks for point protectors,
    // joining the graph has to turn protectors off and lines on.
    pSameUnits->m_bShowPointProtectors = true;
    pSameUnits->m_bConnectLines = false;
    EXPECT_EQ(Manager()->CheckGraphSuitability({pSameUnits->GetID()}, 0, nullptr, pNew, &bRight), pSameUnits);
    EXPECT_FALSE(bRight);
    EXPECT_FALSE(pSameUnits->m_bShowPointProtectors);
    EXPECT_TRUE(pSameUnits->m_bConnectLines);

    // Volts are on the left, so metres do not fit there, but the right axis is switched on and can
    // take them.
    GUIGraph2D* pRightAxis = NewGraph({pVolts});
    pRightAxis->SetRightYAxis(true);
    EXPECT_EQ(Manager()->CheckGraphSuitability({pRightAxis->GetID()}, 0, nullptr, pNew, &bRight), pRightAxis);
    EXPECT_TRUE(bRight);

    GUIGraph2D* pFirstEmpty = NewGraph();
    GUIGraph2D* pSecondEmpty = NewGraph();
    GUIGraph2D* pOtherUnits = NewGraph({pVolts});
    // The volts graph has no right axis and is passed over. Of the two empty graphs the later one
    // wins.
    EXPECT_EQ(
        Manager()->CheckGraphSuitability({pFirstEmpty->GetID(), pOtherUnits->GetID(), pSecondEmpty->GetID()},
                                         0, nullptr, pNew, &bRight),
        pSecondEmpty);
    EXPECT_FALSE(bRight);
}

// Units alone do not let a sensor's column join a graph; the sensor family has to match too.
TEST_F(ZIDIBrainSensorPageObjectsTest, AColumnOfAnotherFamilyInTheSameUnitsGetsAGraphOfItsOwn)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    ASSERT_TRUE(Connect(2, L"TCPL", 12));
    ASSERT_TRUE(Connect(3, L"VP", 2));
    ZIDISensor* pTemperature = SensorOn(1);
    // A kind that asks for point protectors shows them without lines.
    bool bFound = false;
    for (GUIGraph2D* pGraph : Graphs())
        if (pGraph->IsTraceID(static_cast<unsigned long>(MainColumn(SensorOn(2))->GetID())))
        {
            bFound = true;
            EXPECT_TRUE(pGraph->m_bShowPointProtectors);
            EXPECT_FALSE(pGraph->m_bConnectLines);
        }
    EXPECT_TRUE(bFound);
    bool bRight = true;
    std::vector<uint64_t> vFirst = {Graphs().front()->GetID()};
    // Thermocouples share the temperature family, a voltage probe does not.
    EXPECT_NE(Manager()->CheckGraphSuitability(vFirst, 0, SensorOn(2), MainColumn(SensorOn(2)), &bRight),
              nullptr);
    // The column is in °C like the graph, but it is offered on behalf of the voltage probe. The
    // family is therefore the only thing that can rule the graph out.
    GColumn* pCelsius = NewColumn(L"Other", L"°C");
    EXPECT_EQ(Manager()->CheckGraphSuitability(vFirst, 0, SensorOn(3), pCelsius, &bRight), nullptr);
    // Every sensor of another family or other units got a graph of its own, never a shared axis.
    for (GUIGraph2D* pGraph : Graphs())
    {
        std::vector<cppstring> vUnits;
        for (uint64_t nID : pGraph->GetTraceColumnIDs(false))
            vUnits.push_back(Column(nID)->GetUnits());
        // A graph without traces passes, because front() is reached only when there is at least
        // one entry.
        for (const cppstring& sUnits : vUnits)
            EXPECT_EQ(sUnits, vUnits.front());
    }
    // Three sensors give two graphs: the two temperature kinds share one and the voltage probe has
    // its own.
    EXPECT_EQ(Graphs().size(), 2U);
    EXPECT_TRUE(MainColumn(pTemperature)->m_bSensorColumn);
}

// The new column has the units of the graph's trace, so it would normally join on the left. That
// is refused only when the default sensor is the sole sensor and the mode is not full spectrum.
TEST_F(ZIDIBrainSensorPageObjectsTest, TheSpectrometersDefaultSensorAloneKeepsItsGraphsLeftAxis)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    ZIDISensor* pSensor = SensorOn(1);
    GUIGraph2D* pGraph = NewGraph({MainColumn(pSensor)});
    GColumn* pNew = NewColumn(L"Other", MainColumn(pSensor)->GetUnits().c_str());
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    // m_bLeft tells whether the usual place on the left is expected. Where it is false, the column
    // goes to the right axis if m_bRightAxis is set and gets no graph otherwise.
    struct SCase
    {
        const char* m_pWhat;
        const wchar_t* m_pDefault;
        EUserCollectMode m_eMode;
        bool m_bRightAxis;
        bool m_bSecondSensor;
        bool m_bLeft;
    };
    const SCase cases[] = {
        {"no default chosen", L"", kUserCollectModeTimeBased, false, false, true},
        {"the default alone", L"TMP", kUserCollectModeTimeBased, false, false, false},
        {"the default alone, with a right axis", L"TMP", kUserCollectModeTimeBased, true, false, false},
        {"the default alone in full spectrum", L"TMP", kUserCollectModeFullSpectrum, false, false, true},
        {"the default among others", L"TMP", kUserCollectModeTimeBased, false, true, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_pWhat);
        ZIDISpectrometerSource::g_sMostRecentDefaultSensor = c.m_pDefault;
        pRecord->m_eUserCollectMode = c.m_eMode;
        pGraph->SetRightYAxis(c.m_bRightAxis);
        // The second sensor is not removed afterwards, so the case that needs it has to stay last.
        if (c.m_bSecondSensor)
        {
            ASSERT_TRUE(Connect(2, L"STMP", 11));
        }
        bool bRight = false;
        GUIGraph2D* pChosen = Manager()->CheckGraphSuitability({pGraph->GetID()}, 0, pSensor, pNew, &bRight);
        // The condition reads as (m_bLeft or m_bRightAxis), then the graph. The default alone
        // gives null, and with a right axis it gives the graph with bRight set.
        EXPECT_EQ(pChosen, c.m_bLeft || c.m_bRightAxis ? pGraph : nullptr);
        EXPECT_EQ(bRight, !c.m_bLeft && c.m_bRightAxis);
    }
    // This is a static member that would carry over into later tests, so it is emptied here.
    ZIDISpectrometerSource::g_sMostRecentDefaultSensor.clear();
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
}

// The graph starts at -20 to 120 and the rule is given -5 to 5. A first trace simply takes the new
// range, while a second keeps the wider of both: min(-20, -5) = -20 and max(120, 5) = 120.
TEST_F(ZIDIBrainSensorPageObjectsTest, TheYRangeRule)
{
    struct SCase
    {
        const char* m_pWhat;
        std::size_t m_nTraces;
        bool m_bLog;
        double m_fExpectedMin;
        double m_fExpectedMax;
    };
    for (const SCase& c : {SCase{"first trace", 1, false, -5, 5}, SCase{"widened", 2, false, -20, 120},
                           SCase{"logarithmic", 1, true, 0.005, 5}})
    {
        SCOPED_TRACE(c.m_pWhat);
        std::vector<GColumn*> vTraces;
        for (std::size_t i = 0; i < c.m_nTraces; ++i)
            vTraces.push_back(NewColumn(L"Y", L"V"));
        GUIGraph2D* pGraph = NewGraph(vTraces);
        pGraph->SetTraceMin(-20, true, false);
        pGraph->SetTraceMax(120, true, false);
        // A logarithmic axis cannot start at -5. The minimum becomes a thousandth of the maximum:
        // 5 / 1000 = 0.005.
        pGraph->m_bLeftLog = c.m_bLog;
        double fMin = -5;
        double fMax = 5;
        // The range is passed by pointer and written back, so the caller's fMin afterwards holds
        // the minimum that was really applied.
        ZIDIBrain::ApplyYRangeRule(pGraph, &fMin, &fMax);
        EXPECT_DOUBLE_EQ(pGraph->m_fLeftMin, c.m_fExpectedMin);
        EXPECT_DOUBLE_EQ(pGraph->m_fLeftMax, c.m_fExpectedMax);
        EXPECT_DOUBLE_EQ(pGraph->m_LeftAxis.m_fDefaultMax, c.m_fExpectedMax);
        EXPECT_DOUBLE_EQ(fMin, c.m_fExpectedMin);
    }
}

// The graph and meter are added after the first sensor and left empty, so the replacement finds
// both objects already in use and free ones.
TEST_F(ZIDIBrainSensorPageObjectsTest, ASameFamilyReplacementFillsOnlyEmptyGraphsAndMeters)
{
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    const std::size_t nGraphs = Graphs().size();
    GUIGraph2D* pEmpty = NewGraph();
    GUIMeter* pMeter = NewMeter(GMsg::kNewDigitalMeter);
    ASSERT_TRUE(Connect(1, L"STMP", 11));
    const uint64_t nMain = MainColumn(SensorOn(1))->GetID();
    // The one extra graph is the empty one made here; the replacement adds none.
    EXPECT_EQ(Graphs().size(), nGraphs + 1);
    EXPECT_EQ(pEmpty->GetTraceColumnIDs(false), std::vector<uint64_t>{nMain});
    EXPECT_EQ(pMeter->m_nColumnID, nMain);
}

TEST_F(ZIDIBrainSensorPageObjectsTest, InManualConfigurationASensorGetsColumnsButNoPageObjects)
{
    // Set only around Connect and put back at once, so the rest of the test runs with the normal
    // setting.
    Brain()->m_nManualSensorConfig = 1;
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    Brain()->m_nManualSensorConfig = 0;
    // The column is made and named as usual, which shows that manual configuration holds back only
    // the page objects.
    EXPECT_EQ(MainColumn(SensorOn(1))->GetName(), L"Temperature");
    EXPECT_TRUE(Graphs().empty());
    EXPECT_TRUE(Document()->GetDeepOfType(kStdObjectTypePageTable).empty());
    EXPECT_TRUE(Meters(kStdObjectTypePageThermometer).empty());
}

TEST_F(ZIDIBrainSensorPageObjectsTest, ALongTimeBasedRunGivesNewGraphsWithoutPointProtectors)
{
    // Set before connecting, because the graph gets its point protector setting while the sensor
    // is being connected.
    Manager()->GetCollectionRecord(true)->m_nNumSamples = 51;
    ASSERT_TRUE(Connect(1, L"VP", 2));
    ASSERT_EQ(Graphs().size(), 1U);
    EXPECT_FALSE(Graphs().front()->m_bShowPointProtectors);
}

TEST_F(ZIDIBrainSensorPageObjectsTest, ThermometersAreAddedUpToTwoAndAColumnlessOneIsReused)
{
    GColumn* pA = NewColumn(L"A", L"°C");
    GColumn* pB = NewColumn(L"B", L"°C");
    GColumn* pC = NewColumn(L"C", L"°C");
    // Collects the pages that were given a new meter. Filling the free one adds nothing to the
    // page, so the list is still empty after the first call.
    std::vector<uint64_t> vPages;
    GUIMeter* pFree = NewMeter(GMsg::kNewThermometer);
    Manager()->AutoAddMeters(pA->GetID(), kStdObjectTypePageThermometer, &vPages);
    EXPECT_EQ(pFree->m_nColumnID, pA->GetID());
    EXPECT_TRUE(vPages.empty());
    // Three more calls end with two thermometers, the reused one included, so only one was added.
    // The page is listed once.
    Manager()->AutoAddMeters(pA->GetID(), kStdObjectTypePageThermometer, &vPages);
    Manager()->AutoAddMeters(pB->GetID(), kStdObjectTypePageThermometer, &vPages);
    Manager()->AutoAddMeters(pC->GetID(), kStdObjectTypePageThermometer, &vPages);
    EXPECT_EQ(Meters(kStdObjectTypePageThermometer).size(), 2U);
    EXPECT_EQ(vPages, std::vector<uint64_t>{Page()->GetID()});
    // Digital meters have a lower limit here: three calls for the same column leave a single
    // meter.
    for (int i = 0; i < 3; ++i)
        Manager()->AutoAddMeters(pC->GetID(), kStdObjectTypePageDigitalMeter, &vPages);
    EXPECT_EQ(Meters(kStdObjectTypePageDigitalMeter).size(), 1U);
}

// A thermometer and its graph refer to each other, so relinking has to change the lists on both
// sides.
TEST_F(ZIDIBrainSensorPageObjectsTest, AThermometerIsRelinkedToAGraphOfItsColumn)
{
    GColumn* pA = NewColumn(L"A", L"°C");
    GColumn* pB = NewColumn(L"B", L"°C");
    GUIGraph2D* pOfB = NewGraph({pB});
    GUIGraph2D* pOfA = NewGraph({pA});
    GUIMeter* pThermometer = NewMeter(GMsg::kNewThermometer);
    pThermometer->ChangeToNewColumnID(static_cast<unsigned long>(pA->GetID()));
    // The wrong link is made in both directions: the thermometer shows A but is tied to the graph
    // of B.
    pThermometer->AddYLinkIDs(static_cast<unsigned long>(pOfB->GetID()));
    pOfB->AddYLinkIDs(static_cast<unsigned long>(pThermometer->GetID()));
    Manager()->VerifyYLinks();
    EXPECT_EQ(pThermometer->GetYLinkIDs(), std::vector<uint64_t>{pOfA->GetID()});
    const std::vector<uint64_t> vLinksOfB = pOfB->GetYLinkIDs();
    // Counts the thermometer's ID instead of comparing whole lists, so other links of the graph do
    // not matter. The 1 expected below also rules out a duplicate.
    EXPECT_EQ(std::count(vLinksOfB.begin(), vLinksOfB.end(), pThermometer->GetID()), 0);
    const std::vector<uint64_t> vLinksOfA = pOfA->GetYLinkIDs();
    EXPECT_EQ(std::count(vLinksOfA.begin(), vLinksOfA.end(), pThermometer->GetID()), 1);
}

// Three graphs share the time column and differ in one setting each, so one call shows how each
// kind of axis is treated.
TEST_F(ZIDIBrainSensorPageObjectsTest, TheTimeAxisFollowsTheCollectionLength)
{
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    GColumn* pTime = NewColumn(L"Time", L"s");
    // The data set recognises its time column by this tag; the name Time is not what the test
    // relies on.
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    ASSERT_EQ(pLatest->GetTimeColumnID(), pTime->GetID());
    Manager()->GetCollectionRecord(true)->m_fMaxDuration = 10;
    GUIGraph2D* pPlain = NewGraph({}, pTime);
    GUIGraph2D* pStrip = NewGraph({}, pTime);
    // With this autoscale setting the axis does not take the collection length: its maximum is 1
    // and not 10.
    pStrip->SetBaseAutoscale(4);
    GUIGraph2D* pLog = NewGraph({}, pTime);
    pLog->m_bXLog = true;
    Manager()->SetTimeAxisForGraphs();
    EXPECT_DOUBLE_EQ(pPlain->GetBaseMin(), 0);
    EXPECT_DOUBLE_EQ(pPlain->GetBaseMax(), 10);
    EXPECT_DOUBLE_EQ(pStrip->GetBaseMax(), 1);
    // Zero cannot be shown on a logarithmic axis, so the minimum is a thousandth of the length: 10
    // / 1000 = 0.01.
    EXPECT_DOUBLE_EQ(pLog->GetBaseMin(), 0.01);
    EXPECT_DOUBLE_EQ(pLog->GetBaseMax(), 10);

    EXPECT_EQ(Manager()->GetYMinAndMaxForColumn(pTime->GetID()), (std::pair<double, double>{0, 10}));
    // A column with no range of its own to offer falls back to 0 to 100.
    EXPECT_EQ(Manager()->GetYMinAndMaxForColumn(NewColumn(L"Other", L"")->GetID()),
              (std::pair<double, double>{0, 100}));
}

TEST_F(ZIDIBrainSensorPageObjectsTest, TheDropCounterGetsAGraphOnlyInDigitalEvents)
{
    // Manual configuration keeps the two connections from making graphs, so any graph found later
    // comes from SetupGraphsForDropCounter.
    Brain()->m_nManualSensorConfig = 1;
    ASSERT_TRUE(Connect(1, L"QDC", 6));
    ASSERT_TRUE(Connect(2, L"VP", 2));
    Brain()->m_nManualSensorConfig = 0;
    std::vector<uint64_t> vPages;
    // The first call is made before the mode is changed and must do nothing, although both sensors
    // are present.
    Manager()->SetupGraphsForDropCounter(&vPages);
    EXPECT_TRUE(Graphs().empty());
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    Manager()->SetupGraphsForDropCounter(&vPages);
    ASSERT_EQ(Graphs().size(), 1U);
    EXPECT_EQ(vPages, std::vector<uint64_t>{Page()->GetID()});
    // The drop counter's column becomes the base and the other sensor's column the only trace.
    EXPECT_EQ(Graphs().front()->GetBaseColumnID(), MainColumn(SensorOn(1))->GetID());
    EXPECT_EQ(Graphs().front()->GetTraceColumnIDs(false),
              std::vector<uint64_t>{MainColumn(SensorOn(2))->GetID()});
}

TEST_F(ZIDIBrainSensorPageObjectsTest, SensorsOfOneKindAreNumberedInSensorOrder)
{
    // Channel 2 is connected first, so the numbers below show that the channel decides and not the
    // order of connecting.
    ASSERT_TRUE(Connect(2, L"TMP", 10));
    ASSERT_TRUE(Connect(1, L"TMP", 10));
    EXPECT_EQ(MainColumn(SensorOn(1))->GetName(), L"Temperature 1");
    EXPECT_EQ(MainColumn(SensorOn(1))->GetShortName(), L"T 1");
    EXPECT_EQ(MainColumn(SensorOn(2))->GetName(), L"Temperature 2");
    // A user's column of the name comes after the sensors'; names already numbered are renumbered.
    GColumn* pUser = NewColumn(L"Temperature", L"°C");
    // The 5 is treated as an earlier number and replaced: the column is first in order and becomes
    // Temperature 1 again.
    MainColumn(SensorOn(1))->SetName(L"Temperature 5", true);
    Manager()->AdjustColumnNames(L"Temperature", L"T");
    EXPECT_EQ(MainColumn(SensorOn(1))->GetName(), L"Temperature 1");
    EXPECT_EQ(MainColumn(SensorOn(2))->GetName(), L"Temperature 2");
    EXPECT_EQ(pUser->GetName(), L"Temperature 3");
    // Names that only look alike are left alone.
    GColumn* pProbe = NewColumn(L"Temperature Probe", L"°C");
    GColumn* pZero = NewColumn(L"Temperature 0", L"°C");
    Manager()->AdjustColumnNames(L"Temperature", L"T");
    EXPECT_EQ(pProbe->GetName(), L"Temperature Probe");
    EXPECT_EQ(pZero->GetName(), L"Temperature 0");

    // With automatic behaviour off the user's column keeps its bare name, where before it was
    // given number 3.
    Document()->m_bForceAutomatic = false;
    Prefs()->m_bAutomaticOpenedFileEnabled = false;
    pUser->SetName(L"Temperature", true);
    Manager()->AdjustColumnNames(L"Temperature", L"T");
    EXPECT_EQ(pUser->GetName(), L"Temperature");
}

// The data set's own order of children is what tables follow, so the test shuffles that list and
// reads it back.
TEST_F(ZIDIBrainSensorPageObjectsTest, TablesShowProgramColumnsThenSensorColumnsThenTheUsers)
{
    GColumn* pTime = NewColumn(L"Time", L"s");
    // New columns count as the user's, so the flag is cleared to make Time a column of the
    // program. The column U keeps it.
    pTime->m_bUserCreated = false;
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    GColumn* pUser = NewColumn(L"U", L"");
    Brain()->m_nManualSensorConfig = 1;
    ASSERT_TRUE(Connect(1, L"VP", 2));
    Brain()->m_nManualSensorConfig = 0;
    const uint64_t nSensor = MainColumn(SensorOn(1))->GetID();
    // Starts from the exact reverse of the expected order, so each of the three columns is checked
    // against its neighbours.
    Latest()->ReorderChildList({pUser->GetID(), nSensor, pTime->GetID()});
    Manager()->ReorderColumnsInTables();
    EXPECT_EQ(Latest()->GetColumnIDs(true), (std::vector<uint64_t>{pTime->GetID(), nSensor, pUser->GetID()}));
}
} // namespace
