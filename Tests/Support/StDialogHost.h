#pragma once

#include "Base/QBXTypes.h"
#include "Platform/Controls/GHeadlessControlStore.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Runs dialogs headless while it lives: every dialog function whose logic is built makes that logic on a
// store of headless controls and plays the next script on it, as a user would, by outlet name. A control
// is made on first use, its kind taken from its outlet's name (…_ST, …Label and …Static labels, …_CB and
// …Checkbox and …Check boxes, …_RB and …Radio radio buttons, …_COMBO, …Combo, …Popup and …PopUp pop-ups,
// …Step and …SpinUpDown… steppers, …Scroll scrollers, …Picker colour wells, …Button and …Bt buttons,
// anything else a text field). The layout's radios are radios in the groups the layout makes, so that one
// of a group stays on as in the window, unless the group has its hidden radio of no choice.
// The last run's controls stay for the test to read.
class GModalDialogLogic;

class StDialogHost
{
public:
    struct SStep
    {
        enum class EKind
        {
            kType,
            kClick,
            kSelect,
            kOK,
            kCancel,
            kHelp,
            kCall,
        };
        EKind m_eKind = EKind::kCancel;
        std::string m_sOutlet;
        cppstring m_sText;
        int32_t m_nIndex = 0;
        std::function<void(GHeadlessControlStore& controls)> m_Call;
    };

    // The field's whole text replaced, then its change reaction.
    static SStep Type(std::string sOutlet, cppstring sText)
    {
        return Step(SStep::EKind::kType, std::move(sOutlet), std::move(sText));
    }
    // A box turns over, a button is pressed.
    static SStep Click(std::string sOutlet) { return Step(SStep::EKind::kClick, std::move(sOutlet)); }
    static SStep Select(std::string sOutlet, int32_t nIndex)
    {
        return Step(SStep::EKind::kSelect, std::move(sOutlet), {}, nIndex);
    }
    // OK that the dialog refuses keeps it open, and the script goes on.
    static SStep OK() { return Step(SStep::EKind::kOK); }
    static SStep Cancel() { return Step(SStep::EKind::kCancel); }
    static SStep Help() { return Step(SStep::EKind::kHelp); }
    // Looks at the controls at that moment.
    static SStep Call(std::function<void(GHeadlessControlStore& controls)> call)
    {
        SStep step = Step(SStep::EKind::kCall);
        step.m_Call = std::move(call);
        return step;
    }

    StDialogHost();
    ~StDialogHost();
    StDialogHost(const StDialogHost&) = delete;
    StDialogHost& operator=(const StDialogHost&) = delete;

    // The script of the next dialog; a script that ends with the dialog still open cancels it and fails
    // the test. Without a script a dialog is cancelled.
    void Script(std::vector<SStep> vSteps) { m_vScripts.push_back(std::move(vSteps)); }

    // The title a layout gives its window before the dialog's logic sees it.
    void LayoutTitle(const std::string& sNibName, cppstring sTitle)
    {
        m_LayoutTitles[sNibName] = std::move(sTitle);
    }
    // The kind of the outlet's control in every dialog that follows, for outlets whose names tell none.
    void SetKind(const std::string& sOutlet, EControlKind eKind) { (*m_pKinds)[sOutlet] = eKind; }

    // The last dialog's controls (the outer one's again once a dialog opened from it ended); a control it
    // never named is made here, empty.
    GHeadlessControlStore& Controls();
    GHeadlessControl& Control(const std::string& sOutlet);
    cppstring Text(const std::string& sOutlet) { return Control(sOutlet).m_sText; }

    // The layouts the dialogs asked for, in order, and how many OKs the dialogs refused.
    std::vector<std::string> m_vShown;
    int m_nRefusedOKs = 0;
    // The modal result of each dialog whose own logic ran, in order.
    std::vector<long> m_vResults;

private:
    static SStep Step(SStep::EKind eKind, std::string sOutlet = {}, cppstring sText = {}, int32_t nIndex = 0)
    {
        SStep step;
        step.m_eKind = eKind;
        step.m_sOutlet = std::move(sOutlet);
        step.m_sText = std::move(sText);
        step.m_nIndex = nIndex;
        return step;
    }
    long Run(const std::string& sNibName,
             const std::function<GModalDialogLogic*(GHeadlessControlStore&)>& make);
    std::vector<std::vector<SStep>> m_vScripts;
    std::shared_ptr<std::map<std::string, EControlKind>> m_pKinds =
        std::make_shared<std::map<std::string, EControlKind>>();
    std::map<std::string, cppstring> m_LayoutTitles;
    std::unique_ptr<GHeadlessControlStore> m_pControls;
    // The controls of dialogs that ran inside another, kept while their logic may still hold them.
    std::vector<std::unique_ptr<GHeadlessControlStore>> m_vInnerControls;
    bool m_bRunning = false;
};
