/*
 * Keeps a point and a list of vectors whose components are fixed numbers or follow data columns,
 * and maps a world window onto the display's interior. Column, live-value and graph-examine
 * messages arrive in Message, which passes new numbers to the components that follow the column
 * concerned. The window's four ends, the symmetric-space flag and the interior bounds feed
 * UpdateMobData, whose scales and offsets the conversion methods use, so it has to run after a
 * change to one of them. Documents are read tag by tag, and an older format with a single range is
 * converted once the document is open.
 */
#include "TablesMeters/GUIAnimatedMeter.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/SChannelReadout.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/Types/GXColor.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

#include <algorithm>
#include <cmath>

namespace
{
GColumn* Column(uint64_t nID)
{
    // The cast gives null for an object that is no column and passes a null through, so callers
    // test the result to learn whether an ID still names a column.
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

GDataWorld* World()
{
    return GApplicationServices::Get().GetDataWorld();
}

// The column's live value when it is a number, else its last valid one.
double CurrentValue(const GColumn& column)
{
    if (std::isfinite(column.m_fLiveValue))
        return column.m_fLiveValue;
    // If the call writes no value, NAN is returned and HandleColumnValueChange drops it, which
    // leaves the component at its earlier number.
    double fValue = NAN;
    column.GetLastValidValue(&fValue);
    return fValue;
}

// Turns one component into a fixed zero. Clearing the ID matters as much as setting the flag,
// because for vectors IsMonitoring and RegisterWithColumns go by the ID alone.
void Fix(GMob* pMob, bool bX)
{
    (bX ? pMob->m_nXColumnID : pMob->m_nYColumnID) = 0;
    (bX ? pMob->m_bXFixed : pMob->m_bYFixed) = true;
    (bX ? pMob->m_fXValue : pMob->m_fYValue) = 0.0;
}

GArrow VectorDefaults(const wchar_t* pName, EColor eColor)
{
    GArrow vector;
    vector.m_sName = pName;
    vector.m_Color = GXColor::GetStandardColor(eColor);
    return vector;
}

void WriteFlag(std::wostream* pOut, ETagType eTag, bool bValue)
{
    GFileIO::WriteValueElement(pOut, eTag, bValue ? 1 : 0);
}

// Just the number 1 reads as true; 0 or another number such as 2 reads as false.
bool ReadFlag(GFileIO& reader, ETagType eTag)
{
    return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
}
} // namespace

GUIAnimatedMeter::GUIAnimatedMeter(GStdObject* pParent) : GUIObject(kStdObjectTypePageAnimatedMeter, pParent)
{
    SetSGUIAnimatedMeterDlgOptions(GetDefaultSGUIAnimatedMeterDlgOptions());
    // Assumed until ProcessTag meets a window end or the symmetric-space tag. A display that still
    // has the flag when the document is open is converted from its single older range.
    m_bOlderFormat = true;
    m_nOriginPlacement = 0;
    m_nLinkedMovieID = 0;
    m_nPointSize = 12;
    InitLocation();
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIAnimatedMeter::~GUIAnimatedMeter()
{
    if (m_bEditActive)
        Deactivate(true);
}

cppstring GUIAnimatedMeter::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_ANIMATEDMETER");
}

// ---- Options

SGUIAnimatedMeterDlgOptions GUIAnimatedMeter::GetDefaultSGUIAnimatedMeterDlgOptions()
{
    SGUIAnimatedMeterDlgOptions options;
    if (const GDataWorld* pWorld = World())
        options.m_vColumnNames = pWorld->GetSelectableColumnNames();
    // Added after the world's names and outside the test for a world, so the list offers a fixed
    // component even when there are no columns to choose.
    options.m_vColumnNames.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_FIXED_COMPONENT"));
    options.m_Vector1 = VectorDefaults(L"A", kColorBlue);
    options.m_Vector2 = VectorDefaults(L"B", kColorRed);
    options.m_Vector3 = VectorDefaults(L"C", kColorGreen);
    options.m_BackgroundColor = GXColor::GetStandardColor(kColorWhite);
    return options;
}

SGUIAnimatedMeterDlgOptions GUIAnimatedMeter::GetSGUIAnimatedMeterDlgOptions()
{
    // Starting from the defaults fills the slots that have no stored vector. With one vector
    // stored, slots 2 and 3 still come up as a red B and a green C.
    SGUIAnimatedMeterDlgOptions options = GetDefaultSGUIAnimatedMeterDlgOptions();
    options.m_Point = m_Point;
    GArrow* vVectors[] = {&options.m_Vector1, &options.m_Vector2, &options.m_Vector3};
    for (std::size_t i = 0; i < m_vArrows.size() && i < 3; ++i)
        *vVectors[i] = m_vArrows[i];
    options.m_BackgroundColor = m_backgroundColor;
    options.m_bBackgroundTransparent = m_bBackgroundTransparent;
    options.m_fVMin = m_fVMin;
    options.m_fVMax = m_fVMax;
    options.m_fHMin = m_fHMin;
    options.m_fHMax = m_fHMax;
    options.m_bSymmetricSpace = m_bSymmetricSpace;
    options.m_bShowNames = m_bShowNames;
    options.m_bShowComponents = m_bShowComponents;
    options.m_bShowXYValues = m_bShowXYValues;
    options.m_bShowAxes = m_bShowAxes;
    options.m_bShowFootprints = m_bShowFootprints;
    options.m_nFootprintInterval = m_nFootprintInterval;
    options.m_bTrace = m_bTrace;
    // The dialog sees the link as a yes or no; the ID itself stays in the display.
    options.m_bLinkedMovie = m_nLinkedMovieID != 0;
    return options;
}

void GUIAnimatedMeter::SetSGUIAnimatedMeterDlgOptions(const SGUIAnimatedMeterDlgOptions& o)
{
    BeginSettingOptions();
    // Must come before the point and vectors are replaced: the walk uses the IDs they hold now,
    // and afterwards the old columns could no longer be found to take this listener off them.
    RegisterWithColumns(false);
    GArrow vCurrent[3] = {VectorDefaults(L"A", kColorBlue), VectorDefaults(L"B", kColorRed),
                          VectorDefaults(L"C", kColorGreen)};
    // Copied before the list is cleared, since the fields of vector 1 that are not marked as
    // changed have to come from the stored one.
    for (std::size_t i = 0; i < m_vArrows.size() && i < 3; ++i)
        vCurrent[i] = m_vArrows[i];
    m_Point = o.m_Point;
    m_vArrows.clear();

    // Vector 1 is merged field by field, so that several displays keep what the dialog left mixed.
    GArrow merged = vCurrent[0];
    const auto& changed = o.m_VectorChanged[0];
    using F = SGUIAnimatedMeterDlgOptions;
    if (changed[F::kVectorX])
    {
        merged.m_fXValue = o.m_Vector1.m_fXValue;
        merged.m_bXFixed = o.m_Vector1.m_bXFixed;
        // A fixed component stores ID 0 even if the dialog still holds a column, so that the
        // vector is neither registered with that column nor matched to its messages.
        merged.m_nXColumnID = o.m_Vector1.m_bXFixed ? 0 : o.m_Vector1.m_nXColumnID;
    }
    if (changed[F::kVectorY])
    {
        merged.m_fYValue = o.m_Vector1.m_fYValue;
        merged.m_bYFixed = o.m_Vector1.m_bYFixed;
        merged.m_nYColumnID = o.m_Vector1.m_bYFixed ? 0 : o.m_Vector1.m_nYColumnID;
    }
    if (changed[F::kVectorName])
        merged.m_sName = o.m_Vector1.m_sName;
    if (changed[F::kVectorScale])
        merged.m_fScale = o.m_Vector1.m_fScale;
    if (changed[F::kVectorColor])
        merged.m_Color = o.m_Vector1.m_Color;
    if (changed[F::kVectorHidden])
        merged.m_bHidden = o.m_Vector1.m_bHidden;
    // The merged fields are kept only when the vector is defined in the options; otherwise vector
    // 1 drops out of the list.
    if (o.m_Vector1.m_bVectorDefined)
    {
        merged.m_bVectorDefined = true;
        m_vArrows.push_back(merged);
    }
    // Vectors 2 and 3 are taken whole, without merging. Undefined ones leave no gap: if only
    // vector 2 is defined it is stored at index 0, and the next reading of the options shows it in
    // slot 1.
    for (const GArrow* pVector : {&o.m_Vector2, &o.m_Vector3})
    {
        if (pVector->m_bVectorDefined)
            m_vArrows.push_back(*pVector);
    }

    // Writes an end only when it is marked as changed, so an untouched end keeps this display's
    // own number.
    auto end = [this](bool bChanged, double* pEnd, double fValue)
    {
        if (!bChanged)
            return;
        *pEnd = fValue;
        UpdateMobData();
    };
    end(o.m_bVMinChanged, &m_fVMin, o.m_fVMin);
    end(o.m_bVMaxChanged, &m_fVMax, o.m_fVMax);
    end(o.m_bHMinChanged, &m_fHMin, o.m_fHMin);
    end(o.m_bHMaxChanged, &m_fHMax, o.m_fHMax);
    if (o.m_bShowNamesChanged)
        m_bShowNames = o.m_bShowNames;
    if (o.m_bShowComponentsChanged)
        m_bShowComponents = o.m_bShowComponents;
    if (o.m_bShowXYValuesChanged)
        m_bShowXYValues = o.m_bShowXYValues;
    if (o.m_bFootprintsChanged)
        m_bShowFootprints = o.m_bShowFootprints;
    if (o.m_bFootprintIntervalChanged)
        m_nFootprintInterval = o.m_nFootprintInterval;
    if (o.m_bTraceChanged)
        m_bTrace = o.m_bTrace;
    if (o.m_bShowAxesChanged)
        m_bShowAxes = o.m_bShowAxes;
    if (o.m_bBackgroundChanged)
    {
        m_backgroundColor = o.m_BackgroundColor;
        SetBackgroundTransparent(o.m_bBackgroundTransparent);
    }
    if (o.m_bSymmetricSpaceChanged)
        m_bSymmetricSpace = o.m_bSymmetricSpace;
    // Registers with the columns now in use and also fetches their last valid values, so the new
    // components have numbers before the first message arrives.
    RegisterWithColumns(true);
    UpdateColumnIDVector();
    // The symmetric-space flag was set after the ends, so the mapping worked out along the way may
    // rest on the old flag and is calculated again.
    UpdateMobData();
    // Left until the new point is in place, because the search for a movie compares the point's
    // column IDs.
    if (o.m_bLinkedMovieChanged)
    {
        if (o.m_bLinkedMovie)
            FindMovieToLinkTo();
        else
            FreeLinkedMovie();
    }
    EndSettingOptions();
}

cppstring GUIAnimatedMeter::ConvertIDToName(uint64_t nColumnID)
{
    const GColumn* pColumn = Column(nColumnID);
    if (pColumn == nullptr)
        return QBXResourceStrings::StringValueForKey(L"IDSX_FIXED_COMPONENT");
    // With two or more ordinary sets on show a plain column name could fit several columns, so the
    // full name is used. Hidden, histogram and FFT sets do not count: one shown data set beside
    // its FFT set still gives the short name.
    int nShownSets = 0;
    if (const GDataWorld* pWorld = World())
    {
        for (GStdObject* pChild : pWorld->GetChildPtrList())
        {
            const auto* pSet = dynamic_cast<const GDataSet*>(pChild);
            if (pSet != nullptr && pSet->m_bShownInDataBrowser && !pSet->m_bHistogram && !pSet->m_bFFT)
                ++nShownSets;
        }
    }
    return nShownSets >= 2 ? pColumn->GetFullName() : pColumn->GetName();
}

uint64_t GUIAnimatedMeter::ConvertNameToID(const cppstring& sName)
{
    const GDataWorld* pWorld = World();
    const GColumn* pColumn = pWorld != nullptr ? pWorld->GetColumn(sName) : nullptr;
    // An unknown name gives 0, the same ID that a fixed component holds.
    return pColumn != nullptr ? pColumn->GetID() : 0;
}

// ---- Following columns

bool GUIAnimatedMeter::IsMonitoring(uint64_t nColumnID) const
{
    // The point's fixed flags are checked here, while the vectors below are matched by ID alone
    // and rely on 0 being stored for a fixed component.
    if ((!m_Point.m_bXFixed && m_Point.m_nXColumnID == nColumnID) ||
        (!m_Point.m_bYFixed && m_Point.m_nYColumnID == nColumnID))
        return true;
    return std::any_of(m_vArrows.begin(), m_vArrows.end(),
                       [nColumnID](const GArrow& vector)
                       { return vector.m_nXColumnID == nColumnID || vector.m_nYColumnID == nColumnID; });
}

void GUIAnimatedMeter::HandleColumnValueChange(uint64_t nColumnID, double fValue)
{
    // A gap in the data leaves the last good number in place, so NAN or infinity never reaches a
    // component this way.
    if (!std::isfinite(fValue))
        return;
    auto take = [&](GMob& mob)
    {
        if (!mob.m_bXFixed && mob.m_nXColumnID == nColumnID)
            mob.m_fXValue = fValue;
        if (!mob.m_bYFixed && mob.m_nYColumnID == nColumnID)
            mob.m_fYValue = fValue;
    };
    // One column may feed several components, for instance the point's x and a vector's x, so the
    // search goes on after the first match.
    take(m_Point);
    for (GArrow& vector : m_vArrows)
        take(vector);
}

void GUIAnimatedMeter::HandleDeletion(uint64_t nColumnID)
{
    // The point loses only the component whose column went. A vector that loses either column
    // becomes a fixed (0, 0) as a whole.
    if (!m_Point.m_bXFixed && m_Point.m_nXColumnID == nColumnID)
        Fix(&m_Point, true);
    if (!m_Point.m_bYFixed && m_Point.m_nYColumnID == nColumnID)
        Fix(&m_Point, false);
    for (GArrow& vector : m_vArrows)
    {
        if (vector.m_nXColumnID == nColumnID || vector.m_nYColumnID == nColumnID)
        {
            Fix(&vector, true);
            Fix(&vector, false);
        }
    }
}

void GUIAnimatedMeter::RegisterWithColumns(bool bRegister)
{
    auto visit = [&](GMob& mob, bool bX)
    {
        GColumn* pColumn = Column(bX ? mob.m_nXColumnID : mob.m_nYColumnID);
        if (pColumn == nullptr)
            return;
        if (!bRegister)
        {
            pColumn->RemoveListener(GetID());
            return;
        }
        pColumn->RegisterListener(GetID());
        // The component changes only if the column has a valid value; with an empty column it
        // keeps the number it had.
        double fValue = 0.0;
        if (pColumn->GetLastValidValue(&fValue))
            (bX ? mob.m_fXValue : mob.m_fYValue) = fValue;
    };
    if (!m_Point.m_bXFixed)
        visit(m_Point, true);
    if (!m_Point.m_bYFixed)
        visit(m_Point, false);
    for (GArrow& vector : m_vArrows)
    {
        visit(vector, true);
        visit(vector, false);
    }
}

void GUIAnimatedMeter::UpdateColumnIDVector()
{
    // Rebuilt from nothing, keeping just the IDs that name a column at this moment. A column that
    // feeds two components is listed twice. The list has to be renewed whenever the point, a
    // vector or the set of existing columns changes, since the graph-examine message walks it.
    m_vColumnIDs.clear();
    auto add = [this](uint64_t nID)
    {
        if (Column(nID) != nullptr)
            m_vColumnIDs.push_back(nID);
    };
    if (!m_Point.m_bXFixed)
        add(m_Point.m_nXColumnID);
    if (!m_Point.m_bYFixed)
        add(m_Point.m_nYColumnID);
    for (const GArrow& vector : m_vArrows)
    {
        add(vector.m_nXColumnID);
        add(vector.m_nYColumnID);
    }
}

// ---- World window

void GUIAnimatedMeter::UpdateMobData()
{
    // Finds a scale and an offset for each axis so that the window's ends fall on the interior's
    // edges: HMin on the left, HMax on the right, VMin on the bottom and VMax on the top.
    const GRealRect interior = GetXInteriorBounds();
    const double W = interior.Width();
    const double H = interior.Height();
    // A window that does not span both ways, or nowhere to show it, leaves the transformation as it was.
    if (!(W > 0.0) || !(H > 0.0) || !std::isfinite(m_fHMin) || !std::isfinite(m_fHMax) || m_fHMin == m_fHMax)
        return;
    // Page units per world unit across the width. An interior 200 wide showing -10 to 10 gives 200
    // / 20 = 10.
    const double s = std::fabs(W) / std::fabs(m_fHMax - m_fHMin);
    const double fVMin = m_fVMin;
    // In symmetric space the top end follows from the width's scale, so that one unit is equally
    // long both ways. At 10 page units per world unit, a height of 100 from VMin 0 puts the top at
    // 0 + 100 / 10 = 10. The stored m_fVMax is left alone and counts again when the flag is off.
    const double fVMax = m_bSymmetricSpace ? m_fVMin + H / s : m_fVMax;
    if (!std::isfinite(s) || s == 0.0 || !std::isfinite(fVMin) || !std::isfinite(fVMax) || fVMin == fVMax)
        return;
    const double L = interior.left;
    const double R = interior.right;
    const double T = interior.top;
    const double B = interior.bottom;
    // With L = 0, R = 200 and a window of -10 to 10, the scale is -200 / -20 = 10 and the offset
    // -2000 / -20 = 100, so world 0 lands in the middle at 100. The vertical scale comes out
    // negative for VMin below VMax, as page y grows downwards: T = 0, B = 100 and a window of 0 to
    // 10 give scale -10 and offset 100, so world 10 lands at 0.
    m_fScaleX = (L - R) / (m_fHMin - m_fHMax);
    m_fOffsetX = (R * m_fHMin - m_fHMax * L) / (m_fHMin - m_fHMax);
    m_fScaleY = (B - T) / (fVMin - fVMax);
    m_fOffsetY = (T * fVMin - fVMax * B) / (fVMin - fVMax);
}

SRealPoint GUIAnimatedMeter::WorldToPage(const SRealPoint& world) const
{
    // Uses the last mapping UpdateMobData accepted, which may be older than the window's ends if
    // those were unusable.
    return {world.x * m_fScaleX + m_fOffsetX, world.y * m_fScaleY + m_fOffsetY};
}

double GUIAnimatedMeter::ConvertWorldToPage(double fValue, bool bHorizontal) const
{
    // The same formula for a single coordinate; a change here has to be made in WorldToPage too.
    return bHorizontal ? fValue * m_fScaleX + m_fOffsetX : fValue * m_fScaleY + m_fOffsetY;
}

void GUIAnimatedMeter::Resize(double fWidth, double fHeight)
{
    // The base class goes first, because the mapping is taken from the interior bounds and would
    // otherwise be fitted to the old size.
    GUIObject::Resize(fWidth, fHeight);
    UpdateMobData();
}

void GUIAnimatedMeter::Reposition(GRealRect rect, bool bEnforceMinimum)
{
    GXPageElement::Reposition(rect, bEnforceMinimum);
    UpdateMobData();
}

// ---- Movie link

bool GUIAnimatedMeter::FindMovieToLinkTo()
{
    // A movie is matched by both of the point's columns, so a point with a fixed component cannot
    // be linked.
    if (m_Point.m_bXFixed || m_Point.m_bYFixed)
        return false;
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return false;
    bool bLinked = false;
    for (GStdObject* pObject :
         pPage->GetVectorOfChildPtrsByTypeVector({kStdObjectTypePageQTMovie, kStdObjectTypePageQTPicture}))
    {
        auto* pMovie = dynamic_cast<GUIQuickTime*>(pObject);
        // Only a movie with the same parent as this display qualifies, and it must carry a video
        // analysis, since its point series hold the column IDs to compare.
        if (pMovie == nullptr || pMovie->GetParent() != GetParent() || !pMovie->HasVideoAnalysis())
            continue;
        for (const VAPointSeries& series : pMovie->GetVideoAnalysis()->m_vPointSeries)
        {
            if (series.m_nXColumnID != m_Point.m_nXColumnID || series.m_nYColumnID != m_Point.m_nYColumnID)
                continue;
            // The link is held on both sides, the movie's ID here and this display's ID in the
            // movie; FreeLinkedMovie takes both away.
            m_nLinkedMovieID = pMovie->GetID();
            pMovie->AddLinkedAnimatedMeterID(GetID());
            bLinked = true;
        }
    }
    return bLinked;
}

void GUIAnimatedMeter::FreeLinkedMovie()
{
    if (m_nLinkedMovieID == 0)
        return;
    // The movie may no longer exist; then there is nothing to tell it and just the ID here is
    // cleared.
    if (auto* pMovie = dynamic_cast<GUIQuickTime*>(GetStdObjectPtr(m_nLinkedMovieID)))
        pMovie->RemoveLinkedAnimatedMeterID(GetID());
    m_nLinkedMovieID = 0;
}

// ---- The older element set

void GUIAnimatedMeter::UpdateFromKX33File()
{
    // Turns the older single range and origin number into the four window ends. The bounds supply
    // the proportions, so this has to wait until the display has its final size.
    const GRealRect bounds = GetXBounds();
    const double Hb = bounds.Height();
    const double Wb = bounds.Width();
    // A bounds without width gives no proportions: taken as square.
    const double q = Wb > 0.0 && Hb > 0.0 ? Hb / Wb : 1.0;
    const double big = std::max(q, 1.0);
    const double small = std::min(q, 1.0);
    // Only an exactly square display becomes symmetric. It is set before the ends are stored
    // because UpdateMobData reads it each time.
    m_bSymmetricSpace = q == 1.0;
    const double r = std::fabs(m_fOlderMax - m_fOlderMin);
    const double h = r / 2.0;
    const double M = m_fOlderMax;
    // The default centres the origin on both axes. A display 200 wide and 100 high has q = 0.5,
    // big = 1 and small = 0.5; an older range of -10 to 10 gives r = 20 and h = 10, hence -10 to
    // 10 across and -5 to 5 up.
    double fHMin = -h * big;
    double fHMax = h * big;
    double fVMin = -h * small;
    double fVMax = h * small;
    switch (m_nOriginPlacement)
    {
    // Placements 1 to 4 move zero to one end of one axis and give that axis the whole range r,
    // while the other axis keeps its centred default. With r = 20 and big = 1, placement 1 runs
    // from 0 to 20 across.
    case 1:
        fHMin = 0.0, fHMax = r * big;
        break;
    case 2:
        fVMin = 0.0, fVMax = -r * small;
        break;
    case 3:
        fHMin = -r * big, fHMax = 0.0;
        break;
    case 4:
        fVMin = 0.0, fVMax = r * small;
        break;
    // Placements 5 to 7 have zero at an end of both axes and are sized by the older maximum alone;
    // the older minimum plays no part. Placement 8 goes back to the full range r.
    case 5:
        fHMin = 0.0, fHMax = M * big, fVMin = 0.0, fVMax = -M * small;
        break;
    case 6:
        fHMin = 0.0, fHMax = -M * big, fVMin = 0.0, fVMax = -M * small;
        break;
    case 7:
        fHMin = 0.0, fHMax = M * big, fVMin = 0.0, fVMax = M * small;
        break;
    case 8:
        fHMin = -r * big, fHMax = 0.0, fVMin = 0.0, fVMax = r * small;
        break;
    default:
        break;
    }
    for (auto [pEnd, fValue] :
         {std::pair{&m_fHMin, fHMin}, {&m_fHMax, fHMax}, {&m_fVMin, fVMin}, {&m_fVMax, fVMax}})
    {
        *pEnd = fValue;
        UpdateMobData();
    }
    for (GArrow& vector : m_vArrows)
    {
        vector.m_bVectorDefined = true;
        // Scaled by the same factor as the horizontal range; for a display at least as wide as it
        // is high, big is 1 and the vector's scale stays as it is.
        vector.m_fScale *= big;
    }
}

void GUIAnimatedMeter::SetObsoleteOriginPlacement()
{
    // Derives the older origin number from the window's ends. The first match wins and the
    // comparisons are exact: 0 to 20 across with -5 to 5 up gives 1. A window that fits no branch
    // leaves the number as it was.
    if (m_fHMin == m_fVMin && m_fHMax == m_fVMax)
        m_nOriginPlacement = 0;
    else if (m_fHMin == 0.0 && m_fVMin == -m_fVMax)
        m_nOriginPlacement = 1;
    else if (m_fHMin == -m_fHMax && m_fVMax == 0.0)
        m_nOriginPlacement = 2;
    else if (m_fHMin == -m_fHMax && m_fVMin == 0.0)
        m_nOriginPlacement = 4;
    else if (m_fHMax == 0.0 && m_fVMin == -m_fVMax)
        m_nOriginPlacement = 3;
    else if (m_fHMin == 0.0 && m_fVMin == 0.0)
        m_nOriginPlacement = 7;
    else if (m_fHMax == 0.0 && m_fVMax == 0.0)
        m_nOriginPlacement = 8;
    else if (m_fHMax == 0.0 && m_fHMin == 0.0)
        m_nOriginPlacement = 5;
}

// ---- Messages

int64_t GUIAnimatedMeter::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    {
        // The message carries the object itself. A null or an object that is no column is skipped,
        // though the display is still refreshed.
        const auto* pColumn = dynamic_cast<const GColumn*>(static_cast<GStdObject*>(pData));
        if (pColumn != nullptr && IsMonitoring(pColumn->GetID()))
            HandleColumnValueChange(pColumn->GetID(), CurrentValue(*pColumn));
        Refresh();
        return 0;
    }
    case GMsg::kColumnRangeChanged:
    {
        if (pData == nullptr)
            return 0;
        // This message carries a record with the column's ID instead of the object, so the column
        // is looked up, and nothing is taken if it is gone.
        const uint64_t nID = static_cast<const SColumnDataChange*>(pData)->m_nColumnID;
        if (const GColumn* pColumn = Column(nID); pColumn != nullptr && IsMonitoring(nID))
            HandleColumnValueChange(nID, CurrentValue(*pColumn));
        Refresh();
        return 0;
    }
    case GMsg::kLiveValueChanged:
    {
        const auto* pReadout = static_cast<const SChannelReadout*>(pData);
        // The readout brings its own value, so the column is not asked; a value that is not finite
        // is dropped further on.
        if (pReadout != nullptr && IsMonitoring(pReadout->m_nColumnID))
            HandleColumnValueChange(pReadout->m_nColumnID, pReadout->m_fValue);
        Refresh();
        return 0;
    }
    case GMsg::kDocumentOpened:
        // The conversion comes first because the origin number below is derived from the ends it
        // writes.
        if (m_bOlderFormat)
            UpdateFromKX33File();
        SetObsoleteOriginPlacement();
        // While the document was being read, an ID whose column had not yet been created was left
        // out of the list; now it can be found.
        UpdateColumnIDVector();
        return 0;
    case GMsg::kToAllPageObjects2:
    {
        // The data is the ID of the graph. The display follows it only while the graph is in
        // examine or interpolate mode.
        const auto* pGraph =
            pData != nullptr
                ? dynamic_cast<const GUIGraph2D*>(GetStdObjectPtr(*static_cast<const uint64_t*>(pData)))
                : nullptr;
        if (pGraph == nullptr || !(pGraph->m_bShowExamine || pGraph->m_bShowInterpolate))
            return 0;
        for (const SExaminePoint& point : pGraph->m_vExaminePoints)
        {
            // The graph's own columns take the examined coordinates directly: x for the base
            // column and y for the trace.
            if (IsMonitoring(point.m_nBaseID))
                HandleColumnValueChange(point.m_nBaseID, point.m_Point.x);
            if (IsMonitoring(point.m_nTraceID))
                HandleColumnValueChange(point.m_nTraceID, point.m_Point.y);
            GColumn* pBase = Column(point.m_nBaseID);
            if (pBase == nullptr)
                continue;
            // The row nearest to the examined x is then used for the followed columns, so that
            // those the graph does not draw move to the same moment. A negative row means none was
            // found and must not reach the cast to unsigned below.
            const int64_t nRow = pBase->GetIndexOfClosestValue(point.m_Point.x, kClosestEither);
            if (nRow < 0)
                continue;
            for (const uint64_t nID : m_vColumnIDs)
            {
                double fValue = 0.0;
                const GColumn* pColumn = Column(nID);
                if (pColumn != nullptr &&
                    pColumn->GetCellValueByValidIndex(static_cast<uint64_t>(nRow), &fValue))
                    HandleColumnValueChange(nID, fValue);
            }
        }
        Refresh();
        return 0;
    }
    case GMsg::kSetUpNewObject:
        UpdateMobData();
        return 0;
    case GMsg::kCollectionSetupChanged:
        return 0;
    case GMsg::kMoveAnimatedMeterWindow:
    {
        if (pData == nullptr)
            return 0;
        const auto* pDelta = static_cast<const double*>(pData);
        // The data is a pair of doubles, the shift across and the shift up. Both ends of an axis
        // move by the same amount, so its span is kept. Midway the ends can meet: moving 0 to 5 by
        // 5 first gives 5 to 5, for which UpdateMobData keeps the old mapping, and the next step
        // makes it 5 to 10.
        m_fHMin += pDelta[0];
        UpdateMobData();
        m_fHMax += pDelta[0];
        UpdateMobData();
        m_fVMin += pDelta[1];
        UpdateMobData();
        m_fVMax += pDelta[1];
        UpdateMobData();
        UpdateMobData();
        return 0;
    }
    case GMsg::kObjectChanged:
    case GMsg::kOptionsChanged:
    case GMsg::kAnimatedMeterChanged:
        UpdateMobData();
        Refresh();
        return 0;
    case GMsg::kObjectDestroyed:
    {
        const uint64_t nID = pData != nullptr ? *static_cast<const uint64_t*>(pData) : 0;
        // Fixed vector components hold ID 0, which IsMonitoring would match, so a 0 is turned away
        // before it can wipe a vector.
        if (nID != 0 && IsMonitoring(nID))
            HandleDeletion(nID);
        UpdateColumnIDVector();
        return 0;
    }
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

// ---- Document element

void GUIAnimatedMeter::WriteToVODEStream(std::wostream* pOut)
{
    // Brings the origin number into line with the present ends before it is written among the
    // older elements.
    SetObsoleteOriginPlacement();
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageAnimatedMeter, true);
    GUIObject::WriteToVODEStream(pOut);
    WriteFlag(pOut, kTagAnimatedMeterShowNames, m_bShowNames);
    WriteFlag(pOut, kTagAnimatedMeterShowXYValues, m_bShowXYValues);
    WriteFlag(pOut, kTagAnimatedMeterShowComponents, m_bShowComponents);
    WriteFlag(pOut, kTagAnimatedMeterSymmetricSpace, m_bSymmetricSpace);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterVMin, m_fVMin);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterVMax, m_fVMax);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterHMin, m_fHMin);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterHMax, m_fHMax);
    WriteFlag(pOut, kTagAnimatedMeterShowFootprints, m_bShowFootprints);
    // The older set, for older readers.
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterMax, m_fHMax);
    // The older pair carries the horizontal ends only. On reading, they are used just when no
    // newer window tag has cleared m_bOlderFormat.
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterMin, m_fHMin);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterOrigin, m_nOriginPlacement);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterFootprintInterval, m_nFootprintInterval);
    WriteFlag(pOut, kTagAnimatedMeterTrace, m_bTrace);
    WriteFlag(pOut, kTagAnimatedMeterShowAxes, m_bShowAxes);
    m_Point.WriteToVODEStream(pOut);
    // Written in list order, which reading restores by appending, so each vector returns to the
    // same slot in the options.
    for (const GArrow& vector : m_vArrows)
        vector.WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagAnimatedMeterLinkedMovieID, m_nLinkedMovieID);
    GFileIO::WriteEndTag(pOut, kTagPageAnimatedMeter, true);
}

