// The sensor-setup windows' and the handheld dialogs' layouts as the program ships them: each has every
// outlet its controller and its logic use, of the widget kind they expect, and a dialog's controller
// answers each of them.
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCTrekpadFileTransportDlg.h"
#include "ShellDialogs/MCTrekpadTerminalDlg.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Checks shipped GTK layouts against a table: a row in kRows names a layout, the outlets it must
// hold and the widget kind of each, and for a dialog also a function that makes its controller.
// The parameterised test loads the layout through MCNibLoader, looks the outlets up by id and lets
// Is() decide whether the widget found is of the kind named here. Where the row can make a
// controller, the controller must answer the same outlet names too. Plus() and the two outlet
// functions build the longer lists from shared parts. The tests need a display and are skipped
// without one.
enum class EWidget
{
    kWindow,
    kChannel,
    kLabel,
    kButton,
    kCheckBox,
    kMenuButton,
    kPopUp,
    kTable,
    kDrawer,
    kImage,
    kBox,
    kField,
    kText,
    kSlider,
    kStepper,
};

// Tests the GTK type at run time, so a subclass passes for its parent: a radio button counts as
// kCheckBox, since GtkRadioButton derives from GtkCheckButton. Where that would blur two kinds,
// the case rules the subclass out. A null object gives false, as the GTK_IS macros do.
bool Is(GObject* pObject, EWidget eWidget)
{
    switch (eWidget)
    {
    case EWidget::kWindow:
        return GTK_IS_WINDOW(pObject);
    case EWidget::kChannel:
        return GTK_IS_EVENT_BOX(pObject);
    case EWidget::kLabel:
        return GTK_IS_LABEL(pObject);
    case EWidget::kButton:
        // Check boxes and menu buttons are GtkButtons as well, by way of GtkToggleButton. Without
        // the second test a check box in a push button's place would pass.
        return GTK_IS_BUTTON(pObject) && !GTK_IS_TOGGLE_BUTTON(pObject);
    case EWidget::kCheckBox:
        return GTK_IS_CHECK_BUTTON(pObject);
    case EWidget::kMenuButton:
        return GTK_IS_MENU_BUTTON(pObject);
    case EWidget::kPopUp:
        // GtkComboBoxText derives from GtkComboBox, so it has to be refused by name; a pop-up here
        // must be the plain combo box.
        return GTK_IS_COMBO_BOX(pObject) && !GTK_IS_COMBO_BOX_TEXT(pObject);
    case EWidget::kTable:
        return GTK_IS_TREE_VIEW(pObject);
    case EWidget::kDrawer:
        return GTK_IS_REVEALER(pObject);
    case EWidget::kImage:
        return GTK_IS_IMAGE(pObject);
    case EWidget::kBox:
        return GTK_IS_BOX(pObject);
    case EWidget::kField:
        return GTK_IS_ENTRY(pObject);
    case EWidget::kText:
        return GTK_IS_TEXT_VIEW(pObject);
    case EWidget::kSlider:
        return GTK_IS_SCALE(pObject);
    case EWidget::kStepper:
        // GTK has no type that tells this box from another, so the style class "stepper" marks it.
        // The type test comes first because the cast to a widget relies on it. A stepper would
        // also pass as kBox, but not the other way round.
        return GTK_IS_BOX(pObject) &&
               gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(pObject)), "stepper");
    }
    // Reached just for a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind has no case.
    return false;
}

using Outlets = std::vector<std::pair<std::string, EWidget>>;

// Takes the first list by value and appends to that copy, so the shared constants stay as they are
// and calls can be nested. Order is kept and duplicates are not removed; a repeated outlet would
// simply be checked twice.
Outlets Plus(Outlets vFirst, const Outlets& vMore)
{
    vFirst.insert(vFirst.end(), vMore.begin(), vMore.end());
    return vFirst;
}

// The four outlets that the sensor windows below share. This list and the next must stay above
// kRows: objects in one source file are initialised from top to bottom, and kRows copies both
// while it is being built.
const Outlets kWindowBase = {{"window", EWidget::kWindow},
                             {"mIDC_IDENTIFY", EWidget::kButton},
                             {"mHelpButton", EWidget::kButton},
                             {"deviceOSVersionInfo", EWidget::kLabel}};
