#include "Platform/Window/GGtkMainWindow.h"

#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/UI/GGtkMenus.h"
#include "Platform/UI/GGtkTextUndo.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkColorPanel.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Views/GXPageHolder.h"
#include "Platform/Window/GGtkLiveReadoutBar.h"
#include "Platform/Window/GGtkToolbar.h"
#include "Shell/MCCoreLink.h"
#include "Shell/MCFloatingWindowController.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"

#include <gtk/gtk.h>

namespace
{
TallyscopeAppController& Controller()
{
    return TallyscopeAppController::appController();
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer)
{
    Controller().handleAppQuit();
    // The window stays until the program ends.
    return TRUE;
}

// The item of the menu bar that acts for a key without Ctrl, Alt or Super: one of its own keys, or one of the
// menu file's accelerators of its command. Dynamic submenus have no keys.
bool FindPlainKeyItem(MCMenu& menu, const std::pair<unsigned, unsigned>& key, MCMenu** ppMenu,
                      MCMenuItem** ppItem)
{
    for (MCMenuItem& item : menu.m_vItems)
    {
        if (item.m_pSubmenu)
        {
            if (!item.m_pSubmenu->m_bDynamic && FindPlainKeyItem(*item.m_pSubmenu, key, ppMenu, ppItem))
                return true;
            continue;
        }
        for (const std::pair<unsigned, unsigned>& itemKey : GGtkMenus::Accelerators(item))
        {
            if (itemKey == key && GGtkMenus::IsPlainKey(itemKey.second))
            {
                *ppMenu = &menu;
                *ppItem = &item;
                return true;
            }
        }
    }
    return false;
}

// A text being typed keeps its keys, as does a table's cell being edited.
bool TextHasTheKeys(GtkWidget* pFocus)
{
    return (pFocus != nullptr && (GTK_IS_EDITABLE(pFocus) || GTK_IS_TEXT_VIEW(pFocus))) ||
           Controller().core().CurrentTargetIsEditingTable();
}

// The command of a key without Ctrl, Alt or Super, when it is enabled; whether it acted.
bool PerformPlainKey(const GdkEventKey* pEvent)
{
    const std::pair<unsigned, unsigned> key = GGtkMenus::KeyOfEvent(pEvent->keyval, pEvent->state);
    MCMenu* pMenu = nullptr;
    MCMenuItem* pItem = nullptr;
    if (!GGtkMenus::IsPlainKey(key.second) || !FindPlainKeyItem(Controller().mainMenu(), key, &pMenu, &pItem))
        return false;
    if (!Controller().validateMenuItem(*pItem, *pMenu))
        return false;
    GGtkMainWindow::Choose(*pMenu, *pItem);
    return true;
}

// A key without Ctrl, Alt or Super while a run waits for a key press: whether the run took it as its trigger.
// The run takes it wherever the focus is, before the menu file's keys (Space would stop the run, Tab move the
// selection) and the window's own bindings (Return) can act on it.
bool FiresAWaitingTrigger(const GdkEventKey* pEvent)
{
    if (pEvent->is_modifier || !GGtkMenus::IsPlainKey(pEvent->state))
        return false;
    MCCoreLink& core = Controller().core();
    return core.HasAcquisitionManager() && core.IsWaitingForKeyboardTrigger() &&
           core.DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kKeyboardTrigger) == 1;
}

// Before the window's own handling: a run waiting for a key press takes the plain keys; Escape stops the
// sound; then the keys of the menu bar without Ctrl, Alt or Super, which the accelerators leave alone: a text
// keeps them; on the page the page and its objects use them first (a table moves by Tab, Space collects), and
// the command acts on what they leave; another control of the window uses them first as well, and what it
// leaves reaches OnKeyAfter.
gboolean OnKeyBefore(GtkWidget* pWindow, GdkEventKey* pEvent, gpointer pPageWidget)
{
    if (FiresAWaitingTrigger(pEvent))
        return TRUE;
    // Escape stops an audio graph or a tone before anything takes the key: a table takes it for its
    // selection, an in-place editor to end its edit. The key goes on.
    if (pEvent->keyval == GDK_KEY_Escape && GGtkMenus::IsPlainKey(pEvent->state))
        GApplicationServices::Get().StopAccessibilityThread();
    const std::pair<unsigned, unsigned> key = GGtkMenus::KeyOfEvent(pEvent->keyval, pEvent->state);
    MCMenu* pMenu = nullptr;
    MCMenuItem* pItem = nullptr;
    if (!GGtkMenus::IsPlainKey(key.second) || !FindPlainKeyItem(Controller().mainMenu(), key, &pMenu, &pItem))
        return FALSE;
    GtkWidget* pFocus = gtk_window_get_focus(GTK_WINDOW(pWindow));
    if (TextHasTheKeys(pFocus))
        return FALSE;
    auto* pPage = static_cast<GGtkPageWidget*>(pPageWidget);
    if (pFocus != nullptr && pFocus != pPage->GetArea())
        return FALSE;
    if (pFocus == nullptr)
        return PerformPlainKey(pEvent) ? TRUE : FALSE;
    // The page has had the key whatever the command does: it is not offered it again.
    if (!pPage->OfferKey(pEvent))
        PerformPlainKey(pEvent);
    return TRUE;
}

