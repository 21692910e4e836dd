// The select-wavelengths dialog on the dialog host: modes, the check boxes and their scrolling, band and
// contiguous choices, choosing on the preview spectrum by click and by drag, and OK's checks.
#include "Graphs/GraphTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Base/TestRecorders.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GSelectWavelengthsDlg.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "Platform/System/GWorkspace.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"
#include "Support/Base/BaseTest.h"
#include "Support/StDialogHost.h"
#include "Support/StHelpBook.h"

#include <functional>
#include <string>

namespace
{
using H = StDialogHost;
using Steps = std::vector<H::SStep>;

// Drives the dialog through scripted steps and compares its controls, its preview graph and the
// options record with what each step should bring about. Record builds a synthetic spectrum, Run
// queues the steps and opens the dialog, and Look steps check the controls while it is up. Clicks
// and drags on the preview are played by handing mouse states first to the graph and then to the
// dialog that hosts it. The preview exists only during a run, so graph code has to sit inside a
// step, whereas the record is checked after Run returns. The record's choice can change even when
// the run ends with Cancel.
const char* kFull = "mSelectWavelengthsFullSpectrum";
const char* kEWE = "mSelectWavelengthsEwe";
const char* kTime = "mSelectWavelengthsTimeBased";
const char* kScroll = "mSelectWavelengthsScroll";
const char* kCaption = "mSelectWavelengthsCheckboxCaption";
const char* kClear = "mSelectWavelengthsClear";
const char* kContiguous = "mSelectWavelengthsContiguous";
const char* kSampleMode = "mSelectWavelengthsSampleModePopup";
const char* kEventName = "mSelectWavelengthsEventColumnName";
const char* kEventUnits = "mSelectWavelengthsEventColumnUnits";
const char* kGraph = "mSelectWavelengthsGraph";
const char* kOK = "mOKButton";

// The control names carry two digits, so Box(3) ends in Wave03 and Box(15) in Wave15; the boxes
// used run from 0 to 19. The number is a place on screen: the point behind it is the scroll
// position plus k.
std::string Box(int k)
{
    return std::string("mSelectWavelengthsWave") + (k < 10 ? "0" : "") + std::to_string(k);
}

// Looks the expected text up by its key, so that a check does not depend on the wording of the
// resource.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Point i lies at 400 + 10 i nm; the spectrum peaks at point 7; the last two points are outside the
// calibration range.
SSelectWavelengthsDialogOptions Record(std::size_t nPoints, EUserCollectMode eMode)
{
    SSelectWavelengthsDialogOptions record;
    std::vector<double> vX;
    std::vector<double> vY;
    for (std::size_t i = 0; i < nPoints; ++i)
    {
        const double w = 400.0 + 10.0 * static_cast<double>(i);
        vX.push_back(w);
        // A tent with its top of 1.0 at point 7, falling by 0.05 for each point: point 1 has 0.70
        // and point 9 has 0.90. The single maximum makes it certain which point a reduction to the
        // largest value has to pick.
        vY.push_back(1.0 - 0.05 * std::abs(static_cast<double>(i) - 7.0));
        // The cast drops the decimals, giving labels such as "400 nm".
        record.m_vRowLabels.push_back(std::to_wstring(static_cast<int>(w)) + L" nm");
        // Written as a sum because nPoints - 2 would wrap round for fewer than two points. With 12
        // points, 0 to 9 are in range and 10 and 11 are not.
        record.m_vInRange.push_back(i + 2 < nPoints);
    }
    // The first column holds the wavelengths and the second the values; the options in
    // m_vPreviewColumnOptions follow the same order.
    record.m_vvPreviewData = {vX, vY};
    record.m_vWavelengths = vX;
    // Labels, range flags, wavelengths and choice are parallel, with one entry for each point.
    record.m_vSelected.assign(nPoints, false);
    SManualColumnMultiDlgOptions xOptions = GColumn::GetDefaultManualColumnMultiDlgOptions();
    xOptions.m_Definition.m_sName = L"Wavelength";
    SManualColumnMultiDlgOptions yOptions = GColumn::GetDefaultManualColumnMultiDlgOptions();
    yOptions.m_Definition.m_sName = L"Absorbance";
    // The short name is the one the dialog puts into the titles of its mode radios.
    yOptions.m_Definition.m_sShortName = L"Abs";
    record.m_vPreviewColumnOptions = {xOptions, yOptions};
    record.m_eCollectMode = eMode;
    record.m_sEventColumnName = L"Concentration";
    record.m_sEventColumnShortName = L"Conc";
    record.m_sEventColumnUnits = L"mol/L";
    record.m_sSourceDescription = L"Spectrometer 1";
    return record;
}

// Turns the flags into ascending indices, so that a comparison does not depend on the order in
// which points were clicked.
std::vector<std::size_t> Chosen(const std::vector<bool>& vBits)
{
    std::vector<std::size_t> vChosen;
    for (std::size_t i = 0; i < vBits.size(); ++i)
        if (vBits[i])
            vChosen.push_back(i);
    return vChosen;
}

// Adds the dialog host and an alert recorder to the graph fixture, whose context and brain the
// preview needs. Both are new for each test, so the counts of alerts and refused OKs start afresh.
class GSelectWavelengthsDlgTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // The control kinds have to be known to the host before a test opens the dialog.
        for (const char* pRadio : {kFull, kEWE, kTime})
            m_Host.SetKind(pRadio, EControlKind::kRadioButton);
        for (int k = 0; k < 20; ++k)
            m_Host.SetKind(Box(k), EControlKind::kCheckBox);
        m_Host.SetKind(kContiguous, EControlKind::kCheckBox);
        m_Host.SetKind(kClear, EControlKind::kPushButton);
        m_Host.SetKind(kCaption, EControlKind::kLabel);
    }

    // Queues the steps and then opens the dialog, returning true if it was accepted and false if
    // it was cancelled. A script needs a step that ends the dialog; a refused OK does not, which
    // is why such scripts go on to Cancel or to a second OK.
    bool Run(SSelectWavelengthsDialogOptions* pRecord, Steps vSteps)
    {
        m_Host.Script(std::move(vSteps));
        return GDialogs::OSSelectWavelengthsDialog(pRecord);
    }
    // A step that just looks at the controls. States that change during a run have to be checked
    // this way, as after the run only the last one is left.
    static H::SStep Look(std::function<void(GHeadlessControlStore&)> look) { return H::Call(std::move(look)); }
    static bool Enabled(GHeadlessControlStore& c, const std::string& s) { return c.Control(s)->IsEnabled(); }
    static bool Shown(GHeadlessControlStore& c, const std::string& s) { return !c.Control(s)->m_bHidden; }
    static bool On(GHeadlessControlStore& c, const std::string& s)
    {
        return c.Control(s)->State() == GControlPeer::kStateOn;
    }
    // Sets only the scroller's value. A click on kScroll follows it in the script, as a user's
    // scrolling would be reported to the dialog.
    static H::SStep ScrollTo(int nPosition)
    {
        return H::Call([nPosition](GHeadlessControlStore& c) { c.Control(kScroll)->SetScrollValue(nPosition); });
    }
    // Finds the first 2D graph among the brain's temporary objects. It gives null when there is
    // none, as before and after a run, so callers check the pointer.
    GUIGraph2D* Preview()
    {
        for (GStdObject* p : Brain()->GetTemporaryObjects()->GetChildPtrList())
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(p))
                return pGraph;
        return nullptr;
    }
    // The preview laid out as the window shows it, so that page and data points convert.
    GUIGraph2D* LaidOutPreview()
    {
        GUIGraph2D* pGraph = Preview();
        if (pGraph != nullptr)
            pGraph->ResizeElementAreas(Context());
        return pGraph;
    }
    // Describes a single click with button 1 at a point in logical coordinates. The area key is
    // worked out from the point, and a point outside the data area gets the key of whatever
    // element lies on top there.
    static SXMouseState Mouse(GUIGraph2D* pGraph, const SRealPoint& point, bool bDown)
    {
        SXMouseState state;
        state.m_Point = point;
        // The points the tests use lie in the data area, whatever else the map lays over it.
        state.m_sAreaKey = pGraph->GetAreaRect(kGXE_Graph2DDataArea).IsInside(point)
                               ? cppstring(kGXE_Graph2DDataArea)
                               : pGraph->XGetHighestElementAreaKeyAtPoint(point);
        state.m_nClickCount = 1;
        state.m_nButton = 1;
        state.m_bButtonDown = bDown;
        return state;
    }
    // A press and release at the data point, as the page hands it to the graph and then to its dialog.
    H::SStep ClickAt(double x, double y)
    {
        // The values are captured by copy because the step runs long after ClickAt has returned.
        // The graph is looked up inside the step, since no preview exists while the script is
        // being put together.
        return H::Call(
            [this, x, y](GHeadlessControlStore&)
            {
                GUIGraph2D* pGraph = LaidOutPreview();
                // A failed ASSERT leaves just this lambda; the script then goes on with its next
                // step.
                ASSERT_NE(pGraph, nullptr);
                // Tests think in wavelength and value, mouse states in page points, so the
                // position is converted with the axes as they are now laid out.
                const SRealPoint at = pGraph->XConvertDataToLogicalPoint(SRealPoint{x, y}, false);
                // The graph handles each event before the dialog sees it, so the dialog finds the
                // graph's state already up to date.
                pGraph->XMouseDown(Mouse(pGraph, at, true));
                pGraph->m_pHostDialog->HandleHostedPageElementMouseEventAfter(Mouse(pGraph, at, true), pGraph);
                pGraph->XMouseUp(Mouse(pGraph, at, false), at, at);
                pGraph->m_pHostDialog->HandleHostedPageElementMouseEventAfter(Mouse(pGraph, at, false), pGraph);
            });
    }
    // A drag across the data area from one wavelength to another, released at the second.
    H::SStep DragAcross(double x1, double x2, double y)
    {
        return H::Call(
            [this, x1, x2, y](GHeadlessControlStore&)
            {
                // As in ClickAt, the preview has to be fetched and laid out during the run.
                GUIGraph2D* pGraph = LaidOutPreview();
                ASSERT_NE(pGraph, nullptr);
                const SRealPoint a = pGraph->XConvertDataToLogicalPoint(SRealPoint{x1, y}, false);
                const SRealPoint b = pGraph->XConvertDataToLogicalPoint(SRealPoint{x2, y}, false);
                // The drag passes through a halfway point at the same height, so that the graph
                // sees movement between press and release.
                const SRealPoint mid{(a.x + b.x) / 2, a.y};
                pGraph->XMouseDown(Mouse(pGraph, a, true));
                SXMouseState move = Mouse(pGraph, mid, false);
                // Mouse fills in button 1, which the move events do not carry here.
                move.m_nButton = 0;
                // The arguments after the state are the new point and the one before it. The last
                // is true for the first move and false for the next.
                pGraph->XMouseMoveWhileDown(move, mid, a, true);
                move = Mouse(pGraph, b, false);
                move.m_nButton = 0;
                pGraph->XMouseMoveWhileDown(move, b, mid, false);
                pGraph->XMouseUp(Mouse(pGraph, b, false), b, b);
                // Only the release is passed on to the dialog, and by then the range must stand on
                // the graph. Without this check a drag that selected nothing would show up later
                // as a puzzling wrong choice.
                ASSERT_TRUE(pGraph->m_bHasSelection) << "the drag selects a range on the graph";
                pGraph->m_pHostDialog->HandleHostedPageElementMouseEventAfter(Mouse(pGraph, b, false), pGraph);
            });
    }

    StDialogHost m_Host;
    StAlertRecorder m_Alerts;
};