// Fifteen outlets shared by the two interfaces with four analog and two digital channels. With the
// base's four and its own four, the Benchlink row comes to 23; the Trekpad row, with ten of its
// own, comes to 29.
const Outlets kSixChannels = {
    {"sensorView_CH_1", EWidget::kChannel},      {"sensorView_CH_2", EWidget::kChannel},
    {"sensorView_CH_3", EWidget::kChannel},      {"sensorView_CH_4", EWidget::kChannel},
    {"sensorView_Dig_1", EWidget::kChannel},     {"sensorView_Dig_2", EWidget::kChannel},
    {"mIDC_UPDATE_FIRMWARE", EWidget::kButton},  {"analogCatalogDrawer", EWidget::kDrawer},
    {"digitalCatalogDrawer", EWidget::kDrawer},  {"analogSensorCatalogTable", EWidget::kTable},
    {"digitalSensorCatalogTable", EWidget::kTable}, {"analogCatalogTitle", EWidget::kLabel},
    {"digitalCatalogTitle", EWidget::kLabel},    {"analogCatalogButton", EWidget::kButton},
    {"digitalCatalogButton", EWidget::kButton}};

struct SRow
{
    // Serves both as the name to load and, with its hyphens dropped, as the test's name, so two
    // rows must not share it.
    const char* m_pNibName;
    Outlets m_vOutlets;
    // A dialog's controller, made on the layout, answers every outlet.
    std::function<std::unique_ptr<GControlHost>(GtkBuilder*)> m_MakeDialog;
};

// One layout holds two windows, _fgenWin and _pampWin, which is why this list does not start from
// kWindowBase. Fourteen fixed outlets and seven for each of two sides make 28.
Outlets GeneratorOutlets()
{
    Outlets v{{"_fgenWin", EWidget::kWindow},
              {"_pampWin", EWidget::kWindow},
              {"_fgenLinkStartStop", EWidget::kCheckBox},
              {"_pampWaveform", EWidget::kPopUp},
              {"_pampFreqText", EWidget::kField},
              {"_pampFreqStepper", EWidget::kStepper},
              {"_pampFreqSlider", EWidget::kSlider},
              {"_pampVACText", EWidget::kField},
              {"_pampVACStepper", EWidget::kStepper},
              {"_pampVDCText", EWidget::kField},
              {"_pampVDCStepper", EWidget::kStepper},
              {"_pampStartStop", EWidget::kButton},
              {"_pampOctUp", EWidget::kButton},
              {"_pampOctDown", EWidget::kButton}};
    // The side is a std::string so that "_fgen" + sSide concatenates; two character pointers could
    // not be added. "Left" gives "_fgenLeftWaveform" and so on. The gain's text is a label, while
    // the frequency's is a field that can be edited.
    for (const std::string sSide : {"Left", "Right"})
        v.insert(v.end(), {{"_fgen" + sSide + "Waveform", EWidget::kPopUp},
                           {"_fgen" + sSide + "FreqText", EWidget::kField},
                           {"_fgen" + sSide + "FreqStepper", EWidget::kStepper},
                           {"_fgen" + sSide + "FreqSlider", EWidget::kSlider},
                           {"_fgen" + sSide + "GainText", EWidget::kLabel},
                           {"_fgen" + sSide + "GainSlider", EWidget::kSlider},
                           {"_fgen" + sSide + "StartButton", EWidget::kButton}});
    return v;
}

