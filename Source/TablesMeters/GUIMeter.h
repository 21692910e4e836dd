#pragma once

#include "Pages/GUIObject.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"
#include "TablesMeters/SGUIGaugeDlgOptions.h"
#include "TablesMeters/SGUIThermometerDlgOptions.h"

#include <cstdint>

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

    uint64_t m_nColumnID = 0;
    SGUIDigitalMeterDlgOptions m_DigitalMeterOptions;
    SGUIThermometerDlgOptions m_ThermometerOptions;
    SGUIGaugeDlgOptions m_GaugeOptions;
};