// ---- Opening

struct SOpening
{
    // The mode the record holds when the dialog opens.
    EUserCollectMode eMode;
    const char* pRadioOn; // null: none
    bool bOKEnabled;
    // Covers the graph and its zoom button, which are enabled together.
    bool bGraphEnabled;
    // Covers the event column's name field and its symbol button.
    bool bEventColumnEnabled;
};

// Runs the opening test once for each row of the table below.
class GSelectWavelengthsOpeningTest : public GSelectWavelengthsDlgTest, public testing::WithParamInterface<SOpening>
{
};

TEST_P(GSelectWavelengthsOpeningTest, TheRecordsModeSetsTheRadiosAndWhatTheyEnable)
{
    const SOpening& c = GetParam();
    SSelectWavelengthsDialogOptions record = Record(12, c.eMode);
    // One point is chosen in every case, so a disabled OK is due to the mode and not to an empty
    // choice.
    record.m_vSelected[3] = true;
    EXPECT_FALSE(Run(&record, {Look(
                                   [&c](GHeadlessControlStore& s)
                                   {
                                       // The two sides are compared as pointers, not as text. The
                                       // table therefore has to use the constants kFull, kEWE and
                                       // kTime; a null pointer matches none of them.
                                       for (const char* pRadio : {kFull, kEWE, kTime})
                                           EXPECT_EQ(On(s, pRadio), c.pRadioOn == pRadio) << pRadio;
                                       EXPECT_EQ(Enabled(s, kOK), c.bOKEnabled);
                                       // Clear goes by whether a mode is set, so it is enabled for
                                       // the full spectrum too, where the graph is not.
                                       EXPECT_EQ(Enabled(s, kClear), c.pRadioOn != nullptr);
                                       EXPECT_EQ(Enabled(s, kGraph), c.bGraphEnabled);
                                       EXPECT_EQ(Enabled(s, "mSelectWavelengthsZoomGraphInBt"), c.bGraphEnabled);
                                       EXPECT_EQ(Enabled(s, kEventName), c.bEventColumnEnabled);
                                       EXPECT_EQ(Enabled(s, "mIDC_GENERIC_INSERT_SYMBOL3"), c.bEventColumnEnabled);
                                   }),
                               H::Cancel()}));
}

