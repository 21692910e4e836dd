// The calculator import's layout: its controller answers every control the import's logic names, of the
// kind the logic expects, with OK, Cancel and Help; the catalogue is a list table of strings.
#include "Platform/UI/MCNibLoader.h"
#include "ShellDialogs/MCTIImportDlg.h"
#include "Support/DialogLayouts.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

namespace
{
using namespace DialogLayouts;

Outlets TIImportOutlets()
{
    Outlets v;
    Add(&v, EKind::kButton, {"mTiImportRefresh"});
    Add(&v, EKind::kBrowser, {"mTiCatalogLists"});
    Add(&v, EKind::kPopUp, {"mTiImportPort"});
    Add(&v, EKind::kRadio, {"mTiImportBlackLink", "mTiImportGrey"});
    Add(&v, EKind::kCheckBox, {"mTiImportScanForSavedExperiments"});
    Add(&v, EKind::kLabel, {"mTiImportStatus", "mTiImportModel"});
    return v;
}

const SLayoutRow kLayoutRows[] = {
    {MCTIImportDlg::kNibName, Make<MCTIImportDlg>, TIImportOutlets(), {}},
};

class MCImportDialogLayoutsTest : public TallyscopeTest, public testing::WithParamInterface<SLayoutRow>
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    }
};

TEST_P(MCImportDialogLayoutsTest, TheControllerAnswersEveryControlItsLogicNamesAsItsKind)
{
    CheckLayoutRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(ImportDialogs, MCImportDialogLayoutsTest, testing::ValuesIn(kLayoutRows),
                         [](const testing::TestParamInfo<SLayoutRow>& info) { return RowName(info.param); });

// A list table, not a data browser: its model is a flat list of strings.
TEST_F(MCImportDialogLayoutsTest, TheCatalogueIsAListOfStrings)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(MCTIImportDlg::kNibName);
    ASSERT_NE(pBuilder, nullptr);
    GtkTreeModel* pModel = gtk_tree_view_get_model(GTK_TREE_VIEW(gtk_builder_get_object(pBuilder, "mTiCatalogLists")));
    ASSERT_TRUE(GTK_IS_LIST_STORE(pModel));
    EXPECT_EQ(gtk_tree_model_get_column_type(pModel, 0), G_TYPE_STRING);
    gtk_widget_destroy(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDialogWindow")));
    g_object_unref(pBuilder);
}
} // namespace
