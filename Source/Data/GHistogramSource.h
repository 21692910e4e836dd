#pragma once

#include "Data/GBulkSource.h"

// The source behind a histogram graph (type 29). Each input column has a bin column and a count column
// in the output data set; the bin size and divide are the graph's, asked at every computation.
class GHistogramSource : public GBulkSource
{
public:
    explicit GHistogramSource(GStdObject* pParent);
    ~GHistogramSource() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // 517 adds the listed inputs.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;

    void FilterData(GColumn* pColumn) override;
    void DependentObjectDeleted(uint64_t nID) override;
    // Takes the columns that are not yet inputs and whose two outputs could be made; a column repeated
    // within the request is taken twice.
    void NewInputs(const std::vector<uint64_t>& vRequested, GDataSet* pOutputSet,
                   std::vector<uint64_t>* pAccepted, std::vector<uint64_t>* pNewOutputs) override;
    GDataSet* MakeNewDataSet() override;
    bool IsOutputDataSetKind(const GDataSet& set) const override;
    std::vector<uint64_t> GetOutputIDsFromInputIDs(const std::vector<uint64_t>& vInputIDs) const override;
    // Twice as many outputs as inputs.
    bool HasValidLayout() const override;

    // The histogram graph's settings; not a number without one.
    double GetBinSize() const;
    double GetBinDivide() const;

private:
    // The input's values, kept from one computation to the next.
    std::vector<double> m_vValues;
};
