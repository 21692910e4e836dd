/*
 * Checks the page's option editors: the dialog each kind of object opens, the undo step it
 * records, how values that differ between objects are shown, and what is written back. Dialogs are
 * answered in two ways: the fixture's modal handler passes the raw record to a callback and
 * returns OK or Cancel, while StDialogHost plays scripted steps on headless controls. The callback
 * or script must be in place before the editor is called, since the dialog is answered during that
 * call. The recurring rule is that a mixed value is marked as unknown and stays each object's own
 * after OK, while a value the dialog supplies goes to all edited objects. Several tests pin down
 * exceptions to that rule.
 */
#include "Pages/GPage.h"

#include "App/Services/GPreferences.h"
#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Collection/GReplayWindow.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/SGraphRanges.h"
#include "Objects/GMessenger.h"
#include "PageTestSupport.h"
#include "Pages/GUIRect.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/GUITextEdit.h"
#include "Platform/Controls/GHeadlessControl.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/MeterOptionsKinds.h"
#include "Support/ReplayRestart.h"
#include "Support/StDialogHost.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "TablesMeters/GUIConstant.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUIGauge.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"
#include "TablesMeters/GUIThermometer.h"
#include "Video/GUIQuickTime.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GMetadataElement.h"
#include "GraphHelpers/GUIHelperDataEventMarker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace
{
// NaN is unequal even to itself, so two objects that both hold it do not agree.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Dialogs answered by the test: each records the layout asked for, lets the test look at and edit the
// record, and answers OK or Cancel.
class GPageEditOptionsTest : public PageFixture<GPage>
{
protected:
    void SetUp() override
    {
        PageFixture<GPage>::SetUp();
        // The handler captures this fixture and is installed once for each test, after the base
        // has set up its page. Its result of 1 stands for OK and 0 for Cancel.
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request)
            {
                m_vNibs.push_back(request.m_sNibName);
                // Without a callback the record goes back just as the page filled it.
                if (m_Edit)
                    m_Edit(request.m_pRecord);
                return m_bOK ? 1L : 0L;
            });
    }
    void TearDown() override
    {
        // Removed before the base tears down, because the handler points into this fixture and
        // must not be called once it is gone.
        GDialogResponder::SetModalDialogHandler(nullptr);
        PageFixture<GPage>::TearDown();
    }

    // Creates the objects already selected, so the editors that work on the selection pick them up
    // without further steps. The result keeps the order of creation, which decides who counts as
    // first.
    template <class T> std::vector<T*> Make(EStdObjectType eType, std::size_t nCount)
    {
        std::vector<T*> v;
        for (std::size_t i = 0; i < nCount; ++i)
        {
            v.push_back(Create<T>(eType));
            v.back()->m_bSelected = true;
        }
        return v;
    }
    // Looks at the record the dialog is given as the kind's record.
    template <class Record> void OnDialog(std::function<void(Record*)> look)
    {
        // The cast is unchecked, so Record has to be the type that this kind's dialog really
        // receives. The callback is copied, but whatever it captures by reference must outlive the
        // editor call.
        m_Edit = [look](void* pRecord) { look(static_cast<Record*>(pRecord)); };
    }
    // Gives an empty string for an empty stack, so a missing undo step shows up as a failed
    // comparison and not as a read past the end.
    cppstring TopUndoLabel() const
    {
        return Brain()->m_UndoStack.empty() ? cppstring() : Brain()->m_UndoStack.back().m_sLabel;
    }

    // One entry per dialog, in the order asked for; its size also serves as the count of dialogs
    // opened.
    std::vector<std::string> m_vNibs;
    std::function<void(void*)> m_Edit;
    // Read when a dialog is answered, so a test may change it between two editor calls.
    bool m_bOK = true;
};

// The expectations for one kind of object: layout, undo label and whether the undo step includes
// data. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct SFamilyRow
{
    const char* m_pName;
    EStdObjectType m_eType;
    const char* m_pNib;
    const wchar_t* m_pLabelKey;
    bool m_bWithData;
};

class GPageEditFamilyTest : public GPageEditOptionsTest, public testing::WithParamInterface<SFamilyRow>
{
};
} // namespace

// Edits two selected objects at once, which would reveal an editor that opened a dialog or
// recorded a step for each.
TEST_P(GPageEditFamilyTest, OneDialogOneUndoStepForEveryObjectOfTheKind)
{
    const SFamilyRow& row = GetParam();
    std::vector<GUIObject*> vObjects = Make<GUIObject>(row.m_eType, 2);
    Page()->EditSelectedObjectsOfType(row.m_eType, false, true);
    ASSERT_EQ(m_vNibs.size(), 1u);
    EXPECT_EQ(m_vNibs.front(), row.m_pNib);
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_EQ(TopUndoLabel(), QBXResourceStrings::StringValueForKey(row.m_pLabelKey));
    EXPECT_EQ(Brain()->m_UndoStack.back().m_bWithData, row.m_bWithData);

    // The same objects are still selected. On Cancel the dialog opens a second time, but the stack
    // stays at one step.
    m_bOK = false;
    Page()->EditSelectedObjectsOfType(row.m_eType, false, true);
    EXPECT_EQ(m_vNibs.size(), 2u);
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
}

