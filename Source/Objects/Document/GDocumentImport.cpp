// Importing another document: its data sets and calculated columns join the open document; everything
// else in the file is passed over. The file is scanned line by line for the start tags that matter.
#include "Objects/GDocument.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GStWaitCursor.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GQBXStreambuf.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GMessenger.h"
#include "Pages/Types/GXColor.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr EColor kImportedTimeColor = static_cast<EColor>(46);

// The version and application kind named in the header of the file to import, as opening it would read
// them: its elements are read in the forms of their own writer.
std::pair<cppstring, int32_t> WriterOf(const GFileRef& fileRef)
{
    // The order here fixes the indexes used below: 0 is the version, 1 the creator application.
    std::vector<GDocument::TagOfInterest> vInterests{GDocument::TagOfInterest(kTagVersion),
                                                     GDocument::TagOfInterest(kTagCreatorApp)};
    // The header is read through a copy that is opened and closed here. The import calls this
    // while its own reference is open and before it has taken a line from that stream.
    GFileRef header(fileRef);
    if (header.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
    {
        {
            // The inner block ends the reader before the stream it reads from is closed.
            GFileIO reader(header.GetIStream(), 0, cppstring());
            GDocument::PrereadTags(reader, kTagPage, vInterests);
        }
        header.OSCloseFStream();
    }
    // -1 stands for a creator that is not named. A file that cannot be opened ends here too and
    // gives an empty version with -1.
    int32_t nCreator = -1;
    if (vInterests[1].m_bFound && !vInterests[1].m_sContent.empty())
        nCreator = static_cast<int32_t>(GTextUtils::CPPStringToLong(vInterests[1].m_sContent));
    return {vInterests[0].m_sContent, nCreator};
}

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// A handheld document's set names one column after the collect mode; it takes the latest set's primary
// column's name, keeping its own as its short name.
void RenameHandheldColumn(GDataSet* pSet)
{
    // Without a brain or a collection record the collect mode is unknown, and the set keeps its
    // names.
    ZIDIBrain* pRUDBrain = DevUZABrain(false);
    const GCollectionRecord* pRecord = pRUDBrain != nullptr ? pRUDBrain->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return;
    GColumn* pChosen = nullptr;
    const std::vector<uint64_t> vColumnIDs = pSet->GetColumnIDs(true);
    // With entry events the set's first column is taken; with selected events, the first column
    // that bears the standard event name. Another collect mode leaves pChosen null and nothing is
    // renamed.
    if (pRecord->m_eUserCollectMode == kUserCollectModeEventsWithEntry && !vColumnIDs.empty())
        pChosen = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumnIDs.front()));
    else if (pRecord->m_eUserCollectMode == kUserCollectModeSelectedEvents)
    {
        const cppstring sName = Text(L"IDSX_TREKPAD_EVENT_BASE_COLUMN_NAME");
        for (uint64_t nID : vColumnIDs)
        {
            auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
            if (pColumn != nullptr && pColumn->GetName() == sName)
            {
                pChosen = pColumn;
                break;
            }
        }
    }
    if (pChosen == nullptr)
        return;
    // This must come before SetName, which replaces the name saved here. A column "Event" in a set
    // whose counterpart is "Volume" ends with the name "Volume" and the short name "Event".
    // Without a latest set or primary column, the name stays and the short name equals it.
    pChosen->SetShortName(pChosen->GetName());
    const GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    const auto* pPrimary =
        pLatest != nullptr
            ? dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(pLatest->GetPrimaryColumnID()))
            : nullptr;
    if (pPrimary != nullptr)
        pChosen->SetName(pPrimary->GetName(), true);
}
} // namespace

