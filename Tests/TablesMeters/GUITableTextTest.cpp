/*
 * Checks the words GUITable gives out: its text export and the tooltip for a point in one of its
 * areas. The tooltip tests lay the table out first, because their points are worked out from the
 * rectangles that ResizeElementAreas fills in. A mouse state holds an area key as well as a point,
 * and a test that moves to another area changes both.
 */
#include "TablesMeters/GUITable.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Pages/SXMouseState.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMetersTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class GUITableTextTest : public TablesMetersFixture
{
protected:
    void SetUp() override
    {
        TablesMetersFixture::SetUp();
        m_pTable = Create<GUITable>(kStdObjectTypePageTable);
    }

    // Shows the columns in a 6 x 4 table and answers the mouse over the first column's name.
    SXMouseState OverTheFirstName(const std::vector<uint64_t>& vIDs)
    {
        // Columns and bounds must be set before ResizeElementAreas, and the rectangle is read only
        // after it.
        m_pTable->SetColumnIDList(vIDs, false);
        m_pTable->SetXBounds(GRealRect(0, 0, 6, 4));
        m_pTable->ResizeElementAreas(&Page()->m_DrawingContext);
        const GRealRect names = m_pTable->m_ElementAreas[L"GXE_TableColumnNames"].m_Rect;
        SXMouseState state;
        state.m_sAreaKey = L"GXE_TableColumnNames";
        // 0.2 from the left edge is on the name itself, clear of the border zone around a column's
        // edge.
        state.m_Point = SRealPoint(names.left + 0.2, names.top + names.Height() / 2);
        return state;
    }

    GUITable* m_pTable = nullptr;
};
} // namespace

TEST_F(GUITableTextTest, TheTextOutputLeavesADeletedColumnOut)
{
    GDataSet* pSet = AddSet(L"Run 1");
    GColumn* pTime = AddColumn(pSet, L"Time", {0, 1});
    GColumn* pGone = AddColumn(pSet, L"Gone", {7, 8});
    GColumn* pForce = AddColumn(pSet, L"Force", {2.5, 3.5});
    m_pTable->SetColumnIDList({pTime->GetID(), pGone->GetID(), pForce->GetID()}, false);
    std::wostringstream expected;
    // The expected text comes from the world's own export of Time and Force, written while all
    // three columns exist, so the test fixes no format of its own.
    const std::vector<uint64_t> vKept{pTime->GetID(), pForce->GetID()};
    World()->WriteTextExport(&expected, &vKept);
    GStdObject::DeleteObject(World(), pGone->GetID());
    std::wostringstream out;
    EXPECT_TRUE(m_pTable->WriteToTextStream(&out));
    EXPECT_EQ(out.str(), expected.str());
    // Two empty texts would also be equal; finding Force shows that something was written.
    EXPECT_NE(out.str().find(L"Force"), cppstring::npos);
    EXPECT_EQ(out.str().find(L"Gone"), cppstring::npos);
}

