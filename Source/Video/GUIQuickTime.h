#pragma once

#include "Base/GRealRect.h"
#include "Base/SRealPoint.h"
#include "Pages/GUIObject.h"
#include "Video/SGUIQTMovieDlgOptions.h"
#include "Video/SGUIQTPictureDlgOptions.h"

#include "Video/GXMovieController.h"
#include "Video/GXTopController.h"
#include "Video/GXVAController.h"
#include "Video/VATypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class GFileRef;
class GVideoAnalysis;

// The base of the picture and movie page objects: an image (a picture, or the movie's current frame) in
// a content area, bars around it, and the video analysis it owns. A still picture answers the time and
// frame queries with the base's fixed values. Setting a movie up (265, 266) asks the open panel for a file
// unless the data names one, and answers -1 when none results; the picture has its own set-up.
class GUIQuickTime : public GUIObject
{
public:
    GUIQuickTime(EStdObjectType eType, GStdObject* pParent);
    ~GUIQuickTime() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
    // After a read or paste, once IDs are final, the analysis lets go of linkages not its own.
    void ValidateObjectIDs() override;
    bool ConstraintAspectByDefault() override { return true; }
    GRealRect IgnoreInConstraint() override;
    // The bounds at the interior's size, whether or not the object was drawn since its bounds changed:
    // opening gives the handles back around what was saved, so that the content and the analysis on it
    // come back at the size they were saved at.
    GRealRect GetAdjustedXBoundsForFileSave() const override;
    // A fit of the page resizes the object without drawing it, on a page that may not be shown: the
    // analysis follows the image at once to the content its new bounds give, as it is saved.
    void ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds) override;
    Size GetMinimumSize() override;
    bool XIsAcceptingKeyboardEvents() const override { return true; }
    bool XSetArrowheadAnchorFromLogicalPoint(GUIArrowhead* pArrowhead, const SRealPoint& point) override;
    void XSetArrowheadPositionFromAnchor(GUIArrowhead* pArrowhead) override;
    GRealRect XGetLegalRectForArrowheads() override;
    // Lays the object out again when the posted relayout (642) arrives.
    void AsyncForceRelayout();
    virtual void ForceRelayout() {}

    // -- The image's size. The smallest content the object shows, page units; the base has no image.
    virtual double GetMinPixelWidthLogical() { return 0.0; }
    virtual double GetMinPixelHeightLogical() { return 0.0; }
    // The template of the text drawn when the file cannot be found.
    virtual cppstring GetCantFindFileErrorString() { return cppstring(); }
    // The bounds sized to the image, or the image enlarged to the smallest content when it is smaller.
    void EstablishInitialBounds(double fWidth, double fHeight);
    // The image's size as first shown: its own, or enlarged at its aspect to the smallest content.
    Size InitialImageSize(double fWidth, double fHeight);
    // The content rectangle r with the bars and handles around it.
    void ResizeMovieRect(const GRealRect& r);
    void CorrectTo4_3AspectRatio();
    void Undo4_3AspectRatioCorrection();
    // Whether the pixel width is the DV frame width of the resources; the height plays no part.
    static bool CheckForDVAspectRatio(int32_t nPixelWidth, int32_t nPixelHeight);
    // After a document was read: the bounds less the bar margins, so that the bars add them again.
    void AdjustObjectBoundsAndControlRect();
    void ClearData();

    // -- The video analysis the object owns; never null.
    GVideoAnalysis* GetVideoAnalysis() const { return m_pVideoAnalysis.get(); }
    // Takes the analysis as the object's own, its back pointer set to this object.
    void AdoptVideoAnalysis(std::unique_ptr<GVideoAnalysis> pAnalysis);
    // The analysis's kind, -1 until one is set.
    int32_t GetVideoAnalysisKind() const;
    void SetVideoAnalysisType(int32_t nType);
    // A new analysis of the kind; one of the same kind is reset, keeping its time-zero and several-points
    // settings, the status and the synchronised data set.
    void ReplaceVAWithType(int32_t nType);
    virtual void ResetVA();
    // The first time: an undo step, the standard kind, the bar, the first point series and the rotation
    // parameter; later only the bar.
    void VAEnable();
    void VADisable() { RemoveVAControls(); }
    // The analysis's point-examine text, empty without a first series with both columns.
    cppstring GetExamineText() const;

    // Each bar present, clipped to its area, positions and draws its controls.
    void DrawControllers(GXDrawingContext* pContext);
    static constexpr int32_t kDefaultBackgroundColor = 42;
    // Writes the top bar's status in both of its elements.
    virtual void WriteOutTopControllerStatusTag(std::wostream* pOut);
    // The movie's time and speed as the document keeps them; a picture has none.
    virtual double GetMovieStartOffset() const { return 0.0; }
    virtual void SetMovieStartOffset(double) {}
    virtual double GetMoviePlaybackRate() const { return m_fPlaybackRate; }
    virtual void SetMoviePlaybackRate(double fRate) { m_fPlaybackRate = fRate; }
    virtual double GetMovieTimeInTimeValueForFile() { return 0.0; }
    virtual void SetMovieTimeInTimeValueFromFile(double) {}

    // -- Text drawn in place of an image that cannot be shown: a white box with a black frame over the
    // interior and the text centred in it; the template's placeholder becomes the file's name.
    void DisplayFileNotFoundMsg(GXDrawingContext* pContext, const cppstring& sTemplate);
    void DisplayErrorMsg(GXDrawingContext* pContext, const cppstring& sText);

    cppstring m_sRelativePath;
    int32_t m_nNaturalPixelWidth = 0;
    int32_t m_nNaturalPixelHeight = 0;
    double m_fNaturalWidth = 0.0;
    double m_fNaturalHeight = 0.0;
    bool m_bCorrectForAspectRatio = false;
    bool m_bDeinterlace = false;
    bool m_bFileFound = false;
    bool m_bResizable = true;
    bool m_bVANeedsSetup = false;
    bool m_bVideoAnalysisUsed = false;
    SRealPoint m_LastPressPoint{0, 0};
    // Space the bars take inside the bounds: top bar, movie bar with its gap, analysis bar; left stays 0.
    GRealRect m_BarMargins;
    // 1 on or shown, 2 off or hidden; the bars' statuses 0 while not yet known.
    int32_t m_nVAStatus = 2;
    int32_t m_nTopControllerStatus = 2;
    int32_t m_nMovieControllerStatus = 2;

    // Messages only movies and pictures take: the media files a document refers to after an automatic save
    // (data: std::vector<cppstring>* to append to), an analysis pop-up menu about to open, and the posted
    // relayout.
    static constexpr GMsg::EMessage kMsgCollectMediaFiles = static_cast<GMsg::EMessage>(134);
    static constexpr GMsg::EMessage kMsgVAPopUpMenuOpening = static_cast<GMsg::EMessage>(505);
    static constexpr GMsg::EMessage kMsgForceRelayout = static_cast<GMsg::EMessage>(642);

    // The kind of a picture's video analysis.
    static constexpr int32_t kVideoAnalysisGel = 1;

    // The picture's and the movie's records, with every flag set; the writers apply the flagged values.
    virtual SGUIQTPictureDlgOptions GetSGUIQTPictureDlgOptions() const;
    virtual void SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options);
    virtual SGUIQTMovieDlgOptions GetSGUIQTMovieDlgOptions() const;
    virtual void SetSGUIQTMovieDlgOptions(const SGUIQTMovieDlgOptions& options);
    // The option dialogs; Cancel leaves the record exactly as it was.
    static bool OSQTPictureOptionsDialog(SGUIQTPictureDlgOptions* pOptions);
    static bool OSQTMovieOptionsDialog(SGUIQTMovieDlgOptions* pOptions);
    // The open panel for the image files the system reads, from the document's folder; false, the
    // reference unchanged, on cancel.
    static bool OSUserSelectImageFile(GFileRef* pFile);
    // A picture's double click opens the options of that picture alone.
    void HandleDoubleClick(const SXMouseState& state) override;
    void OSHandleDoubleClick(const SRealPoint& point);
    // The load error of a file that is not there, which the load-error message names as such.
    static constexpr long kMovieFileNotFound = -2042;
    // The message box of a movie that did not load; the source position is not shown.
    // A chosen file that is there but is no regular file (a FIFO, a device) or cannot be read is told as
    // one that could not be opened, as a document is; true when it was.
    static bool RefuseUnreadableFile(const cppstring& sPath);
    static void DisplayMovieLoadErrorMessage(long nError, const char* pFile, const char* pFunction,
                                             unsigned nLine);
    // A replay of stored data that runs, or waits to start again, is stopped (184, then 185).
    static void StopReplayAtSource();

    // The absolute path of the media file.
    cppstring m_sFilePath;
    // The data set whose time the movie follows; 0 without one.
    uint64_t m_nReplayDataSetID = 0;
    // Follows the analysis's kind, for the page's arrangement.
    int32_t m_nVideoAnalysisKind = -1;
    double m_fPlaybackRate = 1.0;

    // -- Animated displays drawn over the frames (kept by ID).
    void AddLinkedAnimatedMeterID(uint64_t nID);
    void RemoveLinkedAnimatedMeterID(uint64_t nID);
    bool IsLinkedAnimatedMeterID(uint64_t nID) const;
    std::vector<uint64_t> m_vLinkedAnimatedMeterIDs;

    // -- The image's place and its analysis, as the helpers and displays on the image use them.
    // The analysis has a kind: the object is analysed, and the analysis's scale and series apply.
    bool HasVideoAnalysis() const;
    // The rectangle of the image inside the object, in object coordinates; until images are laid out, the
    // whole object.
    GRealRect GetMovieRect() const;
    // Where the image lies when the content area is the rectangle: the whole of it, unless the object
    // shows its image at the image's own shape inside it.
    virtual GRealRect GetImageRectInContent(const GRealRect& content) const { return content; }
    // The image as it is drawn now, object coordinates.
    GRealRect GetImageRect() const { return GetImageRectInContent(GetMovieRect()); }
    // The image's place in a content area of that rectangle, measured from the area's top-left corner as
    // the analysis keeps its origin and scale.
    GRealRect GetImageRectInContentPoints(const GRealRect& content) const;
    // The analysis's origin and scale follow the image to where it is drawn now.
    void SynchVAToImage();
    // A photo-distance box between two points of the image (object coordinates), subordinate to this
    // object; its ID, 0 when none could be made.
    uint64_t AddPhotoDistance(const SRealPoint& a, const SRealPoint& b);
    static constexpr wchar_t kGXE_PictureContent[] = L"GXE_PictureContent";

    // -- What the video analysis asks of the object that shows its movie or picture. A still picture
    // answers every time query with these base values; the movie object gives its own.
    // The top-left corner of the content area, object coordinates.
    SRealPoint GetContentOffset() const;
    virtual double GetFrameDeltaStartTimeSeconds() const { return 0.0; }
    virtual double GetCurrentTimeInSeconds() const { return 0.0; }
    // The start of the frame shown at the current time.
    virtual double GetShownFrameTimeSeconds() const { return GetCurrentTimeInSeconds(); }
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
    // Set when a document's analysis held its series in the list form, so the older elements are passed over.
    bool m_bReadVADataSetInfo = false;
    // Ends the press at the point (its mouse-up, then the mouse released), so that a modal dialog the
    // press opens takes the mouse.
    void CompleteVAClick(const SRealPoint& point);
    // The image is drawn again with the analysis's marks; the count tells how often it was asked.
    void InvalidatePictureContent();
    int m_nContentInvalidations = 0;

    // The analysis the object owns, never null; GetVideoAnalysis reads it.
    std::unique_ptr<GVideoAnalysis> m_pVideoAnalysis;

    // -- Turning the analysis's axes.
    // Turns the x axis through the position (page units), cut toward zero to whole half degrees; a
    // position at the origin gives no direction and changes nothing.
    void SetVARotation(const SRealPoint& position);
    // Publishes the rotation as the document's rotation parameter (the negated angle in degrees), which
    // turns the marked points; without that parameter it is made and the points turned here.
    void BroadcastRotation(double fRadians);
    void CreateUserParameter(double fDegrees);
    // The rotation parameter changed (627): the points are turned to its angle.
    void TakeRotationFromParameter();

    // -- The media file as the open document finds it: the saved absolute path, the relative path from the
    // document's folder, or the file's own name beside the document.
    GFileRef FindMediaFile() const;
    // Points the object at a file found elsewhere than its absolute path; the relative path goes with it.
    void AdoptMediaFile(const GFileRef& file);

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
    // The controller bars' side (GUIQuickTimeBars.cpp): a press or drag in a bar's area goes to that bar,
    // and its tooltip comes from it. Without the bar nothing takes the event and there is no tooltip.
    GXController* ControllerOfArea(const cppstring& sAreaKey) const;
    virtual void XPassMouseToController(const cppstring& sAreaKey, const SXMouseState& state);
    virtual bool XHasController(const cppstring& sAreaKey) const;
    virtual cppstring XGetControllerTooltip(const cppstring& sAreaKey, const SXMouseState& state);
    // -- Controller bars: the video-analysis bar at the right of the image, the read-outs above it and the
    // movie bar below, each drawn into its element area. Adding a bar grows the bounds by its margin;
    // removing it gives the room back.
    void AddTopControls();
    void AddVAControls();
    void AddMovieControls();
    void RemoveTopControls();
    void RemoveVAControls();
    void RemoveMovieControls();
    void ResetAllControls();
    bool IsTopMovieControlVisible() const { return m_pTopController != nullptr; }
    bool IsVAControlVisible() const { return m_pVAController != nullptr; }
    bool IsMovieControlVisible() const { return m_pMovieController != nullptr; }
    // The smallest size, bars included.
    double GetMinimumWidth() { return GetMinimumSize().first; }
    double GetMinimumHeight() { return GetMinimumSize().second; }
    virtual cppstring GetTimeDisplayString() const { return cppstring(); }
    virtual bool DisplayFrameCount() const { return true; }
    virtual int32_t GetFrameCountAtCurrent() const { return 0; }
    virtual uint32_t GetTotalFrameCount() const { return 0; }
    std::unique_ptr<GXVAController> m_pVAController;
    std::unique_ptr<GXTopController> m_pTopController;
    std::unique_ptr<GXMovieController> m_pMovieController;

protected:
    // The base's elements after the page object's, in the document's order.
    void WriteQuickTimeElements(std::wostream* pOut);
    // A subclass's own elements, after the base's, inside the object's element.
    virtual void WriteOwnElements(std::wostream* /*pOut*/) {}
    void VAWriteToVODEStream(std::wostream* pOut);

private:
    // The bounds with a bar added or taken away, and the arrowheads at their anchors in them.
    void SetBarBounds(const GRealRect& bounds);
    // The interior and the content area the bounds give, object coordinates, as a layout puts them.
    GRealRect InteriorOfBounds() const;
    GRealRect ContentOfBounds() const;
};
