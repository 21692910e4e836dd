// The digital output dialog on the dialog host, opened by the acquisition manager for a control unit on
// a simulated interface.
#include "Dialogs/CalibrateDialogTestSupport.h"

#include "Data/GDataSet.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"

namespace
{
// Tests script the host first and then call Open, which runs the dialog to its end. Checks made
// with Look see the open dialog; those after Open see the unit, the interface and the final state
// of the controls.
class GDigitalOutDlgTest : public CalibrateDialogTest
{
protected:
    void SetUp() override
    {
        CalibrateDialogTest::SetUp();
        // The host is told the kind of each outlet, so that clicks and selections in the scripts
        // meet check boxes, radio buttons and pop-ups.
        for (const char* pOutlet : {"_checkAct1", "_checkAct2", "_checkAct3", "_testLine1Check", "_testLine2Check",
                                    "_testLine3Check"})
            m_Host.SetKind(pOutlet, EControlKind::kCheckBox);
        m_Host.SetKind("_startWhenClosed", EControlKind::kRadioButton);
        m_Host.SetKind("_startWhenCollect", EControlKind::kRadioButton);
        m_Host.SetKind("mOKButton", EControlKind::kPushButton);
        for (const char* pOutlet :
             {"_menuTrig1Line1", "_menuTrig1Line2", "_menuColTrig1Line3", "_menuTrig2Line1", "_menuTrig2Line2",
              "_menuColTrig2Line3", "_menuEQ1Line1", "_menuEQ1Line2", "_menuEQ1Line3", "_menuEq2Line1", "_menuEQ2Line2",
              "_menuEQ2Line3", "_menuVal1Line1", "_menuVal1Line2", "_menuVal1Line3", "_menuVal2Line1", "_menuVal2Line2",
              "_menuVal2Line3", "_menuBoolLine1", "_menuBoolLine2", "_menuBoolLine3"})
            m_Host.SetKind(pOutlet, EControlKind::kPopUpButton);
    }
    // Columns are appended to the latest data set, so the order of the calls decides the entry of
    // each column in the trigger menus: the first one added is entry 0.
    GColumn* Column(const wchar_t* pName, const wchar_t* pUnits)
    {
        GColumn* pColumn = ZIDIBrain::FindOrCreateLatestDataSet()->AddNewColumn(pName);
        pColumn->SetUnits(pUnits);
        return pColumn;
    }
    // Finds the unit among the children of the source server and returns the first match, or null
    // when there is none yet.
    GMBLSWBSource* Unit()
    {
        for (GStdObject* pChild : GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer)->GetChildPtrList())
            if (auto* pUnit = dynamic_cast<GMBLSWBSource*>(pChild))
                return pUnit;
        return nullptr;
    }
    // Channel index 2 is used throughout; the counts read from m_LinesTurnedOff[2] and the index
    // set in UnitWith refer to it.
    void Open() { Manager()->UserDigitalOut(m_pLive->GetID(), 2); }
    // The unit made and its rules set as a document would keep them, then the dialog.
    GMBLSWBSource* UnitWith(const SDigitalOutTrigger& trigger)
    {
        // Opening the dialog makes the unit, so it is opened once and cancelled at once just to
        // have a unit to fill.
        m_Host.Script({H::Cancel()});
        Open();
        GMBLSWBSource* pUnit = Unit();
        EXPECT_NE(pUnit, nullptr);
        if (pUnit != nullptr)
        {
            pUnit->m_Trigger = trigger;
            // Assigning the trigger replaced the channel index as well, so it is put back to the
            // channel that Open uses.
            pUnit->m_Trigger.m_nChannelIndex = 2;
        }
        return pUnit;
    }
};
} // namespace

