// The text and text annotation option dialogs on headless controls: values the edited objects share are
// shown, values they differ in show none and stay each object's own until touched, and the flags each
// dialog decides on OK.
#include "Dialogs/GTextOptionsDlg.h"
#include "Dialogs/GTextAnnotationOptionsDlg.h"

#include "Dialogs/Framework/GDialogs.h"
#include "GraphOptionsTestSupport.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUIText.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/SGUITextAnnotationDlgOptions.h"
#include "Pages/Types/GXColor.h"

namespace
{
// Pop-up rows are offset from these colour numbers. The background pop-up has two entries before
// the colours, so colour 5 is row 7; the edge pop-up has one, so colour 12 is row 13.
SColor Standard(int n)
{
    return GXColor::GetStandardColor(EColor(n));
}

// Prepares the outlets of both dialogs at once, so a test can open either one. Tests work on two
// levels: through page objects with EditTexts and EditAnnotations, or by handing a record straight
// to a dialog.
class TextDialogsTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        // The kinds are set before any dialog opens, so that boxes can show a mixed state, pop-ups
        // can hold entries and radios can be clicked. The first list holds the boxes and the
        // second the pop-ups.
        SetKinds({Outlet(IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE), Outlet(IDC_TEXTANNOTATION_SHOW_EDGE),
                  Outlet(IDC_TEXTANNOTATION_RIGHT_YAXIS)},
                 {Outlet(IDC_TEXT_OPTIONS_FONT), Outlet(IDC_TEXTANNOTATION_OPTIONS_FONT),
                  Outlet(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS), Outlet(IDC_TEXTANNOTATION_ARROWHEADS),
                  Outlet(IDC_TEXTANNOTATION_POINTER_TYPE)},
                 {});
        for (GControlID nID : {IDC_TEXT_OPTIONS_LEFT, IDC_TEXT_OPTIONS_CENTER, IDC_TEXT_OPTIONS_RIGHT,
                               IDC_TEXTANNOTATION_LEFT, IDC_TEXTANNOTATION_CENTER, IDC_TEXTANNOTATION_RIGHT})
            m_Host.SetKind(Outlet(nID), EControlKind::kRadioButton);
        for (GControlID nID :
             {IDC_TEXT_OPTIONS_COLOR_COMBO_BACK, IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK})
            m_Host.SetKind(Outlet(nID), EControlKind::kPopUpButton);
        for (GControlID nID :
             {IDC_TEXT_OPTIONS_COLOR_PICKER_BACK, IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK})
            m_Host.SetKind(Outlet(nID), EControlKind::kColorWell);
        // A and B are rows 0 and 1 of the font pop-up, which is why a test can select row 1 and
        // expect m_sFontB.
        std::vector<cppstring> vFonts;
        GDialogs::OSGetAllFontNames(&vFonts);
        ASSERT_GE(vFonts.size(), 2u);
        m_sFontA = vFonts[0];
        m_sFontB = vFonts[1];
    }
    // The object is selected as it is made, because the edit calls below work on the page's
    // selection. An object that is not selected would be left out of the edit.
    template <class T> T* Add(EStdObjectType eType)
    {
        T* p = Create<T>(eType);
        p->m_bSelected = true;
        return p;
    }
    std::vector<GUIObject*> Selected() const { return Page()->GetListOfSelected(kStdObjectTypeNone); }
    // A mixed box counts as not on here. Tests that must tell mixed from off read m_nState
    // instead.
    bool On(GControlID nID) { return Control(nID).m_nState == GControlPeer::kStateOn; }
    // The result is -1 when nothing is selected, which is how a pop-up shows that the edited
    // objects differ.
    int32_t Selection(GControlID nID) { return Control(nID).m_nSelected; }
    // The test for a negative selection comes before the cast: -1 turned into a size_t would index
    // far past the items. Nothing selected gives an empty title.
    cppstring SelectedTitle(GControlID nID)
    {
        const GHeadlessControl& c = Control(nID);
        return c.m_nSelected >= 0 ? c.m_vItems[static_cast<std::size_t>(c.m_nSelected)].m_sTitle
                                  : cppstring();
    }
    // The undo stack is emptied just before the edit, so afterwards its last entry belongs to this
    // edit. The script is queued first because the edit returns only when the dialog has closed.
    bool EditTexts(std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        Brain()->m_UndoStack.clear();
        return Page()->EditTextOptions(Selected());
    }
    // Empties the undo stack in the same way, so a cancelled edit can be recognised by a stack
    // that is still empty.
    bool EditAnnotations(std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        Brain()->m_UndoStack.clear();
        return Page()->EditTextAnnotationOptions(Selected());
    }

    cppstring m_sFontA;
    cppstring m_sFontB;
};

