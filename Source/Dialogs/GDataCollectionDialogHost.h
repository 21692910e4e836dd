#pragma once

#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/GDataCollectElutorPanel.h"
#include "Dialogs/GDataCollectFullSpectrumPanel.h"
#include "Dialogs/GDataCollectTrigPanel.h"
#include "Dialogs/GDataCollectionDialog.h"
#include "Dialogs/GDataCollectionDigitalPanel.h"
#include "Dialogs/GDataCollectionEWEPanel.h"
#include "Dialogs/GDataCollectionSEPanel.h"
#include "Dialogs/GDataCollectionTimePanel.h"

class GCollectionRecord;
class GControlHost;

// What the data-collection window does around the dialog's logic: it makes the dialog and its panels on
// the working copy, keeps the triggering tab only for time-based collection, shows the page of the collect
// mode, sends each control's action to the panel that owns it and asks the panels before OK.
class GDataCollectionDialogHost : public GModalDialogLogic
{
public:
    // The outer tab view's triggering page and the collection tab's nested tab view.
    static constexpr const char* kTriggeringTabID = "mTriggeringTab";
    static constexpr const char* kCollectionTabID = "mCollectionTab";
    static constexpr const char* kModeTabViewID = "mCollectModeTabView";
    static constexpr const char* kModeLabelOutlet = "mIDC_PAGE0_COLLECTION_MODE_LABEL";

    GDataCollectionDialogHost(GControlHost* pWindow, GCollectionRecord* pRecord);

    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override;
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    // Just before an insert-symbol pop-up of the event pages opens, its field takes the focus.
    void BeforeInsertSymbolPopup(int32_t nTag);

    // The user picked a mode (the pop-up's index), or the window shows the record's.
    void ChangeMode(int32_t nIndex);

    GDataCollectionDialog m_Dialog;
    GDataCollectionTimePanel m_TimePanel;
    GDataCollectionEWEPanel m_EWEPanel;
    GDataCollectionSEPanel m_SEPanel;
    GDataCollectionDigitalPanel m_DigitalPanel;
    GDataCollectFullSpectrumPanel m_FullSpectrumPanel;
    GDataCollectElutorPanel m_ElutorPanel;
    GDataCollectTrigPanel m_TrigPanel;

private:
    GXPlatformDlg* ModePanel(EUserCollectMode eMode);
    GControlHost* m_pWindow;
    bool m_bTriggeringTabShown = true;
};
