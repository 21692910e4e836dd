/*
 * Keeps one process-wide pointer to the services object in force and supplies the base-class
 * answers that apply while none is set. Callers go through Get, which picks the object installed
 * by Set or falls back to the shared default, and then make a virtual call on the result. An
 * override in the installed object therefore replaces an answer here one method at a time, and
 * whatever it leaves alone keeps the neutral result. The base methods hold no state, so nothing
 * told to the default is remembered or passed on to an object installed later.
 */
#include "Objects/GApplicationServices.h"

#include "Base/GUtils.h"

#include <atomic>

namespace
{
// Initialised with a constant, so it is already null before constructors of other static objects
// run, and Get can be called from them. The pointer does not own its object: nothing here deletes
// it.
std::atomic<GApplicationServices*> gpServices{nullptr};
} // namespace

// Destruction does not touch gpServices. An installed object must be taken out with Set(nullptr)
// before it dies, or Get would go on handing out a reference to it.
GApplicationServices::~GApplicationServices() = default;

GApplicationServices& GApplicationServices::Default()
{
    // Built on the first call, and the language makes that first call safe when several threads
    // arrive together.
    static GApplicationServices services;
    return services;
}

GApplicationServices& GApplicationServices::Get()
{
    // Loaded once into a local, so the null test and the dereference see the same value even if
    // another thread calls Set in between. The acquire pairs with the release in Set: a thread
    // that sees the pointer also sees what was written to the object before it was installed.
    GApplicationServices* pServices = gpServices.load(std::memory_order_acquire);
    return pServices != nullptr ? *pServices : Default();
}

void GApplicationServices::Set(GApplicationServices* pServices)
{
    // Replaces the pointer without waiting for callers that still hold a reference from an earlier
    // Get, so the old object has to outlive their use of it.
    gpServices.store(pServices, std::memory_order_release);
}

GStdObject* GApplicationServices::GetApplicationObject()
{
    return nullptr;
}

GPreferences* GApplicationServices::GetPreferences()
{
    return nullptr;
}

ZIDIBrain* GApplicationServices::GetAcquisitionManager()
{
    return nullptr;
}

GDataWorld* GApplicationServices::GetDataWorld()
{
    return nullptr;
}

GDataWorld* GApplicationServices::GetRequiredDataWorld()
{
    // The condition is a constant false, so reaching this default version always raises the
    // assertion, unlike GetDataWorld, which answers null quietly.
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No application object");
    return nullptr;
}

GDocument* GApplicationServices::GetDocument()
{
    // GDocument::GetCurrentDocument passes this null straight on, so its callers must be ready for
    // it.
    return nullptr;
}

GPage* GApplicationServices::GetCurrentPage()
{
    return nullptr;
}

GReplayWindow* GApplicationServices::GetReplayWindow()
{
    return nullptr;
}

GStdObject* GApplicationServices::GetMainWindowObject()
{
    return nullptr;
}

void GApplicationServices::RecordComboUndo(const cppstring& /*sLabel*/, bool /*bWithData*/,
                                           bool /*bEndEdits*/)
{
}

void GApplicationServices::UpdateUserFileNameDisplay(GDocument& /*document*/)
{
}

void GApplicationServices::ReadDataServicesPreferences(GPreferences& /*prefs*/)
{
}

void GApplicationServices::WriteDataServicesPreferences(GPreferences& /*prefs*/)
{
}

void GApplicationServices::WriteAccessibilityPreferences(GPreferences& /*prefs*/)
{
}

double GApplicationServices::GetEmbossingScaleFactor()
{
    // Neutral as a factor: a size of 12 multiplied by it stays 12.
    return 1.0;
}

void GApplicationServices::SetUndoRedoStackDirty()
{
}

void GApplicationServices::ClearUndoAndRedo()
{
}

uint32_t GApplicationServices::GetManualSensorConfig()
{
    // Differs from 1, so manual configuration reads as not selected.
    return 0;
}

GStdObject* GApplicationServices::GetSourceServer()
{
    return nullptr;
}

GTemporaryObjects* GApplicationServices::GetTemporaryObjects()
{
    return nullptr;
}

uint64_t GApplicationServices::GetCurrentTargetID()
{
    return 0;
}

uint64_t GApplicationServices::GetCurrentPageID()
{
    return 0;
}

std::vector<uint64_t> GApplicationServices::GetDataSetsForAddingColumn()
{
    return {};
}

void GApplicationServices::FreeLowMemoryBuffer()
{
}

std::shared_ptr<GApplicationServices::SUndoRollback>
GApplicationServices::PrepareUndoRollback(bool /*bPushes*/)
{
    // An empty pointer means there is nothing to roll back. RollBackUndo takes a reference, so a
    // caller must test the pointer before dereferencing it for that call.
    return nullptr;
}

void GApplicationServices::RollBackUndo(SUndoRollback& /*rollback*/, bool /*bPushes*/)
{
}

GStdObject* GApplicationServices::GetDataServerModel()
{
    return nullptr;
}

// The notice is dropped, not queued: services installed later do not hear of objects created
// before.
void GApplicationServices::ObjectWasCreated(uint64_t /*nObjectID*/)
{
}

