#pragma once

#include "Dialogs/Framework/GControlPeer.h"

class GGtkPageWidget;
class MCDataBrowserSource;
typedef struct _GtkWidget GtkWidget;
typedef struct _GtkListStore GtkListStore;

// One control of a GtkBuilder dialog. The kind follows the widget: GtkComboBox pop-ups over (image,
// text, separator) rows, buttons, check and radio buttons (a check button's inconsistent state is
// "mixed"), GtkEntry fields and long fields (GGtkLongField), GtkLabel labels, GtkTextView, GtkTreeView
// tables (a tree store makes a data browser of checkable object IDs), colour wells (buttons of the style
// class "colorwell" showing a swatch), GtkScale sliders, steppers (boxes of the style class "stepper" holding
// two arrow buttons over an integer), GtkScrollbar scrollers, GtkLevelBar, page views (containers of the
// style class "pageview", which get a page widget showing the page of the element set into them), and
// GtkFrame boxes.
class GGtkControl : public GControlPeer
{
public:
    // The widget's kind; widgets of no control kind count as boxes.
    static EControlKind KindOfWidget(GtkWidget* pWidget);

    explicit GGtkControl(GtkWidget* pWidget);
    ~GGtkControl() override;
    GGtkControl(const GGtkControl&) = delete;
    GGtkControl& operator=(const GGtkControl&) = delete;

    GtkWidget* Widget() const { return m_pWidget; }

    EControlKind Kind() const override { return m_eKind; }
    std::string Description() const override;
    const void* Identity() const override { return m_pWidget; }

    void SetTitle(const cppstring& sTitle) override;
    cppstring Title() const override;
    void SetStringValue(const cppstring& sText) override;
    cppstring StringValue() const override;
    void SetString(const cppstring& sText) override;
    cppstring String() const override;
    void SetIntValue(int32_t nValue) override;
    int32_t IntValue() const override;
    void SetDoubleValue(double fValue) override;
    void SetState(int32_t nState) override;
    int32_t State() const override;
    void SetAllowsMixedState(bool /*bAllows*/) override {}
    void SetEnabled(bool bEnabled) override;
    bool IsEnabled() const override;
    bool IsEditable() const override;
    void SetEditable(bool bEditable) override;
    void SetHidden(bool bHidden) override;
    void SetTransparent(bool bTransparent) override;
    void SetTextColor(const SColor& color) override;
    void SetToolTip(const cppstring& sText) override;
    void SetMinMaxValue(double fMin, double fMax) override;
    double MinValue() const override;
    double MaxValue() const override;

    void SetScrollValue(int32_t nValue) override;
    int32_t ScrollValue() const override;
    void SetMinMaxPage(int32_t nMin, int32_t nMax, int32_t nPage) override;
    void GetMinMaxPage(int32_t* pMin, int32_t* pMax, int32_t* pPage) const override;

    void RemoveAllItems() override;
    void AddItem(const cppstring& sTitle) override;
    void AddSeparator() override;
    int32_t NumberOfItems() const override;
    void SetItemImage(int32_t nIndex, const SControlImage& image) override;
    void SetItemTitle(int32_t nIndex, const cppstring& sTitle) override;
    void SelectItemWithTitle(const cppstring& sTitle) override;
    void SelectItemAtIndex(int32_t nIndex) override;
    int32_t IndexOfSelectedItem() const override;
    cppstring TitleOfSelectedItem() const override;

    void SetAllowsMultipleSelection(bool bAllows) override;
    std::vector<int32_t> SelectedRows() const override;
    void SelectRow(int32_t nRow) override;
    void DeselectRow(int32_t nRow) override;
    void SetColumnsEnabled(bool bEnabled) override;

    void UpdateContents(const std::vector<uint64_t>& vShown, const std::vector<uint64_t>& vChecked,
                        const std::vector<uint64_t>& vExpanded) override;
    std::vector<uint64_t> CheckedItemIDs() const override;
    void SetCheckedItemIDs(const std::vector<uint64_t>& vChecked) override;
    void SetDataBrowserType(int32_t nType) override;
    // The outline source of a data browser's tree view, shared by every peer of the widget; null for the
    // other kinds.
    MCDataBrowserSource* DataBrowserSource() const;

    void SetColor(const SColor& color) override;
    SColor Color() const override;

    GXPageElement* PageElement() const override;
    void SetPageElement(GXPageElement* pElement) override;
    // The page view's widget; null for the other kinds.
    GGtkPageWidget* PageWidget() const;
    void Display() override;

    void GetSelectedRange(int32_t* pStart, int32_t* pEnd) const override;
    void SetSelectedRange(int32_t nStart, int32_t nEnd) override;
    void ReplaceSelection(const cppstring& sText) override;

    void ConnectAction(Handler handler) override;
    void ConnectTextChanged(Handler handler) override;
    void ConnectEditingEnded(Handler handler) override;

    // The colour a text colour was set to, for tests; black when none was.
    SColor TextColor() const { return m_TextColor; }
    // Whether the table's columns take input.
    bool ColumnsEnabled() const { return m_bColumnsEnabled; }
    // The stepper's arrows: +1 or -1, as a click on them.
    void StepBy(int32_t nDelta);

    // The model columns of pop-ups and data browsers.
    enum EPopUpColumn
    {
        kPopUpImage,
        kPopUpTitle,
        kPopUpSeparator,
    };
    // A table filled as a list of strings keeps them in the first column of its list store.
    static constexpr int kStringListTitle = 0;

private:
    void PreparePopUp();
    // The table's list store, whose first column holds the strings.
    GtkListStore* StringListStore() const;
    void PrepareDataBrowser();
    void PrepareStepper();
    void PreparePageView();
    void FireUnlessQuiet(const Handler& handler) const;
    static void Fire(const Handler& handler);
    static void OnActionSignal(GtkWidget* pWidget, void* pSelf);

    GtkWidget* m_pWidget;
    EControlKind m_eKind;
    SColor m_TextColor;
    bool m_bColumnsEnabled = true;
    void* m_pCssProvider = nullptr;
    void* m_pStepperAdjustment = nullptr;
    std::vector<unsigned long> m_vSignalIDs;
    // A table's selection object, held while its signal is connected.
    void* m_pSelection = nullptr;
    unsigned long m_nSelectionSignalID = 0;
    // A long field's text buffer, held while its signal is connected.
    void* m_pBuffer = nullptr;
    unsigned long m_nBufferSignalID = 0;
    Handler m_Action;
    Handler m_TextChanged;
    Handler m_EditingEnded;
    // Above 0 while the program itself changes the control: the toolkit's signals of that change are no
    // user action and reach no follower.
    int m_nQuiet = 0;
    bool m_bActionConnected = false;
    bool m_bTextChangedConnected = false;
    bool m_bEditingEndedConnected = false;
};
