#pragma once

#include "Base/SRealPoint.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"

class GUIQuickTime;
class GVideoAnalysis;

// The real distance between two points marked on a movie or picture with a video-analysis scale (type 100),
// subordinate to that object. The ends are kept as fractions of the image rectangle, so they follow the
// image when the object moves or is resized; the distance is worked out again at every rebuild.
class GUIHelperPhotoDistance : public GUIHelper
{
public:
    explicit GUIHelperPhotoDistance(GStdObject* pParent);
    ~GUIHelperPhotoDistance() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    void RebuildContent(bool bFlag) override;
    void SetInitialBounds() override;
    cppstring GetContextualMenuString() override;
    void ResizeElementAreas(GXDrawingContext* pContext) override;
    void XDrawContent(GXDrawingContext* pContext) override;
    Size XComputeNewExtents(GXDrawingContext* pContext) override;
    void XDrawSubordinateData(GXDrawingContext* pContext) override;

    static SGUIHelperPhotoDistanceDlgOptions GetDefaultSGUIHelperPhotoDistanceDlgOptions();
    SGUIHelperPhotoDistanceDlgOptions GetSGUIHelperPhotoDistanceDlgOptions() const override;
    void SetSGUIHelperPhotoDistanceDlgOptions(const SGUIHelperPhotoDistanceDlgOptions& options) override;

    SRealPoint GetRatio(int nIndex) const;
    void SetRatio(int nIndex, const SRealPoint& point);
    // The end in the movie object's coordinates; (0, 0) on any other parent.
    SRealPoint GetPoint(int nIndex);
    // NaN unless the helper sits on a movie or picture with a video analysis.
    double ComputeDistance();
    GUIQuickTime* GetMovie();
    // The analysis of the movie or picture the helper sits on; null when it has none.
    const GVideoAnalysis* GetVideoAnalysis();

    SRealPoint m_Ratios[2] = {{0, 0}, {0, 0}};
    bool m_bPrecisionDecimal = false;
    int32_t m_nPrecision = 4;

private:
    // The one line of the box, or empty when there is nothing to show.
    cppstring DistanceLine();
};
