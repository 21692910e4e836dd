// Presses, drags and releases on a thermometer's and a gauge's scale in the program's window, with the
// meter near the page's top-left corner and in the middle of the page: the meter takes the pointer in its
// own coordinates wherever it stands.
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/QBXResourceStrings.h"
#include "GGtkMainWindowTest.h"
#include "Graphs/GAxis.h"
#include "Pages/GPage.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Support/GtkTest.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUIThermometer.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
enum class EMeter
{
    kThermometer,
    kGauge,
};

enum class EScale
{
    kLeft,
    kRight,
};

struct SScaleCase
{
    const char* m_pName;
    EMeter m_eMeter;
    bool m_bMidPage;
    EScale m_eScale;
    const wchar_t* m_pArea; // of the scale's areas, where the pointer goes down
};

// The case's name in the test's name (as CTest lists it) and in failures.
void PrintTo(const SScaleCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

class GGtkMeterScalesTest : public GGtkMainWindowTest, public testing::WithParamInterface<SScaleCase>
{
protected:
    void SetUp() override
    {
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ClearNewExperimentsPage();
    }

    // The meter of the case, at its place on the page, drawn once so that its scale has its areas.
    GUIMeter* PlaceMeter()
    {
        const SScaleCase& c = GetParam();
        const bool bGauge = c.m_eMeter == EMeter::kGauge;
        const double fWidth = bGauge ? 3.7 : GUIThermometer::kfDefaultWidth;
        const double fHeight = bGauge ? 2.183 : GUIThermometer::kfDefaultHeight;
        const GRealRect page = Page()->GetXBounds();
        const double fLeft = c.m_bMidPage ? (page.Width() - fWidth) / 2 : 0.1;
        const double fTop = c.m_bMidPage ? (page.Height() - fHeight) / 2 : 0.1;
        const GRealRect bounds(fLeft, fTop, fLeft + fWidth, fTop + fHeight);
        GUIMeter* pMeter = nullptr;
        if (bGauge)
            pMeter = AddObject<GUIGauge>(kStdObjectTypePageGauge, bounds);
        else
        {
            auto* pThermometer = AddObject<GUIThermometer>(kStdObjectTypePageThermometer, bounds);
            if (pThermometer != nullptr)
            {
                pThermometer->SetLeftMin(-20, false);
                pThermometer->SetLeftMax(120, false);
                pThermometer->SetRightAxisUnits(kAxisUnitsFahrenheit);
            }
            pMeter = pThermometer;
        }
        Shoot();
        return pMeter;
    }
    // The meter on the page (an undo makes it anew).
    GUIMeter* Meter() const
    {
        const EStdObjectType eType =
            GetParam().m_eMeter == EMeter::kGauge ? kStdObjectTypePageGauge : kStdObjectTypePageThermometer;
        const std::vector<uint64_t> vIDs = Page()->GetChildIDVectorByType(eType);
        return vIDs.size() == 1 ? dynamic_cast<GUIMeter*>(GStdObject::GetStdObjectPtr(vIDs.front()))
                                : nullptr;
    }
    static GAxis& ScaleOf(GUIMeter* pMeter, EScale eScale)
    {
        if (auto* pGauge = dynamic_cast<GUIGauge*>(pMeter))
            return pGauge->m_Axis;
        auto* pThermometer = dynamic_cast<GUIThermometer*>(pMeter);
        return eScale == EScale::kLeft ? pThermometer->m_LeftAxis : pThermometer->m_RightAxis;
    }
};
} // namespace

