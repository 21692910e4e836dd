// The oval and rectangle options on headless controls, through the page's editor: the window by the kind,
// colours with and without the transparent entry, the seven thicknesses, and values the shapes differ in
// left to each shape unless touched.
#include "Dialogs/GOvalAndRectOptionsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "GraphOptionsTestSupport.h"
#include "Pages/GUIOval.h"
#include "Pages/GUIRect.h"
#include "Pages/Types/GXColor.h"

namespace
{
// Fixture for driving the options window through the page. A test collects shapes with AddShape,
// then Edit plays scripted control steps against the window and reports whether one undo step came
// out of it. Expectations about the controls go inside H::Call steps, since those run while the
// window is open.
class GOvalAndRectOptionsDlgTest : public GraphOptionsTest
{
protected:
    // The thickness pop-up is registered here, before a test can open the window; the base set-up
    // runs first.
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        SetKinds({}, {Outlet(IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS)}, {});
    }
    // Makes a shape with known values and remembers it for Edit. The fill starts opaque, so a test
    // for a transparent fill sets the flag itself afterwards.
    template <class T> T* AddShape(EStdObjectType eType, int32_t nThickness, EColor eEdge, EColor eFill)
    {
        T* pShape = Create<T>(eType);
        pShape->m_nEdgeThickness = nThickness;
        pShape->m_EdgeColor = GXColor::GetStandardColor(eEdge);
        pShape->m_ContentColor = GXColor::GetStandardColor(eFill);
        pShape->m_bContentTransparent = false;
        m_vShapes.push_back(pShape);
        return pShape;
    }
    // Returns true when the edit left exactly one undo step. The stack is emptied first, so steps
    // from making the shapes or from an earlier edit don't count. The script has to be in place
    // before the page's editor is called, because the window runs inside that call.
    bool Edit(EStdObjectType eType, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        Brain()->m_UndoStack.clear();
        Page()->EditOvalAndRectOptions(std::vector<GUIObject*>(m_vShapes.begin(), m_vShapes.end()), eType);
        return Brain()->m_UndoStack.size() == 1;
    }
    static SColor Standard(EColor e) { return GXColor::GetStandardColor(e); }
    // Plain pointers, not ownership. The list grows with each AddShape, and Edit passes all of it,
    // so a test that wants a fresh selection has to clear it.
    std::vector<GUIOvalAndRect*> m_vShapes;
    StHelpRecorder m_Help;
};

TEST_F(GOvalAndRectOptionsDlgTest, TheWindowAndItsHelpFollowTheKind)
{
    struct SCase
    {
        EStdObjectType m_eType;
        const wchar_t* m_pTitle;
        const char* m_pHelp;
        const wchar_t* m_pUndo;
    };
    // Both kinds run in one test body and so share the fixture's state.
    for (const SCase& c :
         {SCase{kStdObjectTypePageRectangle, L"IDSX_RECTANGLE_OPTIONS", "RectangleOptions.html",
                L"IDSX_ONRECTANGLEOPTIONS"},
          SCase{kStdObjectTypePageOval, L"IDSX_OVAL_OPTIONS", "OvalOptions.html", L"IDSX_ONOVALOPTIONS"}})
    {
        // Without this the oval round would also edit the rectangle of the first round, and the
        // help list would hold two pages where one is expected.
        m_vShapes.clear();
        m_Help.m_vOpened.clear();
        if (c.m_eType == kStdObjectTypePageRectangle)
            AddShape<GUIRect>(c.m_eType, 2, kColorBlack, kColorRed);
        else
            AddShape<GUIOval>(c.m_eType, 2, kColorBlack, kColorRed);
        cppstring sTitle;
        std::vector<cppstring> vThicknesses;
        // Title and entries are copied out during the step and compared once the window has
        // closed. Help comes before OK, since OK ends the run.
        ASSERT_TRUE(Edit(c.m_eType, {H::Call(
                                         [&](GHeadlessControlStore& controls)
                                         {
                                             sTitle = controls.m_sTitle;
                                             for (const auto& item :
                                                  Control(IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS).m_vItems)
                                                 vThicknesses.push_back(item.m_sTitle);
                                         }),
                                     H::Help(), H::OK()}));
        EXPECT_EQ(sTitle, Text(c.m_pTitle));
        // A true result from Edit means the stack holds one step, so back() has an element to
        // return.
        EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(c.m_pUndo));
        EXPECT_EQ(m_Help.m_vOpened, std::vector<std::string>{c.m_pHelp});
        // The order matters as much as the texts: the entry's index is the stored thickness, with
        // hairline at 0 and 6 points at 6.
        EXPECT_EQ(vThicknesses,
                  (std::vector<cppstring>{Text(L"IDSX_HAIRLINE_THICKNESS"), Text(L"IDSX_1_POINT_THICKNESS"),
                                          Text(L"IDSX_2_POINT_THICKNESS"), Text(L"IDSX_3_POINT_THICKNESS"),
                                          Text(L"IDSX_4_POINT_THICKNESS"), Text(L"IDSX_5_POINT_THICKNESS"),
                                          Text(L"IDSX_6_POINT_THICKNESS")}));
    }
}

