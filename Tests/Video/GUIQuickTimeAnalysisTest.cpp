// The video analysis worked on a picture or movie by the mouse and keys: presses, drags and releases by
// mouse mode and area, double clicks, arrow keys, cursors and tooltips, the origin and rotation handle, the
// scale line with its dialog, photo distances, and the analysis drawn over the image.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/SXMouseState.h"
#include "Platform/Graphics/GXDrawingTarget.h"
#include "Support/StDialogHost.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "Video/VideoAnalysisTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using H = StDialogHost;
// Half a degree in radians: 180 degrees are pi, so 0.5 degrees are pi / 360, about 0.00873. It is
// the smallest turn the rotate mode makes.
constexpr double kHalfDegree = std::numbers::pi / 360.0;

// A movie or picture with its three bars: what reaches a bar is recorded, and each gives a tooltip.
class BarQuickTime : public TestQuickTime
{
public:
    using TestQuickTime::TestQuickTime;
    // Only records and never calls the base, so a press or drag on a bar can't start a control of
    // its own. The entry is the area key with the button's state, such as "PictureVAControl down";
    // a drag with the button held is also recorded as down.
    void XPassMouseToController(const cppstring& sAreaKey, const SXMouseState& state) override
    {
        m_vBarEvents.push_back(sAreaKey + (state.m_bButtonDown ? L" down" : L" up"));
    }
    // One answer for every area: the three bars are present or absent together.
    bool XHasController(const cppstring& /*sAreaKey*/) const override { return m_bBars; }
    // Echoes the key it was asked for, so a test can tell which bar the tooltip came from.
    cppstring XGetControllerTooltip(const cppstring& sAreaKey, const SXMouseState& /*state*/) override
    {
        return L"tip of " + sAreaKey;
    }
    // Cleared by tests that need an object without its bars, for tooltips and for linked arrows.
    bool m_bBars = true;
    // Grows with each event until a test clears it. Tests that work through several rows on one
    // object clear it before each row.
    std::vector<cppstring> m_vBarEvents;
};

// The object is 4 x 3 page units: the top bar above the content, the analysis bar at the right and the
// movie bar below; the content runs from (0, 0.5) to (3, 2.5) of the object.
class QuickTimeAnalysisTest : public VideoAnalysisTest
{
protected:
    // One point well inside each area, in the object's coordinates, so that no case depends on how
    // a shared edge is decided.
    static constexpr SRealPoint kInContent{1.0, 1.5};
    static constexpr SRealPoint kInTopBar{1.0, 0.25};
    static constexpr SRealPoint kInVABar{3.5, 1.0};
    static constexpr SRealPoint kInMovieBar{1.0, 2.75};

    // Puts a new object with a new analysis on the page. Earlier objects stay there when a test
    // calls this in a loop, but m_pObject, m_pMovie, m_pAnalysis and the helpers below then speak
    // of the latest one. The returned pointer is borrowed: the object owns the analysis.
    GVideoAnalysis* Make(bool bPicture = true, EVideoAnalysisType eType = kVideoAnalysisStandard)
    {
        m_pObject =
            new BarQuickTime(bPicture ? kStdObjectTypePageQTPicture : kStdObjectTypePageQTMovie, Page());
        m_pMovie = m_pObject;
        Page()->InsertObject(m_pObject, 0, false);
        m_pObject->SetXBounds(GRealRect(0, 0, 4, 3));
        // The areas are entered by hand in the same coordinates as the bounds, so a press finds
        // its area without the object having been drawn first.
        Area(GUIQuickTime::kGXE_PictureContent, GRealRect(0, 0.5, 3, 2.5));
        Area(GUIQuickTime::kGXE_PictureTopControl, GRealRect(0, 0, 3, 0.5));
        Area(GUIQuickTime::kGXE_PictureVAControl, GRealRect(3, 0, 4, 3));
        Area(GUIQuickTime::kGXE_PictureMovieControl, GRealRect(0, 2.5, 3, 3));
        std::unique_ptr<GVideoAnalysis> pAnalysis(GVideoAnalysis::CreateInstanceOfType(eType));
        pAnalysis->DefineStates();
        pAnalysis->Reset();
        // Taken before the move two lines on, which leaves the local pointer empty.
        m_pAnalysis = pAnalysis.get();
        m_pObject->AdoptVideoAnalysis(std::move(pAnalysis));
        m_pAnalysis->SetVideoAnalysisType(eType);
        return m_pAnalysis;
    }
    // Enters an area or replaces the one with the same key. Every area has priority 1, which is
    // enough because the four rectangles share edges only and never overlap.
    void Area(const wchar_t* pKey, const GRealRect& rect)
    {
        GXElementArea area;
        area.m_Rect = rect;
        area.m_nPriority = 1;
        area.m_eAction = kActionHandledByElement;
        m_pObject->m_ElementAreas[pKey] = area;
    }

    // The area key is left empty, so a method called directly with this state has to find the area
    // from the point. By the callers' convention a press or a release names button 1 and a move
    // names button 0, with bDown telling a drag from a plain move.
    static SXMouseState State(const SRealPoint& p, bool bDown, int32_t nButton, int32_t nClicks = 1)
    {
        SXMouseState state;
        state.m_Point = p;
        state.m_bButtonDown = bDown;
        state.m_nButton = nButton;
        state.m_nClickCount = nClicks;
        return state;
    }
    void Press(const SRealPoint& p) { m_pObject->XMouseDown(State(p, true, 1)); }
    // Hands the same point to all position arguments, so the drag carries no offset of its own. It
    // doesn't set the press point: a test that drags without a press must set m_LastPressPoint
    // itself.
    EActionToTake Drag(const SRealPoint& p)
    {
        return m_pObject->XMouseMoveWhileDown(State(p, true, 0), p, p, false);
    }
    void Release(const SRealPoint& p) { m_pObject->XMouseUp(State(p, false, 1), p, p); }
    // A press, drags through the points, and the release at the last one.
    void Gesture(const std::vector<SRealPoint>& vPoints)
    {
        Press(vPoints.front());
        // With a single point this loop is skipped, and the gesture is a click: a press and a
        // release at one place.
        for (std::size_t n = 1; n < vPoints.size(); ++n)
            Drag(vPoints[n]);
        Release(vPoints.back());
    }
    // The element point of a scaled point.
    SRealPoint At(double x, double y) const
    {
        // Goes through the origin, scale and rotation of the moment, so the same arguments give
        // another place once one of them changes. With the origin at (0.5, 1.5) of the content and
        // a unit of 1/72, (10, 20) is x = 0.5 + 10/72 and y = 0.5 + 1.5 - 20/72, since y runs up
        // in the analysis and down on the page.
        return m_pAnalysis->ConvertVAPointToPagePoint(SRealPoint{x, y});
    }
    // A picture analysis with a first series and the point (10, 20) marked, one unit a screen pixel.
    GVideoAnalysis* MakeWithPoint()
    {
        GVideoAnalysis* p = Make();
        p->m_Origin = SRealPoint{0.5, 1.5};
        // A picture is one frame.
        p->m_bMultiplePointsPerFrame = true;
        p->m_eMode = kVAModeAddPoint;
        Press(At(10, 20));
        Release(At(10, 20));
        // The add mode is still on and the undo stack may hold the marking, so callers set their
        // own mode and clear the stack before they look at an undo label.
        return p;
    }
    std::size_t Points() const
    {
        // The first mark creates the series, so before it there is no column to ask and the count
        // is 0. Afterwards it is the number of cells in the series' x column, for the latest
        // object only.
        return m_pAnalysis->m_vPointSeries.empty() ? 0 : Cells(Series().m_nXColumnID).size();
    }
    cppstring LastUndo() const
    {
        // The label of the newest step, or an empty string when nothing can be undone. Tests
        // compare it with Text() of a key, so they don't depend on the wording of the strings.
        return Brain()->m_UndoStack.empty() ? cppstring() : Brain()->m_UndoStack.back().m_sLabel;
    }
    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    std::vector<GUIHelperPhotoDistance*> PhotoDistances() const
    {
        // Looks through the whole page, so helpers belonging to pictures of earlier Make() calls
        // are found too. The page keeps the objects; the pointers are good only until a helper is
        // deleted.
        std::vector<GUIHelperPhotoDistance*> v;
        for (GUIObject* p : Page()->GetGUIObjectPtrVector())
            if (auto* pHelper = dynamic_cast<GUIHelperPhotoDistance*>(p))
                v.push_back(pHelper);
        return v;
    }