// Keys that neither the accelerators nor the focused widget took.
gboolean OnKeyAfter(GtkWidget* pWindow, GdkEventKey* pEvent, gpointer)
{
    const guint32 c = gdk_keyval_to_unicode(pEvent->keyval);
    if (c != 0 &&
        Controller().performHotKey(static_cast<char32_t>(c), GGtkMenus::ModifiersOfEvent(pEvent->state)))
        return TRUE;
    if (TextHasTheKeys(gtk_window_get_focus(GTK_WINDOW(pWindow))))
        return FALSE;
    return PerformPlainKey(pEvent) ? TRUE : FALSE;
}

gboolean OnWindowState(GtkWidget*, GdkEventWindowState* pEvent, gpointer)
{
    if ((pEvent->changed_mask & GDK_WINDOW_STATE_FULLSCREEN) == 0)
        return FALSE;
    if ((pEvent->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0)
        Controller().mainWindowController()->windowDidEnterFullScreen();
    else
        Controller().mainWindowController()->windowDidExitFullScreen();
    return FALSE;
}

// The window's resize reaches the document once the page holder has its new size (after the holder's own
// handler): the window's configure event comes before it, and the pages would take the old size.
void OnPageHolderAllocated(GtkWidget*, GdkRectangle* pAllocation, gpointer pData)
{
    auto* pSize = static_cast<std::pair<int, int>*>(pData);
    if (pSize->first == pAllocation->width && pSize->second == pAllocation->height)
        return;
    *pSize = {pAllocation->width, pAllocation->height};
    if (const std::shared_ptr<MCWindowController>& pController = Controller().mainWindowController())
        pController->windowDidResize();
}

// A new theme changes the system colours pages are drawn with.
void OnThemeChanged(GObject*, GParamSpec*, gpointer)
{
    Controller()._localeChanged("AppleColorPreferencesChangedNotification");
}

// The menu bar's item of the action, outside the dynamic submenus.
bool FindActionItem(MCMenu& menu, EMenuAction eAction, MCMenu** ppMenu, MCMenuItem** ppItem)
{
    for (MCMenuItem& item : menu.m_vItems)
    {
        if (item.m_pSubmenu)
        {
            if (!item.m_pSubmenu->m_bDynamic && FindActionItem(*item.m_pSubmenu, eAction, ppMenu, ppItem))
                return true;
            continue;
        }
        if (item.m_eAction == eAction && item.m_pRepresentedObject != nullptr)
        {
            *ppMenu = &menu;
            *ppItem = &item;
            return true;
        }
    }
    return false;
}

// An item of an editor's menu is enabled as the menu bar's: the text view's own items (Cut, Copy, Paste,
// Delete, Select All) have no command of their own, and take the menu bar's item of their action.
bool ValidateEditorMenuItem(MCMenuItem& item, const MCMenu& menu)
{
    MCMenu* pBarMenu = nullptr;
    MCMenuItem* pBarItem = nullptr;
    if (item.m_pRepresentedObject == nullptr && item.m_eAction != EMenuAction::kNone &&
        FindActionItem(Controller().mainMenu(), item.m_eAction, &pBarMenu, &pBarItem))
    {
        // The text view's item keeps its own title.
        MCMenuItem barItem = *pBarItem;
        return Controller().validateMenuItem(barItem, *pBarMenu);
    }
    return Controller().validateMenuItem(item, menu);
}

// The text object's editor and the annotation's take their menus from the document window's controller, and
// enable their items as the menu bar does.
void OnPopulatePopup(GtkTextView*, GtkWidget* pPopup, gpointer pAnnotation)
{
    const std::shared_ptr<MCWindowController>& pController = Controller().mainWindowController();
    if (!GTK_IS_MENU(pPopup) || !pController)
        return;
    MCMenu& menu = pAnnotation != nullptr ? pController->textAnnotationEditorContextMenu()
                                          : pController->textObjectEditorContextMenu();
    GGtkMenus::Validation validation;
    validation.m_Update = [](MCMenu& submenu) { Controller().menuNeedsUpdate(submenu); };
    validation.m_Validate = &ValidateEditorMenuItem;
    GGtkMenus::Fill(GTK_MENU_SHELL(pPopup), menu, nullptr, &GGtkMainWindow::Choose, validation);
    GGtkMenus::Validate(GTK_MENU_SHELL(pPopup), menu, validation);
}

GtkWidget* FocusedWidget()
{
    GtkWindow* pActive = nullptr;
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr && pActive == nullptr; p = p->next)
        if (gtk_window_is_active(GTK_WINDOW(p->data)))
            pActive = GTK_WINDOW(p->data);
    g_list_free(pWindows);
    return pActive != nullptr ? gtk_window_get_focus(pActive) : nullptr;
}

