/*
 * Saves a video analysis as a run of tagged elements and takes it back one element at a time.
 * WriteToVODEStream writes in a fixed order, while ProcessTag handles a single tag for each call
 * and keeps its progress in the members and in a flag on the owner. The point series are written
 * twice, as a full list and as an older set of three elements. On reading, the full list wins:
 * once it has been met, the older elements are ignored.
 */
#include "Video/GVideoAnalysis.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "FileFormat/GFileIO.h"
#include "Video/GUIQuickTime.h"
#include "Video/VAPointSeriesLinkage.h"

#include <sstream>

// The elements go straight into the owner's element, after its own two. Lists are numbers each followed
// (or, in the series list, preceded) by the space text; readers split at white space, so a damaged list
// gives what could be read before the damage.
namespace
{
cppstring Space()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
}

// The stream's own formatting is used, so the precision set on pOut decides how many digits of a
// double reach the file.
template <typename T> void Value(std::wostream* pOut, ETagType eTag, const T& value)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << value;
    GFileIO::WriteEndTag(pOut, eTag, false);
}

void Text(std::wostream* pOut, ETagType eTag, const cppstring& sValue)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    GFileIO::WriteTextValue(pOut, sValue);
    GFileIO::WriteEndTag(pOut, eTag, false);
}

// The point (1.5, 2) becomes "1.5 2" with a space text after each number, which ReadPair splits
// again.
void Pair(std::wostream* pOut, ETagType eTag, const SRealPoint& point)
{
    GFileIO::WriteStartTag(pOut, eTag, false);
    *pOut << point.x << Space() << point.y << Space();
    GFileIO::WriteEndTag(pOut, eTag, false);
}

// Only 1 counts as true when ReadBool takes the value back; 0, 2 or text that is no number all
// read as false.
void Bool(std::wostream* pOut, ETagType eTag, bool b)
{
    Value(pOut, eTag, b ? 1 : 0);
}

// A pair that is no number leaves the point as it was.
void ReadPair(const cppstring& sText, SRealPoint* pPoint)
{
    std::wistringstream in(sText);
    // Both numbers go into locals first, so a text with a single number, such as "12", changes
    // neither coordinate.
    double x = 0;
    double y = 0;
    if (in >> x >> y)
        *pPoint = SRealPoint{x, y};
}

bool ReadBool(const cppstring& sText)
{
    return GTextUtils::CPPStringToLong(sText) == 1;
}
} // namespace