void GApplicationServices::ObjectWasDeleted(uint64_t /*nObjectID*/)
{
}

void GApplicationServices::ObjectWillChangeID(uint64_t /*nOldID*/, uint64_t /*nNewID*/)
{
}

cppstring GApplicationServices::ObjectIDToClientID(uint64_t /*nObjectID*/)
{
    return cppstring();
}

cppstring GApplicationServices::RenewClientIDForObject(uint64_t /*nObjectID*/)
{
    return cppstring();
}

void GApplicationServices::RemapStoredDataset(uint64_t /*nLatestID*/, uint64_t /*nStoredID*/)
{
}

void GApplicationServices::WillStoreLatest()
{
}

void GApplicationServices::DidStoreLatest()
{
}

void GApplicationServices::SetModelChanged()
{
}

bool GApplicationServices::IsReadingFile()
{
    return false;
}

void GApplicationServices::PreventSleep()
{
}

void GApplicationServices::RestoreSleep()
{
}

void GApplicationServices::StartAutoSaveTimerIfEnabled()
{
}

void GApplicationServices::StopAutoSaveTimerAndSave()
{
}

void GApplicationServices::EnsureColumnsAreGraphed(const std::vector<SStdIDPair>& /*vPairs*/,
                                                   bool /*bCreateGraphs*/)
{
}

bool GApplicationServices::CanUpdateUI()
{
    // True, where the other yes-or-no defaults are false: a false here would tell callers to hold
    // back their redrawing.
    return true;
}

bool GApplicationServices::IsInADialog()
{
    return false;
}

bool GApplicationServices::IsStartCollectionOnCapture()
{
    return false;
}

ZIDIInterface* GApplicationServices::GetInterfaceWindow(uint64_t /*nSourceID*/)
{
    return nullptr;
}

void GApplicationServices::DoAudioFeedback()
{
}

// The value is discarded, so GetManualSensorConfig on the default still answers 0 after a call
// with 1.
void GApplicationServices::SetManualSensorConfig(uint32_t /*nConfig*/)
{
}

bool GApplicationServices::IsSleeping()
{
    return false;
}

bool GApplicationServices::OpenFile(GDocument& /*document*/, const GFileRef* /*pFileRef*/,
                                    bool /*bAtStartup*/, const cppstring& /*sDisplayName*/,
                                    bool /*bAddToRecent*/)
{
    // The same answer as an open that did not go through, so callers need no separate case for
    // missing services.
    return false;
}

SImportResult GApplicationServices::OnFileImportTallyscope(GDocument& /*document*/, EFileType /*eFileType*/,
                                                           const GFileRef* /*pFileRef*/, bool /*bUnused*/,
                                                           bool /*bRecordUndo*/, bool /*bKeepColors*/)
{
    // The default members give an empty ID list and base column 0, the pair that stands for
    // nothing imported.
    return SImportResult();
}

void GApplicationServices::SetFileName(GDocument& /*document*/, const cppstring& /*sFileName*/)
{
}

void GApplicationServices::UseEntireWindow(GDocument& /*document*/)
{
}

bool GApplicationServices::SaveFileAs(GDocument& /*document*/, GDocument::EFileSaveContext /*eContext*/,
                                      EFileType /*eFileType*/, const GFileRef* /*pTarget*/,
                                      const cppstring& /*sDisplayName*/, bool /*bAddToRecent*/)
{
    return false;
}

bool GApplicationServices::DoSaveCurrentFile(GDocument& /*document*/,
                                             GDocument::EFileSaveContext /*eContext*/, bool /*bStationery*/,
                                             const GFileRef* /*pTarget*/, const cppstring& /*sDisplayName*/,
                                             bool /*bShowProgress*/, bool /*bClearDirty*/)
{
    return false;
}

GVideoSyncWindow* GApplicationServices::GetVideoSyncWindow()
{
    return nullptr;
}

cppstring GApplicationServices::GetNumberedFooterString(uint64_t /*nPageNumber*/, bool /*bNumberOnly*/)
{
    return cppstring();
}

void GApplicationServices::ClearTopUndo()
{
}

bool GApplicationServices::IsPrinting()
{
    return false;
}

void GApplicationServices::SetCursorType(ECursorType /*eCursor*/)
{
}

bool GApplicationServices::StopAccessibilityThread()
{
    return false;
}

bool GApplicationServices::SetToneFrequency(unsigned long /*nChannel*/, double /*fFrequencyHz*/)
{
    return false;
}

void GApplicationServices::StartContinuousToneMeters()
{
}

void GApplicationServices::PlayAccessibilitySound(ESound /*eSound*/)
{
}

bool GApplicationServices::IsAudioFeedback()
{
    return false;
}

double GApplicationServices::GetMainWindowScaleFactor()
{
    return 1.0;
}

bool GApplicationServices::HasPageHolder()
{
    return false;
}

GRealRect GApplicationServices::GetPageHolderClientRect()
{
    return GRealRect();
}

void GApplicationServices::CalculatePageOffsets()
{
}

bool GApplicationServices::GetMainScreenFrames(GDeviceRect* /*pFrame*/, GDeviceRect* /*pVisible*/)
{
    // Neither rectangle is written, so a caller must check the result before reading them.
    return false;
}