// Gives a text its values through its own options record. Justification is 0 for left, 1 for
// centre and 2 for right.
void SetText(GUIText* p, const cppstring& sFont, int32_t nJustification, const SColor& background,
             bool bTransparent, bool bAllVisible)
{
    // Reading the record first keeps every option that is not a parameter here as the text has it.
    SGUITextDlgOptions o = p->GetSGUITextDlgOptions();
    o.m_sFontName = sFont;
    o.m_nJustification = nJustification;
    o.m_BackgroundColor = background;
    o.m_bBackgroundTransparent = bTransparent;
    o.m_bMakeAllTextVisible = bAllVisible;
    p->SetSGUITextDlgOptions(o);
}

TEST_F(TextDialogsTest, OneTextShowsItsOptions)
{
    auto* pText = Add<GUIText>(kStdObjectTypePageText);
    // Right-justified, second font, colour 5, neither transparent nor all visible.
    SetText(pText, m_sFontB, 2, Standard(5), false, false);
    ASSERT_FALSE(EditTexts(
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 EXPECT_FALSE(On(IDC_TEXT_OPTIONS_LEFT));
                 EXPECT_FALSE(On(IDC_TEXT_OPTIONS_CENTER));
                 EXPECT_TRUE(On(IDC_TEXT_OPTIONS_RIGHT));
                 EXPECT_EQ(SelectedTitle(IDC_TEXT_OPTIONS_FONT), m_sFontB);
                 // Transparent, custom, then the standard colours.
                 EXPECT_EQ(Control(IDC_TEXT_OPTIONS_COLOR_COMBO_BACK).m_vItems.size(), 49u);
                 // Colour 5 sits behind the transparent and custom entries: 5 + 2 = 7.
                 EXPECT_EQ(Selection(IDC_TEXT_OPTIONS_COLOR_COMBO_BACK), 7);
                 EXPECT_EQ(Control(IDC_TEXT_OPTIONS_COLOR_PICKER_BACK).m_Color, Standard(5));
                 EXPECT_EQ(Control(IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE).m_nState, GControlPeer::kStateOff);
             }),
         H::Cancel()}));
}

