/*
 * Works out a real length from two stored image fractions and shows it as one line of text in a
 * box tied to its movie. GetPoint turns a fraction into movie coordinates, ComputeDistance scales
 * the gap by the video analysis, and DistanceLine formats the result or returns an empty string.
 * RebuildContent stores that line for XDrawContent, while XComputeNewExtents measures a freshly
 * made one. XDrawSubordinateData draws the segment itself and a leader to the box. The fractions
 * and the precision settings go to the document and come back through ProcessTag.
 */
#include "GraphHelpers/GUIHelperPhotoDistance.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "GraphHelpers/GHelperMessages.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// The helper paddings are held in 1/72 units, so they need this conversion before they are added
// to logical coordinates.
double Padding(const GXPaddingValue& value)
{
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}

// Reports a bad index and also returns the verdict, so callers can fall back instead of reaching
// outside the two-element m_Ratios. With index 2, GetRatio gives (0, 0) and SetRatio changes
// nothing.
bool IndexOK(int nIndex, const char* pFunction)
{
    const bool bOK = nIndex == 0 || nIndex == 1;
    GUtils::AssertPreamble(bOK, "Source/GUIHelperPhotoDistance", pFunction, __LINE__, L"");
    return bOK;
}

cppstring RatioText(const SRealPoint& p)
{
    std::wostringstream text;
    // The classic locale keeps the decimal mark a period whatever the user's locale is; ProcessTag
    // reads with the same locale, so the two must change together.
    text.imbue(std::locale::classic());
    // Seventeen significant digits are enough for a double to come back from text exactly, so
    // saving and reopening does not shift the ends.
    text.precision(17);
    text << p.x << L' ' << p.y;
    return text.str();
}
} // namespace

GUIHelperPhotoDistance::GUIHelperPhotoDistance(GStdObject* pParent)
    : GUIHelper(kStdObjectTypePageHelperPhotoDistance, pParent)
{
    SetSGUIHelperPhotoDistanceDlgOptions(GetDefaultSGUIHelperPhotoDistanceDlgOptions());
}

GUIHelperPhotoDistance::~GUIHelperPhotoDistance()
{
    Deactivate(true);
}

GUIQuickTime* GUIHelperPhotoDistance::GetMovie()
{
    // Gives null when the parent is of another type, which is why the callers test the result
    // before using it.
    return dynamic_cast<GUIQuickTime*>(GetSubordinateToPtr());
}

// ---- Options

SGUIHelperPhotoDistanceDlgOptions GUIHelperPhotoDistance::GetDefaultSGUIHelperPhotoDistanceDlgOptions()
{
    SGUIHelperPhotoDistanceDlgOptions options;
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    options.m_Appearance.m_sFontName = spec.m_sFontName;
    options.m_Appearance.m_nFontSize = GetHelperFontSize(spec.m_nFontSize);
    options.m_Appearance.m_TextColor = GXColor::GetStandardColor(EColor(46));
    options.m_nPrecision = 4;
    options.m_bDecimalPlaces = false;
    return options;
}

SGUIHelperPhotoDistanceDlgOptions GUIHelperPhotoDistance::GetSGUIHelperPhotoDistanceDlgOptions() const
{
    SGUIHelperPhotoDistanceDlgOptions options;
    options.m_Appearance = CurrentAppearance();
    options.m_nPrecision = m_nPrecision;
    options.m_bDecimalPlaces = m_bPrecisionDecimal;
    return options;
}

void GUIHelperPhotoDistance::SetSGUIHelperPhotoDistanceDlgOptions(const SGUIHelperPhotoDistanceDlgOptions& o)
{
    BeginSettingOptions();
    ApplyAppearance(o.m_Appearance);
    // A value whose Known flag is off leaves the helper's own setting as it was.
    if (o.m_bPrecisionKnown)
        m_nPrecision = o.m_nPrecision;
    if (o.m_bDecimalPlacesKnown)
        m_bPrecisionDecimal = o.m_bDecimalPlaces;
    // GetSGUIHelperPhotoDistanceDlgOptions builds its answer from the live members and not from
    // this copy, so a setting skipped above still reads back with its real value.
    m_PhotoDistanceOptions = o;
    EndSettingOptions();
}

// Takes over appearance and precision settings through the options; the two ends are not among
// them, so this helper keeps its own m_Ratios.
void GUIHelperPhotoDistance::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelperPhotoDistance*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIHelperPhotoDistance", "CopyFromMostRecentlyCreated",
                           __LINE__, L"");
    if (pOther != nullptr)
        SetSGUIHelperPhotoDistanceDlgOptions(pOther->GetSGUIHelperPhotoDistanceDlgOptions());
}

cppstring GUIHelperPhotoDistance::GetContextualMenuString()
{
    return Text(L"IDSX_RMB_HELPER_PHOTODISTANCE");
}

// ---- Ends and distance

