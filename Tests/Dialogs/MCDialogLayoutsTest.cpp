// The dialogs' layouts as the program ships them: each loads, every resource key it shows is in the strings
// file, and each dialog's controller answers every control its logic names, of the kind the logic expects.
#include "Base/QBXResourceStrings.h"
#include "Dialogs/GDataCollectElutorPanel.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Shell/MCNibLoader.h"
#include "Platform/UI/GGtkControl.h"
#include "ShellDialogs/MCCalculatedColumnOptsDlg.h"
#include "ShellDialogs/MCCalibrateDlg.h"
#include "ShellDialogs/MCDataCollectionDlg.h"
#include "ShellDialogs/MCManualColumnOptsDlg.h"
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
class MCDialogLayoutsTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_F(MCDialogLayoutsTest, EveryLayoutLoadsAndShowsOnlyKeysTheStringsFileHas)
{
    const std::filesystem::path folder =
        std::filesystem::path(MCNibLoader::PathForNib("SimpleEdit")).parent_path();
    const std::regex key("IDSX_[A-Z0-9_]+");
    int nLayouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".ui")
            continue;
        ++nLayouts;
        const std::string sName = entry.path().stem().string();
        GtkBuilder* pBuilder = MCNibLoader::loadObject(sName);
        EXPECT_NE(pBuilder, nullptr) << sName;
        if (pBuilder != nullptr)
        {
            GSList* pObjects = gtk_builder_get_objects(pBuilder);
            for (GSList* p = pObjects; p != nullptr; p = p->next)
                if (GTK_IS_WINDOW(p->data) && gtk_widget_get_toplevel(GTK_WIDGET(p->data)) == p->data)
                    gtk_widget_destroy(GTK_WIDGET(p->data));
            g_slist_free(pObjects);
            g_object_unref(pBuilder);
        }
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const std::string sText = text.str();
        for (auto it = std::sregex_iterator(sText.begin(), sText.end(), key); it != std::sregex_iterator();
             ++it)
        {
            const cppstring sKey = GtkTest::Wide(it->str());
            EXPECT_NE(QBXResourceStrings::GetStringIndexByKey(sKey.c_str()), QBXResourceStrings::kNotFound)
                << sName << ": " << it->str();
        }
    }
    EXPECT_GT(nLayouts, 10);
}

enum class EKind
{
    kField,
    kLabel,
    kCheckBox,
    kRadio,
    kPopUp,
    kStepper,
    kMenuButton,
    kTabView,
    kPage,
    kButton,
    kScroller,
    kFrame,
    kBrowser,
    kColorWell,
};

bool IsKind(GObject* pObject, EKind eKind)
{
    switch (eKind)
    {
    case EKind::kField:
        return GTK_IS_ENTRY(pObject);
    case EKind::kLabel:
        return GTK_IS_LABEL(pObject);
    case EKind::kCheckBox:
        return GTK_IS_CHECK_BUTTON(pObject) && !GTK_IS_RADIO_BUTTON(pObject);
    case EKind::kRadio:
        return GTK_IS_RADIO_BUTTON(pObject);
    case EKind::kPopUp:
        return GTK_IS_COMBO_BOX(pObject) && !GTK_IS_COMBO_BOX_TEXT(pObject);
    case EKind::kStepper:
        return GTK_IS_BOX(pObject) &&
               gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(pObject)), "stepper");
    case EKind::kMenuButton:
        return GTK_IS_MENU_BUTTON(pObject);
    case EKind::kTabView:
        return GTK_IS_NOTEBOOK(pObject);
    case EKind::kPage:
        return GTK_IS_WIDGET(pObject) && GTK_IS_NOTEBOOK(gtk_widget_get_parent(GTK_WIDGET(pObject)));
    case EKind::kButton:
        return GTK_IS_BUTTON(pObject) && !GTK_IS_TOGGLE_BUTTON(pObject) &&
               !gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(pObject)), "colorwell");
    case EKind::kScroller:
        return GTK_IS_SCROLLBAR(pObject);
    case EKind::kFrame:
        return GTK_IS_FRAME(pObject);
    case EKind::kBrowser:
        return GTK_IS_TREE_VIEW(pObject);
    case EKind::kColorWell:
        return GTK_IS_BUTTON(pObject) &&
               gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(pObject)), "colorwell");
    }
    return false;
}