// Rectangle and oval share a layout but have separate undo labels. The steps that include data are
// those of the histogram and FFT graphs, pictures, movies and curve fits.
INSTANTIATE_TEST_SUITE_P(
    Pages, GPageEditFamilyTest,
    testing::Values(
        SFamilyRow{"Text", kStdObjectTypePageText, "TextOptionsDlg", L"IDSX_ONTEXTOPTIONS", false},
        SFamilyRow{"Annotation", kStdObjectTypePageTextAnnotation, "TextAnnotationOptionsDlg",
                   L"IDSX_ONTEXTANNOTATIONOPTIONS", false},
        SFamilyRow{"Rectangle", kStdObjectTypePageRectangle, "OvalAndRectOptionsDlg",
                   L"IDSX_ONRECTANGLEOPTIONS", false},
        SFamilyRow{"Oval", kStdObjectTypePageOval, "OvalAndRectOptionsDlg", L"IDSX_ONOVALOPTIONS", false},
        SFamilyRow{"Table", kStdObjectTypePageTable, "TableOptionsDlg", L"IDSX_ONTABLEOPTIONS", false},
        SFamilyRow{"Meter", kStdObjectTypePageDigitalMeter, "DigitalMeterOptionsDlg", L"IDSX_ONMETEROPTIONS",
                   false},
        SFamilyRow{"Thermometer", kStdObjectTypePageThermometer, "ThermometerOptionsDlg",
                   L"IDSX_ONTHERMOMETEROPTIONS", false},
        SFamilyRow{"Gauge", kStdObjectTypePageGauge, "GaugeOptionsDlg", L"IDSX_ONGAUGEOPTIONS", false},
        SFamilyRow{"AnimatedDisplay", kStdObjectTypePageAnimatedMeter, "AnimatedMeterOptionsDlg",
                   L"IDSX_ONANIMATEDMETEROPTIONS", false},
        SFamilyRow{"ParameterControl", kStdObjectTypePageConstant, "ConstantOptsDlg",
                   L"IDSX_ONMATHCONSTANTSOPTIONS", false},
        SFamilyRow{"CartesianGraph", kStdObjectTypePageGraphCartesian, "GraphCartesianOptsDlg",
                   L"IDSX_ONGRAPHCARTESIANOPTIONS", false},
        SFamilyRow{"HistogramGraph", kStdObjectTypePageGraphHistogram, "GraphHistogramOptsDlg",
                   L"IDSX_ONGRAPHHISTOGRAMOPTIONS", true},
        SFamilyRow{"FFTGraph", kStdObjectTypePageGraphFFT, "GraphFFTOptionsDlg", L"IDSX_ONGRAPHFFTOPTIONS",
                   true},
        SFamilyRow{"Picture", kStdObjectTypePageQTPicture, "PictureOptionsDlg", L"IDSX_ONQTPICTUREOPTIONS",
                   true},
        SFamilyRow{"Movie", kStdObjectTypePageQTMovie, "MovieOptionsDlg", L"IDSX_ONQTMOVIEOPTIONS", true},
        SFamilyRow{"Examine", kStdObjectTypePageHelperPointsTangent, "HelperExamineOptionsDlg",
                   L"IDSX_ONHELPEREXAMINEOPTIONS", false},
        SFamilyRow{"Legend", kStdObjectTypePageHelperLegend, "HelperLegendOptionsDlg",
                   L"IDSX_ONHELPERLEGENDOPTIONS", false},
        SFamilyRow{"Statistics", kStdObjectTypePageHelperDataStatistics, "HelperStatisticsOptionsDlg",
                   L"IDSX_ONHELPERSTATISTICSOPTIONS", false},
        SFamilyRow{"Integral", kStdObjectTypePageHelperDataIntegral, "HelperIntegralOptionsDlg",
                   L"IDSX_ONHELPERINTEGRALOPTIONS", false},
        SFamilyRow{"PhotoDistance", kStdObjectTypePageHelperPhotoDistance, "HelperPhotoDistanceOptionsDlg",
                   L"IDSX_ONHELPERPHOTODISTANCEOPTIONS", false},
        SFamilyRow{"Interpolation", kStdObjectTypePageHelperDataInterpCalc, "HelperInterpCalcOptionsDlg",
                   L"IDSX_ONHELPERINTERPCALCOPTIONS", false},
        SFamilyRow{"PeakSummary", kStdObjectTypePageHelperGCPeakIntegralSummary,
                   "HelperGCPeakSummaryOptionsDlg", L"IDSX_ONHELPERGCPEAKINTEGRALSUMMARYOPTIONS", false},
        SFamilyRow{"EventMarker", kStdObjectTypePageHelperDataEventMarker, "DataMarkerOptionsDlg",
                   L"IDSX_ONHELPEREVENTMARKEROPTIONS", false},
        SFamilyRow{"CurveFit", kStdObjectTypePageHelperDataCurveFit, "HelperCurveFitOptionsDlg",
                   L"IDSX_ONHELPERCURVEFITOPTIONS", true}),
    [](const testing::TestParamInfo<SFamilyRow>& info) { return info.param.m_pName; });