    BarQuickTime* m_pObject = nullptr;
    StDialogHost m_Host;
};

// ---- Presses, drags and releases by area

TEST_F(QuickTimeAnalysisTest, APressGoesToTheBarOrTheContentUnderIt)
{
    GVideoAnalysis* p = Make();
    p->m_eMode = kVAModeAddPoint;
    const struct
    {
        SRealPoint m_Point;
        const wchar_t* m_pBarEvent; // nullptr: no bar hears it
        std::size_t m_nPoints;      // marked after the press
    } cases[] = {
        {kInVABar, L"PictureVAControl down", 0},
        {kInMovieBar, L"PictureMovieControl down", 0},
        {kInTopBar, nullptr, 0}, // the top bar takes no presses
        {kInContent, nullptr, 1},
    };
    // All rows share one object, and the content row must stay last: its mark remains in the
    // column and would be counted in any row after it.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Point.x << ", " << c.m_Point.y);
        m_pObject->m_vBarEvents.clear();
        // A restart waiting in the queue counts as a replay going on, so it shows whether the
        // press stopped it.
        QueueReplayRestart();
        Press(c.m_Point);
        // A press on the content first stops a replay of the movie's data.
        EXPECT_EQ(ReplayGoesOn(), c.m_nPoints == 0);
        // The bar rows leave the restart waiting. It is taken out here so that it can't reach the
        // next row.
        GMessenger::ClearPendingMessagesByMatchingID(GMsg::kReplayStarted);
        EXPECT_EQ(m_pObject->m_LastPressPoint, c.m_Point);
        EXPECT_EQ(m_pObject->m_vBarEvents, c.m_pBarEvent != nullptr ? std::vector<cppstring>{c.m_pBarEvent}
                                                                    : std::vector<cppstring>{});
        EXPECT_EQ(Points(), c.m_nPoints);
    }
}

// A replay can go on in two ways, as one that runs now or as a posted kReplayStarted message that
// will start the next round. Stopping has to end both: if only the running one were stopped, a
// queued message would start it again.
TEST_F(QuickTimeAnalysisTest, StoppingReplayAtTheSourceEndsARunningOrARepeatingReplay)
{
    const struct
    {
        const char* m_pName;
        bool m_bRunning;
    } cases[] = {{"running", true}, {"repeat queued", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        if (c.m_bRunning)
            StartReplay();
        else
            QueueReplayRestart();
        ASSERT_TRUE(ReplayGoesOn());
        GUIQuickTime::StopReplayAtSource();
        EXPECT_FALSE(Replay()->IsReplaying());
        EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted));
    }
    // Without a replay there is nothing to stop.
    GUIQuickTime::StopReplayAtSource();
    EXPECT_FALSE(ReplayGoesOn());
}

// Where the press was decides who owns the drag, and the present position matters only to the
// movie bar, which keeps the drag but hears it just while the mouse is over it. On the content the
// mode decides: modes that work on the image keep the drag, and the others let it move the object.
TEST_F(QuickTimeAnalysisTest, ADragIsTheObjectsTheBarsOrThePagesByPressPointAndMode)
{
    const struct
    {
        EVAMode m_eMode;
        SRealPoint m_Press;
        SRealPoint m_Now;
        EActionToTake m_eResult;
        bool m_bMovieBarHearsIt;
    } cases[] = {
        {kVAModeAddPoint, kInMovieBar, kInMovieBar, kActionHandledByElement, true},
        {kVAModeAddPoint, kInMovieBar, kInContent, kActionHandledByElement, false},
        {kVAModeAddPoint, kInTopBar, kInContent, kActionMove, false}, // dragged by its top bar
        {kVAModeAddPoint, kInVABar, kInContent, kActionHandledByElement, false},
        {kVAModeNone, kInContent, kInContent, kActionMove, false}, // the content drags the object
        {kVAModeGel7, kInContent, kInContent, kActionMove, false},
        {EVAMode(8), kInContent, kInContent, kActionMove, false},
        {kVAModeSelectPoint, kInContent, kInContent, kActionHandledByElement, false},
        {kVAModeRotateAxes, kInContent, kInVABar, kActionHandledByElement, false},
        {kVAModeGelAddPoint, kInContent, kInContent, kActionHandledByElement, false},
    };
    Make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.m_eMode << " from " << c.m_Press.x << ", " << c.m_Press.y);
        m_pAnalysis->m_eMode = c.m_eMode;
        // Set directly instead of through Press(), which in these modes would mark points and
        // change the analysis between rows.
        m_pObject->m_LastPressPoint = c.m_Press;
        m_pObject->m_vBarEvents.clear();
        EXPECT_EQ(Drag(c.m_Now), c.m_eResult);
        EXPECT_EQ(m_pObject->m_vBarEvents.size(), c.m_bMovieBarHearsIt ? 1u : 0u);
    }
}

TEST_F(QuickTimeAnalysisTest, ThePageHandsTheContentsPressDragAndReleaseToTheAnalysis)
{
    GVideoAnalysis* p = Make();
    p->m_eMode = kVAModePhotoDistance;
    // The element completes each event by its area; the page's own handling follows.
    const auto Event = [&](const SXMouseState& state)
    {
        m_pObject->XMouseEvent(state);
        ASSERT_FALSE(Page()->m_vMouseEvents.empty());
        // The qualified name skips the test page's own override, which collected the event in
        // m_vMouseEvents, and runs the handling of GPage on it. Without this step the event would
        // be recorded and never reach the analysis.
        Page()->GPage::XMouseEvent(Page()->m_vMouseEvents.back());
    };
    Event(State(SRealPoint{0.5, 1.0}, true, 1));
    Event(State(SRealPoint{2.5, 2.0}, true, 0));
    // One point from the press and one from the drag; the release then turns the pair into a
    // helper and ends the mode.
    EXPECT_EQ(p->m_vPhotoDistancePoints.size(), 2u);
    Event(State(SRealPoint{2.5, 2.0}, false, 1));
    EXPECT_EQ(PhotoDistances().size(), 1u);
    EXPECT_EQ(p->m_eMode, kVAModeNone);
}

