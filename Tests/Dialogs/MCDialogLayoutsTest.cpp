// The dialogs' layouts as the program ships them: each loads, every resource key it shows is in the strings
// file, and the data-collection layout has every control its logic names, of the kind the logic expects.
#include "Base/QBXResourceStrings.h"
#include "Dialogs/GDataCollectElutorPanel.h"
#include "Dialogs/GDataCollectionDialogHost.h"
#include "Dialogs/GDataCollectionOutlets.h"
#include "Shell/MCNibLoader.h"
#include "ShellDialogs/MCDataCollectionDlg.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <filesystem>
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
} // namespace
