#pragma once

#include "Dialogs/Framework/GControlID.h"
#include "Dialogs/Framework/GXControlBindingTarget.h"
#include "Dialogs/Framework/GXPlatformDlg.h"

#include <array>
#include <memory>
#include <vector>

class GCollectionRecord;
class GStdObject;
class GUIGraph2D;
class GXControlBinding;
struct SManualColumnMultiDlgOptions;

inline const GControlID IDC_GC_START_TEMP_EDIT = ControlIDForOutlet("mGCStartTempEdit");
inline const GControlID IDC_GC_START_TEMP_STEP = ControlIDForOutlet("mGCStartTempStep");
inline const GControlID IDC_GC_HOLD_TIME_EDIT = ControlIDForOutlet("mGCHoldTimeEdit");
inline const GControlID IDC_GC_HOLD_TIME_STEP = ControlIDForOutlet("mGCHoldTimeStep");
inline const GControlID IDC_GC_RAMP_RATE_EDIT = ControlIDForOutlet("mGCRampRateEdit");
inline const GControlID IDC_GC_RAMP_RATE_STEP = ControlIDForOutlet("mGCRampRateStep");
inline const GControlID IDC_GC_FINAL_TEMP_EDIT = ControlIDForOutlet("mGCFinalTempEdit");
inline const GControlID IDC_GC_FINAL_TEMP_STEP = ControlIDForOutlet("mGCFinalTempStep");
inline const GControlID IDC_GC_FINAL_HOLD_TIME_EDIT = ControlIDForOutlet("mGCFinalHoldTimeEdit");
inline const GControlID IDC_GC_FINAL_HOLD_TIME_STEP = ControlIDForOutlet("mGCFinalHoldTimeStep");
inline const GControlID IDC_GC_TOTAL_LENGTH_EDIT = ControlIDForOutlet("mGCTotalLengthEdit");
inline const GControlID IDC_GC_TOTAL_LENGTH_STEP = ControlIDForOutlet("mGCTotalLengthStep");
inline const GControlID IDC_GC_PRESSURE_EDIT = ControlIDForOutlet("mGCPressureEdit");
inline const GControlID IDC_GC_PRESSURE_STEP = ControlIDForOutlet("mGCPressureStep");
inline const GControlID IDC_GC_SENSITIVITY_POPUP = ControlIDForOutlet("mGCSensitivityPopup");

// The chromatograph's temperature program on the data-collection dialog: seven bound number fields kept
// consistent with each other (the start never above the final temperature, the total never short of the
// ramp's end), the detector sensitivity where the firmware offers it, and the oven profile they make.
class GDataCollectElutorPanel : public GXPlatformDlg, public GXControlBindingTarget
{
public:
    enum EBinding
    {
        kStartTemp,
        kHoldTime,
        kRampRate,
        kFinalTemp,
        kFinalHoldTime,
        kTotalLength,
        kPressure,
        kNumBindings,
    };

    GDataCollectElutorPanel();
    ~GDataCollectElutorPanel() override;

    // A graph that is no two-dimensional graph is not taken; the host may attach one later (SetGraph).
    void Initialize(GControlHost* pDialog, GCollectionRecord* pRecord, GStdObject* pGraph = nullptr);
    // The preview the host made from GetGraphColumns; not owned.
    void SetGraph(GUIGraph2D* pGraph) { m_pGraph = pGraph; }
    void SetControls() override {}
    void SetControls(int32_t nUnused);
    // The fields into the record, the total length as the collection's duration in minutes.
    void GetControls() override;
    void OnValueChanged(GXControlBinding* pBinding, double fValue, EValueChangeType eType) override;
    void EnableDisableRampRate();
    void OnSensitivityChanged();

    // The host's edit notifications: while the text changes, and when editing of the field ends.
    void OnEdit(EBinding eBinding);
    void OnEditValid(EBinding eBinding);

    // The profile's times (minutes) and temperatures (°C): the hold at the start, the ramp, the final hold;
    // with the two columns' names and units when asked.
    void GetGraphColumns(std::vector<std::vector<double>>* pvColumns,
                         std::vector<SManualColumnMultiDlgOptions>* pvDescriptions = nullptr) const;
    // The preview's fixed axes: no autoscaling, 20 °C to the hottest final temperature, the run's length.
    void SetupGraph();
    // The preview shows the program as the fields now hold it.
    void UpdateGraph();

    // Minutes, from the record.
    double CalcHoldTimeAndRampTime() const;
    static double CalcHoldTimeAndRampTime(double fHoldTime, double fRampRate, double fStartTemp,
                                          double fFinalTemp);
    double CalcTotalTime() const;

    bool IsStartTempValid(double fValue) const;
    static bool IsHoldTimeValid(double fValue);
    static bool IsRampRateValid(double fValue);
    bool IsFinalTempValid(double fValue) const;
    static bool IsHoldTimeFinalValid(double fValue);
    bool IsTotalLengthValid(double fValue) const;
    static bool IsPressureValid(double fValue);

    GXControlBinding* Binding(EBinding eBinding) const { return m_vBindings[eBinding].get(); }

    GCollectionRecord* m_pRecord = nullptr;
    GUIGraph2D* m_pGraph = nullptr;
    bool m_bGraphNeedsSetup = true;
    float m_fMaxStartTemp = 120;
    float m_fMaxFinalTemp = 120;

    // The firmware from which both temperatures may reach 160 °C and the sensitivity can be chosen.
    static constexpr uint8_t kHotFirmwareVersion = 80;
    static constexpr uint8_t kStandardSensitivity = 100;
    static constexpr uint8_t kHighSensitivity = 200;

private:
    double Value(EBinding eBinding) const;
    bool AllFieldsBound() const;

    std::array<std::unique_ptr<GXControlBinding>, kNumBindings> m_vBindings;
};
