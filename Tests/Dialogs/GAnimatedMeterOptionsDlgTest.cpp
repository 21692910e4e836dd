// The animated display options dialog with its point and vector dialogs nested in it, on headless
// controls: enable rules, the refusals of OK with their messages and focus, emptied range fields, mixed
// values left alone, and the point's and vectors' edits reaching the record only through OK on each.
#include "Dialogs/GAnimatedMeterOptionsDlg.h"

#include "Base/GTextUtils.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GAnimatedPointDlg.h"
#include "Dialogs/GAnimatedVectorDlg.h"
#include "GraphOptionsTestSupport.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"

#include <cmath>

namespace
{
using Record = SGUIAnimatedMeterDlgOptions;

// Reals agree when both are the same number or both are not numbers.
bool SameReal(double a, double b)
{
    // NaN never equals itself, so without the second half a NaN carried over unchanged would be
    // reported as a difference.
    return a == b || (std::isnan(a) && std::isnan(b));
}

void ExpectSameMob(const GMob& a, const GMob& b, const char* pWhat)
{
    // Names the part being compared in each failure, since the point and the vectors all pass
    // through these same checks.
    SCOPED_TRACE(pWhat);
    EXPECT_EQ(a.m_nXColumnID, b.m_nXColumnID);
    EXPECT_EQ(a.m_nYColumnID, b.m_nYColumnID);
    EXPECT_EQ(a.m_sName, b.m_sName);
    EXPECT_EQ(a.m_Color, b.m_Color);
    EXPECT_EQ(a.m_bXFixed, b.m_bXFixed);
    EXPECT_EQ(a.m_bYFixed, b.m_bYFixed);
    EXPECT_TRUE(SameReal(a.m_fXValue, b.m_fXValue));
    EXPECT_TRUE(SameReal(a.m_fYValue, b.m_fYValue));
    EXPECT_EQ(a.m_bHidden, b.m_bHidden);
}

// Every field of the record, one by one.
void ExpectSameRecord(const Record& a, const Record& b)
{
    EXPECT_EQ(a.m_vColumnNames, b.m_vColumnNames);
    EXPECT_EQ(a.m_bPointXChanged, b.m_bPointXChanged);
    EXPECT_EQ(a.m_bPointYChanged, b.m_bPointYChanged);
    ExpectSameMob(a.m_Point, b.m_Point, "point");
    // Pointers let one loop compare the three separate members. The part shared with the point
    // goes through ExpectSameMob, and the scale and the defined flag, which only vectors have, are
    // compared here.
    const GArrow* vA[] = {&a.m_Vector1, &a.m_Vector2, &a.m_Vector3};
    const GArrow* vB[] = {&b.m_Vector1, &b.m_Vector2, &b.m_Vector3};
    for (std::size_t i = 0; i < 3; ++i)
    {
        ExpectSameMob(*vA[i], *vB[i], "vector");
        EXPECT_TRUE(SameReal(vA[i]->m_fScale, vB[i]->m_fScale)) << i;
        EXPECT_EQ(vA[i]->m_bVectorDefined, vB[i]->m_bVectorDefined) << i;
    }
    // Compares the flags of the three vectors at once: the first index is the vector counted from
    // 0, the second the property, such as kVectorName.
    EXPECT_EQ(a.m_VectorChanged, b.m_VectorChanged);
    EXPECT_EQ(a.m_bBackgroundChanged, b.m_bBackgroundChanged);
    EXPECT_EQ(a.m_BackgroundColor, b.m_BackgroundColor);
    EXPECT_EQ(a.m_bBackgroundTransparent, b.m_bBackgroundTransparent);
    // Each pair joins a Changed flag with its value. When a dialog opens, a false flag means the
    // edited displays differ in that value, so the control is blank or mixed. After OK, a true
    // flag means the value is to be applied.
    const std::pair<bool, bool> vPairs[][2] = {
        {{a.m_bShowNamesChanged, a.m_bShowNames}, {b.m_bShowNamesChanged, b.m_bShowNames}},
        {{a.m_bShowComponentsChanged, a.m_bShowComponents},
         {b.m_bShowComponentsChanged, b.m_bShowComponents}},
        {{a.m_bShowXYValuesChanged, a.m_bShowXYValues}, {b.m_bShowXYValuesChanged, b.m_bShowXYValues}},
        {{a.m_bShowAxesChanged, a.m_bShowAxes}, {b.m_bShowAxesChanged, b.m_bShowAxes}},
        {{a.m_bSymmetricSpaceChanged, a.m_bSymmetricSpace},
         {b.m_bSymmetricSpaceChanged, b.m_bSymmetricSpace}},
        {{a.m_bFootprintsChanged, a.m_bShowFootprints}, {b.m_bFootprintsChanged, b.m_bShowFootprints}},
        {{a.m_bTraceChanged, a.m_bTrace}, {b.m_bTraceChanged, b.m_bTrace}},
        {{a.m_bLinkedMovieChanged, a.m_bLinkedMovie}, {b.m_bLinkedMovieChanged, b.m_bLinkedMovie}},
    };
    for (const auto& pair : vPairs)
        EXPECT_EQ(pair[0], pair[1]);
    // The range ends are kept apart from the pairs above because they are reals and need SameReal;
    // comparing the pairs with == would fail on NaN.
    const std::pair<bool, double> vEnds[][2] = {
        {{a.m_bVMinChanged, a.m_fVMin}, {b.m_bVMinChanged, b.m_fVMin}},
        {{a.m_bVMaxChanged, a.m_fVMax}, {b.m_bVMaxChanged, b.m_fVMax}},
        {{a.m_bHMinChanged, a.m_fHMin}, {b.m_bHMinChanged, b.m_fHMin}},
        {{a.m_bHMaxChanged, a.m_fHMax}, {b.m_bHMaxChanged, b.m_fHMax}},
    };
    for (const auto& end : vEnds)
    {
        EXPECT_EQ(end[0].first, end[1].first);
        EXPECT_TRUE(SameReal(end[0].second, end[1].second)) << end[0].second << " " << end[1].second;
    }
    EXPECT_EQ(a.m_bFootprintIntervalChanged, b.m_bFootprintIntervalChanged);
    EXPECT_EQ(a.m_nFootprintInterval, b.m_nFootprintInterval);
}

// Provides columns from two data sets: A and B in an ordinary one, X and Y in one that bears the
// video data set's name. The point dialog's movie option depends on that difference. The record
// under test is filled from these columns, so they have to exist before it is made.
class GAnimatedMeterOptionsDlgTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        SetKinds({Outlet(IDC_ANIMATEDMETER_FOOTPRINTS), Outlet(IDC_ANIMATEDMETER_TRACE),
                  Outlet(IDC_ANIMATEDMETER_SHOWNAME), Outlet(IDC_ANIMATEDMETER_SHOWCOMPONENTS),
                  Outlet(IDC_ANIMATEDMETER_SHOWXYVALUE), Outlet(IDC_ANIMATEDMETER_SHOWAXES),
                  Outlet(IDC_ANIMATEDMETER_DRAWINMOVIE), Outlet(IDC_ANIMATEDMETER_HIDEARROW)},
                 {Outlet(IDC_ANIMATEDMETER_POINTXCOMP), Outlet(IDC_ANIMATEDMETER_POINTYCOMP),
                  Outlet(IDC_ANIMATEDMETER_ARROWXCOMP), Outlet(IDC_ANIMATEDMETER_ARROWYCOMP)},
                 {});
        for (GControlID nID : {IDC_ANIMATEDMETER_SYMMETRIC_SPACE, IDC_ANIMATEDMETER_ASYMMETRIC_SPACE})
            m_Host.SetKind(Outlet(nID), EControlKind::kRadioButton);
        for (GControlID nID : {IDC_ANIMATEDMETER_ARROW1, IDC_ANIMATEDMETER_ARROW2, IDC_ANIMATEDMETER_ARROW3})
            m_Host.SetKind(Outlet(nID), EControlKind::kPushButton);
        m_pRun = AddSet(L"Run");
        m_pA = AddColumn(m_pRun, L"A", {1, 2});
        m_pB = AddColumn(m_pRun, L"B", {3, 4});
        // The name has to be the resource text itself, since this set must count as the video data
        // set when the point dialog decides about drawing into a movie.
        m_pVideo = AddSet(Text(L"IDSX_VA_DATASET_NAME"));
        m_pX = AddColumn(m_pVideo, L"X", {0.1});
        m_pY = AddColumn(m_pVideo, L"Y", {0.2});
    }
    // A display's record with the columns of the data world to choose from.
    static Record Default() { return GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions(); }
    // The display's script, then those of the point and vector dialogs in the order it opens them.
    bool Run(Record* pRecord, std::vector<H::SStep> vSteps, std::vector<std::vector<H::SStep>> vInner = {})
    {
        // One script is queued per dialog, and the queue must follow the order in which the
        // dialogs open: the display's own first, then one for each button click that opens a
        // nested dialog.
        m_Host.Script(std::move(vSteps));
        for (auto& vSteps : vInner)
            m_Host.Script(std::move(vSteps));
        // True when the display's dialog ended with OK and false when it was cancelled, whatever
        // its nested dialogs answered.
        return GDialogs::OSAnimatedMeterOptsDialog(pRecord);
    }
    bool Enabled(GControlID nID) { return Control(nID).m_bEnabled; }
    // The entry of the pop-up that names the column.
    int32_t Entry(const Record& r, const GColumn* pColumn) const
    {
        // The record lists columns by name and not by ID, so the ID is turned into its name before
        // the search. A column that is not listed gives -1, the same value m_nSelected has when no
        // entry is chosen.
        const cppstring sName = GUIAnimatedMeter::ConvertIDToName(pColumn->GetID());
        const auto it = std::find(r.m_vColumnNames.begin(), r.m_vColumnNames.end(), sName);
        return it == r.m_vColumnNames.end() ? -1 : static_cast<int32_t>(it - r.m_vColumnNames.begin());
    }
    // The entry for a fixed value comes last, after the columns: a list of five names gives 4.
    static int32_t FixedEntry(const Record& r) { return static_cast<int32_t>(r.m_vColumnNames.size()) - 1; }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GDataSet* m_pVideo = nullptr;
    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
};