TEST_F(GOvalAndRectOptionsDlgTest, OneShapeShowsItsValuesAndTakesTheChosenOnes)
{
    GUIRect* pRect = AddShape<GUIRect>(kStdObjectTypePageRectangle, 2, kColorBlue, kColorRed);
    // The edge list has no transparent entry, so it is one shorter and its colours start one place
    // earlier: colour n is entry 2 + n for the fill but 1 + n for the edge.
    const int32_t nFillEntries = 2 + kNumStandardColors; // transparent, custom, the standard colours
    ASSERT_TRUE(Edit(
        kStdObjectTypePageRectangle,
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 EXPECT_EQ(Control(IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS).m_nSelected, 2);
                 EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO).m_vItems.size(),
                           size_t(nFillEntries));
                 EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO).m_vItems.size(),
                           size_t(nFillEntries - 1));
                 EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO).m_nSelected, 2 + kColorRed);
                 EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER).m_Color, Standard(kColorRed));
                 EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO).m_nSelected, 1 + kColorBlue);
             }),
         H::Select(Outlet(IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS), 6),
         H::Select(Outlet(IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO), 1 + kColorGreen),
         // The transparent entry shows its stand-in, standard colour 44, in the well.
         H::Select(Outlet(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO), 0),
         H::Call(
             [&](GHeadlessControlStore&) {
                 EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER).m_Color, Standard(EColor(44)));
             }),
         H::OK()}));
    // Entry 6 is stored as thickness 6, with no conversion between index and value.
    EXPECT_EQ(pRect->m_nEdgeThickness, 6);
    EXPECT_EQ(pRect->m_EdgeColor, Standard(kColorGreen));
    EXPECT_TRUE(pRect->m_bContentTransparent);
}

TEST_F(GOvalAndRectOptionsDlgTest, ATransparentFillOpensOnTheTransparentEntry)
{
    GUIOval* pOval = AddShape<GUIOval>(kStdObjectTypePageOval, 1, kColorBlack, kColorYellow);
    pOval->m_bContentTransparent = true;
    ASSERT_TRUE(
        Edit(kStdObjectTypePageOval,
             {H::Call(
                  [&](GHeadlessControlStore&)
                  {
                      EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO).m_nSelected, 0);
                      EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_PICKER).m_Color,
                                Standard(kColorDarkGray));
                  }),
              H::Select(Outlet(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO), 2 + kColorPink), H::OK()}));
    // Choosing a real colour has to clear the flag as well as store the colour.
    EXPECT_FALSE(pOval->m_bContentTransparent);
    EXPECT_EQ(pOval->m_ContentColor, Standard(kColorPink));
}

// Values the shapes differ in show nothing; left alone, each shape keeps its own (a mixed thickness
// comes back as -1 with its flag clear), and a touched one goes to all.
TEST_F(GOvalAndRectOptionsDlgTest, SeveralShapesKeepWhatTheyDifferInUnlessTouched)
{
    // The two shapes differ in thickness (1 and 4) and edge colour but share the red fill, so one
    // window shows both the mixed and the common case.
    GUIRect* pA = AddShape<GUIRect>(kStdObjectTypePageRectangle, 1, kColorBlack, kColorRed);
    GUIRect* pB = AddShape<GUIRect>(kStdObjectTypePageRectangle, 4, kColorBlue, kColorRed);
    ASSERT_TRUE(Edit(kStdObjectTypePageRectangle,
                     {H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              // An index of -1 means no entry is selected.
                              EXPECT_EQ(Control(IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS).m_nSelected, -1);
                              EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO).m_nSelected, -1);
                              EXPECT_EQ(Control(IDC_OVAL_RECT_OPTIONS_CONTENT_COLOR_COMBO).m_nSelected,
                                        2 + kColorRed);
                          }),
                      H::OK()}));
    // OK with nothing touched still gives an undo step, as Edit returned true, yet the values are
    // unchanged.
    EXPECT_EQ(pA->m_nEdgeThickness, 1);
    EXPECT_EQ(pB->m_nEdgeThickness, 4);
    EXPECT_EQ(pA->m_EdgeColor, Standard(kColorBlack));
    EXPECT_EQ(pB->m_EdgeColor, Standard(kColorBlue));

    // The same two shapes again, now with both mixed values chosen. Entry 0 is a real choice,
    // hairline, and must not be mistaken for "nothing chosen", which is -1.
    ASSERT_TRUE(Edit(kStdObjectTypePageRectangle,
                     {H::Select(Outlet(IDC_OVAL_AND_RECT_OPTIONS_EDGE_THICKNESS), 0),
                      H::Select(Outlet(IDC_OVAL_RECT_OPTIONS_EDGE_COLOR_COMBO), 1 + kColorRed), H::OK()}));
    for (GUIRect* p : {pA, pB})
    {
        EXPECT_EQ(p->m_nEdgeThickness, 0);
        EXPECT_EQ(p->m_EdgeColor, Standard(kColorRed));
    }
}

TEST_F(GOvalAndRectOptionsDlgTest, TheDialogOnItsOwnReturnsAMixedThicknessAsMinusOne)
{
    SGUIOvalAndRectDlgOptions record;
    // A clear flag going in marks the thickness as mixed, so the 3 beside it is not shown or
    // handed back.
    record.m_bThicknessChanged = false;
    record.m_nThickness = 3;
    m_Host.Script({H::OK()});
    // Called directly, without page or shapes, to see the raw record. A caller has to look at the
    // flag before using the thickness, or it would give its shapes -1.
    ASSERT_TRUE(GDialogs::OSOvalAndRectOptionsDialog(&record));
    EXPECT_EQ(record.m_nThickness, -1);
    EXPECT_FALSE(record.m_bThicknessChanged);
}
} // namespace
