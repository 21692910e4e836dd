/*
 * Keeps the data sources, and creates, saves, restores and deletes them. New sources mostly come
 * from FactoryCreate, are checked for their class and then join the child list, through which they
 * later receive messages and are written out. When a file is read, ProcessTag sends device sources
 * through the device manager, while computed sources are built here, read, added and then told by
 * a posted message to generate their data. A text import is different: its source lives only for
 * the duration of the call.
 */
#include "Collection/GSourceServer.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/EAppType.h"
#include "Base/GUtils.h"
#include "Collection/Types/GPortRef.h"
#include "Collection/ZIDIInterface.h"
#include "Collection/ZIDISource.h"
#include "Data/GBulkSource.h"
#include "Data/GFFTSource.h"
#include "Data/GHistogramSource.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/TextImport/GTextImportSource.h"
#include "FileFormat/TextImport/KPWUtility.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Formula/GCalcColumnSource.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "GPS/GMBLQGPSSource.h"
#include "Handheld/ZIDITrekpad2Source.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "Handheld/ZIDITrekpadStreamSource.h"
#include "Instruments/Balance/ZIDIOhausScoutProSource.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Instruments/Elutor/ZIDIElutorSource.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Instruments/WattsUp/ZIDIWattsUpSource.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/StBroadcastHold.h"
#include "OlderInterfaces/Calculators/GTIBenchlinkImportSource.h"
#include "OlderInterfaces/Calculators/GTICARSSource.h"
#include "OlderInterfaces/Calculators/GTICalculatorSource68k.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL2.h"
#include "OlderInterfaces/Calculators/GTICalculatorSourceZ80.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Transports/Hopper/HopperFamily.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include <memory>

namespace
{
// The static inside the function is built on first use, so a hook can be set from other start-up
// code without depending on initialization order.
GSourceServer::FactoryHook& Hook()
{
    static GSourceServer::FactoryHook hook;
    return hook;
}

// The machine-ID bytes of the calculator kinds a port names.
constexpr uint8_t kMachineIDOlderInterfaceImport = 254;
constexpr uint8_t kMachineIDCBL = 16;
constexpr uint8_t kMachineIDCBL2 = 66;
constexpr int32_t kCalculatorKindCARS = 5;

// Callers pass fixed numbers that identify the check; they are not positions in this file.
// Execution may go on after a failed check, so callers test the condition themselves as well.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GSourceServer", pFunction, nLine, L"");
}

// The factory's object of the type, which must be of the class T; null (asserted) otherwise.
template <typename T>
T* MakeSource(EStdObjectType eType, GStdObject* pParent, const char* pFunction, int32_t nLine)
{
    // The new object is not in the child list yet; adding it is up to the caller.
    GStdObject* pObject = GSourceServer::FactoryCreate(eType, pParent);
    auto* pSource = dynamic_cast<T*>(pObject);
    Assert(pSource != nullptr, pFunction, nLine);
    // An object of the wrong class has no other owner and is deleted here. When the factory made
    // nothing, deleting null does nothing.
    if (pSource == nullptr)
        delete pObject;
    return pSource;
}
} // namespace

GSourceServer::GSourceServer(GStdObject* pParent) : GStdObject(kStdObjectTypeSourceServer, pParent)
{
    ++m_nBroadcastEnabled;
}

GSourceServer::~GSourceServer()
{
    // Done here because this object is still a complete GSourceServer. By the time the base
    // destructor runs, virtual calls on it would no longer reach this class.
    DeleteAllSources();
}

void GSourceServer::SetFactoryHook(FactoryHook hook)
{
    Hook() = std::move(hook);
}

