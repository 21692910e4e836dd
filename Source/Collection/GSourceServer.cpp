#include "Collection/GSourceServer.h"

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GBulkSource.h"
#include "Data/GFFTSource.h"
#include "Data/GHistogramSource.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GTextImportSource.h"
#include "FileFormat/KPWUtility.h"
#include "FileFormat/SImportText.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"

#include <memory>

GSourceServer::GSourceServer(GStdObject* pParent) : GStdObject(kStdObjectTypeSourceServer, pParent)
{
    ++m_nBroadcastEnabled;
}

GSourceServer::~GSourceServer()
{
    DeleteAllSources();
}

GStdObject* GSourceServer::FactoryCreate(EStdObjectType eType, GStdObject* pParent)
{
    switch (eType)
    {
    case kStdObjectTypeSourceCalcColumn:
        return new GCalcColumnSource(pParent);
    case kStdObjectTypeSourceHistogram:
        return new GHistogramSource(pParent);
    case kStdObjectTypeSourceFFT:
        return new GFFTSource(pParent);
    case kStdObjectTypeSourceTextImport:
        return new GTextImportSource(pParent);
    default:
        return nullptr;
    }
}

int64_t GSourceServer::AddNewSource(GDataSource* pSource)
{
    if (pSource == nullptr || IsDeepChild(pSource->GetID()))
        return -1;
    m_lChildren.push_back(pSource);
    pSource->m_pParent = this;
    return -1;
}

int64_t GSourceServer::NewTextImportSource(SImportText* pRequest)
{
    std::unique_ptr<GStdObject> pObject(FactoryCreate(kStdObjectTypeSourceTextImport, this));
    auto* pSource = dynamic_cast<GTextImportSource*>(pObject.get());
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pSource == nullptr)
        return -1;
    const bool bDone = pSource->UserConfigure(pRequest) && pSource->SetUpOutputDataObjects(pRequest) &&
                       pSource->UserGenerateData(pRequest);
    return bDone ? 0 : -1;
}

void GSourceServer::DeleteAllSources()
{
    DestroyAllChildren();
}

void GSourceServer::DeleteAllNonRUDSources()
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : m_lChildren)
    {
        if (dynamic_cast<const ZIDISource*>(pChild) == nullptr)
            vIDs.push_back(pChild->GetID());
    }
    for (uint64_t nID : vIDs)
        DeleteObject(this, nID);
}

void GSourceServer::WriteToVODEStream(std::wostream* pOut)
{
    WriteNonRUDToVODEStream(pOut);
}

void GSourceServer::WriteNonRUDToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagDataSourceServer, true);
    GStdObject::WriteToVODEStream(pOut);
    for (GStdObject* pChild : m_lChildren)
    {
        // Device sources are the acquisition manager's to write.
        if (dynamic_cast<ZIDISource*>(pChild) == nullptr)
            pChild->WriteToVODEStream(pOut);
    }
    GFileIO::WriteEndTag(pOut, kTagDataSourceServer, true);
}

bool GSourceServer::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagHistogramSource:
    case kTagFFTSource:
    {
        auto* pSource = static_cast<GBulkSource*>(FactoryCreate(
            eTag == kTagFFTSource ? kStdObjectTypeSourceFFT : kStdObjectTypeSourceHistogram, this));
        {
            StBroadcastHold sourceHold(pSource);
            pSource->ReadFromFile(reader);
            // Lists that break the layout would be computed with: the source keeps none of them.
            pSource->DropBrokenLists();
            AddNewSource(pSource);
        }
        GMessenger::PostAsyncMessage(pSource->GetID(), GMsg::kGenerateData, __FILE__, __func__, __LINE__);
        return true;
    }
    case kTagCalcColumnSource2:
    {
        auto* pSource = static_cast<GCalcColumnSource*>(FactoryCreate(kStdObjectTypeSourceCalcColumn, this));
        {
            StBroadcastHold sourceHold(pSource);
            pSource->ReadFromFile(reader);
            const GDocument* pDocument = GDocument::GetCurrentDocument();
            if (pSource->GetEquation().empty() && pDocument != nullptr &&
                pDocument->m_nCreatorApp == kAppTypeSiblingAnalysis4)
                KPWUtility::FunctionStringToKXCalcColumnEquation(pSource);
            AddNewSource(pSource);
        }
        GMessenger::PostAsyncMessage(pSource->GetID(), GMsg::kGenerateData, __FILE__, __func__, __LINE__);
        return true;
    }
    case kTagCalcColumnSource:
    {
        G3_0CalcColumnSource oldSource;
        {
            StBroadcastHold sourceHold(&oldSource);
            oldSource.ReadFromFile(reader);
        }
        oldSource.CreateNewObjects();
        return true;
    }
    case kTagID:
        reader.GetTagContent(eTag);
        return true;
    default:
        return GStdObject::ProcessTag(reader, eTag);
    }
}

int64_t GSourceServer::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        MessageToAllChildren(eMessage, pData, true);
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kImportTextFile:
    case GMsg::kImportCSVFile:
    {
        auto* pRequest = static_cast<SImportText*>(pData);
        if (pRequest == nullptr)
            return -1;
        pRequest->m_eFileType = eMessage == GMsg::kImportTextFile ? kFileTypeText : kFileTypeCSV;
        return NewTextImportSource(pRequest);
    }
    default:
    {
        const int64_t nAnswer = MessageToAllChildren(eMessage, pData, false);
        return nAnswer != 0 ? nAnswer : GStdObject::Message(eMessage, pData);
    }
    }
}

void GSourceServer::DebugTrace()
{
    GStdObject::DebugTrace();
    MessageToAllChildren(GMsg::kDebugTrace, nullptr, true);
}