// The full series list must go out ahead of the older form. In the other order a file with two
// series would first build two from the older elements, and the full list would then append its
// own two, giving four.
void GVideoAnalysis::WriteToVODEStream(std::wostream* pOut)
{
    Pair(pOut, kTagVAMovieStartScalePoint, m_ScaleStart);
    Pair(pOut, kTagVAMovieEndScalePoint, m_ScaleEnd);
    Value(pOut, kTagVAMovieActualDistance, m_fActualDistance);
    Value(pOut, kTagVAMoviePixelDistance, m_fPixelDistance);
    Pair(pOut, kTagVAMovieOrigin, m_Origin);
    {
        // The count comes first, then six numbers for each series. One standard series with data
        // set 3, base column 4, X 5, Y 6 and extra column 0 gives 1 3 4 5 6 0 1.
        std::wostringstream list;
        list << m_vPointSeries.size();
        for (const VAPointSeries& s : m_vPointSeries)
        {
            // This order is the one ProcessTag extracts in, so a change here needs the same change
            // there.
            for (uint64_t n : {s.m_nDataSetID, s.m_nBaseColumnID, s.m_nXColumnID, s.m_nYColumnID, s.m_nExtraColumnID})
                list << Space() << n;
            list << Space() << (s.m_bStandard ? 1 : 0);
        }
        Text(pOut, kTagVAMovieDataSetInfo, cppstring(list.str()));
    }
    // The older form, for readers that know no series list.
    Value(pOut, kTagVAMovieDataSetID, m_vPointSeries.empty() ? 0 : m_vPointSeries.front().m_nDataSetID);
    // Only the first series' data set and base column fit the older form. An empty list writes 0.
    Value(pOut, kTagVAMovieBaseColumnID, m_vPointSeries.empty() ? 0 : m_vPointSeries.front().m_nBaseColumnID);
    {
        // Just the X and Y columns are kept for each series here, so two series give a text such
        // as 2 5 6 7 8. The extra column and the standard flag have no place in this form.
        std::wostringstream pairs;
        pairs << m_vPointSeries.size();
        for (const VAPointSeries& s : m_vPointSeries)
            pairs << Space() << s.m_nXColumnID << Space() << s.m_nYColumnID;
        Text(pOut, kTagVAMovieIDXYPairs, cppstring(pairs.str()));
    }
    // Written as a signed 32-bit number, so the ID survives the round trip up to 4294967295, which
    // goes out as -1.
    Value(pOut, kTagVAMovieGraphID, static_cast<int32_t>(m_nGraphID));
    // Mode and state are stored as plain numbers. Renumbering either enumeration would change what
    // existing files mean.
    Value(pOut, kTagVAMovieMode, static_cast<int32_t>(m_eMode));
    Value(pOut, kTagVAMovieState, static_cast<int32_t>(m_AnalysisState.m_eCurrentState));
    Bool(pOut, kTagVAMovieToggleTrails, m_bShowTrails);
    Bool(pOut, kTagVAMovieShowAxis, m_bShowAxes);
    Bool(pOut, kTagVAMovieShowScale, m_bShowScale);
    Text(pOut, kTagVAMovieScaleUnits, m_sScaleUnits);
    Bool(pOut, kTagVAMovieSynchWithMovieOffset, m_bSynchWithMovieOffset);
    Value(pOut, kTagVAMovieOffsetTime, m_fOffsetTime);
    Bool(pOut, kTagVAMovieMultiplePointsPerFrame, m_bMultiplePointsPerFrame);
    Value(pOut, kTagVAMovieRotationAngle, m_fRotationAngle);
    Text(pOut, kTagVAMovieRotationAngleParamterName, m_sRotationParameterName);
    // Each linkage gets an element of its own, in list order, and ProcessTag appends one for each,
    // so the order survives.
    for (VAPointSeriesLinkage* pLinkage : m_vLinkages)
    {
        GFileIO::WriteStartTag(pOut, kTagVALinkage, true);
        pLinkage->WriteToVODEStream(pOut);
        GFileIO::WriteEndTag(pOut, kTagVALinkage, true);
    }
    Bool(pOut, kTagVAFirstPointDefinesTimeZero, m_bFirstPointDefinesTimeZero);
    Value(pOut, kTagVAFirstPointOffsetSeconds, m_fFirstPointOffset);
}

