// The data-collection dialog in its real window (under Xvfb): the layout's pages follow the collect mode,
// the controls reach the dialog's panels, the chromatograph's program draws its profile, and the dialog
// function runs it modally.
#include "ShellDialogs/MCDataCollectionDlg.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GDataCollectElutorPanel.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Graphs/GPreviewGraphs.h"
#include "Graphs/GUIGraph2D.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/MCNibLoader.h"
#include "Support/DialogWindowTest.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test fills in the shared record, opens the dialog on it, works the real widgets by outlet
// name, and then reads the widgets, the working copy or the record. Fields must be set before
// Open(), because setupDialog() takes the record there. The last three tests skip Open() and let
// GDialogs build the dialog.
class MCDataCollectionDlgTest : public DialogWindowTest
{
protected:
    static GCollectionRecord* Record() { return DevUZABrain(true)->GetCollectionRecord(true); }

    void TearDown() override
    {
        // The dialog goes before the preview graph, so no live dialog is left to draw a graph that
        // has been destroyed, and the base fixture is torn down last.
        m_pDialog.reset();
        GPreviewGraphs::DestroyPreviewGraph();
        DialogWindowTest::TearDown();
    }

    // Returns a borrowed pointer that lasts until TearDown(), or null when the layout doesn't
    // load. Callers wrap it in ASSERT_NE, because every widget helper below depends on what is set
    // here.
    MCDataCollectionDlg* Open()
    {
        GtkBuilder* pBuilder = MCNibLoader::loadObject(MCDataCollectionDlg::kNibName);
        EXPECT_NE(pBuilder, nullptr);
        // EXPECT_NE only records the failure, and ASSERT_NE can't be used in a function that
        // returns a value, so the null case has to leave explicitly.
        if (pBuilder == nullptr)
            return nullptr;
        m_pBuilder = pBuilder;
        m_pDialog = std::make_unique<MCDataCollectionDlg>(pBuilder);
        m_pDialog->setupDialog(Record());
        return m_pDialog.get();
    }
    // The builder gives null for an unknown outlet, and the cast passes null on, so a misspelt
    // name shows up only where the widget is used. The result is borrowed.
    GtkWidget* Widget(const char* pOutlet) const
    {
        return GTK_WIDGET(gtk_builder_get_object(m_pBuilder, pOutlet));
    }
    GtkNotebook* Tabs(const char* pOutlet) const { return GTK_NOTEBOOK(Widget(pOutlet)); }
    // Lists the outer notebook's pages in tab order by widget name, so one comparison checks which
    // pages are present and how they are ordered.
    std::vector<std::string> OuterPages() const
    {
        std::vector<std::string> vPages;
        GtkNotebook* pTabs = Tabs("tabView");
        for (int n = 0; n < gtk_notebook_get_n_pages(pTabs); ++n)
            vPages.push_back(gtk_widget_get_name(gtk_notebook_get_nth_page(pTabs, n)));
        return vPages;
    }
    // Each mode page has its own combo box, so nPage must be the page now showing and nMode the
    // one wanted: SelectMode(2, 3) uses page 2's combo to go to page 3.
    void SelectMode(int nPage, int nMode) const
    {
        const std::string sOutlet = "mIDC_PAGE" + std::to_string(nPage) + "_COLLECTION_MODE_COMBO";
        gtk_combo_box_set_active(GTK_COMBO_BOX(Widget(sOutlet.c_str())), nMode);
    }
    // Replaces the whole text, which emits the entry's change signal but not "activate"; use
    // Enter() where the field must also be committed.
    void TypeInto(const char* pOutlet, const char* pText) const
    {
        gtk_entry_set_text(GTK_ENTRY(Widget(pOutlet)), pText);
    }
    // Typing, then Return.
    void Enter(const char* pOutlet, const char* pText) const
    {
        TypeInto(pOutlet, pText);
        g_signal_emit_by_name(Widget(pOutlet), "activate");
    }
    // Reads a column's cells by object ID, with blanks kept as NaN so that rows stay aligned. An
    // ID that isn't a column gives an empty vector, which fails the comparison instead of
    // crashing.
    static std::vector<double> Rows(uint64_t nColumnID)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
        return pColumn != nullptr ? pColumn->GetValueCellVectorWithNANs() : std::vector<double>();
    }
    // The preview as the graph area would show it at 320 × 240 points: the count of pixels that are not
    // white.
    long InkedPixels() const
    {
        // A new RGB24 surface starts out black, so a pixel that drawPreview() leaves unpainted
        // counts as inked too.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 320, 240);
        cairo_t* pCairo = cairo_create(pSurface);
        m_pDialog->drawPreview(pCairo, 320, 240);
        cairo_destroy(pCairo);
        // Cairo may still hold pending drawing, so the surface must be flushed before its bytes
        // are read directly.
        cairo_surface_flush(pSurface);
        long nInked = 0;
        const unsigned char* pData = cairo_image_surface_get_data(pSurface);
        // Rows may be padded beyond 320 * 4 = 1280 bytes, so rows are stepped by the stride and
        // only the pixels within a row by 4.
        const int nStride = cairo_image_surface_get_stride(pSurface);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
            {
                const auto* pPixel = reinterpret_cast<const uint32_t*>(pData + y * nStride + x * 4);
                // The top byte of an RGB24 pixel is unused and may hold anything, so only the
                // lower 24 bits are compared with white.
                if ((*pPixel & 0xFFFFFF) != 0xFFFFFF)
                    ++nInked;
            }
        // The pixel data belongs to the surface, so it is released only after the count is done.
        cairo_surface_destroy(pSurface);
        return nInked;
    }

    // The first item that inserts one character, submenus searched in order.
    static GtkWidget* FirstCharacterItem(GtkWidget* pMenu)
    {
        // Null means nothing was found, both for the caller and for the loop, which goes on to the
        // next item when a submenu yields nothing.
        GtkWidget* pFound = nullptr;
        GList* pItems = gtk_container_get_children(GTK_CONTAINER(pMenu));
        for (GList* p = pItems; p != nullptr && pFound == nullptr; p = p->next)
        {
            // A separator is itself a kind of menu item in GTK, so the first check alone would let
            // it through.
            if (!GTK_IS_MENU_ITEM(p->data) || GTK_IS_SEPARATOR_MENU_ITEM(p->data))
                continue;
            // An item with a submenu is only descended into; its own label is never tested. Leaf
            // labels are measured in characters, not bytes, so a Greek letter of two UTF-8 bytes
            // still counts as 1.
            if (GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(p->data)))
                pFound = FirstCharacterItem(pSubmenu);
            else if (g_utf8_strlen(gtk_menu_item_get_label(GTK_MENU_ITEM(p->data)), -1) == 1)
                pFound = GTK_WIDGET(p->data);
        }
        // The list is the caller's to free, but the widgets in it still belong to the menu, so
        // pFound stays valid.
        g_list_free(pItems);
        return pFound;
    }
    // Null until Open() has run, so Widget() and the helpers built on it can't be used before
    // then.
    GtkBuilder* m_pBuilder = nullptr;
    std::unique_ptr<MCDataCollectionDlg> m_pDialog;
};

