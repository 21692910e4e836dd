#include "ShellDialogs/MCTrekpadInterfaceWindowController.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDIInterface.h"
#include "Dialogs/Framework/GControlPeer.h"
#include "Handheld/ZIDITrekpadInterface.h"
#include "Objects/EStdObjectType.h"
#include "Platform/Base/GSystemLog.h"
#include "ShellDialogs/MCInterfaceFamilyState.h"

#include <gtk/gtk.h>

namespace
{
constexpr int32_t kHandheldSourceType = 47;

void OnBuiltInToggled(GtkToggleButton* pButton, gpointer)
{
    if (gtk_toggle_button_get_active(pButton))
        MCInterfaceSensorMenus::PostWillPopUp(
            GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pButton), "tallyscope-tag")));
}

struct SInbuiltItem
{
    MCTrekpadInterfaceWindowController* m_pController;
    int32_t m_nChannel;
    cppstring m_sTitle;
};
} // namespace

MCTrekpadInterfaceWindowController::MCTrekpadInterfaceWindowController(ZIDIInterface* pInterface,
                                                                       const std::string& sNibName)
    : MCSixChannelInterfaceWindowBase(pInterface, sNibName, "MCTrekpadInterfaceWindowController")
{
    setFrameAutosaveName(kSavedFrameName);
    GSystemLog::Write(L"MCTrekpadInterfaceWindowController awakeFromNib");
    initHandheldViews();
    buildSensorPopupMenus(kHandheldSourceType);
    observePopupNotifications();
    bindCommonActions();
    for (const char* pPopup : {"mTemperaturePopup", "mMicPopup"})
        if (GtkWidget* pButton = Widget(pPopup); pButton != nullptr && GTK_IS_TOGGLE_BUTTON(pButton))
            g_signal_connect(pButton, "toggled", G_CALLBACK(OnBuiltInToggled), nullptr);
    auto* pHandheld = dynamic_cast<ZIDITrekpadInterface*>(pInterface);
    if (pHandheld == nullptr)
        return;
    const auto bind = [this](const char* pOutlet, std::function<void()> action)
    {
        if (GControlPeer* pControl = ValueForKey(pOutlet))
            pControl->ConnectAction(std::move(action));
    };
    bind("mTemperatureCheckbox", [pHandheld] { pHandheld->OnBuiltInTemperature(); });
    bind("mMicCheckbox", [pHandheld] { pHandheld->OnBuiltInMicrophone(); });
    bind("mFGENButton", [pHandheld] { pHandheld->OnFGENButton(); });
    bind("mPAMPButton", [pHandheld] { pHandheld->OnPAMPButton(); });
}

MCTrekpadInterfaceWindowController::~MCTrekpadInterfaceWindowController()
{
    GSystemLog::Write(L"dealloc Trekpad interface window");
}

void MCTrekpadInterfaceWindowController::initHandheldViews()
{
    if (sourceID() == 0)
        return;
    initSensorViews();
    rebuildTemperaturePopupMenu();
    rebuildMicPopupMenu();
    const MCInterfaceFamilyState::SHandheld state = MCInterfaceFamilyState::Handheld(sourceID());
    if (state.m_nObjectType == 0)
        return;
    const MCInterfaceSensorMenus::SHandheldModel model = MCInterfaceSensorMenus::HandheldModel(state.m_nObjectType);
    setHelpPageID(model.m_nHelpPage);
    if (GtkWidget* pBox = Widget("mInternalSensorsBox"))
        gtk_widget_set_visible(pBox, model.m_bInternalSensorsShown);
    GtkWidget* pImage = Widget("mTPImageView");
    if (model.m_sPicture.empty() || pImage == nullptr || !GTK_IS_IMAGE(pImage))
        return;
    if (GdkPixbuf* pPicture = MCInterfaceSensorView::LoadPicture(model.m_sPicture, 64))
    {
        gtk_image_set_from_pixbuf(GTK_IMAGE(pImage), pPicture);
        g_object_unref(pPicture);
        m_sModelPicture = model.m_sPicture;
    }
}