// ---- Each mode on the content

TEST_F(QuickTimeAnalysisTest, AddModesMarkAPointAtEachPress)
{
    for (EVAMode eMode : {kVAModeAddPoint, kVAModeGelAddPoint})
    {
        SCOPED_TRACE(eMode);
        GVideoAnalysis* p = Make();
        p->m_Origin = SRealPoint{0.5, 1.5};
        p->m_eMode = eMode;
        // The press alone marks. The drag on to (30, 40) must neither move the mark nor add
        // another, so one point at (10, 20) is left.
        Gesture({At(10, 20), At(30, 40)});
        ASSERT_EQ(Points(), 1u);
        EXPECT_NEAR(Cell(Series().m_nXColumnID, 0), 10, 1e-9);
        EXPECT_NEAR(Cell(Series().m_nYColumnID, 0), 20, 1e-9);
    }
}

TEST_F(QuickTimeAnalysisTest, TheSelectModeGrabsAPointAndTheDragMovesIt)
{
    GVideoAnalysis* p = MakeWithPoint();
    p->m_eMode = kVAModeSelectPoint;
    // Set beforehand so that the check below proves the press cleared it, and not merely that it
    // was false from the start.
    p->m_bMoveRecorded = true;
    Press(At(10, 20));
    ASSERT_TRUE(p->m_bPointSelected);
    EXPECT_FALSE(p->m_bMoveRecorded);
    Drag(At(15, 25));
    Release(At(15, 25));
    EXPECT_NEAR(Cell(Series().m_nXColumnID, 0), 15, 1e-9);
    EXPECT_NEAR(Cell(Series().m_nYColumnID, 0), 25, 1e-9);
    EXPECT_EQ(LastUndo(), Text(L"IDSX_VAMOVIEMOVEPOINT"));

    // A press on empty space lets go of the point, and a drag then moves nothing.
    Press(At(60, 60));
    // Letting go matters for the next line: a selection that survived the press would let the drag
    // to (70, 70) carry the point along.
    EXPECT_FALSE(p->m_bPointSelected);
    Drag(At(70, 70));
    EXPECT_NEAR(Cell(Series().m_nXColumnID, 0), 15, 1e-9);
}

TEST_F(QuickTimeAnalysisTest, TheOriginFollowsThePressAndDragAndKeepsThePointsInPlace)
{
    GVideoAnalysis* p = MakeWithPoint();
    // The element place is taken now, because At() answers by the new origin once it has moved.
    const SRealPoint marked = At(10, 20);
    p->m_eMode = kVAModeSetOrigin;
    Brain()->m_UndoStack.clear();
    // Away from the rotation handle at (1, 2).
    Press(SRealPoint{2.0, 1.0});
    EXPECT_EQ(p->m_Origin, (SRealPoint{2.0, 0.5}));
    EXPECT_EQ(LastUndo(), Text(L"IDSX_VAMOVIESETORIGIN"));
    Drag(SRealPoint{1.5, 2.25});
    Release(SRealPoint{1.5, 2.25});
    // Element point less the content's corner.
    EXPECT_EQ(p->m_Origin, (SRealPoint{1.5, 1.75}));
    // The stored values are rewritten to make up for the new origin. The origin goes from (0.5,
    // 1.5) to (1.5, 1.75), 72 pixels right and 18 down, so (10, 20) becomes (-62, 38) and converts
    // back to the same place on the image.
    const SRealPoint now = At(Cell(Series().m_nXColumnID, 0), Cell(Series().m_nYColumnID, 0));
    EXPECT_NEAR(now.x, marked.x, 1e-9);
    EXPECT_NEAR(now.y, marked.y, 1e-9);
    EXPECT_FALSE(p->m_bRotationHandleHeld);
}

TEST_F(QuickTimeAnalysisTest, TheRotationHandleTurnsTheAxesWhileHeld)
{
    GVideoAnalysis* p = Make();
    // One scaled unit is made one page unit, so At() and the handle's half inch can be read in the
    // same measure. The origin (1, 1) of the content is (1, 1.5) of the object.
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
    p->m_Origin = SRealPoint{1, 1};
    p->m_eMode = kVAModeSetOrigin;
    // Half an inch out along the x axis from the origin, a resize handle wide.
    const GRealRect handle = m_pObject->GetVARotationHotSpot();
    const double w = m_pObject->GetResizeHandleWidth();
    EXPECT_NEAR(handle.Center().x, 1.5, 1e-12);
    EXPECT_NEAR(handle.Center().y, 1.5, 1e-12);
    EXPECT_NEAR(handle.Width(), w, 1e-12);

    Press(handle.Center());
    EXPECT_TRUE(p->m_bRotationHandleHeld);
    // The press on the handle lies in the content too, where this mode would otherwise set the
    // origin. The handle has to win, or grabbing it would throw the origin to (1.5, 1).
    EXPECT_EQ(p->m_Origin, (SRealPoint{1, 1}));
    // 45 degrees up from the origin.
    Drag(At(1, 1));
    // Negative because y runs down on the page: an axis that points up on the screen has a
    // negative angle.
    EXPECT_NEAR(p->m_fRotationAngle, -std::numbers::pi / 4, 1e-12);
    // At() now goes through the turned axes, so this is not the place where the drag ended. The
    // release must only let go of the handle; the hot spot checked below would be elsewhere if it
    // turned the axes again.
    Release(At(1, 1));
    EXPECT_FALSE(p->m_bRotationHandleHeld);
    // The handle went round with the axis.
    EXPECT_TRUE(m_pObject->IsPointInRotationHotSpot(
        SRealPoint{1 + 0.5 * std::cos(-std::numbers::pi / 4), 1.5 + 0.5 * std::sin(-std::numbers::pi / 4)}));
    // The handle's centre is now near (1.354, 1.146), so its old place no longer answers.
    EXPECT_FALSE(m_pObject->IsPointInRotationHotSpot(SRealPoint{1.5, 1.5}));
}