TEST_F(GPageEditOptionsTest, KindsWithoutOptionsAndEmptyListsOpenNothing)
{
    for (EStdObjectType eType : {kStdObjectTypePageHelperDataGCPeakIntegral, kStdObjectTypePageArrowhead})
    {
        // The objects are made and selected, so a dialog that stays shut is due to their kind and
        // not to an empty selection.
        Make<GUIObject>(eType, 1);
        Page()->EditSelectedObjectsOfType(eType, false, false);
    }
    // An empty list answers false, without a dialog or an undo step.
    EXPECT_FALSE(Page()->EditTableOptions({}));
    EXPECT_TRUE(m_vNibs.empty());
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

TEST_F(GPageEditOptionsTest, OnlyTheSelectedObjectsOfTheKindAreEditedTheFirstFillingTheDialog)
{
    // The meter dialog runs on its logic, played on headless controls.
    StDialogHost host;
    // Declares the control kinds the meter dialogs expect, which has to happen before a dialog
    // runs on this host.
    SetMeterOptionsKinds(host);
    // Uses a font name the system really offers, so that the dialog's font list can contain and
    // select it.
    std::vector<cppstring> vFonts;
    GDialogs::OSGetAllFontNames(&vFonts);
    ASSERT_FALSE(vFonts.empty());
    // A selected object of another kind, which the meter editor has to pass over.
    auto* pGraph = Create<GUIGraph2D>(kStdObjectTypePageGraphCartesian);
    pGraph->m_bSelected = true;
    std::vector<GUIDigitalMeter*> vMeters = Make<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter, 2);
    vMeters[0]->m_fontSpec.m_sFontName = vFonts.front();
    vMeters[1]->m_fontSpec.m_sFontName = vFonts.front();
    // The single difference between the two meters, so bold should show as mixed while the shared
    // font is shown by name.
    vMeters[1]->m_fontSpec.m_Styles.m_bBold = true;
    // The steps play in order: the look at the controls comes before the typing, so it sees what
    // the page filled in.
    host.Script({StDialogHost::Call(
                     [&](GHeadlessControlStore&)
                     {
                         EXPECT_EQ(host.Control("mMeterOptionsFont").TitleOfSelectedItem(), vFonts.front());
                         EXPECT_EQ(host.Control("mMeterOptionsBold").m_nState, GControlPeer::kStateMixed);
                     }),
                 StDialogHost::Type("mMeterAlarmValue", L"5"), StDialogHost::OK()});
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageDigitalMeter, false, false);
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"DigitalMeterOptionsDlg"});
    // Mixed values stay each meter's own; the values the dialog gave go to both.
    EXPECT_FALSE(vMeters[0]->m_fontSpec.m_Styles.m_bBold);
    EXPECT_TRUE(vMeters[1]->m_fontSpec.m_Styles.m_bBold);
    EXPECT_EQ(vMeters[0]->m_fAlarmValue, 5);
    EXPECT_EQ(vMeters[1]->m_fAlarmValue, 5);
}

TEST_F(GPageEditOptionsTest, MergingClearsAFlagForGoodAndNaNNeverAgrees)
{
    // The thermometer dialog shows a known bottom and leaves an unknown one empty.
    StDialogHost host;
    SetMeterOptionsKinds(host);
    // A value counts as known when all objects share it. In the case 2, 3, 2 the last value equals
    // the first again, but the flag that the 3 cleared must stay cleared.
    const struct
    {
        const char* m_pName;
        std::vector<double> m_vMins;
        bool m_bKnown;
    } cases[] = {
        {"one object", {2}, true},
        {"two that differ", {2, 3}, false},
        {"only the third differs", {2, 2, 3}, false},
        {"differs and comes back", {2, 3, 2}, false},
        {"both NaN", {kNaN, kNaN}, false},
        {"equal", {2, 2, 2}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        std::vector<GUIObject*> vObjects;
        for (double fMin : c.m_vMins)
        {
            auto* p = Create<GUIThermometer>(kStdObjectTypePageThermometer);
            p->SetLeftMin(fMin, false);
            vObjects.push_back(p);
        }
        // Starts as the opposite of the expected answer, so a script that didn't run would fail
        // the check.
        bool bKnown = !c.m_bKnown;
        host.Script({StDialogHost::Call([&](GHeadlessControlStore&)
                                        { bKnown = !host.Control("mThermometerOptionsMin").m_sText.empty(); }),
                     StDialogHost::OK()});
        // Gets the list directly and not through the selection, so the order of the values in each
        // case is the order of comparison.
        EXPECT_TRUE(Page()->EditThermometerOptions(vObjects));
        EXPECT_EQ(bKnown, c.m_bKnown);
        // Clears the page for the next case, whose objects would otherwise join these.
        for (GUIObject* p : vObjects)
            GStdObject::DeleteObject(Page(), p->GetID());
    }
}

TEST_F(GPageEditOptionsTest, OneUndoStepRestoresEveryEditedObject)
{
    // Five objects, one dialog and one step: the thickness of 9 has to arrive at each of them, and
    // the undo step needs no data.
    std::vector<GUIRect*> vRects = Make<GUIRect>(kStdObjectTypePageRectangle, 5);
    OnDialog<SGUIOvalAndRectDlgOptions>([](SGUIOvalAndRectDlgOptions* r) { r->m_nThickness = 9; });
    EXPECT_TRUE(Page()->EditRectangleOptions(std::vector<GUIObject*>(vRects.begin(), vRects.end())));
    ASSERT_EQ(Brain()->m_UndoStack.size(), 1u);
    EXPECT_FALSE(Brain()->m_UndoStack.back().m_bWithData);
    for (GUIRect* p : vRects)
        EXPECT_EQ(p->GetSGUIOvalAndRectDlgOptions().m_nThickness, 9);
}

TEST_F(GPageEditOptionsTest, SameColourOneTransparentShowsTheColourMixed)
{
    std::vector<GUIRect*> vRects = Make<GUIRect>(kStdObjectTypePageRectangle, 2);
    SGUIOvalAndRectDlgOptions o = vRects[1]->GetSGUIOvalAndRectDlgOptions();
    // Flips transparency on the second rectangle and leaves its colour alone, so any sign of a
    // mixed colour comes from transparency.
    o.m_bContentTransparent = !o.m_bContentTransparent;
    vRects[1]->SetSGUIOvalAndRectDlgOptions(o);
    // Starts true, so false can only come from the record the dialog received; there, false marks
    // the content colour as mixed.
    bool bKnown = true;
    OnDialog<SGUIOvalAndRectDlgOptions>([&](SGUIOvalAndRectDlgOptions* r) { bKnown = r->m_bContentChanged; });
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageRectangle, false, false);
    EXPECT_FALSE(bKnown);
}

