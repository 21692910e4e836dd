#pragma once

#include "Base/QBXTypes.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <cstdint>

struct SBurnSmartSensor;

// Asks which page of a smart sensor's memory a calibration goes to, a new one or one to replace (never
// page 0), and which page is the default afterwards. It writes nothing itself.
class GBurnSmartSensorDlg : public GXPlatformDlg
{
public:
    ~GBurnSmartSensorDlg() override = default;

    void Initialize(GControlHost* pDialog, SBurnSmartSensor* pRecord);
    // -1 keeps the pop-up's own choice.
    void UpdateDefaultCombo(int64_t nProposed);
    void OnNewRecord();
    void OnReplaceRecord();
    void OnChangeReplaceRecord();
    bool OnOK() override;
    void OnHelp() override;

    // A page's name with a units text.
    static cppstring PageName(uint64_t nPage, const cppstring& sUnits);

    SBurnSmartSensor* m_pRecord = nullptr;
    uint64_t m_nReplaceIndex = 0;
};

class GBurnSmartSensorDlgHost : public GModalDialogLogic
{
public:
    GBurnSmartSensorDlgHost(GControlHost* pWindow, SBurnSmartSensor* pRecord) { m_Dialog.Initialize(pWindow, pRecord); }
    void OnControlAction(const std::string& sOutlet) override;
    bool OnOKButton() override { return m_Dialog.OnOK(); }
    void OnCancelButton() override {}
    void OnHelpButton() override { m_Dialog.OnHelp(); }

    GBurnSmartSensorDlg m_Dialog;
};