// The angle is cut toward zero, not rounded: 0.4 degrees give no turn, while 0.7 and -0.7 give
// half a degree either way. The sign is turned over for the standard kind and kept for the gel.
// Past two pi a full turn is taken off: from -2 pi + 0.001 a turn of -0.00873 would pass -2 pi, so
// the angle becomes 0.001 - 0.00873.
TEST_F(QuickTimeAnalysisTest, TheRotateModeCutsToHalfDegreesFlippedForTheGelAndKeepsWithinTwoPi)
{
    const double kTwoPi = 2 * std::numbers::pi;
    const struct
    {
        double m_fDegrees; // of the pressed position from the current x axis, in scaled terms
        EVideoAnalysisType m_eType;
        double m_fStart;
        double m_fRotation;
    } cases[] = {
        {0.4, kVideoAnalysisStandard, 0.0, 0.0},
        {0.7, kVideoAnalysisStandard, 0.0, -kHalfDegree},
        {-0.7, kVideoAnalysisStandard, 0.0, kHalfDegree},
        {0.7, kVideoAnalysisGel, 0.0, kHalfDegree},
        {0.7, kVideoAnalysisStandard, -kTwoPi + 0.001, 0.001 - kHalfDegree},
        {-0.7, kVideoAnalysisStandard, kTwoPi - 0.001, -0.001 + kHalfDegree},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.m_fDegrees << " degrees, kind " << c.m_eType << ", from " << c.m_fStart);
        GVideoAnalysis* p = Make(true, c.m_eType);
        p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
        p->m_Origin = SRealPoint{0.5, 1};
        p->m_fRotationAngle = c.m_fStart;
        p->m_eMode = kVAModeRotateAxes;
        const double a = c.m_fDegrees * std::numbers::pi / 180;
        // A point on the unit circle round the origin. Since At() includes the starting angle, the
        // press is c.m_fDegrees away from the axis as it stands, whatever m_fStart is.
        Press(At(std::cos(a), std::sin(a)));
        EXPECT_NEAR(p->m_fRotationAngle, c.m_fRotation, 1e-9);
    }
}

TEST_F(QuickTimeAnalysisTest, TheRotationParameterShowsTheNegatedAngleAndTurnsTheAxes)
{
    GVideoAnalysis* p = Make();
    p->SetUpVAPageToDistanceScale(SRealPoint{0, 0}, SRealPoint{1, 0}, 1);
    m_pObject->BroadcastRotation(std::numbers::pi / 6);
    SMathConstant constant;
    ASSERT_TRUE(Document()->GetMathConstant(p->m_sRotationParameterName, &constant));
    EXPECT_NEAR(constant.m_fValue, -30, 1e-9);

    // The broadcast has already left the parameter at -30. Going to 0 first makes each of the two
    // settings a real change whose effect on the axes can be seen.
    Document()->SetMathConstant(constant.m_sName, 0, constant.m_fIncrement, constant.m_sUnits);
    EXPECT_NEAR(p->m_fRotationAngle, 0, 1e-12);
    Document()->SetMathConstant(constant.m_sName, -30, constant.m_fIncrement, constant.m_sUnits);
    EXPECT_NEAR(p->m_fRotationAngle, std::numbers::pi / 6, 1e-12);
}

// ---- The scale line and its dialog

class ScaleLineTest : public QuickTimeAnalysisTest
{
protected:
    // Two points marked with no scale yet, then the scale mode.
    GVideoAnalysis* MakeScalable()
    {
        GVideoAnalysis* p = MakeWithPoint();
        p->m_eMode = kVAModeAddPoint;
        Press(At(-30, 40));
        p->m_eMode = kVAModeSetScale;
        // The values as marked, x 10 and -30, y 20 and 40, along with the scale line's ends, for
        // ExpectUnchanged() to compare with later.
        m_vBefore = {Cells(Series().m_nXColumnID), Cells(Series().m_nYColumnID)};
        m_Start = p->m_ScaleStart;
        m_End = p->m_ScaleEnd;
        return p;
    }
    // A 2 inch line across the content: 144 screen pixels.
    void DrawLine() { Gesture({SRealPoint{0.5, 1.0}, SRealPoint{1.5, 1.0}, SRealPoint{2.5, 1.0}}); }
    // What a scale that was not accepted must leave behind: the same line, one unit to a screen
    // pixel and the points untouched. The comparisons are exact because nothing may have been
    // recalculated, not even back to the same value. The mode and the drag phase are reset all the
    // same, so the next press doesn't go on with the abandoned line.
    void ExpectUnchanged(GVideoAnalysis* p)
    {
        EXPECT_EQ(p->m_ScaleStart, m_Start);
        EXPECT_EQ(p->m_ScaleEnd, m_End);
        EXPECT_EQ(p->m_fActualDistance, 1.0);
        EXPECT_EQ(p->m_fPixelDistance, GVideoAnalysis::kfOneScreenPixel);
        EXPECT_EQ(Cells(Series().m_nXColumnID), m_vBefore[0]);
        EXPECT_EQ(Cells(Series().m_nYColumnID), m_vBefore[1]);
        EXPECT_EQ(p->m_eMode, kVAModeNone);
        EXPECT_EQ(p->m_nScaleDragPhase, 0);
    }
    std::vector<std::vector<double>> m_vBefore;
    SRealPoint m_Start;
    SRealPoint m_End;
};

TEST_F(ScaleLineTest, ADraggedLineAsksItsLengthAndRescalesThePoints)
{
    GVideoAnalysis* p = MakeScalable();
    p->m_sScaleUnits = L"";
    cppstring sShownDistance;
    // The steps run in order, so the field has to be read before the next step types over it.
    m_Host.Script({H::Call([&](GHeadlessControlStore&)
                           { sShownDistance = m_Host.Control("mVaScaleDistance").m_sText; }),
                   H::Type("mVaScaleDistance", L"-4"), H::Type("mVaScaleUnits", L"cm"), H::OK()});
    Brain()->m_UndoStack.clear();
    DrawLine();

    EXPECT_EQ(m_Host.m_vShown, std::vector<std::string>{"VAScaleDlg"});
    // The dialog offers the distance in force, which is still the 1 of the scale never set.
    EXPECT_EQ(sShownDistance, L"1");
    EXPECT_EQ(LastUndo(), Text(L"IDSX_VAMOVIESETSCALE"));
    EXPECT_EQ(p->m_sScaleUnits, L"cm");
    // The ends are kept relative to the content's corner at (0, 0.5), so the line drawn at y = 1.0
    // of the object is stored at 0.5.
    EXPECT_EQ(p->m_ScaleStart, (SRealPoint{0.5, 0.5}));
    EXPECT_EQ(p->m_ScaleEnd, (SRealPoint{2.5, 0.5}));
    EXPECT_EQ(p->m_ScaleDragEnd, p->m_ScaleEnd);
    // The sign of the typed -4 is dropped. The line is 2 page units long, from 0.5 to 2.5, so one
    // centimetre is half a page unit.
    EXPECT_DOUBLE_EQ(p->m_fActualDistance, 4.0);
    EXPECT_DOUBLE_EQ(p->m_fPixelDistance, 2.0);
    // 144 pixels are 4 cm: the points keep their places on the image.
    EXPECT_NEAR(Cell(Series().m_nXColumnID, 0), 10 * 4.0 / 144, 1e-9);
    EXPECT_NEAR(Cell(Series().m_nYColumnID, 1), 40 * 4.0 / 144, 1e-9);
    EXPECT_EQ(Col(Series().m_nXColumnID)->m_sUnits, L"cm");
    EXPECT_EQ(p->m_eMode, kVAModeNone);
    EXPECT_EQ(p->m_nScaleDragPhase, 0);
    // The analysis's graph fits each axis by its own mode.
    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(Page()->GetChildPtrByID(p->m_nGraphID));
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->m_nLastAutoscaleMode, kAutoscaleEachByOwnMode);
}

