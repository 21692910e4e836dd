// The map-export dialog on the dialog host.
#include "Support/TallyscopeTest.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GPS/GGoogleMaps.h"
#include "Support/StDialogHost.h"

#include <cmath>

namespace
{
using H = StDialogHost;

// Plays scripted user steps against the map-export dialog and checks what it writes back into the
// SLaunchGoogleMaps record. Column fills data sets, Record turns the column IDs into the dialog's
// input, and m_Host carries out the queued steps while OSLaunchGoogleMapsDialog runs. The script
// therefore has to be set before the dialog call, and set again for a second dialog in the same
// test. Checks inside H::Call steps see the controls while the dialog is open; the record and the
// recorded alerts are read after it has closed.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The number is the button's place in the visible list, 0 to 6, not the data row. Point(2) is the
// third data point only while the list is scrolled to the top.
std::string Point(std::size_t nRow)
{
    return "mGoogleMapsPoint" + std::to_string(nRow);
}

class GLaunchGoogleMapsDlgTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        for (const char* p : {"mGoogleMapsLatitude", "mGoogleMapsLongitude",
                              "mGoogleMapsMarkerDisplayOptions", "mGoogleMapsMarkerValueColumn"})
            m_Host.SetKind(p, EControlKind::kPopUpButton);
        for (const char* p : {"mGoogleMapsOpenAnnotations", "mLineSmooth"})
            m_Host.SetKind(p, EControlKind::kCheckBox);
        for (const char* p :
             {"mLineSingleColorRB", "mLineDataColumnRB", "mLineAutoscaleRB", "mLineManualScaleRB"})
            m_Host.SetKind(p, EControlKind::kRadioButton);
        // Only seven buttons exist for the points, so a longer list has to be reached through
        // mGoogleMapsScroll.
        for (std::size_t r = 0; r < 7; ++r)
            m_Host.SetKind(Point(r), EControlKind::kRadioButton);
    }
    // A NaN stands for an empty cell. It still takes up a row, so {45.0, nan, 46.0} gives three
    // rows and keeps the columns of a data set lined up.
    GColumn* Column(GDataSet* pSet, const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = pSet->AddNewColumn(sName);
        for (double f : vValues)
        {
            if (std::isnan(f))
                pColumn->AddEmptyCell();
            else
                pColumn->AddValueCell(f);
        }
        return pColumn;
    }
    // pLine serves both as the marker value column and as the line colour column. The pointers are
    // dereferenced at once, so none may be null; the fields not set here keep their defaults.
    SLaunchGoogleMaps Record(GColumn* pLatitude, GColumn* pLongitude, GColumn* pLine)
    {
        SLaunchGoogleMaps record;
        record.m_nLatitudeColumnID = pLatitude->GetID();
        record.m_nLongitudeColumnID = pLongitude->GetID();
        record.m_nValueColumnID = pLine->GetID();
        record.m_nDrawLineColumnID = pLine->GetID();
        return record;
    }
    static GHeadlessControl* Ctl(GHeadlessControlStore& s, const std::string& sOutlet)
    {
        // This call is made for its effect, not its result: it brings a control into being that
        // the dialog has not named yet, so that Control below has something to return.
        s.ValueForKey(sOutlet);
        return s.Control(sOutlet);
    }
    GDataWorld& World() { return *Brain()->m_pDataWorld; }
    StDialogHost m_Host;
    // Alerts add up over the whole test, so a count read at the end covers refused and accepted
    // OKs alike.
    StAlertRecorder m_Alerts;
};

TEST_F(GLaunchGoogleMapsDlgTest, TwelvePointsScrollAndAnEditedAnnotationIsKept)
{
    GDataSet* pSet = World().AddNewDataSet(L"Walk");
    std::vector<double> vLat;
    std::vector<double> vLong;
    for (int i = 0; i < 12; ++i)
    {
        vLat.push_back(45.0 + i);
        vLong.push_back(-93.0 - i);
    }
    // The Column calls are function arguments, so C++ leaves open which column is created first.
    // The record refers to columns by ID and does not depend on their order in the data set.
    SLaunchGoogleMaps record = Record(Column(pSet, L"Lat", vLat), Column(pSet, L"Long", vLong),
                                      Column(pSet, L"Speed", std::vector<double>(12, 2.0)));
    // Typed text belongs to the selected point. "Start" goes to point 1, the click on Point(2)
    // selects point 3, and scrolling moves the view but not the selection, so "Corner" still goes
    // to point 3, which is index 2 in the annotations.
    m_Host.Script({H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           // Twelve points do not fit on seven buttons, so the scroll bar has to
                           // be visible.
                           EXPECT_FALSE(Ctl(s, "mGoogleMapsScroll")->m_bHidden);
                           EXPECT_EQ(Ctl(s, "mGoogleMapsPoint0")->State(), GControlPeer::kStateOn);
                       }),
                   H::Type("mGoogleMapsAnnotation", L"Start"), H::Click(Point(2)),
                   H::Call([](GHeadlessControlStore& s) { Ctl(s, "mGoogleMapsScroll")->SetScrollValue(5); }),
                   H::Click("mGoogleMapsScroll"),
                   H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           // With scroll value 5, button r shows point r + 5 + 1: button 0 reads
                           // "6:" and button 6 reads "12:". As 12 - 7 = 5, this is also the end of
                           // the list.
                           EXPECT_NE(Ctl(s, "mGoogleMapsPoint0")->m_sText.find(L"6:"), cppstring::npos);
                           EXPECT_NE(Ctl(s, "mGoogleMapsPoint6")->m_sText.find(L"12:"), cppstring::npos);
                           for (std::size_t r = 0; r < 7; ++r)
                               EXPECT_EQ(Ctl(s, Point(r))->State(), GControlPeer::kStateOff)
                                   << "point 3 is out of view";
                       }),
                   H::Type("mGoogleMapsAnnotation", L"Corner"), H::OK()});
    ASSERT_TRUE(GDialogs::OSLaunchGoogleMapsDialog(&record));
    ASSERT_EQ(record.m_vAnnotations.size(), 12u);
    EXPECT_EQ(record.m_vAnnotations[0], L"Start");
    EXPECT_EQ(record.m_vAnnotations[2], L"Corner");
    // Point 2 was never edited, so it keeps the generated text, which names the Speed column.
    EXPECT_NE(record.m_vAnnotations[1].find(L"Speed"), cppstring::npos);
}