// The last two modes have no radio of their own. They open with none on and with OK disabled until
// the user picks a mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, GSelectWavelengthsOpeningTest,
    testing::Values(SOpening{kUserCollectModeTimeBased, kTime, true, true, false},
                    SOpening{kUserCollectModeEventsWithEntry, kEWE, true, true, true},
                    SOpening{kUserCollectModeFullSpectrum, kFull, true, false, false},
                    SOpening{kUserCollectModeSelectedEvents, nullptr, false, false, false},
                    SOpening{kUserCollectModeDigitalEvents, nullptr, false, false, false}));

TEST_F(GSelectWavelengthsDlgTest, TitlesNameTheSourceTheYColumnAndTheEventColumn)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    Run(&record, {Look(
                      [](GHeadlessControlStore& s)
                      {
                          EXPECT_EQ(s.m_sTitle, L"Collection Mode and Wavelengths: Spectrometer 1");
                          // The Y column appears by its short name, while the event column appears
                          // by its full name: "Concentration" and not "Conc".
                          EXPECT_EQ(s.Control(kFull)->m_sText, L"Full spectrum (Abs against wavelength)");
                          EXPECT_EQ(s.Control(kEWE)->m_sText, L"Abs against Concentration (events with entry)");
                          EXPECT_EQ(s.Control(kTime)->m_sText, L"Abs against time");
                          EXPECT_EQ(s.Control(kEventUnits)->m_sText, L"mol/L");
                          EXPECT_EQ(s.Control(kSampleMode)->m_vItems.at(1).m_sTitle, L"Band of 10 nm");
                      }),
                  H::Type(kEventName, L"Volume"),
                  Look([](GHeadlessControlStore& s)
                       { EXPECT_EQ(s.Control(kEWE)->m_sText, L"Abs against Volume (events with entry)"); }),
                  H::Cancel()});
}

