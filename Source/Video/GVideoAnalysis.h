#pragma once

#include "Base/GRealRect.h"
#include "Base/GStateMachine.h"
#include "Base/QBXTypes.h"
#include "Base/SColor.h"
#include "Base/SRealPoint.h"
#include "Base/SStdIDPair.h"
#include "FileFormat/GFileIOObject.h"
#include "Pages/EKeyboardEvent.h"
#include "Video/VATypes.h"

#include <cstdint>
#include <limits>
#include <vector>

class GColumn;
class GDataSet;
class GDataWorld;
class GUIQuickTime;
class VAPointSeriesLinkage;

// The video analysis of one movie or picture page object. Each tracked object is a point series whose
// points are rows of one shared data set: the movie time, and x and y in scaled units of the coordinate
// system set by an origin, a scale bar and a rotation; for a movie two calculated columns give the
// velocities. Data sets, columns and the graph are kept by ID only and may vanish at any time.
//
// Sources by concern: GVideoAnalysis.cpp (series, columns, graph, modes, maintenance),
// GVideoAnalysisPoints.cpp (coordinates, time offsets, per-frame queries, point editing),
// GVideoAnalysisDocument.cpp (the document elements).
class GVideoAnalysis : public GFileIOObject
{
public:
    GVideoAnalysis();
    ~GVideoAnalysis() override;
    GVideoAnalysis(const GVideoAnalysis&) = delete;
    GVideoAnalysis& operator=(const GVideoAnalysis&) = delete;

    // A new analysis of the kind, the caller's; -1 gives the standard kind, an unknown kind none.
    static GVideoAnalysis* CreateInstanceOfType(EVideoAnalysisType eType);

    // -- File operations (GVideoAnalysisDocument.cpp): the elements go straight into the owner's element.
    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;

    // -- Point series, data set, columns and graph.
    virtual void CreateXYColumns(VAPointSeries* pSeries, bool bAddToTables);
    virtual void TryAddVAPoint(const SRealPoint& pagePoint);
    virtual void AddVAPointSeries();
    // -- Modes and state.
    virtual bool SetVAMode(EVAMode eMode);
    virtual bool CanSetVAMode(EVAMode eMode);
    virtual void StateChangeActionCompleted(EVAMode eMode);
    virtual void DefineStates();
    // -- The point-series menu (GVideoAnalysisMenu.cpp): with pActiveItem, the active series' item.
    virtual std::vector<cppstring> GetPointSeriesMenuStrings(int32_t* pActiveItem = nullptr);
    virtual bool HandlePointSeriesMenuSelection(int32_t nItem);
    virtual bool GetFlipYAxis() const { return false; }
    virtual cppstring GenerateDataSetName(uint64_t nIndex);
    virtual cppstring GetXColumnName();
    virtual cppstring GetXColumnShortName();
    virtual cppstring GetYColumnName();
    virtual cppstring GetYColumnShortName();
    virtual std::vector<VAPointSeries> GetPointSeriesForDrawing();
    // After the document holding the analysis was read: opened, brought back by an undo, or pasted. The
    // pixel-units flag is not kept in the document: the first series' position columns still count decimal
    // places until a scale is set, and significant figures after.
    virtual void DocumentRead();
    // After its owner was pasted with it: the series whose columns came along stay, over the copies the
    // paste renumbered them to, and the graph only when it shows them; nothing the user was doing goes on.
    void Pasted();
    // The data sets of the series, with the sources their calculated columns need: what a copy of the owner
    // takes along.
    void AppendOwnDataIDs(std::vector<uint64_t>* pIDs) const;

    void InitVAMembers();
    void InitGVideoAnalysis();
    void Reset();
    void SetVideoAnalysisType(EVideoAnalysisType eType) { m_eAnalysisType = eType; }
    void SetOwner(GUIQuickTime* pOwner) { m_pOwner = pOwner; }
    GUIQuickTime* GetOwner() const { return m_pOwner; }

