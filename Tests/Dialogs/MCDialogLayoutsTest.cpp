// The dialogs' layouts as the program ships them: each loads, every resource key it shows is in the strings
// file, and each dialog's controller answers every control its logic names, of the kind the logic expects.
#include "Base/QBXResourceStrings.h"
#include "Dialogs/GDataCollectElutorPanel.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCCalculatedColumnOptsDlg.h"
#include "ShellDialogs/MCCalibrateDlg.h"
#include "ShellDialogs/MCDataCollectionDlg.h"
#include "ShellDialogs/MCManualColumnOptsDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace DialogLayouts;

// The tests build real GTK widgets from the layouts, so this fixture adds the need for a display
// to what TallyscopeTest sets up.
class MCDialogLayoutsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the display check because googletest still calls TearDown
        // for a test that SetUp skips.
        TallyscopeTest::SetUp();
        // A skip raised in SetUp keeps the test's body from running, so the tests here call GTK
        // with no check of their own.
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_F(MCDialogLayoutsTest, EveryLayoutLoadsAndShowsOnlyKeysTheStringsFileHas)
{
    // The folder is taken from the path the loader gives for one layout, SimpleEdit, so the walk
    // follows the loader wherever the layouts are placed.
    const std::filesystem::path folder =
        std::filesystem::path(MCNibLoader::PathForNib("SimpleEdit")).parent_path();
    // A match runs on through capitals, digits and underscores and stops at the first other
    // character, so the markup's closing quote or bracket is not part of the key.
    const std::regex key("IDSX_[A-Z0-9_]+");
    int nLayouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".ui")
            continue;
        // The count goes up before the load, so a layout that fails to load still counts as found
        // and is reported by its own failure.
        ++nLayouts;
        const std::string sName = entry.path().stem().string();
        // The checks in this loop are EXPECTs, so one broken layout does not hide the state of
        // those after it.
        GtkBuilder* pBuilder = MCNibLoader::loadObject(sName);
        EXPECT_NE(pBuilder, nullptr) << sName;
        if (pBuilder != nullptr)
        {
            // The list is the caller's to free, but the objects in it are not. The builder's
            // references keep them valid while windows are destroyed, so the builder is released
            // last.
            GSList* pObjects = gtk_builder_get_objects(pBuilder);
            // GTK itself holds a reference to a toplevel window, so releasing the builder would
            // leave it alive; it has to be destroyed by hand. The toplevel comparison passes over
            // a window that sits inside another.
            for (GSList* p = pObjects; p != nullptr; p = p->next)
                if (GTK_IS_WINDOW(p->data) && gtk_widget_get_toplevel(GTK_WIDGET(p->data)) == p->data)
                    gtk_widget_destroy(GTK_WIDGET(p->data));
            g_slist_free(pObjects);
            g_object_unref(pBuilder);
        }
        // The keys are looked for in the file's raw text and not in the loaded widgets, so they
        // are checked even when the load failed.
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string sText = text.str();
        // The iterator points into sText and at the regex, so both must be named objects that
        // outlive the loop; iterating over text.str() directly would leave it dangling. A
        // default-made iterator marks the end.
        for (auto it = std::sregex_iterator(sText.begin(), sText.end(), key); it != std::sregex_iterator();
             ++it)
        {
            const cppstring sKey = GtkTest::Wide(it->str());
            EXPECT_NE(QBXResourceStrings::GetStringIndexByKey(sKey.c_str()), QBXResourceStrings::kNotFound)
                << sName << ": " << it->str();
        }
    }
    // Without a lower bound the test would pass on an empty or wrong folder, where the loop checks
    // nothing.
    EXPECT_GT(nLayouts, 10);
}

