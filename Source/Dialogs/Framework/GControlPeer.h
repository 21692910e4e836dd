#pragma once

#include "Base/QBXTypes.h"
#include "Base/SColor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GXPageElement;

// The kinds of control a dialog layout holds. What a kind can do is one table (RespondsTo, IsKindOf),
// shared by every backend, so the control operations decide the same way on a real window and on the
// headless store.
enum class EControlKind : int32_t
{
    kPopUpButton,
    kPushButton,
    kCheckBox,
    kRadioButton,
    kTextField,
    kLabel,
    kTextView,
    kTable,
    kDataBrowser,
    kColorWell,
    kSlider,
    kStepper,
    kScroller,
    kLevelIndicator,
    kPageView,
    kBox,
};

// The messages a control may answer; the operations test them in their own fixed order.
enum class EControlSelector : int32_t
{
    kSetTitle,
    kTitle,
    kSetStringValue,
    kStringValue,
    kSetString,
    kString,
    kSetIntValue,
    kIntValue,
    kSetState,
    kState,
    kSetEnabled,
    kIsEnabled,
    kSetHidden,
    kSetTransparent,
    kSetTextColor,
    kSetToolTip,
    kSetMinMaxValue,
    kScrollValue,
    kAddItemWithTitle,
    kSelectItemAtIndex,
    kIndexOfSelectedItem,
    kSelectedRowIndexes,
    kSelectDeselectRow,
    kSetAllowsMultipleSelection,
    kDataBrowserSource,
    kColor,
    kPageElement,
    kSetNeedsDisplay,
    kSetEditable,
};

// The classes of control the operations test by kind rather than by message.
enum class EControlClass : int32_t
{
    kControl,
    kCell,
    kView,
    kPopUpButton,
    kTextField,
    kTextView,
    kTable,
    kLevelIndicator,
};

// What a list item or a colour entry shows beside its title.
struct SControlImage
{
    enum EType : int32_t
    {
        kNone,
        kNamed,          // an image of the program's resources, by name
        kSwatch,         // a rectangle filled with the colour
        kPointProtector, // the point-protector symbol of the number, in the colour
    };
    EType m_eType = kNone;
    std::string m_sName;
    SColor m_Color;
    int32_t m_nSymbol = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

// One control of a dialog, as the control operations see it. A backend answers only what its kind
// responds to; the operations never call a member whose message the kind does not answer, so the
// defaults here are never reached through them.
class GControlPeer
{
public:
    static constexpr int32_t kStateOff = 0;
    static constexpr int32_t kStateOn = 1;
    static constexpr int32_t kStateMixed = -1;

    virtual ~GControlPeer() = default;

    virtual EControlKind Kind() const = 0;
    bool RespondsTo(EControlSelector eSelector) const;
    bool IsKindOf(EControlClass eClass) const;
    // For the log lines.
    virtual std::string Description() const = 0;
    // The same control gives the same identity, whichever lookup made the peer.
    virtual const void* Identity() const = 0;

    virtual void SetTitle(const cppstring& /*sTitle*/) {}
    virtual cppstring Title() const { return {}; }
    virtual void SetStringValue(const cppstring& /*sText*/) {}
    virtual cppstring StringValue() const { return {}; }
    virtual void SetString(const cppstring& /*sText*/) {}
    virtual cppstring String() const { return {}; }
    virtual void SetIntValue(int32_t /*nValue*/) {}
    virtual int32_t IntValue() const { return 0; }
    virtual void SetDoubleValue(double fValue) { SetIntValue(static_cast<int32_t>(fValue)); }
    virtual void SetState(int32_t /*nState*/) {}
    virtual int32_t State() const { return kStateOff; }
    virtual void SetAllowsMixedState(bool /*bAllows*/) {}
    virtual void SetEnabled(bool /*bEnabled*/) {}
    virtual bool IsEnabled() const { return false; }
    virtual bool IsEditable() const { return false; }
    virtual void SetEditable(bool /*bEditable*/) {}
    virtual void SetHidden(bool /*bHidden*/) {}
    virtual void SetTransparent(bool /*bTransparent*/) {}
    virtual void SetTextColor(const SColor& /*color*/) {}
    virtual void SetToolTip(const cppstring& /*sText*/) {}
    virtual void SetMinMaxValue(double /*fMin*/, double /*fMax*/) {}
    virtual double MinValue() const { return 0.0; }
    virtual double MaxValue() const { return 0.0; }