// Returns true for a tag that belongs to the analysis, even where its content was damaged or
// ignored, and false for one it does not know.
bool GVideoAnalysis::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Taken before the switch, so the list's own case does not see the flag it is about to set;
    // the flag matters for the tags that follow.
    const bool bListSeen = m_pOwner != nullptr && m_pOwner->m_bReadVADataSetInfo;
    switch (eTag)
    {
    case kTagVAMovieStartScalePoint:
        ReadPair(reader.GetTagContent(eTag), &m_ScaleStart);
        // The drag copy follows the stored end, as it also does when the scale is set or moved to
        // a new rectangle.
        m_ScaleDragStart = m_ScaleStart;
        return true;
    case kTagVAMovieEndScalePoint:
        ReadPair(reader.GetTagContent(eTag), &m_ScaleEnd);
        m_ScaleDragEnd = m_ScaleEnd;
        return true;
    case kTagVAMovieActualDistance:
        m_fActualDistance = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagVAMoviePixelDistance:
        // Taken as stored, not worked out from the two scale points, so the scale elements do not
        // depend on each other's order.
        m_fPixelDistance = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieOrigin:
        ReadPair(reader.GetTagContent(eTag), &m_Origin);
        return true;
    case kTagVAMovieDataSetInfo:
    {
        // Set before any number is read, so even an empty or damaged list shuts out the older
        // form.
        if (m_pOwner != nullptr)
            m_pOwner->m_bReadVADataSetInfo = true;
        std::wistringstream in(reader.GetTagContent(eTag));
        long nCount = 0;
        in >> nCount;
        // A count larger than the list ends where the numbers end.
        for (long i = 0; i < nCount; ++i)
        {
            // A fresh series for each turn means a partly read one is dropped. A count of 2
            // followed by nine numbers gives one series, since the second has only three of its
            // six.
            VAPointSeries s;
            int nStandard = 0;
            if (!(in >> s.m_nDataSetID >> s.m_nBaseColumnID >> s.m_nXColumnID >> s.m_nYColumnID >> s.m_nExtraColumnID >>
                  nStandard))
                break;
            s.m_bStandard = nStandard == 1;
            m_vPointSeries.push_back(s);
        }
        return true;
    }
    case kTagVAMovieDataSetID:
    {
        // The content is fetched before the test, so the reader is used in the same way whether
        // the value is kept or ignored.
        const cppstring sContent = reader.GetTagContent(eTag);
        if (!bListSeen && m_vPointSeries.empty())
        {
            // This creates the one series that the base column and pairs elements then fill in, so
            // it has to come before both of them.
            VAPointSeries s;
            std::wistringstream in(sContent);
            in >> s.m_nDataSetID;
            m_vPointSeries.push_back(s);
        }
        return true;
    }
    case kTagVAMovieBaseColumnID:
    {
        const cppstring sContent = reader.GetTagContent(eTag);
        // Exactly one series means that the pairs have not added more yet. The base column must
        // therefore be read before the pairs, which copy it to the series they add.
        if (!bListSeen && m_vPointSeries.size() == 1)
        {
            std::wistringstream in(sContent);
            uint64_t n = 0;
            if (in >> n)
                m_vPointSeries.front().m_nBaseColumnID = n;
        }
        return true;
    }
    case kTagVAMovieIDXYPairs:
    {
        const cppstring sContent = reader.GetTagContent(eTag);
        if (bListSeen || m_vPointSeries.empty())
            return true;
        std::wistringstream in(sContent);
        long nCount = 0;
        in >> nCount;
        // The first pair completes the existing series and each later pair adds one. With data set
        // 3, base column 4 and the text 2 5 6 7 8, the result is the series 3, 4, 5, 6 and the
        // series 3, 4, 7, 8.
        for (long i = 0; i < nCount; ++i)
        {
            uint64_t nX = 0;
            uint64_t nY = 0;
            if (!(in >> nX >> nY))
                break;
            if (i == 0)
            {
                m_vPointSeries.front().m_nXColumnID = nX;
                m_vPointSeries.front().m_nYColumnID = nY;
                continue;
            }
            VAPointSeries s;
            // Data set and base column are shared by all series in this form; what it does not
            // carry keeps the defaults of VAPointSeries.
            s.m_nDataSetID = m_vPointSeries.front().m_nDataSetID;
            s.m_nBaseColumnID = m_vPointSeries.front().m_nBaseColumnID;
            s.m_nXColumnID = nX;
            s.m_nYColumnID = nY;
            m_vPointSeries.push_back(s);
        }
        return true;
    }
    case kTagVAMovieGraphID:
        // The step through 32 unsigned bits undoes the sign: -1 becomes 4294967295 again and not a
        // 64-bit value with all bits set.
        m_nGraphID = static_cast<uint64_t>(static_cast<uint32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    case kTagVAMovieMode:
        // The mode goes through SetVAMode, as a menu choice does, whereas the state below is put
        // straight into its field.
        SetVAMode(static_cast<EVAMode>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    case kTagVAMovieState:
        m_AnalysisState.m_eCurrentState =
            static_cast<EVideoAnalysisState>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagVAMovieToggleTrails:
        m_bShowTrails = ReadBool(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieShowAxis:
        m_bShowAxes = ReadBool(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieShowScale:
        m_bShowScale = ReadBool(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieScaleUnits:
        m_sScaleUnits = reader.GetTagContent(eTag);
        return true;
    case kTagVAMovieSynchWithMovieOffset:
        m_bSynchWithMovieOffset = ReadBool(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieOffsetTime:
        m_fOffsetTime = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieMultiplePointsPerFrame:
        m_bMultiplePointsPerFrame = ReadBool(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieRotationAngle:
        m_fRotationAngle = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagVAMovieRotationAngleParamterName:
        m_sRotationParameterName = reader.GetTagContent(eTag);
        return true;
    case kTagVALinkage:
    {
        // The linkage joins the list only after it has read itself. The list holds raw pointers,
        // and EditCenterOfMassLinkage deletes them, so each must come from new.
        auto* pLinkage = new VAPointSeriesLinkage(this);
        pLinkage->ReadFromFile(reader);
        m_vLinkages.push_back(pLinkage);
        return true;
    }
    case kTagVAFirstPointDefinesTimeZero:
        m_bFirstPointDefinesTimeZero = ReadBool(reader.GetTagContent(eTag));
        return true;
    case kTagVAFirstPointOffsetSeconds:
        m_fFirstPointOffset = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    default:
        // The reader has not been touched at this point, so the content is still there for the
        // caller.
        return false;
    }
}