// The same ID serves as the page's widget name in OuterPages() and as its outlet name in Widget().
const std::string kTrigger = GDataCollectionDialogHost::kTriggeringTabID;
const std::string kCollection = GDataCollectionDialogHost::kCollectionTabID;

TEST_F(MCDataCollectionDlgTest, TheTriggeringPageFollowsTheModeAndEachModeShowsItsOwnPage)
{
    Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(OuterPages(), (std::vector<std::string>{kCollection, kTrigger}));
    EXPECT_EQ(gtk_notebook_get_current_page(Tabs("mCollectModeTabView")), 0);
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(Widget("mIDC_PAGE0_COLLECTION_MODE_COMBO"))), 0);

    // The combo's index is also the inner page's number, so choosing 2 must show page 2, and the
    // triggering page goes.
    SelectMode(0, 2);
    EXPECT_EQ(OuterPages(), std::vector<std::string>{kCollection});
    EXPECT_EQ(gtk_notebook_get_current_page(Tabs("mCollectModeTabView")), 2);
    SelectMode(2, 3);
    EXPECT_EQ(gtk_notebook_get_current_page(Tabs("mCollectModeTabView")), 3);
    EXPECT_EQ(OuterPages(), std::vector<std::string>{kCollection});
    SelectMode(3, 0);
    EXPECT_EQ(OuterPages(), (std::vector<std::string>{kCollection, kTrigger}));
    EXPECT_EQ(gtk_notebook_get_tab_label_text(Tabs("tabView"), Widget(kTrigger.c_str())),
              GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_DCW_TRIGGERING_TAB")));

    // Only the shown page and the trigger are read back.
    SelectMode(0, 3);
    // The page for mode 3 is showing now, so its fields are the ones doOkay() must carry to the
    // record.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mIDC_DATACOLLECT_DIGITAL_AFTER_RB")), TRUE);
    TypeInto("mIDC_DATACOLLECT_DIGITAL_NUMEVENTS_ET", "7");
    EXPECT_TRUE(m_pDialog->doOkay());
    EXPECT_EQ(Record()->m_eUserCollectMode, kUserCollectModeDigitalEvents);
    EXPECT_TRUE(Record()->m_bEndDigitalAfterNum);
    EXPECT_EQ(Record()->m_nNumDigitalEvents, 7U);
}

