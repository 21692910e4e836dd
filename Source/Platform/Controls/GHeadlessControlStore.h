#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Controls/GHeadlessControl.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A dialog's controls without a window: the controller the core's tests hand to the control operations
// and to dialog logic, so the same checks and log lines run as on a real dialog.
class GHeadlessControlStore : public GControlHost
{
public:
    // Adds a control under its outlet name, replacing one of that name.
    GHeadlessControl& Add(const std::string& sOutletName, EControlKind eKind);
    // The control of the name; null when there is none.
    GHeadlessControl* Control(const std::string& sOutletName);
    // A radio group of the layout: its members, the one that is on at first (none of them when empty),
    // and its hidden radio of no choice (empty when it has none). Radios of its names, made before or
    // after, keep to the group.
    void AddRadioGroup(std::vector<std::string> vMembers, std::string sOn, std::string sNoChoice);
    // The group of a radio's name; null for a name of none.
    GHeadlessRadioGroup* RadioGroupOf(const std::string& sOutletName);
    // A lookup of the name throws, as a broken outlet does.
    void SetLookupThrows(const std::string& sOutletName) { m_ThrowingNames.insert(sOutletName); }

    GControlPeer* ValueForKey(const std::string& sOutletName) override;
    std::string ClassName() const override { return "GHeadlessControlStore"; }
    cppstring WindowTitle() const override { return m_sTitle; }
    void SetWindowTitle(const cppstring& sTitle) override { m_sTitle = sTitle; }
    void HideWindow() override { m_bHidden = true; }
    int32_t ActivePageIndex() const override { return m_nActivePage; }
    void SetActivePageIndex(int32_t nIndex) override { m_nActivePage = nIndex; }
    bool IsFirstResponder(const GControlPeer& control) const override;
    bool MakeFirstResponder(GControlPeer& control) override;
    std::string FirstResponderDescription() const override;
    void SetDefaultButton(GControlPeer& button) override { m_pDefaultButton = &button; }
    void SetTabShown(const std::string& sTabID, bool bShown) override;
    void SetNestedPageIndex(const std::string& sTabView, int32_t nIndex) override { m_NestedPages[sTabView] = nIndex; }
    void SetTabLabel(const std::string& sTabID, const cppstring& sLabel) override { m_TabLabels[sTabID] = sLabel; }
    // A floating menu is kept by its pop-up's outlet, and its texts become the pop-up's items, headers
    // included, so that a test picks an entry as the user would.
    bool BuildNestedMenuForPopup(GControlPeer& popup, const std::vector<cppstring>& vTexts) override;

    cppstring m_sTitle;
    bool m_bHidden = false;
    int32_t m_nActivePage = 0;
    const GControlPeer* m_pFirstResponder = nullptr;
    // While set, the window refuses to change its first responder.
    bool m_bRefusesFocus = false;
    const GControlPeer* m_pDefaultButton = nullptr;
    // Tab pages taken out, and how often each was taken out and put back.
    std::set<std::string> m_HiddenTabs;
    std::map<std::string, int> m_TabRemovals;
    std::map<std::string, int> m_TabInsertions;
    std::map<std::string, int32_t> m_NestedPages;
    std::map<std::string, cppstring> m_TabLabels;
    std::map<std::string, std::vector<cppstring>> m_FloatingMenus;

private:
    std::vector<std::unique_ptr<GHeadlessRadioGroup>> m_vRadioGroups;
    std::map<std::string, std::unique_ptr<GHeadlessControl>> m_Controls;
    std::set<std::string> m_ThrowingNames;
};
