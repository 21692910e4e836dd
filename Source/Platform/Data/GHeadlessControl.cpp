/*
 * Keeps the state of user-interface controls in memory, with no widget behind it. One class serves
 * the different kinds, and the kind decides where a value goes: the state for boxes, the selection
 * for a pop-up, the text for fields and labels, a number for the rest. Setters change this state
 * silently, while Click and the User methods go on to run the stored handlers. A grouped radio
 * button hands its state to its group, which remembers the name that is on and writes the joined
 * buttons from it. The rows of a data browser live in an MCDataBrowserSource made at first use.
 */
#include "Platform/Controls/GHeadlessControl.h"

#include "Base/GTextUtils.h"
#include "Platform/Data/MCDataBrowserSource.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* KindName(EControlKind eKind)
{
    switch (eKind)
    {
    case EControlKind::kPopUpButton:
        return "PopUpButton";
    case EControlKind::kPushButton:
        return "PushButton";
    case EControlKind::kCheckBox:
        return "CheckBox";
    case EControlKind::kRadioButton:
        return "RadioButton";
    case EControlKind::kTextField:
        return "TextField";
    case EControlKind::kLabel:
        return "Label";
    case EControlKind::kTextView:
        return "TextView";
    case EControlKind::kTable:
        return "Table";
    case EControlKind::kDataBrowser:
        return "DataBrowser";
    case EControlKind::kColorWell:
        return "ColorWell";
    case EControlKind::kSlider:
        return "Slider";
    case EControlKind::kStepper:
        return "Stepper";
    case EControlKind::kScroller:
        return "Scroller";
    case EControlKind::kLevelIndicator:
        return "LevelIndicator";
    case EControlKind::kPageView:
        return "PageView";
    case EControlKind::kBox:
        return "Box";
    }
    // Reached only by a value outside the cases above; without a default label a compiler can warn
    // when the enumeration grows.
    return "Control";
}

// The kinds whose integer value is their on, off or mixed state.
bool IsBoxKind(EControlKind eKind)
{
    return eKind == EControlKind::kPushButton || eKind == EControlKind::kCheckBox ||
           eKind == EControlKind::kRadioButton;
}

// The kinds whose number is held between m_fMin and m_fMax. A scroller is not among them, so its
// value is stored as given.
bool IsRangeKind(EControlKind eKind)
{
    return eKind == EControlKind::kSlider || eKind == EControlKind::kStepper ||
           eKind == EControlKind::kLevelIndicator;
}
} // namespace

GHeadlessControl::GHeadlessControl(EControlKind eKind, std::string sOutletName)
    : m_eKind(eKind), m_sOutletName(std::move(sOutletName))
{
    m_bEditable = eKind != EControlKind::kLabel;
}

std::string GHeadlessControl::Description() const
{
    return std::string("<") + KindName(m_eKind) + " " + m_sOutletName + ">";
}

// For a pop-up button the title is a choice among its items, not a caption: a title that no item
// has leaves nothing selected.
void GHeadlessControl::SetTitle(const cppstring& sTitle)
{
    if (m_eKind == EControlKind::kPopUpButton)
        SelectItemWithTitle(sTitle);
    else
        m_sText = sTitle;
}

// The number means a state, an index, a text or a quantity, depending on the kind. The upper limit
// is raised to at least the lower one because std::clamp is undefined for a reversed range: with
// limits 10 and 5, a value of 7 becomes 10.
void GHeadlessControl::SetIntValue(int32_t nValue)
{
    if (IsBoxKind(m_eKind))
        SetState(nValue != 0 ? kStateOn : kStateOff);
    else if (m_eKind == EControlKind::kPopUpButton)
        SelectItemAtIndex(nValue);
    else if (m_eKind == EControlKind::kTextField || m_eKind == EControlKind::kLabel)
        m_sText = GTextUtils::LongToCPPString(nValue);
    else if (IsRangeKind(m_eKind))
        m_fValue = std::clamp<double>(nValue, m_fMin, std::max(m_fMin, m_fMax));
    else
        m_fValue = nValue;
}