// The maximum of stored runs was a check box whose label showed the number, so no text could be typed and
// the saved maximum stayed 0: it is a number field, named by its label, that shows the record's maximum,
// keeps only the digits typed into it and gives OK the number.
TEST_F(MCDataCollectionDlgTest, TheFullSpectrumMaximumIsANumberFieldWhoseTypedNumberOKSaves)
{
    Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
    Record()->m_nStoreLatestMax = 3;
    ASSERT_NE(Open(), nullptr);
    // The enumerator doubles as combo index and page number; the assertion that follows confirms
    // this before the page's field is used.
    SelectMode(0, kUserCollectModeFullSpectrum);
    ASSERT_EQ(gtk_notebook_get_current_page(Tabs("mCollectModeTabView")), kUserCollectModeFullSpectrum);
    GtkWidget* pField = Widget("mIDC_FULL_SPECTRUM_COLLECT_STORE_MAX");
    ASSERT_TRUE(GTK_IS_ENTRY(pField));
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pField)), "3");
    GtkWidget* pLabel = Widget("mIDC_FULL_SPECTRUM_COLLECT_STORE_MAX_ST");
    ASSERT_TRUE(GTK_IS_LABEL(pLabel));
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(pLabel)),
              GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_DCW_STORE_MAX")));
    EXPECT_EQ(gtk_label_get_mnemonic_widget(GTK_LABEL(pLabel)), pField) << "the field's accessible name";

    GtkWindow* pWindow = m_pDialog->dialogWindow();
    // Key presses need a mapped window, and mapping completes in the main loop, hence the wait
    // before the field takes the focus.
    gtk_widget_show(GTK_WIDGET(pWindow));
    ASSERT_TRUE(GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(pField); }));
    gtk_widget_grab_focus(pField);
    // With the old text selected, the first key replaces the 3; otherwise it would stay beside the
    // typed digits.
    gtk_editable_select_region(GTK_EDITABLE(pField), 0, -1);
    for (const guint nKey : {GDK_KEY_1, GDK_KEY_x, GDK_KEY_2})
        GtkTest::PressKey(pWindow, nKey);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(pField)), "12") << "a letter typed goes";
    EXPECT_TRUE(m_pDialog->doOkay());
    EXPECT_EQ(Record()->m_eUserCollectMode, kUserCollectModeFullSpectrum);
    EXPECT_EQ(Record()->m_nStoreLatestMax, 12U);
}

TEST_F(MCDataCollectionDlgTest, TheTimePageAnswersTypingAndTheTriggerBoxRefreshesIt)
{
    Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
    Record()->m_eTimeUnit = kTimeUnitSeconds;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(Widget("mIDC_DATACOLLECT_TIME_LENGTH_ET"))), "10");
    // No Return is sent, so the rate has to follow the change itself: 1 / 0.5 = 2.
    TypeInto("mIDC_DATACOLLECT_TIME_SECONDS_ET", "0.5");
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(Widget("mIDC_DATACOLLECT_TIME_SAMPLES_ET"))), "2")
        << "the rate follows the interval as it is typed";
    // Held by reference, so it shows the dialog's state as typed, before any OK.
    const GCollectionRecord& copy = m_pDialog->dialogHost()->m_Dialog.m_WorkingCopy;
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(Widget("mIDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST"))),
              std::to_string(copy.m_nNumSamples));
    // Both ends of the run are sampled: 10 / 0.5 = 20 intervals, plus one, makes 21.
    EXPECT_EQ(copy.m_nNumSamples, 21U) << "ten seconds at half a second";
    const std::string sOff = GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_TRIGGER_DISABLED"));
    const std::string sOn = GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_TRIGGER_ENABLED"));
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(Widget("mIDC_DATACOLLECT_TIME_TRIGINFO_ST"))), sOff);
    // The check box sits on the triggering page while the label and the time-zero box are on the
    // time page, so the change has to cross panels.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mIDC_DATACOLLECT_TRIG_ENABLED_CB")), TRUE);
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(Widget("mIDC_DATACOLLECT_TIME_TRIGINFO_ST"))), sOn);
    EXPECT_FALSE(gtk_widget_get_sensitive(Widget("mIDC_DATACOLLECT_TIME_SAMPLETIME0_CB")));
}

