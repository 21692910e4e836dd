#pragma once

#include "Data/GBulkSource.h"

// The source behind an FFT graph (type 30). Inputs are (x, y) column pairs; each pair has a frequency
// column and an FFT column in the output data set. x is taken in seconds by its units.
class GFFTSource : public GBulkSource
{
public:
    explicit GFFTSource(GStdObject* pParent);
    ~GFFTSource() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void DebugTrace() override;

    void FilterData(GColumn* pColumn) override;
    void DependentObjectDeleted(uint64_t nID) override;
    // Takes the whole pairs that are not yet inputs and whose x and y are columns, and whose two outputs
    // could be made; a pair repeated within the request is taken twice.
    void NewInputs(const std::vector<uint64_t>& vRequested, GDataSet* pOutputSet,
                   std::vector<uint64_t>* pAccepted, std::vector<uint64_t>* pNewOutputs) override;
    GDataSet* MakeNewDataSet() override;
    bool IsOutputDataSetKind(const GDataSet& set) const override;
    std::vector<uint64_t> GetOutputIDsFromInputIDs(const std::vector<uint64_t>& vInputIDs) const override;
    // An even number of inputs, as many as outputs.
    bool HasValidLayout() const override;
};
