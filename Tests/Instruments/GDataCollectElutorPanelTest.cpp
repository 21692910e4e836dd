// The chromatograph's temperature program panel on headless controls: the limits the firmware allows, the
// rules that keep the fields consistent, the oven profile and what leaving the panel writes.
#include "Dialogs/GDataCollectElutorPanel.h"

#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/GXControlBinding.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Controls/GHeadlessControlStore.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using EBinding = GDataCollectElutorPanel::EBinding;

// Each test prepares a GCollectionRecord, opens the panel on it, edits through Type() and reads
// the outcome from the bindings, the control texts or the record. Values the panel should start
// from must be in the record before Open(). An untouched record gives the program the expected
// numbers below build on: 35 degrees held for 2 minutes, 5 degrees a minute up to 65, then a final
// hold of 12.
class ElutorPanelTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        for (const GControlID nID :
             {IDC_GC_START_TEMP_EDIT, IDC_GC_HOLD_TIME_EDIT, IDC_GC_RAMP_RATE_EDIT, IDC_GC_FINAL_TEMP_EDIT,
              IDC_GC_FINAL_HOLD_TIME_EDIT, IDC_GC_TOTAL_LENGTH_EDIT, IDC_GC_PRESSURE_EDIT})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kTextField);
        for (const GControlID nID :
             {IDC_GC_START_TEMP_STEP, IDC_GC_HOLD_TIME_STEP, IDC_GC_RAMP_RATE_STEP, IDC_GC_FINAL_TEMP_STEP,
              IDC_GC_FINAL_HOLD_TIME_STEP, IDC_GC_TOTAL_LENGTH_STEP, IDC_GC_PRESSURE_STEP})
            m_Store.Add(OutletNameForControlID(nID), EControlKind::kStepper);
        m_Store.Add(OutletNameForControlID(IDC_GC_SENSITIVITY_POPUP), EControlKind::kPopUpButton);
    }
    void Open(uint8_t nVersion = 0)
    {
        m_Record.m_nElutorVersion = nVersion;
        m_Panel.Initialize(&m_Store, &m_Record);
    }
    double Value(EBinding e) const { return m_Panel.Binding(e)->GetValue(); }
    // The user types into a field and leaves it.
    void Type(EBinding e, GControlID nField, const wchar_t* pText)
    {
        // Assigning the text only changes the control, so the panel's two callbacks follow by
        // hand. OnEdit takes the value as typed; OnEditValid ends the edit and applies
        // corrections, which is why a pressure of 0 becomes 0.1 only in the second step.
        m_Store.Control(OutletNameForControlID(nField))->m_sText = pText;
        m_Panel.OnEdit(e);
        m_Panel.OnEditValid(e);
    }
    GHeadlessControl& Control(GControlID nID) { return *m_Store.Control(OutletNameForControlID(nID)); }

    // The panel receives the addresses of the store and the record. Members are destroyed in
    // reverse order, so declaring both before the panel keeps them alive until it is gone.
    GHeadlessControlStore m_Store;
    GCollectionRecord m_Record;
    GDataCollectElutorPanel m_Panel;
};

struct SFirmwareCase
{
    uint8_t nVersion;
    uint8_t nSensitivity;
    double fMaxTemp;
    bool bChoice;
    int32_t nSelected;
};

class ElutorPanelFirmwareTest : public ElutorPanelTest, public ::testing::WithParamInterface<SFirmwareCase>
{
};