// ---- The check boxes

TEST_F(GSelectWavelengthsDlgTest, WithFewerPointsThanBoxesOnlyThoseBoxesShowAndOutOfRangeOnesAreDisabled)
{
    // With six points, 0 to 3 are in range and 4 and 5 are not, so box 4 is the first disabled
    // one.
    SSelectWavelengthsDialogOptions record = Record(6, kUserCollectModeTimeBased);
    Run(&record, {Look(
                      [](GHeadlessControlStore& s)
                      {
                          for (int k = 0; k < 20; ++k)
                              EXPECT_EQ(Shown(s, Box(k)), k < 6) << k;
                          EXPECT_EQ(s.Control(Box(0))->m_sText, L"400 nm");
                          EXPECT_TRUE(Enabled(s, Box(3)));
                          EXPECT_FALSE(Enabled(s, Box(4))) << "outside the calibration range";
                          EXPECT_FALSE(Enabled(s, kOK)) << "nothing chosen";
                      }),
                  H::Click(Box(4)), H::Cancel()});
    EXPECT_TRUE(Chosen(record.m_vSelected).empty()) << "a point outside the range cannot be chosen";
}

TEST_F(GSelectWavelengthsDlgTest, BoxesToggleTheirPointsScrollAndStartAtTheLowestChoice)
{
    SSelectWavelengthsDialogOptions record = Record(30, kUserCollectModeTimeBased);
    // The choice lies beyond the first twenty boxes, so the dialog has to scroll to show it.
    record.m_vSelected[25] = true;
    EXPECT_TRUE(Run(&record,
                    {Look(
                         [](GHeadlessControlStore& s)
                         {
                             // At most points - 20, so that the last page is full.
                             EXPECT_EQ(s.Control(kScroll)->ScrollValue(), 10);
                             EXPECT_EQ(s.Control(Box(0))->m_sText, L"500 nm");
                             // Point 25 at scroll position 10 is in box 25 - 10 = 15, and box 0
                             // shows point 10, which is 500 nm.
                             EXPECT_TRUE(On(s, Box(15)));
                             EXPECT_EQ(s.Control(kCaption)->m_sText, L"Wavelengths chosen: 1");
                         }),
                     ScrollTo(0), H::Click(kScroll), H::Click(Box(3)), H::Click(Box(4)), H::Click(Box(3)),
                     Look(
                         [this](GHeadlessControlStore& s)
                         {
                             // Back at position 0 a box and its point have the same number. Box 3
                             // was clicked twice and is off again, box 4 once.
                             EXPECT_EQ(s.Control(Box(0))->m_sText, L"400 nm");
                             EXPECT_TRUE(On(s, Box(4)));
                             EXPECT_FALSE(On(s, Box(3)));
                             // The caption counts the whole choice: point 4 and also point 25,
                             // which is now out of view.
                             EXPECT_EQ(s.Control(kCaption)->m_sText, L"Wavelengths chosen: 2");
                             ASSERT_NE(Preview(), nullptr);
                             // The marks on the graph follow the boxes while the dialog is still
                             // up, not just on OK.
                             EXPECT_EQ(Chosen(Preview()->m_vPointMarks), (std::vector<std::size_t>{4, 25}))
                                 << "the graph marks the choice";
                         }),
                     H::OK()}));
    // Point 25 survives the scrolling and the clicks on other boxes.
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{4, 25}));
    EXPECT_EQ(Brain()->GetTemporaryObjects()->GetNumChildren(), 0u) << "the preview goes after the run";
}

