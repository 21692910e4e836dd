/*
 * Owns headless controls by outlet name, along with their radio groups, the focus and a record of
 * tab and menu changes. Controls and groups may be added in either order: Add looks for a group
 * that lists the new name, and AddRadioGroup collects the buttons already there. Both take a
 * button out of its former group before it is replaced or moved, because a group holds plain
 * pointers to its members.
 */
#include "Platform/Controls/GHeadlessControlStore.h"

#include <stdexcept>

GHeadlessControl& GHeadlessControlStore::Add(const std::string& sOutletName, EControlKind eKind)
{
    // A new name gets an empty entry here, which the null test below allows for. A name used
    // before has its control replaced, and references to the old one end with it.
    auto& pControl = m_Controls[sOutletName];
    // Must come before the replacement, or the group would keep the address of a destroyed
    // control.
    if (pControl != nullptr && pControl->m_pRadioGroup != nullptr)
        pControl->m_pRadioGroup->Leave(*pControl);
    pControl = std::make_unique<GHeadlessControl>(eKind, sOutletName);
    if (GHeadlessRadioGroup* pGroup = RadioGroupOf(sOutletName);
        pGroup != nullptr && eKind == EControlKind::kRadioButton)
        pGroup->Join(*pControl);
    return *pControl;
}

void GHeadlessControlStore::AddRadioGroup(std::vector<std::string> vMembers, std::string sOn,
                                          std::string sNoChoice)
{
    // Groups are held by pointer, so the addresses kept in the controls stay valid when the vector
    // grows.
    auto& pGroup = m_vRadioGroups.emplace_back(
        std::make_unique<GHeadlessRadioGroup>(std::move(vMembers), std::move(sOn), std::move(sNoChoice)));
    for (const std::string& sMember : pGroup->Members())
        if (GHeadlessControl* pControl = Control(sMember);
            pControl != nullptr && pControl->m_eKind == EControlKind::kRadioButton)
        {
            // A button belongs to one group at a time; leaving the former one keeps that one from
            // writing its state later.
            if (pControl->m_pRadioGroup != nullptr)
                pControl->m_pRadioGroup->Leave(*pControl);
            pGroup->Join(*pControl);
        }
}

GHeadlessRadioGroup* GHeadlessControlStore::RadioGroupOf(const std::string& sOutletName)
{
    // When several groups list the name, the one added first is returned.
    for (const auto& pGroup : m_vRadioGroups)
        if (pGroup->Has(sOutletName))
            return pGroup.get();
    return nullptr;
}

GHeadlessControl* GHeadlessControlStore::Control(const std::string& sOutletName)
{
    const auto it = m_Controls.find(sOutletName);
    return it != m_Controls.end() ? it->second.get() : nullptr;
}

GControlPeer* GHeadlessControlStore::ValueForKey(const std::string& sOutletName)
{
    // Names in m_ThrowingNames raise an exception even if such a control exists; any other unknown
    // name gives null.
    if (m_ThrowingNames.count(sOutletName) != 0)
        throw std::runtime_error("this class is not key value coding-compliant for the key " + sOutletName);
    return Control(sOutletName);
}

bool GHeadlessControlStore::IsFirstResponder(const GControlPeer& control) const
{
    return m_pFirstResponder == &control;
}

bool GHeadlessControlStore::MakeFirstResponder(GControlPeer& control)
{
    if (m_bRefusesFocus)
        return false;
    // Only the address is kept; the store takes no ownership through it.
    m_pFirstResponder = &control;
    return true;
}

std::string GHeadlessControlStore::FirstResponderDescription() const
{
    return m_pFirstResponder != nullptr ? m_pFirstResponder->Description() : "(null)";
}

void GHeadlessControlStore::SetTabShown(const std::string& sTabID, bool bShown)
{
    // A tab counts as shown until it is hidden, so unknown tabs are shown. Only real changes are
    // counted: hiding a tab twice in a row adds one removal.
    const bool bWasShown = m_HiddenTabs.count(sTabID) == 0;
    if (bShown == bWasShown)
        return;
    if (bShown)
    {
        m_HiddenTabs.erase(sTabID);
        ++m_TabInsertions[sTabID];
    }
    else
    {
        m_HiddenTabs.insert(sTabID);
        ++m_TabRemovals[sTabID];
    }
}

bool GHeadlessControlStore::BuildNestedMenuForPopup(GControlPeer& popup, const std::vector<cppstring>& vTexts)
{
    // Only a headless control can take the texts; for any other peer nothing changes and the
    // result is false.
    auto* pControl = dynamic_cast<GHeadlessControl*>(&popup);
    if (pControl == nullptr)
        return false;
    m_FloatingMenus[pControl->m_sOutletName] = vTexts;
    pControl->RemoveAllItems();
    for (const cppstring& sText : vTexts)
        pControl->AddItem(sText);
    pControl->m_nSelected = -1;
    return true;
}