// Asks the hook, then the Hopper family, then the switch, and the first object made wins. The
// object is returned without being added to the children; an unknown type gives null.
GStdObject* GSourceServer::FactoryCreate(EStdObjectType eType, GStdObject* pParent)
{
    if (Hook())
    {
        // A hook may decline a type by returning null, and the normal creation then goes on.
        if (GStdObject* pObject = Hook()(eType, pParent))
            return pObject;
    }
    if (ZIDISource* pSource = MakeHopperFamilySource(eType, pParent))
        return pSource;
    switch (eType)
    {
    case kStdObjectTypeSourceTICalculatorZ80:
        return new GTICalculatorSourceZ80(pParent);
    case kStdObjectTypeSourceTICalculator68K:
        return new GTICalculatorSource68k(pParent);
    case kStdObjectTypeSourceTICalculatorCBL2:
        return new GTICalculatorSourceCBL2(pParent);
    case kStdObjectTypeSourceTICalculatorCBL:
        return new GTICalculatorSourceCBL(pParent);
    case kStdObjectTypeSourceTICalculatorCARS:
        return new GTICARSSource(pParent);
    case kStdObjectTypeSourceTIBenchlinkImport:
        return new GTIBenchlinkImportSource(pParent);
    case kStdObjectTypeSourceRUDBenchlink:
        return new ZIDIBenchlinkSource(pParent);
    case kStdObjectTypeSourceRUDElutor:
        return new ZIDIElutorSource(pParent);
    case kStdObjectTypeSourceRUDOhausScoutPro:
        return new ZIDIOhausScoutProSource(pParent);
    case kStdObjectTypeSourceRUDSpectrometer:
        return new ZIDISpectrometerSource(pParent);
    case kStdObjectTypeSourceRUDGPSGarmin:
        return new GMBLGPSGarminSource(pParent);
    case kStdObjectTypeSourceRUDSWB:
        return new GMBLSWBSource(pParent);
    case kStdObjectTypeSourceRUDStuntman:
        return new ZIDIStuntmanSource(pParent);
    case kStdObjectTypeSourceRUDBLE:
        return new ZIDIBluetoothSmartSource(pParent);
    case kStdObjectTypeSourceRUDProbebox:
        return new ZIDIProbeboxSource(pParent);
    case kStdObjectTypeSourceRUDTrekpad:
        return new ZIDITrekpadOneSource(pParent);
    case kStdObjectTypeSourceRUDTrekpadMini:
        return new ZIDITrekpadMiniSource(pParent);
    case kStdObjectTypeSourceRUDTrekpadTwo:
        return new ZIDITrekpad2Source(pParent);
    case kStdObjectTypeSourceRUDTrekpadStream:
        return new ZIDITrekpadStreamSource(pParent);
    case kStdObjectTypeSourceRUDQGPS:
        return new GMBLQGPSSource(pParent);
    case kStdObjectTypeSourceRUDWattsUp:
        return new ZIDIWattsUpSource(pParent);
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

// Ignores null and a source whose ID is already below the server, so adding twice does no harm.
// The result is -1 either way and says nothing about success.
int64_t GSourceServer::AddNewSource(GDataSource* pSource)
{
    if (pSource == nullptr || IsDeepChild(pSource->GetID()))
        return -1;
    // Both directions of the link are set together, the child list and the parent pointer.
    m_lChildren.push_back(pSource);
    pSource->m_pParent = this;
    return -1;
}

// Returns the new source's ID, or 0 when none could be made.
uint64_t GSourceServer::NewRUDSource(EStdObjectType eType, GPortRef* pPortRef)
{
    // The Bluetooth type has no case in FactoryCreate's switch and is created as the plain stream
    // type.
    if (eType == kStdObjectTypeSourceRUDTrekpadStreamBluetooth)
        eType = kStdObjectTypeSourceRUDTrekpadStream;
    if (eType == kStdObjectTypeSourceRUDSWB)
    {
        // This unit is checked against its own class and gets no InitDevice call; the port is not
        // used for it.
        auto* pUnit = MakeSource<GMBLSWBSource>(eType, this, "NewRUDSource", 173);
        if (pUnit == nullptr)
            return 0;
        AddNewSource(pUnit);
        return pUnit->GetID();
    }
    // Type 40 names no source.
    if (eType < kStdObjectTypeSourceRUDBenchlink || eType > kStdObjectTypeSourceRUDWattsUp ||
        eType == kStdObjectTypeSourceRUDOhausScoutPro + 1)
    {
        // The test relies on the order of the enumeration: a device type outside the span from
        // Benchlink to WattsUp is refused here, even if FactoryCreate could make it.
        Assert(false, "NewRUDSource", 180);
        return 0;
    }
    auto* pSource = MakeSource<ZIDISource>(eType, this, "NewRUDSource", 162);
    if (pSource == nullptr)
        return 0;
    // Added before InitDevice, so the source can already be found among the children while its
    // device is being set up.
    AddNewSource(pSource);
    if (pPortRef != nullptr)
        pSource->InitDevice(pPortRef);
    return pSource->GetID();
}

uint64_t GSourceServer::FindAndCreateCalculator(GPortRef* pPortRef)
{
    Assert(pPortRef != nullptr, "FindAndCreateCalculator", 60);
    if (pPortRef == nullptr)
        return 0;
    // The scan starts from the port's present machine ID and may change this copy. The port gets
    // the result only after a successful scan.
    uint8_t nMachineID = pPortRef->m_nCalculatorMachineID;
    if (GTICalculatorSource::ScanPortForAny(pPortRef, &nMachineID, nullptr) == -1)
        return 0;
    pPortRef->m_nCalculatorMachineID = nMachineID;
    return NewTICalculatorSource(pPortRef);
}

uint64_t GSourceServer::NewTICalculatorSource(GPortRef* pPortRef)
{
    if (pPortRef == nullptr)
        return 0;
    const uint8_t nMachineID = pPortRef->m_nCalculatorMachineID;
    // Checked before the port type, so this ID leads to the import source on a USB port too.
    if (nMachineID == kMachineIDOlderInterfaceImport)
        return NewTIBenchlinkImportSource(pPortRef);
    // The default for ports other than USB: a machine ID that matches none of the tests below
    // stays with Z80. ID 66, for example, gives CBL2, while 100 would give Z80.
    EStdObjectType eType = kStdObjectTypeSourceTICalculatorZ80;
    // The number reported if creation fails; the USB branch has its own.
    int32_t nLine = 722;
    if (pPortRef->m_ePortType == kPortTypeUSB)
    {
        if (pPortRef->m_nCalculatorKind != kCalculatorKindCARS)
        {
            Assert(false, "NewTICalculatorSource", 707);
            return 0;
        }
        eType = kStdObjectTypeSourceTICalculatorCARS;
        nLine = 704;
    }
    else if (nMachineID == kMachineIDCBL)
        eType = kStdObjectTypeSourceTICalculatorCBL;
    else if (nMachineID == kMachineIDCBL2)
        eType = kStdObjectTypeSourceTICalculatorCBL2;
    else if (nMachineID == 136 || nMachineID == 137 || nMachineID == 152)
        eType = kStdObjectTypeSourceTICalculator68K;
    auto* pSource = MakeSource<GTICalculatorSource>(eType, this, "NewTICalculatorSource", nLine);
    if (pSource == nullptr)
        return 0;
    // The server owns the source from here on, even if InitDevice then fails and the caller gets
    // 0.
    m_lChildren.push_back(pSource);
    return pSource->InitDevice(pPortRef) != -1 ? pSource->GetID() : 0;
}

uint64_t GSourceServer::NewTIBenchlinkImportSource(GPortRef* pPortRef)
{
    auto* pSource = MakeSource<GTIBenchlinkImportSource>(kStdObjectTypeSourceTIBenchlinkImport, this,
                                                         "NewTIBenchlinkImportSource", 746);
    if (pSource == nullptr)
        return 0;
    m_lChildren.push_back(pSource);
    // A missing port counts as a failed InitDevice: the result is 0, and the source remains a
    // child.
    if (pPortRef == nullptr || pSource->InitDevice(pPortRef) == -1)
        return 0;
    return pSource->GetID();
}

// kStdObjectTypeNone asks for all ZIDISource children, another type only for its own. The IDs come
// in child order.
std::vector<uint64_t> GSourceServer::DevUZASourceIDs(EStdObjectType eType) const
{
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : m_lChildren)
    {
        if (dynamic_cast<const ZIDISource*>(pChild) != nullptr &&
            (eType == kStdObjectTypeNone || pChild->m_eStdType == eType))
            vIDs.push_back(pChild->GetID());
    }
    return vIDs;
}

int64_t GSourceServer::NewTextImportSource(SImportText* pRequest)
{
    // The source is never added to the children and is destroyed on return, whether or not the
    // import worked.
    std::unique_ptr<GStdObject> pObject(FactoryCreate(kStdObjectTypeSourceTextImport, this));
    auto* pSource = dynamic_cast<GTextImportSource*>(pObject.get());
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"");
    if (pSource == nullptr)
        return -1;
    // Each step builds on the one before it, so the first failure skips the rest and gives -1.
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
    // The IDs are collected first because deleting changes the child list, which must not happen
    // while it is being walked.
    std::vector<uint64_t> vIDs;
    for (const GStdObject* pChild : m_lChildren)
    {
        // Two tests are needed to spare the devices, since GMBLSWBSource is checked apart from
        // ZIDISource.
        if (dynamic_cast<const ZIDISource*>(pChild) == nullptr &&
            dynamic_cast<const GMBLSWBSource*>(pChild) == nullptr)
            vIDs.push_back(pChild->GetID());
    }
    for (uint64_t nID : vIDs)
        DeleteObject(this, nID);
}