TEST_F(GUITableTextTest, TooltipsNameTheBorderTheColumnAndTheEditableCells)
{
    GDataSet* pSet = AddSet(L"Run 1");
    GColumn* pTime = AddColumn(pSet, L"Time", {0, 1});
    pTime->m_sMatchTag = GColumn::k_sIdentifierTime;
    GColumn* pPlain = AddColumn(pSet, L"Force", {2, 3});
    GColumn* pLocked = AddColumn(pSet, L"Locked", {2, 3});
    pLocked->m_bUserEditable = false;
    m_pTable->SetColumnIDList({pTime->GetID(), pPlain->GetID(), pLocked->GetID()}, false);
    m_pTable->SetXBounds(GRealRect(0, 0, 6, 4));
    m_pTable->ResizeElementAreas(&Page()->m_DrawingContext);
    const GRealRect names = m_pTable->m_ElementAreas[L"GXE_TableColumnNames"].m_Rect;
    const GRealRect cells = m_pTable->m_ElementAreas[L"GXE_TableCells"].m_Rect;
    // The time column's width serves for all three, as none has a width of its own.
    const double w = m_pTable->GetColumnWidth(pTime->GetID());
    // The last case probes 0.3 right of the third column, so the names area must reach past the
    // columns.
    ASSERT_GT(names.Width(), 3 * w);
    // Columns count from 0: with a width of 0.8, middleOf(1) lies 1.5 * 0.8 = 1.2 from the left of
    // the names.
    const auto middleOf = [&](int nColumn) { return names.left + (nColumn + 0.5) * w; };
    struct SCase
    {
        const char* m_pName;
        const wchar_t* m_pArea;
        double m_fX;
        double m_fY;
        cppstring m_sExpected;
    };
    const double fNames = names.top + names.Height() / 2;
    // Just below the top edge of the cells, which is inside the first row.
    const double fCells = cells.top + 0.05;
    // Border points lie 0.05 to either side of a column's right edge, so a point already over the
    // next column still counts as border. The table starts at x = 0, which puts half of names.left
    // over the row numbers.
    const SCase cases[] = {
        {"time column's name", L"GXE_TableColumnNames", middleOf(0), fNames, Text(L"IDSX_TABLE_COLUMNNAME")},
        {"plain column's name", L"GXE_TableColumnNames", middleOf(1), fNames, Text(L"IDSX_TABLE_COLUMNNAME")},
        {"border of the time column", L"GXE_TableColumnNames", names.left + w + 0.05, fNames,
         Text(L"IDSX_TABLE_COLUMNBORDER")},
        {"border just left of the edge", L"GXE_TableColumnNames", names.left + 2 * w - 0.05, fNames,
         Text(L"IDSX_TABLE_COLUMNBORDER")},
        {"editable cell", L"GXE_TableCells", middleOf(1), fCells, Text(L"IDSX_TABLE_CELLINTERIOR")},
        {"cell of a column not editable", L"GXE_TableCells", middleOf(2), fCells, cppstring()},
        {"row numbers", L"GXE_TableRowNumbers", names.left / 2, fCells, Text(L"IDSX_TABLE_ROWNUMBER")},
        {"data-set names", L"GXE_TableDataSetNames", middleOf(1), names.top - 0.01,
         Text(L"IDSX_TABLE_DATASETNAME")},
        {"right of every column", L"GXE_TableColumnNames", names.left + 3 * w + 0.3, fNames, cppstring()},
    };
    for (const SCase& c : cases)
    {
        SXMouseState state;
        state.m_sAreaKey = c.m_pArea;
        state.m_Point = SRealPoint(c.m_fX, c.m_fY);
        EXPECT_EQ(m_pTable->GetXTooltipText(state), c.m_sExpected) << c.m_pName;
    }
}

TEST_F(GUITableTextTest, ACalculatedColumnsNameShowsItsEquationAndItsCellsNoText)
{
    GDataSet* pSet = AddSet(L"Run 1");
    GColumn* pCalc = pSet->AddNewCalcColumn(L"Speed", L"S", L"m/s", L"2*x");
    ASSERT_NE(pCalc, nullptr);
    ASSERT_TRUE(pCalc->IsCalculatedColumn());
    SXMouseState state = OverTheFirstName({pCalc->GetID()});
    EXPECT_EQ(m_pTable->GetXTooltipText(state), L"Calculated column: 2*x");
    // Both the key and the height change to reach the cells; x stays over the same column. The
    // tooltip is empty there, as for a column that is not editable.
    state.m_sAreaKey = L"GXE_TableCells";
    state.m_Point.y = m_pTable->m_ElementAreas[L"GXE_TableCells"].m_Rect.top + 0.05;
    EXPECT_EQ(m_pTable->GetXTooltipText(state), L"");
}

TEST_F(GUITableTextTest, ASensorColumnsNameShowsTheSensorsDescription)
{
    GDataSet* pSet = AddSet(L"Run 1");
    GColumn* pForce = AddColumn(pSet, L"Force", {2, 3});
    auto* pSensor = new ZIDISensor();
    DevUZABrain(true)->InsertObject(pSensor, 0, false);
    pSensor->m_SensorRecord.LocalName = L"Dual-Range Force";
    // This ties the sensor to the column; the tooltip is found through the column's ID.
    pSensor->SetSensorColumnIDs({pForce->GetID()});
    const SXMouseState state = OverTheFirstName({pForce->GetID()});
    EXPECT_EQ(m_pTable->GetXTooltipText(state), L"Dual-Range Force") << "a sensor of no source";
    // The sensor was put into the device brain and not into the test's world, so it is removed
    // here by hand.
    GStdObject::DeleteObject(DevUZABrain(false), pSensor->GetID());
}