TEST_F(GPageEditOptionsTest, EachEditorsExceptions)
{
    // Tables in another column order: the list is mixed and empty.
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Columns");
    const uint64_t n1 = pSet->AddNewColumn(L"One")->GetID();
    const uint64_t n2 = pSet->AddNewColumn(L"Two")->GetID();
    std::vector<GUITable*> vTables = Make<GUITable>(kStdObjectTypePageTable, 2);
    vTables[0]->m_vColumnIDs = {n1, n2};
    vTables[1]->m_vColumnIDs = {n2, n1};
    std::vector<GUIGauge*> vGauges;
    {
        // The table and gauge dialogs run on their logic, played on headless controls.
        StDialogHost host;
        // The host exists inside this block alone, so that the fixture's own handler answers the
        // picture and movie dialogs further down.
        SetMeterOptionsKinds(host);
        host.Script({StDialogHost::Call(
                         [&host](GHeadlessControlStore&)
                         {
                             EXPECT_TRUE(
                                 host.Control("mTableOptionsDataBrowserOutlineView").CheckedItemIDs().empty());
                         }),
                     StDialogHost::OK()});
        Page()->EditSelectedObjectsOfType(kStdObjectTypePageTable, false, false);
        // OK with nothing checked in a mixed list must not empty the table or impose the first
        // table's order.
        EXPECT_EQ(vTables[1]->m_vColumnIDs, (std::vector<uint64_t>{n2, n1}));

        // Gauges: a mixed autoscale leaves equal ranges mixed.
        vGauges = Make<GUIGauge>(kStdObjectTypePageGauge, 2);
        // Autoscale differs while the ranges are left equal, so the empty minimum and maximum
        // below follow from autoscale alone.
        vGauges[0]->m_bAutoscale = true;
        host.Script({StDialogHost::Call(
                         [&host](GHeadlessControlStore&)
                         {
                             EXPECT_EQ(host.Control("mGaugeOptionsAutoscale").m_nState, GControlPeer::kStateMixed);
                             EXPECT_TRUE(host.Control("mGaugeOptionsMin").m_sText.empty());
                             EXPECT_TRUE(host.Control("mGaugeOptionsMax").m_sText.empty());
                         }),
                     StDialogHost::OK()});
        Page()->EditSelectedObjectsOfType(kStdObjectTypePageGauge, false, false);
        // The host was not cleared in between, so it lists both dialogs in the order they were
        // opened.
        EXPECT_EQ(host.m_vShown, (std::vector<std::string>{"TableOptionsDlg", "GaugeOptionsDlg"}));
    }

    // The picture editor answers false even on OK.
    std::vector<GUIQuickTime*> vPictures = Make<GUIQuickTime>(kStdObjectTypePageQTPicture, 1);
    m_Edit = nullptr;
    EXPECT_FALSE(Page()->EditQTPictureOptions({vPictures[0]}));

    // Movies at different rates: mixed, and replay stops even when cancelled.
    std::vector<GUIQuickTime*> vMovies = Make<GUIQuickTime>(kStdObjectTypePageQTMovie, 2);
    // The second movie's rate is changed so that it differs from the rate the first one was
    // created with.
    vMovies[1]->m_fPlaybackRate = 2;
    bool bRateKnown = true;
    OnDialog<SGUIQTMovieDlgOptions>([&](SGUIQTMovieDlgOptions* r) { bRateKnown = r->m_bPlaybackRateKnown; });
    // Cancel is chosen so that the stopped replay can't be put down to an accepted dialog.
    m_bOK = false;
    GReplayWindow* pReplay = Brain()->GetReplayWindow();
    ASSERT_NE(pReplay, nullptr);
    // Puts a replay start in the message queue; the check after the edit looks for that same
    // message and must not find it.
    QueueReplayRestart(pReplay);
    EXPECT_FALSE(Page()->EditQTMovieOptions({vMovies[0], vMovies[1]}));
    EXPECT_FALSE(bRateKnown);
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kReplayStarted));
    pReplay->m_bRepeat = false;
}

TEST_F(GPageEditOptionsTest, EventMarkerLabelsStayTheirOwnWhenLeftMixed)
{
    // Each marker's text is its element's, in the data set of its trace.
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    GColumn* pColumn = pSet->AddNewColumn(L"Y");
    for (double f : {1.0, 2.0})
        pColumn->AddValueCell(f);
    std::vector<GUIHelper*> vMarkers = Make<GUIHelper>(kStdObjectTypePageHelperDataEventMarker, 2);
    const cppstring vTexts[] = {L"start", L"stop"};
    for (std::size_t i = 0; i < 2; ++i)
    {
        // Make was asked for the general helper type, so the marker's own members are reached
        // through a checked cast.
        auto* pMarker = dynamic_cast<GUIHelperDataEventMarker*>(vMarkers[i]);
        ASSERT_NE(pMarker, nullptr);
        // The trace column leads to the data set and the key to the element within it; the marker
        // itself stores neither text.
        pMarker->m_nTraceColumnID = pColumn->GetID();
        GMetadataElement element(i, vTexts[i], {}, true);
        pMarker->m_nMetadataElementKey = pSet->GetMetadata().AddMetadataElement(element);
    }
    // The two texts differ, so the label arrives as unknown. The record is left alone and OK is
    // answered, after which each marker must still have its own text.
    OnDialog<SGUIHelperDataEventMarkerDlgOptions>([](SGUIHelperDataEventMarkerDlgOptions* r)
                                                  { EXPECT_FALSE(r->m_bLabelKnown); });
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageHelperDataEventMarker, false, false);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(dynamic_cast<GUIHelperDataEventMarker*>(vMarkers[i])->GetEventMarkerText(), vTexts[i]);
}

