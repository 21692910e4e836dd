/*
 * Keeps one list of call names that the controller's overrides and its nested page holder both
 * append to, so a test can check which calls were made and in what order across the two objects.
 * Most recording overrides do nothing else, while the two that take toolbar items also pass them
 * on to MCWindowController. TakeCalls empties the list, so a test can check one step at a time.
 */
#pragma once

#include "Base/GRealRect.h"
#include "Platform/Views/MCPageHolderView.h"
#include "Shell/MCWindowController.h"

#include <memory>
#include <string>
#include <vector>

// A document-window controller that records what it is asked, in order, by the names of its operations
// ("updateLiveReadoutToolbar:1"); it may have a page holder view of a given frame.
class RecordingWindowController : public MCWindowController
{
public:
    // Holds a plain reference to the controller that owns it through m_pPageHolder, so it must not
    // be used after that controller is gone.
    class PageHolder : public MCPageHolderView
    {
    public:
        PageHolder(RecordingWindowController& owner, const GRealRect& frame) : m_Owner(owner), m_Frame(frame)
        {
        }
        GRealRect frame() const override { return m_Frame; }
        void adjustForNewPageBounds() override { m_Owner.Record("adjustForNewPageBounds"); }
        void setNeedsDisplay() override { m_Owner.Record("pageHolderNeedsDisplay"); }

    private:
        RecordingWindowController& m_Owner;
        GRealRect m_Frame;
    };

    using MCWindowController::MCWindowController;

    void setViewsNeedDisplay() override { Record("setViewsNeedDisplay"); }
    void display() override { Record("display"); }
    void setToolbarList(std::list<SToolBarItem*>* pItems) override
    {
        // Recorded before the base call, so whatever overrides the base sets off on this object
        // come later in the list.
        Record("setToolbarList");
        MCWindowController::setToolbarList(pItems);
    }
    void addOptionalToolbarItemsFromList(std::list<SToolBarItem*>* pItems) override
    {
        Record("addOptionalToolbarItemsFromList");
        MCWindowController::addOptionalToolbarItemsFromList(pItems);
    }
    void showToolbar() override { Record("showToolbar"); }
    void hideToolbar() override { Record("hideToolbar"); }
    void updateToolbar() override { Record("updateToolbar"); }
    bool updateLiveReadoutToolbar(bool bLarge) override
    {
        // std::to_string turns the bool into a digit, so true is recorded as
        // "updateLiveReadoutToolbar:1" and false as "updateLiveReadoutToolbar:0".
        Record("updateLiveReadoutToolbar:" + std::to_string(bLarge));
        return m_bLiveReadoutsBarChanges;
    }
    void setLargeToolbar(bool bLarge) override { Record("setLargeToolbar:" + std::to_string(bLarge)); }
    void setLiveReadoutsBarSize(bool bLarge) override
    {
        Record("setLiveReadoutsBarSize:" + std::to_string(bLarge));
    }
    void createLiveReadoutToolbarButtonForSourceID(int32_t nID) override
    {
        Record("createLiveReadoutToolbarButtonForSourceID:" + std::to_string(nID));
    }
    void deleteLiveReadoutToolbarButtonForSourceID(int32_t nID) override
    {
        Record("deleteLiveReadoutToolbarButtonForSourceID:" + std::to_string(nID));
    }
    // Null until SetPageHolderFrame has been called.
    MCPageHolderView* pageHolderView() override { return m_pPageHolder.get(); }

    void SetPageHolderFrame(const GRealRect& frame)
    {
        // A second call destroys the earlier page holder, so a pointer taken from pageHolderView
        // before it is no longer valid.
        m_pPageHolder = std::make_unique<PageHolder>(*this, frame);
    }
    void Record(std::string sCall) { m_vCalls.push_back(std::move(sCall)); }
    // The calls so far, which it then forgets.
    std::vector<std::string> TakeCalls() { return std::exchange(m_vCalls, {}); }

    bool m_bLiveReadoutsBarChanges = false;

private:
    std::vector<std::string> m_vCalls;
    std::unique_ptr<PageHolder> m_pPageHolder;
};
