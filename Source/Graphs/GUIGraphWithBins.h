#pragma once

#include "Graphs/GUIGraph2D.h"

#include <cstdint>
#include <functional>
#include <vector>

class GBulkSource;
class GColumn;
class GQBXData;

// The base of the FFT and histogram graphs: each shows the outputs of a bulk source of its own, whose ID
// it keeps, and bins: the intervals [divide + k * size, divide + (k + 1) * size) for whole k. The bin size
// is always finite and positive, so nothing here divides by zero.
class GUIGraphWithBins : public GUIGraph2D
{
public:
    GUIGraphWithBins(EStdObjectType eType, GStdObject* pParent);
    ~GUIGraphWithBins() override;

    // Counted, until the graph draws.
    void Refresh() override;

    virtual double GetBinSize() const { return m_fBinSize; }
    virtual double GetBinDivide() const { return m_fBinDivide; }
    // Each input column's colour to its output columns; 0: every input's.
    virtual void SetColumnColor(unsigned long nInputID);
    // The IDs to add for dropped IDs: data sets expanded into their columns.
    virtual std::vector<uint64_t> PreProcessDropppedColumns(const std::vector<uint64_t>* pIDs);
    virtual void AddDataObjects(const std::vector<uint64_t>* pIDs);
    virtual cppstring MakeNewBinGraphName();
    virtual GBulkSource* MakeNewSource() { return nullptr; }
    // The last column of the newest data set that has columns.
    virtual void AddDefaultColumns();

    // -- Object tree and page object.
    // The elements of the 2-D graph, then the source ID, bin size and divide; the kinds enclose them.
    void WriteToVODEStream(std::wostream* pOut) override;
    // Also the older histogram elements 620 to 631; 500 and 502 are read and dropped (binned graphs keep
    // their own bar and point-protector settings).
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool IsEnabledForMessage(GMsg::EMessage eMessage) override;
    void DebugTrace() override;
    bool AcceptDragData(EDataType eType, void* pData, const SRealPoint& point) override;
    bool AcceptClipData(EDataType /*eType*/, void* /*pData*/) override { return false; }
    void Copy(GStdObject* pSource) override;
    bool IsDependentOnNonPageObjs() override { return true; }
    void DependentObjectDeleted(unsigned long nID) override;
    // Fits drawn on the graph, then the source's outputs as (base, trace) pairs.
    std::vector<SStdIDPair> GetTraceIDPairs() const override;
    unsigned long GetBaseColumnID() const override;
    bool IsShowTangentPossible() override { return false; }
    bool IsInterpolatePossible() override { return false; }
    bool IsDrawPredictionPossible() override { return false; }
    // With the own flag its bulk source and that source's data set, else the source's inputs.
    bool GetNonPageRefIDs(void* pRequest) override;

    // -- The binding to the source. A graph shown in a dialog shares its original's source: it never
    // rebuilds or re-binds it, and sends it no inputs (517) and no request to recompute (507).
    bool IsSharingSource() const { return m_pHostDialog != nullptr; }
    // (Re)builds the binding: a new output data set, the inputs kept, a new source when there is none.
    void InitGraphDataSource();
    std::vector<uint64_t> GetInputIDs() const;
    void SetNewInputIDs(std::vector<uint64_t> vIDs);
    // 0 without an output data set.
    uint64_t GetDataSetID() const;
    GBulkSource* GetSource() const;
    bool IsUsingColumn(uint64_t nID) const;
    // An ID list holding, once data sets are expanded, an ID that is not yet an input.
    bool ValidateDragData(EDataType eType, void* pData, const SRealPoint& point);
    void AddNewDataWorldData(const std::vector<uint64_t>* pIDs);
    void UpdateColumnAttributes(const GQBXData* pData);
    double GetMinimumBinValue() const;
    void RegisterAsListenerOf(const std::vector<uint64_t>& vIDs);
    // The action on each input that is a column and each of its output columns.
    static void ForEachOutputColumn(const GBulkSource& source, const std::vector<uint64_t>& vInputs,
                                    const std::function<void(const GColumn&, GColumn&)>& action);
    // An input's colour to its output.
    static void PassColor(const GColumn& input, GColumn& output);
    double GetMaximumBinValue() const;

    // -- Bins.
    // Stores both; every kind but the FFT graph has its source recompute.
    void DoChangeBinSizeOrDivide(double fSize, double fDivide);
    double FindBinCenter(double x) const;
    // The left boundary of the bin holding the value.
    double ConstrainHelperBaseValue(double fValue) override;
    int GetNumVisibleBins() const;
    bool IsMinEssentiallyEqualToMax(double a, double b) override;
    // A size that is not finite and positive stands for 1.
    static double UsableBinSize(double fSize);
    // The first candidate of the text, then the text with " 2", " 3" and so on, that names no data set
    // and no data object of one.
    static cppstring FirstFreeName(const cppstring& sText);

    uint64_t m_nSourceID = 0;
    bool m_bRebuilding = false;
    double m_fBinSize = 1.0;
    double m_fBinDivide = 0.5;
    uint64_t m_nRefreshCount = 0;

private:
    static double ConstrainToBin(double x, double fDivide, double fSize);
};