// An OK with zero or with text that is no number leaves the dialog open, so those scripts need a
// Cancel after it, and the dialog still counts as shown once. A click gives a line without length,
// and no dialog comes up at all.
TEST_F(ScaleLineTest, CancelAClickOrAnUnusableLengthKeepsThePreviousScale)
{
    const struct
    {
        const char* m_pName;
        std::vector<H::SStep> m_vSteps; // empty: no dialog expected
        bool m_bDrag;
    } cases[] = {
        {"cancel", {H::Type("mVaScaleDistance", L"3"), H::Cancel()}, true},
        {"zero", {H::Type("mVaScaleDistance", L"0"), H::OK(), H::Cancel()}, true},
        {"no number", {H::Type("mVaScaleDistance", L"abc"), H::OK(), H::Cancel()}, true},
        {"click without a drag", {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        GVideoAnalysis* p = MakeScalable();
        m_Host.m_vShown.clear();
        if (!c.m_vSteps.empty())
            m_Host.Script(c.m_vSteps);
        if (c.m_bDrag)
            DrawLine();
        else
            Gesture({SRealPoint{1.0, 1.0}});
        EXPECT_EQ(m_Host.m_vShown.size(), c.m_vSteps.empty() ? 0u : 1u);
        ExpectUnchanged(p);
    }
}

TEST_F(ScaleLineTest, TheScaleChangeIsBroadcastToListeners)
{
    GVideoAnalysis* p = MakeScalable();
    (void)p;
    // Placed to the right of the picture, which ends at x = 4, so it can't take any of the line's
    // presses or drags.
    TestPageObject* pListener = AddObject(GRealRect(5, 0, 6, 1));
    m_pObject->RegisterListener(pListener->GetID());
    m_Host.Script({H::Type("mVaScaleDistance", L"2"), H::OK()});
    DrawLine();
    // Searched for anywhere in the list, since the listener may receive other messages during the
    // same gesture.
    EXPECT_NE(std::find(pListener->m_vReceived.begin(), pListener->m_vReceived.end(), GMsg::EMessage(194)),
              pListener->m_vReceived.end());
}

TEST_F(ScaleLineTest, APhotoDistanceIsMeasuredInTheScaleTheLineSets)
{
    GVideoAnalysis* p = MakeScalable();
    p->m_eMode = kVAModePhotoDistance;
    Gesture({SRealPoint{0.75, 1.0}, SRealPoint{2.25, 1.0}});
    const std::vector<GUIHelperPhotoDistance*> vHelpers = PhotoDistances();
    ASSERT_EQ(vHelpers.size(), 1u);
    // Before a scale is set a unit is a screen pixel: the 1.5 inches are 108.
    EXPECT_NEAR(vHelpers[0]->ComputeDistance(), 108.0, 1e-9);
    // The finished photo distance has put the mode back to none, so the scale mode is chosen
    // afresh. The same helper is asked again afterwards: it works out its distance from the scale
    // of the moment and holds no number of its own. 1.5 inches at 2 cm an inch are 3 cm.
    p->m_eMode = kVAModeSetScale;
    m_Host.Script({H::Type("mVaScaleDistance", L"4"), H::Type("mVaScaleUnits", L"cm"), H::OK()});
    DrawLine();
    // 2 inches are 4 cm.
    EXPECT_NEAR(vHelpers[0]->ComputeDistance(), 3.0, 1e-9);
    vHelpers[0]->RebuildContent(false);
    EXPECT_EQ(vHelpers[0]->GetDisplayStrings(), std::vector<cppstring>{L"Distance: 3.000 cm"});
}

// ---- Photo distance

TEST_F(QuickTimeAnalysisTest, APhotoDistanceNeedsTwoPointsAndStaysInTheContent)
{
    const struct
    {
        const char* m_pName;
        std::vector<SRealPoint> m_vPoints;
        std::size_t m_nHelpers;
        SRealPoint m_End; // of the helper, as fractions of the content
    } cases[] = {
        {"press and release", {SRealPoint{1.5, 1.0}}, 0, {}},
        {"a drag", {SRealPoint{0.75, 1.0}, SRealPoint{1.5, 1.5}, SRealPoint{2.25, 2.0}}, 1, {0.75, 0.75}},
        // The drag out of the content leaves the last point inside it.
        {"out of the content",
         {SRealPoint{0.75, 1.0}, SRealPoint{1.5, 1.5}, SRealPoint{3.5, 1.0}},
         1,
         {0.5, 0.5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        // The list covers the whole page, so the helper of the row before would be counted in this
        // one. The loop goes over a copy, which deleting from the page doesn't disturb.
        for (GUIHelperPhotoDistance* pOld : PhotoDistances())
            GStdObject::DeleteObject(Page(), pOld->GetID());
        GVideoAnalysis* p = Make();
        p->m_eMode = kVAModePhotoDistance;
        Brain()->m_UndoStack.clear();
        Gesture(c.m_vPoints);
        const std::vector<GUIHelperPhotoDistance*> vHelpers = PhotoDistances();
        ASSERT_EQ(vHelpers.size(), c.m_nHelpers);
        if (c.m_nHelpers == 0)
        {
            // A click gives one point only. The mode stays on and the point is kept, so no
            // distance is made and nothing has ended.
            EXPECT_EQ(p->m_eMode, kVAModePhotoDistance);
            EXPECT_EQ(p->m_vPhotoDistancePoints.size(), 1u);
            continue;
        }
        EXPECT_EQ(LastUndo(), Text(L"IDSX_UNDO_ADD_PHOTO_DISTANCE"));
        EXPECT_EQ(vHelpers[0]->GetSubordinateToPtr(), m_pObject);
        // Ratios are fractions of the 3 x 2 content: (0.75, 1.0) is 0.75 / 3 and (1.0 - 0.5) / 2,
        // both 0.25. In the last row the point at x = 3.5 is over the analysis bar and is dropped,
        // so the end stays at (1.5, 1.5), which is 0.5 and 0.5.
        EXPECT_NEAR(vHelpers[0]->m_Ratios[0].x, 0.25, 1e-12);
        EXPECT_NEAR(vHelpers[0]->m_Ratios[0].y, 0.25, 1e-12);
        EXPECT_NEAR(vHelpers[0]->m_Ratios[1].x, c.m_End.x, 1e-12);
        EXPECT_NEAR(vHelpers[0]->m_Ratios[1].y, c.m_End.y, 1e-12);
        EXPECT_TRUE(p->m_vPhotoDistancePoints.empty());
        EXPECT_EQ(p->m_eMode, kVAModeNone);
    }
}

// ---- Moves without a button, double clicks, keys

TEST_F(QuickTimeAnalysisTest, TheExaminePositionFollowsTheMouseOverTheContent)
{
    GVideoAnalysis* p = Make();
    p->m_Origin = SRealPoint{0.5, 1.5};
    m_pObject->m_MousePosition = At(7, 9);
    m_pObject->XHandleMousePositionChange();
    EXPECT_NEAR(p->m_MousePosition.x, 7, 1e-9);
    EXPECT_NEAR(p->m_MousePosition.y, 9, 1e-9);
    // Over a bar the last position on the image is kept, not replaced by a value outside the
    // picture.
    m_pObject->m_MousePosition = kInVABar;
    m_pObject->XHandleMousePositionChange();
    EXPECT_NEAR(p->m_MousePosition.x, 7, 1e-9);

    // Drags update it in every mode while live coordinates are on.
    p->m_eMode = kVAModeSelectPoint;
    // Makes the drags below count as started on the content. No point is selected, so in the
    // select mode they can change nothing but the position shown.
    m_pObject->m_LastPressPoint = kInContent;
    p->m_bShowMousePosition = false;
    Drag(At(1, 1));
    EXPECT_NEAR(p->m_MousePosition.x, 7, 1e-9);
    p->m_bShowMousePosition = true;
    Drag(At(3, 4));
    EXPECT_NEAR(p->m_MousePosition.x, 3, 1e-9);
    EXPECT_NEAR(p->m_MousePosition.y, 4, 1e-9);
}

// A double click opens the options where a press has no work to do: on the content with no mode,
// or on the analysis bar. In the add mode it acts as one more press, and the movie bar hears it in
// any mode tried here. The top bar and the scale mode ignore it.
TEST_F(QuickTimeAnalysisTest, ADoubleClickOpensTheOptionsOrPressesAgain)
{
    const struct
    {
        EVAMode m_eMode;
        SRealPoint m_Point;
        bool m_bOptions;
        std::size_t m_nPoints; // marked by the double click
        std::size_t m_nBarEvents;
    } cases[] = {
        {kVAModeNone, kInContent, true, 0, 0},       {kVAModeSelectPoint, kInVABar, true, 0, 0},
        {kVAModeAddPoint, kInContent, false, 1, 0}, // a second point at the same place
        {kVAModeAddPoint, kInMovieBar, false, 0, 1}, {kVAModeNone, kInMovieBar, false, 0, 1},
        {kVAModeNone, kInTopBar, false, 0, 0},       {kVAModeSetScale, kInContent, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.m_eMode << " at " << c.m_Point.x << ", " << c.m_Point.y);
        GVideoAnalysis* p = Make();
        p->m_eMode = c.m_eMode;
        m_Host.m_vShown.clear();
        m_Host.Script({H::Cancel()});
        // Called without a press before it, so the points and bar events counted below come from
        // the double click alone.
        m_pObject->HandleDoubleClick(State(c.m_Point, true, 1, 2));
        EXPECT_EQ(m_Host.m_vShown,
                  c.m_bOptions ? std::vector<std::string>{"PictureOptionsDlg"} : std::vector<std::string>{});
        EXPECT_EQ(Points(), c.m_nPoints);
        EXPECT_EQ(m_pObject->m_vBarEvents.size(), c.m_nBarEvents);
        if (!c.m_bOptions)
            m_Host.m_vShown.clear();
    }
}

TEST_F(QuickTimeAnalysisTest, ADoubleClickInTheAddModeMarksASecondPointWhereTheFirstWas)
{
    // A movie steps a frame after each mark, so the second press lands in the next frame.
    GVideoAnalysis* p = Make(false);
    p->m_eMode = kVAModeAddPoint;
    Press(kInContent);
    Release(kInContent);
    m_pObject->HandleDoubleClick(State(kInContent, true, 1, 2));
    ASSERT_EQ(Points(), 2u);
    // Exact equality holds because both presses convert the same element point through the same
    // origin and scale.
    EXPECT_EQ(Cell(Series().m_nXColumnID, 0), Cell(Series().m_nXColumnID, 1));
    EXPECT_EQ(Cell(Series().m_nYColumnID, 0), Cell(Series().m_nYColumnID, 1));
    // The base column holds the movie's time at each mark, so the two marks lie one frame apart
    // though their places agree.
    EXPECT_NEAR(Cell(Series().m_nBaseColumnID, 1) - Cell(Series().m_nBaseColumnID, 0), TestQuickTime::kFrame,
                1e-9);
}

TEST_F(QuickTimeAnalysisTest, ArrowKeysNudgeTheSelectedPointOnly)
{
    // The rows below run on one point and build on each other: left takes x from 10 to 9 and right
    // brings it back, up takes y from 20 to 21 and down brings it back. Reordering the rows
    // changes the values expected.
    GVideoAnalysis* p = MakeWithPoint();
    const struct
    {
        EKeyboardEvent m_eKey;
        bool m_bTaken;
        double m_fX;
        double m_fY;
    } cases[] = {
        {kKeyLeft, true, 9, 20},  {kKeyRight, true, 10, 20},   {kKeyUp, true, 10, 21},
        {kKeyDown, true, 10, 20}, {kKeyDelete, false, 10, 20}, {kKeySpace, false, 10, 20},
    };
    // Nothing is selected yet: the page may use the keys.
    EXPECT_FALSE(m_pObject->OnXKeyboardEvent(kKeyLeft));
    EXPECT_NEAR(Cell(Series().m_nXColumnID, 0), 10, 1e-9);
    // Accepting keys in general doesn't depend on a selection; whether a certain key is used is
    // told by the result of OnXKeyboardEvent().
    EXPECT_TRUE(m_pObject->XIsAcceptingKeyboardEvents());
    p->m_eMode = kVAModeSelectPoint;
    Press(At(10, 20));
    ASSERT_TRUE(p->m_bPointSelected);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_eKey);
        EXPECT_EQ(m_pObject->OnXKeyboardEvent(c.m_eKey), c.m_bTaken);
        EXPECT_NEAR(Cell(Series().m_nXColumnID, 0), c.m_fX, 1e-9);
        EXPECT_NEAR(Cell(Series().m_nYColumnID, 0), c.m_fY, 1e-9);
    }
}

// ---- Cursor and tooltips

TEST_F(QuickTimeAnalysisTest, TheCursorFollowsTheModeOverTheContent)
{
    const struct
    {
        int32_t m_nMode;
        SRealPoint m_Point;
        int32_t m_nCursor;
    } cases[] = {
        {0, kInContent, 16}, {1, kInContent, 48}, {2, kInContent, 0},   {3, kInContent, 48},
        {4, kInContent, 48}, {5, kInContent, 0},  {6, kInContent, 48},  {7, kInContent, 16},
        {8, kInContent, 16}, {9, kInContent, 48}, {12, kInContent, 16}, {1, kInTopBar, 16},
        {1, kInVABar, 0},    {1, kInMovieBar, 0},
    };
    Make();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.m_nMode << " at " << c.m_Point.x << ", " << c.m_Point.y);
        m_pAnalysis->m_eMode = EVAMode(c.m_nMode);
        EXPECT_EQ(m_pObject->XGetCursorTypeFromMouse(State(c.m_Point, false, 0)), ECursorType(c.m_nCursor));
    }
}