TEST_F(GPageEditOptionsTest, StatisticsFontSizeIsConvertedOnceForEveryHelper)
{
    // The preference is shared by the whole application, so its old value is saved here and put
    // back before the checks.
    const bool bWas = GetAppPrefs()->m_bLargeText;
    GetAppPrefs()->m_bLargeText = true;
    std::vector<GUIHelper*> vStats = Make<GUIHelper>(kStdObjectTypePageHelperDataStatistics, 3);
    // The dialog enters 15, and with large text on each helper must end up with 12. Converting
    // once more for each helper would give the second and third a different size.
    OnDialog<SGUIHelperDataStatisticsDlgOptions>([](SGUIHelperDataStatisticsDlgOptions* r)
                                                 { r->m_Appearance.m_nFontSize = 15; });
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageHelperDataStatistics, false, false);
    GetAppPrefs()->m_bLargeText = bWas;
    for (GUIHelper* p : vStats)
    {
        EXPECT_EQ(p->m_StatisticsOptions.m_Appearance.m_nFontSize, 12);
        // Each helper is recalculated once for the edit, however many were edited together.
        EXPECT_EQ(p->m_nCalculations, 1);
    }
}

TEST_F(GPageEditOptionsTest, ANewStatisticsHelperOffersFourSignificantFigures)
{
    std::vector<GUIHelper*> vStats = Make<GUIHelper>(kStdObjectTypePageHelperDataStatistics, 1);
    SGUIHelperDataStatisticsDlgOptions shown;
    // A value no dialog would show, so the check for 4 fails if the record was not delivered.
    shown.m_nPrecision = -1;
    OnDialog<SGUIHelperDataStatisticsDlgOptions>([&](SGUIHelperDataStatisticsDlgOptions* r) { shown = *r; });
    Page()->EditSelectedObjectsOfType(kStdObjectTypePageHelperDataStatistics, false, false);
    EXPECT_TRUE(shown.m_bPrecisionKnown);
    EXPECT_EQ(shown.m_nPrecision, 4);
    EXPECT_FALSE(shown.m_bDecimalPlaces);
    // OK without a change stores the offered precision in the helper.
    EXPECT_EQ(vStats[0]->m_StatisticsOptions.m_nPrecision, 4);
}

TEST_F(GPageEditOptionsTest, CurveFitsOfTheAskedKindOnlyAndCoefficientsStayMixed)
{
    std::vector<GUIHelperDataCurveFit*> vFits =
        Make<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit, 4);
    GDataSet* pFits = GDataSet::GetOrCreateCurveFitDataSet();
    auto* pLinear = new GFunctionModel(pFits);
    // The function type is set before the model joins the data set of fits; the set is later
    // deleted together with it.
    pLinear->m_eFunctionType = kFunctionTypeLinear;
    pFits->AddNewFunctionModel(pLinear, false);
    // The third fit agrees with the first again, but the 6 in between must leave coefficient B
    // mixed.
    const double vSecond[] = {5, 6, 5};
    for (std::size_t i = 0; i < 3; ++i)
    {
        vFits[i]->m_nFitMethod = 2;
        // Coefficient A is 1 in all three fits and so stays known; B takes its value from the list
        // above.
        vFits[i]->m_CurveFitOptions.m_vCoefficients = {
            SFitCoefficient{true, 1, true, 0.1, true, L"A"},
            SFitCoefficient{true, vSecond[i], true, 0.1, true, L"B"}};
    }
    // The fourth fit has the same method but names the linear model, and it is given no
    // coefficients here.
    vFits[3]->m_nFitMethod = 2;
    vFits[3]->m_nFitModelID = pLinear->GetID();
    std::vector<SFitCoefficient> vShown;
    OnDialog<SGUIHelperDataCurveFitDlgOptions>([&](SGUIHelperDataCurveFitDlgOptions* r)
                                               { vShown = r->m_vCoefficients; });
    EXPECT_TRUE(
        Page()->EditHelperDataCurveFitOptions({vFits[0], vFits[1], vFits[2], vFits[3]}, false, false));
    EXPECT_EQ(m_vNibs.back(), "ManualCurveFitOptionsDlg");
    ASSERT_EQ(vShown.size(), 2u);
    EXPECT_TRUE(vShown[0].m_bValueKnown);
    EXPECT_FALSE(vShown[1].m_bValueKnown);
    // B was shown as mixed, so OK leaves the second fit's 6 in place and does not copy the first
    // fit's 5.
    EXPECT_EQ(vFits[1]->m_CurveFitOptions.m_vCoefficients[1].m_fValue, 6);

    // Through the linear-fit command only the linear fit; a kind none has opens nothing.
    m_vNibs.clear();
    // The first flag asks for linear fits, which the fourth one is, so a dialog opens and the step
    // has the linear fit's own label.
    EXPECT_TRUE(Page()->EditHelperDataCurveFitOptions({vFits[0], vFits[3]}, true, false));
    EXPECT_EQ(TopUndoLabel(), QBXResourceStrings::StringValueForKey(L"IDSX_ONHELPERLINEARFITOPTIONS"));
    const std::size_t nSteps = Brain()->m_UndoStack.size();
    // Neither a dialog nor a step may come of this call; the one layout still listed is from the
    // linear fit above.
    EXPECT_FALSE(Page()->EditHelperDataCurveFitOptions({vFits[0]}, false, true));
    EXPECT_EQ(m_vNibs.size(), 1u);
    EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps);
    // The data set of fits lives in the data world and not on the page, so deleting the page's
    // objects would leave it behind.
    GStdObject::DeleteObject(Brain()->m_pDataWorld, pFits->GetID());
}