TEST_F(TextDialogsTest, TextsThatDifferShowNoValueAndKeepTheirOwnUntilTouched)
{
    auto* pFirst = Add<GUIText>(kStdObjectTypePageText);
    auto* pSecond = Add<GUIText>(kStdObjectTypePageText);
    // The two texts differ in font, justification, colour, transparency and visibility, so each
    // control has to show that it has no common value.
    SetText(pFirst, m_sFontA, 0, Standard(5), false, true);
    SetText(pSecond, m_sFontB, 2, Standard(9), true, false);
    ASSERT_TRUE(EditTexts({H::Call(
                               [&](GHeadlessControlStore&)
                               {
                                   // Radios have no mixed state to show, so differing
                                   // justifications leave all three off.
                                   for (GControlID nID : {IDC_TEXT_OPTIONS_LEFT, IDC_TEXT_OPTIONS_CENTER,
                                                          IDC_TEXT_OPTIONS_RIGHT})
                                       EXPECT_FALSE(On(nID)) << Outlet(nID);
                                   EXPECT_EQ(Selection(IDC_TEXT_OPTIONS_FONT), -1);
                                   EXPECT_EQ(Selection(IDC_TEXT_OPTIONS_COLOR_COMBO_BACK), -1);
                                   EXPECT_EQ(Control(IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE).m_nState,
                                             GControlPeer::kStateMixed);
                               }),
                           H::OK()}));
    // The records are read again from the texts after OK, which shows what was applied to the
    // objects and not just what the dialog held.
    const SGUITextDlgOptions first = pFirst->GetSGUITextDlgOptions();
    const SGUITextDlgOptions second = pSecond->GetSGUITextDlgOptions();
    EXPECT_EQ(first.m_sFontName, m_sFontA);
    EXPECT_EQ(second.m_sFontName, m_sFontB);
    EXPECT_EQ(first.m_nJustification, 0);
    EXPECT_EQ(second.m_nJustification, 2);
    EXPECT_FALSE(first.m_bBackgroundTransparent);
    EXPECT_TRUE(second.m_bBackgroundTransparent);
    EXPECT_EQ(first.m_BackgroundColor, Standard(5));
    EXPECT_TRUE(first.m_bMakeAllTextVisible);
    EXPECT_FALSE(second.m_bMakeAllTextVisible);

    // Touched, each value goes to both.
    ASSERT_TRUE(
        EditTexts({H::Click(Outlet(IDC_TEXT_OPTIONS_CENTER)), H::Select(Outlet(IDC_TEXT_OPTIONS_FONT), 1),
                   H::Select(Outlet(IDC_TEXT_OPTIONS_COLOR_COMBO_BACK), 5),
                   H::Click(Outlet(IDC_TEXT_OPTIONS_MAKE_ALL_VISIBLE)), H::OK()}));
    // Row 5 of the background pop-up is colour 5 - 2 = 3. Picking a colour also ends transparency,
    // so the second text, transparent until now, becomes opaque along with the first.
    for (GUIText* p : {pFirst, pSecond})
    {
        const SGUITextDlgOptions o = p->GetSGUITextDlgOptions();
        EXPECT_EQ(o.m_nJustification, 1);
        EXPECT_EQ(o.m_sFontName, m_sFontB);
        EXPECT_FALSE(o.m_bBackgroundTransparent);
        EXPECT_EQ(o.m_BackgroundColor, Standard(3));
        // A click on a mixed box turns it on.
        EXPECT_TRUE(o.m_bMakeAllTextVisible);
    }
    // The stack was cleared before this edit, so the last entry is the one the OK just made.
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_ONTEXTOPTIONS"));
}

TEST_F(TextDialogsTest, OKWithoutAJustificationClickLeavesItsFlagAsTheOpenerSetIt)
{
    for (const bool bKnown : {true, false})
    {
        // The dialog gets a bare record here, with no page or text behind it, so the flag seen
        // afterwards is the one the dialog itself left.
        SGUITextDlgOptions r;
        r.m_bJustificationKnown = bKnown;
        r.m_nJustification = 2;
        m_Host.Script({H::OK()});
        ASSERT_TRUE(GDialogs::OSTextOptionsDialog(&r));
        // Without a click the flag passes through in both directions: OK neither claims an unknown
        // justification nor forgets a known one.
        EXPECT_EQ(r.m_bJustificationKnown, bKnown);
        // Shown when known, and then read back from its radio.
        EXPECT_EQ(r.m_nJustification, 2);
    }
}

struct SBackgroundCase
{
    const char* pName;
    // Row chosen in the background pop-up, counted with the transparent and custom entries in
    // front.
    int32_t nEntry;
    bool bTransparent;
    int nStoredColor; // standard colour number; -1: the record's colour kept
};

class TextBackgroundTest : public TextDialogsTest, public testing::WithParamInterface<SBackgroundCase>
{
};

