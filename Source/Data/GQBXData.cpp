/*
 * Keeps the settings that named data objects share and moves them between objects, messages and
 * document tags. SetName, SetShortName and SetPrecision are the common path for reading, copying
 * and renaming, so name cleaning and the stale mark on the live readout happen in one place.
 * Message turns application messages into calls on these methods and passes the ones it does not
 * handle to GStdObject. WriteToVODEStream and ProcessTag mirror each other, and the order in which
 * tags are written matters to the reader, since some tags reset or limit fields set by others.
 */
#include "Data/GQBXData.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataSet.h"
#include "Data/GDataSource.h"
#include "Data/GSensorServices.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/Types/GXColor.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace
{
cppstring Separator()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_SEPARATOR");
}

// This list must name the same tags as the switch in ProcessTag. A tag handled there but absent
// here would go to GStdObject and never reach its case.
bool IsNamedObjectTag(ETagType eTag)
{
    switch (eTag)
    {
    case kTagDataObjectName:
    case kTagDataObjectShortName:
    case kTagDataObjectColor:
    case kTagDataObjectDataSource:
    case kTagDataObjectThickLines:
    case kTagDataObjectPrecisionDecimal:
    case kTagDataObjectPrecision:
    case kTagDataObjectAutomaticDecimal:
    case kTagKPWAutomaticPrecision:
        return true;
    default:
        return false;
    }
}

const wchar_t* Bit(bool b)
{
    return b ? L"1" : L"0";
}
} // namespace

// NaN stands for "no live value", so a new object shows none until a finite value is set.
GQBXData::GQBXData(EStdObjectType eType, GStdObject* pParent)
    : GStdObject(eType, pParent), m_Color(GXColor::GetStandardColor(kColorBlack)),
      m_fLiveValue(std::numeric_limits<double>::quiet_NaN())
{
}

GQBXData::~GQBXData() = default;

// ---- Names

void GQBXData::SetName(const cppstring& sName, bool bAnnounce)
{
    // The comparison uses the cleaned name, so a text that differs only in characters the cleaning
    // removes counts as unchanged and announces nothing.
    const cppstring sValid = GTextUtils::GetValidDataWorldName(sName);
    const bool bChanged = sValid != m_sName;
    m_sName = sValid;
    m_bLiveReadoutStale = true;
    if (bChanged && bAnnounce)
    {
        // Listeners of this object and the application are told separately. A StBroadcastHold
        // keeps back the first call only.
        Broadcast(GMsg::kNameChanged, this);
        GMessenger::AppMessage(GMsg::kNameChanged, this);
    }
}

void GQBXData::SetShortName(const cppstring& sShortName)
{
    if (sShortName != m_sShortName)
        m_bLiveReadoutStale = true;
    m_sShortName = sShortName;
}

cppstring GQBXData::GetParentName() const
{
    // The cast also gives null when there is no parent, so both cases end in an empty name.
    const GDataSet* pDataSet = dynamic_cast<const GDataSet*>(m_pParent);
    return pDataSet != nullptr ? pDataSet->GetName() : cppstring();
}

cppstring GQBXData::GetFullName() const
{
    return GetParentName() + Separator() + m_sName;
}

cppstring GQBXData::GetFullNameWithSpaces() const
{
    return GetParentName() + L" " + Separator() + L" " + m_sName;
}

// ---- Data source

GDataSource* GQBXData::GetDataSourcePtr() const
{
    // Null when the ID names no object or one that is not a GDataSource, so callers must test the
    // result.
    return dynamic_cast<GDataSource*>(GetStdObjectPtr(m_nDataSourceID));
}

EStdObjectType GQBXData::GetDataSourceType() const
{
    return GetStdObjectType(m_nDataSourceID);
}

void GQBXData::ChangeOldIDToNewID(const SStdIDPair* pPair)
{
    // An ID of 0 means no data source. Without the test on the old ID, a pair from 0 to 5 would
    // attach source 5 to every object that has none.
    if (pPair != nullptr && pPair->m_nOldID != 0 && pPair->m_nOldID == m_nDataSourceID)
        m_nDataSourceID = pPair->m_nNewID;
}

// ---- Slots

void GQBXData::Copy(GStdObject* pOther)
{
    const GQBXData* pData = dynamic_cast<const GQBXData*>(pOther);
    GUtils::AssertPreamble(pData != nullptr, __FILE__, "Copy", __LINE__, cppstring());
    if (pData == nullptr)
        return;
    // The rename is announced at once, before the remaining settings are copied, so a listener
    // reacting to it still sees the old colour and precision.
    SetName(pData->m_sName, true);
    SetShortName(pData->m_sShortName);
    m_Color = pData->m_Color;
    m_bPrecisionIsDecimal = pData->m_bPrecisionIsDecimal;
    if (!m_bPrecisionIsDecimal)
        m_bAutomaticDecimal = false;
    // A virtual call, so a derived class's own handling of a precision change runs for copies as
    // well.
    SetPrecision(pData->m_nPrecision);
    m_bAutomaticDecimal = pData->m_bAutomaticDecimal;
    // Automatic places need decimal places, so the automatic flag wins here: a source with decimal
    // false and automatic true leaves both true in the copy.
    if (m_bAutomaticDecimal)
        m_bPrecisionIsDecimal = true;
    m_nDataSourceID = pData->m_nDataSourceID;
    m_bThickLines = pData->m_bThickLines;
}

void GQBXData::DeleteData()
{
}