    bool CreateNewVADataSet(uint64_t nIndex, VAPointSeries* pSeries);
    void CreateVABaseColumn(VAPointSeries* pSeries);
    void AddVADataColumns(VAPointSeries* pSeries);
    void CreateSpecialVAAnalysisColumns(VAPointSeries* pSeries, bool bAddToGraph);
    void SetVADerivativeUnits();
    void AddTraceColumnsToGraph(const std::vector<uint64_t>& vIDs);
    void AddBaseColumnToGraph(uint64_t nID);
    bool CreateGraph();
    void IntialVAStartupTasks();
    static bool OkayToDeleteDataSet(const GDataSet* pSet);
    void VerifyVADataSets();
    void VerifyVAColumns();
    // Drops, with a trace, every linkage that names result columns not made for it, touching none of them.
    void DropForeignLinkages();
    // The equation of the velocity column of a position column of that name.
    static cppstring DerivativeEquation(const cppstring& sColumnName);
    cppstring GetCurrentStatusString() const;

    // -- Centre-of-mass linkages through their dialog (GVideoAnalysisMenu.cpp).
    cppstring GeneratePointSeriesUserName(const VAPointSeries& series) const;
    void AddCenterOfMassLinkage();
    void EditCenterOfMassLinkage(uint64_t nIndex);
    cppstring GenerateUniqueCenterOfMassName(const cppstring& sBase) const;

    // -- Gel support: an exponential fit of the series' extra column on the graph; the standard's series
    // index (all bits set without series); the point-marker style of a lane.
    void CreateGelLinearFit(const VAPointSeries& series);
    uint64_t GetGetGelStandardSeries() const { return m_vPointSeries.empty() ? ~uint64_t(0) : 0; }
    static int32_t GetGelPointProtectorStyle(uint64_t nSeries)
    {
        return static_cast<int32_t>((nSeries + 6) % 15) + 1;
    }

    // -- Queries and maintenance.
    bool IsVADependent(const GColumn* pColumn) const;
    // Whether a series holds the column (its time, position, extra or velocity column), or a linkage listed
    // before the one given names it among its results.
    bool HoldsColumn(uint64_t nColumnID, const VAPointSeriesLinkage* pExcept) const;
    void ChangeOldIDToNewID(const SStdIDPair& pair);

    // -- Coordinates (GVideoAnalysisPoints.cpp). Page points in page units; content points are page points
    // less the owner's content offset; scaled values are what the columns hold, y upward.
    SRealPoint ConvertVAPointPageToMovie(const SRealPoint& origin, double fPixelDistance,
                                         double fActualDistance, double fAngle,
                                         const SRealPoint& pagePoint) const;
    SRealPoint ConvertVAPointMovieToPage(const SRealPoint& origin, double fPixelDistance,
                                         double fActualDistance, double fAngle,
                                         const SRealPoint& scaledPoint) const;
    SRealPoint ConvertLogicalPointToScaledPoint(const SRealPoint& pagePoint) const;
    SRealPoint ConvertVAPointToPagePoint(const SRealPoint& scaledPoint) const;
    static SRealPoint RotatePoint(const SRealPoint& point, double fAngle);
    static double CalculateDistanceBetweenPoints(const SRealPoint& a, const SRealPoint& b);
    void SetUpVAPageToDistanceScale(const SRealPoint& start, const SRealPoint& end, double fActualDistance);
    void ReScaleAllVAPoints(double fNewPixelDistance, double fNewActualDistance);
    void AdjustVAOrigin(const SRealPoint& oldOrigin, const SRealPoint& newOrigin);
    void AdjustVARotation(double fNewAngle);
    void AdjustVAColumnScaleUnits();
    // One screen pixel a unit, and the origin at the bottom-left corner of the image: of the one the
    // analysis was last set on, else of the owner's image as laid out now.
    void InitVAOriginAndOldRectSize();
    // The rectangles are the image's place in the content, content points: the origin and the scale ends
    // follow the image wherever it is drawn, so that they stay on the same pixels of it.
    void SetOldVAMovieRect(const GRealRect& rect) { m_PreviousContentRect = rect; }
    void SynchVAOriginAndScaleToNewRect(const GRealRect& newRect);

    // -- Time.
    void UpdateOffsetTimes(double fNewOffsetTime, double fNewFirstPointOffset);
    void SetUseEarliestVAPointAsTimeZero(bool bOn);
    double FindEarliestTimeInPointSeriesColumns();
    void RescaleTimeColumns(double fNumerator, double fDenominator);

