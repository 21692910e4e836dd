#pragma once
// What the curve-fit dialog's window tests share: a script played on the dialog's window once its run has
// started, and the text a label of it shows.
#include "Shell/TallyscopeAppController.h"
#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>

class CurveFitWindowScripts
{
protected:
    // Once the dialog's run has started: the script on its window, then a click on the button that ends
    // the run, whatever the script found.
    static void RunInTheWindow(std::function<void(GtkWidget*)> script, const char* pEndButton)
    {
        GtkTest::WhenModalRunStarts(
            [script, pEndButton]
            {
                GtkWidget* pWindow = GtkTest::WaitForWindow(GTK_TYPE_WINDOW);
                ASSERT_NE(pWindow, nullptr);
                script(pWindow);
                if (gtk_widget_get_visible(pWindow))
                    GtkTest::ClickOn(ModalDriver::FindOutlet(pWindow, pEndButton), 900000);
                if (TallyscopeAppController::appController().isInADialog() && gtk_widget_get_visible(pWindow))
                    TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
            });
    }
    static std::string LabelIn(GtkWidget* pWindow, const char* pOutlet)
    {
        GtkWidget* pLabel = ModalDriver::FindOutlet(pWindow, pOutlet);
        return pLabel != nullptr && GTK_IS_LABEL(pLabel) ? gtk_label_get_text(GTK_LABEL(pLabel)) : "";
    }
};