void GSourceServer::WriteToVODEStream(std::wostream* pOut)
{
    WriteSources(pOut, true);
}

void GSourceServer::WriteNonRUDToVODEStream(std::wostream* pOut)
{
    WriteSources(pOut, false);
}

void GSourceServer::WriteSources(std::wostream* pOut, bool bDeviceSources)
{
    // With no stream, or with the write flag off, nothing is written, not even the enclosing tags.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    // Can be null. Device sources are then left out, because their sensors cannot be counted.
    const ZIDIBrain* pManager = DevUZABrain(false);
    GFileIO::WriteStartTag(pOut, kTagDataSourceServer, true);
    GStdObject::WriteToVODEStream(pOut);
    for (GStdObject* pChild : m_lChildren)
    {
        // Children that are no ZIDISource are written in both modes; bDeviceSources decides only
        // about the ZIDISource ones.
        auto* pSource = dynamic_cast<ZIDISource*>(pChild);
        if (pSource == nullptr)
            pChild->WriteToVODEStream(pOut);
        // A device source without sensors would come back as an interface nobody asked for.
        else if (bDeviceSources && pManager != nullptr &&
                 pManager->GetNumSensors(cppstring(), pSource->GetID()) != 0)
            pSource->WriteSourceElement(pOut);
    }
    GFileIO::WriteEndTag(pOut, kTagDataSourceServer, true);
}