TEST_F(GSelectWavelengthsDlgTest, ClearChoosesNothingAndDisablesOKAndClear)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    // Two choices to begin with, so that both OK and Clear have something to lose.
    record.m_vSelected[2] = record.m_vSelected[5] = true;
    Run(&record, {H::Click(kClear), Look(
                                        [](GHeadlessControlStore& s)
                                        {
                                            EXPECT_FALSE(Enabled(s, kOK));
                                            EXPECT_FALSE(Enabled(s, kClear));
                                            // The first OK after this is refused, so the script
                                            // needs Cancel to come to an end.
                                            EXPECT_EQ(s.Control(kCaption)->m_sText, L"Wavelengths chosen: 0");
                                        }),
                  H::OK(), H::Cancel()});
    // The run was cancelled, and still points 2 and 5 do not come back: clearing reaches the
    // record's choice without waiting for OK.
    EXPECT_TRUE(Chosen(record.m_vSelected).empty());
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
}

// ---- Bands and the full spectrum

TEST_F(GSelectWavelengthsDlgTest, InBandModeASecondWavelengthReplacesTheFirst)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    record.m_vSelected[2] = true;
    record.m_nSampleMode = GSelectWavelengthsDlg::kSampleModeBand;
    // The first click moves the choice from point 2 to point 5. The second hits the same box,
    // which outside band mode would clear it and leave OK with nothing to accept.
    EXPECT_TRUE(Run(&record, {Look([](GHeadlessControlStore& s) { EXPECT_FALSE(Enabled(s, kContiguous)); }),
                              // The boxes start at the choice: box 3 is point 5.
                              H::Click(Box(3)), H::Click(Box(3)), H::OK()}));
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{5})) << "a band box sets, never toggles";
}

TEST_F(GSelectWavelengthsDlgTest, SwitchingToBandWithThreeChosenLeavesOnlyTheLargestValue)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    // None of these is the peak. Their values are 0.70, 0.85 and 0.90.
    record.m_vSelected[1] = record.m_vSelected[4] = record.m_vSelected[9] = true;
    EXPECT_TRUE(Run(&record, {H::Select(kSampleMode, 1), H::OK()}));
    // The one kept is the largest value of the whole spectrum, point 7 with 1.0, and not the
    // largest among those chosen, which would be point 9.
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{7}));
    EXPECT_EQ(record.m_nSampleMode, 1);

    // With exactly one chosen the choice stays.
    record.m_nSampleMode = 0;
    // The record still holds point 7 and band mode from the first run. Both are put back so that
    // the switch to band happens again, this time with one point chosen.
    std::fill(record.m_vSelected.begin(), record.m_vSelected.end(), false);
    record.m_vSelected[2] = true;
    EXPECT_TRUE(Run(&record, {H::Select(kSampleMode, 1), H::OK()}));
    // Point 2 has 0.75 and is not the peak, so keeping it shows that no reduction took place.
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{2}));
}

TEST_F(GSelectWavelengthsDlgTest, FullSpectrumReducesTheChoiceToTheLargestValueAndDisablesBoxesAndGraph)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    // Two points, neither of them the peak, so the reduction to point 7 can be seen in the record.
    record.m_vSelected[1] = record.m_vSelected[3] = true;
    EXPECT_TRUE(Run(&record,
                    {H::Click(kFull), Look(
                                          [](GHeadlessControlStore& s)
                                          {
                                              EXPECT_FALSE(Enabled(s, Box(7)));
                                              // The box shows no choice in this mode, although the
                                              // record ends up with a point chosen.
                                              EXPECT_FALSE(On(s, Box(7)));
                                              EXPECT_FALSE(Enabled(s, kGraph));
                                              EXPECT_FALSE(Enabled(s, kSampleMode));
                                              // The caption names the mode here in place of a
                                              // number of wavelengths.
                                              EXPECT_EQ(s.Control(kCaption)->m_sText,
                                                        Text(L"IDSX_SPECTROMETER_FULL_SPECTRUM"));
                                              EXPECT_TRUE(Enabled(s, kOK));
                                          }),
                     ClickAt(400, 0.9), H::OK()}));
    EXPECT_EQ(record.m_eCollectMode, kUserCollectModeFullSpectrum);
    // The click was at 400 nm, which is point 0. Had the graph taken it, the choice would not be
    // point 7 alone.
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{7})) << "the graph takes no click";
}

TEST_F(GSelectWavelengthsDlgTest, ModeRadiosWriteTheirModeOnOK)
{
    for (const auto& [pRadio, eMode] : {std::pair{kEWE, kUserCollectModeEventsWithEntry},
                                        std::pair{kTime, kUserCollectModeTimeBased}})
    {
        // Starts from a mode without a radio, so that the written mode can only come from the
        // click.
        SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeSelectedEvents);
        record.m_vSelected[3] = true;
        // OK is disabled in the starting mode, so the run also shows that picking a radio makes it
        // usable.
        EXPECT_TRUE(Run(&record, {H::Click(pRadio), H::Type(kEventUnits, L"mL"), H::OK()})) << pRadio;
        EXPECT_EQ(record.m_eCollectMode, eMode);
        // The units are written back in both modes, also for time-based collection, where the
        // event name field is disabled.
        EXPECT_EQ(record.m_sEventColumnUnits, L"mL");
    }
}