TEST_F(GPageEditOptionsTest, PageOptionsShowThePageNumberAndNeverPopTheInformationUp)
{
    // The new page goes in front of the fixture's page, which moves from index 0 to index 1.
    auto* pFirst = new GPage(Document());
    Document()->InsertObject(pFirst, Page()->GetID(), false);
    Document()->m_nCurrentPageIndex = 1;
    // Switched on so that ShowInfoText has a reason to open something; the empty list of layouts
    // below shows that it still doesn't.
    Page()->m_bDisplayPageInfo = true;
    std::size_t nNumber = 0;
    OnDialog<SPageDlgOptions>(
        [&](SPageDlgOptions* r)
        {
            nNumber = r->m_nPageNumber;
            r->m_sTitle = L"Second";
        });
    Page()->EditPageOptions();
    // Page numbers start at 1 while the index starts at 0, so index 1 is shown as page 2.
    EXPECT_EQ(nNumber, 2u);
    EXPECT_EQ(Page()->GetSPageDlgOptions().m_sTitle, L"Second");
    EXPECT_EQ(TopUndoLabel(), QBXResourceStrings::StringValueForKey(L"IDSX_PAGEOPTIONS"));
    m_vNibs.clear();
    Page()->ShowInfoText();
    EXPECT_TRUE(m_vNibs.empty());
    // Puts the document back to one page with index 0; otherwise the index would point past its
    // end.
    GStdObject::DeleteObject(Document(), pFirst->GetID());
    Document()->m_nCurrentPageIndex = 0;
}

TEST_F(GPageEditOptionsTest, ANewInterpolationHelpersDialogRecordsNoStepOfItsOwn)
{
    std::vector<GUIHelper*> vHelpers = Make<GUIHelper>(kStdObjectTypePageHelperDataInterpCalc, 2);
    // Changed on the first helper alone, so the second shows whose options were applied.
    vHelpers[0]->m_InterpOptions.m_bShow = false;
    // With the second argument false, the dialog runs and OK is accepted, yet no undo step is
    // recorded.
    EXPECT_TRUE(Page()->EditHelperDataInterpCalcOptions({vHelpers[0]}, false));
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    // Nothing compared: the first one's options go to both.
    EXPECT_TRUE(Page()->EditHelperDataInterpCalcOptions({vHelpers[0], vHelpers[1]}, true));
    EXPECT_FALSE(vHelpers[1]->m_InterpOptions.m_bShow);
    EXPECT_EQ(vHelpers[1]->m_nCalculations, 1);
    // This single step is from the second call, which passed true.
    EXPECT_EQ(Brain()->m_UndoStack.size(), 1u);
}

TEST_F(GPageEditOptionsTest, CartesianEditorAnswersTrueAlwaysAndAxisEditorsEditOneGraph)
{
    // The graph dialogs run on their logic, played on headless controls; the y dialog asks about the
    // graph without a column, and yes keeps it.
    StDialogHost host;
    StAlertRecorder alerts;
    // Tells the host which kind of control these names are before any dialog uses them.
    host.SetKind("mDoubleyaxisCheck", EControlKind::kCheckBox);
    host.SetKind("mDoubleyaxisDataBrowser", EControlKind::kDataBrowser);
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    pSet->AddNewColumn(L"X")->AddValueCell(1);
    GColumn* pRight = pSet->AddNewColumn(L"R");
    pRight->AddValueCell(2);
    const uint64_t nRight = pRight->GetID();
    // The Cartesian editor answers true even for an empty list and, below, after Cancel, so its
    // result does not tell whether anything was edited.
    EXPECT_TRUE(Page()->EditGraphCartesianOptions({}));
    auto* pGraph = Create<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian);
    host.Script({StDialogHost::Cancel()});
    EXPECT_TRUE(Page()->EditGraphCartesianOptions({pGraph}));
    host.Script({StDialogHost::Cancel()});
    // Unlike the Cartesian editor, the axis editors answer false on Cancel, and also for a null
    // graph.
    EXPECT_FALSE(Page()->EditGraphYOptions(pGraph, true));
    EXPECT_FALSE(Page()->EditGraphXOptions(nullptr));
    EXPECT_FALSE(Page()->EditGraphYOptions(nullptr, true));
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
    // The two cancelled calls opened a dialog each; the empty list and the two null graphs opened
    // none.
    EXPECT_EQ(host.m_vShown.size(), 2u);

    // Each case names its dialog, the steps to play, the editor to call and the check to make. All
    // run in order on the same graph, so earlier edits remain in place.
    const struct
    {
        const char* m_pNib;
        std::vector<StDialogHost::SStep> m_vSteps;
        std::function<bool()> m_Edit;
        std::function<void()> m_Check;
    } cases[] = {
        {"XAxisDlg",
         {StDialogHost::Select("mXaxisAutoscale", kAutoscaleManual), StDialogHost::Type("mXaxisMin", L"-3"),
          StDialogHost::OK()},
         [&] { return Page()->EditGraphXOptions(pGraph); },
         [&] { EXPECT_DOUBLE_EQ(pGraph->GetSGUIGraphCartesianMultiDlgOptions().m_xAxis.m_fMin, -3); }},
        {"YAxisDlg", {StDialogHost::Type("mYaxisLabelEdit", L"from y"), StDialogHost::OK()},
         [&] { return Page()->EditGraphYOptions(pGraph, false); },
         [&] { EXPECT_EQ(pGraph->m_sLeftLabel, L"from y"); }},
        {"DoubleYAxisDlg",
         {StDialogHost::Click("mDoubleyaxisCheck"),
          StDialogHost::Call([&](GHeadlessControlStore& controls)
                             { controls.Control("mDoubleyaxisDataBrowser")->SetCheckedItemIDs({nRight}); }),
          StDialogHost::Type("mDoubleyaxisLabelEdit", L"from the right axis dialog"), StDialogHost::OK()},
         [&] { return Page()->EditGraphYOptions(pGraph, true); },
         [&]
         {
             EXPECT_EQ(pGraph->m_sRightLabel, L"from the right axis dialog");
             EXPECT_EQ(pGraph->GetTraceIDs(true), std::vector<uint64_t>{nRight});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pNib);
        // Cleared for each case, so that exactly one dialog can be expected below.
        host.m_vShown.clear();
        // Compared as a difference because the steps of earlier cases stay on the stack.
        const std::size_t nSteps = Brain()->m_UndoStack.size();
        host.Script(c.m_vSteps);
        EXPECT_TRUE(c.m_Edit());
        ASSERT_EQ(host.m_vShown.size(), 1u);
        EXPECT_EQ(host.m_vShown.front(), c.m_pNib);
        EXPECT_EQ(Brain()->m_UndoStack.size(), nSteps + 1);
        // All three axis dialogs record their step under the label of the whole graph's options.
        EXPECT_EQ(TopUndoLabel(), QBXResourceStrings::StringValueForKey(L"IDSX_ONGRAPHCARTESIANOPTIONS"));
        c.m_Check();
    }
}

