#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Simulated/GSimulatedSpectrometerLibrary.h"
#include "Support/TallyscopeTest.h"

#include <iostream>
#include <string>
#include <vector>

// A wide text for a test's message.
inline std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// The application with a simulated spectrometer library in place: units are plugged in, found by the
// acquisition manager's USB scan and connected; alerts are recorded and answered.
class SpectrometerTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        ZIDISpectrometerSource::ResetClassStateForTesting();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                // An assertion's report is the last thing a failing test leaves.
                if (request.m_sMessage == QBXResourceStrings::StringValueForKey(L"IDSX_ASSERT_MESSAGE"))
                    std::cerr << Narrow(request.m_sInformation) << std::endl;
                return m_nAlertAnswer;
            });
    }
    void TearDown() override
    {
        // The workers end before the application goes.
        if (ZIDIBrain* pManager = DevUZABrain(false))
        {
            pManager->StopCollection();
            pManager->StopLiveReadouts();
        }
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        GMessenger::ClearPendingMessages();
        TallyscopeTest::TearDown();
        ZIDISpectrometerSource::ResetClassStateForTesting();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    static SSimulatedSpectrometer Unit(const std::string& sSerial, uint16_t nProductID = 0x1002,
                                       int32_t nPixels = 100)
    {
        SSimulatedSpectrometer unit;
        unit.m_sSerialNumber = sSerial;
        unit.m_nProductID = nProductID;
        unit.m_nPixels = nPixels;
        return unit;
    }
    // The scan's source of the serial number, or null.
    static ZIDISpectrometerSource* SourceOf(const std::string& sSerial)
    {
        const cppstring sName = GTextUtils::ConvertUTF8StringToUTF16WideString(sSerial);
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer))
        {
            auto* pSource = dynamic_cast<ZIDISpectrometerSource*>(ZIDIBrain::GetSourceByID(nID, false));
            if (pSource != nullptr && pSource->GetPortRef().m_sLocation == sName)
                return pSource;
        }
        return nullptr;
    }
    // Plugs the unit in and runs the scan: the connected source.
    ZIDISpectrometerSource* Connect(const SSimulatedSpectrometer& unit)
    {
        m_Library.Plug(unit);
        Manager()->ConnectOrCreateUSBDevices(true);
        return SourceOf(unit.m_sSerialNumber);
    }
    // The source destroyed and its unit pulled out, so that the next units find room.
    void Release(ZIDISpectrometerSource* pSource, const std::string& sSerial)
    {
        Manager()->DestroyRUDSource(pSource->GetID(), false);
        m_Library.Unplug(sSerial);
        GMessenger::DeliverAllPendingMessages();
    }
    // How many recorded alerts showed the key's text (a box shows its first sentence as the message).
    std::size_t CountAlerts(const wchar_t* pKey) const
    {
        const cppstring sText = QBXResourceStrings::StringValueForKey(pKey);
        std::size_t n = 0;
        for (const cppstring& sMessage : m_vAlerts)
            if (!sMessage.empty() && sText.compare(0, sMessage.size(), sMessage) == 0)
                ++n;
        return n;
    }
    // The queued messages of that number.
    std::size_t CountPosted(GMsg::EMessage eMessage)
    {
        std::size_t n = 0;
        for (const SMessage& message : GMessenger::gPendingMessages)
            if (message.m_eMessage == eMessage)
                ++n;
        return n;
    }

    GSimulatedSpectrometerLibrary m_Library;
    std::vector<cppstring> m_vAlerts;
    int m_nAlertAnswer = 0;
};
