/*
 * Provides a fixture that plays scripted steps on calibration dialogs without real windows. A test
 * connects a sensor, builds the dialog's options from it and joins lists of steps; the steps do
 * their work only when the host plays them. Volts therefore have to be set before the tick that
 * reads them. Whatever the dialogs try to open is recorded by handlers that TearDown removes
 * again.
 */
#pragma once

// Calibration dialogs on the dialog host, with sensors on simulated interfaces whose live volts the test
// sets and the virtual clock ticking.
#include "Acquisition/SensorConnectTestSupport.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/GCalibrateOutlets.h"
#include "Platform/System/GWorkspace.h"
#include "Support/Simulated/ZIDISimulatedLiveSource.h"
#include "Support/StDialogHost.h"
#include "Support/StHelpBook.h"
#include "Support/StVirtualClock.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using H = StDialogHost;

inline constexpr const char* kCalibNow = "mLiveCalibNow";
inline constexpr const char* kUnits = "mLiveUnitsEdit";
inline constexpr const char* kPopup = "mLive_CalibPopup";

// Looks the text up by its key, so tests compare against the resource strings and not against
// copied wording.
inline cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class CalibrateDialogTest : public SensorConnectTest
{
protected:
    void SetUp() override
    {
        // The base is set up first here and torn down last, so what this class adds lives within
        // it.
        SensorConnectTest::SetUp();
        m_Clock.emplace();
        m_pLive = AddSource<ZIDISimulatedLiveSource>();
        // The host is told the kind of each outlet before any dialog runs on it.
        for (const char* pOutlet : kLiveSensorCheckOutlets)
            m_Host.SetKind(pOutlet, EControlKind::kCheckBox);
        m_Host.SetKind("mLiveSinglePoint", EControlKind::kCheckBox);
        m_Host.SetKind("mLiveScroll", EControlKind::kScroller);
        for (const char* pOutlet : kLiveKeepOutlets)
            m_Host.SetKind(pOutlet, EControlKind::kPushButton);
        m_Host.SetKind(kCalibNow, EControlKind::kPushButton);
        m_Host.SetKind("mInfoAdvanced", EControlKind::kPushButton);
        m_pHelpBook = std::make_unique<StHelpBook>();
        // Records the URI and reports success, so nothing is opened outside the test.
        GWorkspace::SetOpenHandler(
            [this](const std::string& sURI, std::string*)
            {
                m_vOpened.push_back(sURI);
                return true;
            });
        GAlertResponder::SetOpenHandler([this](const cppstring& sPath, bool bIsFile)
                                        { m_vAddresses.push_back({sPath, bIsFile}); });
    }
    void TearDown() override
    {
        // Both handlers hold a pointer to this fixture, so they must go before it does.
        GWorkspace::SetOpenHandler(nullptr);
        GAlertResponder::SetOpenHandler(nullptr);
        m_pHelpBook.reset();
        m_Clock.reset();
        SensorConnectTest::TearDown();
    }

    // A null source means the fixture's live one. A failed connection is recorded but does not
    // stop the test here; the caller gets whatever SensorOn finds.
    ZIDISensor* On(uint64_t nChannel, const wchar_t* pIDName, ZIDISource* pSource = nullptr)
    {
        EXPECT_TRUE(Connect(nChannel, pIDName, 0, false, pSource != nullptr ? pSource : m_pLive));
        return SensorOn(nChannel, pSource != nullptr ? pSource : m_pLive);
    }

    // The record as the acquisition manager fills it.
    static SCalibrateOptions Options(ZIDISensor* pSensor, ECalibrationSubPage ePage = kCalibrationSubPageCalibrate)
    {
        SCalibrateOptions options;
        options.m_pSensor = pSensor;
        options.m_nSensorIDValue = pSensor->m_nAutoIDValue;
        // One call fills both the list of calibrations and the index of the selected one, so the
        // two belong together. It reads the ID value, which is why that is set first.
        pSensor->GetCalibrationUserNames(&options.m_nSelected, options.m_nSensorIDValue, true, nullptr,
                                         &options.m_vCalibrations);
        options.m_DDSRecord = pSensor->m_DDSRecord;
        options.m_eStorage = pSensor->m_eCalibrationStorage;
        options.m_eSubPage = ePage;
        return options;
    }

    // The clock moves when the step is played, not when the list is built.
    H::SStep Tick() { return H::Call([this](GHeadlessControlStore&) { m_Clock->AdvanceBy(500); }); }
    // The arguments are captured by value because the step runs after this function has returned.
    // A null source is resolved only then.
    H::SStep Volts(double fVolts, uint64_t nChannel = 1, ZIDISimulatedLiveSource* pSource = nullptr)
    {
        return H::Call([=, this](GHeadlessControlStore&)
                       { (pSource != nullptr ? pSource : m_pLive)->SetLiveVolts(nChannel, fVolts); });
    }
    // Reads the volts on the next tick, then keeps the point with its known value.
    std::vector<H::SStep> Point(uint64_t nPoint, double fVolts, const wchar_t* pKnown)
    {
        // nPoint counts from 0 and must lie within both outlet arrays. Point(0, 1.5, L"10") sets
        // 1.5 volts on channel 1, ticks, types 10 into the first value field and clicks the first
        // keep button.
        return {Volts(fVolts), Tick(), H::Type(kLiveUserValueOutlets[nPoint], pKnown),
                H::Click(kLiveKeepOutlets[nPoint])};
    }
    // Takes the first list by value, so the caller's own list stays as it was and can be reused.
    static std::vector<H::SStep> Then(std::vector<H::SStep> vFirst, const std::vector<H::SStep>& vSecond)
    {
        vFirst.insert(vFirst.end(), vSecond.begin(), vSecond.end());
        return vFirst;
    }
    // Wraps checks as a step, so they see the controls while the dialog is running.
    H::SStep Look(std::function<void()> look)
    {
        return H::Call([look = std::move(look)](GHeadlessControlStore&) { look(); });
    }
    bool Shown(const char* pOutlet) { return !m_Host.Control(pOutlet).m_bHidden; }
    bool Enabled(const char* pOutlet) { return m_Host.Control(pOutlet).m_bEnabled; }
    // Any state other than on counts as off.
    bool On(const char* pOutlet) { return m_Host.Control(pOutlet).State() == GControlPeer::kStateOn; }
    std::vector<cppstring> AlertTexts() const
    {
        std::vector<cppstring> vTexts;
        for (const SAlertRequest& alert : m_vAlerts)
            // The headline and the rest joined again by the blank between sentences.
            vTexts.push_back(alert.m_sInformation.empty() ? cppstring(alert.m_sMessage)
                                                          : alert.m_sMessage + L" " + alert.m_sInformation);
        return vTexts;
    }
    // Shares its name with the step above: an int as second argument picks this text form, as in
    // Volts(1.5, 2), while a channel must be passed as uint64_t to pick the step.
    static cppstring Volts(double fVolts, int32_t nPlaces)
    {
        return GTextUtils::RealToCPPString(fVolts, nPlaces, true) + L" " + Text(L"IDSX_SENSORMAP_UNITS_VOLTS");
    }
    // Gives the first match, or -1 when the list holds no session calibration.
    static int64_t SessionIndex(const std::vector<ZUZECalibrationRecord>& vCalibrations)
    {
        for (std::size_t i = 0; i < vCalibrations.size(); ++i)
            if (vCalibrations[i].IDName == ZIDISensor::kSessionCalibIDName)
                return static_cast<int64_t>(i);
        return -1;
    }

    // Optional so that the clock starts in SetUp and ends in TearDown, before the base is torn
    // down.
    std::optional<StVirtualClock> m_Clock;
    ZIDISimulatedLiveSource* m_pLive = nullptr;
    StDialogHost m_Host;
    std::vector<std::string> m_vOpened;
    // The help pages are there to be opened.
    std::unique_ptr<StHelpBook> m_pHelpBook;
    // Each address with whether it was given as a file.
    std::vector<std::pair<cppstring, bool>> m_vAddresses;
};
