/*
 * Carries a data set's state to and from two outside forms, the options record and the document's
 * DataSet element. Writing puts out the base part, the set's own fields, the metadata and then the
 * children; reading handles one tag per call and fills each child from the reader before a set
 * adopts it. Names arriving by either route pass through the data world to stay unique among data
 * sets. The event-mark calls go straight to the metadata object.
 */
#include "Data/GDataSet.h"

#include "Base/EAppType.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Formula/GFunctionModel.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"

namespace
{
// ProcessTag takes exactly 1 as true, so this text and that test must stay in step.
cppstring Bit(bool bOn)
{
    return bOn ? L"1" : L"0";
}

GDataWorld* DataWorld()
{
    // Null when there is no such object or it is of another class, so callers test the result.
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}
} // namespace

// ---- Event marks and tags

uint64_t GDataSet::AddMetadataElement(const GMetadataElement& element)
{
    return m_Metadata.AddMetadataElement(element);
}

uint64_t GDataSet::AddMetadataElement(uint64_t nRowIndex, const std::vector<uint64_t>& vColumnIDs,
                                      bool bIsMark)
{
    return m_Metadata.AddMetadataElement(nRowIndex, vColumnIDs, bIsMark);
}

bool GDataSet::ReplaceMetadataElementbyKey(uint64_t nKey, const GMetadataElement& element)
{
    return m_Metadata.ReplaceMetadataElementbyKey(nKey, element);
}

bool GDataSet::DeleteMetadataElement(uint64_t nKey)
{
    // A key that removes nothing ends here, and the graphs are not asked to revalidate.
    if (!m_Metadata.DeleteMetadataElement(nKey))
        return false;
    GMessenger::PostAsyncMessage(kStdObjectTypeDocument, GMsg::kRevalidateGraphs, __FILE__, __func__,
                                 __LINE__);
    return true;
}

// ---- Options record

SDataSetOptions GDataSet::GetDataSetOptions()
{
    SDataSetOptions options;
    options.m_sName = m_sName;
    options.m_sComments = m_sComments;
    options.m_sSourceName = m_sSourceName;
    options.m_bHide = !IsVisible();
    options.m_pDataSet = this;
    // The blank text stays unless the primary column has cells and a start time above 0.
    // Prediction, FFT and histogram sets keep it whatever their columns hold.
    options.m_sCollectionTime = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    const GColumn* pPrimary = GetColumn(GetPrimaryColumnID());
    if (pPrimary != nullptr && !m_bPrediction && !m_bFFT && !m_bHistogram && pPrimary->GetNumCells() > 0 &&
        pPrimary->m_nStartTime > 0)
    {
        options.m_sCollectionTime = GTimeUtils::ConvertToTimeOfDayFormat(
            0, QBXResourceStrings::StringValueForKey(L"IDSX_TIME_OF_DAY_FORMAT_COMPLETE_FORMAT"),
            pPrimary->m_nStartTime, true);
    }
    return options;
}

void GDataSet::SetDataSetOptions(const SDataSetOptions& options)
{
    GDataWorld* pWorld = DataWorld();
    GUtils::AssertPreamble(pWorld != nullptr, __FILE__, __func__, __LINE__, L"No data world");
    if (pWorld == nullptr)
        return;
    // The data world is checked before this call because a return after it would skip the matching
    // EndSettingOptions.
    BeginSettingOptions();
    // A name no other set holds is still cleaned of separators and quotes, as every data-set name is.
    const cppstring sNewName = pWorld->GetUniqueDataSetName(options.m_sName, this);
    // Compares the name the data world gave back, not the one asked for: a request that comes back
    // as the present name counts as no rename and causes no name broadcasts.
    const bool bRenamed = sNewName != m_sName;
    if (bRenamed)
        SetName(sNewName);
    m_sComments = options.m_sComments;
    m_sSourceName = options.m_sSourceName;
    // The record stores the opposite sense, so m_bHide true gives false here. It is a variable
    // because the message to the children carries its address.
    bool bVisible = !options.m_bHide;
    SetVisible(bVisible);
    MessageToAllChildren(GMsg::kSetVisible, &bVisible, true);
    EndSettingOptions();
    // Views showing qualified column names follow the new name.
    if (bRenamed)
    {
        for (GColumn* pColumn : GetColumnPtrs())
            pColumn->Broadcast(GMsg::kNameChanged, this);
    }
}

// ---- Document element "DataSet"