SImportResult GDocument::OnFileImportTallyscope(EFileType eFileType, const GFileRef* pFileRef,
                                                bool /*bUnused*/, bool bRecordUndo, bool bKeepColors)
{
    // The early returns below hand this back as constructed, with no data set ID added.
    SImportResult result;
    // Held until the function returns, so it spans the questions put to the user as well as the
    // reading.
    StStopRUDActivity stopActivity;
    GMessenger::AppMessage(GMsg::kStopReplayAndRepeat, nullptr);
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kStopAutoIDFileTimer, nullptr);
    if (ZIDIBrain* pRUDBrain = DevUZABrain(false); pRUDBrain != nullptr && pRUDBrain->m_bCollecting)
    {
        if (!GUtils::YesNo(Text(L"IDSX_STOP_COLLECTION_FILENEW")))
            return result;
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, nullptr);
    }

    GApplicationBrain* pBrain = GetAppBrain();
    GFileRef fileRef;
    // A null reference leaves the path blank, which fails the existence test below and brings up
    // the file chooser. A path to a file that is gone does the same.
    if (pFileRef != nullptr)
        fileRef.Assign(*pFileRef);
    if (!fileRef.OSIsFileExists())
    {
        cppstring sStart = m_sLastOpenFolder;
        if (sStart.empty() && pBrain != nullptr && pBrain->m_pPreferences != nullptr)
            sStart = pBrain->m_pPreferences->m_DefaultFolderRef.GetFileFolder();
        if (!GFileRef::OSUserSelectFile(sStart, &fileRef, cppstring(), eFileType))
            return result;
        // Only a folder picked in the chooser is remembered; a file handed in by the caller leaves
        // it alone.
        m_sLastOpenFolder = fileRef.GetFileFolder();
    }
    fileRef.SetEncoding(kEncodingUTF8);
    if (!fileRef.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
    {
        // A file the user can see but not read is not passed over in silence.
        if (fileRef.OSIsFileExists())
            GUtils::MessageBox(GTextUtils::StringReplace(
                Text(L"IDSX_FILE_OPEN_FAILED"), Text(L"IDSX_FILE_OPEN_FAILED_NAME"), fileRef.GetFilePath()));
        return result;
    }
    // Recorded once the file is open and before the first object is added, so a cancelled choice
    // or a failed opening leaves no undo entry behind.
    if (bRecordUndo && pBrain != nullptr)
        pBrain->RecordComboUndo(Text(L"IDSX_FILEIMPORTTALLYSCOPE"), true, false);
    if (ZIDIBrain* pRUDBrain = DevUZABrain(false))
        pRUDBrain->StopLaunchTimer();

    GStWaitCursor waitCursor;
    GMainWindow* pWindow = pBrain != nullptr ? pBrain->m_pMainWindow : nullptr;
    AssertDocument(pWindow != nullptr, __func__, __LINE__, L"No main window");
    // Paired with OSStartMouseMessages near the end. A return added between the two would leave
    // the window without mouse messages.
    if (pWindow != nullptr)
        pWindow->OSStopMouseMessages();
    // IDs in the file can coincide with those of the open document. Tracking has to last through
    // the reading and the ChangeOldIDToNew call after it.
    StartDuplicateIDTracking();
    m_bTurnOnLiveReadouts = true;
    uint64_t nSize = fileRef.OSGetFileSize();
    // A compressed file holds more text than its size tells, so 1,000 bytes count as 8,000
    // characters. Testing the end of the extension accepts it with or without its dot.
    if (GTextUtils::GetFileExtension(fileRef.GetFilePath()).ends_with(L"vavu"))
        nSize *= 8;
    auto* pWorld = dynamic_cast<GDataWorld*>(GetStdObjectPtr(kStdObjectTypeDataWorld));
    auto* pServer = dynamic_cast<GSourceServer*>(GetStdObjectPtr(kStdObjectTypeSourceServer));
    AssertDocument(pWorld != nullptr && pServer != nullptr, __func__, __LINE__,
                   L"No data world or source factory");
    const cppstring sDataSetTag = GFileIO::MakeWellFormedStartTag(kTagDataSet);
    const cppstring sCalcTag = GFileIO::MakeWellFormedStartTag(kTagCalcColumnSource2);
    const cppstring sBaseTag = GFileIO::MakeWellFormedStartTag(kTagGraphPlotBaseColumnID);
    const cppstring sFileName = fileRef.GetFileName();

    std::vector<uint64_t> vImportedColumns;
    std::vector<uint64_t> vImportedSources;
    // The line scan and the short-lived readers below share this stream. When a reader starts,
    // getline has already taken the line with the start tag; when it ends, the scan goes on from
    // where it stopped.
    std::wistream* pIn = fileRef.GetIStream();
    const auto [sWriterVersion, nWriter] = WriterOf(fileRef);
    StReadingWrittenBy writer(this, sWriterVersion, nWriter);
    // A std::bad_exception is reported inside this call, which then returns normally, so the
    // clean-up below still runs and what was read before it stays.
    ReadReportingExceptions(
        [&]
        {
            cppstring sLine;
            while (pWorld != nullptr && pServer != nullptr && std::getline(*pIn, sLine))
            {
                if (sLine.find(sDataSetTag) != cppstring::npos)
                {
                    auto* pSet = new GDataSet(pWorld);
                    {
                        // The reader ends with this block, before getline uses the stream again.
                        GFileIO reader(pIn, nSize, sFileName);
                        pSet->ReadFromFile(reader);
                    }
                    if (eFileType == kFileTypeHandheldDocument)
                        RenameHandheldColumn(pSet);
                    // Cleared whatever the file said, so an imported set does not bring along the
                    // mark it had in its own document.
                    pSet->m_bLatest = false;
                    // FFT and histogram sets are not imported. Their columns stay out of
                    // vImportedColumns, so a calculated column that has one as its first output is
                    // dropped after the scan.
                    if (pSet->m_bFFT || pSet->m_bHistogram)
                    {
                        delete pSet;
                        continue;
                    }
                    pWorld->AddNewDataSet(pSet);
                    for (uint64_t nID : pSet->GetColumnIDs(true))
                    {
                        // Listed before the color test, because the announcement and the check on
                        // calculated columns need the IDs even when colors are kept.
                        vImportedColumns.push_back(nID);
                        if (bKeepColors)
                            continue;
                        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
                        AssertDocument(pColumn != nullptr, __func__, __LINE__,
                                       L"An imported column that does not exist");
                        if (pColumn == nullptr)
                            continue;
                        if (pColumn->m_sMatchTag == GColumn::k_sIdentifierTime)
                            pColumn->m_Color = GXColor::GetStandardColor(kImportedTimeColor);
                        else
                            pSet->ChooseColumnColor(pColumn);
                    }
                    result.m_vDataSetIDs.push_back(pSet->GetID());
                }
                else if (sLine.find(sCalcTag) != cppstring::npos)
                {
                    auto* pSource = new GCalcColumnSource(pServer);
                    // This is a counter, so the decrement must be matched by the increment below.
                    // In between, the source is read and added without broadcasting.
                    --pSource->m_nBroadcastEnabled;
                    {
                        GFileIO reader(pIn, nSize, sFileName);
                        pSource->ReadFromFile(reader);
                    }
                    pServer->AddNewSource(pSource);
                    ++pSource->m_nBroadcastEnabled;
                    vImportedSources.push_back(pSource->GetID());
                    // Posted rather than dispatched: data sets further down the file have not been
                    // read at this point.
                    GMessenger::PostAsyncMessage(pSource->GetID(), GMsg::kGenerateData, __FILE__, __func__,
                                                 __LINE__);
                }
                else if (const size_t nAt = sLine.find(sBaseTag); nAt != cppstring::npos)
                    result.m_nBaseColumnID = static_cast<uint64_t>(
                        GTextUtils::CPPStringToLong(sLine.substr(nAt + sBaseTag.size())));
            }
        });
    fileRef.OSCloseFStream();
    // The tag held the ID as the file numbers it. If column 12 of the file became 57 here, the
    // result must say 57. Zero means that no base column was named.
    if (result.m_nBaseColumnID != 0)
        result.m_nBaseColumnID = ChangeOldIDToNew(result.m_nBaseColumnID);
    // The message carries a pointer to a local vector, so a receiver must copy the IDs it wants to
    // keep.
    if (!vImportedColumns.empty())
        GMessenger::AppMessage(GMsg::kNewDataObjectsAdded, &vImportedColumns);
    if (pWindow != nullptr)
        pWindow->OSStartMouseMessages();
    EndDuplicateIDTracking();

    // A calculated column whose output is not one of the columns just imported would write into a column
    // of the user's (or into none): it goes.
    for (uint64_t nSourceID : vImportedSources)
    {
        auto* pSource = dynamic_cast<GCalcColumnSource*>(GetStdObjectPtr(nSourceID));
        if (pSource == nullptr)
            continue;
        const std::vector<uint64_t> vOutputs = pSource->GetOutputIDs();
        // Just the first output is compared, and a source without outputs fails. With columns 57
        // and 58 imported, a source that writes to 57 stays and one that writes to 12 is deleted.
        const bool bOwnOutput =
            !vOutputs.empty() && std::find(vImportedColumns.begin(), vImportedColumns.end(),
                                           vOutputs.front()) != vImportedColumns.end();
        if (!bOwnOutput)
        {
            GUtils::Trace(L"An imported calculated column without an imported output column is dropped.",
                          __FILE__, __func__, __LINE__);
            DeleteObject(pServer, nSourceID);
        }
    }
    // Done for every completed import, whereas FinishOpening does it for two creator applications.
    CleanupTrekpadDifferences(sFileName);
    return result;
}
