#pragma once

#include "Graphs/GUIGraphWithBins.h"
#include "Graphs/SGUIGraphHistogramMultiDlgOptions.h"

// The histogram graph (type 79): for each input column, the counts of its valid values in the graph's
// bins, drawn as bars; the base axis is the bin axis, the left axis the counts axis.
class GUIGraphHistogram : public GUIGraphWithBins
{
public:
    explicit GUIGraphHistogram(GStdObject* pParent);
    ~GUIGraphHistogram() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // A new histogram takes every setting of the newest one but title and inputs.
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    cppstring GetContextualMenuString() override;
    std::vector<SDisplayString> GetXAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                       GFontSpec* pFont) override;
    std::vector<SDisplayString> GetYAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                       GFontSpec* pFont) override;
    // A lone bar is one bin wide.
    double GetLoneXBarWidth() override { return GetBinSize(); }
    GBulkSource* MakeNewSource() override;
    cppstring MakeNewBinGraphName() override;

    // -- Options.
    static SGUIGraphHistogramMultiDlgOptions GetDefaultSGUIGraphHistogramMultiDlgOptions();
    SGUIGraphHistogramMultiDlgOptions GetSGUIGraphHistogramMultiDlgOptions();
    // With keep, title and inputs stay, changed bins are stored without a recompute and nothing
    // autoscales.
    void SetSGUIGraphHistogramMultiDlgOptions(const SGUIGraphHistogramMultiDlgOptions& options, bool bKeep);
    // The number of the first failed check after its message or question; 9 when the record may be applied.
    static int ValidateGraphHistogramMultiDlgOptions(SGUIGraphHistogramMultiDlgOptions options);

    // Kept only for the document (element 559).
    bool m_bShowPeakFrequency = false;
};
