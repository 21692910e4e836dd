#pragma once

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GXPageElement.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/UI/GGtkAlert.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/Views/GGtkPageWidget.h"
#include "Platform/Window/GGtkMainWindow.h"
#include "Shell/MCWindowController.h"
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <memory>

// The program's own start-up with the shipped layout: the layout first, so that the application object
// takes its window, which is shown and mapped before the test begins. Skipped without an X display.
class MainWindowTest : public TallyscopeTest
{
protected:
    static TallyscopeAppController& AppController() { return TallyscopeAppController::appController(); }

    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GAlertResponder::SetAlertHandler(&GGtkAlert::Run);
        // The fixture's window-less application object gives way to one that takes the window.
        StartProgram([this] { RestartBrain(); });
    }
    void TearDown() override
    {
        EndProgram();
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    // The program's start-up, as its entry runs it; pMakeBrain makes the application object before the
    // controller would (null: the controller makes it, as in the program).
    void StartProgram(const std::function<void()>& pMakeBrain = nullptr)
    {
        AppController().init();
        m_pWindow = GGtkMainWindow::Load();
        ASSERT_NE(m_pWindow, nullptr);
        if (pMakeBrain)
            pMakeBrain();
        AppController().awakeFromNib();
        if (m_bShowMenus)
            m_pWindow->ShowMenus();
        m_pWindow->Show();
        ASSERT_TRUE(
            GtkTest::RunLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(m_pWindow->Window())); }));
    }
    // The program's end after its main loop, in the same user folders; the test's application object goes.
    void EndProgram()
    {
        if (!m_pWindow)
            return;
        // Open edits end first, as when the user quits: their widgets live in the window.
        if (GetAppBrain() != nullptr)
            GMessenger::AppMessage(GMsg::kEndLocalEdits, nullptr);
        m_pWindow.reset();
        TakeBrain();
        AppController().cleanUp();
        AppController().setMainWindowController(nullptr);
        AppController().setMainMenu(MCMenu());
    }
    // As the program makes it: the application object knows its controller, and so its window.
    void GiveBrainItsController() { Brain()->m_Controller = &AppController(); }
    // As the main window object sets the toolbar up when it makes the window after the menu bar.
    MCWindowController& ShowToolbar()
    {
        MCWindowController& controller = *AppController().mainWindowController();
        controller.setToolbarList(AppController().gDynamicMenusPtr()->GetApplicationToolBarList());
        controller.showToolbar();
        return controller;
    }

    // -- The page on screen.
    GGtkPageWidget* Widget() const { return m_pWindow->PageWidget(); }
    // The current page of the application object: the fixture's, or the one a second start made.
    GPage* Page() const { return GetAppBrain()->GetCurrentPage(); }
    // The page area drawn once as it paints itself, which also lays out what the page shows.
    GtkTest::SWidgetShot Shoot() const { return GtkTest::Shoot(Widget()->GetArea()); }
    // The widget's pixel of a page point in inches.
    SRealPoint WidgetPoint(double x, double y) const
    {
        return Widget()->PageToHolder(SRealPoint{x * 72, y * 72});
    }
    // The widget's pixel of a point of a page element's own coordinates (inches in its view).
    SRealPoint ElementToWidget(const GXPageElement* pElement, const SRealPoint& point) const
    {
        return Widget()->ViewToWidget(pElement->GetView(), SRealPoint{point.x * 72, point.y * 72});
    }
    // A button or motion event on the page area, as GDK hands it to GTK.
    void Send(GdkEventType eType, const SRealPoint& at, guint nButton, guint nState = 0)
    {
        m_nTime += 1000;
        // A press on a window that is not active only brings it forward.
        if (eType == GDK_BUTTON_PRESS)
        {
            EXPECT_TRUE(GtkTest::Activate(m_pWindow->Window()));
        }
        GtkTest::SendPointer(Widget()->GetArea(), eType, at.x, at.y, nButton, nState, m_nTime);
    }
    // A press and a release of the first button at a pixel of the page area, which is then drawn.
    void ClickAtPixel(const SRealPoint& at)
    {
        Send(GDK_BUTTON_PRESS, at, 1);
        Send(GDK_BUTTON_RELEASE, at, 1, GDK_BUTTON1_MASK);
        Shoot();
    }
    // A press of the first button at a pixel of the page area, a move to another in four steps and the
    // release there; the page area is then drawn.
    void DragBetweenPixels(const SRealPoint& from, const SRealPoint& to)
    {
        Send(GDK_BUTTON_PRESS, from, 1);
        for (double t : {0.25, 0.5, 0.75, 1.0})
            Send(GDK_MOTION_NOTIFY, SRealPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 0,
                 GDK_BUTTON1_MASK);
        Send(GDK_BUTTON_RELEASE, to, 1, GDK_BUTTON1_MASK);
        Shoot();
    }

    bool m_bShowMenus = true;
    std::unique_ptr<GGtkMainWindow> m_pWindow;
    guint32 m_nTime = 100000;
};
