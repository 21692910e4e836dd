#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class GControlPeer;

// What the control operations of GDialogs take as the dialog: the dialog's controller, which answers its
// controls by outlet name and its window's state. The GTK dialog controllers and the headless store of
// the tests both answer it.
class GControlHost
{
public:
    virtual ~GControlHost() = default;

    // The control of the outlet; null when there is none. A lookup may throw, which the operations log.
    // The peer stays valid while the host lives.
    virtual GControlPeer* ValueForKey(const std::string& sOutletName) = 0;
    virtual std::string ClassName() const = 0;

    // The platform window (a GtkWindow), null without one.
    virtual void* DialogWindow() const { return nullptr; }
    virtual cppstring WindowTitle() const { return {}; }
    virtual void SetWindowTitle(const cppstring& /*sTitle*/) {}
    virtual void HideWindow() {}

    // Tabbed dialogs: the selected page's index.
    virtual int32_t ActivePageIndex() const { return 0; }
    virtual void SetActivePageIndex(int32_t /*nIndex*/) {}

    // Tab views by their outlet names: a page taken out of a tab view or put back, the shown page of a
    // nested tab view, and a page's label.
    virtual void SetTabShown(const std::string& /*sTabID*/, bool /*bShown*/) {}
    virtual void SetNestedPageIndex(const std::string& /*sTabView*/, int32_t /*nIndex*/) {}
    virtual void SetTabLabel(const std::string& /*sTabID*/, const cppstring& /*sLabel*/) {}

    // The control that has the keyboard focus (the first responder).
    virtual bool IsFirstResponder(const GControlPeer& control) const = 0;
    // False when the window refuses.
    virtual bool MakeFirstResponder(GControlPeer& control) = 0;
    virtual std::string FirstResponderDescription() const { return {}; }
    virtual void SetDefaultButton(GControlPeer& /*button*/) {}

    // A controller that builds nested menus for a pop-up answers true.
    virtual bool BuildNestedMenuForPopup(GControlPeer& /*popup*/, const std::vector<cppstring>& /*vTexts*/)
    {
        return false;
    }
};
