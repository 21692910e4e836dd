#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <vector>

class GCollectionRecord;
class ZIDISensor;

// The triggering tab of the data-collection dialog: a key press or a sensor crossing a typed level or a
// math constant's value, with points kept from before the trigger.
class GDataCollectTrigPanel : public GXPlatformDlg
{
public:
    GDataCollectTrigPanel() = default;
    ~GDataCollectTrigPanel() override = default;

    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    bool OnOK() override
    {
        GetControls();
        return true;
    }
    void OnHelp() override {}
    void GetControls() override;
    void SetControls() override;
    void EnableControls();

    void OnKeyboard();
    void OnSensor();
    void OnIncrease();
    void OnDecrease();
    void OnManual();
    void OnConstant();
    void OnSensorCombo();
    void OnConstantCombo();
    void OnPreTrigger();
    void OnTriggerEdit();

    GCollectionRecord* m_pRecord = nullptr;
    // The sensor whose default level the field shows, so that choosing it again keeps a typed level.
    int32_t m_nSelectedSensor = -1;
    std::vector<GControlID> m_vSourceGroup;
    std::vector<GControlID> m_vDirectionGroup;
    std::vector<GControlID> m_vLevelGroup;

private:
    static std::vector<ZIDISensor*> TriggerableSensors();
    bool IsOn(GControlID nID) const;
};
