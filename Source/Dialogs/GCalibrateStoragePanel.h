#pragma once

#include "Dialogs/Framework/GXPlatformDlg.h"
#include "Sensors/ECalibrationStorageType.h"

#include <cstdint>

struct SCalibrateOptions;

// The storage tab: where the sensor takes its calibration from, and for a smart sensor the changes of
// its memory (a calibration into a page, the default page, the factory image), all made in the record's
// copy of the memory, which the owner writes after OK.
class GCalibrateStoragePanel : public GXPlatformDlg
{
public:
    // The memory holds pages 0 to 2; a larger highest index in it counts as 2.
    static constexpr uint64_t kMaxPages = 3;

    ~GCalibrateStoragePanel() override = default;

    void Initialize(GControlHost* pDialog, SCalibrateOptions* pRecord);
    void OnHelp() override {}
    void GetControls() override {}
    void SetControls() override;

    void ChangeStorage(ECalibrationStorageType eStorage);
    void UpdateStoreOnSensorControls(bool bAllowed);
    void UpdateStorageRadioButtons(ECalibrationStorageType eStorage);
    void SetWarningAndDefaultPageDisplay();
    // nIndex -1 keeps the chosen calibration; otherwise the page of that index in the memory is chosen.
    void RebuildCalibrations(int64_t nIndex, bool bFromMemory, bool bFromCatalogue);
    void OnWriteCalibration();
    void OnWriteFactoryDefaults();
    void OnSetDefaultPage();
    void OnChangeCalibration();

    // The number of pages a memory record holds, its highest index taken as at most 2.
    static uint64_t PageCount(uint8_t nHighestPage);

    SCalibrateOptions* m_pRecord = nullptr;
};