TEST_F(GDigitalOutDlgTest, OKWritesTheRulesBackClearsTheLatchesAndTurnsTheLinesOff)
{
    Column(L"Temperature", L"°C");
    GColumn* pForce = Column(L"Force", L"N");
    SDigitalOutTrigger trigger;
    // Latches are set on the second and third line, which the script never touches. They can only
    // be cleared if OK handles all the lines.
    trigger.m_vLines[1].m_bLatch = true;
    trigger.m_vLines[2].m_bLatch = true;
    GMBLSWBSource* pUnit = UnitWith(trigger);
    ASSERT_NE(pUnit, nullptr);
    const SMathConstant limit = Document()->m_vMathConstants.front();
    // UnitWith has already opened and closed the dialog once, which also turned lines off. Without
    // this clear the counts of 1 and 2 below would be too high.
    m_pLive->m_LinesTurnedOff.clear();
    // The steps follow the way controls become available: activating the line enables the first
    // condition, and choosing an operator enables the second. Column entry 1 is Force, so the
    // units read N, and entry 0 is Temperature. The typed "2.5x" is cut back to 2.5 at once. Entry
    // 1 of the second value menu is the first math constant, whose value then fills the locked
    // edit field.
    m_Host.Script({Look(
                       [&]
                       {
                           EXPECT_FALSE(Enabled("_menuTrig1Line1")) << "the line is off";
                           EXPECT_EQ(m_pLive->m_LinesTurnedOff[2], 1) << "opening resets the lines";
                       }),
                   H::Click("_checkAct1"),
                   Look(
                       [&]
                       {
                           EXPECT_TRUE(Enabled("_menuTrig1Line1"));
                           EXPECT_FALSE(Enabled("_menuTrig2Line1")) << "no operator yet";
                       }),
                   H::Select("_menuTrig1Line1", 1), Look([&] { EXPECT_EQ(m_Host.Text("_textUnits1Line1"), L"N"); }),
                   H::Select("_menuEQ1Line1", 1), H::Type("_editVal1Line1", L"2.5x"),
                   Look([&] { EXPECT_EQ(m_Host.Text("_editVal1Line1"), L"2.5"); }),
                   H::Select("_menuBoolLine1", SLineStateExpression::kOperatorUntil),
                   Look([&] { EXPECT_TRUE(Enabled("_menuTrig2Line1")); }), H::Select("_menuTrig2Line1", 0),
                   Look([&] { EXPECT_EQ(m_Host.Text("_textUnits2Line1"), L"°C"); }), H::Select("_menuVal2Line1", 1),
                   Look(
                       [&]
                       {
                           EXPECT_FALSE(Enabled("_editVal2Line1"));
                           EXPECT_EQ(m_Host.Text("_editVal2Line1"),
                                     GTextUtils::RealToCPPString(limit.m_fValue, 3, kFloatStyleGeneral, false));
                       }),
                   H::Click("_startWhenCollect"), H::OK()});
    Open();
    const SDigitalOutTrigger& written = pUnit->m_Trigger;
    // The script works on the first line only, so its whole expression is compared, by column ID
    // and not by menu entry.
    const SLineStateExpression& line = written.m_vLines[0];
    EXPECT_TRUE(line.m_bEnabled);
    EXPECT_EQ(line.m_ExpressionOne.m_nColumnID, pForce->GetID());
    // Entry 1 of the comparison menu stands for this value.
    EXPECT_EQ(line.m_ExpressionOne.m_nEquality, STriggerExpression::kAtOrBelow);
    EXPECT_EQ(line.m_ExpressionOne.m_fValue, 2.5);
    EXPECT_FALSE(line.m_ExpressionOne.m_bUseConstant);
    EXPECT_EQ(line.m_nBooleanOperator, SLineStateExpression::kOperatorUntil);
    EXPECT_TRUE(line.m_ExpressionTwo.m_bUseConstant);
    // A constant is kept by name, so the rule does not depend on its place in the list.
    EXPECT_EQ(line.m_ExpressionTwo.m_sConstantName, limit.m_sName);
    EXPECT_FALSE(written.m_bImmediateActivation);
    for (const SLineStateExpression& each : written.m_vLines)
        EXPECT_FALSE(each.m_bLatch) << each.m_nLineIndex;
    EXPECT_EQ(m_pLive->m_LinesTurnedOff[2], 2) << "reset on opening, all off on OK";
}

TEST_F(GDigitalOutDlgTest, WithoutAnOperatorTheSecondConditionIsOffAndKeptAsItWas)
{
    Column(L"Temperature", L"°C");
    GColumn* pForce = Column(L"Force", L"N");
    SDigitalOutTrigger trigger;
    // The line is on but has no operator, so the first condition is enabled and the second is not.
    trigger.m_vLines[0].m_bEnabled = true;
    trigger.m_vLines[0].m_ExpressionTwo.m_nColumnID = pForce->GetID();
    trigger.m_vLines[0].m_ExpressionTwo.m_fValue = 7.0;
    GMBLSWBSource* pUnit = UnitWith(trigger);
    ASSERT_NE(pUnit, nullptr);
    // The script tries to pick Temperature in the disabled second menu. Neither that choice nor
    // the state of the controls may replace the stored Force column and 7.0 on OK.
    m_Host.Script({Look(
                       [&]
                       {
                           EXPECT_TRUE(Enabled("_menuTrig1Line1"));
                           EXPECT_FALSE(Enabled("_menuTrig2Line1"));
                           EXPECT_FALSE(Enabled("_editVal2Line1"));
                       }),
                   H::Select("_menuTrig2Line1", 0), H::OK()});
    Open();
    EXPECT_EQ(pUnit->m_Trigger.m_vLines[0].m_ExpressionTwo.m_nColumnID, pForce->GetID());
    EXPECT_EQ(pUnit->m_Trigger.m_vLines[0].m_ExpressionTwo.m_fValue, 7.0);
}