bool EditText(GtkWidget* pFocus, EMenuAction eAction, int64_t nTag)
{
    if (GTK_IS_TEXT_VIEW(pFocus))
    {
        GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(pFocus));
        switch (eAction)
        {
        // While a text is being edited, Undo and Redo act on its typing.
        case EMenuAction::kUndo:
        case EMenuAction::kRedo:
            if (GGtkTextUndo* pUndo = GGtkTextUndo::Of(pBuffer))
            {
                if (eAction == EMenuAction::kUndo)
                    pUndo->Undo();
                else
                    pUndo->Redo();
                return true;
            }
            return false;
        case EMenuAction::kCut:
            g_signal_emit_by_name(pFocus, "cut-clipboard");
            return true;
        case EMenuAction::kCopy:
            g_signal_emit_by_name(pFocus, "copy-clipboard");
            return true;
        case EMenuAction::kPaste:
            g_signal_emit_by_name(pFocus, "paste-clipboard");
            return true;
        case EMenuAction::kDelete:
            gtk_text_buffer_delete_selection(pBuffer, TRUE, TRUE);
            return true;
        case EMenuAction::kSelectAll:
            g_signal_emit_by_name(pFocus, "select-all", TRUE);
            return true;
        case EMenuAction::kInsertCharacter:
        {
            const std::string sCharacter =
                QBXStringConversion::utf8StringWithCppString(cppstring(1, static_cast<wchar_t>(nTag)));
            gtk_text_buffer_delete_selection(pBuffer, TRUE, TRUE);
            gtk_text_buffer_insert_interactive_at_cursor(pBuffer, sCharacter.c_str(), -1, TRUE);
            return true;
        }
        default:
            return false;
        }
    }
    if (GTK_IS_EDITABLE(pFocus))
    {
        GtkEditable* pEditable = GTK_EDITABLE(pFocus);
        switch (eAction)
        {
        // A one-line field without an undo of its own does nothing; the document's steps do not change
        // under it.
        case EMenuAction::kUndo:
        case EMenuAction::kRedo:
            if (GGtkTextUndo* pUndo = GGtkTextUndo::Of(GTK_ENTRY(pFocus)))
            {
                if (eAction == EMenuAction::kUndo)
                    pUndo->Undo();
                else
                    pUndo->Redo();
            }
            return true;
        case EMenuAction::kCut:
            gtk_editable_cut_clipboard(pEditable);
            return true;
        case EMenuAction::kCopy:
            gtk_editable_copy_clipboard(pEditable);
            return true;
        case EMenuAction::kPaste:
            gtk_editable_paste_clipboard(pEditable);
            return true;
        case EMenuAction::kDelete:
            gtk_editable_delete_selection(pEditable);
            return true;
        case EMenuAction::kSelectAll:
            gtk_editable_select_region(pEditable, 0, -1);
            return true;
        case EMenuAction::kInsertCharacter:
        {
            const std::string sCharacter =
                QBXStringConversion::utf8StringWithCppString(cppstring(1, static_cast<wchar_t>(nTag)));
            gtk_editable_delete_selection(pEditable);
            gint nPosition = gtk_editable_get_position(pEditable);
            gtk_editable_insert_text(pEditable, sCharacter.c_str(), -1, &nPosition);
            gtk_editable_set_position(pEditable, nPosition);
            return true;
        }
        default:
            return false;
        }
    }
    return false;
}