// The outlet's kind by the naming the logic uses.
EKind KindOf(const std::string& sOutlet)
{
    auto ends = [&sOutlet](const char* pSuffix)
    {
        const std::string sSuffix = pSuffix;
        return sOutlet.size() >= sSuffix.size() &&
               sOutlet.compare(sOutlet.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
    };
    if (sOutlet.rfind("mIDC_GENERIC_INSERT_SYMBOL", 0) == 0)
        return EKind::kMenuButton;
    if (ends("_ST") || ends("_TEXT") || ends("_NOTE") || ends("_LABEL") || ends("INFO3"))
        return EKind::kLabel;
    if (ends("_CB") || ends("_STORE_MAX"))
        return EKind::kCheckBox;
    if (ends("_RB"))
        return EKind::kRadio;
    if (ends("_COMBO") || ends("Popup"))
        return EKind::kPopUp;
    if (ends("Step"))
        return EKind::kStepper;
    return EKind::kField;
}

TEST_F(MCDialogLayoutsTest, TheDataCollectionLayoutHasEveryControlItsLogicNamesAsItsKind)
{
    std::vector<std::string> vOutlets;
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "Source" / "Dialogs";
    const std::regex outlet("ControlIDForOutlet\\(\"(m[A-Za-z0-9_]+)\"\\)");
    std::set<std::string> seen;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string sFile = entry.path().filename().string();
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
    ASSERT_GT(vOutlets.size(), 80U);
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCDataCollectionDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    for (const std::string& sOutlet : vOutlets)
    {
        GObject* pObject = gtk_builder_get_object(pBuilder, sOutlet.c_str());
        ASSERT_NE(pObject, nullptr) << sOutlet;
        EXPECT_TRUE(IsKind(pObject, KindOf(sOutlet))) << sOutlet << " is a " << G_OBJECT_TYPE_NAME(pObject);
    }
    for (const char* pPage :
         {GDataCollectionDialogHost::kTriggeringTabID, GDataCollectionDialogHost::kCollectionTabID})
    {
        GObject* pObject = gtk_builder_get_object(pBuilder, pPage);
        ASSERT_NE(pObject, nullptr) << pPage;
        EXPECT_TRUE(IsKind(pObject, EKind::kPage)) << pPage;
        EXPECT_STREQ(gtk_widget_get_name(GTK_WIDGET(pObject)), pPage) << "a page is named by its identifier";
    }
    for (const char* pTabs : {"tabView", GDataCollectionDialogHost::kModeTabViewID})
        EXPECT_TRUE(IsKind(gtk_builder_get_object(pBuilder, pTabs), EKind::kTabView)) << pTabs;
    EXPECT_EQ(gtk_notebook_get_n_pages(
                  GTK_NOTEBOOK(gtk_builder_get_object(pBuilder, GDataCollectionDialogHost::kModeTabViewID))),
              6);
    EXPECT_TRUE(GTK_IS_DRAWING_AREA(gtk_builder_get_object(pBuilder, "mGCGraphView")));
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDialogWindow")));
    g_object_unref(pBuilder);
}

// One dialog's controller and the controls its logic names on it, each with the kind it must be.
struct SLayoutRow
{
    const char* m_pNibName;
    std::function<std::unique_ptr<MCDlg>(GtkBuilder*)> m_Make;
    std::vector<std::pair<std::string, EKind>> m_vOutlets;
    // Page object ids and the tab identifiers they carry as names.
    std::vector<std::pair<std::string, std::string>> m_vPages;
};

void Add(std::vector<std::pair<std::string, EKind>>* pOutlets, EKind eKind, std::vector<std::string> vNames)
{
    for (std::string& sName : vNames)
        pOutlets->emplace_back(std::move(sName), eKind);
}

// "mX0" to "mXn" around a stem: Numbered("mLiveKeep", 3) is mLiveKeep0, mLiveKeep1, mLiveKeep2.
std::vector<std::string> Numbered(const std::string& sStem, int nCount, const std::string& sSuffix = "")
{
    std::vector<std::string> vNames;
    for (int n = 0; n < nCount; ++n)
        vNames.push_back(sStem + std::to_string(n) + sSuffix);
    return vNames;
}

std::vector<std::pair<std::string, EKind>> CalibrateOutlets()
{
    std::vector<std::pair<std::string, EKind>> v;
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

void AddColumnOptionsOutlets(std::vector<std::pair<std::string, EKind>>* pOutlets)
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

std::vector<std::pair<std::string, EKind>> CalculatedColumnOutlets()
{
    std::vector<std::pair<std::string, EKind>> v;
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

std::vector<std::pair<std::string, EKind>> ManualColumnOutlets()
{
    std::vector<std::pair<std::string, EKind>> v;
    Add(&v, EKind::kField,
        {"mManualColumnLongName", "mManualColumnShortName", "mManualColumnUnits", "mManualColumnControl1Edit",
         "mManualColumnControl2Edit", "mManualColumnControl3Edit", "mDatasetsNewDatasetName"});
    Add(&v, EKind::kMenuButton,
        {"mIDC_GENERIC_INSERT_SYMBOL1", "mIDC_GENERIC_INSERT_SYMBOL2", "mIDC_GENERIC_INSERT_SYMBOL3"});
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

template <class TController> std::unique_ptr<MCDlg> Make(GtkBuilder* pBuilder)
{
    return std::make_unique<TController>(pBuilder);
}

const SLayoutRow kLayoutRows[] = {
    {MCCalibrateDlg::kNibName, Make<MCCalibrateDlg>, CalibrateOutlets(),
     {{"mInfoTab", "info"}, {"mEquationTab", "equation"}, {"mCalibrateTab", "calibrate"}, {"mStorageTab", "storage"}}},
    {MCCalculatedColumnOptsDlg::kNibName, Make<MCCalculatedColumnOptsDlg>, CalculatedColumnOutlets(),
     {{"mDefinitionTab", "definition"}, {"mOptionsTab", "options"}}},
    {MCManualColumnOptsDlg::kNibName, Make<MCManualColumnOptsDlg>, ManualColumnOutlets(),
     {{"mDefinitionTab", "definition"}, {"mOptionsTab", "options"}, {"mDataSetsTab", "datasets"}}},
};

class MCDialogLayoutRowsTest : public MCDialogLayoutsTest, public testing::WithParamInterface<SLayoutRow>
{
};

TEST_P(MCDialogLayoutRowsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKindAndThePagesInOrder)
{
    const SLayoutRow& row = GetParam();
    GtkBuilder* pBuilder = MCNibLoader::loadObject(row.m_pNibName);
    ASSERT_NE(pBuilder, nullptr);
    std::unique_ptr<MCDlg> pController = row.m_Make(pBuilder);
    for (const auto& [sOutlet, eKind] : row.m_vOutlets)
    {
        GControlPeer* pControl = pController->ValueForKey(sOutlet);
        ASSERT_NE(pControl, nullptr) << sOutlet;
        GObject* pObject = G_OBJECT(static_cast<GGtkControl*>(pControl)->Widget());
        EXPECT_TRUE(IsKind(pObject, eKind)) << sOutlet << " is a " << G_OBJECT_TYPE_NAME(pObject);
    }
    GtkNotebook* pTabs = GTK_NOTEBOOK(gtk_builder_get_object(pBuilder, "tabView"));
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(gtk_notebook_get_n_pages(pTabs), static_cast<int>(row.m_vPages.size()));
    for (std::size_t n = 0; n < row.m_vPages.size(); ++n)
    {
        GObject* pPage = gtk_builder_get_object(pBuilder, row.m_vPages[n].first.c_str());
        ASSERT_NE(pPage, nullptr) << row.m_vPages[n].first;
        EXPECT_EQ(gtk_notebook_page_num(pTabs, GTK_WIDGET(pPage)), static_cast<int>(n)) << row.m_vPages[n].first;
        EXPECT_EQ(gtk_widget_get_name(GTK_WIDGET(pPage)), row.m_vPages[n].second);
    }
    for (const char* pButton : {"mOKButton", "mCancelButton", "mHelpButton"})
        EXPECT_TRUE(IsKind(gtk_builder_get_object(pBuilder, pButton), EKind::kButton)) << pButton;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MCDialogLayoutRowsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return std::string(info.param.m_pNibName); });
} // namespace
