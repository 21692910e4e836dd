#pragma once

#include "Base/SRealPoint.h"
#include "Pages/GUIObject.h"
#include "TablesMeters/SGUIAnimatedMeterDlgOptions.h"
#include "Video/GArrow.h"
#include "Video/GPoint.h"

#include <cstdint>
#include <vector>

// The animated display: a point and up to three vectors drawn from it in a window of world coordinates.
// Each component is a fixed number or the current value of a column; the display follows live readouts,
// collected data, edits and a graph's examine cursor, can show past positions, and may be linked to a movie
// that draws the same vectors over its frames.
//
// Sources by concern: GUIAnimatedMeter.cpp (model, options, window, messages, document element, movie
// link, older element set) and GUIAnimatedMeterDrawing.cpp.
class GUIAnimatedMeter : public GUIObject
{
public:
    explicit GUIAnimatedMeter(GStdObject* pParent);
    ~GUIAnimatedMeter() override;

    // -- Object tree and page object.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    void Resize(double fWidth, double fHeight) override;
    void Reposition(GRealRect rect, bool bEnforceMinimum) override;
    Size GetDefaultSize() override { return {3.0, 3.0}; }
    Size GetMinimumSize() override { return {0.25, 0.25}; }
    bool IsYLinkable() override { return true; }
    bool IsAutoarrangeable() override { return true; }
    void UserCreated() override { UpdateMobData(); }
    cppstring GetContextualMenuString() override;

    // -- Options.
    static SGUIAnimatedMeterDlgOptions GetDefaultSGUIAnimatedMeterDlgOptions();
    SGUIAnimatedMeterDlgOptions GetSGUIAnimatedMeterDlgOptions();
    void SetSGUIAnimatedMeterDlgOptions(const SGUIAnimatedMeterDlgOptions& options);
    // The name the dialogs show for a component's column: the fixed text when the ID names no column.
    static cppstring ConvertIDToName(uint64_t nColumnID);
    static uint64_t ConvertNameToID(const cppstring& sName);

    // -- Following columns.
    bool IsMonitoring(uint64_t nColumnID) const;
    // Non-finite values are ignored.
    void HandleColumnValueChange(uint64_t nColumnID, double fValue);
    // A component whose column went stops following it: fixed at 0; a vector loses both components.
    void HandleDeletion(uint64_t nColumnID);
    void RegisterWithColumns(bool bRegister);
    void UpdateColumnIDVector();

    // -- World window.
    // The world-to-page transformation of the window on the interior; an interior without width or height,
    // or a window that does not span both ways, leaves it as it was.
    void UpdateMobData();
    SRealPoint WorldToPage(const SRealPoint& world) const;
    double ConvertWorldToPage(double fValue, bool bHorizontal) const;

    // -- Movie link.
    bool FindMovieToLinkTo();
    void FreeLinkedMovie();

    // -- The older element set.
    void UpdateFromKX33File();
    void SetObsoleteOriginPlacement();
    void InitializeArrows() { m_vArrows.clear(); }
    SRealPoint UndoRotation(const SRealPoint& point) const { return point; }

    // -- Drawing (GUIAnimatedMeterDrawing.cpp).
    void XDrawSelf(GXDrawingContext* pContext) override;
    void DrawBackground(GXDrawingContext* pContext);
    void DrawAxes(GXDrawingContext* pContext);
    void DrawPoint(const GPoint& point, int nSize, GXDrawingContext* pContext);
    void DrawArrow(const SRealPoint& anchor, const GArrow& vector, GXDrawingContext* pContext);
    static void DrawAnArrow(GXDrawingContext* pContext, const SRealPoint& tip, const SRealPoint& tail,
                            double fThickness, const SColor& color, bool bNoHead);
    static void DrawName(GXDrawingContext* pContext, const cppstring& sText, const SColor& color,
                         const SRealPoint& tip, const SRealPoint& tail);
    static void DrawValues(GXDrawingContext* pContext, const GArrow& vector, const SRealPoint& point);

    // -- Fields, in order.
    GPoint m_Point;
    std::vector<GArrow> m_vArrows;
    bool m_bSymmetricSpace = true;
    double m_fVMin = -50.0;
    double m_fVMax = 50.0;
    double m_fHMin = -50.0;
    double m_fHMax = 50.0;
    double m_fScaleX = 1.0;
    double m_fScaleY = 1.0;
    double m_fOffsetX = 0.0;
    double m_fOffsetY = 0.0;
    bool m_bShowNames = false;
    bool m_bShowComponents = false;
    bool m_bShowFootprints = false;
    bool m_bShowXYValues = false;
    int m_nFootprintInterval = 10;
    bool m_bTrace = false;
    bool m_bShowAxes = false;
    std::vector<uint64_t> m_vColumnIDs;
    uint64_t m_nLinkedMovieID = 0;
    int m_nPointSize = 12;
    bool m_bOlderFormat = true;
    int m_nOriginPlacement = 0;
    double m_fOlderMin = 0.0;
    double m_fOlderMax = 0.0;
};