bool GUIAnimatedMeter::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    auto real = [&] { return GTextUtils::CPPStringToReal(reader.GetTagContent(eTag)); };
    // A newer window tag proves that the document is not in the older format. The ends arrive one
    // at a time, so the mapping may be mixed in between and is right after the last one.
    auto windowEnd = [&](double* pEnd)
    {
        *pEnd = real();
        m_bOlderFormat = false;
        UpdateMobData();
        return true;
    };
    switch (eTag)
    {
    case kTagAnimatedMeterMin:
        // The older range is only stored here; it becomes a window when the document is open and
        // the flag still stands.
        m_fOlderMin = real();
        return true;
    case kTagAnimatedMeterMax:
        m_fOlderMax = real();
        return true;
    case kTagAnimatedMeterOrigin:
        m_nOriginPlacement = static_cast<int>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagAnimatedMeterShowNames:
        m_bShowNames = ReadFlag(reader, eTag);
        return true;
    case kTagAnimatedMeterShowComponents:
        m_bShowComponents = ReadFlag(reader, eTag);
        return true;
    case kTagAnimatedMeterShowXYValues:
        m_bShowXYValues = ReadFlag(reader, eTag);
        return true;
    case kTagAnimatedMeterShowFootprints:
        m_bShowFootprints = ReadFlag(reader, eTag);
        return true;
    case kTagAnimatedMeterTrace:
        m_bTrace = ReadFlag(reader, eTag);
        return true;
    case kTagAnimatedMeterShowAxes:
        m_bShowAxes = ReadFlag(reader, eTag);
        return true;
    case kTagAnimatedMeterSymmetricSpace:
        // WriteToVODEStream puts this flag ahead of the ends, so the recalculation after each end
        // already takes it into account.
        m_bSymmetricSpace = ReadFlag(reader, eTag);
        m_bOlderFormat = false;
        return true;
    case kTagAnimatedMeterPoint:
        m_Point.ReadFromFile(&reader);
        UpdateColumnIDVector();
        return true;
    case kTagAnimatedMeterArrow:
    {
        GArrow vector;
        vector.ReadFromFile(&reader);
        // The presence of the element is what marks the vector as defined; without this the
        // options would drop it when they are next applied.
        vector.m_bVectorDefined = true;
        m_vArrows.push_back(vector);
        UpdateColumnIDVector();
        return true;
    }
    case kTagAnimatedMeterLinkedMovieID:
        // Just the ID is restored here; the movie is looked up by it when the link is freed.
        m_nLinkedMovieID = GTextUtils::CPPStringToUnsignedLong(reader.GetTagContent(eTag));
        return true;
    case kTagAnimatedMeterFootprintInterval:
        m_nFootprintInterval = static_cast<int>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagAnimatedMeterVMin:
        return windowEnd(&m_fVMin);
    case kTagAnimatedMeterVMax:
        return windowEnd(&m_fVMax);
    case kTagAnimatedMeterHMin:
        return windowEnd(&m_fHMin);
    case kTagAnimatedMeterHMax:
        return windowEnd(&m_fHMax);
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