TEST_F(GPageEditOptionsTest, FFTGraphsOverOtherColumnsShowTheFirstGraphsColumnsMixed)
{
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    GColumn* pTime = pSet->AddNewColumn(L"Time");
    pTime->SetUnits(L"s");
    const uint64_t nA = pSet->AddNewColumn(L"A")->GetID();
    const uint64_t nB = pSet->AddNewColumn(L"B")->GetID();
    std::vector<GUIGraphFFT*> vGraphs = Make<GUIGraphFFT>(kStdObjectTypePageGraphFFT, 2);
    // The base column is given by name with units and the others by ID. Both graphs share the base
    // and differ in the second argument.
    vGraphs[0]->ChangeColumnInputs(pTime->GetNameWithUnits(), {nA});
    vGraphs[1]->ChangeColumnInputs(pTime->GetNameWithUnits(), {nB});
    // Set on the second graph alone; as the first has none, losing it later shows that the first
    // graph's value was applied.
    vGraphs[1]->m_bSelectedRegion = true;
    StDialogHost host;
    host.SetKind("mFftOptionsDataBrowser", EControlKind::kDataBrowser);
    host.SetKind("mFftOptionsBaseColumn", EControlKind::kPopUpButton);
    host.SetKind("mFftOptionsSelectedRegion", EControlKind::kCheckBox);
    host.Script({StDialogHost::Call(
                     [&](GHeadlessControlStore& controls)
                     {
                         // The columns are mixed, the base column shared.
                         EXPECT_TRUE(controls.Control("mFftOptionsDataBrowser")->CheckedItemIDs().empty());
                         // An index of 0 or more means that an entry is selected, so the shared
                         // base column is shown.
                         EXPECT_GE(controls.Control("mFftOptionsBaseColumn")->m_nSelected, 0);
                         // The region is not compared: the first graph's goes to both.
                         EXPECT_EQ(controls.Control("mFftOptionsSelectedRegion")->m_nState, GControlPeer::kStateOff);
                     }),
                 StDialogHost::OK()});
    EXPECT_TRUE(Page()->EditGraphFFTOptions({vGraphs[0], vGraphs[1]}));
    EXPECT_EQ(host.m_vShown, std::vector<std::string>{"GraphFFTOptionsDlg"});
    // The mixed column list came back empty from the dialog, and the second graph still has its
    // own input.
    EXPECT_EQ(vGraphs[1]->GetNonBaseInputIDs(), std::vector<uint64_t>{nB});
    EXPECT_FALSE(vGraphs[1]->m_bSelectedRegion);
}

// Both displays hold two identical arrows whose X comes from the same column, while the stored X
// value is 0 in one display and 1 in the other. That separates comparing the source from comparing
// the value.
TEST_F(GPageEditOptionsTest, AnimatedDisplaysCompareTheFirstArrowsXBySourceOnly)
{
    std::vector<GUIAnimatedMeter*> vDisplays = Make<GUIAnimatedMeter>(kStdObjectTypePageAnimatedMeter, 2);
    for (std::size_t i = 0; i < 2; ++i)
    {
        GArrow arrow;
        arrow.m_bVectorDefined = true;
        arrow.m_bXFixed = false;
        arrow.m_nXColumnID = 7;
        arrow.m_fXValue = static_cast<double>(i);
        vDisplays[i]->m_vArrows = {arrow, arrow};
        vDisplays[i]->m_Point.m_fYValue = static_cast<double>(i);
    }
    using F = SGUIAnimatedMeterDlgOptions;
    OnDialog<F>(
        [](F* r)
        {
            // In this record true means the displays agree. The first arrow's X agrees because its
            // source is the same; the second arrow's X does not, because there the differing
            // values count too.
            EXPECT_TRUE(r->m_VectorChanged[0][F::kVectorX]);
            EXPECT_FALSE(r->m_VectorChanged[1][F::kVectorX]);
            EXPECT_TRUE(r->m_VectorChanged[1][F::kVectorY]);
            // The points were given different Y values, 0 and 1, and their X was left alone.
            EXPECT_TRUE(r->m_bPointXChanged);
            EXPECT_FALSE(r->m_bPointYChanged);
        });
    EXPECT_TRUE(Page()->EditAnimatedMeterOptions({vDisplays[0], vDisplays[1]}));
}

