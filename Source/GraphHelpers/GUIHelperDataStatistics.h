#pragma once

#include "GraphHelpers/GUIHelperData.h"

// The helper that summarises the y values of its trace over its range (type 96): minimum and maximum
// with where each first occurs, mean, median, sample standard deviation, number of points and spread. On
// a histogram graph it summarises the raw column behind the histogram, over the range widened by half a
// bin at each end. Nothing is stored: the lines come from the last calculation.
class GUIHelperDataStatistics : public GUIHelperData
{
public:
    explicit GUIHelperDataStatistics(GStdObject* pParent);
    ~GUIHelperDataStatistics() override;

    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    cppstring GetContextualMenuString() override;
    // The object's description, then every line with a bar before each value's name.
    cppstring GetJAWSText() override;
    void UpdateCalculation() override;
    // The box over the middle of the graph's selection, else of its view.
    void CenterAndConstrainBounds() override;

    // The black default font of helpers, 4 significant figures or the site precision, shown, over the range.
    static SGUIHelperDataStatisticsDlgOptions GetDefaultSGUIHelperDataStatisticsDlgOptions();
    SGUIHelperDataStatisticsDlgOptions GetSGUIHelperDataStatisticsDlgOptions() const override;
    void SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& options) override;
    // The precision and its kind are the site's when three tunables fix them.
    int32_t GetPrecision() const override;
    bool IsPrecisionDecimal() const override;

    // Whether the site precision is in force, and its values.
    static bool SitePrecision(int32_t* pPrecision, bool* pDecimal);
};
