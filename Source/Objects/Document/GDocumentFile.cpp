/*
 * Saves a document as a run of tagged elements and rebuilds it from them. Writing puts out the
 * document's own settings first, then lets the pages, the data world, the source server and the
 * MBL brain write themselves to the same stream. Reading handles one tag at a time, so whatever
 * spans several tags is kept between calls in document members or in one shared pending math
 * constant. The order of elements therefore matters: the creator application comes before data
 * sets, the screen resolution before the replay window's place, a curve fit before its
 * description, and a constant's other fields before its name.
 */
#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXLocalizableSensorStrings.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GMathEngine.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace
{

// The constant a math-constant group fills; it lives for the run, its fields carried from one group to
// the next.
SMathConstant& PendingMathConstant()
{
    // Built on the first call and shared by all documents, not kept per document, so values left
    // by one read are still here at the next unless they are reset.
    static SMathConstant pending;
    return pending;
}

void WriteFlag(std::wostream* pOut, ETagType eTag, bool bValue)
{
    GFileIO::WriteValueElement(pOut, eTag, bValue ? 1 : 0);
}

int64_t ReadInteger(GFileIO& reader, ETagType eTag)
{
    return GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
}

// Only the number 1 counts as true; 0, 2 and -1 all read as false. This matches WriteFlag, which
// puts out 1 or 0.
bool ReadFlag(GFileIO& reader, ETagType eTag)
{
    return ReadInteger(reader, eTag) == 1;
}

// Goes to the nearest limit instead of wrapping: 3000000000 becomes 2147483647, where a plain cast
// would give a negative number.
int32_t ClampToInt32(int64_t nValue)
{
    return static_cast<int32_t>(std::clamp<int64_t>(nValue, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The edge scaled from the saved screen to the present one, in 64 bits so that no saved value overflows.
int64_t ScaleEdge(int64_t nEdge, int64_t nCurrent, int64_t nSaved)
{
    // The largest edge whose product with nCurrent still fits in 64 bits. The lower bound of 1
    // keeps the division defined when nCurrent is 0.
    const int64_t nLimit = std::numeric_limits<int64_t>::max() / std::max<int64_t>(1, std::abs(nCurrent));
    nEdge = std::clamp<int64_t>(nEdge, -nLimit, nLimit);
    // Multiplies before dividing, since nCurrent / nSaved alone would lose its fraction: 200 *
    // 1920 / 1280 gives 300, while 1920 / 1280 is 1 in integers. The caller must make sure that
    // nSaved is not 0.
    return nEdge * nCurrent / nSaved;
}

// Keeps a span of the size on the range when it fits, else at the range's start.
int64_t KeepOn(int64_t nStart, int64_t nSize, int64_t nLow, int64_t nHigh)
{
    // On a range of 0 to 1920 a span of 400 starting at 1700 moves to 1520, and one starting at
    // -50 moves to 0. A span of 2500 gives -580 from the inner min, and the outer max brings it
    // back to 0, so the low end wins when the span does not fit.
    return std::max(nLow, std::min(nStart, nHigh - nSize));
}
} // namespace

void GDocument::ResetPendingMathConstant()
{
    PendingMathConstant() = SMathConstant();
}

// ---- Writing

void GDocument::WriteToVODEStream(std::wostream* pOut)
{
    // With no stream or with the write flag off nothing goes out, not even the start tag.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GApplicationBrain* pBrain = GetAppBrain();
    GFileIO::WriteStartTag(pOut, kTagDocument, true);
    // The same element is written again just before the end tag. ProcessTag flips m_bFileCoherent
    // at each one, so a complete document leaves the flag as it was and one cut off in between
    // leaves it flipped.
    GFileIO::WriteValueElement(pOut, kTagFileCoherence, 1);
    GFileIO::WriteValueElement(pOut, kTagVersion,
                               pBrain != nullptr && pBrain->m_pPreferences != nullptr
                                   ? pBrain->m_pPreferences->m_sVersion
                                   : cppstring());
    if (!m_sRequiredVersion.empty())
        GFileIO::WriteValueElement(pOut, kTagRequiredVersion, m_sRequiredVersion);
    // When read back, this value goes to the reader's OSEnableCharacterEncoding, so it has to
    // stand ahead of the file name and the other free text.
    GFileIO::WriteValueElement(pOut, kTagcharset,
                               QBXResourceStrings::StringValueForKey(L"IDSX_UNICODE_FILE_ENCODING"));
    GFileIO::WriteValueElement(pOut, kTagApplicationBuildDateTime, GTimeUtils::GetBuildDateTimeText());
    GFileIO::WriteValueElement(pOut, kTagFileName, m_sFileName);
    GFileIO::WriteValueElement(pOut, kTagFileIDString, m_sFileIDString);
    GFileIO::WriteValueElement(pOut, kTagCreatorOS, 1);
    // Has to come before the data world: when a data set is read, the application stored from this
    // element decides whether the set may be dropped.
    GFileIO::WriteValueElement(
        pOut, kTagCreatorApp,
        static_cast<int32_t>(pBrain != nullptr ? pBrain->GetAppType() : kAppTypeTallyscope));
    GFileIO::WriteValueElement(pOut, kTagAbsoluteVersion, m_sAbsoluteVersion);
    WriteFlag(pOut, kTagRadians, GMathEngine::kbRadians);
    GFileIO::WriteValueElement(pOut, kTagNumDerivativePoints, m_nNumDerivativePoints);
    GFileIO::WriteValueElement(pOut, kTagNumSmoothingPoints, m_nNumSmoothingPoints);
    WriteFlag(pOut, kTagShowZeroOnToolbar, m_bShowZeroOnToolbar);
    WriteFlag(pOut, kTagShowDataMarkOnToolbar, m_bShowDataMarkOnToolbar);
    WriteFlag(pOut, kTagShowGraphMatchOnToolbar, m_bShowGraphMatchOnToolbar);
    WriteFlag(pOut, kTagGraphMatchUseConstant, m_bGraphMatchUseConstant);
    WriteFlag(pOut, kTagGraphMatchUseLinear, m_bGraphMatchUseLinear);
    WriteFlag(pOut, kTagGraphMatchUseQuadratic, m_bGraphMatchUseQuadratic);
    GFileIO::WriteValueElement(pOut, kTagGraphMatchNumSections, m_nGraphMatchNumSections);
    WriteFlag(pOut, kTagStationery, m_bStationery);
    GFileIO::WriteValueElement(pOut, kTagCreationDateTime, m_sCreationDateTime);
    // Taken from the clock at the moment of writing, not from a member, so two saves of an
    // unchanged document differ here.
    GFileIO::WriteValueElement(pOut, kTagModifiedDateTime, GTimeUtils::OSGetCurrentStdDateTimeText());

    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    const GPage* pPage = GetCurrentPage();
    // With no current page the element is still written, as four zeros.
    const GRealRect bounds = pPage != nullptr ? pPage->GetXBounds() : GRealRect(0, 0, 0, 0);
    std::wostringstream pageBounds;
    // A new stream starts with the global locale and a precision of 6. Under those, 1234.5678
    // would go out as 1234.57, and a grouping locale could put a separator into 1234. Taking both
    // settings from pOut keeps these numbers in the same format as the rest of the output.
    pageBounds.imbue(pOut->getloc());
    pageBounds.precision(pOut->precision());
    pageBounds << bounds.left << sSpace << bounds.top << sSpace << bounds.right << sSpace << bounds.bottom;
    GFileIO::WriteValueElement(pOut, kTagPageBounds, pageBounds.str());
    const GDeviceRect& monitor = GDrawing::gPixelMonitorRect;
    // Has to precede the replay window position, which is scaled on reading by the resolution
    // already stored from this element. The edges go out as left, top, right, bottom, the order in
    // which ProcessTag extracts them.
    GFileIO::WriteValueElement(pOut, kTagScreenResolution,
                               std::to_wstring(monitor.left) + sSpace + std::to_wstring(monitor.top) +
                                   sSpace + std::to_wstring(monitor.right) + sSpace +
                                   std::to_wstring(monitor.bottom));
    GFileIO::WriteValueElement(pOut, kTagMathType, m_nMathType);
    WriteFlag(pOut, kTagAllowOptionsDialogs, m_bAllowOptionsDialogs);
    WriteFlag(pOut, kTagAllowAutoCurveFit, m_bAllowAutoCurveFit);

    AssertDocument(m_vCustomCurveFits.size() == m_vCustomCurveFitDescriptions.size(), __func__, __LINE__,
                   L"Custom fits and descriptions of different counts");
    // Should the assertion return, the shorter count keeps the loop inside both vectors: three
    // fits and two descriptions write two pairs.
    const std::size_t nFits = std::min(m_vCustomCurveFits.size(), m_vCustomCurveFitDescriptions.size());
    for (std::size_t i = 0; i < nFits; ++i)
    {
        // Each fit is followed at once by its description, because the reader attaches a
        // description to the last fit it appended. The equation is stored in English form and
        // translated back when read.
        GFileIO::WriteValueElement(pOut, kTagCustomCurveFit,
                                   GMathEngine::TranslateEquationToEnglish(m_vCustomCurveFits[i]));
        GFileIO::WriteValueElement(pOut, kTagCustomCurveFitDescription, m_vCustomCurveFitDescriptions[i]);
    }

    // Without a replay window its three elements are left out altogether.
    if (GReplayWindow* pReplay = pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr)
    {
        const GDeviceRect place = pReplay->GetWindowPosition();
        std::wostringstream position;
        position.imbue(pOut->getloc());
        position.precision(pOut->precision());
        // Six values: visibility, four edges and the speed. The reader takes only the first five
        // from here and gets the speed from the element that follows.
        position << (pReplay->OSIsWindowVisible() ? 1 : 0) << L' ' << place.left << L' ' << place.top << L' '
                 << place.right << L' ' << place.bottom << L' ' << pReplay->m_fSpeed;
        GFileIO::WriteValueElement(pOut, kTagReplayWindowPosition, position.str());
        GFileIO::WriteValueElement(pOut, kTagReplayWindowSpeed, pReplay->m_fSpeed);
        WriteFlag(pOut, kTagReplayWindowRepeat, pReplay->m_bRepeat);
    }
    WriteFlag(pOut, kTagSensorConflictEnabled, m_bSensorConflictEnabled);
    WriteMathConstants(pOut);

    // Each page writes its own elements into the same stream, in the order of the child list.
    for (GStdObject* pChild : m_lChildren)
        pChild->Message(GMsg::kWriteYourself, pOut);
    GFileIO::WriteValueElement(pOut, kTagCurrentPageIndex, m_nCurrentPageIndex);
    GMessenger::DispatchMessage(kStdObjectTypeDataWorld, GMsg::kWriteYourself, pOut);
    GMessenger::DispatchMessage(kStdObjectTypeSourceServer, GMsg::kWriteYourself, pOut);
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kWriteYourself, pOut);
    GFileIO::WriteValueElement(pOut, kTagFileCoherence, 1);
    GFileIO::WriteEndTag(pOut, kTagDocument, true);
}

void GDocument::WriteMathConstants(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    for (const SMathConstant& constant : m_vMathConstants)
        WriteMathConstant(pOut, constant);
}

// ---- Reading

void GDocument::ReadFromFile(GFileIO& reader)
{
    // A constant of this file takes no field from one read before it.
    ResetPendingMathConstant();
    // Pages are added to m_lChildren while this runs, so the layering and refresh below have to
    // wait until it returns.
    GStdObject::ReadFromFile(reader);
    for (GStdObject* pChild : m_lChildren)
    {
        auto* pPage = dynamic_cast<GPage*>(pChild);
        AssertDocument(pPage != nullptr, __func__, __LINE__, L"A document child that is not a page");
        // Checked again after the assertion, so that a child of another type is skipped should the
        // assertion return.
        if (pPage != nullptr)
            pPage->XFinishLayering();
    }
    // Guards against an empty document and a stale index: 0 with no pages, or 3 with three pages,
    // refreshes nothing.
    if (m_nCurrentPageIndex < m_lChildren.size())
    {
        GPage* pPage = GetPageByIndex(m_nCurrentPageIndex);
        pPage->MessageToAllChildren(GMsg::kRefresh, nullptr, true);
        pPage->Refresh();
    }
}

// Handles a single tag and returns true when it was dealt with, even if its value was passed over.
// False comes back when the object that should take a data set, the source server or the MBL brain
// is missing; tags without a case here get the base class's answer.
bool GDocument::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // A local object, so it lasts through whichever case runs, nested page and data set reads
    // included, and ends at every return.
    StBroadcastHold hold(this);
    SMathConstant& pending = PendingMathConstant();
    switch (eTag)
    {
    case kTagFileCoherence:
        reader.GetTagContent(eTag);
        // The content is ignored and only the number of these tags counts: starting from false,
        // the first makes it true and the second false again.
        m_bFileCoherent = !m_bFileCoherent;
        return true;
    case kTagVersion:
        m_sFileVersion = reader.GetTagContent(eTag);
        return true;
    case kTagRequiredVersion:
        m_sRequiredVersion = reader.GetTagContent(eTag);
        return true;
    case kTagcharset:
        reader.OSEnableCharacterEncoding(reader.GetTagContent(eTag));
        return true;
    case kTagApplicationBuildDateTime:
        m_sApplicationBuildDateTime = reader.GetTagContent(eTag);
        return true;
    case kTagFileIDString:
        m_sFileIDString = reader.GetTagContent(eTag);
        return true;
    case kTagCreatorOS:
        m_nCreatorOS = static_cast<int32_t>(ReadInteger(reader, eTag));
        return true;
    case kTagCreatorApp:
        m_nCreatorApp = static_cast<int32_t>(ReadInteger(reader, eTag));
        SetPageLayoutDefaults();
        return true;
    case kTagAbsoluteVersion:
        reader.GetTagContent(eTag);
        // The value in the file is read past and dropped. The document takes the running program's
        // own version, which the next save then writes.
        m_sAbsoluteVersion = QBXResourceStrings::StringValueForKey(L"IDSX_ABSOLUTE_FILE_VERSION");
        return true;
    case kTagRadians:
        // This is a static setting of the math engine, so reading a document changes the angle
        // unit for everything that uses the engine.
        GMathEngine::kbRadians = ReadFlag(reader, eTag);
        return true;
    case kTagNumDerivativePoints:
        SetNumDerivativePoints(ClampToInt32(ReadInteger(reader, eTag)));
        return true;
    case kTagNumSmoothingPoints:
        SetNumSmoothingPoints(ClampToInt32(ReadInteger(reader, eTag)));
        return true;
    case kTagShowZeroOnToolbar:
        SetShowZeroOnToolbar(ReadFlag(reader, eTag), false);
        return true;
    case kTagShowDataMarkOnToolbar:
        SetShowDataMarkOnToolbar(ReadFlag(reader, eTag), false);
        return true;
    case kTagShowGraphMatchOnToolbar:
        m_bShowGraphMatchOnToolbar = ReadFlag(reader, eTag);
        return true;
    case kTagGraphMatchUseConstant:
        m_bGraphMatchUseConstant = ReadFlag(reader, eTag);
        return true;
    case kTagGraphMatchUseLinear:
        m_bGraphMatchUseLinear = ReadFlag(reader, eTag);
        return true;
    case kTagGraphMatchUseQuadratic:
        m_bGraphMatchUseQuadratic = ReadFlag(reader, eTag);
        return true;
    case kTagGraphMatchNumSections:
        m_nGraphMatchNumSections = static_cast<uint64_t>(ReadInteger(reader, eTag));
        return true;
    case kTagStationery:
        m_bStationery = ReadFlag(reader, eTag);
        return true;
    case kTagCreationDateTime:
        m_sCreationDateTime = reader.GetTagContent(eTag);
        return true;
    case kTagPageBounds:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        // Makes the dot the decimal sign whatever the global locale is. Without it, 10.5 could
        // stop at 10 under a locale that uses a comma, and the remaining edges would fail to read.
        in.imbue(std::locale::classic());
        // Edges missing from the text keep these zeros: "10 20" gives a rectangle of 10, 20, 0, 0.
        double l = 0, t = 0, r = 0, b = 0;
        in >> l >> t >> r >> b;
        m_PageBounds = GRealRect(l, t, r, b);
        return true;
    }
    case kTagScreenResolution:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        int64_t l = 0, t = 0, r = 0, b = 0;
        in >> l >> t >> r >> b;
        // Read in 64 bits and clamped only here. If the right or bottom edge is missing it stays
        // 0, and a width or height of 0 later turns off the scaling of the replay window's place.
        m_ScreenResolution = GDeviceRect(ClampToInt32(l), ClampToInt32(t), ClampToInt32(r), ClampToInt32(b));
        return true;
    }
    case kTagMathType:
        m_nMathType = ClampToInt32(ReadInteger(reader, eTag));
        return true;
    case kTagAllowOptionsDialogs:
        m_bAllowOptionsDialogs = ReadFlag(reader, eTag);
        return true;
    case kTagAllowAutoCurveFit:
        m_bAllowAutoCurveFit = ReadFlag(reader, eTag);
        return true;
    case kTagSensorConflictEnabled:
        m_bSensorConflictEnabled = ReadFlag(reader, eTag);
        return true;
    case kTagCustomCurveFit:
        // The empty description marks this fit as still waiting for its text, which the
        // description tag fills in.
        AppendCustomCurveFit(GMathEngine::TranslateEquationFromEnglish(reader.GetTagContent(eTag)),
                             cppstring());
        return true;
    case kTagCustomCurveFitDescription:
    {
        const cppstring sDescription = reader.GetTagContent(eTag);
        // Only an empty last entry is filled. A description that comes before any fit, or a second
        // one for the same fit, is dropped, so it cannot overwrite an earlier text.
        if (!m_vCustomCurveFitDescriptions.empty() && m_vCustomCurveFitDescriptions.back().empty())
            m_vCustomCurveFitDescriptions.back() = sDescription;
        return true;
    }
    case kTagReplayWindowPosition:
    {
        // Taken before the window is looked for, so the element is consumed even when there is no
        // window to place.
        const cppstring sContent = reader.GetTagContent(eTag);
        GApplicationBrain* pBrain = GetAppBrain();
        GReplayWindow* pReplay = pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr;
        if (pReplay == nullptr)
            return true;
        std::wistringstream in(sContent);
        int64_t nVisible = 0, l = 0, t = 0, r = 0, b = 0;
        // All five numbers must parse before the window is touched, so a damaged entry neither
        // shows nor moves it. The speed that follows them is left unread.
        if (!(in >> nVisible >> l >> t >> r >> b))
        {
            GUtils::Trace(L"A replay-window position that is not five numbers is passed over.", __FILE__,
                          __func__, __LINE__);
            return true;
        }
        // A saved 0 does not hide a window that is already showing.
        if (nVisible == 1)
            pReplay->ShowWindow();
        const GDeviceRect& monitor = GDrawing::gPixelMonitorRect;
        // These sizes are the divisors in ScaleEdge. When either is 0, as when no resolution was
        // read before this tag, the saved edges are used unscaled.
        if (m_ScreenResolution.Width() != 0 && m_ScreenResolution.Height() != 0)
        {
            l = ScaleEdge(l, monitor.Width(), m_ScreenResolution.Width());
            t = ScaleEdge(t, monitor.Height(), m_ScreenResolution.Height());
        }
        // The size comes from the window as it is now. The saved right and bottom edges are only
        // checked for being numbers, so a restore moves the window without resizing it.
        const GDeviceRect present = pReplay->GetWindowPosition();
        const int64_t nWidth = present.Width();
        const int64_t nHeight = present.Height();
        // A damaged file places no window off the monitor.
        l = KeepOn(l, nWidth, monitor.left, monitor.right);
        t = KeepOn(t, nHeight, monitor.top, monitor.bottom);
        pReplay->RestoreWindowPosition(GDeviceRect(ClampToInt32(l), ClampToInt32(t), ClampToInt32(l + nWidth),
                                                   ClampToInt32(t + nHeight)));
        return true;
    }
    case kTagReplayWindowSpeed:
    {
        const double fSpeed = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        GApplicationBrain* pBrain = GetAppBrain();
        if (GReplayWindow* pReplay = pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr)
        {
            pReplay->SetReplaySpeed(fSpeed);
            // The speed is set directly on the window, so its controls are brought into line
            // afterwards.
            pReplay->UpdateControlValues();
        }
        return true;
    }
    case kTagReplayWindowRepeat:
    {
        const bool bRepeat = ReadFlag(reader, eTag);
        GApplicationBrain* pBrain = GetAppBrain();
        if (GReplayWindow* pReplay = pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr)
        {
            pReplay->m_bRepeat = bRepeat;
            pReplay->UpdateControlValues();
        }
        return true;
    }
    case kTagMathConstantValue:
        // This and the next four cases only fill the pending constant; nothing joins the
        // document's list until the name arrives.
        pending.m_fValue = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagMathConstantIncrement:
        pending.m_fIncrement = GTextUtils::CPPStringToReal(reader.GetTagContent(eTag));
        return true;
    case kTagMathConstantNumPlaces:
        pending.m_nPlaces = ClampToInt32(ReadInteger(reader, eTag));
        return true;
    case kTagMathConstantEditable:
        pending.m_bEditable = ReadFlag(reader, eTag);
        return true;
    case kTagMathConstantUnits:
        pending.m_sUnits = reader.GetTagContent(eTag);
        return true;
    case kTagMathConstantName:
        // Localized before the lookup, so duplicates are found under the same form of the name
        // that is stored.
        pending.m_sName = QBXLocalizableSensorStrings::GetLocalizedSensorString(reader.GetTagContent(eTag));
        // The name closes the group. A name already in the list keeps its first constant and this
        // one is dropped. The pending fields are not cleared, so a following group that gives only
        // a value and a name takes over the units, places and increment of this one.
        if (!GetMathConstant(pending.m_sName, nullptr))
            m_vMathConstants.push_back(pending);
        return true;
    case kTagMathConstant:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        in.imbue(std::locale::classic());
        // The one-line form carries value, places, increment, editable flag and name, as in "2.5 1
        // 0.1 1 k". It has no units, so those come from the pending constant, which itself stays
        // unchanged because this is a copy.
        SMathConstant constant = pending;
        int32_t nEditable = 1;
        in >> constant.m_fValue >> constant.m_nPlaces >> constant.m_fIncrement >> nEditable >>
            constant.m_sName;
        constant.m_bEditable = nEditable == 1;
        // When the line breaks off early, extraction fails and the name stays the pending one.
        // That is either empty or was already offered to the list by the name case, so a broken
        // line adds no constant under a new name.
        if (!constant.m_sName.empty() && !GetMathConstant(constant.m_sName, nullptr))
            m_vMathConstants.push_back(constant);
        return true;
    }
    case kTagUndoSelectedObjects:
        for (uint64_t nID : GUtils::ConvertStringToIDVector(reader.GetTagContent(eTag)))
        {
            // The cast gives null both for an ID that finds nothing and for an object of another
            // type, so one test covers both. The objects must already be in the document, so this
            // tag has to follow the pages.
            auto* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
            if (pObject != nullptr)
                pObject->SetSelected(true);
            else
                GUtils::Trace(L"A selected object that is no page object is passed over: " +
                                  std::to_wstring(nID),
                              __FILE__, __func__, __LINE__);
        }
        return true;
    case kTagUndoUnitConversion:
    {
        std::wistringstream in(reader.GetTagContent(eTag));
        uint64_t nSensorID = 0, nUnit = 0;
        in >> nSensorID >> nUnit;
        // A lone "12" may well find sensor 12, yet the missing unit sets the stream's fail state.
        // That is why the test below looks at both; the pointer alone would let conversion 0 be
        // set.
        auto* pSensor = dynamic_cast<ZIDISensor*>(GetStdObjectPtr(nSensorID));
        // The snapshot is outside input: an entry naming no sensor is passed over, not fatal.
        if (in.fail() || pSensor == nullptr)
        {
            GUtils::Trace(L"A unit conversion that names no sensor is passed over.", __FILE__, __func__,
                          __LINE__);
            return true;
        }
        pSensor->SetCurrentConversionIndex(nUnit);
        return true;
    }
    case kTagUndoCollectionAndSWBTrigger:
        // Reads past the content; the value is not used.
        reader.GetTagContent(eTag);
        return true;
    case kTagDataSet:
    {
        auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
        if (pWorld == nullptr)
            return false;
        auto* pSet = new GDataSet(pWorld);
        // The whole set is read before deciding whether to keep it, because its name is known only
        // afterwards and the reader has to get past its elements in either case.
        pSet->ReadFromFile(reader);
        const bool bOtherApplication =
            m_nCreatorApp == kAppTypeHandheld || m_nCreatorApp == kAppTypeSiblingAnalysis4;
        // The marked set is dropped only when the file came from one of the two applications
        // above; the same name from another creator is kept. The set is either deleted here or
        // handed to the data world, so this code must not use pSet afterwards.
        if (bOtherApplication &&
            pSet->GetName() == QBXResourceStrings::StringValueForKey(L"IDSX_DONT_LOAD_DATA_SET_SPARKLINES"))
            delete pSet;
        else
            pWorld->AddNewDataSet(pSet);
        return true;
    }
    case kTagPage:
    {
        GPage* pPage = CreatePage();
        pPage->ReadFromFile(reader);
        // The page joins the document only once it has been read in full.
        InsertObject(pPage, 0, false);
        return true;
    }
    case kTagDataSourceServer:
    {
        GApplicationBrain* pBrain = GetAppBrain();
        GStdObject* pServer = pBrain != nullptr ? pBrain->GetSourceServer() : nullptr;
        if (pServer == nullptr)
            return false;
        pServer->ReadFromFile(reader);
        return true;
    }
    case kTagRUDBrain:
        // Tested beforehand because the result of the dispatch is not looked at, so a missing
        // receiver would otherwise still be reported as handled.
        if (GetStdObjectPtr(kStdObjectTypeMBLBrain) == nullptr)
            return false;
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kReadYourElement, &reader);
        return true;
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}
