#pragma once

#include "Data/GDataSource.h"

#include <cstdint>
#include <vector>

class GColumn;
struct SColumnDataChange;

// A source whose output columns are computed from input columns; it listens to its inputs and
// recomputes when they change. Where the input and output IDs are kept is the subclass's affair.
class GDataFilterSource : public GDataSource
{
public:
    GDataFilterSource(EStdObjectType eType, GStdObject* pParent);
    ~GDataFilterSource() override;

    virtual std::vector<uint64_t> GetInputIDs() const = 0;
    virtual std::vector<uint64_t> GetOutputIDs() const = 0;
    // Recomputes the outputs: all of them for a null column, else those that depend on that input.
    virtual void FilterData(GColumn* pColumn) = 0;
    // A full recomputation unless the subclass can redo only the changed rows.
    virtual void FilterRangeOfData(const SColumnDataChange& change);
    virtual void DependentObjectDeleted(uint64_t nID) = 0;
    virtual void InitSource();

    // The inputs followed by the outputs, repeats kept.
    std::vector<uint64_t> GetInputAndOutputIDs() const;
    // True when none of the inputs, nor of the inputs of the filter sources upstream of them, is in the
    // chain of visited IDs (taken by value: each branch extends its own copy).
    bool TestForCircularRef(std::vector<uint64_t> vChain) const;
    // Appends the input columns not yet in the list; with bOneLevelMore also the input columns of the
    // filter sources that feed them (one level only).
    void GetDependentIDs(std::vector<uint64_t>* pIDs, bool bOneLevelMore) const;
};
