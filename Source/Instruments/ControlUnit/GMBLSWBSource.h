#pragma once

#include "Data/GDataSource.h"
#include "Dialogs/SDigitalOutTrigger.h"

#include <cstdint>
#include <ostream>
#include <vector>

// The digital control unit's source (object type 43, a child of the source factory): the rules of its
// three output lines and the interface source whose channel it is plugged into. It keeps its settings and
// rules in the document as an element of its own; the lines are not yet driven.
class GMBLSWBSource : public GDataSource
{
public:
    explicit GMBLSWBSource(GStdObject* pParent);
    const char* GetClassnameString() const override;

    // The columns the rules read, each once, in line order.
    std::vector<uint64_t> GetTriggerColumns() const;
    // Some line is enabled.
    bool LinesEnabled() const;

    SDigitalOutTrigger m_Trigger;
    // The interface source that drives the unit.
    uint64_t m_nLinkedSourceID = 0;

    // "MBLSWBSource": the object's base tags, the settings, then each rule that is written.
    void WriteToVODEStream(std::wostream* pOut) override;
    // A rule read replaces the one of its line; one naming no line of the unit changes nothing.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
};
