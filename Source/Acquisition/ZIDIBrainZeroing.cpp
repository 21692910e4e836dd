// Zeroing sensors: all the zeroable ones the user picks, or the one of a sensor-setup window's channel.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/StStopRUDActivity.h"
#include "App/Services/GHelp.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDISource.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SSelectNamesOptions.h"
#include "Objects/GApplicationServices.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>

namespace
{
// Meters show zero at once for what was zeroed; with live readouts running the next readout does that.
void TellPageOfZeroedInputs(std::vector<SSourceAndChannel> vZeroed)
{
    const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID();
    if (GStdObject* pPage = nPageID != 0 ? GStdObject::GetStdObjectPtr(nPageID) : nullptr)
        pPage->Message(GMsg::kSensorsZeroed, &vZeroed);
}

SSourceAndChannel InputOf(const ZIDISensor& sensor)
{
    return {sensor.m_nSourceID, static_cast<int64_t>(sensor.m_nChannelIndex)};
}
} // namespace

void ZIDIBrain::ZeroAllSensors()
{
    if (m_bCollecting)
        return;
    const bool bLiveReadouts = IsGettingLiveReadouts();
    StStopRUDActivity stopActivity;

    std::vector<ZIDISensor*> vCandidates;
    std::vector<uint64_t> vPreselected;
    for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeZeroable, 0))
    {
        const ZIDISource* pSource = GetSourceByID(pSensor->m_nSourceID, true);
        if (pSource == nullptr || pSource->IsOfflinePlaceholder())
            continue;
        if (pSensor->m_bZeroDefault)
            vPreselected.push_back(vCandidates.size());
        pSensor->m_bZeroDefault = false;
        vCandidates.push_back(pSensor);
    }
    if (vCandidates.empty())
        return;
    if (vPreselected.empty())
        for (uint64_t i = 0; i < vCandidates.size(); ++i)
            vPreselected.push_back(i);

    if (vCandidates.size() > 1)
    {
        SSelectNamesOptions options;
        for (const ZIDISensor* pSensor : vCandidates)
            options.m_vNames.push_back(pSensor->GetSensorDescription(true, false));
        options.m_vSelectedIndices = vPreselected;
        options.m_sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_ZERO_SENSORS_TITLE");
        options.m_sInstructions = QBXResourceStrings::StringValueForKey(L"IDSX_ZERO_SENSORS_INSTRUCTIONS");
        options.m_nHelpID = kHelpPageZeroSensors;
        options.m_bSingleSelection = false;
        if (!GDialogs::OSSelectNamesDialog(&options))
            return;
        vPreselected = options.m_vSelectedIndices;
    }

    std::vector<SSourceAndChannel> vZeroed;
    std::vector<ZIDISensor*> vToZero;
    for (uint64_t nPosition : vPreselected)
    {
        // A dialog answers only with positions it offered.
        if (nPosition >= vCandidates.size())
            continue;
        ZIDISensor* pSensor = vCandidates[nPosition];
        vZeroed.push_back(InputOf(*pSensor));
        pSensor->m_bZeroDefault = true;
        vToZero.push_back(pSensor);
    }
    ZeroSensors(vToZero);
    if (!bLiveReadouts)
        TellPageOfZeroedInputs(std::move(vZeroed));
}

void ZIDIBrain::ZeroSensors(const std::vector<ZIDISensor*>& vSensors)
{
    std::vector<uint64_t> vSourceIDs;
    for (const ZIDISensor* pSensor : vSensors)
        if (std::find(vSourceIDs.begin(), vSourceIDs.end(), pSensor->m_nSourceID) == vSourceIDs.end())
            vSourceIDs.push_back(pSensor->m_nSourceID);
    for (uint64_t nSourceID : vSourceIDs)
    {
        std::vector<int32_t> vChannels;
        for (const ZIDISensor* pSensor : vSensors)
            if (pSensor->m_nSourceID == nSourceID)
                vChannels.push_back(static_cast<int32_t>(pSensor->m_nChannelIndex));
        if (ZIDISource* pSource = GetSourceByID(nSourceID, true))
            pSource->RUDZeroSensors(vChannels);
    }
}

void ZIDIBrain::ZeroSingleSensor(const SSourceAndChannel* pPair)
{
    if (m_bCollecting)
        return;
    const bool bLiveReadouts = IsGettingLiveReadouts();
    StStopRUDActivity stopActivity;
    std::vector<SSourceAndChannel> vZeroed;
    if (pPair != nullptr)
    {
        vZeroed.push_back(*pPair);
        if (ZIDISensor* pSensor =
                GetSensorForChannelIndex(pPair->m_nSourceID, static_cast<uint64_t>(pPair->m_nChannelIndex)))
            ZeroSensors({pSensor});
    }
    if (!bLiveReadouts)
        TellPageOfZeroedInputs(std::move(vZeroed));
}