// A click leaves the range and Edit > Undo as they were, and opens the editor only on an end's value; a drag
// changes the range as its area says, leaves the meter where it stands, and one Undo takes it back.
TEST_P(GGtkMeterScalesTest, APressOnTheScaleIsTakenWhereTheMeterStands)
{
    const SScaleCase& c = GetParam();
    GUIMeter* pMeter = PlaceMeter();
    ASSERT_NE(pMeter, nullptr);
    GAxis& axis = ScaleOf(pMeter, c.m_eScale);
    const GXElementArea* pArea = axis.Area(c.m_pArea);
    ASSERT_NE(pArea, nullptr);
    ASSERT_FALSE(pArea->m_Rect.IsEmpty()) << "the scale is laid out";
    const bool bEditArea = cppstring(c.m_pArea) == GAxis::kAreaEditMax;
    const SRealPoint from = pArea->m_Rect.Center();
    const GRealRect bounds = pMeter->GetXBounds();
    const double fMin = axis.m_fMin;
    const double fMax = axis.m_fMax;
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    const std::string sUndo = CommandTitle(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);

    // A click.
    ClickAtPixel(ElementToWidget(pMeter, from));
    EXPECT_EQ(axis.m_fMin, fMin);
    EXPECT_EQ(axis.m_fMax, fMax);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
    EXPECT_EQ(CommandTitle(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo), sUndo);
    EXPECT_EQ(axis.m_Editor.IsEditing(), bEditArea) << "the end's editor";
    if (axis.m_Editor.IsEditing())
    {
        GtkTest::PressKey(m_pWindow->Window(), GDK_KEY_Escape, 0);
        EXPECT_FALSE(axis.m_Editor.IsEditing());
        EXPECT_EQ(axis.m_fMax, fMax);
    }

    // A drag of half an inch down.
    const SRealPoint to{from.x, from.y + 0.5};
    const double fGrabbed = axis.XConvertLogicalToData(from.y);
    DragBetweenPixels(ElementToWidget(pMeter, from), ElementToWidget(pMeter, to));
    EXPECT_EQ(pMeter->GetXBounds(), bounds) << "the meter stays where it stands";
    ASSERT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
    const wchar_t* pStepKey = c.m_eMeter == EMeter::kGauge ? L"IDSX_GAUGECHANGE" : L"IDSX_THERMOMETERCHANGE";
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, QBXResourceStrings::StringValueForKey(pStepKey));
    EXPECT_FALSE(axis.m_Editor.IsEditing());
    const cppstring sArea = c.m_pArea;
    if (bEditArea)
    {
        // An end's value is edited, not dragged.
        EXPECT_EQ(axis.m_fMin, fMin);
        EXPECT_EQ(axis.m_fMax, fMax);
    }
    else
    {
        // The value grabbed follows the pointer; a stretch keeps its other end, a scroll the span.
        EXPECT_NEAR(axis.XConvertDataToLogical(fGrabbed), to.y, 1e-6);
        if (sArea == GAxis::kAreaStretchMin)
            EXPECT_EQ(axis.m_fMin, fMin);
        else if (sArea == GAxis::kAreaStretchMax)
            EXPECT_EQ(axis.m_fMax, fMax);
        else
            EXPECT_NEAR(axis.m_fMax - axis.m_fMin, fMax - fMin, 1e-9);
        EXPECT_FALSE(axis.m_fMin == fMin && axis.m_fMax == fMax) << "the range moved";
    }

    // One step of Edit > Undo brings the range back.
    ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
    GUIMeter* pAfter = Meter();
    ASSERT_NE(pAfter, nullptr);
    EXPECT_EQ(ScaleOf(pAfter, c.m_eScale).m_fMin, fMin);
    EXPECT_EQ(ScaleOf(pAfter, c.m_eScale).m_fMax, fMax);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, GGtkMeterScalesTest,
    testing::Values(SScaleCase{"ThermometerAtTheCornerScrolled", EMeter::kThermometer, false, EScale::kLeft,
                               GAxis::kAreaScrollMiddle},
                    SScaleCase{"ThermometerMidPageScrolled", EMeter::kThermometer, true, EScale::kLeft,
                               GAxis::kAreaScrollMiddle},
                    SScaleCase{"ThermometerAtTheCornerStretchedAtItsTop", EMeter::kThermometer, false,
                               EScale::kLeft, GAxis::kAreaStretchMin},
                    SScaleCase{"ThermometerMidPageStretchedAtItsBottom", EMeter::kThermometer, true,
                               EScale::kLeft, GAxis::kAreaStretchMax},
                    SScaleCase{"ThermometerMidPageSecondScaleScrolled", EMeter::kThermometer, true,
                               EScale::kRight, GAxis::kAreaScrollMiddle},
                    SScaleCase{"ThermometerMidPageAtItsMaximumsValue", EMeter::kThermometer, true,
                               EScale::kLeft, GAxis::kAreaEditMax},
                    SScaleCase{"GaugeAtTheCornerAtItsMaximumsValue", EMeter::kGauge, false, EScale::kLeft,
                               GAxis::kAreaEditMax},
                    SScaleCase{"GaugeMidPageAtItsMaximumsValue", EMeter::kGauge, true, EScale::kLeft,
                               GAxis::kAreaEditMax}));
