#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Dialogs/Framework/GControlID.h"
#include "Platform/Views/GGtkOutlets.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
class GGtkControl;
class GModalDialogLogic;
class GXPlatformDlg;

// The controller of a dialog loaded from its layout: it owns the dialog's logic, answers the controls by
// outlet name (the layout's object ids), carries the window "mDialogWindow" and the buttons "mOKButton",
// "mCancelButton" and "mHelpButton", and ends the modal run. Its window presses OK at Return and Cancel
// at Escape.
class MCDlg : public GControlHost
{
public:
    // Takes the loaded layout; the class name is the one the lookup's log lines give.
    explicit MCDlg(GtkBuilder* pBuilder, std::string sClassName = "MCDlg");
    ~MCDlg() override;
    MCDlg(const MCDlg&) = delete;
    MCDlg& operator=(const MCDlg&) = delete;

    // The logic, owned from here on.
    void SetDialogLogic(GXPlatformDlg* pLogic);
    GXPlatformDlg* xplatDialogPtr() const { return m_pDlg; }
    GtkWindow* dialogWindow() const;

    // A dialog whose logic comes with the orders of its window (which panel each action reaches, what OK
    // asks first) runs on that instead; owned from here on, and gone before the controls.
    void SetHostedLogic(std::unique_ptr<GModalDialogLogic> pLogic);
    GModalDialogLogic* hostedLogic() const { return m_pHostedLogic.get(); }
    // The outlets' actions reach the hosted logic by outlet name: a text field's every change, any other
    // control's action. Outlets the logic binds itself (bound number fields) are left out of the list.
    void BindActionsToHostedLogic(const std::vector<std::string>& vOutlets);
    // The insert-symbol pop-ups "mIDC_GENERIC_INSERT_SYMBOL1" to the count: each offers the special
    // characters, inserted into the field that has the focus, and tells the hosted logic its outlet just
    // before its menu shows (the logic gives the pop-up's own field the focus).
    void SetUpInsertSymbolPopups(int nCount);
    // An insert-symbol pop-up (its number the tag) is about to show its menu.
    virtual void handlePopupNotification(const std::string& sOutlet, int32_t nTag);

    // The logic's answer; asserts that there is a logic.
    virtual bool doOkay();
    // Tells the logic; always true.
    virtual bool doCancel();
    void onOK();
    virtual void onCancel();
    void onHelp();

    // A registered field tells the logic when its editing begins and ends (it takes and leaves the focus).
    void registerIDForOutlet(GControlID nID, GtkWidget* pControl);
    GControlID idForOutlet(GtkWidget* pControl) const;
    void handleTextDidBeginEditingNotification(GtkWidget* pControl);
    void handleTextDidEndEditingNotification(GtkWidget* pControl);

    // Runs the dialog's modal session; 1 OK, 0 Cancel, -1001 aborted.
    long RunModal();

    // -- The controls, by outlet name.
    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return m_sClassName; }
    void* DialogWindow() const override { return dialogWindow(); }
    cppstring WindowTitle() const override;
    void SetWindowTitle(const cppstring& sTitle) override;
    void HideWindow() override;
    bool IsFirstResponder(const GControlPeer& control) const override;
    bool MakeFirstResponder(GControlPeer& control) override;
    std::string FirstResponderDescription() const override;
    void SetDefaultButton(GControlPeer& button) override;

protected:
    GtkBuilder* Builder() const { return m_pBuilder; }
    // Who hears of a registered field's editing; a hosted dialog names the panel of its fields.
    virtual GXPlatformDlg* textEditingLogic() const { return m_pDlg; }

private:
    GtkBuilder* m_pBuilder;
    std::string m_sClassName;
    struct SInsertSymbolMenu;
    void InsertCharacter(wchar_t cCharacter);
    // After an action the hosted logic may have ended the dialog itself.
    void EndIfTheLogicEnded();

    GXPlatformDlg* m_pDlg = nullptr;
    std::unique_ptr<GModalDialogLogic> m_pHostedLogic;
    std::vector<std::unique_ptr<SInsertSymbolMenu>> m_vInsertSymbolMenus;
    std::map<GtkWidget*, GControlID> m_IDsForOutlets;
    GGtkOutlets m_Outlets;
};