// ---- OK's checks

TEST_F(GSelectWavelengthsDlgTest, ContiguousRunsCountOnce)
{
    std::vector<bool> vBits(12, false);
    for (std::size_t i : {3, 4, 5, 9})
        vBits[i] = true;
    // Points 3, 4 and 5 form one run and 9 another, which makes two; without the contiguous option
    // the same flags count as four.
    EXPECT_EQ(GSelectWavelengthsDlg::CountChoices(vBits, true), 2u);
    EXPECT_EQ(GSelectWavelengthsDlg::CountChoices(vBits, false), 4u);
    // A run that reaches the last point is counted too, and just once. No points at all give 0 in
    // the next check.
    EXPECT_EQ(GSelectWavelengthsDlg::CountChoices(std::vector<bool>(5, true), true), 1u);
    EXPECT_EQ(GSelectWavelengthsDlg::CountChoices(std::vector<bool>(5, false), true), 0u);
}

struct SMaximum
{
    // Number of points the test chooses, all with a gap between them.
    std::size_t nChosen;
    // Whether runs are counted in place of points, which also changes the wording of the refusal.
    bool bContiguous;
    const wchar_t* pMaximum; // the tunable's text; null: the coded default
    const wchar_t* pRefusal; // null: accepted
};

// Runs the maximum test once for each row of the Counts table.
class GSelectWavelengthsMaximumTest : public GSelectWavelengthsDlgTest, public testing::WithParamInterface<SMaximum>
{
};

TEST_P(GSelectWavelengthsMaximumTest, MoreChoicesThanTheTunableMaximumAreRefused)
{
    const SMaximum& c = GetParam();
    // Puts the tunable's text in place, or none at all for the coded default. It is declared ahead
    // of the run so that it holds when OK makes its check.
    StResourceText maximum(L"IDSX_SPECTROMETER_MAX_WAVELENGTHS_NO_WARNING",
                           c.pMaximum != nullptr ? std::optional<cppstring>(c.pMaximum) : std::nullopt);
    SSelectWavelengthsDialogOptions record = Record(30, kUserCollectModeTimeBased);
    // Every other point, so that contiguous mode counts each one.
    for (std::size_t i = 0; i < c.nChosen; ++i)
        record.m_vSelected[2 * i] = true;
    // With gaps between the points there are as many runs as points, so the limit is met in the
    // same way with and without this flag.
    record.m_bContiguous = c.bContiguous;
    // If OK is accepted the dialog is over and Cancel is not needed; if it is refused, Cancel ends
    // the run and the result is false.
    const bool bOK = Run(&record, {H::OK(), H::Cancel()});
    EXPECT_EQ(bOK, c.pRefusal == nullptr);
    if (c.pRefusal != nullptr)
    {
        ASSERT_EQ(m_Alerts.Texts().size(), 1u);
        EXPECT_EQ(m_Alerts.Texts()[0], c.pRefusal);
        EXPECT_EQ(Chosen(record.m_vSelected).size(), c.nChosen) << "the choice is kept";
    }
    else
        EXPECT_TRUE(m_Alerts.Texts().empty());
}

// The rows lie on both sides of the limit: 11 passes and 12 does not with the default, 3 passes
// and 4 does not with the text "3". The contiguous row differs only in speaking of ranges.
INSTANTIATE_TEST_SUITE_P(
    Counts, GSelectWavelengthsMaximumTest,
    testing::Values(SMaximum{11, false, nullptr, nullptr},
                    SMaximum{12, false, nullptr, L"12 wavelengths are chosen. Choose at most 11."},
                    SMaximum{12, true, nullptr, L"12 ranges of wavelengths are chosen. Choose at most 11."},
                    SMaximum{3, false, L"3", nullptr},
                    SMaximum{4, false, L"3", L"4 wavelengths are chosen. Choose at most 3."}));

TEST_F(GSelectWavelengthsDlgTest, ContiguousBoxCountsRunsOnOK)
{
    SSelectWavelengthsDialogOptions record = Record(30, kUserCollectModeTimeBased);
    // Points 0 to 13 are fourteen choices, more than the default maximum of 11, yet a single run.
    for (std::size_t i = 0; i < 14; ++i)
        record.m_vSelected[i] = true;
    // Fourteen points refused alone; one run once the box is on, and the box keeps its value through the
    // refreshes that follow.
    EXPECT_TRUE(Run(&record, {H::OK(), H::Click(kContiguous), H::Click(Box(19)),
                              Look([](GHeadlessControlStore& s) { EXPECT_TRUE(On(s, kContiguous)); }), H::OK()}));
    // Only the first OK was refused. At the second there are two runs, points 0 to 13 and point
    // 19, well within the maximum.
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    EXPECT_TRUE(record.m_bContiguous);
    // The fourteen points and the one added with box 19. The refusal did not drop any of them.
    EXPECT_EQ(Chosen(record.m_vSelected).size(), 15u);
}

