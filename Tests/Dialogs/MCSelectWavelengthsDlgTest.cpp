// The wavelength dialog in its real window (under Xvfb): the spectrum's preview in its area, a click on it
// choosing the nearest wavelength, the 20 rows reaching the dialog as their row whatever the scroll
// position, the event column's insert-symbol pop-ups, and the preview gone once after the run.
#include "Graphs/GraphTestSupport.h"

#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GSelectWavelengthsDlg.h"
#include "Graphs/GPreviewGraphs.h"
#include "Objects/GTemporaryObjects.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCSelectWavelengthsDlg.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include "Dialogs/DialogWindowShot.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Runs the wavelength dialog two ways: through GDialogs::OSSelectWavelengthsDialog(), whose modal
// run blocks, so the clicks are queued before the call, and through Open(), which builds the
// controller so that a test can call it directly. Record() makes the spectrum for both ways, and
// Chosen() turns the flags the dialog writes back into indices. The preview graph lives among the
// brain's temporary objects, not in the dialog, so the tests count or look up those objects to
// learn whether it is gone.
constexpr uint32_t kWhite = 0xFFFFFF;

// Pads to two digits to match the outlet names: 3 gives mSelectWavelengthsWave03 and 19 gives
// mSelectWavelengthsWave19.
std::string Box(int k)
{
    return std::string("mSelectWavelengthsWave") + (k < 10 ? "0" : "") + std::to_string(k);
}

// Point i lies at 400 + 10 i nm; the spectrum peaks at point 7.
SSelectWavelengthsDialogOptions Record(std::size_t nPoints)
{
    SSelectWavelengthsDialogOptions record;
    std::vector<double> vX;
    std::vector<double> vY;
    for (std::size_t i = 0; i < nPoints; ++i)
    {
        const double w = 400.0 + 10.0 * static_cast<double>(i);
        vX.push_back(w);
        // Falls by 0.02 for each point away from the peak: 1.0 at point 7 and 0.64 at point 25,
        // which is 18 points off.
        vY.push_back(1.0 - 0.02 * std::abs(static_cast<double>(i) - 7.0));
        record.m_vRowLabels.push_back(std::to_wstring(static_cast<int>(w)) + L" nm");
        record.m_vInRange.push_back(true);
    }
    record.m_vvPreviewData = {vX, vY};
    record.m_vWavelengths = vX;
    // Nothing starts selected, so whatever Chosen() finds after a run was chosen in the dialog.
    record.m_vSelected.assign(nPoints, false);
    SManualColumnMultiDlgOptions xOptions = GColumn::GetDefaultManualColumnMultiDlgOptions();
    xOptions.m_Definition.m_sName = L"Wavelength";
    SManualColumnMultiDlgOptions yOptions = GColumn::GetDefaultManualColumnMultiDlgOptions();
    yOptions.m_Definition.m_sName = L"Absorbance";
    // In the order of the data columns above, wavelength first and absorbance second.
    record.m_vPreviewColumnOptions = {xOptions, yOptions};
    record.m_eCollectMode = kUserCollectModeTimeBased;
    record.m_sEventColumnName = L"Concentration";
    record.m_sEventColumnShortName = L"Conc";
    record.m_sEventColumnUnits = L"mol/L";
    record.m_sSourceDescription = L"Spectrometer 1";
    return record;
}

// The indices come out in ascending order, so a test can compare the whole list; one extra or
// missing selection fails it.
std::vector<std::size_t> Chosen(const std::vector<bool>& vBits)
{
    std::vector<std::size_t> vChosen;
    for (std::size_t i = 0; i < vBits.size(); ++i)
        if (vBits[i])
            vChosen.push_back(i);
    return vChosen;
}

// A press or release of the first button at a pixel of the area.
void SendButton(GtkWidget* pArea, GdkEventType eType, double x, double y)
{
    // Emitted straight on the widget, so the handlers have run by the time this function returns.
    // Only the type, button and position are filled in; a handler that needs more of the event
    // would need it set here.
    GdkEvent* pEvent = gdk_event_new(eType);
    pEvent->button.button = 1;
    pEvent->button.x = x;
    pEvent->button.y = y;
    gboolean bHandled = FALSE;
    g_signal_emit_by_name(pArea, eType == GDK_BUTTON_RELEASE ? "button-release-event" : "button-press-event",
                          &pEvent->button, &bHandled);
    gdk_event_free(pEvent);
}

class MCSelectWavelengthsDlgTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        // Answers 1 to an alert in place of a user, so that none waits for a click.
        GAlertResponder::SetAlertHandler([](const SAlertRequest&) { return 1; });
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when there is no dialog and the reset does
        // nothing. The controller goes first, while the preview and the fixture's brain still
        // exist.
        m_pDialog.reset();
        GPreviewGraphs::DestroyPreviewGraph();
        GAlertResponder::SetAlertHandler(nullptr);
        GraphFixture::TearDown();
    }
    MCSelectWavelengthsDlg* Open(SSelectWavelengthsDialogOptions* pRecord)
    {
        m_pBuilder = MCNibLoader::loadObject(MCSelectWavelengthsDlg::kNibName);
        // EXPECT and a null return, because ASSERT cannot be used in a function that returns a
        // value; the callers assert on the result.
        EXPECT_NE(m_pBuilder, nullptr);
        if (m_pBuilder == nullptr)
            return nullptr;
        // The new controller is built before the assignment releases an old one, so a test that
        // opens several resets m_pDialog between them.
        m_pDialog = std::make_unique<MCSelectWavelengthsDlg>(m_pBuilder);
        m_pDialog->setupDialog(pRecord);
        return m_pDialog.get();
    }
    GtkWidget* Widget(const std::string& sOutlet) const
    {
        return GTK_WIDGET(gtk_builder_get_object(m_pBuilder, sOutlet.c_str()));
    }
    std::size_t TemporaryObjects() { return Brain()->GetTemporaryObjects()->GetNumChildren(); }

    // Widget() looks outlets up here, so it needs a successful Open() first.
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<MCSelectWavelengthsDlg> m_pDialog;
};

TEST_F(MCSelectWavelengthsDlgTest, AClickOnThePreviewChoosesTheNearestWavelengthAndOKKeepsIt)
{
    SSelectWavelengthsDialogOptions record = Record(30);
    bool bRan = false;
    GtkTest::WhenModalRunStarts(
        [&]
        {
            // Set before any check, since a failed ASSERT leaves only this lambda and not the
            // test. The flag tells a run that never started from one whose checks failed.
            bRan = true;
            GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
            ASSERT_NE(pWindow, nullptr);
            GtkWidget* pArea = ModalDriver::FindOutlet(pWindow, "mSelectWavelengthsGraph");
            ASSERT_NE(pArea, nullptr);
            DialogWindowShot shot(GTK_WINDOW(pWindow));
            ASSERT_TRUE(shot.Painted());
            EXPECT_EQ(shot.PixelIn(pArea, 2, 2), kWhite);
            EXPECT_GT(shot.InkedIn(pArea, kWhite), 500) << "axes, labels and the spectrum";
            // The label is measured against the window's own background, sampled at its corner,
            // because that need not be white like the graph's.
            EXPECT_GT(
                shot.InkedIn(ModalDriver::FindOutlet(pWindow, "mSelectWavelengthsWave03"), shot.Pixel(2, 2)),
                20)
                << "a row's label";

            // The dialog function keeps its controller to itself, so the graph is found by type
            // among the temporary objects.
            GUIGraph2D* pGraph = nullptr;
            for (GStdObject* p : Brain()->GetTemporaryObjects()->GetChildPtrList())
                if (auto* pFound = dynamic_cast<GUIGraph2D*>(p))
                    pGraph = pFound;
            ASSERT_NE(pGraph, nullptr);
            // 653 lies between two points, 3 nm from 650 and 7 nm from 660, so the nearest is 650,
            // index (650 - 400) / 10 = 25. The spectrum is 0.64 there, so a click at 0.9 is well
            // off the curve and the wavelength alone decides. The factor 72 turns logical units
            // into the area's pixels.
            const SRealPoint at = pGraph->XConvertDataToLogicalPoint(SRealPoint{653, 0.9}, false);
            SendButton(pArea, GDK_BUTTON_PRESS, at.x * 72, at.y * 72);
            SendButton(pArea, GDK_BUTTON_RELEASE, at.x * 72, at.y * 72);
            // With 30 wavelengths and 20 rows the list scrolls by at most 10, so index 25 shows in
            // row 25 - 10 = 15.
            EXPECT_TRUE(gtk_toggle_button_get_active(
                GTK_TOGGLE_BUTTON(ModalDriver::FindOutlet(pWindow, "mSelectWavelengthsWave15"))))
                << "scrolled to 650 nm, the 26th wavelength";
            // Ends the modal run, which lets the call below return.
            gtk_button_clicked(GTK_BUTTON(ModalDriver::FindOutlet(pWindow, "mOKButton")));
        });
    EXPECT_TRUE(GDialogs::OSSelectWavelengthsDialog(&record));
    ASSERT_TRUE(bRan);
    EXPECT_EQ(Chosen(record.m_vSelected), (std::vector<std::size_t>{25}));
    EXPECT_EQ(TemporaryObjects(), 0u) << "the preview went once, with the window";
}