    // -- Per-frame queries: fill the point lists; the all-ones index means every series.
    static constexpr uint64_t kAllSeries = ~uint64_t(0);
    void FillVAPointsForFrameForPointSeries(const std::vector<VAPointSeries>& vSeries, double fStart,
                                            double fEnd, uint64_t nSeriesIndex);
    void FillVAPointsForFrameForPlottablePointSeries(double fStart, double fEnd, uint64_t nSeriesIndex);
    // A range error outside the lists.
    VAPointList GetPointListAtIndex(uint64_t nIndex) const { return m_vPointLists.at(nIndex); }
    std::size_t GetNumPointLists() const { return m_vPointLists.size(); }

    // -- Editing.
    bool TryVASelectPoint(const SRealPoint& pagePoint);
    void MoveVASelectPoint(const SRealPoint& pagePoint);
    void NudgeVASelectedPoint(EKeyboardEvent eEvent);
    void DeleteVASelectedPoint();
    void AddVAPhotoDistancePoint(const SRealPoint& pagePoint) { m_vPhotoDistancePoints.push_back(pagePoint); }
    SRealPoint GetVAPhotoDistancePoint(uint64_t nIndex) const;

    // One screen pixel in page units: the unit of positions before a scale is set.
    static constexpr double kfOneScreenPixel = 1.0 / 72.0;
    // Half the side of the square around a stored point that a click must hit.
    static constexpr double kfSelectHalfWidth = 0.05;
    static constexpr uint32_t kGraphObjectTypeCartesian = 78;

    // -- Members, in declaration order; the owner, the bars and the tests read and write them.
    GUIQuickTime* m_pOwner = nullptr;
    bool m_bPixelUnits = true;
    bool m_bPopUpMark = false;
    EVideoAnalysisType m_eAnalysisType = kVideoAnalysisNone;
    GStateMachine<EVideoAnalysisState> m_AnalysisState;
    SRealPoint m_ScaleStart{0, 0};
    SRealPoint m_ScaleEnd{kfOneScreenPixel, 0};
    double m_fActualDistance = 1.0;
    double m_fPixelDistance = kfOneScreenPixel;
    SRealPoint m_Origin{0, 0};
    std::vector<VAPointSeries> m_vPointSeries;
    uint64_t m_nGraphID = 0;
    SColor m_ScaleColor;
    SColor m_AxisColor;
    cppstring m_sScaleUnits;
    double m_fOffsetTime = 0.0;
    double m_fFirstPointOffset = 0.0;
    bool m_bFirstPointDefinesTimeZero = false;
    bool m_bSynchWithMovieOffset = true;
    bool m_bMultiplePointsPerFrame = false;
    bool m_bShowMousePosition = true;
    double m_fRotationAngle = 0.0;
    cppstring m_sRotationParameterName;
    std::vector<VAPointSeriesLinkage*> m_vLinkages;
    std::vector<VAPointList> m_vPointLists;
    SRealPoint m_ScaleDragStart{0, 0};
    SRealPoint m_ScaleDragEnd{1.0, 0};
    // The image's place in the content at the last resize, content points.
    GRealRect m_PreviousContentRect;
    EVAMode m_eMode = kVAModeNone;
    bool m_bShowTrails = true;
    bool m_bShowAxes = false;
    bool m_bShowScale = false;
    int32_t m_nScaleDragPhase = 0;
    bool m_bPointSelected = false;
    bool m_bMoveRecorded = false;
    bool m_bRotationHandleHeld = false;
    VASelectedPoint m_SelectedPoint;
    uint64_t m_nActiveSeries = 0;
    SRealPoint m_MousePosition{0, 0};
    double m_fEarliestPointTime = std::numeric_limits<double>::quiet_NaN();
    std::vector<SRealPoint> m_vPhotoDistancePoints;
    // --

protected:
    // After a stored point of the series with that x column was added, moved, nudged or deleted.
    virtual void VAPointsEdited(uint64_t /*nXColumnID*/) {}
    static GDataWorld* DataWorld();
    GColumn* Column(uint64_t nID) const;
    // The total offset added to movie times: offset time, plus the first-point offset while the first
    // point defines time zero.
    double TotalOffset() const;
    // Adds the new columns' IDs to the application's tables and graphs (message 85).
    static void AnnounceNewColumns(std::vector<uint64_t> vIDs);
    // Converts every stored point to the page with the current system and back with the given one.
    void ReExpressAllPoints(const SRealPoint& newOrigin, double fNewPixelDistance, double fNewActualDistance,
                            double fNewAngle);
};