// Has the manager create the device source first and then reads the saved state into it, so that
// the interface window exists as it would for a newly connected device.
void GSourceServer::ReadDeviceSource(GFileIO& reader, EStdObjectType eType)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    Assert(pManager != nullptr, "ProcessTag", 590);
    if (pManager == nullptr)
        return;
    // The port reference is an empty one, since the file's element has not been read yet.
    const uint64_t nCreatedID = pManager->CreateRUDSource(eType, GPortRef());
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(nCreatedID, true);
    if (pSource == nullptr)
        return;
    // Looked up before reading, because ReadFromFile can change the source's ID and the window is
    // still known by the old one.
    ZIDIInterface* pWindow = GApplicationServices::Get().GetInterfaceWindow(nCreatedID);
    Assert(pWindow != nullptr, "ProcessTag", 604);
    {
        StBroadcastHold sourceHold(pSource);
        pSource->ReadFromFile(reader);
    }
    // If the source was created as 50 and is 80 after reading, its window is switched to 80.
    if (pSource->GetID() != nCreatedID && pWindow != nullptr)
        pWindow->SetSourceID(static_cast<unsigned long>(pSource->GetID()));
    // When the source's final ID was given in place of a duplicate, the manager gets the old and
    // new pair too, so the change can be followed there.
    for (const SStdIDPair& pair : gvDuplicateIDs)
    {
        if (pair.m_nNewID == pSource->GetID())
        {
            pManager->m_vSourceIDChanges.push_back(pair);
            break;
        }
    }
}