// The fields a screen reader names: text fields, pop-ups, colour wells and list rows.
bool IsField(GtkWidget* pWidget)
{
    // The type checks accept subclasses too: a spin button counts as an entry and a
    // GtkComboBoxText as a combo box. A colour well is an ordinary button told apart by its style
    // class, so a push button without that class is no field.
    return GTK_IS_ENTRY(pWidget) || GTK_IS_COMBO_BOX(pWidget) || GTK_IS_TEXT_VIEW(pWidget) ||
           GTK_IS_LIST_BOX_ROW(pWidget) ||
           (GTK_IS_BUTTON(pWidget) &&
            gtk_style_context_has_class(gtk_widget_get_style_context(pWidget), "colorwell"));
}

// The widget of the first label, check box or frame the field's accessible is labelled by; null for none.
GtkWidget* LabelOf(GtkWidget* pField)
{
    // This call returns a new reference, while the relation and its target array are borrowed from
    // the set. The set is therefore released after the loop has finished with them.
    AtkRelationSet* pRelations = atk_object_ref_relation_set(gtk_widget_get_accessible(pField));
    GtkWidget* pLabel = nullptr;
    AtkRelation* pRelation = atk_relation_set_get_relation_by_type(pRelations, ATK_RELATION_LABELLED_BY);
    GPtrArray* pTargets = pRelation != nullptr ? atk_relation_get_target(pRelation) : nullptr;
    // A field with no labelled-by relation leaves pTargets null, which skips the loop and returns
    // null. Otherwise the loop stops at the first target of an accepted kind.
    for (guint n = 0; pTargets != nullptr && n < pTargets->len && pLabel == nullptr; ++n)
    {
        GtkWidget* pWidget = gtk_accessible_get_widget(GTK_ACCESSIBLE(g_ptr_array_index(pTargets, n)));
        // Targets of other kinds are passed over and the search goes on. A radio button is
        // accepted as well, since GtkRadioButton derives from GtkCheckButton.
        if (GTK_IS_LABEL(pWidget) || GTK_IS_FRAME(pWidget) || GTK_IS_CHECK_BUTTON(pWidget))
            pLabel = pWidget;
    }
    g_object_unref(pRelations);
    return pLabel;
}

// The argument must be a widget LabelOf accepted and not null: whatever is neither a label nor a
// frame is read as a button.
std::string TextOf(GtkWidget* pLabel)
{
    const char* pText = GTK_IS_LABEL(pLabel)   ? gtk_label_get_text(GTK_LABEL(pLabel))
                        : GTK_IS_FRAME(pLabel) ? gtk_frame_get_label(GTK_FRAME(pLabel))
                                               : gtk_button_get_label(GTK_BUTTON(pLabel));
    // A frame or button may have no label text at all, and a std::string cannot be made from a
    // null pointer.
    return pText != nullptr ? pText : "";
}