// The editor in place that has the document window's keyboard, where the font and colour items act (the
// colour panel, once open, takes the keyboard for itself); null for none.
GGtkFieldEditor* EditorInPlace()
{
    const std::shared_ptr<MCWindowController>& pController = Controller().mainWindowController();
    GGtkWindow* pWindow = pController ? pController->window() : nullptr;
    return pWindow != nullptr && pWindow->window() != nullptr
               ? GGtkFieldEditor::Of(gtk_window_get_focus(pWindow->window()))
               : nullptr;
}

// The editor in place's own steps, which Undo and Redo take while it has the keyboard; null for none.
GGtkTextUndo* UndoInPlace()
{
    GGtkFieldEditor* pEditor = EditorInPlace();
    return pEditor != nullptr ? GGtkTextUndo::OfWidget(pEditor->GetTextWidget()) : nullptr;
}

// An item enabled and titled as the menu bar's: Undo and Redo by the steps of an editor in place while it has
// the keyboard, named as the program names a text's typing, and otherwise by the program's own steps.
bool ValidateMenuItem(MCMenuItem& item, const MCMenu& menu)
{
    const bool bEnabled = Controller().validateMenuItem(item, menu);
    const bool bUndo = item.m_eAction == EMenuAction::kUndo;
    if (!bUndo && item.m_eAction != EMenuAction::kRedo)
        return bEnabled;
    GGtkTextUndo* pUndo = UndoInPlace();
    if (pUndo == nullptr || Controller().isInADialog())
        return bEnabled;
    const bool bCan = bUndo ? pUndo->CanUndo() : pUndo->CanRedo();
    item.m_sTitle =
        QBXResourceStrings::StringValueForKey(bUndo ? L"IDSX_MENU_EDIT_UNDO" : L"IDSX_MENU_EDIT_REDO");
    if (bCan)
        item.m_sTitle += L" " + QBXResourceStrings::StringValueForKey(L"IDSX_TEXT_ACTION_TYPING");
    return bCan;
}

// The font traits, underline and the colour panel act on the text edited in place, as the font and colour
// panels act on the focused text: on its selection, or with nothing selected on what is typed next.
bool StyleText(const MCMenuItem& item)
{
    GGtkFieldEditor* pEditor = EditorInPlace();
    if (pEditor == nullptr)
        return false;
    switch (item.m_eAction)
    {
    case EMenuAction::kAddFontTrait:
        if (item.m_nTag == kFontItemTagBold)
            pEditor->GetEditor()->ApplyStyle(GMsg::kEditBold, nullptr);
        else if (item.m_nTag == kFontItemTagItalic)
            pEditor->GetEditor()->ApplyStyle(GMsg::kEditItalic, nullptr);
        else
            return false;
        return true;
    case EMenuAction::kUnderline:
        pEditor->GetEditor()->ApplyStyle(GMsg::kEditUnderline, nullptr);
        return true;
    case EMenuAction::kOrderFrontColorPanel:
        // The colour goes to the editor that opened the panel, while it is open.
        GGtkColorPanel::Show(pEditor->GetTextWidget(), pEditor->GetEditor()->GetSelectionFont().m_Color,
                             [](GtkWidget* pText, const SColor& color)
                             {
                                 if (GGtkFieldEditor* pShowing = GGtkFieldEditor::Of(pText))
                                 {
                                     SColor chosen = color;
                                     pShowing->GetEditor()->ApplyStyle(GMsg::kEditFontColor, &chosen);
                                 }
                             });
        return true;
    default:
        return false;
    }
}

