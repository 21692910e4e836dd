/*
 * Checks that a dialog's interface file holds the widgets its controller expects. A row names the
 * file, makes the controller and lists outlets with their kinds, tab pages and buttons. Helpers
 * build those lists, deriving a kind from an outlet's name or numbering a series of names. The
 * check then loads the file and compares the widgets with the row.
 */
#include "Support/DialogLayouts.h"

#include "Platform/UI/GGtkLongField.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCDlg.h"

#include <gtest/gtest.h>

#include <cctype>

namespace DialogLayouts
{
// GTK's classes inherit from one another, so several kinds must exclude their subclasses or look
// at a style class. A null object is of no kind, because the GTK type checks are false for null.
bool IsKind(GObject* pObject, EKind eKind)
{
    switch (eKind)
    {
    case EKind::kField:
        return GTK_IS_ENTRY(pObject) || (GTK_IS_WIDGET(pObject) && GGtkLongField::Is(GTK_WIDGET(pObject)));
    case EKind::kLabel:
        return GTK_IS_LABEL(pObject);
    case EKind::kCheckBox:
        // A radio button is also a check button by inheritance.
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
        // A widget without a parent gives null here, which is not a notebook.
        return GTK_IS_WIDGET(pObject) && GTK_IS_NOTEBOOK(gtk_widget_get_parent(GTK_WIDGET(pObject)));
    case EKind::kButton:
        // Check, radio and menu buttons all derive from the toggle button, so this one test
        // excludes them; colour wells are plain buttons told apart by style class.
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
    case EKind::kTextView:
        return GTK_IS_TEXT_VIEW(pObject);
    }
    return false;
}


// The first match wins, so the symbol prefix outranks any suffix. A name ending in "_ST" is a
// label, one ending in "_CB" a check box, and a name with no known ending is taken as a field.
EKind KindOf(const std::string& sOutlet)
{
    auto ends = [&sOutlet](const char* pSuffix)
    {
        const std::string sSuffix = pSuffix;
        return sOutlet.size() >= sSuffix.size() &&
               sOutlet.compare(sOutlet.size() - sSuffix.size(), sSuffix.size(), sSuffix) == 0;
    };
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (sOutlet.rfind("mIDC_GENERIC_INSERT_SYMBOL", 0) == 0)
        return EKind::kMenuButton;
    if (ends("_ST") || ends("_TEXT") || ends("_NOTE") || ends("_LABEL") || ends("INFO3"))
        return EKind::kLabel;
    if (ends("_CB"))
        return EKind::kCheckBox;
    if (ends("_RB"))
        return EKind::kRadio;
    if (ends("_COMBO") || ends("Popup"))
        return EKind::kPopUp;
    if (ends("Step"))
        return EKind::kStepper;
    return EKind::kField;
}

void Add(Outlets* pOutlets, EKind eKind, std::vector<std::string> vNames)
{
    for (std::string& sName : vNames)
        pOutlets->emplace_back(std::move(sName), eKind);
}

std::vector<std::string> Numbered(const std::string& sStem, int nCount, const std::string& sSuffix)
{
    std::vector<std::string> vNames;
    // Numbers start at 0: stem "mItem", count 2 and suffix "_ST" give "mItem0_ST" and "mItem1_ST".
    for (int n = 0; n < nCount; ++n)
        vNames.push_back(sStem + std::to_string(n) + sSuffix);
    return vNames;
}

void CheckLayoutRow(const SLayoutRow& row)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(row.m_pNibName);
    // ASSERT leaves only this function, so it guards pointers used further on; EXPECT lets one run
    // report several mismatches.
    ASSERT_NE(pBuilder, nullptr) << row.m_pNibName;
    std::unique_ptr<MCDlg> pController = row.m_Make(pBuilder);
    for (const auto& [sOutlet, eKind] : row.m_vOutlets)
    {
        GControlPeer* pControl = pController->ValueForKey(sOutlet);
        ASSERT_NE(pControl, nullptr) << sOutlet;
        // The static cast relies on the controller's peers being GTK controls; nothing checks it
        // at run time.
        GObject* pObject = G_OBJECT(static_cast<GGtkControl*>(pControl)->Widget());
        EXPECT_TRUE(IsKind(pObject, eKind)) << sOutlet << " is a " << G_OBJECT_TYPE_NAME(pObject);
    }
    if (!row.m_vPages.empty())
    {
        GtkNotebook* pTabs = GTK_NOTEBOOK(gtk_builder_get_object(pBuilder, "tabView"));
        ASSERT_NE(pTabs, nullptr);
        // Equal counts rule out extra pages, which the loop over the expected ones would not
        // notice.
        ASSERT_EQ(gtk_notebook_get_n_pages(pTabs), static_cast<int>(row.m_vPages.size()));
        for (std::size_t n = 0; n < row.m_vPages.size(); ++n)
        {
            GObject* pPage = gtk_builder_get_object(pBuilder, row.m_vPages[n].first.c_str());
            ASSERT_NE(pPage, nullptr) << row.m_vPages[n].first;
            // The result is -1 for a widget that is not a page, so this checks both membership and
            // order.
            EXPECT_EQ(gtk_notebook_page_num(pTabs, GTK_WIDGET(pPage)), static_cast<int>(n))
                << row.m_vPages[n].first;
            EXPECT_EQ(gtk_widget_get_name(GTK_WIDGET(pPage)), row.m_vPages[n].second);
        }
    }
    for (const std::string& sButton : row.m_vButtons)
        EXPECT_TRUE(IsKind(gtk_builder_get_object(pBuilder, sButton.c_str()), EKind::kButton)) << sButton;
}

std::string RowName(const SLayoutRow& row)
{
    std::string sName = row.m_pNibName;
    // Leaves only letters, digits and underscores: "my-dialog.ui" becomes "my_dialog_ui". The cast
    // matters because isalnum is undefined for negative values.
    for (char& c : sName)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return sName;
}
} // namespace DialogLayouts
