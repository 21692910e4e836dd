#pragma once

#include "Base/GTimeUtils.h"
#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

class GCollectionRecord;

// The time-based page of the data-collection dialog. Rate and interval are two linked fields; every edit
// goes into the dialog's working record at once and the sample count and device warnings follow it.
class GDataCollectionTimePanel : public GXPlatformDlg
{
public:
    GDataCollectionTimePanel() = default;
    ~GDataCollectionTimePanel() override = default;

    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord);
    void GetControls() override;
    void SetControls() override;

    void OnTimeLength();
    void OnSamplesPerSecond();
    void OnSecondsPerSample();
    void OnTimeUnits();
    void OnContinuous();
    void OnSampleAtZero();
    void UpdateSamplesAndInfo();

    // The rate text, with the repairs of rounding that would show 30.03003 for 30.
    cppstring GetSampleString(double fValue, int32_t nPlaces) const;
    void SetStaticUnitsPerSample(ETimeUnit eUnit);
    void SetStaticSamplesPerUnit(ETimeUnit eUnit);
    void SetDeltaT();

    GCollectionRecord* m_pRecord = nullptr;
    // Off while the panel writes its own fields, so that one rate field's writing does not re-enter the
    // other's handler.
    bool m_bReady = false;

private:
    // A number field's value (NaN when it holds no number), cut back to what may be typed there.
    double ReadNumber(GControlID nID);
    cppstring WarningText() const;
};
