#pragma once

#include "Data/GDataSource.h"
#include "Dialogs/Devices/SDigitalOutTrigger.h"

#include "Base/SStdIDPair.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

// The digital control unit's source (object type 43, a child of the source factory): the rules of its
// three output lines and the interface source whose channel it is plugged into. When a column a rule reads
// changes, the lines whose decided level changed are sent to that source as one configuration word (mask
// of the lines set in the high byte, their levels in the low byte); lines that are on are re-sent with
// them. It keeps its settings and rules in the document as an element of its own.
class GMBLSWBSource : public GDataSource
{
public:
    explicit GMBLSWBSource(GStdObject* pParent);
    const char* GetClassnameString() const override;

    // The columns the rules read, each once, in line order.
    std::vector<uint64_t> GetTriggerColumns() const;
    // Some line is enabled.
    bool LinesEnabled() const;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void HandleDataValueChange(uint64_t nColumnID);
    // The column's live value against the threshold; a column that is gone or a value that is no number
    // never holds.
    bool EvaluateExpression(const STriggerExpression& expression) const;
    void SetSWBLines(const std::array<bool, 3>& vMask, const std::array<bool, 3>& vLevels);
    void TurnOfAllSWBLines();
    void ResetSWBState();
    void HandleStopCollection();
    void ChangeOldIDToNewID(const SStdIDPair* pPair);

    static constexpr uint64_t kNumLines = 3;
    // -1 unknown, 0 off, 1 on.
    std::array<int32_t, kNumLines> m_vLineStates = {-1, -1, -1};

    SDigitalOutTrigger m_Trigger;
    // The interface source that drives the unit.
    uint64_t m_nLinkedSourceID = 0;

    // "MBLSWBSource": the object's base tags, the settings, then each rule that is written.
    void WriteToVODEStream(std::wostream* pOut) override;
    // A rule read replaces the one of its line; one naming no line of the unit changes nothing.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
};
