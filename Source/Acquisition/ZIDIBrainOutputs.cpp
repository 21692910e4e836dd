// Analog and digital output and the control unit.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/GAcquisitionPages.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"

namespace
{
// The waveform that has no frequency.
constexpr int32_t kWaveformWithoutFrequency = 1;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

GDocument* Document()
{
    return GApplicationServices::Get().GetDocument();
}

// The function and line are the caller's, so a report names the place that needed the server. Null
// is still handed back after the report, and the caller has to test for it.
GStdObject* SourceServer(const char* pFunction, int32_t nLine)
{
    GStdObject* pServer = GApplicationServices::Get().GetSourceServer();
    GUtils::AssertPreamble(pServer != nullptr, __FILE__, pFunction, nLine, L"No source factory");
    return pServer;
}

// Children of the right type that fail the cast are dropped, so callers can use the pointers
// without a null test. An empty list means there is no control unit yet.
std::vector<GMBLSWBSource*> ControlUnitSources(GStdObject& server)
{
    std::vector<GMBLSWBSource*> vSources;
    for (GStdObject* pChild : server.GetVectorOfChildPtrsByType(kStdObjectTypeSourceRUDSWB))
    {
        if (auto* pSource = dynamic_cast<GMBLSWBSource*>(pChild))
            vSources.push_back(pSource);
    }
    return vSources;
}

// An output's constant takes the value; a new one also gets a parameter control on the current page.
void SetOutputConstant(GDocument& document, const wchar_t* pNameKey, const wchar_t* pUnitsKey, double fValue,
                       double fIncrement)
{
    SMathConstant existing;
    // For a constant that exists, only the value changes: its own increment and units are passed
    // back, and fIncrement and pUnitsKey count only for a new one.
    if (document.GetMathConstant(Text(pNameKey), &existing))
    {
        // Its units stay: the user may have changed them.
        document.SetMathConstant(existing.m_sName, fValue, existing.m_fIncrement, existing.m_sUnits);
        return;
    }
    // The control is tied to the name the document returns, not to the text that was asked for.
    const cppstring sName = document.AddMathConstant(Text(pNameKey), fValue, fIncrement, Text(pUnitsKey));
    GAcquisitionPages::Get().AddConstantControl(sName);
}

// A limit of the control unit, made once with its tunable default (1 unless tuned) and the step.
void EnsureLimitConstant(GDocument& document, const wchar_t* pNameKey, const wchar_t* pDefaultKey,
                         double fStep)
{
    // Only the existence is asked, hence the null. A limit that is already there is left alone, so
    // a value set by the user survives later set-ups.
    if (!document.GetMathConstant(Text(pNameKey), nullptr))
        document.AddMathConstant(Text(pNameKey), QBXResourceStrings::GetRealFromStringsFile(pDefaultKey, 1.0),
                                 fStep, cppstring());
}

void EnsureLimitConstants(GDocument& document)
{
    // One step serves all three limits, and it too is 1 unless tuned.
    const double fStep = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SWB_CONSTANT_STEP_VALUE", 1.0);
    EnsureLimitConstant(document, L"IDSX_SWB_CONSTANT_LIMIT1", L"IDSX_SWB_CONSTANT_LIMIT1_DEFAULT", fStep);
    EnsureLimitConstant(document, L"IDSX_SWB_CONSTANT_LIMIT2", L"IDSX_SWB_CONSTANT_LIMIT2_DEFAULT", fStep);
    EnsureLimitConstant(document, L"IDSX_SWB_CONSTANT_LIMIT3", L"IDSX_SWB_CONSTANT_LIMIT3_DEFAULT", fStep);
}

void ListenToTriggerColumns(const GMBLSWBSource& source, bool bListen)
{
    for (uint64_t nID : source.GetTriggerColumns())
    {
        // An ID that leads to no object, or to one that is not a column, gives null here and is
        // skipped.
        auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        if (bListen)
            pColumn->RegisterListener(source.GetID());
        else
            pColumn->RemoveListener(source.GetID());
    }
}
} // namespace

void ZIDIBrain::UserAnalogOut(uint64_t nSourceID)
{
    // Held until the function returns, on every path, so both the dialog and the start of the
    // output run under it.
    StStopRUDActivity stopActivity;
    ZIDISource* pSource = GetSourceByID(nSourceID, true);
    const bool bCapable = pSource != nullptr && pSource->IsAnalogOutCapable();
    GUtils::AssertPreamble(bCapable, __FILE__, __func__, __LINE__, L"The source has no analog output");
    // The assertion above only reports; this return is what keeps a missing or unsuitable source
    // from being used.
    if (!bCapable)
        return;
    // The dialog works on a copy, so cancelling leaves the source's settings as they were.
    SAnalogOut settings = pSource->m_AnalogOut;
    if (!GDialogs::OSAnalogOutDlg(&settings))
        return;
    // DoAnalogOut takes no settings, so they have to be in the source before it is called.
    pSource->m_AnalogOut = settings;
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateInterfaceLiveReadouts, nullptr);
    pSource->DoAnalogOut();

    GDocument* pDocument = Document();
    // The output has been requested by now; leaving here only means that no constants are made or
    // updated.
    if (!settings.m_bCreateConstants || pDocument == nullptr)
        return;
    SetOutputConstant(*pDocument, L"IDSX_AMPLITUDE_CONSTANT", L"IDSX_AMPLITUDE_CONSTANT_UNITS",
                      settings.m_fAmplitude, 1.0);
    // For the waveform without frequency only the amplitude is written, and a frequency constant
    // from an earlier output keeps its value.
    if (settings.m_nWaveform != kWaveformWithoutFrequency)
        SetOutputConstant(*pDocument, L"IDSX_FREQUENCY_CONSTANT", L"IDSX_FREQUENCY_CONSTANT_UNITS",
                          settings.m_fFrequency, 0.5);
}

