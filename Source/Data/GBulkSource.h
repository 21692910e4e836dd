#pragma once

#include "Data/GDataFilterSource.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

class GDataSet;
class GUIGraphWithBins;
struct SStdIDPair;

// A filter source that recomputes whole output columns from whole input columns, the common part of the
// FFT and histogram sources. Its outputs live in an output data set of its own, two per input group
// (pairs of columns for the FFT, single columns for the histogram); output pair k belongs to group k.
// The concrete source checks that layout before it computes or removes anything, and a source whose
// lists break it (a damaged document) is emptied when reading ends.
class GBulkSource : public GDataFilterSource
{
public:
    GBulkSource(EStdObjectType eType, GStdObject* pParent);
    ~GBulkSource() override;

    // -- Document element: the base tags and the three lists, inside the concrete class's element.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    std::vector<uint64_t> GetInputIDs() const override;
    std::vector<uint64_t> GetOutputIDs() const override;

    // -- The concrete source's part.
    // Makes the outputs of each new input group in the data set; appends the groups taken and the
    // columns made.
    virtual void NewInputs(const std::vector<uint64_t>& vRequested, GDataSet* pOutputSet,
                           std::vector<uint64_t>* pAccepted, std::vector<uint64_t>* pNewOutputs) = 0;
    virtual GDataSet* MakeNewDataSet() = 0;
    // Whether the data set is of the kind this source makes for its outputs.
    virtual bool IsOutputDataSetKind(const GDataSet& set) const = 0;
    virtual std::vector<uint64_t> GetOutputIDsFromInputIDs(const std::vector<uint64_t>& vInputIDs) const = 0;
    // Replaces the old ID by the new one in the data-set ID and both lists.
    virtual void ChangeOldIDToNewID(const SStdIDPair* pPair);
    // Whether the lists keep two outputs per input group.
    virtual bool HasValidLayout() const = 0;

    // -- Inputs and outputs.
    void AddDataObjectInputs(const std::vector<uint64_t>& vRequested);
    void ClearInputsAndOutputs();
    // Deletes the pair, and the data set and graph it leaves empty; otherwise the graph is refreshed.
    void DeleteOutputColumns(uint64_t nFirstID, uint64_t nSecondID);
    // The first listener that is a bin graph showing this source; 0 when none is.
    uint64_t GetGraphID() const;
    GUIGraphWithBins* GetGraph() const;
    std::vector<uint64_t> GetOutputIDsFromInputID(uint64_t nInputID) const;
    // Empties a source whose lists break the layout, so that nothing computes with them; true when it did.
    bool DropBrokenLists();
    // Once read from a document or pasted: the output data set named must be one of the source's kind that
    // holds its outputs; otherwise the set its outputs stand in takes its place, or none, with a trace.
    void CheckOutputDataSet();
    void InitSource() override;

    std::vector<uint64_t> m_vInputIDs;
    std::vector<uint64_t> m_vOutputIDs;
    uint64_t m_nOutputDataSetID = 0;

protected:
    // Groups of the given number of inputs; group g owns outputs 2g and 2g + 1. The layout must hold.
    // Drops every group that holds the ID, deleting its outputs.
    void DropGroupsHolding(uint64_t nID, std::size_t nGroupSize);
    // The outputs of the group at every position of every ID, in that order.
    std::vector<uint64_t> OutputsOfGroupsHolding(const std::vector<uint64_t>& vIDs,
                                                 std::size_t nGroupSize) const;
    // Whether the set is of the source's kind and holds every output there is.
    bool HoldsOutputs(const GDataSet* pSet) const;
    // The two outputs of a new group, protected, not user-editable, fed and heard by this source, their
    // IDs appended; none when either could not be made.
    std::pair<GColumn*, GColumn*> MakeOutputPair(GDataSet* pSet, const cppstring& sFirstName,
                                                 const cppstring& sSecondName,
                                                 std::vector<uint64_t>* pNewOutputs);
    // Empties both columns and writes the values in from row 0, each announced.
    static void StoreOutputs(GColumn* pFirst, const std::vector<double>& vFirst, GColumn* pSecond,
                             const std::vector<double>& vSecond);
    // The graph autoscales and redraws after every recomputation.
    void RefreshGraph() const;
    // Hides or shows the outputs of the inputs in the data set along with it.
    void FollowDataSetVisibility(uint64_t nDataSetID);
};