void GDataSet::WriteToVODEStream(std::wostream* pOut)
{
    // With the write flag off the children are left out too, since they are written from here.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagDataSet, true);
    GStdObject::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagDataSetName, m_sName);
    GFileIO::WriteValueElement(pOut, kTagDataSetComments, m_sComments);
    GFileIO::WriteValueElement(pOut, kTagDataSetPosition, GTextUtils::LongToCPPString(m_nPosition));
    GFileIO::WriteValueElement(pOut, kTagDataSetSourceName, m_sSourceName);
    // The order is part of the format: entry i goes out under kTagDataSetShowInDataBrowser + i,
    // and ProcessTag indexes its own table the same way. m_bLatest is entry 3, so its tag must be
    // the first one plus 3. A flag inserted in one table alone would shift those after it.
    const bool bFlags[] = {m_bShownInDataBrowser, m_bHistogram, m_bFFT,        m_bLatest,
                           m_bAutoCreated,        m_bStoredRun, m_bPrediction, m_bVideoAnalysis,
                           m_bGraphMatch};
    for (std::size_t i = 0; i < std::size(bFlags); ++i)
        GFileIO::WriteValueElement(pOut, static_cast<ETagType>(kTagDataSetShowInDataBrowser + i),
                                   Bit(bFlags[i]));
    m_Metadata.WriteToVODEStream(pOut);
    for (GStdObject* pChild : m_lChildren)
        pChild->Message(GMsg::kWriteYourself, pOut);
    GFileIO::WriteEndTag(pOut, kTagDataSet, true);
}

bool GDataSet::ProcessTag(GFileIO& reader, ETagType eTag)
{
    GStWaitCursor waitCursor;
    // Lasts until the function returns, so the SetName and SetPosition calls below run under it.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagDataColumn:
    {
        auto* pColumn = new GColumn(this);
        StBroadcastHold columnHold(pColumn);
        // Automatic places only when the element says so.
        pColumn->m_bAutomaticDecimal = false;
        pColumn->DeleteData();
        pColumn->ReadFromFile(reader);
        // Adopted only after reading, so that the unique-name step works on the name from the
        // document. False leaves the colour as reading left it.
        AddNewColumn(pColumn, false);
        return true;
    }
    case kTagFunctionModel:
    {
        auto* pModel = new GFunctionModel(this);
        StBroadcastHold modelHold(pModel);
        pModel->ReadFromFile(reader);
        const GDocument* pDocument = GDocument::GetCurrentDocument();
        // Stays this set for other creator applications, and also when no curve-fit set can be
        // had.
        GDataSet* pOwner = this;
        // The sibling application keeps its models with their data; here they belong to the curve fits.
        if (pDocument != nullptr && pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4)
        {
            if (GDataSet* pCurveFits = GetOrCreateCurveFitDataSet())
                pOwner = pCurveFits;
        }
        pOwner->AddNewFunctionModel(pModel, false);
        return true;
    }
    case kTagDataSetName:
    {
        // Decoded once here, after the older files' "&amp;", so that a name holding an escape's text
        // survives.
        cppstring sName = reader.GetRawTagContent(eTag);
        GTextUtils::StringReplace(&sName, L"&amp;", L"&");
        GTextUtils::ReplaceCharacterEscapesWithCharacters(sName);
        // Without a data world the decoded name is used as it is.
        if (const GDataWorld* pWorld = DataWorld())
            sName = pWorld->GetUniqueDataSetName(sName, this);
        SetName(sName);
        return true;
    }
    case kTagDataSetComments:
        m_sComments = GTextUtils::OSConvertReturnLineFeed(reader.GetTagContent(eTag));
        return true;
    case kTagDataSetPosition:
        SetPosition(static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag))));
        return true;
    case kTagDataSetSourceName:
        m_sSourceName = reader.GetTagContent(eTag);
        return true;
    case kTagDataSetShowInDataBrowser:
    case kTagDataSetHistogram:
    case kTagDataSetFFT:
    case kTagDataSetLatest:
    case kTagDataSetAutoCreated:
    case kTagDataSetStoredRun:
    case kTagDataSetPrediction:
    case kTagDataSetVideoAnalysis:
    case kTagDataSetGraphMatch:
    {
        // Same order as the table in WriteToVODEStream. The subtraction needs consecutive tags:
        // kTagDataSetLatest minus the first must be 3 to reach m_bLatest. Only a value of 1 sets a
        // flag; 0 or 2 clears it.
        bool* const pFlags[] = {&m_bShownInDataBrowser, &m_bHistogram, &m_bFFT,        &m_bLatest,
                                &m_bAutoCreated,        &m_bStoredRun, &m_bPrediction, &m_bVideoAnalysis,
                                &m_bGraphMatch};
        *pFlags[eTag - kTagDataSetShowInDataBrowser] =
            GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    }
    case kTagMetadata:
        m_Metadata.ReadFromFile(reader);
        return true;
    default:
        // Tags without a case above go to the base class, whose answer is returned unchanged.
        return GStdObject::ProcessTag(reader, eTag);
    }
}