SRealPoint GUIHelperPhotoDistance::GetRatio(int nIndex) const
{
    return IndexOK(nIndex, "GetRatio") ? m_Ratios[nIndex] : SRealPoint{0, 0};
}

void GUIHelperPhotoDistance::SetRatio(int nIndex, const SRealPoint& point)
{
    if (IndexOK(nIndex, "SetRatio"))
        m_Ratios[nIndex] = point;
}

SRealPoint GUIHelperPhotoDistance::GetPoint(int nIndex)
{
    if (!IndexOK(nIndex, "GetPoint"))
        return SRealPoint{0, 0};
    const GUIQuickTime* pMovie = GetMovie();
    if (pMovie == nullptr)
        return SRealPoint{0, 0};
    // The fraction is applied to the current image rectangle: with left 10, width 200 and a ratio
    // of 0.25, x becomes 60. Nothing is clamped, so a fraction above 1 or below 0 lands outside
    // the image.
    const GRealRect r = pMovie->GetMovieRect();
    return SRealPoint{r.left + r.Width() * m_Ratios[nIndex].x, r.top + r.Height() * m_Ratios[nIndex].y};
}

const GVideoAnalysis* GUIHelperPhotoDistance::GetVideoAnalysis()
{
    const GUIQuickTime* pMovie = GetMovie();
    return pMovie != nullptr && pMovie->HasVideoAnalysis() ? pMovie->GetVideoAnalysis() : nullptr;
}

double GUIHelperPhotoDistance::ComputeDistance()
{
    const GVideoAnalysis* pAnalysis = GetVideoAnalysis();
    if (pAnalysis == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    // Two points 50 apart, with a scale that says 100 pixels are 2 units, give 50 / 100 * 2 = 1
    // unit. The scale's pixel distance has to be in the same coordinates as GetPoint for this to
    // hold. A zero pixel distance yields a value that is not finite, which DistanceLine turns into
    // an empty line.
    return GUtils::ComputeDistanceBetween(GetPoint(0), GetPoint(1)) / pAnalysis->m_fPixelDistance *
           pAnalysis->m_fActualDistance;
}

cppstring GUIHelperPhotoDistance::DistanceLine()
{
    const GVideoAnalysis* pAnalysis = GetVideoAnalysis();
    // The comparison is exact: ends with identical fractions mean there is no segment to report.
    const bool bApart = m_Ratios[0].x != m_Ratios[1].x || m_Ratios[0].y != m_Ratios[1].y;
    const double fDistance = ComputeDistance();
    if (pAnalysis == nullptr || !bApart || !std::isfinite(fDistance))
        return cppstring();
    // The number goes into the localized pattern first and the units second, so text inside a unit
    // name is not searched for the number's placeholder.
    const cppstring s = GTextUtils::StringReplace(Text(L"IDSX_PHOTODISTANCE_DISPLAY"),
                                                  Text(L"IDSX_PHOTODISTANCE_DISPLAY_NUM_SUB"),
                                                  GTextUtils::RealToCPPString(fDistance, m_nPrecision, m_bPrecisionDecimal));
    return GTextUtils::StringReplace(s, Text(L"IDSX_PHOTODISTANCE_DISPLAY_UNITS_SUB"),
                                     pAnalysis->m_sScaleUnits);
}

void GUIHelperPhotoDistance::RebuildContent(bool /*bFlag*/)
{
    // While printing, the strings of the last rebuild stay in place.
    if (GApplicationServices::Get().IsPrinting())
        return;
    m_vDisplayStrings.clear();
    const cppstring sLine = DistanceLine();
    if (!sLine.empty())
        m_vDisplayStrings.push_back(sLine);
}

// ---- Box

GXPageElement::Size GUIHelperPhotoDistance::XComputeNewExtents(GXDrawingContext* pContext)
{
    // XDrawContent opens with the same guard before it copies m_fontSpec, so text is measured and
    // drawn under the same font setup.
    const StHelperFontSize size(this);
    const cppstring sLine = DistanceLine();
    if (sLine.empty())
        return {Padding(kfHelperTextLeftIndent), 0.0};
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    const SRealPoint e = pen.OSGetDrawAtPointExtent(sLine);
    return {Padding(kfHelperTextLeftIndent) + e.x, e.y};
}

void GUIHelperPhotoDistance::ResizeElementAreas(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    // The text must be current before the base class lays out the areas, or the box would be
    // arranged around the previous line.
    RebuildContent(false);
    GUIHelper::ResizeElementAreas(pContext);
}

void GUIHelperPhotoDistance::SetInitialBounds()
{
    // The base class places the box first; the position chosen below then replaces that one.
    GUIHelper::SetInitialBounds();
    GUIQuickTime* pMovie = GetMovie();
    if (pMovie == nullptr)
    {
        SetXBounds(GRealRect(0, 0, 0, 0));
        return;
    }
    // Box bounds are page coordinates, while GetPoint answers in the movie's own, hence the
    // conversion.
    const SRealPoint a = pMovie->XConvertObjectToPagePoint(GetPoint(0));
    const SRealPoint b = pMovie->XConvertObjectToPagePoint(GetPoint(1));
    // The box starts at the middle of the segment, moved 0.1 right and 0.1 up, as y grows
    // downward. Ends at page points (2, 3) and (4, 3) give (3.1, 2.9). The rectangle has no width
    // or height and just fixes the position.
    const SRealPoint m{(a.x + b.x) / 2 + 0.1, (a.y + b.y) / 2 - 0.1};
    SetXBounds(GRealRect(m.x, m.y, m.x, m.y));
}

void GUIHelperPhotoDistance::XDrawContent(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, false);
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    // A minimized box shows at most its first line; taking the minimum with the size keeps an
    // empty list from being read.
    const std::size_t n = IsMinimized() ? std::min<std::size_t>(1, m_vDisplayStrings.size()) : m_vDisplayStrings.size();
    double y = interior.top + CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation);
    for (std::size_t i = 0; i < n; ++i)
    {
        pen.OSDrawAtPoint(m_vDisplayStrings[i], SRealPoint{interior.left + Padding(kfHelperTextLeftIndent), y}, interior);
        y += pen.OSGetDrawAtPointExtent(m_vDisplayStrings[i]).y;
    }
}

