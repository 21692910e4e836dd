#include "ShellDialogs/MCCalibrateDlg.h"

#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/GCalibrateDlgHost.h"
#include "Dialogs/GCalibrateOutlets.h"

#include <gtk/gtk.h>

#include <array>
#include <string>
#include <vector>

namespace
{
MCCalibrateDlg* gpOpenCalibrateDlg = nullptr;

// The page-dependent names, and what each page answers for them (none where a page has no such control).
constexpr std::array<const char*, 4> kGenericNames = {"__CALIB_NAME", "__CALIB_COMBO", "__CALIB_TEXT",
                                                      "mIDC_GENERIC_INSERT_SYMBOL1"};
struct SPageControls
{
    const char* m_pTabID;
    std::array<const char*, 4> m_Outlets;
};
constexpr SPageControls kPageControls[] = {
    {"info", {"mInfo_NameStatic", "mInfo_CalibPopup", "mInfo_CalibStatic", nullptr}},
    {"calibrate", {"mLive_NameStatic", "mLive_CalibPopup", "mLive_CalibStatic", "mLive_InsertSymbol"}},
    {"equation", {"mEQ_NameStatic", "mEQ_CalibPopup", "mEQ_CalibStatic", "mEQ_InsertSymbol"}},
    {"storage", {"mStorage_NameStatic", "mStorage_CalibPopup", "mStorage_CalibStatic", nullptr}},
};

// The panels by page identifier; the layout's pages carry these as their names.
constexpr const char* kInfoTabID = "info";
constexpr const char* kEquationTabID = "equation";
constexpr const char* kCalibrateTabID = "calibrate";
constexpr const char* kStorageTabID = "storage";

// The controls whose actions reach the panels.
std::vector<std::string> ActionOutlets()
{
    std::vector<std::string> vOutlets = {
        "mInfo_CalibPopup", "mInfoURL", "mInfoAdvanced", "mEQ_CalibPopup", "mEQUnitsEdit", "mEQApply",
        "mStorage_CalibPopup", "mStorageSmartSensor", "mStorageComputer", "mStorageFile",
        "mStorageSetSensorCalibration", "mStorageSetFactory", "mStorageSetDefaultPage", "mLive_CalibPopup",
        "mLiveCalibNow", "mLiveUnitsEdit", "mLiveSinglePoint", "mLiveScroll"};
    for (const char* pOutlet : kEquationFieldOutlets)
        vOutlets.emplace_back(pOutlet);
    for (const char* pOutlet : kLiveUserValueOutlets)
        vOutlets.emplace_back(pOutlet);
    for (const char* pOutlet : kLiveKeepOutlets)
        vOutlets.emplace_back(pOutlet);
    for (const char* pOutlet : kLiveSensorCheckOutlets)
        vOutlets.emplace_back(pOutlet);
    return vOutlets;
}
} // namespace

MCCalibrateDlg::MCCalibrateDlg(GtkBuilder* pBuilder) : MCTabbedDlg(pBuilder, "MCCalibrateDlg")
{
}

MCCalibrateDlg::~MCCalibrateDlg()
{
    // The panels go first (a running calibration stops with its panel), while the pages still answer.
    for (const char* pTabID : {kEquationTabID, kCalibrateTabID, kInfoTabID, kStorageTabID})
        removeDialogWithKey(pTabID);
    SetHostedLogic(nullptr);
    if (gpOpenCalibrateDlg == this)
        gpOpenCalibrateDlg = nullptr;
}

bool MCCalibrateDlg::isCalibrateDialogRunning()
{
    return gpOpenCalibrateDlg != nullptr;
}

GCalibrateDlgHost* MCCalibrateDlg::dialogHost() const
{
    return static_cast<GCalibrateDlgHost*>(hostedLogic());
}

void MCCalibrateDlg::setupDialog(SCalibrateOptions* pRecord)
{
    gpOpenCalibrateDlg = this;
    // The host makes the panels in their order, fills the information and calibrate pages, drops the
    // pages of a sensor that cannot be calibrated and names the page to open on by its index.
    SetHostedLogic(std::make_unique<GCalibrateDlgHost>(this, pRecord));
    GCalibrateDlgHost* pHost = dialogHost();
    addDialogForKey(&pHost->m_InfoPanel, kInfoTabID);
    if (pHost->m_bCalibratable)
    {
        SetUpInsertSymbolPopups(2);
        addDialogForKey(&pHost->m_EquationPanel, kEquationTabID);
        addDialogForKey(&pHost->m_LivePanel, kCalibrateTabID);
        addDialogForKey(&pHost->m_StoragePanel, kStorageTabID);
    }
    BindActionsToHostedLogic(ActionOutlets());
    if (GtkNotebook* pTabs = tabView())
        gtk_notebook_set_current_page(pTabs, activePageIndex());
}

GControlPeer* MCCalibrateDlg::ValueForKey(const std::string& sOutletName)
{
    for (std::size_t n = 0; n < kGenericNames.size(); ++n)
    {
        if (sOutletName != kGenericNames[n])
            continue;
        const std::string sTabID = currentOrPendingTabID();
        for (const SPageControls& page : kPageControls)
            if (sTabID == page.m_pTabID)
                return page.m_Outlets[n] != nullptr ? ValueForKey(page.m_Outlets[n]) : nullptr;
        return nullptr;
    }
    // Each units field's insert-symbol pop-up is its page's one button.
    if (sOutletName == "mLive_InsertSymbol")
        return MCTabbedDlg::ValueForKey("mIDC_GENERIC_INSERT_SYMBOL1");
    if (sOutletName == "mEQ_InsertSymbol" || sOutletName == "mEQInsertPopup")
        return MCTabbedDlg::ValueForKey("mIDC_GENERIC_INSERT_SYMBOL2");
    return MCTabbedDlg::ValueForKey(sOutletName);
}