TEST_F(GAnimatedMeterOptionsDlgTest, TheVerticalMaximumFollowsTheSpaceAndTheIntervalTheFootprints)
{
    Record r = Default();
    // Turned off so that the interval starts disabled. With the symmetric space on by default, the
    // first look finds both dependent fields disabled, and one click for each rule then enables
    // its field.
    r.m_bShowFootprints = false;
    ASSERT_TRUE(Run(
        &r,
        {H::Call(
             [&](GHeadlessControlStore&)
             {
                 EXPECT_EQ(Control(IDC_ANIMATEDMETER_SYMMETRIC_SPACE).m_nState, GControlPeer::kStateOn);
                 EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_VMAX));
                 EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_VMAX_ST));
                 EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_FOOTPRINTINTERVAL));
             }),
         H::Click(Outlet(IDC_ANIMATEDMETER_ASYMMETRIC_SPACE)), H::Click(Outlet(IDC_ANIMATEDMETER_FOOTPRINTS)),
         H::Call(
             [&](GHeadlessControlStore&)
             {
                 EXPECT_EQ(Control(IDC_ANIMATEDMETER_SYMMETRIC_SPACE).m_nState, GControlPeer::kStateOff);
                 EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_VMAX));
                 EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_VMAX_ST));
                 EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_FOOTPRINTINTERVAL));
             }),
         H::OK()}));
    EXPECT_FALSE(r.m_bSymmetricSpace);
    EXPECT_TRUE(r.m_bSymmetricSpaceChanged);
    EXPECT_TRUE(r.m_bShowFootprints);
}