// The expected entry is the second column where there is one, otherwise the first: one column
// gives 0, two give 1, and three still give 1, so the fallback is not simply the last column.
TEST_F(GDigitalOutDlgTest, AGoneColumnOrConstantFallsBackToTheSecondColumnAndTheTypedValue)
{
    // The latest data set gains a column with each case.
    const struct
    {
        const char* m_pCase;
        const wchar_t* m_pColumn;
        int32_t m_nSelected;
    } cases[] = {{"one column", L"Column 0", 0}, {"two columns", L"Column 1", 1}, {"three columns", L"Column 2", 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pCase);
        Column(c.m_pColumn, L"V");
        SDigitalOutTrigger trigger;
        // No column has this ID and no constant has the name below, so both lookups fail in the
        // same run.
        trigger.m_vLines[0].m_ExpressionOne.m_nColumnID = 999999;
        trigger.m_vLines[0].m_ExpressionOne.m_bUseConstant = true;
        trigger.m_vLines[0].m_ExpressionOne.m_sConstantName = L"No such constant";
        trigger.m_vLines[0].m_ExpressionOne.m_fValue = 4.25;
        UnitWith(trigger);
        m_Host.Script({H::Cancel()});
        Open();
        EXPECT_EQ(m_Host.Control("_menuTrig1Line1").IndexOfSelectedItem(), c.m_nSelected);
        // Entry 0 of the value menu means a typed value, so the stored 4.25 is shown in place of
        // the missing constant.
        EXPECT_EQ(m_Host.Control("_menuVal1Line1").IndexOfSelectedItem(), 0);
        EXPECT_EQ(m_Host.Text("_editVal1Line1"), GTextUtils::RealToCPPString(4.25, 3, kFloatStyleGeneral, false));
        EXPECT_TRUE(Enabled("_editVal1Line1") || !On("_checkAct1")) << "typed, not a constant";
    }
}

TEST_F(GDigitalOutDlgTest, TestBoxesSwitchTheLinesAtOnceAndCancelTurnsThemOff)
{
    Column(L"Temperature", L"°C");
    GMBLSWBSource* pUnit = UnitWith(SDigitalOutTrigger());
    ASSERT_NE(pUnit, nullptr);
    // The preparing run in UnitWith may have left records, so both are emptied before the clicks
    // are counted.
    m_pLive->m_vLineWords.clear();
    m_pLive->m_LinesTurnedOff.clear();
    // The second box switches its line without waiting for OK and sends exactly one word. The
    // third box adds to that state: {0, 1, 0} becomes {0, 1, 1}, so a line already on stays on.
    m_Host.Script({H::Click("_testLine2Check"),
                   Look(
                       [&]
                       {
                           EXPECT_EQ(pUnit->m_vLineStates, (std::array<int32_t, 3>{0, 1, 0}));
                           ASSERT_EQ(m_pLive->m_vLineWords.size(), 1U);
                           EXPECT_EQ(m_pLive->m_vLineWords[0].first, 2U);
                       }),
                   H::Click("_testLine3Check"),
                   Look([&] { EXPECT_EQ(pUnit->m_vLineStates, (std::array<int32_t, 3>{0, 1, 1})); }), H::Cancel()});
    Open();
    EXPECT_EQ(m_pLive->m_LinesTurnedOff[2], 2) << "reset on opening, all off on Cancel";
}

TEST_F(GDigitalOutDlgTest, WithoutColumnsOnlyCancelIsLeft)
{
    // No column is added in this test, so there is nothing a rule could watch.
    UnitWith(SDigitalOutTrigger());
    m_Host.Script({H::Cancel()});
    Open();
    for (const char* pOutlet : {"_checkAct1", "_checkAct2", "_checkAct3", "_startWhenCollect", "mOKButton"})
        EXPECT_FALSE(Enabled(pOutlet)) << pOutlet;
    // The menu holds one entry even though there are no columns, so a count of 1 does not mean
    // that a column is available.
    EXPECT_EQ(m_Host.Control("_menuTrig1Line1").NumberOfItems(), 1);
}