// Every field of every dialog's layout is labelled by the label beside it (its mnemonic widget, or a
// labelled-by relation to a label, check box or frame), and its accessible name is that label's text, the
// label's later texts too; only fields that no text of their window names go without.
TEST_F(MCDialogLayoutsTest, EveryFieldOfEveryLayoutIsNamedByItsLabel)
{
    // The window's title or nothing at all names these.
    const std::set<std::string> kUnlabelled = {
        "PageShowInfoDlg/mPageInfo",
        "PowerAmpWindow/_pampWaveform",
        "SelectWavelengthsDlg/mSelectWavelengthsSampleModePopup",
        "SensorConflictDlg/mLocateSensorsMissingSensorsList",
        "SimpleEdit/mEditField",
        "TPTerminalDlg/mCommandResultEditField",
        "TrekpadFileTransportDlg/mFolders",
    };
    const std::filesystem::path folder =
        std::filesystem::path(MCNibLoader::PathForNib("SimpleEdit")).parent_path();
    // Counts the fields checked across all layouts; the listed exceptions leave the loop before
    // they reach it.
    int nNamed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // The file's stem serves both as the name the loader takes and as the prefix of the field
        // names: SimpleEdit.ui with its mEditField gives "SimpleEdit/mEditField".
        const std::string sName = entry.path().stem().string();
        // The main window's panels are not dialogs.
        if (entry.path().extension() != ".ui" || sName == "MainMenu")
            continue;
        GtkBuilder* pBuilder = MCNibLoader::loadObject(sName);
        ASSERT_NE(pBuilder, nullptr) << sName;
        GSList* pObjects = gtk_builder_get_objects(pBuilder);
        for (GSList* p = pObjects; p != nullptr; p = p->next)
        {
            // A builder also holds objects that are no widgets, such as list stores and
            // adjustments, so the widget test must come before the cast.
            if (!GTK_IS_WIDGET(p->data) || !IsField(GTK_WIDGET(p->data)))
                continue;
            GtkWidget* pField = GTK_WIDGET(p->data);
            const std::string sField = sName + "/" + gtk_buildable_get_name(GTK_BUILDABLE(pField));
            GtkWidget* pLabel = LabelOf(pField);
            // The exceptions are checked the other way round: a listed field that gains a label
            // fails, which keeps the list from going stale.
            if (kUnlabelled.count(sField) != 0)
            {
                EXPECT_EQ(pLabel, nullptr) << sField << " has a label now";
                continue;
            }
            // This is an ASSERT because the lines below read the label; going on with null would
            // hand TextOf a widget it cannot read.
            ASSERT_NE(pLabel, nullptr) << sField;
            const char* pShown = atk_object_get_name(gtk_widget_get_accessible(pField));
            // A label may be empty in the layout, and then there is no text to compare the name
            // with. The later-text check below still covers such a field if a GtkLabel names it.
            if (!TextOf(pLabel).empty())
            {
                EXPECT_EQ(pShown != nullptr ? pShown : "", TextOf(pLabel)) << sField;
            }
            // The logic's texts come later: the name follows the label.
            if (GTK_IS_LABEL(pLabel))
            {
                // The text is put back afterwards because one label may name several fields, and
                // the next of them is compared with the label's text again.
                const std::string sBefore = TextOf(pLabel);
                gtk_label_set_text(GTK_LABEL(pLabel), "Later text");
                // The name is fetched anew, since the earlier pointer belongs to the accessible
                // and need not outlive a change of name.
                pShown = atk_object_get_name(gtk_widget_get_accessible(pField));
                EXPECT_STREQ(pShown, "Later text") << sField;
                gtk_label_set_text(GTK_LABEL(pLabel), sBefore.c_str());
            }
            ++nNamed;
        }
        // The windows go in a second walk, after every field was checked: destroying one during
        // the first would take down fields and labels still to be visited.
        for (GSList* p = pObjects; p != nullptr; p = p->next)
            if (GTK_IS_WINDOW(p->data) && gtk_widget_get_toplevel(GTK_WIDGET(p->data)) == p->data)
                gtk_widget_destroy(GTK_WIDGET(p->data));
        g_slist_free(pObjects);
        g_object_unref(pBuilder);
    }
    // This bound catches an IsField or a folder that matches too little, which would otherwise
    // pass with few fields or none checked.
    EXPECT_GT(nNamed, 400);
}