// Connects the layout's widget of the id to the controller's action; a utility window's close button hides
// it.
template <class TController>
void ConnectAction(GtkBuilder* pBuilder, const char* pID, const char* pSignal, TController* pController,
                   void (TController::*pAction)())
{
    GObject* pObject = gtk_builder_get_object(pBuilder, pID);
    if (pObject == nullptr)
        return;
    struct SAction
    {
        TController* m_pController;
        void (TController::*m_pAction)();
    };
    auto* pBound = new SAction{pController, pAction};
    g_signal_connect_data(
        pObject, pSignal,
        G_CALLBACK(+[](GObject*, gpointer pData)
                   {
                       auto* p = static_cast<SAction*>(pData);
                       (p->m_pController->*p->m_pAction)();
                   }),
        pBound, [](gpointer pData, GClosure*) { delete static_cast<SAction*>(pData); }, GConnectFlags(0));
}

std::shared_ptr<GGtkWindow> UtilityWindow(GtkBuilder* pBuilder, const char* pID)
{
    GObject* pObject = gtk_builder_get_object(pBuilder, pID);
    if (pObject == nullptr || !GTK_IS_WINDOW(pObject))
        return nullptr;
    g_signal_connect(pObject, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    return std::make_shared<GGtkWindow>(GTK_WINDOW(pObject));
}

void MakeFloatingWindowControllers(GtkBuilder* pBuilder, MCWindowController& main)
{
    GObject* pOutline = gtk_builder_get_object(pBuilder, "mDataBrowserOutline");
    auto pBrowser = std::make_unique<MCDataBrowserWindowController>(
        UtilityWindow(pBuilder, "mDataBrowserWindow"),
        pOutline != nullptr ? GTK_TREE_VIEW(pOutline) : nullptr);
    pBrowser->installToolbar(GTK_WIDGET(gtk_builder_get_object(pBuilder, "mDataBrowserToolbarSlot")));
    main.setDataBrowserWinController(std::move(pBrowser));

    auto pReplay =
        std::make_unique<MCReplayWindowController>(UtilityWindow(pBuilder, "mReplayWindow"), pBuilder);
    using R = MCReplayWindowController;
    ConnectAction<R>(pBuilder, "mReplayGoStop", "clicked", pReplay.get(), &R::onGoStop);
    ConnectAction<R>(pBuilder, "mReplayPauseResume", "clicked", pReplay.get(), &R::onPauseResume);
    ConnectAction<R>(pBuilder, "mReplayHideDataset", "clicked", pReplay.get(), &R::onHideDataSet);
    ConnectAction<R>(pBuilder, "mReplayRepeat", "toggled", pReplay.get(), &R::onRepeat);
    ConnectAction<R>(pBuilder, "mReplaySlider", "value-changed", pReplay.get(), &R::onSpeedSlider);
    ConnectAction<R>(pBuilder, "mReplaySpeedEdit", "activate", pReplay.get(), &R::onSpeedEdit);
    ConnectAction<R>(pBuilder, "mReplayDataset", "changed", pReplay.get(), &R::onSelectDataSet);
    ConnectAction<R>(pBuilder, "mHelpButton", "clicked", pReplay.get(), &R::onHelp);
    main.setReplayWinController(std::move(pReplay));

    auto pSync =
        std::make_unique<MCVideoSyncWindowController>(UtilityWindow(pBuilder, "mVideoSyncWindow"), pBuilder);
    using V = MCVideoSyncWindowController;
    ConnectAction<V>(pBuilder, "mOKButton", "clicked", pSync.get(), &V::onOK);
    ConnectAction<V>(pBuilder, "mCancelButton", "clicked", pSync.get(), &V::onCancel);
    ConnectAction<V>(pBuilder, "mVideoSyncHelpButton", "clicked", pSync.get(), &V::onHelp);
    ConnectAction<V>(pBuilder, "mVideoSyncReplayDataSetPopup", "changed", pSync.get(), &V::onDataSet);
    ConnectAction<V>(pBuilder, "mVideoSyncGraphTimeTextEdit", "changed", pSync.get(), &V::onGraphTime);
    ConnectAction<V>(pBuilder, "mVideoSyncMovieTimeTextEdit", "changed", pSync.get(), &V::onMovieTime);
    ConnectAction<V>(pBuilder, "mVideoSyncWindow", "hide", pSync.get(), &V::onHidden);
    main.setVideoSyncWinController(std::move(pSync));
}

cppstring GtkText(const char* pMessage)
{
    std::string sText = g_dgettext("gtk30", pMessage);
    std::string sPlain;
    for (const char c : sText)
        if (c != '_')
            sPlain += c;
    return QBXStringConversion::cppString(sPlain.c_str());
}
} // namespace