TEST_F(QuickTimeAnalysisTest, ThePageShowsTheModesCursorAndTheBarsTooltipAsTheMouseMoves)
{
    GVideoAnalysis* p = Make();
    p->m_eMode = kVAModeSetScale;
    // Areas whose cursor the object decides.
    m_pObject->m_ElementAreas[GUIQuickTime::kGXE_PictureContent].m_eCursorType = ECursorType(53);
    m_pObject->m_ElementAreas[GUIQuickTime::kGXE_PictureTopControl].m_eCursorType = ECursorType(53);
    const struct
    {
        SRealPoint m_Point;
        int32_t m_nCursor;
        cppstring m_sTooltip;
    } cases[] = {
        {kInContent, 48, L""},
        {kInTopBar, 16, L"tip of PictureTopControl"},
        {kInVABar, 0, L"tip of PictureVAControl"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.m_Point.x << ", " << c.m_Point.y);
        // A value that no row expects, so a move that sets no cursor fails the check instead of
        // passing on what the row before left.
        GApplicationBrain::s_eCursorType = ECursorType(99);
        m_pObject->XMouseEvent(State(c.m_Point, false, 0, 0));
        ASSERT_FALSE(Page()->m_vMouseEvents.empty());
        Page()->GPage::XMouseEvent(Page()->m_vMouseEvents.back());
        EXPECT_EQ(GApplicationBrain::s_eCursorType, ECursorType(c.m_nCursor));
        // The content has no bar and so no tip of its own; the page's text is compared only in the
        // rows that name one.
        if (!c.m_sTooltip.empty())
        {
            EXPECT_EQ(Page()->m_sTooltipText, c.m_sTooltip);
        }
    }
}

