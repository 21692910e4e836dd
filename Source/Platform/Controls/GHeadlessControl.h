#pragma once

#include "Dialogs/Framework/GControlPeer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class GHeadlessRadioGroup;
class MCDataBrowserSource;

// One control of the headless store: its state in memory, changed by the control operations and by the
// user's actions a test plays (Click, UserType ...), which reach whoever follows the control.
class GHeadlessControl : public GControlPeer
{
public:
    struct SItem
    {
        cppstring m_sTitle;
        bool m_bSeparator = false;
        SControlImage m_Image;
    };

    GHeadlessControl(EControlKind eKind, std::string sOutletName);
    ~GHeadlessControl() override;

    EControlKind Kind() const override { return m_eKind; }
    std::string Description() const override;
    const void* Identity() const override { return this; }

    void SetTitle(const cppstring& sTitle) override;
    cppstring Title() const override { return m_sText; }
    void SetStringValue(const cppstring& sText) override { m_sText = sText; }
    cppstring StringValue() const override { return m_sText; }
    void SetString(const cppstring& sText) override { m_sText = sText; }
    cppstring String() const override { return m_sText; }
    void SetIntValue(int32_t nValue) override;
    int32_t IntValue() const override;
    void SetDoubleValue(double fValue) override { m_fValue = fValue; }
    void SetState(int32_t nState) override;
    int32_t State() const override { return m_nState; }
    void SetAllowsMixedState(bool bAllows) override { m_bAllowsMixed = bAllows; }
    void SetEnabled(bool bEnabled) override { m_bEnabled = bEnabled; }
    bool IsEnabled() const override { return m_bEnabled; }
    bool IsEditable() const override { return m_bEditable; }
    void SetEditable(bool bEditable) override { m_bEditable = bEditable; }
    void SetHidden(bool bHidden) override { m_bHidden = bHidden; }
    void SetTransparent(bool bTransparent) override { m_bTransparent = bTransparent; }
    void SetTextColor(const SColor& color) override { m_TextColor = color; }
    void SetToolTip(const cppstring& sText) override { m_sToolTip = sText; }
    void SetMinMaxValue(double fMin, double fMax) override;
    double MinValue() const override { return m_fMin; }
    double MaxValue() const override { return m_fMax; }

    void SetScrollValue(int32_t nValue) override { m_fValue = nValue; }
    int32_t ScrollValue() const override { return static_cast<int32_t>(m_fValue); }
    void SetMinMaxPage(int32_t nMin, int32_t nMax, int32_t nPage) override;
    void GetMinMaxPage(int32_t* pMin, int32_t* pMax, int32_t* pPage) const override;

    void RemoveAllItems() override;
    void AddItem(const cppstring& sTitle) override;
    void AddSeparator() override;
    int32_t NumberOfItems() const override { return static_cast<int32_t>(m_vItems.size()); }
    void SetItemImage(int32_t nIndex, const SControlImage& image) override;
    void SetItemTitle(int32_t nIndex, const cppstring& sTitle) override;
    void SelectItemWithTitle(const cppstring& sTitle) override;
    void SelectItemAtIndex(int32_t nIndex) override;
    // A table's chosen item is its lowest selected row.
    int32_t IndexOfSelectedItem() const override
    {
        if (m_eKind == EControlKind::kTable)
            return m_Rows.empty() ? -1 : *m_Rows.begin();
        return m_nSelected;
    }
    cppstring TitleOfSelectedItem() const override;

    void SetAllowsMultipleSelection(bool bAllows) override { m_bAllowsMultiple = bAllows; }
    std::vector<int32_t> SelectedRows() const override { return {m_Rows.begin(), m_Rows.end()}; }
    void SelectRow(int32_t nRow) override;
    void DeselectRow(int32_t nRow) override { m_Rows.erase(nRow); }
    void SetColumnsEnabled(bool bEnabled) override { m_bColumnsEnabled = bEnabled; }

    void UpdateContents(const std::vector<uint64_t>& vShown, const std::vector<uint64_t>& vChecked,
                        const std::vector<uint64_t>& vExpanded) override;
    std::vector<uint64_t> CheckedItemIDs() const override;
    void SetCheckedItemIDs(const std::vector<uint64_t>& vChecked) override;
    void SetDataBrowserType(int32_t nType) override;
    // The data browser's outline source, made with the first use.
    MCDataBrowserSource& DataBrowserSource();

    void SetColor(const SColor& color) override { m_Color = color; }
    SColor Color() const override { return m_Color; }

    GXPageElement* PageElement() const override { return m_pPageElement; }
    void SetPageElement(GXPageElement* pElement) override { m_pPageElement = pElement; }
    void Display() override { ++m_nDisplayCount; }

    void GetSelectedRange(int32_t* pStart, int32_t* pEnd) const override;
    void SetSelectedRange(int32_t nStart, int32_t nEnd) override;
    void ReplaceSelection(const cppstring& sText) override;

    void ConnectAction(Handler handler) override { m_Action = std::move(handler); }
    void ConnectTextChanged(Handler handler) override { m_TextChanged = std::move(handler); }
    void ConnectEditingEnded(Handler handler) override { m_EditingEnded = std::move(handler); }

    // -- The user's actions. A click on a box turns it on or off; as on the toolkit, a mixed box stays
    // mixed until the click action clears it.
    void Click();
    void UserSetIntValue(int32_t nValue);
    void UserType(const cppstring& sText);
    void UserEndEditing();

    // -- State, read and set by tests.
    EControlKind m_eKind;
    // The radio group the layout puts it in, or null.
    GHeadlessRadioGroup* m_pRadioGroup = nullptr;
    std::string m_sOutletName;
    cppstring m_sText;
    double m_fValue = 0.0;
    int32_t m_nState = kStateOff;
    bool m_bAllowsMixed = false;
    bool m_bEnabled = true;
    bool m_bEditable = true;
    bool m_bHidden = false;
    bool m_bTransparent = false;
    SColor m_TextColor;
    cppstring m_sToolTip;
    double m_fMin = 0.0;
    double m_fMax = 100.0;
    int32_t m_nPage = 0;
    std::vector<SItem> m_vItems;
    int32_t m_nSelected = -1;
    bool m_bAllowsMultiple = false;
    std::set<int32_t> m_Rows;
    bool m_bColumnsEnabled = true;
    std::unique_ptr<MCDataBrowserSource> m_pDataBrowserSource;
    SColor m_Color;
    GXPageElement* m_pPageElement = nullptr;
    int32_t m_nDisplayCount = 0;
    int32_t m_nSelectionStart = 0;
    int32_t m_nSelectionEnd = 0;

private:
    static void Fire(const Handler& handler);
    Handler m_Action;
    Handler m_TextChanged;
    Handler m_EditingEnded;
};

// A radio group as a layout makes it: turning one radio on turns the others off, and the radio that is on
// stays on when it is turned off, as the toolkit keeps one of a group on, unless the group has a hidden
// radio of no choice, which then takes its place. Members join as the store makes them.
class GHeadlessRadioGroup
{
public:
    GHeadlessRadioGroup(std::vector<std::string> vMembers, std::string sOn, std::string sNoChoice);

    const std::vector<std::string>& Members() const { return m_vMembers; }
    bool Has(const std::string& sOutlet) const;
    void Join(GHeadlessControl& control);
    void Leave(GHeadlessControl& control);
    void SetState(GHeadlessControl& control, int32_t nState);

private:
    void Choose(const std::string& sOutlet);
    std::vector<std::string> m_vMembers;
    std::string m_sOn;
    std::string m_sNoChoice;
    std::vector<GHeadlessControl*> m_vJoined;
};