TEST_F(MCDialogLayoutsTest, TheDataCollectionLayoutHasEveryControlItsLogicNamesAsItsKind)
{
    std::vector<std::string> vOutlets;
    // From Tests/Dialogs/MCDialogLayoutsTest.cpp the three steps up give Tests/Dialogs, then
    // Tests, then the root, where Source/Dialogs is looked up. The source tree must still be at
    // its compile-time path when the test runs.
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Source" / "Dialogs";
    // The first group holds the bare name: ControlIDForOutlet("mTextField") yields mTextField. A
    // name passed in a variable or not starting with m is not found this way.
    const std::regex outlet("ControlIDForOutlet\\(\"(m[A-Za-z0-9_]+)\"\\)");
    // insert reports whether the name was new, so an outlet used in several places enters vOutlets
    // once, in the order first seen.
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string sFile = entry.path().filename().string();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test; headers and sources both pass.
        if (sFile.rfind("GDataCollect", 0) != 0)
            continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string sText = text.str();
        for (auto it = std::sregex_iterator(sText.begin(), sText.end(), outlet); it != std::sregex_iterator();
             ++it)
            if (seen.insert((*it)[1].str()).second)
                vOutlets.push_back((*it)[1].str());
    }
    // If the pattern stopped matching the sources, the loop below would have nothing to check;
    // this stops the test instead.
    ASSERT_GT(vOutlets.size(), 80U);
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCDataCollectionDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    for (const std::string& sOutlet : vOutlets)
    {
        // The object is borrowed from the builder. The null check must end the test, as the
        // failure text below reads the object's type.
        GObject* pObject = gtk_builder_get_object(pBuilder, sOutlet.c_str());
        ASSERT_NE(pObject, nullptr) << sOutlet;
        // The expected kind is worked out from the outlet's name alone, so how a control is named
        // decides what the layout must hold.
        EXPECT_TRUE(IsKind(pObject, KindOf(sOutlet))) << sOutlet << " is a " << G_OBJECT_TYPE_NAME(pObject);
    }
    for (const char* pPage :
         {GDataCollectionDialogHost::kTriggeringTabID, GDataCollectionDialogHost::kCollectionTabID})
    {
        GObject* pObject = gtk_builder_get_object(pBuilder, pPage);
        ASSERT_NE(pObject, nullptr) << pPage;
        EXPECT_TRUE(IsKind(pObject, EKind::kPage)) << pPage;
        // The builder's identifier and the widget's name are separate properties. An unnamed
        // widget answers with its type's name, so the layout has to set both.
        EXPECT_STREQ(gtk_widget_get_name(GTK_WIDGET(pObject)), pPage) << "a page is named by its identifier";
    }
    for (const char* pTabs : {"tabView", GDataCollectionDialogHost::kModeTabViewID})
        EXPECT_TRUE(IsKind(gtk_builder_get_object(pBuilder, pTabs), EKind::kTabView)) << pTabs;
    // The number of mode pages is fixed here, so adding or removing one in the layout means
    // changing this count too.
    EXPECT_EQ(gtk_notebook_get_n_pages(
                  GTK_NOTEBOOK(gtk_builder_get_object(pBuilder, GDataCollectionDialogHost::kModeTabViewID))),
              6);
    EXPECT_TRUE(GTK_IS_DRAWING_AREA(gtk_builder_get_object(pBuilder, "mGCGraphView")));
    // The window is destroyed while the builder can still look it up; releasing the builder first
    // would lose the way to it.
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDialogWindow")));
    g_object_unref(pBuilder);
}