TEST_F(QuickTimeAnalysisTest, TooltipsComeFromTheBarUnderTheMouse)
{
    Make();
    for (bool bBars : {true, false})
    {
        m_pObject->m_bBars = bBars;
        for (const wchar_t* pKey :
             {GUIQuickTime::kGXE_PictureVAControl, GUIQuickTime::kGXE_PictureTopControl,
              GUIQuickTime::kGXE_PictureMovieControl, GUIQuickTime::kGXE_PictureContent})
        {
            SCOPED_TRACE(testing::Message() << (bBars ? "bars " : "no bars ") << std::wstring(pKey));
            // The point stays on the content for every key, so the tooltip can only be chosen by
            // the area key put into the state.
            SXMouseState state = State(kInContent, false, 0);
            state.m_sAreaKey = pKey;
            // Wrapped in a wstring so that the texts are compared, not the addresses of the two
            // literals.
            const bool bBar = bBars && std::wstring(pKey) != GUIQuickTime::kGXE_PictureContent;
            EXPECT_EQ(m_pObject->GetXTooltipText(state), bBar ? L"tip of " + cppstring(pKey) : cppstring());
        }
    }
}

// ---- Drawing over the image

class OverlayTest : public QuickTimeAnalysisTest
{
protected:
    // The object's picture, one pixel per point.
    uint32_t Probe(const SRealPoint& p) { return m_pImage->GetPixel(int32_t(p.x * 72), int32_t(p.y * 72)); }
    // Which of red, green and blue a pixel holds: hairlines cover their pixels only in part.
    static constexpr int kRed = 4;
    static constexpr int kGreen = 2;
    static constexpr int kBlue = 1;
    // Reads red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and leaves the alpha
    // out. Any value above zero counts, so a half covered green pixel 0x80008000 gives kGreen just
    // as a full one does.
    static int ChannelsOf(uint32_t n)
    {
        return (((n >> 16) & 0xFF) != 0 ? kRed : 0) | (((n >> 8) & 0xFF) != 0 ? kGreen : 0) |
               ((n & 0xFF) != 0 ? kBlue : 0);
    }
    int Channels(const SRealPoint& p) { return ChannelsOf(Probe(p)); }
    void Draw()
    {
        // A fresh image each time, 288 by 216 pixels for the 4 x 3 object, so nothing drawn
        // earlier can satisfy a probe. Probe() needs one Draw() before it, as there is no image
        // until then.
        m_pImage = GXDrawingTarget::MakeImage(4 * 72, 3 * 72);
        m_pObject->XDrawVAPointsToOverlay(m_pImage->GetContext(), 0, 0);
    }
    std::unique_ptr<GXDrawingTarget> m_pImage;
};

TEST_F(OverlayTest, TheMarkedPointsAxesScaleAndSelectionAreDrawn)
{
    GVideoAnalysis* p = MakeWithPoint();
    GColumn* pY = Col(Series().m_nYColumnID);
    // Marks, axes and scale each get a colour in a channel of their own, so the channel found in a
    // pixel tells which of them was drawn there.
    pY->m_Color = SColor{0, 0, 65535, 65535, EColor(-1)};
    p->m_AxisColor = SColor{0, 65535, 0, 65535, EColor(-1)};
    p->m_ScaleColor = SColor{65535, 0, 0, 65535, EColor(-1)};
    // Relative to the content's corner: y = 0.25 is drawn at 0.75 of the object, where the probe
    // at (1.0, 0.75) looks for the line.
    p->m_ScaleStart = SRealPoint{0.25, 0.25};
    p->m_ScaleEnd = SRealPoint{1.25, 0.25};
    // The mark at pixel (46, 124): the origin (0.5, 1.5) of the content, which starts half an inch down.
    const SRealPoint marked = At(10, 20);
    ASSERT_NEAR(marked.x * 72, 46, 1e-9);
    ASSERT_NEAR(marked.y * 72, 124, 1e-9);

    // Nothing but the marks while the axes and the scale are hidden.
    Draw();
    EXPECT_EQ(Probe(marked), OpaquePixel(pY->m_Color));
    EXPECT_EQ(Channels(SRealPoint{2.0, 2.0}), 0);
    EXPECT_EQ(Channels(SRealPoint{1.0, 0.75}), 0);
    // Three pixels right of the mark's centre the image is still empty. The selection's circle has
    // to colour this very pixel later.
    EXPECT_EQ(m_pImage->GetPixel(49, 124), 0u);

    p->m_bShowAxes = true;
    p->m_bShowScale = true;
    Draw();
    // The hairline axes through the origin, clipped to the content.
    EXPECT_EQ(Channels(SRealPoint{2.0, 2.0}), kGreen);
    // The origin is at (0.5, 2.0) of the object, so this point is on the y axis and the one before
    // it on the x axis. The next one is on the x axis prolonged, past the content's right edge at
    // 3.
    EXPECT_EQ(Channels(SRealPoint{0.5, 2.4}), kGreen);
    EXPECT_EQ(Channels(SRealPoint{3.5, 2.0}), 0);
    EXPECT_EQ(Probe(SRealPoint{1.0, 0.75}), OpaquePixel(p->m_ScaleColor));

    // The selected point is circled in its y column's colour, 0.05 out from its centre.
    p->m_eMode = kVAModeSelectPoint;
    Press(marked);
    ASSERT_TRUE(p->m_bPointSelected);
    Draw();
    // 0.05 page units are 3.6 pixels, so the ring covers the pixels 3 away from the centre at 46
    // on both sides and leaves the one 4 away empty.
    EXPECT_EQ(ChannelsOf(m_pImage->GetPixel(49, 124)), kBlue);
    EXPECT_EQ(ChannelsOf(m_pImage->GetPixel(43, 124)), kBlue);
    EXPECT_EQ(m_pImage->GetPixel(50, 124), 0u);
}

