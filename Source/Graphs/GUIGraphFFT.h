#pragma once

#include "Graphs/GUIGraphWithBins.h"
#include "Graphs/SGUIGraphFFTOptions.h"

#include <cstdint>
#include <vector>

// The FFT graph (type 80): amplitude against frequency of (base column, column) pairs, the base column of
// each pair the column of the graph's base column name in the pair's data set. Its bins are centred on the
// computed frequencies; its source reads the filter, window and region settings.
class GUIGraphFFT : public GUIGraphWithBins
{
public:
    explicit GUIGraphFFT(GStdObject* pParent);
    ~GUIGraphFFT() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void Copy(GStdObject* pSource) override;
    // A new FFT graph copies nothing from the newest one.
    void CopyFromMostRecentlyCreated(GUIObject* /*pObject*/) override {}
    cppstring GetContextualMenuString() override;
    std::vector<SDisplayString> GetXAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                       GFontSpec* pFont) override;
    std::vector<SDisplayString> GetYAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                       GFontSpec* pFont) override;

    // -- Options.
    static SGUIGraphFFTOptions GetDefaultSGUIGraphFFTOptions();
    SGUIGraphFFTOptions GetSGUIGraphFFTOptions();
    // Every apply has the source recompute (507, queued), changed or not. With keep columns, title, base
    // column, inputs and autoscale stay.
    void SetSGUIGraphFFTOptions(const SGUIGraphFFTOptions& options, bool bKeepColumns);

    // -- Inputs: (base column, column) pairs read two by two.
    // The inputs that are columns other than base columns.
    std::vector<uint64_t> GetNonBaseInputIDs();
    void ChangeColumnInputs(const cppstring& sBaseName, std::vector<uint64_t> vIDs);
    GBulkSource* MakeNewSource() override;
    cppstring MakeNewBinGraphName() override;
    void SetColumnColor(unsigned long nInputID) override;
    // The pairs as they are, to an FFT source.
    void AddDataObjects(const std::vector<uint64_t>* pIDs) override;
    // A Cartesian graph's selected region on the page gives every column of the data sets it shows; else
    // the last column of the first data set with two, the newest first.
    void AddDefaultColumns() override;

    // From the first trace whose frequency column has valid cells: the step between its first two valid
    // frequencies (1 with fewer, or when they are equal), and the first frequency less half of that.
    double GetBinSize() const override;
    double GetBinDivide() const override;

    // The dropped columns (data sets already expanded) as (base column, column) pairs of the base column
    // name, which the first drop sets; columns without such a base are named in one warning.
    std::vector<uint64_t> PreProcessDropppedColumns(const std::vector<uint64_t>* pIDs) override;

    cppstring m_sBaseColumnName;
    bool m_bShowPeakFrequency = false;

    bool m_bSelectedRegion = false;
    double m_fSelectedRegionFrom = 0.0;
    double m_fSelectedRegionTo = 0.0;
    bool m_bHighPassFilter = true;
    bool m_bWindow = true;

private:
    // The first trace pair's frequency column with valid cells, or null.
    GColumn* FirstFrequencyColumn() const;
};