TEST_F(GAnimatedMeterOptionsDlgTest, TheVectorButtonsOpenOneAfterAnother)
{
    // The first button is always enabled. The second needs any vector in use, and the third needs
    // the second or the third vector in use. A vector in use can therefore always be reached, even
    // when those before it are not: the third alone enables all three buttons.
    const struct
    {
        const char* pName;
        bool vInUse[3];
        bool vEnabled[3];
    } cases[] = {
        {"no vector", {false, false, false}, {true, false, false}},
        {"the first", {true, false, false}, {true, true, false}},
        {"the second", {false, true, false}, {true, true, true}},
        {"the third alone", {false, false, true}, {true, true, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Record r = Default();
        r.m_Vector1.m_bVectorDefined = c.vInUse[0];
        r.m_Vector2.m_bVectorDefined = c.vInUse[1];
        r.m_Vector3.m_bVectorDefined = c.vInUse[2];
        Run(&r, {H::Call(
                     [&](GHeadlessControlStore&)
                     {
                         EXPECT_EQ(Enabled(IDC_ANIMATEDMETER_ARROW1), c.vEnabled[0]);
                         EXPECT_EQ(Enabled(IDC_ANIMATEDMETER_ARROW2), c.vEnabled[1]);
                         EXPECT_EQ(Enabled(IDC_ANIMATEDMETER_ARROW3), c.vEnabled[2]);
                     }),
                 H::Cancel()});
    }
}

TEST_F(GAnimatedMeterOptionsDlgTest, OKRefusesWhatIsNoNumberAndAMinimumAboveItsMaximum)
{
    using Fields = std::vector<std::pair<GControlID, cppstring>>;
    // Each case gives the fields typed, the message expected and the field that must receive the
    // focus. "1e999" is beyond the range of a double and is refused like a lone sign. With ends of
    // 5 and 2 the focus goes to the minimum. Ends of 3 and 3 pass, so only a minimum strictly
    // above its maximum is refused. In a symmetric space the vertical ends are not compared.
    const struct
    {
        const char* pName;
        bool bSymmetric;
        Fields vTyped;
        const wchar_t* pMessage; // null: accepted
        GControlID nFocus;
    } cases[] = {
        {"a horizontal minimum that is a lone sign",
         true,
         {{IDC_ANIMATEDMETER_HMIN, L"-"}},
         L"IDSX_WARNING_INVALIDHMIN",
         IDC_ANIMATEDMETER_HMIN},
        {"a horizontal maximum too large",
         true,
         {{IDC_ANIMATEDMETER_HMAX, L"1e999"}},
         L"IDSX_WARNING_INVALIDHMAX",
         IDC_ANIMATEDMETER_HMAX},
        {"a vertical minimum that is no number",
         true,
         {{IDC_ANIMATEDMETER_VMIN, L"-"}},
         L"IDSX_WARNING_INVALIDVMIN",
         IDC_ANIMATEDMETER_VMIN},
        {"a vertical maximum that is no number",
         false,
         {{IDC_ANIMATEDMETER_VMAX, L"-"}},
         L"IDSX_WARNING_INVALIDVMAX",
         IDC_ANIMATEDMETER_VMAX},
        {"horizontal ends the wrong way round",
         true,
         {{IDC_ANIMATEDMETER_HMIN, L"5"}, {IDC_ANIMATEDMETER_HMAX, L"2"}},
         L"IDSX_WARNING_BADMINMAX",
         IDC_ANIMATEDMETER_HMIN},
        {"vertical ends the wrong way round",
         false,
         {{IDC_ANIMATEDMETER_VMIN, L"5"}, {IDC_ANIMATEDMETER_VMAX, L"2"}},
         L"IDSX_WARNING_BADMINMAX",
         IDC_ANIMATEDMETER_VMIN},
        {"vertical ends in a symmetric space",
         true,
         {{IDC_ANIMATEDMETER_VMIN, L"5"}, {IDC_ANIMATEDMETER_VMAX, L"2"}},
         nullptr,
         0},
        {"equal ends",
         false,
         {{IDC_ANIMATEDMETER_HMIN, L"3"},
          {IDC_ANIMATEDMETER_HMAX, L"3"},
          {IDC_ANIMATEDMETER_VMIN, L"3"},
          {IDC_ANIMATEDMETER_VMAX, L"3"}},
         nullptr,
         0},
        {"an interval that is no number",
         true,
         {{IDC_ANIMATEDMETER_FOOTPRINTINTERVAL, L"-"}},
         L"IDSX_WARNING_INVALID_NUMBER",
         IDC_ANIMATEDMETER_FOOTPRINTINTERVAL},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // Alerts pile up across cases, and the comparison at the end expects this case's alone.
        m_Alerts.m_vAlerts.clear();
        Record r = Default();
        // The vertical maximum is enabled only in an asymmetric space, so the cases that depend on
        // it set this to false.
        r.m_bSymmetricSpace = c.bSymmetric;
        // The interval field is enabled only while footprints are shown, so they are on for the
        // case that types a bad interval.
        r.m_bShowFootprints = true;
        std::vector<H::SStep> vSteps;
        for (const auto& [nID, sText] : c.vTyped)
            vSteps.push_back(H::Type(Outlet(nID), sText));
        vSteps.push_back(H::OK());
        // A refused OK leaves the dialog open. The script goes on inside it, looks at the focus
        // and then has to cancel, which is why Run returns false for the refused cases.
        if (c.pMessage != nullptr)
        {
            vSteps.push_back(H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(c.nFocus)); }));
            vSteps.push_back(H::Cancel());
        }
        EXPECT_EQ(Run(&r, vSteps), c.pMessage == nullptr);
        EXPECT_EQ(Alerts(), c.pMessage == nullptr ? std::vector<cppstring>{}
                                                  : std::vector<cppstring>{Text(c.pMessage)});
    }
}