TEST_P(ElutorPanelFirmwareTest, TheFirmwareSetsTheTemperatureLimitsAndTheSensitivityChoice)
{
    m_Record.m_nElutorSensitivity = GetParam().nSensitivity;
    Open(GetParam().nVersion);
    EXPECT_EQ(m_Panel.Binding(GDataCollectElutorPanel::kStartTemp)->m_fMax, GetParam().fMaxTemp);
    EXPECT_EQ(m_Panel.Binding(GDataCollectElutorPanel::kFinalTemp)->m_fMax, GetParam().fMaxTemp);
    EXPECT_EQ(m_Panel.IsFinalTempValid(150), GetParam().fMaxTemp > 150);
    EXPECT_EQ(Control(IDC_GC_SENSITIVITY_POPUP).IsEnabled(), GetParam().bChoice);
    // None of the cases expects -1, so a read that leaves nIndex untouched fails the comparison
    // below.
    int32_t nIndex = -1;
    GDialogs::OSGetSelection(&m_Store, IDC_GC_SENSITIVITY_POPUP, &nIndex, false);
    EXPECT_EQ(nIndex, GetParam().nSelected);
}

// 79 and 80 sit on either side of the step from 120 to 160 degrees. A stored sensitivity of 200
// shows index 1 at version 80, but at 79 the popup is disabled and stays on index 0 whatever the
// record says.
INSTANTIATE_TEST_SUITE_P(Versions, ElutorPanelFirmwareTest,
                         ::testing::Values(SFirmwareCase{0, 100, 120, false, 0},
                                           SFirmwareCase{79, 200, 120, false, 0},
                                           SFirmwareCase{80, 100, 160, true, 0},
                                           SFirmwareCase{80, 200, 160, true, 1},
                                           SFirmwareCase{255, 200, 160, true, 1}));

TEST_F(ElutorPanelTest, TheDefaultProgramEndsItsRampAtEightMinutesOfTwenty)
{
    Open();
    EXPECT_DOUBLE_EQ(m_Panel.CalcHoldTimeAndRampTime(), 8.0);
    EXPECT_DOUBLE_EQ(m_Panel.CalcTotalTime(), 20.0);
    std::vector<std::vector<double>> vColumns;
    m_Panel.GetGraphColumns(&vColumns);
    // The two columns pair up by row into the corners of the profile: (0, 35), (2, 35), (8, 65),
    // (20, 65). The ramp covers 30 degrees at 5 a minute, so it ends at 2 + 6 = 8, and the final
    // hold adds 12.
    EXPECT_EQ(vColumns, (std::vector<std::vector<double>>{{0, 2, 8, 20}, {35, 35, 65, 65}}));
    EXPECT_EQ(Control(IDC_GC_START_TEMP_EDIT).m_sText, L"35");
    EXPECT_EQ(Control(IDC_GC_TOTAL_LENGTH_EDIT).m_sText, L"20.0");
}

TEST_F(ElutorPanelTest, AStartAboveTheFinalTemperatureBecomesTheFinalAndTheRampIsOff)
{
    Open();
    // 90 is within the firmware's range but above the final 65, so the start is lowered and the
    // final stays. With both at 65 nothing is left to ramp, and the rate field is disabled.
    Type(GDataCollectElutorPanel::kStartTemp, IDC_GC_START_TEMP_EDIT, L"90");
    EXPECT_EQ(Value(GDataCollectElutorPanel::kStartTemp), 65);
    EXPECT_FALSE(Control(IDC_GC_RAMP_RATE_EDIT).IsEnabled());
    EXPECT_EQ(Value(GDataCollectElutorPanel::kTotalLength), 14) << "2 + 0 + 12";
    // The edits build on each other: the start is still 65, so 35 degrees are left to ramp and the
    // rate field comes back.
    Type(GDataCollectElutorPanel::kFinalTemp, IDC_GC_FINAL_TEMP_EDIT, L"100");
    EXPECT_TRUE(Control(IDC_GC_RAMP_RATE_EDIT).IsEnabled());
    EXPECT_EQ(Value(GDataCollectElutorPanel::kTotalLength), 21) << "2 + 35 / 5 + 12";
    Type(GDataCollectElutorPanel::kFinalTemp, IDC_GC_FINAL_TEMP_EDIT, L"40");
    EXPECT_EQ(Value(GDataCollectElutorPanel::kFinalTemp), 65) << "never below the start";
}

struct STotalCase
{
    const wchar_t* pTyped;
    double fFinalHold;
    double fTotal;
};