TEST_F(GPageEditOptionsTest, ParameterControlsTakeTheFirstControlsTransparency)
{
    std::vector<GUIConstant*> vControls = Make<GUIConstant>(kStdObjectTypePageConstant, 2);
    SGUIConstantDlgOptions o = vControls[1]->GetSGUIConstantDlgOptions();
    // Flips the second control, so the two are sure to differ whatever the default is.
    o.m_bTransparent = !o.m_bTransparent;
    vControls[1]->SetSGUIConstantDlgOptions(o);
    // Read before the edit, so the final comparison is with the first control's original setting.
    const bool bFirst = vControls[0]->GetSGUIConstantDlgOptions().m_bTransparent;
    // Differing transparency does not make the background mixed here, in contrast to rectangles.
    // That is why OK overwrites the second control's setting.
    OnDialog<SGUIConstantDlgOptions>([](SGUIConstantDlgOptions* r) { EXPECT_TRUE(r->m_bBackgroundValid); });
    EXPECT_TRUE(Page()->EditConstantOptions({vControls[0], vControls[1]}));
    EXPECT_EQ(vControls[1]->GetSGUIConstantDlgOptions().m_bTransparent, bFirst);
}

namespace
{
// Kept apart from the template so that a test can reach the record through one cast, whatever kind
// of object it was mixed into.
struct SEditEnds
{
    virtual ~SEditEnds() = default;
    // One entry for each time the edit was ended, holding the keep argument it was ended with.
    std::vector<bool> m_vKeeps;
};

// An object being edited in place without an editor: it records how its edit was ended.
template <class Kind> class EditRecording : public Kind, public SEditEnds
{
public:
    using Kind::Kind;
    bool IsEditActive() override { return this->m_bEditActive; }
    // Notes the call without clearing m_bEditActive, so the object goes on reporting an active
    // edit and a second ending would add a second entry.
    void DeactivateLocalEdit(bool bKeep) override { m_vKeeps.push_back(bKeep); }
};
} // namespace

TEST_F(GPageEditOptionsTest, LocalEditsEndAsEachKindWantsBeforeItsOptionsAreRead)
{
    // Places the object on the page first and then marks it as being edited, so each editor finds
    // an edit in progress.
    const auto make = [this](GUIObject* pObject)
    {
        Page()->InsertObject(pObject, 0, false);
        pObject->m_bEditActive = true;
        return pObject;
    };
    using Edit = std::function<void(const std::vector<GUIObject*>&)>;
    const struct
    {
        const char* m_pName;
        std::function<GUIObject*()> m_Make;
        Edit m_Edit;
        // What the first and second object must have recorded: {true} is one ending that keeps the
        // typing, {false} one that discards it, and {} means the editor did not end that edit.
        std::vector<bool> m_vFirst;
        std::vector<bool> m_vSecond;
    } cases[] = {
        {"texts keep their typing",
         [&] { return make(new EditRecording<GUITextEdit>(Page())); },
         [&](const auto& v) { Page()->EditTextOptions(v); },
         {true},
         {true}},
        {"annotations keep their typing",
         [&] { return make(new EditRecording<GUITextAnnotation>(Page())); },
         [&](const auto& v) { Page()->EditTextAnnotationOptions(v); },
         {true},
         {true}},
        {"tables discard their cell edits",
         [&] { return make(new EditRecording<GUITable>(Page())); },
         [&](const auto& v) { Page()->EditTableOptions(v); },
         {false},
         {false}},
        {"further parameter controls keep theirs",
         [&] { return make(new EditRecording<GUIConstant>(Page())); },
         [&](const auto& v) { Page()->EditConstantOptions(v); },
         {},
         {true}},
        {"the first picture discards its edit",
         [&] { return make(new EditRecording<GUIQuickTime>(kStdObjectTypePageQTPicture, Page())); },
         [&](const auto& v) { Page()->EditQTPictureOptions(v); },
         {false},
         {}},
        {"the first movie discards its edit",
         [&] { return make(new EditRecording<GUIQuickTime>(kStdObjectTypePageQTMovie, Page())); },
         [&](const auto& v) { Page()->EditQTMovieOptions(v); },
         {false},
         {}},
    };
    // Cancelled: the edits end all the same, and nothing else changes.
    m_bOK = false;
    // Two objects per case, because several kinds treat the first differently from the rest:
    // parameter controls end just the later edit, pictures and movies just the first.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pName);
        GUIObject* pFirst = c.m_Make();
        GUIObject* pSecond = c.m_Make();
        c.m_Edit({pFirst, pSecond});
        // The objects are known here as GUIObject, so the cast crosses over to the recording base
        // they also derive from.
        EXPECT_EQ(dynamic_cast<SEditEnds*>(pFirst)->m_vKeeps, c.m_vFirst);
        EXPECT_EQ(dynamic_cast<SEditEnds*>(pSecond)->m_vKeeps, c.m_vSecond);
        // Both objects are removed so that the next case starts without edits in progress on the
        // page.
        GStdObject::DeleteObject(Page(), pFirst->GetID());
        GStdObject::DeleteObject(Page(), pSecond->GetID());
    }
    // Ending a local edit is not an undo step in itself, and the dialogs were cancelled, so the
    // stack stays empty over all cases.
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}