int32_t GHeadlessControl::IntValue() const
{
    if (IsBoxKind(m_eKind))
        return m_nState;
    if (m_eKind == EControlKind::kPopUpButton)
        return m_nSelected;
    if (m_eKind == EControlKind::kTextField || m_eKind == EControlKind::kLabel)
        return static_cast<int32_t>(GTextUtils::CPPStringToLong(m_sText));
    // Rounds to the nearest whole number, halves away from zero, so 2.5 reads as 3.
    return static_cast<int32_t>(std::lround(m_fValue));
}

void GHeadlessControl::SetState(int32_t nState)
{
    // Mixed turns into on where the control does not allow it. On and off of a grouped radio
    // button go through the group, since the other members must change too; mixed is kept on the
    // button alone.
    const int32_t nNew = nState == kStateMixed && !m_bAllowsMixed ? kStateOn : nState;
    if (m_pRadioGroup != nullptr && m_eKind == EControlKind::kRadioButton && nNew != kStateMixed)
        m_pRadioGroup->SetState(*this, nNew);
    else
        m_nState = nNew;
}

// New limits pull the present value of a range kind inside at once: a slider at 80 given the
// limits 0 to 50 then stands at 50.
void GHeadlessControl::SetMinMaxValue(double fMin, double fMax)
{
    m_fMin = fMin;
    m_fMax = fMax;
    if (IsRangeKind(m_eKind))
        m_fValue = std::clamp(m_fValue, m_fMin, std::max(m_fMin, m_fMax));
}

// Sets the limits and the page only; the present value is left as it is, unlike in SetMinMaxValue.
void GHeadlessControl::SetMinMaxPage(int32_t nMin, int32_t nMax, int32_t nPage)
{
    m_fMin = nMin;
    m_fMax = nMax;
    m_nPage = nPage;
}

// All three pointers must be valid. Limits that came from SetMinMaxValue lose their fraction here,
// so 2.75 is returned as 2.
void GHeadlessControl::GetMinMaxPage(int32_t* pMin, int32_t* pMax, int32_t* pPage) const
{
    *pMin = static_cast<int32_t>(m_fMin);
    *pMax = static_cast<int32_t>(m_fMax);
    *pPage = m_nPage;
}

void GHeadlessControl::RemoveAllItems()
{
    m_vItems.clear();
    // The selection has to go with the items, because TitleOfSelectedItem uses m_nSelected as an
    // index without testing it against the end.
    m_nSelected = -1;
    if (m_eKind == EControlKind::kTable)
        m_Rows.clear();
}

void GHeadlessControl::AddItem(const cppstring& sTitle)
{
    m_vItems.push_back(SItem{sTitle, false, {}});
}

void GHeadlessControl::AddSeparator()
{
    m_vItems.push_back(SItem{cppstring(), true, {}});
}

void GHeadlessControl::SetItemImage(int32_t nIndex, const SControlImage& image)
{
    if (nIndex >= 0 && nIndex < NumberOfItems())
        m_vItems[nIndex].m_Image = image;
}

void GHeadlessControl::SetItemTitle(int32_t nIndex, const cppstring& sTitle)
{
    if (nIndex >= 0 && nIndex < NumberOfItems())
        m_vItems[nIndex].m_sTitle = sTitle;
}

