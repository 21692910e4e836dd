#pragma once

#include "Platform/UI/MCMenu.h"

#include <memory>
#include <utility>

class GGtkLiveReadoutBar;
class GGtkPageWidget;
class GGtkToolbar;
class MCWindowController;
typedef struct _GtkAccelGroup GtkAccelGroup;
typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkTextView GtkTextView;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// The document window from the main layout ("MainMenu"): its controller goes to the application
// controller, its menu bar's menus become the main menu and the page widget the main page holder. The
// window's close button is the Quit command; the menu bar's keys without Ctrl or Alt act where neither a
// text nor the page's objects take them, and keys nothing else took go to the hot keys; the text
// editor's context menu is the controller's. Needs an open display.
class GGtkMainWindow
{
public:
    // Null, with the layout's failure logged, when it does not load.
    static std::unique_ptr<GGtkMainWindow> Load();
    ~GGtkMainWindow();
    GGtkMainWindow(const GGtkMainWindow&) = delete;
    GGtkMainWindow& operator=(const GGtkMainWindow&) = delete;

    // After the application controller built the menu bar: its menus with their accelerators.
    void ShowMenus();
    void Show();

    GtkWindow* Window() const { return m_pWindow; }
    GtkWidget* MenuBar() const { return m_pMenuBar; }
    GtkWidget* TextObjectEditor() const { return m_pTextObjectEditor; }
    GGtkPageWidget* PageWidget() const { return m_pPageWidget.get(); }
    GGtkToolbar* Toolbar() const { return m_pToolbar.get(); }
    GGtkLiveReadoutBar* LiveReadoutBar() const { return m_pLiveReadoutBar.get(); }
    GtkAccelGroup* Accelerators() const { return m_pAccelerators; }

    // A chosen item: edit actions and characters go to the focused text widget first, every other action
    // to the application controller.
    static void Choose(const MCMenu& menu, const MCMenuItem& item);
    // An in-place text editor's context menu: the text object's, or the annotation's.
    static void UseEditorMenu(GtkTextView* pView, bool bAnnotation);
    // The text view's own context menu as the shell's, its unicode-control item titled
    // "Writing Direction".
    static MCMenu TextViewMenu();

private:
    GGtkMainWindow() = default;

    GtkBuilder* m_pBuilder = nullptr;
    GtkWindow* m_pWindow = nullptr;
    GtkWidget* m_pMenuBar = nullptr;
    GtkWidget* m_pTextObjectEditor = nullptr; // one reference held
    GtkAccelGroup* m_pAccelerators = nullptr;
    std::unique_ptr<GGtkPageWidget> m_pPageWidget;
    std::unique_ptr<GGtkToolbar> m_pToolbar;
    std::unique_ptr<GGtkLiveReadoutBar> m_pLiveReadoutBar;
    unsigned long m_nThemeHandler = 0;
    // The controller that the page widget is the page holder of.
    std::weak_ptr<MCWindowController> m_pController;
    // The page holder's size last allocated, to tell a resize from another allocation.
    std::pair<int, int> m_HolderSize{0, 0};
};