TEST_F(GSelectWavelengthsDlgTest, EventsWithEntryNeedAnEventColumnName)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeEventsWithEntry);
    record.m_vSelected[3] = true;
    // The units are typed after the name, so the name field was not the last one used when OK is
    // refused. Finding the focus there shows that the refusal put it there.
    EXPECT_TRUE(Run(&record, {H::Type(kEventName, L""), H::Type(kEventUnits, L"mL"), H::OK(),
                              Look(
                                  [](GHeadlessControlStore& s)
                                  {
                                      EXPECT_EQ(s.m_pFirstResponder, s.Control(kEventName))
                                          << "the name field has the focus";
                                  }),
                              H::Type(kEventName, L"Volume"), H::OK()}));
    EXPECT_EQ(m_Host.m_nRefusedOKs, 1);
    ASSERT_EQ(m_Alerts.Texts().size(), 1u);
    EXPECT_EQ(m_Alerts.Texts()[0], Text(L"IDSX_SELECT_WAVELENGTHS_EVENT_COLUMN_NAME_EMPTY"));
    // The dialog stayed open after the refusal and the second OK took the corrected name.
    EXPECT_EQ(record.m_sEventColumnName, L"Volume");
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{3}));
}

// ---- Choosing on the graph

TEST_F(GSelectWavelengthsDlgTest, AClickChoosesTheNearestWavelengthAndScrollsToIt)
{
    SSelectWavelengthsDialogOptions record = Record(30, kUserCollectModeTimeBased);
    // 653 nm is nearest to 650 nm, which is point 25. The curve is at 0.1 there and the click at
    // 0.5, so the wavelength decides and not the distance to the curve.
    EXPECT_TRUE(Run(&record, {ClickAt(653, 0.5), Look(
                                                     [](GHeadlessControlStore& s)
                                                     {
                                                         // Scrolling to point 25 stops at 10, the last full
                                                         // page of 30 points, which puts it in box 15.
                                                         EXPECT_EQ(s.Control(kScroll)->ScrollValue(), 10);
                                                         EXPECT_TRUE(On(s, Box(15)));
                                                     }),
                              H::OK()}));
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{25}));
}

TEST_F(GSelectWavelengthsDlgTest, AClickOutsideTheAxisRangesChoosesNothingAndDoesNotScroll)
{
    SSelectWavelengthsDialogOptions record = Record(30, kUserCollectModeTimeBased);
    Run(&record, {H::Call(
                      [this](GHeadlessControlStore&)
                      {
                          // The base range has to be read from the laid-out graph, since the axis
                          // need not end at the last wavelength.
                          GUIGraph2D* pGraph = LaidOutPreview();
                          ASSERT_NE(pGraph, nullptr);
                          // Beyond the right end of the base axis, at a height within the left axis.
                          const double fX = std::max(pGraph->m_fBaseMin, pGraph->m_fBaseMax) + 50;
                          const SRealPoint at = pGraph->XConvertDataToLogicalPoint(SRealPoint{fX, 0.5}, false);
                          // The release goes straight to the dialog without passing through the
                          // graph, so it is the dialog's own range check that is tested.
                          pGraph->m_pHostDialog->HandleHostedPageElementMouseEventAfter(
                              Mouse(pGraph, at, false), pGraph);
                      }),
                  Look([](GHeadlessControlStore& s) { EXPECT_EQ(s.Control(kScroll)->ScrollValue(), 0); }),
                  H::Cancel()});
    EXPECT_TRUE(Chosen(record.m_vSelected).empty());
}