class ElutorPanelTotalTest : public ElutorPanelTest, public ::testing::WithParamInterface<STotalCase>
{
};

TEST_P(ElutorPanelTotalTest, TheTotalLengthMovesTheFinalHoldAndNeverFallsShortOfTheRamp)
{
    Open();
    // Hold and ramp stay as they are and the final hold absorbs the difference: 30 typed gives 30
    // - 8 = 22. For 5 that would be -3, so the final hold stops at 0 and the total goes back up to
    // 8.
    Type(GDataCollectElutorPanel::kTotalLength, IDC_GC_TOTAL_LENGTH_EDIT, GetParam().pTyped);
    EXPECT_EQ(Value(GDataCollectElutorPanel::kFinalHoldTime), GetParam().fFinalHold);
    EXPECT_EQ(Value(GDataCollectElutorPanel::kTotalLength), GetParam().fTotal);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ElutorPanelTotalTest,
                         ::testing::Values(STotalCase{L"5", 0, 8}, STotalCase{L"8", 0, 8},
                                           STotalCase{L"30", 22, 30},
                                           // Outside the field's range: nothing changes.
                                           STotalCase{L"1500", 12, 20}));

TEST_F(ElutorPanelTest, APressureDownToZeroBecomesATenthWhenTheEditEnds)
{
    Open();
    Type(GDataCollectElutorPanel::kPressure, IDC_GC_PRESSURE_EDIT, L"0");
    EXPECT_DOUBLE_EQ(Value(GDataCollectElutorPanel::kPressure), 0.1);
    EXPECT_EQ(Control(IDC_GC_PRESSURE_EDIT).m_sText, L"0.1");
    // This is Type() without its last step. Someone entering 0.5 passes through 0, and a
    // correction at that moment would change the text while it is being typed.
    Control(IDC_GC_PRESSURE_EDIT).m_sText = L"0";
    m_Panel.OnEdit(GDataCollectElutorPanel::kPressure);
    EXPECT_DOUBLE_EQ(Value(GDataCollectElutorPanel::kPressure), 0.0) << "not while typing";
}

TEST_F(ElutorPanelTest, ARampRateOfZeroOrLessCountsAsOneDegreeAMinute)
{
    // The arguments are hold time, ramp rate, start and final temperature. Taken literally, a rate
    // of 0 would divide by zero and -3 would give a negative time; counted as 1, both give 2 + 30
    // / 1 = 32.
    EXPECT_DOUBLE_EQ(GDataCollectElutorPanel::CalcHoldTimeAndRampTime(2, 0, 35, 65), 32);
    EXPECT_DOUBLE_EQ(GDataCollectElutorPanel::CalcHoldTimeAndRampTime(2, -3, 35, 65), 32);
    m_Record.m_fElutorRampRate = 0;
    Open();
    EXPECT_DOUBLE_EQ(m_Panel.CalcHoldTimeAndRampTime(), 32);
    EXPECT_FALSE(m_Panel.IsTotalLengthValid(31.9));
    EXPECT_TRUE(m_Panel.IsTotalLengthValid(32));
}

TEST_F(ElutorPanelTest, LeavingThePanelWritesTheProgramAndTheDurationInMinutes)
{
    Open(80);
    Type(GDataCollectElutorPanel::kHoldTime, IDC_GC_HOLD_TIME_EDIT, L"3");
    // The selection changes in the store with no callback to the panel, so the 200 in the record
    // shows that GetControls() reads the popup itself.
    GDialogs::OSSetSelection(&m_Store, IDC_GC_SENSITIVITY_POPUP, 1, false);
    m_Panel.GetControls();
    EXPECT_EQ(m_Record.m_fElutorHoldTime, 3);
    EXPECT_EQ(m_Record.m_fElutorTotalLength, 21);
    // The program lasts 3 + 6 + 12 = 21 minutes, but this field is in seconds: 21 * 60 = 1260.
    EXPECT_DOUBLE_EQ(m_Record.m_fMaxDuration, 1260);
    EXPECT_EQ(m_Record.m_eTimeUnit, kTimeUnitMinutes);
    EXPECT_EQ(m_Record.m_nElutorSensitivity, 200);
}