void GUIHelperPhotoDistance::XDrawSubordinateData(GXDrawingContext* pContext)
{
    GUIQuickTime* pMovie = GetMovie();
    if (pMovie == nullptr)
    {
        GUtils::Trace(L"*** A photo distance without its picture.", __FILE__, __func__, __LINE__);
        return;
    }
    // Ends that coincide have no segment, so neither the line nor the leader is drawn, in step
    // with the empty text from DistanceLine.
    if (!IsVisible() || (m_Ratios[0].x == m_Ratios[1].x && m_Ratios[0].y == m_Ratios[1].y))
        return;
    const SColor black{0, 0, 0, 0xFFFF, EColor(0)};
    GXStPen pen(pContext, m_fontSpec.m_Color, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    const SRealPoint a = GetPoint(0);
    const SRealPoint b = GetPoint(1);
    pen.OSMoveTo(a);
    pen.OSLineTo(b);
    // The leader runs from the middle of the segment to the centre of the box. The box centre is a
    // page point and has to be converted, because this drawing takes place in the movie's
    // coordinates.
    pen.OSMoveTo(SRealPoint{(a.x + b.x) / 2, (a.y + b.y) / 2});
    pen.OSLineTo(pMovie->XConvertPageToObjectPoint(GetXBounds().Center()));
}

// ---- Messages and document

int64_t GUIHelperPhotoDistance::Message(GMsg::EMessage eMessage, void* pData)
{
    // The refresh the movie sends its photo distances; a number outside the shared table.
    if (eMessage == GHelperMsg::kRefreshPhotoDistance)
    {
        Refresh();
        return 0;
    }
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        // The cast is unchecked, so the sender of this message has to pass a std::wostream.
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        return GUIHelper::Message(eMessage, pData);
    }
}

void GUIHelperPhotoDistance::DebugTrace()
{
    GUIHelper::DebugTrace();
}

void GUIHelperPhotoDistance::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageHelperPhotoDistance, true);
    // The general object elements are nested inside this helper's tag, ahead of its own values.
    GUIObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagPageHelperPhotoDistanceRatio0, RatioText(m_Ratios[0]));
    GFileIO::WriteValueElement(pOut, kTagPageHelperPhotoDistanceRatio1, RatioText(m_Ratios[1]));
    GFileIO::WriteValueElement(pOut, kTagPageHelperPhotoDistancePrecisionDecimal, int(m_bPrecisionDecimal));
    GFileIO::WriteValueElement(pOut, kTagPageHelperPhotoDistancePrecision, m_nPrecision);
    GFileIO::WriteEndTag(pOut, kTagPageHelperPhotoDistance, true);
}

bool GUIHelperPhotoDistance::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagPageHelperPhotoDistanceRatio0:
    case kTagPageHelperPhotoDistanceRatio1:
    {
        // Each end is stored as "x y", so "0.25 0.5" reads as (0.25, 0.5) and "0.25" alone as
        // (0.25, 0).
        std::wistringstream in(reader.GetTagContent(eTag));
        in.imbue(std::locale::classic());
        double x = 0.0;
        double y = 0.0;
        // A missing number reads as 0.
        if (!(in >> x))
            x = 0.0;
        // If x could not be read, the stream stays in its failed state and this read fails too, so
        // "abc 0.5" gives (0, 0).
        if (!(in >> y))
            y = 0.0;
        SetRatio(eTag == kTagPageHelperPhotoDistanceRatio0 ? 0 : 1, SRealPoint{x, y});
        return true;
    }
    case kTagPageHelperPhotoDistancePrecisionDecimal:
        // The flag is written as 0 or 1; a number other than 1 reads as false.
        m_bPrecisionDecimal = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagPageHelperPhotoDistancePrecision:
        m_nPrecision = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
