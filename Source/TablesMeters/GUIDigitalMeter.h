#pragma once

#include "Pages/GXDrawing.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/SGUIDigitalMeterDlgOptions.h"

#include <vector>

// The digital meter (type 84): the column's name and its value in the column's own format and units.
// It can raise an alarm when the value crosses a threshold: the box turns red (cobalt on red), the text
// adapts for contrast, the screen-reader text says so and a sound can play once as the alarm starts.
class GUIDigitalMeter : public GUIMeter
{
public:
    explicit GUIDigitalMeter(GStdObject* pParent);
    ~GUIDigitalMeter() override;

    static SGUIDigitalMeterDlgOptions GetDefaultSGUIDigitalMeterDlgOptions();
    SGUIDigitalMeterDlgOptions GetSGUIDigitalMeterDlgOptions() const;
    void SetSGUIDigitalMeterDlgOptions(const SGUIDigitalMeterDlgOptions& options);
    // The look and alarm of the last digital meter created; the column chosen for this one stays.
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;

    void ChangeMeterValue(double fValue) override;
    void GoBlank() override { m_sReadout.clear(); }
    void CheckForAlarm();

    // The label and the readout with units; empty without a column.
    std::vector<cppstring> GetDisplayStrings() const;
    cppstring GetReadoutWithUnits() const;
    SColor GetReadoutColor() const;
    cppstring GetJAWSText() override;

    void XDrawSelf(GXDrawingContext* pContext) override;
    void XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    Size GetDefaultSize() override { return {2.5, 1.0}; }
    Size GetMinimumSize() override { return {1.2, 0.48}; }
    cppstring GetContextualMenuString() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    // -- Fields, in order.
    bool m_bBlackText = false;
    bool m_bAlarmEnabled = false;
    cppstring m_sReadout;
    bool m_bAlarmAbove = true;
    double m_fAlarmValue = 0.0;
    bool m_bAlarmActive = false;
    bool m_bAlertSound = false;
    bool m_bUseShortName = false;
    EStackedText m_eTextStacking = kStackedBestFit;
};