// The panel is passed to each check because the temperature limits depend on the firmware it was
// opened with; the static checks ignore it, so both kinds fit one table. pName ends up in the
// test's name and must be unique, with letters and digits only.
struct SValidCase
{
    const char* pName;
    bool (*pfValid)(const GDataCollectElutorPanel&, double);
    double fValue;
    bool bValid;
};

class ElutorPanelValidTest : public ElutorPanelTest, public ::testing::WithParamInterface<SValidCase>
{
};

TEST_P(ElutorPanelValidTest, EachFieldIsValidWithinItsRange)
{
    Open();
    EXPECT_EQ(GetParam().pfValid(m_Panel, GetParam().fValue), GetParam().bValid);
}

bool Start(const GDataCollectElutorPanel& p, double f)
{
    return p.IsStartTempValid(f);
}
bool Hold(const GDataCollectElutorPanel&, double f)
{
    return GDataCollectElutorPanel::IsHoldTimeValid(f);
}
bool Rate(const GDataCollectElutorPanel&, double f)
{
    return GDataCollectElutorPanel::IsRampRateValid(f);
}
bool Final(const GDataCollectElutorPanel& p, double f)
{
    return p.IsFinalTempValid(f);
}
bool FinalHold(const GDataCollectElutorPanel&, double f)
{
    return GDataCollectElutorPanel::IsHoldTimeFinalValid(f);
}
bool Pressure(const GDataCollectElutorPanel&, double f)
{
    return GDataCollectElutorPanel::IsPressureValid(f);
}

// The panel is opened with version 0, so the temperature limit is 120: 120 passes, 121 and 125 do
// not. NaN compares false with everything, so a check that only looked for values too low or too
// high would accept it.
INSTANTIATE_TEST_SUITE_P(
    Fields, ElutorPanelValidTest,
    ::testing::Values(
        SValidCase{"StartAtThirty", Start, 30, true}, SValidCase{"StartBelow", Start, 29.9, false},
        SValidCase{"StartAtTheLimit", Start, 120, true}, SValidCase{"StartAbove", Start, 121, false},
        SValidCase{"StartNaN", Start, std::nan(""), false}, SValidCase{"HoldZero", Hold, 0, true},
        SValidCase{"HoldTooLong", Hold, 1000, false}, SValidCase{"RateBelowOne", Rate, 0.5, false},
        SValidCase{"RateTen", Rate, 10, true}, SValidCase{"FinalAbove", Final, 125, false},
        SValidCase{"FinalHoldNegative", FinalHold, -1, false},
        SValidCase{"PressureTenth", Pressure, 0.1, true}, SValidCase{"PressureZero", Pressure, 0, false},
        SValidCase{"PressureAbove", Pressure, 21.5, false}),
    [](const auto& info) { return std::string(info.param.pName); });
} // namespace