TEST_F(MCSelectWavelengthsDlgTest, EachRowReachesTheDialogAsItsRowWhateverTheScrollPosition)
{
    // The chosen index is the lines scrolled plus the row: 5 + 3 = 8. The case 10 + 19 = 29 is the
    // last row at the end of the scroll range, and 0 + 3 has no scrolling at all.
    const struct
    {
        int nLines;
        int nRow;
        std::size_t nChosen;
    } cases[] = {{0, 3, 3}, {5, 3, 8}, {10, 19, 29}, {4, 0, 4}};
    for (const auto& c : cases)
    {
        SSelectWavelengthsDialogOptions record = Record(30);
        ASSERT_NE(Open(&record), nullptr);
        GtkRange* pScroll = GTK_RANGE(Widget("mSelectWavelengthsScroll"));
        for (int n = 0; n < c.nLines; ++n)
        {
            // One step forward per emission, as a click on the scroll bar's arrow sends it; the
            // dialog's handler does the moving, so the value is read afresh each time.
            gboolean bHandled = FALSE;
            g_signal_emit_by_name(pScroll, "change-value", GTK_SCROLL_STEP_FORWARD,
                                  gtk_range_get_value(pScroll), &bHandled);
        }
        gtk_button_clicked(GTK_BUTTON(Widget(Box(c.nRow))));
        EXPECT_TRUE(m_pDialog->doOkay());
        EXPECT_EQ(Chosen(record.m_vSelected), std::vector<std::size_t>{c.nChosen})
            << c.nLines << " " << c.nRow;
        // The dialog was given a pointer to this pass's record, so it is released before the
        // record goes out of scope.
        m_pDialog.reset();
    }
}

TEST_F(MCSelectWavelengthsDlgTest, EachInsertSymbolPopUpFocusesItsEventColumnField)
{
    SSelectWavelengthsDialogOptions record = Record(10);
    record.m_eCollectMode = kUserCollectModeEventsWithEntry;
    ASSERT_NE(Open(&record), nullptr);
    const char* const kFields[] = {"mSelectWavelengthsEventColumnName",
                                   "mSelectWavelengthsEventColumnShortname",
                                   "mSelectWavelengthsEventColumnUnits"};
    // The pop-ups are numbered from 1 and the fields from 0, so pop-up 3 belongs to kFields[2],
    // the units.
    for (int nTag = 1; nTag <= 3; ++nTag)
    {
        gtk_window_set_focus(m_pDialog->dialogWindow(), Widget(kFields[3 - nTag]));
        GtkToggleButton* pPopUp =
            GTK_TOGGLE_BUTTON(Widget("mIDC_GENERIC_INSERT_SYMBOL" + std::to_string(nTag)));
        gtk_toggle_button_set_active(pPopUp, TRUE);
        EXPECT_EQ(gtk_window_get_focus(m_pDialog->dialogWindow()), Widget(kFields[nTag - 1])) << nTag;
        gtk_toggle_button_set_active(pPopUp, FALSE);
    }
}

TEST_F(MCSelectWavelengthsDlgTest, CancelThroughTheDialogFunctionLeavesNoPreviewBehind)
{
    SSelectWavelengthsDialogOptions record = Record(30);
    ModalDriver::SSeen seen;
    // The actions are carried out in this order during the run: a row is chosen first, so Cancel
    // has a pending choice to drop, and the Cancel press comes last because it ends the run.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Press("mSelectWavelengthsWave02"),
                                           ModalDriver::Read("mSelectWavelengthsCheckboxCaption"),
                                           ModalDriver::Press("mCancelButton")},
                                          &seen);
    EXPECT_FALSE(GDialogs::OSSelectWavelengthsDialog(&record));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_NE(seen.m_sTitle.find("Spectrometer 1"), std::string::npos) << seen.m_sTitle;
    EXPECT_EQ(TemporaryObjects(), 0u);
}
// The dialog function destroys the preview after the run; the controller, released later, must not
// destroy what the temporary objects hold by then.
TEST_F(MCSelectWavelengthsDlgTest, TheControllerLetsItsPreviewGoOnlyWhileItIsStillThere)
{
    SSelectWavelengthsDialogOptions record = Record(10);
    ASSERT_NE(Open(&record), nullptr);
    ASSERT_NE(m_pDialog->previewGraph(), nullptr);
    m_pDialog->doCancel();
    // Does by hand what the dialog function does after its run, while the controller is still
    // alive.
    GPreviewGraphs::DestroyPreviewGraph();
    // The controller must notice that its graph is gone and answer null, not hand out the old
    // pointer.
    EXPECT_EQ(m_pDialog->previewGraph(), nullptr);
    GUIGraph2D* pOther = GPreviewGraphs::CreatePreviewGraph({{1, 2, 3}, {4, 5, 6}}, {}, GRealRect(0, 0, 4, 3),
                                                            {}, nullptr, kAutoscaleToData);
    ASSERT_NE(pOther, nullptr);
    // The ID is taken before the release because the pointer would dangle if the controller
    // destroyed this graph; looking up the ID then gives null instead.
    const uint64_t nOther = pOther->GetID();
    m_pDialog.reset();
    EXPECT_NE(GStdObject::GetStdObjectPtr(nOther), nullptr) << "another dialog's preview stays";
}
} // namespace