TEST_F(GAnimatedMeterOptionsDlgTest, ARangeGivenOnOneSideOnlyIsNotCompared)
{
    Record r = Default();
    // A cleared flag stands for displays that differ in the maximum, so its field opens blank. A
    // minimum of 100 is then accepted, because there is no shared maximum to hold it against.
    r.m_bHMaxChanged = false;
    ASSERT_TRUE(Run(&r, {H::Call([&](GHeadlessControlStore&)
                                 { EXPECT_EQ(m_Host.Text(Outlet(IDC_ANIMATEDMETER_HMAX)), L""); }),
                         H::Type(Outlet(IDC_ANIMATEDMETER_HMIN), L"100"), H::OK()}))
        << testing::PrintToString(Alerts());
    EXPECT_EQ(r.m_fHMin, 100);
    EXPECT_TRUE(r.m_bHMinChanged);
    // The blank maximum must stay marked as not shared, or OK would give the displays one maximum
    // that nobody typed.
    EXPECT_FALSE(r.m_bHMaxChanged);
}

TEST_F(GAnimatedMeterOptionsDlgTest, AnEmptiedRangeFieldGivesBackTheEndAsItWas)
{
    const struct
    {
        const char* pName;
        bool bKnown;
    } cases[] = {{"an end the displays share", true}, {"an end the displays differ in", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Record r = Default();
        // The ends get values unlike what is typed, and the flag says whether the displays share
        // them. Both cases expect the value and the flag to come back unchanged.
        r.m_fHMin = -20;
        r.m_bHMinChanged = c.bKnown;
        r.m_fVMax = 30;
        r.m_bVMaxChanged = c.bKnown;
        // The vertical maximum can be edited only in an asymmetric space.
        r.m_bSymmetricSpace = false;
        // The minimum is typed as 7 and then emptied, so the test tells the stored -20 from a
        // leftover of the last number typed.
        ASSERT_TRUE(Run(&r, {H::Type(Outlet(IDC_ANIMATEDMETER_HMIN), L"7"),
                             H::Type(Outlet(IDC_ANIMATEDMETER_HMIN), L""),
                             H::Type(Outlet(IDC_ANIMATEDMETER_VMAX), L""), H::OK()}))
            << testing::PrintToString(Alerts());
        EXPECT_EQ(r.m_fHMin, -20);
        EXPECT_EQ(r.m_bHMinChanged, c.bKnown);
        EXPECT_EQ(r.m_fVMax, 30);
        EXPECT_EQ(r.m_bVMaxChanged, c.bKnown);
    }
}

TEST_F(GAnimatedMeterOptionsDlgTest, TheIntervalIsReadAsAWholeNumber)
{
    Record r = Default();
    r.m_bShowFootprints = true;
    ASSERT_TRUE(
        Run(&r, {H::Call([&](GHeadlessControlStore&)
                         { EXPECT_EQ(m_Host.Text(Outlet(IDC_ANIMATEDMETER_FOOTPRINTINTERVAL)), L"10"); }),
                 H::Type(Outlet(IDC_ANIMATEDMETER_FOOTPRINTINTERVAL), L"2.7"), H::OK()}))
        << testing::PrintToString(Alerts());
    // The expectation sends 2.7 through the same conversion, so the test ties the dialog to
    // CPPStringToLong and does not itself lay down how a fraction is treated.
    EXPECT_EQ(r.m_nFootprintInterval, GTextUtils::CPPStringToLong(L"2.7"));
    EXPECT_TRUE(r.m_bFootprintIntervalChanged);
}

TEST_F(GAnimatedMeterOptionsDlgTest, DisplaysThatDifferKeepTheirOwnUntilTouched)
{
    auto* pFirst = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    auto* pSecond = Create<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter);
    Record o = pSecond->GetSGUIAnimatedMeterDlgOptions();
    // Negating the first display's setting makes the two differ whatever the default is.
    o.m_bTrace = !pFirst->GetSGUIAnimatedMeterDlgOptions().m_bTrace;
    o.m_fHMin = -7;
    o.m_BackgroundColor = GXColor::GetStandardColor(kColorYellow);
    pSecond->SetSGUIAnimatedMeterDlgOptions(o);
    // Taken after the second display was changed and before any edit, as the measure of what the
    // first display must keep.
    const Record first = pFirst->GetSGUIAnimatedMeterDlgOptions();
    // Opens the dialog through the page for both displays at once, so the test covers the way from
    // two displays to one record and back to each of them.
    const auto edit = [&](std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return Page()->EditAnimatedMeterOptions({pFirst, pSecond});
    };
    // Where the displays disagree, the check box is mixed, the field is empty and the pop-up has
    // no entry chosen (-1). OK without touching them must leave each display its own values: the
    // second keeps -7, yellow and its own trace.
    ASSERT_TRUE(edit({H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              EXPECT_EQ(Control(IDC_ANIMATEDMETER_TRACE).m_nState, GControlPeer::kStateMixed);
                              EXPECT_EQ(m_Host.Text(Outlet(IDC_ANIMATEDMETER_HMIN)), L"");
                              EXPECT_EQ(Control(IDC_ANIMATEDMETER_COLOR_COMBO).m_nSelected, -1);
                          }),
                      H::OK()}))
        << testing::PrintToString(Alerts());
    EXPECT_EQ(pFirst->GetSGUIAnimatedMeterDlgOptions().m_bTrace, first.m_bTrace);
    EXPECT_EQ(pSecond->GetSGUIAnimatedMeterDlgOptions().m_bTrace, o.m_bTrace);
    EXPECT_EQ(pFirst->GetSGUIAnimatedMeterDlgOptions().m_fHMin, first.m_fHMin);
    EXPECT_EQ(pSecond->GetSGUIAnimatedMeterDlgOptions().m_fHMin, -7);
    EXPECT_EQ(pSecond->GetSGUIAnimatedMeterDlgOptions().m_BackgroundColor,
              GXColor::GetStandardColor(kColorYellow));

    // Once touched, a control counts for both displays. A click on the mixed box turns the trace
    // on for both, and the typed -3 replaces two different minimums.
    ASSERT_TRUE(edit({H::Click(Outlet(IDC_ANIMATEDMETER_TRACE)),
                      H::Type(Outlet(IDC_ANIMATEDMETER_HMIN), L"-3"), H::OK()}));
    for (GUIAnimatedMeter* p : {pFirst, pSecond})
    {
        EXPECT_TRUE(p->GetSGUIAnimatedMeterDlgOptions().m_bTrace);
        EXPECT_EQ(p->GetSGUIAnimatedMeterDlgOptions().m_fHMin, -3);
    }
}

