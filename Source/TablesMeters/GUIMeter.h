#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>
#include <limits>
#include <vector>

struct SLogChange;
struct SRangeChange;

// The base of the page objects that show the current value of one column: the digital meter, the gauge
// and the thermometer. It follows the column by ID as one of its listeners, shows the values that the
// data, collection, examine, units, zeroing and document messages carry, chooses a column for a new meter,
// takes a dropped column, joins a graph's Y links and sounds the value as a tone. A kind adds how the value
// is shown and, with a scale, its range.
class GUIMeter : public GUIObject
{
public:
    GUIMeter(EStdObjectType eType, GStdObject* pParent);
    ~GUIMeter() override;

    // -- Object tree.
    // The page-object elements, then the column and the audio flag; the kind writes its own start tag.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    bool CanAcceptDataType(EDataType eType, const SRealPoint& point) override;
    // Takes the first dropped column; a drop naming no existing column changes nothing.
    bool AcceptDragData(EDataType eType, void* pData, const SRealPoint& point) override;
    bool IsEmpty() override { return m_nColumnID == 0; }

    bool IsYLinkable() override { return m_eStdType != kStdObjectTypePageDigitalMeter; }
    // A gauge keeps its proportions.
    bool ConstraintAspectByDefault() override { return m_eStdType == kStdObjectTypePageGauge; }

    // -- What a kind adds.
    // Shows a value; the base sets the tone's frequency. Kinds call the base first.
    virtual void ChangeMeterValue(double fValue);
    // Clears the shown value when a collection is about to start.
    virtual void GoBlank() {}
    // Whether the kind prefers the column when it picks one for itself.
    virtual bool IsPreferredColumn(unsigned long /*nColumnID*/) { return true; }
    // The scale's range from the column.
    virtual void SetInitialMinMax() {}
    // Adapts the meter after it joined a graph's Y-link group.
    virtual void ResizeLinkedObjects() {}
    // The range that maps values to tone frequencies (see the definition for the order of sources).
    virtual void GetAudioRange(double* pfMin, double* pfMax) const;
    // Ends an in-place edit: Escape drops it; Return, Tab and Shift-Tab keep it.
    void OnXSpecialEdit(EKeyboardEvent eEvent) override;
    // A Y-linked sender's new left Y end (2, 3) or log setting (axis 1) goes to the meter's Y-link setters.
    void HandleRangeChange(const SRangeChange* pChange);
    void HandleLogChange(const SLogChange* pChange);

    // -- Following a column.
    // Follows another column: registers there, shows its live value and refreshes. An ID naming no column
    // changes nothing, except 0, which empties the meter.
    void ChangeToNewColumnID(unsigned long nColumnID);
    // Some Cartesian graph of the document has examine on and plots the column, as trace or base.
    bool IsExamineOn() const;
    // Whether a value differs from the last: all non-finite values count as one.
    bool CompareNewValueToOld(double fValue) const;
    // Joins the Y-link group of the first graph on the meter's page that plots its column.
    void FindGraphToLinkTo();
    // Switches the sound; true when it changed.
    bool SetAudio(bool bAudio);
    // The selected meters of the current page, or all of its meters when none is selected.
    static std::vector<uint64_t> GetSelectedMeters();

    // -- Fields, in order.
    bool m_bUserUnitsChangePending = false;
    uint64_t m_nColumnID = 0;
    double m_fValue = std::numeric_limits<double>::quiet_NaN();
    bool m_bAudio = false;
    // The meter's channel of the continuous-tone player; all ones until the player gave it one.
    unsigned long m_nSoundChannel = ~0UL;

private:
    // Message 265: a column of the latest (or first) data set that no other meter of the kind shows.
    void ChooseColumnForNewMeter();
    // The first sensor input column of the list, not the time column, for an empty meter (message 85).
    void TakeNewSensorColumn(const std::vector<uint64_t>* pIDs);
    void ShowLiveValueOfColumn();
    // The tone starts again on the current page when this meter sounds and lies there.
    void RestartTonesOnCurrentPage();
};
