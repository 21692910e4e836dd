#pragma once

#include "Base/GTextUtils.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/SGUIHelperDlgOptions.h"
#include "Pages/EKeyboardEvent.h"

#include <vector>

class GUIGraph2D;
struct SExamineInfo;

// The examine box of a 2-D graph (type 92), at most one per graph: under the examine line it lists the
// examined x and, per visible trace, its value, error and tangent slope, in the traces' colours; moved, it has
// every column it shows broadcast its examined value for meters. The graph computes the points and slopes;
// the box turns them into text.
class GUIHelperPointsTangent : public GUIHelper
{
public:
    explicit GUIHelperPointsTangent(GStdObject* pParent);
    ~GUIHelperPointsTangent() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    void CopyFromMostRecentlyCreated(GUIObject* pObject) override;
    cppstring GetJAWSText() override;
    cppstring GetContextualMenuString() override;
    void SetInitialBounds() override;
    Size XComputeNewExtents(GXDrawingContext* pContext) override;
    void XDrawContent(GXDrawingContext* pContext) override;
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override;
    bool XIsAcceptingKeyboardEvents() const override { return true; }

    static SGUIHelperExamineDlgOptions GetDefaultSGUIHelperExamineDlgOptions();
    SGUIHelperExamineDlgOptions GetSGUIHelperExamineDlgOptions() const override;
    void SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& options) override;

    // The lines at the examined x (NaN: no point).
    void RebuildPointTangentStrings(double x);
    using GUIHelper::RebuildContent;
    void RebuildContent(double* pX);
    // Message 254: the examine line of this graph or a linked one with the same base moved.
    void FollowExamine(const SExamineInfo* pInfo);
    bool IsShowingPoints();
    bool IsShowingTangent();
    Size GetLastComputedExtents() const { return m_LastComputedExtents; }
    void SetLastComputedExtents(const Size& extents) { m_LastComputedExtents = extents; }
    GUIGraph2D* GetGraph2D();

    // A slope's float style and digits by its size.
    static void GetSlopeFormat(double fSlope, EFloatStyle* pStyle, int32_t* pDigits);

    std::vector<SColor> m_vLineColors;
    std::vector<double> m_vExaminedValues;
    double m_fExaminedX = 0.0;
    Size m_LastComputedExtents{0.0, 0.0};
};
