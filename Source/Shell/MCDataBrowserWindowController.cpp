// The data browser window's controller: the outline's source and the toolbar, whose buttons pass every
// action on.
#include "App/GDataBrowser.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/Data/MCDataBrowserSource.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
using C = MCDataBrowserWindowController;

const GQBXData* NamedDataObject(uint64_t nID)
{
    return dynamic_cast<const GQBXData*>(GStdObject::GetStdObjectPtr(nID));
}
} // namespace

const std::vector<C::SToolbarEntry>& MCDataBrowserWindowController::toolbarEntries()
{
    static const std::vector<SToolbarEntry> entries = {
        {L"db_newdataset", L"IDSX_DB_NEW_DATASET", &C::onNewDataSet},
        {L"db_newmanualcolumn", L"IDSX_DB_NEW_MANUAL_COLUMN", &C::onNewManualColumn},
        {L"db_newcalccolumn", L"IDSX_DB_NEW_CALCULATED_COLUMN", &C::onNewCalculatedColumn},
        {L"db_expandcollapse", L"IDSX_DB_EXPAND_COLLAPSE", &C::onExpandCollapse},
        {L"db_selectsamename", L"IDSX_DB_SELECT_SAME_NAME", &C::onSelectSameName},
        {L"db_delete", L"IDSX_DB_DELETE", &C::onDelete},
    };
    return entries;
}

MCDataBrowserWindowController::MCDataBrowserWindowController(std::shared_ptr<GGtkWindow> pWindow,
                                                             GtkTreeView* pOutline)
    : MCFloatingWindowController(std::move(pWindow)), m_pSource(std::make_unique<MCDataBrowserSource>())
{
    if (pOutline != nullptr)
        m_pSource->setOutlineView(pOutline);
}

MCDataBrowserWindowController::~MCDataBrowserWindowController()
{
    if (m_pToolbar != nullptr)
        g_object_unref(m_pToolbar);
}

void MCDataBrowserWindowController::installToolbar(GtkWidget* pContainer)
{
    GtkWidget* pToolbar = gtk_toolbar_new();
    gtk_widget_set_name(pToolbar, kToolbarIdentifier);
    gtk_toolbar_set_style(GTK_TOOLBAR(pToolbar), GTK_TOOLBAR_ICONS);
    gtk_toolbar_set_icon_size(GTK_TOOLBAR(pToolbar), GTK_ICON_SIZE_SMALL_TOOLBAR);
    for (const SToolbarEntry& entry : toolbarEntries())
    {
        GtkWidget* pIcon = nullptr;
        if (GdkPixbuf* pImage = GGtkToolbar::Image(entry.m_pIdentifier, 16))
        {
            pIcon = gtk_image_new_from_pixbuf(pImage);
            g_object_unref(pImage);
        }
        const std::string sLabel = QBXStringConversion::utf8StringWithCppString(
            QBXResourceStrings::StringValueForKey(entry.m_pLabelKey));
        GtkToolItem* pItem = gtk_tool_button_new(pIcon, sLabel.c_str());
        gtk_widget_set_name(GTK_WIDGET(pItem),
                            QBXStringConversion::utf8StringWithCppString(entry.m_pIdentifier).c_str());
        gtk_widget_set_tooltip_text(GTK_WIDGET(pItem), sLabel.c_str());
        struct SBound
        {
            C* m_pController;
            void (C::*m_pAction)();
        };
        g_signal_connect_data(
            pItem, "clicked",
            G_CALLBACK(+[](GtkToolButton*, gpointer pData)
                       {
                           auto* p = static_cast<SBound*>(pData);
                           (p->m_pController->*p->m_pAction)();
                       }),
            new SBound{this, entry.m_pAction},
            [](gpointer pData, GClosure*) { delete static_cast<SBound*>(pData); }, GConnectFlags(0));
        gtk_toolbar_insert(GTK_TOOLBAR(pToolbar), pItem, -1);
    }
    gtk_widget_show_all(pToolbar);
    m_pToolbar = GTK_WIDGET(g_object_ref_sink(pToolbar));
    if (pContainer != nullptr)
        gtk_container_add(GTK_CONTAINER(pContainer), pToolbar);
}

void MCDataBrowserWindowController::onNewDataSet()
{
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kNewDataSetFromBrowser, nullptr);
}

void MCDataBrowserWindowController::onNewManualColumn()
{
    GMessenger::AppMessage(GMsg::kNewManualColumn, nullptr);
}

void MCDataBrowserWindowController::onNewCalculatedColumn()
{
    GMessenger::AppMessage(GMsg::kNewCalculatedColumn, nullptr);
}

void MCDataBrowserWindowController::onExpandCollapse()
{
    if (m_pSource->collapsedItemIDs().empty())
        m_pSource->collapseAllItems();
    else
        m_pSource->expandAllItems();
}

void MCDataBrowserWindowController::onSelectSameName()
{
    const auto* pWorld =
        dynamic_cast<const GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    if (pWorld == nullptr)
        return;
    std::vector<uint64_t> vFound;
    for (uint64_t nSelected : m_pSource->selectedItemIDs())
    {
        const GQBXData* pSelected = NamedDataObject(nSelected);
        if (pSelected == nullptr)
            continue;
        for (uint64_t nID : pWorld->GetDeepChildIDVector())
        {
            const GQBXData* pOther = NamedDataObject(nID);
            if (pOther != nullptr && pOther->GetName() == pSelected->GetName() &&
                std::find(vFound.begin(), vFound.end(), nID) == vFound.end())
                vFound.push_back(nID);
        }
    }
    if (!vFound.empty())
        m_pSource->setSelectedItemIDs(vFound);
}

void MCDataBrowserWindowController::onDelete()
{
    GDataBrowser* pBrowser = gDataBrowser();
    if (pBrowser == nullptr)
        return;
    SDataBrowserState state;
    pBrowser->OSGetDataBrowserState(&state);
    GMessenger::DispatchMessage(pBrowser->GetID(), GMsg::kEditDelete, nullptr);
    m_pSource->setExpandedItemIDs(state.m_vExpandedIDs);
    m_pSource->setSelectedItemIDs(state.m_vSelectedIDs);
}

MCUndoManagerFacade& MCDataBrowserWindowController::windowWillReturnUndoManager()
{
    return TallyscopeAppController::appController().undoManagerForDocument();
}