TEST_F(GAnimatedMeterOptionsDlgTest, ThePointAndVectorEditsReachTheRecordOnlyThroughOKOnEach)
{
    Record start = Default();
    start.m_Point.m_bXFixed = false;
    // The point starts on column A and not on a fixed value, so choosing the fixed entry is a real
    // change.
    start.m_Point.m_nXColumnID = m_pA->GetID();
    start.m_Vector1.m_sName = L"A";
    // Flags the edits set, so that a flag written before OK shows.
    start.m_bPointXChanged = false;
    start.m_VectorChanged[0][Record::kVectorName] = false;
    start.m_VectorChanged[0][Record::kVectorHidden] = false;
    // The opening clicks and the edits are kept as values, so that the cases below differ only in
    // how each dialog is closed.
    const H::SStep point = H::Click(Outlet(IDC_ANIMATEDMETER_POINT));
    const H::SStep vector1 = H::Click(Outlet(IDC_ANIMATEDMETER_ARROW1));
    const std::vector<H::SStep> pointEdits = {
        H::Select(Outlet(IDC_ANIMATEDMETER_POINTXCOMP), FixedEntry(start)),
        H::Type(Outlet(IDC_ANIMATEDMETER_FIXEDPOINTX), L"4.5")};
    const std::vector<H::SStep> vectorEdits = {H::Type(Outlet(IDC_ANIMATEDMETER_ARROWNAME), L"Force"),
                                               H::Click(Outlet(IDC_ANIMATEDMETER_HIDEARROW))};
    // Takes the steps by value and appends the closing one to that copy, so the same edits can end
    // in OK in one case and in Cancel in another.
    const auto with = [](std::vector<H::SStep> v, H::SStep last)
    {
        v.push_back(std::move(last));
        return v;
    };
    // The record expected when both dialogs end with OK. The column ID is deliberately left as
    // column A's: a component made fixed keeps the column it had.
    Record pointed = start;
    pointed.m_Point.m_bXFixed = true;
    pointed.m_Point.m_fXValue = 4.5;
    pointed.m_bPointXChanged = true;
    Record vectored = start;
    vectored.m_Vector1.m_sName = L"Force";
    vectored.m_Vector1.m_bHidden = true;
    // Not among the edits: OK in the vector dialog by itself marks the vector as in use.
    vectored.m_Vector1.m_bVectorDefined = true;
    vectored.m_VectorChanged[0][Record::kVectorName] = true;
    vectored.m_VectorChanged[0][Record::kVectorHidden] = true;
    // Edits pass through two copies: OK in the nested dialog hands them to the display's dialog,
    // and OK there hands them to the caller. Cancelling either one must therefore leave the record
    // equal to start in every field.
    const struct
    {
        const char* pName;
        H::SStep opener;
        std::vector<H::SStep> vInner;
        bool bOuterOK;
        const Record* pExpected;
    } cases[] = {
        {"point OK, display OK", point, with(pointEdits, H::OK()), true, &pointed},
        {"point OK, display cancelled", point, with(pointEdits, H::OK()), false, &start},
        {"point cancelled, display OK", point, with(pointEdits, H::Cancel()), true, &start},
        {"vector OK, display OK", vector1, with(vectorEdits, H::OK()), true, &vectored},
        {"vector OK, display cancelled", vector1, with(vectorEdits, H::OK()), false, &start},
        {"vector cancelled, display OK", vector1, with(vectorEdits, H::Cancel()), true, &start},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        // A fresh copy for each case, so that edits accepted in one cannot show up in the next.
        Record r = start;
        EXPECT_EQ(Run(&r, {c.opener, c.bOuterOK ? H::OK() : H::Cancel()}, {c.vInner}), c.bOuterOK)
            << testing::PrintToString(Alerts());
        // The nested dialog opens after the display's, so it is the last one noted. This confirms
        // that the click opened the dialog the inner script was written for.
        EXPECT_EQ(m_Host.m_vShown.back(), c.opener.m_sOutlet == Outlet(IDC_ANIMATEDMETER_POINT)
                                              ? "AnimatedPointDlg"
                                              : "AnimatedVectorDlg");
        ExpectSameRecord(r, *c.pExpected);
    }
}