void GHeadlessControl::SelectItemWithTitle(const cppstring& sTitle)
{
    // A table's rows are chosen as a list's: exactly the row of that string, or nothing changes.
    if (m_eKind == EControlKind::kTable)
    {
        // The first row with the title wins when several share it.
        for (int32_t n = 0; n < NumberOfItems(); ++n)
            if (m_vItems[n].m_sTitle == sTitle)
            {
                SelectItemAtIndex(n);
                return;
            }
        return;
    }
    // Other kinds drop the old selection before searching, so a title that is not found ends with
    // -1. Separators are passed over, even when the title asked for is empty.
    m_nSelected = -1;
    for (int32_t n = 0; n < NumberOfItems(); ++n)
    {
        if (!m_vItems[n].m_bSeparator && m_vItems[n].m_sTitle == sTitle)
        {
            m_nSelected = n;
            return;
        }
    }
}

void GHeadlessControl::SelectItemAtIndex(int32_t nIndex)
{
    if (m_eKind == EControlKind::kTable)
    {
        // An index outside the table leaves its chosen rows as they were, whereas the other kinds
        // below fall back to no selection.
        if (nIndex >= 0 && nIndex < NumberOfItems())
            m_Rows = {nIndex};
        return;
    }
    m_nSelected = nIndex >= 0 && nIndex < NumberOfItems() ? nIndex : -1;
}

cppstring GHeadlessControl::TitleOfSelectedItem() const
{
    if (m_eKind == EControlKind::kTable)
    {
        const int32_t nRow = IndexOfSelectedItem();
        // The upper bound is tested here because SelectRow takes any row number, even one beyond
        // the items.
        return nRow >= 0 && nRow < NumberOfItems() ? m_vItems[nRow].m_sTitle : cppstring();
    }
    return m_nSelected >= 0 ? m_vItems[m_nSelected].m_sTitle : cppstring();
}

void GHeadlessControl::SelectRow(int32_t nRow)
{
    // With multiple selection the row joins those already chosen; otherwise it replaces them. No
    // handler runs.
    if (!m_bAllowsMultiple)
        m_Rows.clear();
    m_Rows.insert(nRow);
}

// Defined here, where MCDataBrowserSource is a complete type, as deleting the owned source
// requires.
GHeadlessControl::~GHeadlessControl() = default;

// Makes the source on the first call and returns the same one afterwards; the control owns it.
MCDataBrowserSource& GHeadlessControl::DataBrowserSource()
{
    if (!m_pDataBrowserSource)
        m_pDataBrowserSource = std::make_unique<MCDataBrowserSource>();
    return *m_pDataBrowserSource;
}

void GHeadlessControl::UpdateContents(const std::vector<uint64_t>& vShown,
                                      const std::vector<uint64_t>& vChecked,
                                      const std::vector<uint64_t>& vExpanded)
{
    DataBrowserSource().updateContentsWithIDs(vShown, vChecked, vExpanded);
}

std::vector<uint64_t> GHeadlessControl::CheckedItemIDs() const
{
    // Reading does not create a source: a control that was never filled simply has nothing
    // checked.
    return m_pDataBrowserSource ? m_pDataBrowserSource->checkedItemIDs() : std::vector<uint64_t>();
}

void GHeadlessControl::SetCheckedItemIDs(const std::vector<uint64_t>& vChecked)
{
    DataBrowserSource().setCheckedItemIDs(vChecked);
}

void GHeadlessControl::SetDataBrowserType(int32_t nType)
{
    DataBrowserSource().setDataBrowserType(nType);
}

void GHeadlessControl::GetSelectedRange(int32_t* pStart, int32_t* pEnd) const
{
    *pStart = m_nSelectionStart;
    *pEnd = m_nSelectionEnd;
}

void GHeadlessControl::SetSelectedRange(int32_t nStart, int32_t nEnd)
{
    m_nSelectionStart = nStart;
    m_nSelectionEnd = nEnd;
}