TEST_F(MCDataCollectionDlgTest, AChromatographRunKeepsItsPageAndDrawsTheProfileItsFieldsMake)
{
    Record()->m_eUserCollectMode = kUserCollectModeGasChromatograph;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(OuterPages(), std::vector<std::string>{kCollection});
    EXPECT_STREQ(gtk_notebook_get_tab_label_text(Tabs("tabView"), Widget(kCollection.c_str())),
                 "Temperature-Pressure Profile");
    EXPECT_EQ(gtk_notebook_get_current_page(Tabs("mCollectModeTabView")), 5);
    EXPECT_FALSE(gtk_widget_get_visible(Widget("mIDC_PAGE0_COLLECTION_MODE_COMBO")));
    EXPECT_FALSE(gtk_widget_get_visible(Widget("mIDC_PAGE0_COLLECTION_MODE_LABEL")));

    GUIGraph2D* pGraph = m_pDialog->previewGraph();
    ASSERT_NE(pGraph, nullptr);
    // The IDs are taken once and reused after the edit, so the new profile must land in the same
    // columns.
    const uint64_t nTime = pGraph->GetBaseColumnID();
    const uint64_t nTemp = pGraph->GetTraceColumnIDs(false).front();
    // Hold at 35 until 2, climb 30 degrees by 8, which is 5 per unit of time, then hold at 65 for
    // 12 until 20.
    EXPECT_EQ(Rows(nTime), (std::vector<double>{0, 2, 8, 20}));
    EXPECT_EQ(Rows(nTemp), (std::vector<double>{35, 35, 65, 65}));
    const long nBefore = InkedPixels();
    EXPECT_GT(nBefore, 500) << "axes, labels and the profile";

    // Typing the final temperature reaches the panel through its binding, and the preview follows.
    Enter("mGCFinalTempEdit", "100");
    // The climb is now 65 degrees at the same 5 per unit, so it takes 13 and ends at 15; the final
    // hold of 12 ends at 27.
    EXPECT_EQ(Rows(nTime), (std::vector<double>{0, 2, 15, 27}));
    EXPECT_EQ(Rows(nTemp), (std::vector<double>{35, 35, 100, 100}));
    // Only a difference is required, since a changed profile may ink more pixels or fewer.
    EXPECT_NE(InkedPixels(), nBefore);

    // No choice leaves the chromatograph's mode.
    SelectMode(0, 0);
    // The hidden combo was changed from code, and even so the page stays put and OK below keeps
    // the mode.
    EXPECT_EQ(gtk_notebook_get_current_page(Tabs("mCollectModeTabView")), 5);
    EXPECT_TRUE(m_pDialog->doOkay());
    EXPECT_EQ(Record()->m_eUserCollectMode, kUserCollectModeGasChromatograph);
    EXPECT_EQ(Record()->m_fElutorFinalTemp, 100);
}

TEST_F(MCDataCollectionDlgTest, AnInsertSymbolPopUpFocusesItsFieldAndItsMenuTypesIntoIt)
{
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    Record()->m_nNumEWEColumns = 3;
    ASSERT_NE(Open(), nullptr);
    GtkWidget* pField = Widget("mIDC_DATACOLLECT_EWE_COL2_NAME_ET");
    // Emptied first, so that a length of 1 at the end can only come from the menu item.
    gtk_entry_set_text(GTK_ENTRY(pField), "");
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mIDC_GENERIC_INSERT_SYMBOL4")), TRUE);
    // The focus must be in the name field, not on the button, because the symbol is typed into the
    // field.
    EXPECT_EQ(gtk_window_get_focus(m_pDialog->dialogWindow()), pField);
    GtkWidget* pMenu =
        GTK_WIDGET(gtk_menu_button_get_popup(GTK_MENU_BUTTON(Widget("mIDC_GENERIC_INSERT_SYMBOL4"))));
    ASSERT_NE(pMenu, nullptr);
    // The menu is closed again before an item is activated; the button keeps the menu, so pMenu is
    // still usable.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget("mIDC_GENERIC_INSERT_SYMBOL4")), FALSE);
    GtkWidget* pItem = FirstCharacterItem(pMenu);
    ASSERT_NE(pItem, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(pItem));
    const std::string sLabel = gtk_menu_item_get_label(GTK_MENU_ITEM(pItem));
    EXPECT_EQ(g_utf8_strlen(gtk_entry_get_text(GTK_ENTRY(pField)), -1), 1) << sLabel;
}