cppstring GQBXData::GetInfoString()
{
    return cppstring();
}

bool GQBXData::SetPrecision(int32_t nPrecision)
{
    // The result is worked out before the field is overwritten; setting 3 over 3 returns false.
    const bool bChanged = nPrecision != m_nPrecision;
    m_nPrecision = nPrecision;
    return bChanged;
}

// ---- Messages and trace

int64_t GQBXData::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kRename:
        // The data must point to a cppstring; -1 reports that no text was supplied.
        if (pData == nullptr)
            return -1;
        SetName(*static_cast<const cppstring*>(pData), true);
        return 0;
    case GMsg::kGetInfoText:
        if (pData == nullptr)
            return -1;
        *static_cast<cppstring*>(pData) = GetInfoString();
        return 0;
    case GMsg::kReplayStarted:
    case GMsg::kCollectionSetupChanged:
        // Set directly rather than through ClearLiveDataValue, which returns early when the value
        // is already NaN. Here the readout is marked stale in every case.
        m_fLiveValue = std::numeric_limits<double>::quiet_NaN();
        m_bLiveReadoutStale = true;
        return 0;
    case GMsg::kWriteYourself:
        // The class's own element.
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kReplaceOldID:
        // The base class handles the pair first, then the data source reference follows. Both
        // steps are needed because this class keeps an ID of its own.
        GStdObject::Message(eMessage, pData);
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        return 0;
    default:
        return GStdObject::Message(eMessage, pData);
    }
}

void GQBXData::DebugTrace()
{
    GStdObject::DebugTrace();
    std::wostringstream text;
    // The classic locale keeps the ID as plain digits; a user locale could insert grouping marks,
    // turning 12345 into 12,345.
    text.imbue(std::locale::classic());
    text << L"    " << m_sName << L" DataSourceID: " << m_nDataSourceID << L"\r";
    GUtils::Trace(text.str(), nullptr, nullptr, 0);
}

// ---- Document tags

void GQBXData::WriteToVODEStream(std::wostream* pOut)
{
    GUtils::AssertPreamble(pOut != nullptr, __FILE__, "WriteToVODEStream", __LINE__, cppstring());
    if (pOut == nullptr)
        return;
    GStdObject::WriteToVODEStream(pOut);
    // The writer escapes texts, so names go out as they are.
    GFileIO::WriteValueElement(pOut, kTagDataObjectName, m_sName);
    // Must follow the name, because reading a name replaces the short name with one looked up from
    // it. In the other order a saved custom short name would be lost.
    GFileIO::WriteValueElement(pOut, kTagDataObjectShortName, m_sShortName);
    GFileIO::WriteValueElement(pOut, kTagDataObjectColor, GFileIO::ConvertSColorToString(m_Color));
    GFileIO::WriteValueElement(pOut, kTagDataObjectDataSource,
                               GTextUtils::Size_tToCPPString(m_nDataSourceID));
    GFileIO::WriteValueElement(pOut, kTagDataObjectPrecisionDecimal, Bit(m_bPrecisionIsDecimal));
    GFileIO::WriteValueElement(pOut, kTagDataObjectPrecision, GTextUtils::LongToCPPString(m_nPrecision));
    // Written after the decimal flag, since the reader accepts automatic places only if decimal
    // places are already on.
    GFileIO::WriteValueElement(pOut, kTagDataObjectAutomaticDecimal, Bit(m_bAutomaticDecimal));
    GFileIO::WriteValueElement(pOut, kTagDataObjectThickLines, Bit(m_bThickLines));
}

bool GQBXData::ProcessTag(GFileIO& reader, ETagType eTag)
{
    if (!IsNamedObjectTag(eTag))
        return GStdObject::ProcessTag(reader, eTag);
    // The processed tag's broadcasts stay back from the listeners (the application still hears of a
    // rename).
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagDataObjectName:
        // The reader has decoded the content's character escapes once already.
        SetName(reader.GetTagContent(eTag), true);
        // The lookup uses the cleaned m_sName, not the raw content. It may give an empty text,
        // which then stands unless a short-name tag follows.
        SetShortName(GSensorServices::Get().GetShortNameFromLongName(m_sName));
        return true;
    case kTagDataObjectShortName:
        SetShortName(reader.GetTagContent(eTag));
        return true;
    case kTagDataObjectColor:
        m_Color = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    case kTagDataObjectDataSource:
    {
        const int64_t nID = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag));
        // Zero and negative numbers become 0, no source. Converted directly, -1 would turn into
        // the largest uint64_t.
        m_nDataSourceID = nID > 0 ? static_cast<uint64_t>(nID) : 0;
        return true;
    }
    case kTagDataObjectThickLines:
        // Only 1 counts as on; a content of 2 reads as false.
        m_bThickLines = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagDataObjectPrecisionDecimal:
        m_bPrecisionIsDecimal = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        // Significant figures rule out automatic places, so an automatic flag that was read
        // earlier, or is on by default, is dropped.
        if (!m_bPrecisionIsDecimal)
            m_bAutomaticDecimal = false;
        return true;
    case kTagDataObjectPrecision:
        SetPrecision(static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    case kTagDataObjectAutomaticDecimal:
    case kTagKPWAutomaticPrecision:
    {
        const bool bOn = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        // With the decimal flag already read as 0, a 1 here still leaves automatic places off.
        m_bAutomaticDecimal = m_bPrecisionIsDecimal && bOn;
        return true;
    }
    default:
        return false;
    }
}