TEST_F(GAnimatedMeterOptionsDlgTest, ASavedVectorEnablesTheNextButtonAtOnce)
{
    Record r = Default();
    // OK in a vector dialog without any edit is enough to put the vector in use. Saving the first
    // enables the second button but not the third, and saving the second enables the third. The
    // display's dialog is cancelled at the end, so the buttons must follow its working state and
    // not the caller's record.
    ASSERT_FALSE(
        Run(&r,
            {H::Call([&](GHeadlessControlStore&) { EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_ARROW2)); }),
             H::Click(Outlet(IDC_ANIMATEDMETER_ARROW1)),
             H::Call(
                 [&](GHeadlessControlStore&)
                 {
                     EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_ARROW2));
                     EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_ARROW3));
                 }),
             H::Click(Outlet(IDC_ANIMATEDMETER_ARROW2)),
             H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_ARROW3)); }),
             H::Cancel()},
            {{H::OK()}, {H::OK()}}));
    EXPECT_EQ(m_Host.m_vShown, (std::vector<std::string>{"AnimatedMeterOptionsDlg", "AnimatedVectorDlg",
                                                         "AnimatedVectorDlg"}));
}

// ---- The point dialog alone

class GAnimatedPointDlgTest : public GAnimatedMeterOptionsDlgTest
{
protected:
    bool RunPoint(Record* pRecord, std::vector<H::SStep> vSteps)
    {
        // The point dialog is opened here without the display's dialog around it, so its OK writes
        // straight into the caller's record.
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSAnimatedPointDialog(pRecord);
    }
};

TEST_F(GAnimatedPointDlgTest, TheFixedEntryEnablesItsFieldAndAColumnDisablesIt)
{
    // X starts fixed at 1.25 and Y starts on column B; the script then swaps them. Each fixed
    // field and its caption must follow the pop-up of their own direction, without waiting for OK.
    Record r = Default();
    r.m_Point.m_bXFixed = true;
    r.m_Point.m_fXValue = 1.25;
    r.m_Point.m_bYFixed = false;
    r.m_Point.m_nYColumnID = m_pB->GetID();
    ASSERT_TRUE(
        RunPoint(&r, {H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              EXPECT_EQ(Control(IDC_ANIMATEDMETER_POINTXCOMP).m_nSelected, FixedEntry(r));
                              EXPECT_EQ(m_Host.Text(Outlet(IDC_ANIMATEDMETER_FIXEDPOINTX)), L"1.25");
                              EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTX));
                              EXPECT_EQ(Control(IDC_ANIMATEDMETER_POINTYCOMP).m_nSelected, Entry(r, m_pB));
                              EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTY));
                              EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTY_ST));
                          }),
                      H::Select(Outlet(IDC_ANIMATEDMETER_POINTXCOMP), Entry(r, m_pA)),
                      H::Select(Outlet(IDC_ANIMATEDMETER_POINTYCOMP), FixedEntry(r)),
                      H::Call(
                          [&](GHeadlessControlStore&)
                          {
                              EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTX));
                              EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTX_ST));
                              EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTY));
                              EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_FIXEDPOINTY_ST));
                          }),
                      H::OK()}));
    EXPECT_FALSE(r.m_Point.m_bXFixed);
    EXPECT_EQ(r.m_Point.m_nXColumnID, m_pA->GetID());
    EXPECT_TRUE(r.m_Point.m_bYFixed);
    // The fixed component keeps the column it had.
    EXPECT_EQ(r.m_Point.m_nYColumnID, m_pB->GetID());
}

