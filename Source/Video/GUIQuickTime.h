#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Pages/GUIObject.h"
#include "Video/SGUIQTMovieDlgOptions.h"
#include "Video/SGUIQTPictureDlgOptions.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class GFileRef;
class GVideoAnalysis;

// The base of the picture and movie page objects. Until they show images, setting one up (265) asks the
// open panel for a file unless the data names one (266 for a movie, or a picture's file path), and answers
// -1 when none results.
class GUIQuickTime : public GUIObject
{
public:
    GUIQuickTime(EStdObjectType eType, GStdObject* pParent);
    ~GUIQuickTime() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    bool ConstraintAspectByDefault() override { return true; }
    // Lays the picture or movie out again later; counted until they show images.
    void AsyncForceRelayout() { ++m_nRelayoutRequests; }

    // The kind of a picture's video analysis.
    static constexpr int32_t kVideoAnalysisGel = 1;

    // The picture's and the movie's records, with every flag set; the writers apply the flagged values.
    SGUIQTPictureDlgOptions GetSGUIQTPictureDlgOptions() const;
    void SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options);
    virtual SGUIQTMovieDlgOptions GetSGUIQTMovieDlgOptions() const;
    void SetSGUIQTMovieDlgOptions(const SGUIQTMovieDlgOptions& options);
    // The option dialogs; Cancel leaves the record exactly as it was.
    static bool OSQTPictureOptionsDialog(SGUIQTPictureDlgOptions* pOptions);
    static bool OSQTMovieOptionsDialog(SGUIQTMovieDlgOptions* pOptions);
    // The open panel for the image files the system reads, from the document's folder; false, the
    // reference unchanged, on cancel.
    static bool OSUserSelectImageFile(GFileRef* pFile);
    // A picture's double click opens the options of that picture alone.
    void HandleDoubleClick(const SXMouseState& state) override;
    void OSHandleDoubleClick(const SRealPoint& point);
    // The message box of a movie that did not load; the source position is not shown.
    static void DisplayMovieLoadErrorMessage(long nError, const char* pFile, const char* pFunction,
                                             unsigned nLine);
    // Stops replay of the movie source; counted until movies play.
    static void StopReplayAtSource() { ++snReplayStops; }
    static inline int snReplayStops = 0;

    cppstring m_sFilePath;
    // The movie's replay data set; 0 without one.
    uint64_t m_nReplayDataSetID = 0;
    int32_t m_nVideoAnalysisKind = 0;
    int m_nRelayoutRequests = 0;
    double m_fPlaybackRate = 1.0;

    // -- Animated displays drawn over the frames (kept by ID), and the point series of the video analysis
    // by their x and y columns; until movies analyse, tests set the series.
    void AddLinkedAnimatedMeterID(uint64_t nID);
    void RemoveLinkedAnimatedMeterID(uint64_t nID);
    bool IsLinkedAnimatedMeterID(uint64_t nID) const;
    std::vector<uint64_t> m_vLinkedAnimatedMeterIDs;
    bool m_bHasVideoAnalysis = false;
    std::vector<std::pair<uint64_t, uint64_t>> m_vPointSeriesColumnIDs;

    // -- The image's place and the video analysis's scale, as the helpers on the image use them.
    // The scale bar: its real length in scale units, its length on the page, and the units text.
    struct SVAScale
    {
        double m_fActualDistance = 1.0;
        double m_fPixelDistance = 1.0 / 72.0;
        cppstring m_sUnits;
    };
    // The rectangle of the image inside the object, in object coordinates; until images are laid out, the
    // whole object.
    GRealRect GetMovieRect() const;
    // The analysis's scale; null without a video analysis.
    const SVAScale* GetVideoAnalysisScale() const { return m_bHasVideoAnalysis ? &m_VAScale : nullptr; }
    SVAScale m_VAScale;
    // A photo-distance box between two points of the image (object coordinates), subordinate to this
    // object; its ID, 0 when none could be made.
    uint64_t AddPhotoDistance(const SRealPoint& a, const SRealPoint& b);
    std::vector<SRealPoint> m_vPhotoDistancePoints;
    int32_t m_nVAMode = 0;
    static constexpr wchar_t kGXE_PictureContent[] = L"GXE_PictureContent";

    // -- What the video analysis asks of the object that shows its movie or picture. A still picture
    // answers every time query with these base values; the movie object gives its own.
    // The top-left corner of the content area, object coordinates.
    SRealPoint GetContentOffset() const;
    virtual double GetFrameDeltaStartTimeSeconds() const { return 0.0; }
    virtual double GetCurrentTimeInSeconds() const { return 0.0; }
    virtual double GetMovieTimeDurationSeconds() const { return 0.0; }
    virtual double GetEffectiveMovieFPS() const { return 1.0; }
    virtual double GetEffectiveFPSRatio() const { return 1.0; }
    // The analysis runs on a still picture.
    virtual bool IsVAPictureAnalysis() const { return m_eStdType == kStdObjectTypePageQTPicture; }
    // A movie with a player steps forward after a point is added.
    virtual bool HasMoviePlayer() const { return false; }
    virtual void NextFrame() {}
    int32_t m_nFrameAdvanceInterval = 1;
    // The first cell of the column strictly within 0.001 / effective FPS of the time, every cell tested in
    // order; -1 without column, cells or match.
    long GetCellIndex(unsigned long nColumnID, double fTime) const;
    // The data set whose time the movie follows (0 for none); the analysis takes its first data set.
    uint64_t GetSynchronizedDataSetID() const { return m_nReplayDataSetID; }
    void SetSynchronizedDataSetID(uint64_t nID) { m_nReplayDataSetID = nID; }
    // The height of the object and of its top and bottom bars, page units.
    virtual double GetElementHeight() const { return GetXBounds().Height(); }
    virtual double GetTopControllerHeight() const { return 0.0; }
    virtual double GetBottomControllerHeight() const { return 0.0; }
    // Set when a document's analysis held its series in the list form, so the older elements are passed over.
    bool m_bReadVADataSetInfo = false;
    // Ends the press at the point (its mouse-up, then the mouse released), so that a modal dialog the
    // press opens takes the mouse.
    void CompleteVAClick(const SRealPoint& point);
    // Counted until the picture is drawn.
    void InvalidatePictureContent() { ++m_nContentInvalidations; }
    int m_nContentInvalidations = 0;

    // -- Turning the analysis's axes. The analysis over the image, kept by whoever made it; without one
    // nothing turns.
    GVideoAnalysis* m_pVideoAnalysis = nullptr;
    // Turns the x axis through the position (page units), cut toward zero to whole half degrees; a
    // position at the origin gives no direction and changes nothing.
    void SetVARotation(const SRealPoint& position);
    // Publishes the rotation as the document's rotation parameter (the negated angle in degrees), which
    // turns the marked points; without that parameter it is made and the points turned here.
    void BroadcastRotation(double fRadians);
    void CreateUserParameter(double fDegrees);
    // The rotation parameter changed (627): the points are turned to its angle.
    void TakeRotationFromParameter();

    // -- The media file goes beside a document being saved (132): copied there, and the object re-pointed
    // at the copy once the copy exists (saves onto the handheld interface keep the path; automatic saves
    // copy nothing). Within a save each source is copied once, and a name taken by another file gets a
    // unique one; a failed copy is reported and leaves the object as it was.
    void CopyMediaBesideDocument(const GFileRef& document);
    // The copies of the save in progress, source to destination path; emptied as the objects are written.
    static inline std::map<cppstring, cppstring> smCopiedFiles;

    // -- Analysis on the image (GUIQuickTimeAnalysis.cpp): presses, drags, keys, the cursor and tooltips
    // drive the video analysis by its mouse mode; its state is drawn over the image. Positions are element
    // coordinates, as the analysis takes them.
    static constexpr wchar_t kGXE_PictureVAControl[] = L"PictureVAControl";
    static constexpr wchar_t kGXE_PictureTopControl[] = L"PictureTopControl";
    static constexpr wchar_t kGXE_PictureMovieControl[] = L"PictureMovieControl";
    void XMouseDown(const SXMouseState& state) override;
    void XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint) override;
    EActionToTake XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                      const SRealPoint& lastPoint, bool bFirstMove) override;
    void XHandleMousePositionChange() override;
    ECursorType XGetCursorTypeFromMouse(const SXMouseState& state) override;
    cppstring GetXTooltipText(const SXMouseState& state) override;
    bool XIsAcceptingKeyboardEvents() const override { return true; }
    // The arrow keys nudge the selected point; false for every other key, or without a selected point.
    bool OnXKeyboardEvent(EKeyboardEvent eEvent) override;
    void XHandleMouseMessages(const SXMouseState& state);
    void XHandleMouseDown(const SXMouseState& state);
    void XHandleMouseUp(const SXMouseState& state);
    void XHandleMouseMove(const SXMouseState& state);
    void XSetVAOrigin(const SRealPoint& point);
    void XSetVAScale(const SRealPoint& point);
    // Asks the real length of a drawn scale line and rescales the marked points; Cancel, a click without a
    // drag, or a length that is no finite number other than 0 keeps the previous scale.
    void XEndScaleOp();
    void XEndPhotoDistanceOp();
    // The rotation handle: half an inch out along the x axis from the origin, a resize handle wide.
    GRealRect GetVARotationHotSpot();
    bool IsPointInRotationHotSpot(const SRealPoint& point);
    // Autoscales the analysis's graph when it is a Cartesian graph of the current page.
    void AutoScaleVAGraph();
    // The marked points of the frame window (t0 to t1), axes, scale line, photo distance, selected point
    // and the arrows of linked animated displays; nothing without a context.
    void XDrawVAPointsToOverlay(GXDrawingContext* pContext, double fFrameStart, double fFrameEnd);
    void XVADrawAxis(GXDrawingContext* pContext);
    void XVADrawScale(GXDrawingContext* pContext);
    void XVADrawPhotoDistance(GXDrawingContext* pContext);
    void XVADrawSelectedPoint(GXDrawingContext* pContext);
    void XDrawVAArrowsToMovieFrame(GXDrawingContext* pContext, const SRealPoint& point, uint64_t nSeries,
                                   uint64_t nPoint);
    // The controller bars' side: a press or drag in a bar's area goes to that bar, and its tooltip comes
    // from it. Without bars nothing takes the event and there is no tooltip.
    virtual void XPassMouseToController(const cppstring& sAreaKey, const SXMouseState& state);
    virtual bool XHasController(const cppstring& sAreaKey) const;
    virtual cppstring XGetControllerTooltip(const cppstring& sAreaKey, const SXMouseState& state);
    // The position of the last press, element coordinates.
    SRealPoint m_LastPressPoint;
};