TEST_F(GLaunchGoogleMapsDlgTest, AnnotationsListTheOwnDataSetOrEveryColumnAndEmptyRowsAreNoPoints)
{
    const double nan = std::nan("");
    GDataSet* pWalk = World().AddNewDataSet(L"Walk");
    GDataSet* pOther = World().AddNewDataSet(L"Other");
    // Row 2 has a longitude but no latitude, so it makes no point and three rows give two
    // annotations.
    GColumn* pLat = Column(pWalk, L"Lat", {45.0, nan, 46.0});
    GColumn* pLong = Column(pWalk, L"Long", {-93.0, -94.0, -95.0});
    GColumn* pSpeed = Column(pWalk, L"Speed", {1.0, 2.0, 3.0});
    GColumn* pOtherLong = Column(pOther, L"Long2", {-93.0, -94.0, -95.0});
    Column(pOther, L"Altitude", {300.0, 310.0, 320.0});

    SLaunchGoogleMaps record = Record(pLat, pLong, pSpeed);
    m_Host.Script({H::OK()});
    ASSERT_TRUE(GDialogs::OSLaunchGoogleMapsDialog(&record));
    ASSERT_EQ(record.m_vAnnotations.size(), 2u);
    // A find result of 0 means the text starts with "3:". The second annotation comes from the
    // third row, so the skipped row still counts in the numbering.
    EXPECT_EQ(record.m_vAnnotations[1].find(L"3:"), 0u) << "the row number counts the rows from 1";
    EXPECT_NE(record.m_vAnnotations[1].find(L"Speed"), cppstring::npos);
    // Latitude and longitude both come from Walk, so the columns of Other stay out of the text.
    EXPECT_EQ(record.m_vAnnotations[1].find(L"Altitude"), cppstring::npos);

    // With the longitude taken from the other data set, the coordinates share no single set, and
    // the annotations list the columns of both.
    SLaunchGoogleMaps mixed = Record(pLat, pOtherLong, pSpeed);
    m_Host.Script({H::OK()});
    ASSERT_TRUE(GDialogs::OSLaunchGoogleMapsDialog(&mixed));
    ASSERT_EQ(mixed.m_vAnnotations.size(), 2u);
    EXPECT_NE(mixed.m_vAnnotations[0].find(L"Altitude"), cppstring::npos);
    EXPECT_NE(mixed.m_vAnnotations[0].find(L"Speed"), cppstring::npos);
}

TEST_F(GLaunchGoogleMapsDlgTest, AFlatColourColumnFailsTheScaleAndNothingShownDisablesOK)
{
    GDataSet* pSet = World().AddNewDataSet(L"Walk");
    SLaunchGoogleMaps record =
        Record(Column(pSet, L"Lat", {45.0, 46.0}), Column(pSet, L"Long", {-93.0, -94.0}),
               Column(pSet, L"Speed", {2.0, 2.0}));
    record.m_bDrawLine = true;
    record.m_bDrawLineAutoScale = true;
    // The first OK is refused because both speeds are 2.0, and the dialog stays open for the later
    // steps. Unticking the markers and the line leaves nothing to show, which disables OK. Ticking
    // the markers again enables it, and with the line still off the flat range no longer blocks
    // the last OK.
    m_Host.Script({H::OK(),
                   H::Call(
                       [](GHeadlessControlStore& s)
                       {
                           EXPECT_EQ(s.m_pFirstResponder, Ctl(s, "mDrawLineMin"));
                           // The value column list stays hidden until a marker option that needs
                           // it is chosen, here entry 2.
                           EXPECT_TRUE(Ctl(s, "mGoogleMapsMarkerValueColumn")->m_bHidden);
                       }),
                   H::Select("mGoogleMapsMarkerDisplayOptions", 2),
                   H::Call([](GHeadlessControlStore& s)
                           { EXPECT_FALSE(Ctl(s, "mGoogleMapsMarkerValueColumn")->m_bHidden); }),
                   H::Click("mMarkersCheck"), H::Click("mLineDrawLineCheck"),
                   H::Call([](GHeadlessControlStore& s) { EXPECT_FALSE(Ctl(s, "mOKButton")->IsEnabled()); }),
                   H::Click("mMarkersCheck"), H::OK()});
    ASSERT_TRUE(GDialogs::OSLaunchGoogleMapsDialog(&record));
    // One alert for two OKs shows that the second one passed without complaint about the range.
    ASSERT_EQ(m_Alerts.m_vAlerts.size(), 1u);
    EXPECT_EQ(m_Alerts.m_vAlerts[0].m_sMessage, Text(L"IDSX_GOOGLE_MAPS_DRAW_LINE_MINMAX_ERROR"));
    // The limits are written back although the line is off; a flat column of 2.0 gives the same
    // number for both.
    EXPECT_EQ(record.m_fDrawLineMin, 2.0);
    EXPECT_EQ(record.m_fDrawLineMax, 2.0);
    EXPECT_EQ(record.m_nMarkerOptions, SLaunchGoogleMaps::kMarkerDataValue);
    EXPECT_FALSE(record.m_bDrawLine);
}
} // namespace