std::unique_ptr<GGtkMainWindow> GGtkMainWindow::Load()
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject("MainMenu.nib");
    if (pBuilder == nullptr)
        return nullptr;
    std::unique_ptr<GGtkMainWindow> pWindow(new GGtkMainWindow());
    pWindow->m_pBuilder = pBuilder;
    pWindow->m_pWindow = GTK_WINDOW(gtk_builder_get_object(pBuilder, "mainWindow"));
    pWindow->m_pMenuBar = GTK_WIDGET(gtk_builder_get_object(pBuilder, "mMainMenu"));
    GtkWidget* pEditor = GTK_WIDGET(gtk_builder_get_object(pBuilder, "mTextObjectEditor"));
    if (pWindow->m_pWindow == nullptr || pWindow->m_pMenuBar == nullptr || pEditor == nullptr)
    {
        GSystemLog::Write(std::string("*** Failed to load nib: MainMenu!!!"));
        return nullptr;
    }

    // The editor serves as a field editor only: out of its scroll view.
    pWindow->m_pTextObjectEditor = GTK_WIDGET(g_object_ref(pEditor));
    gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(pEditor)), pEditor);
    UseEditorMenu(GTK_TEXT_VIEW(pEditor), false);
    GGtkTextUndo::Attach(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pEditor)));

    pWindow->m_pAccelerators = gtk_accel_group_new();
    gtk_window_add_accel_group(pWindow->m_pWindow, pWindow->m_pAccelerators);
    g_signal_connect(pWindow->m_pWindow, "delete-event", G_CALLBACK(OnDelete), nullptr);
    g_signal_connect_after(pWindow->m_pWindow, "key-press-event", G_CALLBACK(OnKeyAfter), nullptr);
    g_signal_connect(pWindow->m_pWindow, "window-state-event", G_CALLBACK(OnWindowState), nullptr);
    pWindow->m_nThemeHandler = g_signal_connect(gtk_settings_get_default(), "notify::gtk-theme-name",
                                                G_CALLBACK(OnThemeChanged), nullptr);

    pWindow->m_pPageWidget = std::make_unique<GGtkPageWidget>();
    GtkWidget* pHolder = GTK_WIDGET(gtk_builder_get_object(pBuilder, "mPageHolderView"));
    gtk_widget_set_vexpand(pWindow->m_pPageWidget->GetWidget(), TRUE);
    gtk_box_pack_start(GTK_BOX(pHolder), pWindow->m_pPageWidget->GetWidget(), TRUE, TRUE, 0);
    GXPageHolder::SetMain(pWindow->m_pPageWidget.get());
    g_signal_connect(pWindow->m_pWindow, "key-press-event", G_CALLBACK(OnKeyBefore),
                     pWindow->m_pPageWidget.get());
    g_signal_connect_after(pWindow->m_pPageWidget->GetArea(), "size-allocate",
                           G_CALLBACK(OnPageHolderAllocated), &pWindow->m_HolderSize);

    auto pController = std::make_shared<MCWindowController>(std::make_shared<GGtkWindow>(pWindow->m_pWindow));
    pController->setPageHolderView(pWindow->m_pPageWidget.get());
    pWindow->m_pController = pController;
    pController->setTextObjectEditorMenu(TextViewMenu());
    MakeFloatingWindowControllers(pBuilder, *pController);
    pWindow->m_pLiveReadoutBar = std::make_unique<GGtkLiveReadoutBar>(
        GTK_WIDGET(gtk_builder_get_object(pBuilder, "mLiveReadoutsView")),
        GTK_WIDGET(gtk_builder_get_object(pBuilder, "mLiveReadoutsNoDeviceText")), pController.get());
    pWindow->m_pToolbar = std::make_unique<GGtkToolbar>(
        GTK_WIDGET(gtk_builder_get_object(pBuilder, "mToolbarSlot")), pController.get());
    Controller().setMainWindowController(pController);
    Controller().setMainMenu(GGtkMenus::ModelOfMenuBar(GTK_MENU_SHELL(pWindow->m_pMenuBar)));
    return pWindow;
}