    // Scroll controls.
    virtual void SetScrollValue(int32_t /*nValue*/) {}
    virtual int32_t ScrollValue() const { return 0; }
    virtual void SetMinMaxPage(int32_t /*nMin*/, int32_t /*nMax*/, int32_t /*nPage*/) {}
    virtual void GetMinMaxPage(int32_t* pMin, int32_t* pMax, int32_t* pPage) const;

    // Item lists (pop-up buttons).
    virtual void RemoveAllItems() {}
    virtual void AddItem(const cppstring& /*sTitle*/) {}
    virtual void AddSeparator() {}
    virtual int32_t NumberOfItems() const { return 0; }
    virtual void SetItemImage(int32_t /*nIndex*/, const SControlImage& /*image*/) {}
    virtual void SetItemTitle(int32_t /*nIndex*/, const cppstring& /*sTitle*/) {}
    virtual void SelectItemWithTitle(const cppstring& /*sTitle*/) {}
    // -1 selects nothing; an index outside the list selects nothing as well.
    virtual void SelectItemAtIndex(int32_t /*nIndex*/) {}
    virtual int32_t IndexOfSelectedItem() const { return -1; }
    virtual cppstring TitleOfSelectedItem() const { return {}; }

    // Tables.
    virtual void SetAllowsMultipleSelection(bool /*bAllows*/) {}
    virtual std::vector<int32_t> SelectedRows() const { return {}; }
    virtual void SelectRow(int32_t /*nRow*/) {}
    virtual void DeselectRow(int32_t /*nRow*/) {}
    virtual void SetColumnsEnabled(bool /*bEnabled*/) {}

    // Data browsers: rows of object IDs with check boxes.
    virtual void UpdateContents(const std::vector<uint64_t>& /*vShown*/,
                                const std::vector<uint64_t>& /*vChecked*/,
                                const std::vector<uint64_t>& /*vExpanded*/)
    {
    }
    virtual std::vector<uint64_t> CheckedItemIDs() const { return {}; }
    virtual void SetCheckedItemIDs(const std::vector<uint64_t>& /*vChecked*/) {}
    // Which rows have check boxes (EDataBrowserCheckType).
    virtual void SetDataBrowserType(int32_t /*nType*/) {}

    // Colour wells.
    virtual void SetColor(const SColor& /*color*/) {}
    virtual SColor Color() const { return {}; }

    // Page views.
    virtual GXPageElement* PageElement() const { return nullptr; }
    // Shows the element (not owned; null for none); the caller takes it out before it goes.
    virtual void SetPageElement(GXPageElement* /*pElement*/) {}
    virtual void Display() {}

    // Editable text (a text view, or a text field while it has the focus): the selection as a start and
    // an end, clamped to the text.
    virtual void GetSelectedRange(int32_t* pStart, int32_t* pEnd) const;
    virtual void SetSelectedRange(int32_t /*nStart*/, int32_t /*nEnd*/) {}
    virtual void ReplaceSelection(const cppstring& /*sText*/) {}

    // The user's actions, for the one who follows a control (its target, as a binding): a click or value
    // change, each change of the text, the end of editing. A new handler replaces the last; an empty
    // one ends the following.
    using Handler = std::function<void()>;
    virtual void ConnectAction(Handler /*handler*/) {}
    virtual void ConnectTextChanged(Handler /*handler*/) {}
    virtual void ConnectEditingEnded(Handler /*handler*/) {}
};
