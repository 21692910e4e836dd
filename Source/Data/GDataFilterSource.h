#pragma once

#include "Data/GDataSource.h"

#include <cstdint>
#include <set>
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

    // Changes of the inputs and the generate request (507) recompute all outputs; 95 only what the
    // notice names; 522 and 523 answer the ID lists; 570 drops a destroyed input.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;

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
    // Appends the input columns not yet in the list; with bOneLevelMore also the input columns of the
    // filter sources that feed them (one level only).
    void GetDependentIDs(std::vector<uint64_t>* pIDs, bool bOneLevelMore) const;
    // True when no filter source upstream of this one, at any depth, reads a column of the list (the
    // caller starts it with the column whose definition is tested).
    bool TestForCircularRef(std::vector<uint64_t> vVisited) const;

private:
    // Each source is entered once, so that a chain already circular (a damaged document) ends.
    bool TestForCircularRef(std::vector<uint64_t> vVisited, std::set<uint64_t>* pEntered) const;
};