namespace
{
// The panel as the data-collection dialog hosts it: a preview made from the panel's own columns.
class ElutorPanelGraphTest : public ElutorPanelTest
{
protected:
    void TearDown() override
    {
        // GPreviewGraphs holds the preview, not this fixture, so it has to be destroyed
        // explicitly, and before the base class takes down the environment it was made in.
        GPreviewGraphs::DestroyPreviewGraph();
        ElutorPanelTest::TearDown();
    }
    GUIGraph2D* OpenWithPreview(uint8_t nVersion = 0)
    {
        Open(nVersion);
        std::vector<std::vector<double>> vColumns;
        std::vector<SManualColumnMultiDlgOptions> vDescriptions;
        m_Panel.GetGraphColumns(&vColumns, &vDescriptions);
        GUIGraph2D* pGraph =
            GPreviewGraphs::CreatePreviewGraph(vColumns, vDescriptions, GRealRect(0, 0, 3, 2),
                                               std::weak_ptr<GXView>(), nullptr, kAutoscaleToData);
        // An ASSERT returns without a value, which a function with a result cannot do. Callers
        // therefore repeat the null check with ASSERT_NE before using the graph.
        EXPECT_NE(pGraph, nullptr);
        m_Panel.SetGraph(pGraph);
        m_Panel.SetupGraph();
        return pGraph;
    }
    static GColumn* ColumnOf(uint64_t nID)
    {
        return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }
    static std::vector<double> Rows(GColumn* pColumn) { return pColumn->GetValueCellVectorWithNANs(); }
};

TEST_F(ElutorPanelGraphTest, ThePreviewNamesItsColumnsAndHoldsItsAxesFixed)
{
    GUIGraph2D* pGraph = OpenWithPreview(80);
    ASSERT_NE(pGraph, nullptr);
    GColumn* pTime = ColumnOf(pGraph->GetBaseColumnID());
    ASSERT_NE(pTime, nullptr);
    const std::vector<uint64_t> vTraces = pGraph->GetTraceColumnIDs(false);
    ASSERT_EQ(vTraces.size(), 1u);
    GColumn* pTemp = ColumnOf(vTraces.front());
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTime->GetName(), QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_GRAPH_COLUMN_TIME"));
    EXPECT_EQ(pTime->GetUnits(), QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_GRAPH_COLUMN_UNITS"));
    EXPECT_EQ(pTemp->GetName(), QBXResourceStrings::StringValueForKey(L"IDSX_ELUTOR_GRAPH_COLUMN_TEMP"));
    EXPECT_EQ(pTemp->GetUnits(), L"°C");
    // The graph was created with kAutoscaleToData, so manual mode on all three axes with nothing
    // pending is the work of the panel's setup.
    EXPECT_EQ(pGraph->m_nBaseAutoscale, kAutoscaleManual);
    EXPECT_EQ(pGraph->m_nLeftAutoscale, kAutoscaleManual);
    EXPECT_EQ(pGraph->m_nRightAutoscale, kAutoscaleManual);
    EXPECT_FALSE(pGraph->m_bAutoscalePending);
    const SGraphRanges ranges = pGraph->GetRanges();
    EXPECT_EQ(ranges.m_fTraceMin, 20);
    EXPECT_EQ(ranges.m_fTraceMax, 160) << "the hottest final temperature the firmware allows";
    EXPECT_EQ(ranges.m_fBaseMin, 0);
    EXPECT_EQ(ranges.m_fBaseMax, 20);
}

TEST_F(ElutorPanelGraphTest, AnEditRedrawsTheProfileAndStretchesTheTimeAxis)
{
    GUIGraph2D* pGraph = OpenWithPreview();
    ASSERT_NE(pGraph, nullptr);
    // Both column pointers are fetched before the edit and read after it, so the test also
    // requires the edit to refill the same columns instead of replacing them.
    GColumn* pTime = ColumnOf(pGraph->GetBaseColumnID());
    GColumn* pTemp = ColumnOf(pGraph->GetTraceColumnIDs(false).front());
    ASSERT_TRUE(pTime != nullptr && pTemp != nullptr);
    Type(GDataCollectElutorPanel::kFinalTemp, IDC_GC_FINAL_TEMP_EDIT, L"100");
    EXPECT_EQ(Rows(pTime), (std::vector<double>{0, 2, 15, 27})) << "2 + 65 / 5, then the final hold of 12";
    EXPECT_EQ(Rows(pTemp), (std::vector<double>{35, 35, 100, 100}));
    EXPECT_EQ(pGraph->GetRanges().m_fBaseMax, 27);
    // GetControls() has not been called here, so the edit itself has put the new temperature into
    // the record.
    EXPECT_EQ(m_Record.m_fElutorFinalTemp, 100) << "the record holds what the preview shows";
    EXPECT_EQ(pTime->m_nBroadcastEnabled, 1);
    EXPECT_EQ(pTemp->m_nBroadcastEnabled, 1);
}
} // namespace