TEST_F(GSelectWavelengthsDlgTest, ADragChoosesEverySelectablePointInItsRangeButInBandModeOnlyTheNearest)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    // Between 445 and 487 nm lie 450, 460, 470 and 480 nm, points 5 to 8. Neither end falls on a
    // point, so the result does not hang on rounding.
    EXPECT_TRUE(Run(&record, {DragAcross(445, 487, 0.9), H::OK()}));
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{5, 6, 7, 8}));

    // The range runs into the points outside the calibration range, which stay unchosen.
    SSelectWavelengthsDialogOptions wide = Record(12, kUserCollectModeTimeBased);
    // The range covers 480, 490 and 500 nm. The last is point 10, and of 12 points only 0 to 9 are
    // in range.
    EXPECT_TRUE(Run(&wide, {DragAcross(475, 505, 0.9), H::OK()}));
    EXPECT_EQ(Chosen(wide.m_vSelected), (std::vector<std::size_t>{8, 9}));

    SSelectWavelengthsDialogOptions band = Record(12, kUserCollectModeTimeBased);
    band.m_vSelected[1] = true;
    band.m_nSampleMode = GSelectWavelengthsDlg::kSampleModeBand;
    // At 487 nm the nearest point is 490 nm, 3 nm away, against 7 nm to 480 nm. It lies outside
    // the dragged range, which shows that the release counts here and not the range; it also
    // replaces point 1.
    EXPECT_TRUE(Run(&band, {DragAcross(445, 487, 0.9), H::OK()}));
    EXPECT_EQ(Chosen(band.m_vSelected), (std::vector<std::size_t>{9})) << "nearest to the release at 487 nm";
}
TEST_F(GSelectWavelengthsDlgTest, ThePreviewDrawsAMarkAtEveryChosenPoint)
{
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    const SColor black = GXColor::GetStandardColor(kColorBlack);
    // Black shapes the plot draws, other than lines, and where they sit in page units.
    const auto Marks = [this, black](GUIGraph2D* pGraph)
    {
        // The recorder adds up what is drawn, so it is emptied first and each call sees one
        // drawing only.
        m_pTarget->GetRecorder()->Clear();
        pGraph->XDrawPlotData(Context());
        std::vector<SRealPoint> vCentres;
        for (const SXRecordedPrimitive& p : m_pTarget->GetRecorder()->GetPrimitives())
            if (p.m_eKind != EXRecordedKind::kPolyline && p.m_LineColor == black && !p.m_vPoints.empty())
            {
                // The box around a shape's points is built up from its first point; its middle is
                // taken as the position of the mark, whatever form the mark has.
                SRealPoint lo = p.m_vPoints.front();
                SRealPoint hi = lo;
                for (const SRealPoint& q : p.m_vPoints)
                {
                    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
                    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
                }
                // Recorded points are divided by 72 to compare them with the page units that
                // XConvertDataToLogicalPoint returns.
                vCentres.push_back({(lo.x + hi.x) / 2 / 72, (lo.y + hi.y) / 2 / 72});
            }
        return vCentres;
    };
    // Nothing is chosen at the start, so the boxes are not scrolled and boxes 2 and 5 are points 2
    // and 5.
    Run(&record, {H::Click(Box(2)), H::Click(Box(5)),
                  H::Call(
                      [&](GHeadlessControlStore&)
                      {
                          GUIGraph2D* pGraph = LaidOutPreview();
                          ASSERT_NE(pGraph, nullptr);
                          const std::vector<SRealPoint> vWith = Marks(pGraph);
                          // The marks are kept and put back after the second drawing, so the rest
                          // of the run finds the preview as it was.
                          const std::vector<bool> vKept = pGraph->m_vPointMarks;
                          pGraph->m_vPointMarks.clear();
                          const std::size_t nWithout = Marks(pGraph).size();
                          pGraph->m_vPointMarks = vKept;
                          // The plot may draw other black shapes as well. They occur in both
                          // drawings, so the difference is the number of marks alone.
                          ASSERT_EQ(vWith.size(), nWithout + 2);
                          for (std::size_t i : {2u, 5u})
                          {
                              // The place expected for a mark comes from the record's own data,
                              // for point 2 from 420 nm and 0.75.
                              const SRealPoint at = pGraph->XConvertDataToLogicalPoint(
                                  SRealPoint{record.m_vWavelengths[i], record.m_vvPreviewData[1][i]}, false);
                              const bool bFound = std::any_of(vWith.begin(), vWith.end(),
                                                              [&](const SRealPoint& c)
                                                              {
                                                                  // The tolerance is in page units; 0.02 is about 1.4
                                                                  // in the units of the recorder.
                                                                  return std::abs(c.x - at.x) < 0.02 &&
                                                                         std::abs(c.y - at.y) < 0.02;
                                                              });
                              EXPECT_TRUE(bFound) << "a mark on point " << i;
                          }
                      }),
                  H::Cancel()});
}
TEST_F(GSelectWavelengthsDlgTest, HelpShowsTheSpectrometerCollectionPage)
{
    // Has to live until the run is over, as the help page is looked up during it.
    const StHelpBook book;
    std::vector<std::string> vOpened;
    // The handler only notes the address and reports success, so the test opens nothing on the
    // desktop.
    GWorkspace::SetOpenHandler(
        [&vOpened](const std::string& sURI, std::string*)
        {
            vOpened.push_back(sURI);
            return true;
        });
    SSelectWavelengthsDialogOptions record = Record(12, kUserCollectModeTimeBased);
    // Help leaves the dialog open, so a Cancel has to follow.
    Run(&record, {H::Help(), H::Cancel()});
    // The handler refers to the local vOpened and must not outlive it. It is removed before the
    // ASSERT, which could otherwise leave the test with the handler still set.
    GWorkspace::SetOpenHandler(nullptr);
    ASSERT_EQ(vOpened.size(), 1u);
    // Looks for the page's file name only, since the rest of the address depends on where the help
    // book lies.
    EXPECT_NE(vOpened[0].find("SpectrometerDataCollection.html"), std::string::npos) << vOpened[0];
}
} // namespace