void ZIDIBrain::UserDigitalOut(uint64_t nSourceID, uint64_t nChannelIndex)
{
    StStopRUDActivity stopActivity;
    GStdObject* pServer = SourceServer(__func__, __LINE__);
    if (pServer == nullptr)
        return;
    GMBLSWBSource* pUnit = nullptr;
    for (GMBLSWBSource* pSource : ControlUnitSources(*pServer))
    {
        // Units are told apart by channel index alone, and the first match wins.
        if (pSource->m_Trigger.m_nChannelIndex == nChannelIndex)
        {
            pUnit = pSource;
            break;
        }
    }
    SDigitalOutTrigger record;
    // A copy again: the dialog edits the record, and the unit sees it only after the dialog is
    // accepted.
    if (pUnit != nullptr)
        record = pUnit->m_Trigger;
    else
    {
        // Made with the first set-up of the channel, and kept even when the dialog is cancelled.
        auto* pNew = new GMBLSWBSource(pServer);
        if (auto* pFactory = dynamic_cast<GSourceServer*>(pServer))
            pFactory->AddNewSource(pNew);
        // Fetched back from the server by ID, so the rest goes on only with a unit the server
        // really holds.
        pUnit = dynamic_cast<GMBLSWBSource*>(pServer->GetDeepChildPtrByID(pNew->GetID()));
        GUtils::AssertPreamble(pUnit != nullptr, __FILE__, __func__, __LINE__,
                               L"The new control unit is lost");
        if (pUnit == nullptr)
            return;
        pUnit->m_nLinkedSourceID = nSourceID;
        record.m_nChannelIndex = nChannelIndex;
        // Storing the channel before the dialog opens lets the next call for this channel find
        // this unit instead of making a second one.
        pUnit->m_Trigger = record;
    }
    // This is the control unit's own ID. The source it is attached to is kept apart, in
    // m_nLinkedSourceID.
    record.m_nSourceID = pUnit->GetID();

    GDocument* pDocument = Document();
    // Done before the dialog opens, so the limits exist while it is shown and stay after a cancel.
    if (pDocument != nullptr)
        EnsureLimitConstants(*pDocument);
    if (!GDialogs::OSDigitalOut(&record))
        return;

    // Placed after the dialog and before the edited settings reach the unit, so a cancel records
    // no undo step.
    GApplicationServices::Get().RecordComboUndo(Text(L"IDSX_SWBCHANGE"), true, false);
    // The channel is the key by which units are found, so the one asked for is put back whatever
    // the dialog left in the record.
    record.m_nChannelIndex = nChannelIndex;
    pUnit->m_nLinkedSourceID = nSourceID;
    pUnit->m_Trigger = record;
    ListenToTriggerColumns(*pUnit, false);
    pUnit->m_Trigger = record;
    // It hears every change of the columns its rules read.
    if (pUnit->LinesEnabled())
        ListenToTriggerColumns(*pUnit, true);
    if (pDocument != nullptr)
        pDocument->SetDirty(true);
}

// Links an existing control unit to a source and never makes one. A unit already on the channel
// only gets the new link. Failing that, a lone unit is moved: with one unit set up for channel 2
// and its one sensor now on channel 3, the unit takes channel 3 and keeps the rest of its trigger.
void ZIDIBrain::HookupSWBWithSource(uint64_t nSourceID, uint64_t nChannelIndex)
{
    GStdObject* pServer = GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer);
    GUtils::AssertPreamble(pServer != nullptr, __FILE__, __func__, __LINE__, L"No source factory");
    if (pServer == nullptr)
        return;
    const std::vector<GStdObject*> vChildren =
        pServer->GetVectorOfChildPtrsByType(kStdObjectTypeSourceRUDSWB);
    // Counts the connected sensors that identify themselves as a digital control unit, whereas
    // vChildren holds the units set up in the server. The move below needs exactly one of each.
    const std::size_t nUnitSensors =
        GetSensorPtrVector(cppstring(ZIDICommon::k_sDigitalControlUnitIDName), 0).size();
    for (GStdObject* pChild : vChildren)
    {
        auto* pUnit = dynamic_cast<GMBLSWBSource*>(pChild);
        if (pUnit != nullptr && pUnit->m_Trigger.m_nChannelIndex == nChannelIndex)
        {
            pUnit->m_nLinkedSourceID = nSourceID;
            return;
        }
    }
    // A single unit moved to another channel is still the same unit.
    if (nUnitSensors != 1 || vChildren.size() != 1)
        return;
    if (auto* pUnit = dynamic_cast<GMBLSWBSource*>(vChildren.front()))
    {
        pUnit->m_nLinkedSourceID = nSourceID;
        pUnit->m_Trigger.m_nChannelIndex = nChannelIndex;
    }
}
