#pragma once

#include "Base/QBXTypes.h"

#include <memory>
#include <string>
#include <vector>

class MCToolbar;
class MCWindowController;
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkWidget GtkWidget;

// Shows the window controller's toolbar in a GtkToolbar inside the layout's toolbar slot: a
// GtkToolButton per command, GtkToolItems holding the Collect button, the page selector (a combo box with
// the next-page button) and the data-mark button, separators and spaces. The toolbar is shown anew after
// every change of its model, once the page list is not in use. Its context menu opens a dialog in which the user adds, removes and orders
// the allowed items; the arrangement is kept in the platform settings under the toolbar's identifier.
class GGtkToolbar
{
public:
    GGtkToolbar(GtkWidget* pSlot, MCWindowController* pController);
    ~GGtkToolbar();
    GGtkToolbar(const GGtkToolbar&) = delete;
    GGtkToolbar& operator=(const GGtkToolbar&) = delete;

    // Null while the toolbar is hidden.
    GtkWidget* Toolbar() const { return m_pToolbar; }
    // The widget showing the item of that identifier, or null.
    GtkWidget* ItemWidget(const cppstring& sIdentifier) const;
    // The image of that name from the program's images ("Images/<name>.png"), at the height; null when
    // there is none.
    static GdkPixbuf* Image(const cppstring& sName, int nHeight);
    // The arrangement as the settings keep it: the identifiers joined by commas, and back.
    static std::string ArrangementText(const std::vector<cppstring>& vIdentifiers);
    static std::vector<cppstring> ArrangementFromText(const std::string& sText);
    // The customisation dialog, run modally.
    void RunCustomizeDialog();
    // The page list is open, or the page chosen in it is being shown: the toolbar is not shown anew
    // under it (which would destroy the list) but once it is done.
    void SetPageListInUse(bool bInUse);
    bool IsPageListInUse() const { return m_bPageListInUse; }

private:
    void Shown(MCToolbar* pToolbar);
    void Rebuild();

    GtkWidget* m_pSlot;
    MCWindowController* m_pController;
    MCToolbar* m_pModel = nullptr;
    GtkWidget* m_pToolbar = nullptr;
    std::vector<std::pair<cppstring, GtkWidget*>> m_vItems;
    // While the page combo is filled, its changes are not the user's.
    bool m_bFillingPages = false;
    bool m_bPageListInUse = false;
    bool m_bRebuildPending = false;
    // The idle source that shows the toolbar anew after the page list was used; 0 for none.
    unsigned m_nRebuildSource = 0;
};
