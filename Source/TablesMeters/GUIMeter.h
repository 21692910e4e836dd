#pragma once

#include "Pages/GUIObject.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <cstdint>
#include <limits>

// The base of the digital meter, thermometer and gauge: the column the meter shows.
class GUIMeter : public GUIObject
{
public:
    GUIMeter(EStdObjectType eType, GStdObject* pParent);
    ~GUIMeter() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool IsYLinkable() override { return m_eStdType != kStdObjectTypePageDigitalMeter; }
    // A gauge keeps its proportions.
    bool ConstraintAspectByDefault() override { return m_eStdType == kStdObjectTypePageGauge; }
    // A thermometer beside the first Y-linked two-dimensional graph on its page, the graph narrowed by it.
    void ResizeLinkedObjects();

    // The records of the three kinds, with every flag set; the writers apply the flagged values.
    SGUIDigitalMeterDlgOptions GetSGUIDigitalMeterDlgOptions() const { return m_DigitalMeterOptions; }
    void SetSGUIDigitalMeterDlgOptions(const SGUIDigitalMeterDlgOptions& options);
    SGUIThermometerDlgOptions GetSGUIThermometerDlgOptions() const { return m_ThermometerOptions; }
    void SetSGUIThermometerDlgOptions(const SGUIThermometerDlgOptions& options);
    SGUIGaugeDlgOptions GetSGUIGaugeDlgOptions() const { return m_GaugeOptions; }
    void SetSGUIGaugeDlgOptions(const SGUIGaugeDlgOptions& options);

    // -- Sound. With sound on, the meter's value is a tone on its channel of the accessibility object.
    // Switches the sound; true when it changed.
    bool SetAudio(bool bAudio);
    // Shows the value; with sound on, on the current page, the channel's frequency follows it (0 Hz for
    // a value that is not finite).
    virtual void ChangeMeterValue(double fValue);
    // The range the tone spans: the column's valid values, or 0 to 1 without them.
    virtual void GetAudioRange(double* pfMin, double* pfMax) const;
    // --

    uint64_t m_nColumnID = 0;
    SGUIDigitalMeterDlgOptions m_DigitalMeterOptions;
    SGUIThermometerDlgOptions m_ThermometerOptions;
    SGUIGaugeDlgOptions m_GaugeOptions;
    double m_fValue = std::numeric_limits<double>::quiet_NaN();
    bool m_bAudio = false;
    unsigned long m_nSoundChannel = 0;
};