// Unlike the data collection test, nothing gathers these names from the sources. A control the
// logic starts to use must be added here by hand, under its kind, to be checked.
Outlets CalibrateOutlets()
{
    Outlets v;
    Add(&v, EKind::kLabel,
        {"mEQTypeStatic", "mEQUnitsStatic", "mEQExplanationStatic", "mEQ_NameStatic", "mEQ_CalibStatic",
         "mLiveUnitsStatic", "mLive_NameStatic", "mLive_CalibStatic", "mInfoPanelSensorInfoStatic",
         "mInfo_NameStatic", "mInfo_CalibStatic", "mStorageDefaultPageStatic", "mStorageWarningText",
         "mStorage_NameStatic", "mStorage_CalibStatic"});
    Add(&v, EKind::kLabel, Numbered("mEQK", 5, "Static"));
    Add(&v, EKind::kLabel, Numbered("mLiveReadoutStatic", 4));
    Add(&v, EKind::kLabel, Numbered("mLiveEnterValStatic", 3));
    Add(&v, EKind::kLabel, Numbered("mLiveUnitsStatic", 3));
    Add(&v, EKind::kField, Numbered("mEQK", 5, "Edit"));
    Add(&v, EKind::kField, Numbered("mLiveUserVal", 3));
    Add(&v, EKind::kField, {"mEQUnitsEdit", "mLiveUnitsEdit"});
    Add(&v, EKind::kButton,
        {"mEQApply", "mLiveCalibNow", "mInfoURL", "mInfoAdvanced", "mStorageSetSensorCalibration",
         "mStorageSetFactory", "mStorageSetDefaultPage"});
    Add(&v, EKind::kButton, Numbered("mLiveKeep", 3));
    Add(&v, EKind::kMenuButton,
        {"mIDC_GENERIC_INSERT_SYMBOL2", "mEQInsertPopup", "mEQ_InsertSymbol", "mLive_InsertSymbol"});
    Add(&v, EKind::kPopUp,
        {"mEQ_CalibPopup", "mLive_CalibPopup", "mInfo_CalibPopup", "mStorage_CalibPopup",
         "mStorageDefaultPagePopup"});
    Add(&v, EKind::kCheckBox, {"mLiveSinglePoint"});
    Add(&v, EKind::kCheckBox, Numbered("mLiveSensorCheck", 4));
    Add(&v, EKind::kRadio, {"mStorageSmartSensor", "mStorageComputer", "mStorageFile"});
    Add(&v, EKind::kScroller, {"mLiveScroll"});
    Add(&v, EKind::kFrame, Numbered("mLiveBox", 3));
    Add(&v, EKind::kFrame, {"mStorageRetrievalBox"});
    return v;
}

// Appends to the caller's list and returns nothing, so the calculated and manual column lists
// share one copy of the options page. A change here changes what both layouts must have.
void AddColumnOptionsOutlets(Outlets* pOutlets)
{
    Add(pOutlets, EKind::kPopUp,
        {"mColumnOptionsPPStylePopup", "mColumnOptionsPPSizePopup", "mColumnOptionsPPDisplayEveryPopup",
         "mColumnOptionsPPUseColumnPopup", "mColumnOptionsDispPrecDigitsPopup", "mColumnOptionsColorCombo",
         "mColumnOptionsErrorBarUseColumnPopup"});
    Add(pOutlets, EKind::kRadio,
        {"mColumnOptionsPPDisplayEveryRadio", "mColumnOptionsPPUseColumnRadio",
         "mColumnOptionsDispPrecDecimalPlacesRadio", "mColumnOptionsDispPrecSigFigsRadio",
         "mColumnOptionsErrorBarPercentageRadio", "mColumnOptionsErrorBarFixedValueRadio",
         "mColumnOptionsErrorBarConstantRadio", "mColumnOptionsErrorBarUseColumnRadio"});
    Add(pOutlets, EKind::kCheckBox,
        {"mColumnOptionsDispPrecForceScientificCheckbox", "mColumnOptionsErrorBarCalculationsCheckbox"});
    Add(pOutlets, EKind::kLabel, {"mColumnOptionsPPDisplayPointsStatic", "mColumnOptionsErrorBarConstFeedbackStatic"});
    Add(pOutlets, EKind::kField, {"mColumnOptionsErrorBarConstantEdit"});
    Add(pOutlets, EKind::kColorWell, {"mColumnOptionsColorPicker"});
}

// The controls of the definition and options pages go into one flat list; which page a control is
// on is not recorded.
Outlets CalculatedColumnOutlets()
{
    Outlets v;
    Add(&v, EKind::kField,
        {"mCalculatedColumnName", "mCalculatedColumnShortName", "mCalculatedColumnUnits", "mCalculatedColumnFormula"});
    Add(&v, EKind::kMenuButton,
        {"mIDC_GENERIC_INSERT_SYMBOL1", "mIDC_GENERIC_INSERT_SYMBOL2", "mIDC_GENERIC_INSERT_SYMBOL3",
         "mCalculatedColumnFunctions", "mCalculatedColumnColumns", "mCalculatedColumnConstants"});
    Add(&v, EKind::kPopUp, {"mCalcColumnDestDatasetName"});
    Add(&v, EKind::kLabel, {"mCalcColumnDestDatasetLabel"});
    Add(&v, EKind::kCheckBox, {"mAddToAllSimilarDatasets", "mCalcColumnShowLivereadouts"});
    AddColumnOptionsOutlets(&v);
    return v;
}