GGtkMainWindow::~GGtkMainWindow()
{
    if (m_nThemeHandler != 0)
        g_signal_handler_disconnect(gtk_settings_get_default(), m_nThemeHandler);
    if (GXPageHolder::Main() == m_pPageWidget.get())
        GXPageHolder::SetMain(nullptr);
    if (const std::shared_ptr<MCWindowController> pController = m_pController.lock())
        pController->setPageHolderView(nullptr);
    if (m_pPageWidget != nullptr)
        g_signal_handlers_disconnect_by_data(m_pPageWidget->GetArea(), &m_HolderSize);
    m_pPageWidget.reset();
    m_pToolbar.reset();
    m_pLiveReadoutBar.reset();
    if (m_pTextObjectEditor != nullptr)
        g_object_unref(m_pTextObjectEditor);
    if (m_pAccelerators != nullptr)
        g_object_unref(m_pAccelerators);
    if (m_pWindow != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow));
    for (const char* pID : {"mReplayWindow", "mVideoSyncWindow", "mDataBrowserWindow"})
    {
        GObject* pUtility = m_pBuilder != nullptr ? gtk_builder_get_object(m_pBuilder, pID) : nullptr;
        if (pUtility != nullptr)
            gtk_widget_destroy(GTK_WIDGET(pUtility));
    }
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

void GGtkMainWindow::ShowMenus()
{
    GGtkMenus::Validation validation;
    validation.m_Update = [](MCMenu& menu) { Controller().menuNeedsUpdate(menu); };
    validation.m_Validate = &ValidateMenuItem;
    GGtkMenus::Fill(GTK_MENU_SHELL(m_pMenuBar), Controller().mainMenu(), m_pAccelerators,
                    &GGtkMainWindow::Choose, validation);
}

void GGtkMainWindow::Show()
{
    gtk_window_present(m_pWindow);
}

void GGtkMainWindow::Choose(const MCMenu& menu, const MCMenuItem& item)
{
    switch (item.m_eAction)
    {
    case EMenuAction::kPaste:
        // A paste while a table's cell is edited is the table's: the controller ends the edit, and the
        // text fills the cells from the edited one on.
        if (Controller().core().CurrentTargetIsEditingTable())
            break;
        if (EditText(FocusedWidget(), item.m_eAction, item.m_nTag))
            return;
        break;
    case EMenuAction::kUndo:
    case EMenuAction::kRedo:
        // An editor in place takes its own steps back, wherever the menu was chosen from.
        if (GGtkTextUndo* pUndo = UndoInPlace())
        {
            if (item.m_eAction == EMenuAction::kUndo)
                pUndo->Undo();
            else
                pUndo->Redo();
            return;
        }
        if (EditText(FocusedWidget(), item.m_eAction, item.m_nTag))
            return;
        break;
    case EMenuAction::kCut:
    case EMenuAction::kCopy:
    case EMenuAction::kDelete:
    case EMenuAction::kSelectAll:
    case EMenuAction::kInsertCharacter:
        if (EditText(FocusedWidget(), item.m_eAction, item.m_nTag))
            return;
        break;
    case EMenuAction::kAddFontTrait:
    case EMenuAction::kUnderline:
    case EMenuAction::kOrderFrontColorPanel:
        if (StyleText(item))
            return;
        break;
    default:
        break;
    }
    Controller().menuItemChosen(menu, item);
}

void GGtkMainWindow::UseEditorMenu(GtkTextView* pView, bool bAnnotation)
{
    g_signal_connect(pView, "populate-popup", G_CALLBACK(OnPopulatePopup),
                     bAnnotation ? GINT_TO_POINTER(1) : nullptr);
}

MCMenu GGtkMainWindow::TextViewMenu()
{
    MCMenu menu;
    const std::pair<const char*, EMenuAction> items[] = {
        {"Cu_t", EMenuAction::kCut},     {"_Copy", EMenuAction::kCopy},
        {"_Paste", EMenuAction::kPaste}, {"_Delete", EMenuAction::kDelete},
        {nullptr, EMenuAction::kNone},   {"Select _All", EMenuAction::kSelectAll},
        {nullptr, EMenuAction::kNone},   {"Writing Direction", EMenuAction::kNone},
    };
    for (const auto& [pTitle, eAction] : items)
    {
        if (pTitle == nullptr)
        {
            menu.Insert(MCMenuItem::Separator());
            continue;
        }
        MCMenuItem item;
        item.m_sTitle =
            eAction == EMenuAction::kNone ? QBXStringConversion::cppString(pTitle) : GtkText(pTitle);
        item.m_eAction = eAction;
        menu.Insert(std::move(item));
    }
    return menu;
}