TEST_F(MCDataCollectionDlgTest, TheDialogFunctionRunsTheWindowKeepsItOpenOnABadFieldAndCopiesOnOK)
{
    Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
    Record()->m_eTimeUnit = kTimeUnitSeconds;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    ModalDriver::SSeen seen;
    // The steps must be queued before the call, because OSDataCollectDialog() doesn't return until
    // the dialog closes. The length 0 is refused at the first OK; 5 passes at the second.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mIDC_DATACOLLECT_TIME_LENGTH_ET", "0"), ModalDriver::Press("mOKButton"),
         ModalDriver::Type("mIDC_DATACOLLECT_TIME_LENGTH_ET", "5"), ModalDriver::Press("mOKButton")},
        &seen);
    EXPECT_TRUE(GDialogs::OSDataCollectDialog(Record()));
    ASSERT_TRUE(seen.m_bWindowShown);
    // An empty list shows that every outlet named in the steps was found, so none was skipped.
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_sTitle, GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_DCW_TITLE")));
    // The refused OK explained itself and kept the dialog for the corrected length.
    ASSERT_FALSE(m_vAlerts.empty());
    EXPECT_EQ(m_vAlerts.front(),
              GtkTest::Narrow(QBXResourceStrings::StringValueForKey(L"IDSX_NON_POSITIVE_EXP_LENGTH")));
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 5);
    // Five seconds at one-second intervals: 5 / 1 + 1 = 6 samples.
    EXPECT_EQ(Record()->m_nNumSamples, 6U);
}

// At the sample cap the count label shows the ratio in exponent form, as it should; OK still takes the count
// from the length and the rate, not from the label's leading digit.
TEST_F(MCDataCollectionDlgTest, ARunAtTheSampleCapKeepsTheCapThroughOK)
{
    Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
    Record()->m_eTimeUnit = kTimeUnitSeconds;
    Record()->m_bContinuous = false;
    Record()->SetMaxDuration(10);
    Record()->SetDeltaT(1);
    ModalDriver::SSeen seen;
    // A length of 1e8 seconds at 100 samples a second asks for 1e10, the figure the label is
    // expected to show. The label is read before OK, while the window still exists.
    ModalDriver::WhenNextModalWindowShows({ModalDriver::Type("mIDC_DATACOLLECT_TIME_LENGTH_ET", "100000000"),
                                           ModalDriver::Type("mIDC_DATACOLLECT_TIME_SAMPLES_ET", "100"),
                                           ModalDriver::Read("mIDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST"),
                                           ModalDriver::Press("mOKButton")},
                                          &seen);
    EXPECT_TRUE(GDialogs::OSDataCollectDialog(Record()));
    ASSERT_TRUE(seen.m_bWindowShown);
    EXPECT_TRUE(seen.m_vMissing.empty());
    EXPECT_EQ(seen.m_Shown["mIDC_DATACOLLECT_TIME_SAMPLESCOLL_NUM_ST"],
              GtkTest::Narrow(GTextUtils::RealToCPPString(1e10, 3, kFloatStyleSigDigits)));
    EXPECT_DOUBLE_EQ(Record()->m_fMaxDuration, 1e8);
    // The rate of 100 typed above is stored as its interval, 1 / 100.
    EXPECT_DOUBLE_EQ(Record()->m_fDeltaT, 0.01);
    EXPECT_EQ(Record()->m_nNumSamples, GCollectionRecord::kMaxNumSamples);
}

TEST_F(MCDataCollectionDlgTest, AChromatographRunThroughTheDialogFunctionLeavesNoPreviewBehind)
{
    Record()->m_eUserCollectMode = kUserCollectModeGasChromatograph;
    // Cancel is pressed after a real edit, so the record's hold time of 2 proves that the typed 3
    // was dropped.
    ModalDriver::WhenNextModalWindowShows(
        {ModalDriver::Type("mGCHoldTimeEdit", "3"), ModalDriver::Press("mCancelButton")});
    EXPECT_FALSE(GDialogs::OSDataCollectDialog(Record()));
    EXPECT_EQ(Record()->m_fElutorHoldTime, 2) << "Cancel writes nothing back";
    // The controller and the dialog function both let the preview go; the second finds nothing.
    GPreviewGraphs::DestroyPreviewGraph();
}
} // namespace