void GHeadlessControl::ReplaceSelection(const cppstring& sText)
{
    // The stored selection may lie outside the text, since SetSelectedRange and SetTitle do not
    // check it, so it is fitted in first. The end is held at or after the start, which makes a
    // reversed range an insertion point. With the text "abcdef", the selection 2 to 4 and the new
    // text "XYZ", the result is "abXYZef" with the insertion point at 5.
    const int32_t nLength = static_cast<int32_t>(m_sText.size());
    const int32_t nStart = std::clamp(m_nSelectionStart, 0, nLength);
    const int32_t nEnd = std::clamp(m_nSelectionEnd, nStart, nLength);
    m_sText.replace(nStart, nEnd - nStart, sText);
    m_nSelectionStart = m_nSelectionEnd = nStart + static_cast<int32_t>(sText.size());
}

void GHeadlessControl::Fire(const Handler& handler)
{
    // A copy: the handler may replace itself.
    const Handler copy = handler;
    if (copy)
        copy();
}

void GHeadlessControl::Click()
{
    // A push button keeps its state and only fires. A radio button can only be turned on by a
    // click, and goes through SetState so that its group turns the others off.
    if (IsBoxKind(m_eKind) && m_eKind != EControlKind::kPushButton)
    {
        if (m_eKind == EControlKind::kRadioButton)
            SetState(kStateOn);
        else if (m_nState != kStateMixed)
            m_nState = m_nState == kStateOn ? kStateOff : kStateOn;
    }
    Fire(m_Action);
}

void GHeadlessControl::UserSetIntValue(int32_t nValue)
{
    SetIntValue(nValue);
    Fire(m_Action);
}

// Leaves the insertion point behind the last character and runs the text handler, not the action.
void GHeadlessControl::UserType(const cppstring& sText)
{
    m_sText = sText;
    m_nSelectionStart = m_nSelectionEnd = static_cast<int32_t>(sText.size());
    Fire(m_TextChanged);
}

void GHeadlessControl::UserEndEditing()
{
    Fire(m_EditingEnded);
}

GHeadlessRadioGroup::GHeadlessRadioGroup(std::vector<std::string> vMembers, std::string sOn,
                                         std::string sNoChoice)
    : m_vMembers(std::move(vMembers)), m_sOn(std::move(sOn)), m_sNoChoice(std::move(sNoChoice))
{
}

bool GHeadlessRadioGroup::Has(const std::string& sOutlet) const
{
    return std::find(m_vMembers.begin(), m_vMembers.end(), sOutlet) != m_vMembers.end();
}

// The group's remembered name decides the button's state, whatever it was before. The group keeps
// only the address, so Leave must run before the control is destroyed.
void GHeadlessRadioGroup::Join(GHeadlessControl& control)
{
    control.m_pRadioGroup = this;
    control.m_nState = control.m_sOutletName == m_sOn ? GControlPeer::kStateOn : GControlPeer::kStateOff;
    m_vJoined.push_back(&control);
}

// m_sOn stays untouched, so a new control with the same outlet name joins later with the state the
// old one had in the group.
void GHeadlessRadioGroup::Leave(GHeadlessControl& control)
{
    control.m_pRadioGroup = nullptr;
    m_vJoined.erase(std::remove(m_vJoined.begin(), m_vJoined.end(), &control), m_vJoined.end());
}

void GHeadlessRadioGroup::SetState(GHeadlessControl& control, int32_t nState)
{
    // Turning a button off matters only if it is the one that is on, and then the choice moves to
    // m_sNoChoice. With A on and B as that name, switching A off turns B on; when no such name was
    // given, A stays on.
    if (nState == GControlPeer::kStateOn)
        Choose(control.m_sOutletName);
    else if (control.m_sOutletName == m_sOn && !m_sNoChoice.empty())
        Choose(m_sNoChoice);
}

void GHeadlessRadioGroup::Choose(const std::string& sOutlet)
{
    // The name is kept even if no joined button bears it; a button that joins later under that
    // name comes up on.
    m_sOn = sOutlet;
    for (GHeadlessControl* pMember : m_vJoined)
        pMember->m_nState =
            pMember->m_sOutletName == m_sOn ? GControlPeer::kStateOn : GControlPeer::kStateOff;
}