Outlets ManualColumnOutlets()
{
    Outlets v;
    Add(&v, EKind::kField,
        {"mManualColumnLongName", "mManualColumnShortName", "mManualColumnUnits", "mManualColumnControl1Edit",
         "mManualColumnControl2Edit", "mManualColumnControl3Edit", "mDatasetsNewDatasetName"});
    Add(&v, EKind::kMenuButton,
        {"mIDC_GENERIC_INSERT_SYMBOL1", "mIDC_GENERIC_INSERT_SYMBOL2", "mIDC_GENERIC_INSERT_SYMBOL3"});
    // The first generator control has several widgets under one stem: a pop-up here, an Edit among
    // the fields above and a Text among the labels below.
    Add(&v, EKind::kPopUp,
        {"mManualColumnUnitsCombo", "mManualColumnGenerateType", "mManualColumnControl1Combo",
         "mManualColumnDataType", "mManualColumnTimeOfDayFormat"});
    Add(&v, EKind::kLabel,
        {"mManualColumnUnitsTx", "mManualColumnControl1Text", "mManualColumnControl2Text",
         "mManualColumnControl3Text", "mManualColumnNumcellsTitle", "mManualColumnNumcells",
         "mManualColumnSensorIdText", "mManualColumnTimeOfDayFormatText", "mDatasetsNewDatasetNameLabel",
         "mDataSetsInstructions"});
    Add(&v, EKind::kCheckBox,
        {"mManualColumnProtectData", "mManualColumnGenerateColumn", "mManualColumnShowLivereadouts",
         "mDatasetsAddToNew"});
    Add(&v, EKind::kButton, {"mManualColumnIdentify"});
    Add(&v, EKind::kFrame, {"mDatasetsAddToNewBox"});
    Add(&v, EKind::kBrowser, {"mDataSetsDataBrowser"});
    AddColumnOptionsOutlets(&v);
    return v;
}

// The rows are built before main runs, so the outlet functions must do no more than fill lists.
// The controllers are given as functions to call later, as no display is open yet.
const SLayoutRow kLayoutRows[] = {
    {MCCalibrateDlg::kNibName, Make<MCCalibrateDlg>, CalibrateOutlets(),
     {{"mInfoTab", "info"}, {"mEquationTab", "equation"}, {"mCalibrateTab", "calibrate"}, {"mStorageTab", "storage"}}},
    {MCCalculatedColumnOptsDlg::kNibName, Make<MCCalculatedColumnOptsDlg>, CalculatedColumnOutlets(),
     {{"mDefinitionTab", "definition"}, {"mOptionsTab", "options"}}},
    {MCManualColumnOptsDlg::kNibName, Make<MCManualColumnOptsDlg>, ManualColumnOutlets(),
     {{"mDefinitionTab", "definition"}, {"mOptionsTab", "options"}, {"mDataSetsTab", "datasets"}}},
};

// Deriving from the layouts fixture gives each row the same display check, so without a display
// the rows are skipped too.
class MCDialogLayoutRowsTest : public MCDialogLayoutsTest, public testing::WithParamInterface<SLayoutRow>
{
};

TEST_P(MCDialogLayoutRowsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKindAndThePagesInOrder)
{
    CheckLayoutRow(GetParam());
}

// The generator turns each row into a test name, which googletest requires to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialogs, MCDialogLayoutRowsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });
} // namespace