TEST_P(TextBackgroundTest, TheBackgroundPopUpSetsTheWellAndTheTransparentFlag)
{
    const SBackgroundCase& c = GetParam();
    // The record and the well both get this colour, so the custom case can expect it back
    // whichever of the two the dialog stores.
    const SColor odd{0x1234, 0x5678, 0x9ABC, 0xFFFF, EColor(0)};
    // Both dialogs run with the same annotation record, which the plain text dialog accepts as
    // well, so one table of cases covers the two background pop-ups.
    for (const bool bAnnotation : {false, true})
    {
        SGUITextAnnotationDlgOptions r;
        // Starting unknown means the flag can turn true only because a row was chosen.
        r.m_bBackgroundKnown = false;
        r.m_BackgroundColor = odd;
        // The custom entry asks the picker, which is cancelled here.
        const GControlID nCombo =
            bAnnotation ? IDC_TEXTANNOTATION_OPTIONS_COLOR_COMBO_BACK : IDC_TEXT_OPTIONS_COLOR_COMBO_BACK;
        const GControlID nWell =
            bAnnotation ? IDC_TEXTANNOTATION_OPTIONS_COLOR_PICKER_BACK : IDC_TEXT_OPTIONS_COLOR_PICKER_BACK;
        // The well is coloured in a step, thus after the dialog has filled its controls and before
        // the row is chosen. A standard row then has to replace this colour, while the custom row
        // has to leave it.
        m_Host.Script({H::Call([&](GHeadlessControlStore&) { Control(nWell).m_Color = odd; }),
                       H::Select(Outlet(nCombo), c.nEntry), H::OK()});
        ASSERT_TRUE(bAnnotation ? GDialogs::OSTextAnnotationOptionsDialog(&r)
                                : GDialogs::OSTextOptionsDialog(&r));
        EXPECT_TRUE(r.m_bBackgroundKnown);
        EXPECT_EQ(r.m_bBackgroundTransparent, c.bTransparent);
        // Row 48 stores colour 48 - 2 = 46. Row 0 is the exception: it sets the transparent flag
        // and stores colour 44. A stored number of -1 expects the odd colour unchanged.
        EXPECT_EQ(r.m_BackgroundColor, c.nStoredColor < 0 ? odd : Standard(c.nStoredColor)) << bAnnotation;
    }
}

// The rows are the two special entries and both ends of the colour range. The last function turns
// pName into the test's name, so the names must be unique and made of characters googletest
// allows.
INSTANTIATE_TEST_SUITE_P(Cases, TextBackgroundTest,
                         testing::Values(SBackgroundCase{"TransparentStoresDarkGray", 0, true, 44},
                                         SBackgroundCase{"CustomKeepsTheWell", 1, false, -1},
                                         SBackgroundCase{"FirstStandardColour", 2, false, 0},
                                         SBackgroundCase{"LastStandardColour", 48, false, 46}),
                         [](const testing::TestParamInfo<SBackgroundCase>& info)
                         { return info.param.pName; });

TEST_F(TextDialogsTest, ATransparentBackgroundShowsTheTransparentEntryOverDarkGray)
{
    SGUITextDlgOptions r;
    r.m_bBackgroundTransparent = true;
    // This differs from the dark gray of the transparent entry, so the check can tell what the
    // well shows from what the record holds.
    r.m_BackgroundColor = Standard(3);
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           EXPECT_EQ(Selection(IDC_TEXT_OPTIONS_COLOR_COMBO_BACK), 0);
                           EXPECT_EQ(Control(IDC_TEXT_OPTIONS_COLOR_PICKER_BACK).m_Color, Standard(44));
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSTextOptionsDialog(&r));
    // Colour 44 was only for display. The cancelled dialog leaves the record's own colour 3 in
    // place.
    EXPECT_EQ(r.m_BackgroundColor, Standard(3));
}

// ---- Text annotations