bool GSourceServer::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Held until the function returns, so the server does not broadcast while a source is only
    // half read.
    StBroadcastHold hold(this);
    // Device tags are recognized by a lookup, so the switch below handles only the other kinds.
    if (const EStdObjectType eType = ZIDISource::TypeForElementTag(eTag); eType != kStdObjectTypeNone)
    {
        ReadDeviceSource(reader, eType);
        return true;
    }
    switch (eTag)
    {
    case kTagMBLSWBSource:
    {
        auto* pUnit = new GMBLSWBSource(this);
        StBroadcastHold sourceHold(pUnit);
        pUnit->ReadFromFile(reader);
        // Added after reading, so that the duplicate check in AddNewSource sees the ID the source
        // ends up with.
        AddNewSource(pUnit);
        return true;
    }
    case kTagHistogramSource:
    case kTagFFTSource:
    {
        // The cast is unchecked, so the factory, including any hook, must return a GBulkSource for
        // both types.
        auto* pSource = static_cast<GBulkSource*>(FactoryCreate(
            eTag == kTagFFTSource ? kStdObjectTypeSourceFFT : kStdObjectTypeSourceHistogram, this));
        {
            StBroadcastHold sourceHold(pSource);
            pSource->ReadFromFile(reader);
            // Lists that break the layout would be computed with: the source keeps none of them.
            pSource->DropBrokenLists();
            AddNewSource(pSource);
        }
        // Posted instead of called directly, since the data it computes from may come later in the
        // file. The message names the source by ID and holds no pointer to it.
        GMessenger::PostAsyncMessage(pSource->GetID(), GMsg::kGenerateData, __FILE__, __func__, __LINE__);
        return true;
    }
    case kTagCalcColumnSource2:
    {
        auto* pSource = static_cast<GCalcColumnSource*>(FactoryCreate(kStdObjectTypeSourceCalcColumn, this));
        {
            StBroadcastHold sourceHold(pSource);
            pSource->ReadFromFile(reader);
            // Documents from that application can lack an equation. It is then made from the
            // function string, before the posted message asks for the column to be calculated.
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
        // The older element is read into a temporary object, which never becomes a child;
        // CreateNewObjects then makes the current kind of objects from it. The inner scope
        // releases the hold before that step.
        G3_0CalcColumnSource oldSource;
        {
            StBroadcastHold sourceHold(&oldSource);
            oldSource.ReadFromFile(reader);
        }
        oldSource.CreateNewObjects();
        return true;
    }
    case kTagID:
        // The content is read only to move past it; the server keeps the ID it has.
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
        // Only the children trace here. The server's own trace comes from the DebugTrace method.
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
        // The message decides the file type and overwrites what the request held; after that, both
        // kinds take the same path.
        pRequest->m_eFileType = eMessage == GMsg::kImportTextFile ? kFileTypeText : kFileTypeCSV;
        return NewTextImportSource(pRequest);
    }
    default:
    {
        // The children come first. The base class sees the message only when their answer is 0.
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