Outlets SpectrometerOutlets()
{
    Outlets v = Plus(kWindowBase, {{"mIntegrationTimeEdit", EWidget::kField},
                                   {"mWavelengthSmoothingEdit", EWidget::kField},
                                   {"mSamplesToAverageEdit", EWidget::kField},
                                   {"mRangeMin", EWidget::kField},
                                   {"mRangeMax", EWidget::kField},
                                   {"mSerialNumber", EWidget::kLabel},
                                   {"mRestoreDefaults", EWidget::kButton},
                                   {"mVersion", EWidget::kLabel},
                                   {"mSensorView", EWidget::kChannel},
                                   {"mIntegrationTimeStatic", EWidget::kLabel},
                                   {"mWaveSmoothingStatic", EWidget::kLabel},
                                   {"mNumSamplesStatic", EWidget::kLabel},
                                   {"mWaveRangeStatic", EWidget::kLabel},
                                   {"mSpectrometerTypeStatic", EWidget::kLabel},
                                   {"mIDC_UPDATE_FIRMWARE", EWidget::kButton},
                                   {"mLEDIntensityLabel", EWidget::kLabel},
                                   {"mLEDIntensityApplyBtn", EWidget::kButton},
                                   {"mLEDIntensity", EWidget::kField},
                                   {"mSensorViewName", EWidget::kLabel},
                                   {"mSensorViewButton", EWidget::kButton},
                                   {"mEmissionCheckbox", EWidget::kCheckBox}});
    // Makes mSpecModeBtn0 to mSpecModeBtn7. As kCheckBox accepts radio buttons, the layout may use
    // either for these eight.
    for (int n = 0; n < 8; ++n)
        v.emplace_back("mSpecModeBtn" + std::to_string(n), EWidget::kCheckBox);
    return v;
}

// A row with empty braces at its end has no controller function, so the test checks its layout
// alone. The last two rows are dialogs and pass a lambda, which also makes the test ask the
// controller for the outlets.
const SRow kRows[] = {
    {"PowerAmpWindow", GeneratorOutlets(), {}},
    {"SpectrometerInterfaceWindow", SpectrometerOutlets(), {}},
    {"GPS-GarminInterfaceWindow",
     Plus(kWindowBase, {{"detailsButton", EWidget::kButton},
                        {"latitude", EWidget::kLabel},
                        {"longitude", EWidget::kLabel},
                        {"altitude", EWidget::kLabel}}),
     {}},
    {"ZipLinkInterfaceWindow",
     Plus(kWindowBase, {{"sensorView_ZipLink", EWidget::kChannel}, {"sensorCatalogTable", EWidget::kTable}}),
     {}},
    {"ZipTempInterfaceWindow", Plus(kWindowBase, {{"sensorView_ZipTemp", EWidget::kChannel}}), {}},
    {"ZipMotionInterfaceWindow", Plus(kWindowBase, {{"sensorView_ZipMotion", EWidget::kChannel}}), {}},
    {"OhausInterfaceWindow", Plus(kWindowBase, {{"sensorView_Ohaus", EWidget::kChannel}}), {}},
    {"BenchlinkInterfaceWindow",
     Plus(Plus(kWindowBase, kSixChannels),
          {{"enhancedTimingCheckbox", EWidget::kCheckBox},
           {"enhancedTimingExtraText", EWidget::kLabel},
           {"analogOutWaveformImage", EWidget::kImage},
           {"analogOutWaveformText", EWidget::kLabel}}),
     {}},
    {"TrekpadInterfaceWindow",
     Plus(Plus(kWindowBase, kSixChannels),
          {{"mTemperatureCheckbox", EWidget::kCheckBox},
           {"mTemperaturePopup", EWidget::kMenuButton},
           {"mMicCheckbox", EWidget::kCheckBox},
           {"mMicPopup", EWidget::kMenuButton},
           {"hbioLibVersionText", EWidget::kLabel},
           {"mFGENButton", EWidget::kButton},
           {"mPAMPButton", EWidget::kButton},
           {"mChannel4View", EWidget::kBox},
           {"mTPImageView", EWidget::kImage},
           {"mInternalSensorsBox", EWidget::kBox}}),
     {}},
    {"TrekpadFileTransportDlg",
     {{"mDialogWindow", EWidget::kWindow},
      {"mFolders", EWidget::kPopUp},
      {"mUp", EWidget::kButton},
      {"mNewFolder", EWidget::kButton},
      {"mFiles", EWidget::kTable},
      {"mFileName", EWidget::kField},
      {"mOKButton", EWidget::kButton},
      {"mCancelButton", EWidget::kButton},
      {"mHelpButton", EWidget::kButton}},
     [](GtkBuilder* pBuilder) { return std::make_unique<MCTrekpadFileTransportDlg>(pBuilder); }},
    {"TPTerminalDlg",
     {{"mDialogWindow", EWidget::kWindow},
      {"mFileCopyComputerPathEditField", EWidget::kField},
      {"mFileCopyBrowseComputerButton", EWidget::kButton},
      {"mFileCopyToComputerButton", EWidget::kButton},
      {"mFileCopyToTrekpadButton", EWidget::kButton},
      {"mFileCopyTrekpadPathEditField", EWidget::kField},
      {"mFileCopyBrowseTrekpadButton", EWidget::kButton},
      {"mFileCopyStatusText", EWidget::kLabel},
      {"mCommandEditField", EWidget::kField},
      {"mSendCommandButton", EWidget::kButton},
      {"mCommandResultEditField", EWidget::kText},
      {"mOKButton", EWidget::kButton}},
     [](GtkBuilder* pBuilder) { return std::make_unique<MCTrekpadTerminalDlg>(pBuilder); }},
};

class MCInterfaceWindowLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SRow>
{
protected:
    // A skip raised in SetUp keeps the test's body from running, so without a display no widget is
    // ever made.
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCInterfaceWindowLayoutsTest, TheLayoutHasEveryOutletOfItsKind)
{
    const SRow& row = GetParam();
    // The test owns this reference and gives it back in its last line. The objects looked up below
    // are borrowed from the builder.
    GtkBuilder* pBuilder = MCNibLoader::loadObject(row.m_pNibName);
    ASSERT_NE(pBuilder, nullptr) << row.m_pNibName;
    for (const auto& [sOutlet, eWidget] : row.m_vOutlets)
    {
        GObject* pObject = gtk_builder_get_object(pBuilder, sOutlet.c_str());
        // Fatal, since the message of the next check reads the object's type name and could not do
        // so on null. A wrong kind is not fatal, so one run reports the wrong kinds of the whole
        // row.
        ASSERT_NE(pObject, nullptr) << row.m_pNibName << ": " << sOutlet;
        EXPECT_TRUE(Is(pObject, eWidget)) << row.m_pNibName << ": " << sOutlet << " is a "
                                          << G_OBJECT_TYPE_NAME(pObject);
    }
    if (row.m_MakeDialog)
    {
        // The controller takes a reference of its own on the layout.
        g_object_ref(pBuilder);
        // Lives until the end of this block, so the controller is gone before the windows are
        // cleaned up below. The reference added above is the one it gives up; the test's own
        // remains for the final unref.
        std::unique_ptr<GControlHost> pController = row.m_MakeDialog(pBuilder);
        for (const auto& entry : row.m_vOutlets)
        {
            // The window is checked as a layout object above, but it is left out of what the
            // controller is asked for.
            if (entry.first == "mDialogWindow")
                continue;
            EXPECT_NE(pController->ValueForKey(entry.first), nullptr) << entry.first;
        }
    }
    // A dialog's controller closed its window when it went.
    for (const char* pID : {"window", "_fgenWin", "_pampWin"})
    {
        // Toplevel windows are held by GTK itself, so releasing the builder would not close them.
        // A layout has just some of these ids: PowerAmpWindow has the last two, the sensor windows
        // the first, and an id not found gives null and is passed over. For a dialog the lookup is
        // skipped altogether.
        GObject* pWindow = row.m_MakeDialog ? nullptr : gtk_builder_get_object(pBuilder, pID);
        if (pWindow != nullptr && GTK_IS_WIDGET(pWindow))
            gtk_widget_destroy(GTK_WIDGET(pWindow));
    }
    g_object_unref(pBuilder);
}

INSTANTIATE_TEST_SUITE_P(Windows, MCInterfaceWindowLayoutsTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SRow>& info)
                         {
                             std::string s = info.param.m_pNibName;
                             // Test names may hold just letters, digits and underscores, so
                             // "GPS-GarminInterfaceWindow" becomes "GPSGarminInterfaceWindow".
                             std::erase(s, '-');
                             return s;
                         });
} // namespace