TEST_F(TextDialogsTest, AnnotationPopUpsListTheirEntriesAndSelectTheRecord)
{
    // Every value here has a row of its own to be found at: thickness 4, three arrowheads, pointer
    // type 1 and edge colour 12.
    SGUITextAnnotationDlgOptions r;
    r.m_nEdgeThickness = 4;
    r.m_nNumArrowheads = 3;
    r.m_ArrowheadOptions.m_nPointerType = 1;
    r.m_EdgeColor = Standard(12);
    m_Host.Script(
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 const auto& vThickness = Control(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS).m_vItems;
                 // The size is asserted, not merely expected, because the next lines index into
                 // the items. A failed assertion leaves only this step's function; the dialog and
                 // the rest of the script go on.
                 ASSERT_EQ(vThickness.size(), 7u);
                 EXPECT_EQ(vThickness[0].m_sTitle, Text(L"IDSX_HAIRLINE_THICKNESS"));
                 // With the hairline at row 0 and six points at row 6, the row number is also the
                 // thickness, so thickness 4 selects row 4.
                 EXPECT_EQ(vThickness[6].m_sTitle, Text(L"IDSX_6_POINT_THICKNESS"));
                 EXPECT_EQ(Selection(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS), 4);
                 const auto& vCounts = Control(IDC_TEXTANNOTATION_ARROWHEADS).m_vItems;
                 // Ten rows, for 0 to 9 arrowheads: the row equals the count.
                 ASSERT_EQ(vCounts.size(), 10u);
                 EXPECT_EQ(vCounts[9].m_sTitle, L"9");
                 EXPECT_EQ(SelectedTitle(IDC_TEXTANNOTATION_ARROWHEADS), L"3");
                 const auto& vPointers = Control(IDC_TEXTANNOTATION_POINTER_TYPE).m_vItems;
                 ASSERT_EQ(vPointers.size(), 2u);
                 EXPECT_EQ(vPointers[0].m_sTitle, Text(L"IDSX_ARROWHEAD_POINTER_NONE"));
                 EXPECT_EQ(Selection(IDC_TEXTANNOTATION_POINTER_TYPE), 1);
                 // The edge pop-up has no transparent entry.
                 EXPECT_EQ(Control(IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO).m_vItems.size(), 48u);
                 // Only one entry comes before the colours in this pop-up: 12 + 1 = 13.
                 EXPECT_EQ(Selection(IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO), 13);
                 EXPECT_EQ(Control(IDC_TEXTANNOTATION_SHOW_EDGE).m_nState, GControlPeer::kStateOn);
             }),
         H::Select(Outlet(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS), 6),
         H::Select(Outlet(IDC_TEXTANNOTATION_ARROWHEADS), 0),
         H::Select(Outlet(IDC_TEXTANNOTATION_POINTER_TYPE), 0), H::OK()});
    ASSERT_TRUE(GDialogs::OSTextAnnotationOptionsDialog(&r));
    EXPECT_EQ(r.m_nEdgeThickness, 6);
    // Row 0 is a real choice of no arrowheads; it must not be confused with -1, where nothing is
    // selected.
    EXPECT_EQ(r.m_nNumArrowheads, 0u);
    EXPECT_EQ(r.m_ArrowheadOptions.m_nPointerType, 0);
    EXPECT_TRUE(r.m_bEdgeThicknessKnown && r.m_bNumArrowheadsKnown &&
                r.m_ArrowheadOptions.m_bPointerTypeKnown);

    // Values the annotations differ in select nothing, and untouched they stay unknown.
    SGUITextAnnotationDlgOptions mixed;
    // Only the flags are cleared. The values beneath them stay at their defaults, and the controls
    // must not show those.
    mixed.m_bEdgeThicknessKnown = mixed.m_bNumArrowheadsKnown = mixed.m_ArrowheadOptions.m_bPointerTypeKnown =
        false;
    mixed.m_ArrowheadOptions.m_bRightYAxisKnown = false;
    m_Host.Script(
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 for (GControlID nID : {IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS,
                                        IDC_TEXTANNOTATION_ARROWHEADS, IDC_TEXTANNOTATION_POINTER_TYPE})
                     EXPECT_EQ(Selection(nID), -1) << Outlet(nID);
                 EXPECT_EQ(Control(IDC_TEXTANNOTATION_RIGHT_YAXIS).m_nState, GControlPeer::kStateMixed);
             }),
         H::OK()});
    ASSERT_TRUE(GDialogs::OSTextAnnotationOptionsDialog(&mixed));
    // An OK with nothing selected must not read -1 as a value: each of the four flags is still
    // clear, so the caller can leave every annotation its own setting.
    EXPECT_FALSE(mixed.m_bEdgeThicknessKnown || mixed.m_bNumArrowheadsKnown ||
                 mixed.m_ArrowheadOptions.m_bPointerTypeKnown || mixed.m_ArrowheadOptions.m_bRightYAxisKnown);
}