TEST_F(OverlayTest, APhotoDistanceIsDrawnOnlyWithTwoPoints)
{
    GVideoAnalysis* p = Make();
    p->m_ScaleColor = SColor{65535, 0, 0, 65535, EColor(-1)};
    // These points are in the object's coordinates, unlike the ends of the scale line, which are
    // counted from the content's corner. That is why the probe uses y = 1.0 unchanged.
    p->m_vPhotoDistancePoints = {SRealPoint{0.5, 1.0}};
    Draw();
    EXPECT_EQ(Probe(SRealPoint{0.5, 1.0}), 0u);
    p->m_vPhotoDistancePoints.push_back(SRealPoint{2.5, 1.0});
    Draw();
    EXPECT_EQ(Probe(SRealPoint{1.5, 1.0}), OpaquePixel(p->m_ScaleColor));
    EXPECT_EQ(m_pObject->m_ElementAreas.count(GUIQuickTime::kGXE_PictureContent), 1u);
    // Without a context nothing is drawn, and nothing fails.
    m_pObject->XDrawVAPointsToOverlay(nullptr, 0, 0);
    m_pObject->XVADrawAxis(nullptr);
    m_pObject->XVADrawScale(nullptr);
    m_pObject->XVADrawPhotoDistance(nullptr);
    m_pObject->XVADrawSelectedPoint(nullptr);
}

TEST_F(OverlayTest, ALinkedDisplaysArrowIsDrawnFromTheLastPointWhileTheBarExists)
{
    GVideoAnalysis* p = MakeWithPoint();
    p->m_eMode = kVAModeAddPoint;
    Press(At(40, 20));
    auto* pMeter = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    // The meter is tied to the marked points by the column IDs of the series, so both have to
    // match for the arrows to start at them.
    pMeter->m_Point.m_nXColumnID = Series().m_nXColumnID;
    pMeter->m_Point.m_nYColumnID = Series().m_nYColumnID;
    GArrow arrow;
    arrow.m_Color = SColor{65535, 0, 0, 65535, EColor(-1)};
    arrow.m_fXValue = 30; // screen pixels to the right
    arrow.m_fYValue = 0;
    pMeter->m_vArrows = {arrow};
    // Below the smallest usable interval on purpose; the drawing must raise it to 1.
    pMeter->m_nFootprintInterval = 0;
    m_pObject->AddLinkedAnimatedMeterID(pMeter->GetID());
    const SRealPoint first = At(10, 20);
    const SRealPoint last = At(40, 20);

    struct SRow
    {
        const char* m_pName;
        bool m_bBars;
        bool m_bFootprints;
        bool m_bFromFirst;
        bool m_bFromLast;
    };
    // The arrow from the first point runs from pixel 46 to 76, where the last point lies, so the
    // probe 14.4 pixels beyond the last point can be coloured only by that point's own arrow.
    for (const SRow& c :
         {SRow{"no bar", false, false, false, false}, SRow{"last point only", true, false, false, true},
          SRow{"footprints", true, true, true, true}})
    {
        SCOPED_TRACE(c.m_pName);
        m_pObject->m_bBars = c.m_bBars;
        pMeter->m_bShowFootprints = c.m_bFootprints;
        Draw();
        // Half way along the arrow, above its shaft's middle.
        EXPECT_EQ(Probe(SRealPoint{first.x + 0.2, first.y}) == OpaquePixel(arrow.m_Color), c.m_bFromFirst);
        EXPECT_EQ(Probe(SRealPoint{last.x + 0.2, last.y}) == OpaquePixel(arrow.m_Color), c.m_bFromLast);
    }
    // An interval below 1 draws as 1 and is kept.
    EXPECT_EQ(pMeter->m_nFootprintInterval, 1);

    // A component that follows a column takes its value in the point's row: 40 pixels, not the fixed 30.
    pMeter->m_bShowFootprints = false;
    // 0.45 page units are 32.4 pixels: past the end of an arrow of 30, inside one of 40.
    const SRealPoint beyondFixed{last.x + 0.45, last.y};
    Draw();
    EXPECT_NE(Probe(beyondFixed), OpaquePixel(arrow.m_Color));
    pMeter->m_vArrows[0].m_bXFixed = false;
    pMeter->m_vArrows[0].m_nXColumnID = Series().m_nXColumnID;
    Draw();
    EXPECT_EQ(Probe(beyondFixed), OpaquePixel(arrow.m_Color));
}
} // namespace

namespace
{
TEST_F(OverlayTest, AnArrowOfTheLatestRunTakesTheValueClosestInTimeToThePoint)
{
    // A movie, since the arrow is looked up by the time of the mark, which the clock set below
    // puts at 1.0.
    GVideoAnalysis* p = Make(false);
    p->m_Origin = SRealPoint{0.5, 1.5};
    p->m_eMode = kVAModeAddPoint;
    m_pObject->SetClock(1.0);
    Press(At(10, 20));
    ASSERT_EQ(Cell(Series().m_nBaseColumnID, 0), 1.0);
    GDataSet* pRun = World()->AddNewDataSet(L"Run");
    pRun->m_bLatest = true;
    // Named with the program's own word for time, by which the data set recognises its time
    // column. The assertion further down makes sure of it before anything is drawn.
    GColumn* pTime = pRun->AddNewColumn(QBXResourceStrings::StringValueForKey(L"IDSX_TIME"));
    GColumn* pForce = pRun->AddNewColumn(L"Force");
    // The nearest time to the point's 1.0 is 1.04, in the second row, so the arrow is to take 30.
    // The neighbours 5 and 60 are far enough off to give a clearly shorter or longer arrow.
    pTime->SetCellValues(0, std::vector<double>{0.0, 1.04, 2.0});
    pForce->SetCellValues(0, std::vector<double>{5.0, 30.0, 60.0});
    ASSERT_EQ(pRun->GetTimeColumnID(), pTime->GetID());

    auto* pMeter = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    pMeter->m_Point.m_nXColumnID = Series().m_nXColumnID;
    pMeter->m_Point.m_nYColumnID = Series().m_nYColumnID;
    GArrow arrow;
    arrow.m_Color = SColor{65535, 0, 0, 65535, EColor(-1)};
    arrow.m_bXFixed = false;
    // The force is in the run's data set and not in that of the points, so a row of the analysis
    // means nothing to it and the value has to be found by time.
    arrow.m_nXColumnID = pForce->GetID();
    pMeter->m_vArrows = {arrow};
    m_pObject->AddLinkedAnimatedMeterID(pMeter->GetID());
    // The page is drawn with the frame that holds the point.
    m_pImage = GXDrawingTarget::MakeImage(4 * 72, 3 * 72);
    m_pObject->XDrawVAPointsToOverlay(m_pImage->GetContext(), 0.9, 1.0);
    const SRealPoint from = At(10, 20);
    // 30 pixels long, the force at 1.04 s: its shaft at 20 pixels, nothing at 40.
    EXPECT_EQ(Probe(SRealPoint{from.x + 20.0 / 72, from.y}), OpaquePixel(arrow.m_Color));
    // The two probes shut out the other rows: with a force of 5 the pixel at 20 would be empty,
    // and with 60 the one at 40 would be coloured.
    EXPECT_EQ(Probe(SRealPoint{from.x + 40.0 / 72, from.y}), 0u);
}
} // namespace