TEST_F(GAnimatedPointDlgTest, DrawingIntoAMovieNeedsTwoVideoColumns)
{
    // Both columns must come from the video data set. The third case shows that the stored column
    // IDs decide: X is fixed, but the column kept beneath it is a video column, so the box stays
    // enabled.
    const struct
    {
        const char* pName;
        GColumn* pX;
        GColumn* pY;
        bool bXFixed;
        bool bEnabled;
    } cases[] = {
        {"two video columns", m_pX, m_pY, false, true},
        {"one column of another data set", m_pX, m_pA, false, false},
        {"a fixed component over a video column", m_pX, m_pY, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pName);
        Record r = Default();
        r.m_Point.m_nXColumnID = c.pX->GetID();
        r.m_Point.m_nYColumnID = c.pY->GetID();
        r.m_Point.m_bXFixed = c.bXFixed;
        r.m_Point.m_bYFixed = false;
        RunPoint(&r, {H::Call([&](GHeadlessControlStore&)
                              { EXPECT_EQ(Enabled(IDC_ANIMATEDMETER_DRAWINMOVIE), c.bEnabled); }),
                      H::Cancel()});
    }
    Record r = Default();
    r.m_Point.m_bXFixed = r.m_Point.m_bYFixed = false;
    // Starts with X on a column of the ordinary set, so the box can become usable only through the
    // choice made in the open dialog. Moving X to the video column must enable it at once, in time
    // for the click that follows.
    r.m_Point.m_nXColumnID = m_pA->GetID();
    r.m_Point.m_nYColumnID = m_pY->GetID();
    ASSERT_TRUE(RunPoint(
        &r, {H::Select(Outlet(IDC_ANIMATEDMETER_POINTXCOMP), Entry(r, m_pX)),
             H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_DRAWINMOVIE)); }),
             H::Click(Outlet(IDC_ANIMATEDMETER_DRAWINMOVIE)), H::OK()}));
    EXPECT_TRUE(r.m_bLinkedMovieChanged);
    EXPECT_TRUE(r.m_bLinkedMovie);
}

TEST_F(GAnimatedPointDlgTest, DirectionsTheDisplaysDifferInNameNoEntryUntilChosen)
{
    Record r = Default();
    // Both values are marked as differing between the displays, so the pop-up has no entry and the
    // box is mixed.
    r.m_bPointXChanged = false;
    r.m_bLinkedMovieChanged = false;
    const Record before = r;
    ASSERT_TRUE(RunPoint(&r, {H::Call(
                                  [&](GHeadlessControlStore&)
                                  {
                                      EXPECT_EQ(Control(IDC_ANIMATEDMETER_POINTXCOMP).m_nSelected, -1);
                                      EXPECT_EQ(Control(IDC_ANIMATEDMETER_DRAWINMOVIE).m_nState,
                                                GControlPeer::kStateMixed);
                                  }),
                              H::OK()}));
    // OK on untouched controls must change nothing at all. The cleared flags also remain, so the
    // second run below opens with the X direction blank again.
    ExpectSameRecord(r, before);
    // No entry is chosen first: typing a number into the fixed field is enough to make the
    // direction fixed and mark it as changed.
    ASSERT_TRUE(RunPoint(&r, {H::Type(Outlet(IDC_ANIMATEDMETER_FIXEDPOINTX), L"2"), H::OK()}));
    EXPECT_TRUE(r.m_bPointXChanged);
    EXPECT_TRUE(r.m_Point.m_bXFixed);
    EXPECT_EQ(r.m_Point.m_fXValue, 2);
}

// ---- The vector dialog alone

class GAnimatedVectorDlgTest : public GAnimatedMeterOptionsDlgTest
{
protected:
    // nVector counts from 1 while m_VectorChanged counts from 0, so vector 2 belongs to m_Vector2
    // and m_VectorChanged[1].
    bool RunVector(Record* pRecord, unsigned long nVector, std::vector<H::SStep> vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSAnimatedVectorDialog(pRecord, nVector);
    }
};