// bAttached decides whether the box is shown, bAvailable whether it can be used.
struct SAxisCase
{
    const char* pName;
    bool bAttached;
    bool bAvailable;
};

class AnnotationAxisTest : public TextDialogsTest, public testing::WithParamInterface<SAxisCase>
{
};

TEST_P(AnnotationAxisTest, TheRightAxisBoxIsShownOnAGraphAndEnabledWithARightAxis)
{
    const SAxisCase& c = GetParam();
    SGUITextAnnotationDlgOptions r;
    r.m_ArrowheadOptions.m_bAttachedToGraph = c.bAttached;
    r.m_ArrowheadOptions.m_bRightYAxisAvailable = c.bAvailable;
    m_Host.Script({H::Call(
                       [&](GHeadlessControlStore&)
                       {
                           // The two properties follow two separate flags: on a graph without a
                           // right axis the box is visible but disabled, and off a graph it is
                           // hidden as well as disabled.
                           EXPECT_EQ(Control(IDC_TEXTANNOTATION_RIGHT_YAXIS).m_bHidden, !c.bAttached);
                           EXPECT_EQ(Control(IDC_TEXTANNOTATION_RIGHT_YAXIS).m_bEnabled, c.bAvailable);
                       }),
                   H::Cancel()});
    EXPECT_FALSE(GDialogs::OSTextAnnotationOptionsDialog(&r));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnotationAxisTest,
                         testing::Values(SAxisCase{"NotOnAGraph", false, false},
                                         SAxisCase{"OnAGraphWithoutARightAxis", true, false},
                                         SAxisCase{"OnAGraphWithARightAxis", true, true}),
                         [](const testing::TestParamInfo<SAxisCase>& info) { return info.param.pName; });

TEST_F(TextDialogsTest, AnnotationOKSetsTheFontFlagByTheTextAndTheJustificationFlagByTheRadios)
{
    // The two flags are found in different ways on OK: the font's from whether a font is shown,
    // the justification's from the radios. Both cases press OK without touching a control.
    const struct
    {
        const char* pName;
        bool bFontKnown;
        bool bJustificationKnown;
    } cases[] = {{"shared", true, true}, {"mixed", false, false}};
    for (const auto& c : cases)
    {
        // A fresh record for each round, since OK writes into it.
        SGUITextAnnotationDlgOptions r;
        r.m_sFontName = m_sFontA;
        r.m_bFontNameKnown = c.bFontKnown;
        r.m_bJustificationKnown = c.bJustificationKnown;
        m_Host.Script({H::OK()});
        ASSERT_TRUE(GDialogs::OSTextAnnotationOptionsDialog(&r));
        // Untouched, a shown font is set all the same; none shown leaves it clear.
        EXPECT_EQ(r.m_bFontNameKnown, c.bFontKnown) << c.pName;
        // In the mixed case the record still carried m_sFontA when the dialog opened, yet the name
        // comes back empty: OK stores what the pop-up shows, and it shows nothing. The clear flag
        // is what keeps that empty name from counting.
        EXPECT_EQ(r.m_sFontName, c.bFontKnown ? m_sFontA : cppstring()) << c.pName;
        EXPECT_EQ(r.m_bJustificationKnown, c.bJustificationKnown) << c.pName;
    }
    // A click on a radio of a mixed justification makes it known on OK.
    SGUITextAnnotationDlgOptions r;
    r.m_bJustificationKnown = false;
    m_Host.Script({H::Click(Outlet(IDC_TEXTANNOTATION_RIGHT)), H::OK()});
    ASSERT_TRUE(GDialogs::OSTextAnnotationOptionsDialog(&r));
    EXPECT_TRUE(r.m_bJustificationKnown);
    EXPECT_EQ(r.m_nJustification, 2);
}