void MCTrekpadInterfaceWindowController::rebuildInternalSensorPopup(GtkWidget* pPopup, int32_t nChannel)
{
    if (pPopup == nullptr || !GTK_IS_MENU_BUTTON(pPopup))
        return;
    GtkMenu* pMenu = gtk_menu_button_get_popup(GTK_MENU_BUTTON(pPopup));
    if (pMenu == nullptr)
    {
        pMenu = GTK_MENU(gtk_menu_new());
        GtkWidget* pTitle = gtk_menu_item_new_with_label("");
        gtk_widget_set_no_show_all(pTitle, TRUE);
        gtk_menu_shell_append(GTK_MENU_SHELL(pMenu), pTitle);
        gtk_menu_button_set_popup(GTK_MENU_BUTTON(pPopup), GTK_WIDGET(pMenu));
    }
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pMenu));
    for (GList* p = pChildren != nullptr ? pChildren->next : nullptr; p != nullptr; p = p->next)
        gtk_widget_destroy(GTK_WIDGET(p->data));
    g_list_free(pChildren);
    MCInterfaceSensorMenus::SChannelMenu menu;
    ZIDIInterface::GetCalibrationMenuForChannel(sourceID(), static_cast<uint64_t>(nChannel), &menu.m_vItems,
                                                &menu.m_vEnabled, &menu.m_vMarked, nullptr);
    for (const MCInterfaceSensorMenus::SMenuRow& row : MCInterfaceSensorMenus::MenuRows(menu))
    {
        GtkWidget* pItem = nullptr;
        if (row.m_eKind == MCInterfaceSensorMenus::SMenuRow::kSeparator)
            pItem = gtk_separator_menu_item_new();
        else
        {
            const std::string sTitle = GTextUtils::ConvertUTF16WideStringToUTF8String(row.m_sTitle);
            pItem = row.m_bCheckable ? gtk_check_menu_item_new_with_label(sTitle.c_str())
                                     : gtk_menu_item_new_with_label(sTitle.c_str());
            if (row.m_bCheckable)
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(pItem), row.m_bChecked);
            gtk_widget_set_sensitive(pItem, row.m_bEnabled);
            auto* pData = new SInbuiltItem{this, nChannel, row.m_sTitle};
            g_object_set_data_full(G_OBJECT(pItem), "tallyscope-item", pData,
                                   [](gpointer p) { delete static_cast<SInbuiltItem*>(p); });
            g_signal_connect(pItem, "activate",
                             G_CALLBACK(+[](GtkMenuItem* pMenuItem, gpointer)
                                        {
                                            const auto* pItemData = static_cast<const SInbuiltItem*>(
                                                g_object_get_data(G_OBJECT(pMenuItem), "tallyscope-item"));
                                            if (pItemData != nullptr)
                                                pItemData->m_pController->handleInbuiltSensorPopup(
                                                    pItemData->m_nChannel, pItemData->m_sTitle);
                                        }),
                             nullptr);
        }
        gtk_widget_show(pItem);
        gtk_menu_shell_append(GTK_MENU_SHELL(pMenu), pItem);
    }
    g_object_set_data(G_OBJECT(pPopup), "tallyscope-tag", GINT_TO_POINTER(nChannel));
}

void MCTrekpadInterfaceWindowController::rebuildTemperaturePopupMenu()
{
    rebuildInternalSensorPopup(Widget("mTemperaturePopup"), static_cast<int32_t>(ZIDITrekpadInterface::kTemperatureChannel));
}

void MCTrekpadInterfaceWindowController::rebuildMicPopupMenu()
{
    rebuildInternalSensorPopup(Widget("mMicPopup"), static_cast<int32_t>(ZIDITrekpadInterface::kMicrophoneChannel));
}

void MCTrekpadInterfaceWindowController::handleInbuiltSensorPopup(int32_t nChannel, const cppstring& sTitle)
{
    std::vector<cppstring> vItems;
    std::vector<bool> vEnabled;
    std::vector<bool> vMarked;
    ZIDIInterface::GetCalibrationMenuForChannel(sourceID(), static_cast<uint64_t>(nChannel), &vItems, &vEnabled,
                                                &vMarked, nullptr);
    ZIDIInterface::DoActionFromCalibrationMenu(sourceID(), static_cast<uint64_t>(nChannel), vItems, sTitle);
}

void MCTrekpadInterfaceWindowController::updateControls()
{
    MCInterfaceWindowBase::updateControls();
    if (!MCInterfaceSensorMenus::HasManager())
        return;
    const bool bEnabled = !MCInterfaceSensorMenus::IsCollecting();
    const MCInterfaceFamilyState::SHandheld state = MCInterfaceFamilyState::Handheld(sourceID());
    if (!state.m_bIsTrekpadSource)
        return;
    SetLabel(Widget("deviceOSVersionInfo"), rudInterfaceWindow()->GetVersionInfo(true));
    SetLabel(Widget("hbioLibVersionText"),
             GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(L"IDSX_ABOUT_TREKPAD_HBIO_VERSION"),
                                       QBXResourceStrings::StringValueForKey(L"IDSX_ABOUT_TREKPAD_HBIO_VERSION_SUB"),
                                       state.m_sHBIOVersion));
    for (const char* pOutlet : {"mTemperatureCheckbox", "mTemperaturePopup"})
        if (GtkWidget* pWidget = Widget(pOutlet))
            gtk_widget_set_sensitive(pWidget, bEnabled);
}

void MCTrekpadInterfaceWindowController::updateSensorViews()
{
    MCInterfaceWindowBase::updateSensorViews();
    rebuildTemperaturePopupMenu();
    rebuildMicPopupMenu();
}

void MCTrekpadInterfaceWindowController::updateSensorControls()
{
    if (auto* pHandheld = dynamic_cast<ZIDITrekpadInterface*>(rudInterfaceWindow()))
        pHandheld->UpdateSensorControls();
}