TEST_F(GAnimatedVectorDlgTest, ADirectionLeftBlankIsNotWrittenAndAChosenOneIs)
{
    using F = Record;
    Record r = Default();
    r.m_Vector2.m_bXFixed = false;
    r.m_Vector2.m_nXColumnID = m_pA->GetID();
    r.m_Vector2.m_bYFixed = true;
    r.m_Vector2.m_fYValue = 3;
    // With both flags cleared the directions open blank, although the record holds column A for X
    // and a fixed 3 for Y.
    r.m_VectorChanged[1][F::kVectorX] = false;
    r.m_VectorChanged[1][F::kVectorY] = false;
    ASSERT_TRUE(RunVector(&r, 2,
                          {H::Call(
                               [&](GHeadlessControlStore&)
                               {
                                   EXPECT_EQ(Control(IDC_ANIMATEDMETER_ARROWXCOMP).m_nSelected, -1);
                                   EXPECT_EQ(Control(IDC_ANIMATEDMETER_ARROWYCOMP).m_nSelected, -1);
                                   // The field follows the pop-up and not the record: Y is fixed
                                   // there, but with no entry chosen the field stays disabled.
                                   EXPECT_FALSE(Enabled(IDC_ANIMATEDMETER_FIXEDARROWY));
                               }),
                           H::OK()}));
    // A direction left blank keeps its flag and its stored column, so the displays do not lose
    // their different ones. The vector itself still becomes defined through OK.
    EXPECT_FALSE(r.m_VectorChanged[1][F::kVectorX]);
    EXPECT_FALSE(r.m_Vector2.m_bXFixed);
    EXPECT_EQ(r.m_Vector2.m_nXColumnID, m_pA->GetID());
    EXPECT_TRUE(r.m_Vector2.m_bVectorDefined);

    // A column chosen moves the focus to the name; the fixed entry takes the typed value and no column.
    ASSERT_TRUE(RunVector(
        &r, 2,
        {H::Select(Outlet(IDC_ANIMATEDMETER_ARROWXCOMP), Entry(r, m_pB)),
         H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Focused(IDC_ANIMATEDMETER_ARROWNAME)); }),
         H::Select(Outlet(IDC_ANIMATEDMETER_ARROWYCOMP), FixedEntry(r)),
         H::Call([&](GHeadlessControlStore&) { EXPECT_TRUE(Enabled(IDC_ANIMATEDMETER_FIXEDARROWY)); }),
         H::Type(Outlet(IDC_ANIMATEDMETER_FIXEDARROWY), L"-1.5"), H::OK()}));
    EXPECT_TRUE(r.m_VectorChanged[1][F::kVectorX]);
    EXPECT_EQ(r.m_Vector2.m_nXColumnID, m_pB->GetID());
    EXPECT_FALSE(r.m_Vector2.m_bXFixed);
    EXPECT_TRUE(r.m_Vector2.m_bYFixed);
    EXPECT_EQ(r.m_Vector2.m_fYValue, -1.5);
    // A fixed direction of a vector is expected to have no column behind it, ID 0, whereas the
    // point's test expects a fixed component to keep its earlier column.
    EXPECT_EQ(r.m_Vector2.m_nYColumnID, 0u);
}

TEST_F(GAnimatedVectorDlgTest, NameScaleColourAndHiddenApplyWhenTouched)
{
    Record r = Default();
    // The first two flags are the directions, which the displays share here. The other four cover
    // name, scale, colour and hidden, which start as differing.
    r.m_VectorChanged[2] = {true, true, false, false, false, false};
    r.m_Vector3.m_bHidden = false;
    const Record before = r;
    ASSERT_TRUE(RunVector(&r, 3,
                          {H::Call(
                               [&](GHeadlessControlStore&)
                               {
                                   EXPECT_EQ(m_Host.Text(Outlet(IDC_ANIMATEDMETER_ARROWNAME)), L"");
                                   EXPECT_EQ(Control(IDC_ANIMATEDMETER_HIDEARROW).m_nState,
                                             GControlPeer::kStateMixed);
                                   EXPECT_EQ(Control(IDC_ANIMATEDMETER_ARROW_COLOR_COMBO).m_nSelected, -1);
                               }),
                           H::OK()}));
    // After OK without an edit the four flags are still false and the stored name and colour are
    // unchanged, so blank controls are not taken for new values.
    EXPECT_EQ(r.m_VectorChanged[2], before.m_VectorChanged[2]);
    EXPECT_EQ(r.m_Vector3.m_sName, before.m_Vector3.m_sName);
    EXPECT_EQ(r.m_Vector3.m_Color, before.m_Vector3.m_Color);

    // Touches each of the four differing properties once, after which all six flags must be true.
    // The colour pop-up has one entry ahead of the standard colours, hence 1 added to the colour's
    // constant.
    ASSERT_TRUE(RunVector(&r, 3,
                          {H::Type(Outlet(IDC_ANIMATEDMETER_ARROWNAME), L"Drag"),
                           H::Type(Outlet(IDC_ANIMATEDMETER_ARROWSCALE), L"0.5"),
                           H::Select(Outlet(IDC_ANIMATEDMETER_ARROW_COLOR_COMBO), 1 + kColorRed),
                           H::Click(Outlet(IDC_ANIMATEDMETER_HIDEARROW)), H::OK()}));
    EXPECT_EQ(r.m_VectorChanged[2], (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(r.m_Vector3.m_sName, L"Drag");
    EXPECT_EQ(r.m_Vector3.m_fScale, 0.5);
    EXPECT_EQ(r.m_Vector3.m_Color, GXColor::GetStandardColor(kColorRed));
    EXPECT_TRUE(r.m_Vector3.m_bHidden);
}

TEST_F(GAnimatedMeterOptionsDlgTest, HelpShowsTheAnimatedDisplayPageInAllThreeDialogs)
{
    // Set up before the dialogs open, so that it catches the help requests of all three.
    StHelpRecorder help;
    Record r = Default();
    Run(&r,
        {H::Help(), H::Click(Outlet(IDC_ANIMATEDMETER_POINT)), H::Click(Outlet(IDC_ANIMATEDMETER_ARROW1)),
         H::Cancel()},
        {{H::Help(), H::Cancel()}, {H::Help(), H::Cancel()}});
    // The display's, the point's and the vector's dialog each ask for help once, and the three
    // requests must name the same page.
    EXPECT_EQ(help.m_vOpened, std::vector<std::string>(3, "AnimatedDispOpts.html"));
}
} // namespace