TEST_F(TextDialogsTest, AnnotationsThatDifferKeepTheirOwnUntilTouchedAndTakeThicknessInPoints)
{
    auto* pFirst = Add<GUITextAnnotation>(kStdObjectTypePageTextAnnotation);
    auto* pSecond = Add<GUITextAnnotation>(kStdObjectTypePageTextAnnotation);
    // The values are set on the objects directly, so thickness 1 and 3 are the stored figures that
    // the pop-up rows are later compared with.
    pFirst->m_edgeThickness = 1;
    pSecond->m_edgeThickness = 3;
    pFirst->m_edgeColor = Standard(0);
    pSecond->m_edgeColor = Standard(4);
    // The first annotation keeps its default of a shown edge, which is enough to make the box
    // mixed.
    pSecond->m_bShowEdge = false;
    ASSERT_TRUE(EditAnnotations(
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 EXPECT_EQ(Selection(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS), -1);
                 EXPECT_EQ(Selection(IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO), -1);
                 EXPECT_EQ(Control(IDC_TEXTANNOTATION_SHOW_EDGE).m_nState, GControlPeer::kStateMixed);
                 // Not on a graph.
                 EXPECT_TRUE(Control(IDC_TEXTANNOTATION_RIGHT_YAXIS).m_bHidden);
             }),
         H::OK()}));
    // The pop-ups showed no selection and the box was mixed, so this OK had nothing to apply and
    // each annotation still has its own thickness, colour and edge.
    EXPECT_EQ(pFirst->m_edgeThickness, 1);
    EXPECT_EQ(pSecond->m_edgeThickness, 3);
    EXPECT_EQ(pFirst->m_edgeColor, Standard(0));
    EXPECT_EQ(pSecond->m_edgeColor, Standard(4));
    EXPECT_TRUE(pFirst->m_bShowEdge);
    EXPECT_FALSE(pSecond->m_bShowEdge);

    // Row 3 of the edge colours is colour 3 - 1 = 2, and the click turns the mixed box on, so the
    // second annotation gets its edge back.
    ASSERT_TRUE(EditAnnotations({H::Select(Outlet(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS), 5),
                                 H::Select(Outlet(IDC_TEXTANNOTATION_OPTIONS_EDGE_COLOR_COMBO), 3),
                                 H::Click(Outlet(IDC_TEXTANNOTATION_SHOW_EDGE)), H::OK()}));
    for (GUITextAnnotation* p : {pFirst, pSecond})
    {
        // Entry 5 is five points.
        EXPECT_EQ(p->m_edgeThickness, 5);
        EXPECT_EQ(p->m_edgeColor, Standard(2));
        EXPECT_TRUE(p->m_bShowEdge);
    }
    EXPECT_EQ(Brain()->m_UndoStack.back().m_sLabel, Text(L"IDSX_ONTEXTANNOTATIONOPTIONS"));

    // Cancel leaves both as they are.
    ASSERT_FALSE(
        EditAnnotations({H::Select(Outlet(IDC_TEXTANNOTATION_OPTIONS_EDGE_THICKNESS), 0), H::Cancel()}));
    // Row 0 was selected before the Cancel, so a thickness still at 5 shows that nothing is
    // applied while the dialog is open.
    EXPECT_EQ(pFirst->m_edgeThickness, 5);
    // EditAnnotations emptied the stack before opening the dialog, so a cancelled edit has left no
    // undo entry.
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

TEST_F(TextDialogsTest, HelpShowsEachDialogsPage)
{
    StHelpRecorder help;
    SGUITextDlgOptions text;
    // Each dialog needs a script of its own, because the first one is used up when its dialog
    // closes.
    m_Host.Script({H::Help(), H::Cancel()});
    GDialogs::OSTextOptionsDialog(&text);
    SGUITextAnnotationDlgOptions annotation;
    m_Host.Script({H::Help(), H::Cancel()});
    GDialogs::OSTextAnnotationOptionsDialog(&annotation);
    // A single recorder spans both dialogs, so the list also checks the order and that each Help
    // opened exactly one page.
    EXPECT_EQ(help.m_vOpened, (std::vector<std::string>{"TextOptions.html", "TextAnnotOptions.html"}));
}
} // namespace
