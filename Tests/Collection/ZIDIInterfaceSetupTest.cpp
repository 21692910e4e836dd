/*
 * Drives an interface's set-up actions: setting a photogate's distance, dropping a sensor on a
 * channel, showing version text and choosing from a channel's menu. The distance tests connect a
 * photogate, add a calculated column over its gate time and then call SetPhotogateDistance, which
 * passes an SSetDistance record to a modal dialog. The fixture answers that dialog in the user's
 * place and keeps a copy of each record it was given. Both the handler and the column must be in
 * place before the call, since the column's formula is where the distance comes from.
 */
#include "Collection/ZIDIInterface.h"

#include "Acquisition/SensorConnectTestSupport.h"
#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SSetDistance.h"
#include "Formula/GCalcColumnSource.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Transports/Probebox/ZIDIProbeboxSource.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A window of the base alone.
class PlainInterface : public ZIDIInterface
{
public:
    using ZIDIInterface::ZIDIInterface;
    bool OSInitialize() override { return true; }
};

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

class ZIDIInterfaceSetupTest : public SensorConnectTest
{
protected:
    void TearDown() override
    {
        // The handler captures the fixture, so it must go before the fixture does; a dialog opened
        // later would otherwise call into a destroyed object.
        GDialogResponder::SetModalDialogHandler(nullptr);
        SensorConnectTest::TearDown();
    }

    // The distance dialog answered by the function, which edits the record: true is OK.
    void AnswerDistance(std::function<bool(SSetDistance&)> answer)
    {
        // The answer function is captured by value because the handler outlives this call.
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                EXPECT_EQ(request.m_sNibName, "SetDistanceLengthDlg");
                auto& record = *static_cast<SSetDistance*>(request.m_pRecord);
                // Copied before the answer runs, so m_vGiven shows what the dialog was offered and
                // not what the user made of it.
                m_vGiven.push_back(record);
                return answer(record) ? 1 : 0;
            });
    }

    // A photogate on channel 1 in the set-up given, its speed computed from the gate time.
    ZIDISensor* Photogate(const wchar_t* pCalibrationID)
    {
        // EXPECT is used here because the ASSERT macros return without a value and do not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(Connect(1, ZIDICommon::k_sPhotogateSensorIDName));
        ZIDISensor* pGate = SensorOn(1);
        ZUZECalibrationRecord calibration;
        EXPECT_TRUE(pGate->GetCalibrationByIDName(pCalibrationID, &calibration));
        // As a calibration whose columns use a distance says.
        calibration.SetDistance = true;
        pGate->ChangeCalibration(calibration, false, false);
        return pGate;
    }

    GColumn* AddCalculated(const wchar_t* pName, const wchar_t* pUnits, const cppstring& sEquation)
    {
        return Latest()->AddNewCalcColumn(pName, pName, pUnits, sEquation);
    }

    // Null for a column whose data does not come from a calculation.
    static GCalcColumnSource* CalcOf(GColumn* pColumn)
    {
        return dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
    }

    // One entry for each distance dialog opened, oldest first; an empty list means that no dialog
    // appeared.
    std::vector<SSetDistance> m_vGiven;
};
} // namespace

TEST_F(ZIDIInterfaceSetupTest, APlainDistanceBecomesAConstantOnceAndTheDialogSetsIt)
{
    ZIDISensor* pGate = Photogate(L"PG_GATE");
    // The distance is the literal 0.05 in front of the division. It is this number that moves out
    // of the formula into a named constant.
    GColumn* pSpeed = AddCalculated(L"Speed", L"m/s", L"0.05/\"" + MainColumn(pGate)->GetName() + L"\"");
    const std::size_t nConstantsBefore = Document()->m_vMathConstants.size();
    AnswerDistance(
        [](SSetDistance& record)
        {
            record.m_fDistance = 0.08;
            return true;
        });

    ZIDIInterface::SetPhotogateDistance(pGate, m_pSource);
    ASSERT_EQ(Document()->m_vMathConstants.size(), nConstantsBefore + 1);
    // A new constant goes to the end of the list, so the last entry is the one just made.
    const cppstring sName = Document()->m_vMathConstants.back().m_sName;
    EXPECT_EQ(sName, Text(L"IDSX_D_USER_PARAMETER_NAME1"));
    // The formula now refers to the constant by name, so a later change of the distance reaches
    // the column without another edit of its equation.
    EXPECT_TRUE(CalcOf(pSpeed)->IsUsingConstant(sName));
    ASSERT_EQ(m_vGiven.size(), 1u);
    const SSetDistance& given = m_vGiven.front();
    // The dialog opens with the number taken from the formula; 0.08 is the user's answer and shows
    // up in the constant below.
    EXPECT_EQ(given.m_fDistance, 0.05);
    EXPECT_EQ(given.m_sCalibrationID, L"PG_GATE");
    EXPECT_EQ(given.m_sSetupName, L"Gate timing");
    EXPECT_EQ(given.m_vPresets, std::vector<cppstring>{Text(L"IDSX_QPG_MENU_LENGTH")});
    EXPECT_EQ(given.m_sUnits, L"m");
    SMathConstant constant;
    ASSERT_TRUE(Document()->GetMathConstant(sName, &constant));
    EXPECT_EQ(constant.m_fValue, 0.08);

    // Again: the constant is found by its name, and Cancel leaves it.
    AnswerDistance(
        [](SSetDistance& record)
        {
            record.m_fDistance = 9.0;
            return false;
        });
    ZIDIInterface::SetPhotogateDistance(pGate, m_pSource);
    EXPECT_EQ(Document()->m_vMathConstants.size(), nConstantsBefore + 1);
    ASSERT_EQ(m_vGiven.size(), 2u);
    // The second dialog starts from the constant's 0.08 and not from the 0.05 first written in the
    // formula. The 9.0 typed before Cancel lives in the dialog's record alone and is dropped with
    // it.
    EXPECT_EQ(m_vGiven.back().m_fDistance, 0.08);
    ASSERT_TRUE(Document()->GetMathConstant(sName, &constant));
    EXPECT_EQ(constant.m_fValue, 0.08);
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(ZIDIInterfaceSetupTest, TheFormulasThatCarryADistanceAndThePresetsOfEachSetup)
{
    // A distance is recognised as a number divided by the gate time. With the gate time on top, as
    // in "distance divides", the 0.5 is not taken for one. The percent sign stands for the name of
    // the sensor's main column, which is known only once the sensor is connected.
    const struct
    {
        const char* m_pCase;
        const wchar_t* m_pCalibration;
        const wchar_t* m_pEquation;
        bool m_bMade;
        std::vector<cppstring> m_vPresets;
    } cases[] = {
        {"division", L"PG_PULSE", L"0.5/\"%\"", true, {Text(L"IDSX_QPG_MENU_DISTANCE_BETWEEN_GATES")}},
        {"gate", L"PG_GATE", L"0.02/\"%\"", true, {Text(L"IDSX_QPG_MENU_LENGTH")}},
        {"distance divides", L"PG_GATE", L"\"%\"/0.5", false, {}},
        // As a damaged document may hold it.
        {"does not parse", L"PG_GATE", L"0.5/(\"%\"", false, {}},
    };
    for (const auto& c : cases)
    {
        ZIDISensor* pGate = Photogate(c.m_pCalibration);
        cppstring sEquation = c.m_pEquation;
        sEquation.replace(sEquation.find(L'%'), 1, MainColumn(pGate)->GetName());
        GColumn* pColumn = AddCalculated(L"Speed", L"m/s", sEquation);
        // Counted anew in each round, so that constants left by an earlier case do not matter.
        const std::size_t nConstantsBefore = Document()->m_vMathConstants.size();
        m_vGiven.clear();
        m_vAlerts.clear();
        // Cancel is answered throughout, yet a constant is expected for the good formulas: it is
        // made before the dialog opens and stays when the dialog is cancelled.
        AnswerDistance([](SSetDistance&) { return false; });
        ZIDIInterface::SetPhotogateDistance(pGate, m_pSource);
        EXPECT_EQ(Document()->m_vMathConstants.size(), nConstantsBefore + (c.m_bMade ? 1 : 0))
            << c.m_pCase << " " << GTextUtils::ConvertUTF16WideStringToUTF8String(sEquation);
        if (c.m_bMade)
        {
            ASSERT_EQ(m_vGiven.size(), 1u) << c.m_pCase;
            // The preset tells which formula was used: the length preset goes with 0.02, the
            // distance between gates with 0.5. Reading front() is allowed here because both cases
            // with m_bMade set have a preset; the other lists are empty.
            EXPECT_EQ(m_vGiven.front().m_fDistance,
                      c.m_vPresets.front() == Text(L"IDSX_QPG_MENU_LENGTH") ? 0.02 : 0.5)
                << c.m_pCase;
            EXPECT_EQ(m_vGiven.front().m_vPresets, c.m_vPresets) << c.m_pCase;
            EXPECT_TRUE(m_vAlerts.empty()) << c.m_pCase;
        }
        else
        {
            // Nothing to set: the user is told, and nothing changes.
            EXPECT_TRUE(m_vGiven.empty()) << c.m_pCase;
            ASSERT_EQ(m_vAlerts.size(), 1u) << c.m_pCase;
            EXPECT_EQ(m_vAlerts.front().m_sMessage, Text(L"IDSX_COULD_NOT_SET_DISTANCE_LENGTH")) << c.m_pCase;
        }
        // The column and the sensor both go, so that the next round can connect its photogate to
        // channel 1 again and finds no formula of this one.
        GStdObject::DeleteObject(Latest(), pColumn->GetID());
        Manager()->RemoveAllSensors(0);
    }
}

TEST_F(ZIDIInterfaceSetupTest, APulseSetupInFeetRewritesTheUnitsOfWhatDependsOnTheDistance)
{
    ZIDISensor* pGate = Photogate(L"PG_PULSE");
    GColumn* pSpeed = AddCalculated(L"Speed", L"m/s", L"0.5/\"" + MainColumn(pGate)->GetName() + L"\"");
    // Doubled names neither the gate time nor the distance; it depends on them through Speed
    // alone.
    GColumn* pDoubled = AddCalculated(L"Doubled", L"m/s", L"2*\"Speed\"");
    AnswerDistance(
        [](SSetDistance& record)
        {
            // The distance is left at its value and just the unit changes, so what follows comes
            // from the unit.
            record.m_sUnits = Text(L"IDSX_SENSORMAP_UNITS_FEET");
            return true;
        });
    ZIDIInterface::SetPhotogateDistance(pGate, m_pSource);
    ASSERT_EQ(m_vGiven.size(), 1u);
    EXPECT_EQ(m_vGiven.front().m_sUnits, L"m");
    EXPECT_EQ(pSpeed->GetUnits(), L"ft/s");
    // The new unit has to travel along the chain of formulas, from the constant to Speed and from
    // there to Doubled.
    EXPECT_EQ(pDoubled->GetUnits(), L"ft/s");
    SMathConstant constant;
    ASSERT_TRUE(Document()->GetMathConstant(Document()->m_vMathConstants.back().m_sName, &constant));
    EXPECT_EQ(constant.m_sUnits, L"ft");
}

TEST_F(ZIDIInterfaceSetupTest, DraggingASensorOntoAChannel)
{
    // The only input sensor of the experiment: the settings follow it.
    constexpr double kfOwnDeltaT = 7.0;
    // A value set by hand first, so that the drag can be seen to replace it.
    Manager()->GetCollectionRecord(true)->SetDeltaT(kfOwnDeltaT);
    // Puts a step on the undo stack beforehand; the empty stack checked below then shows that the
    // drag cleared it.
    Brain()->RecordComboUndo(L"before", true, false);
    EXPECT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), 1, L"VP"));
    ZIDISensor* pVoltage = SensorOn(1);
    ASSERT_NE(pVoltage, nullptr);
    EXPECT_TRUE(pVoltage->m_bManualSetup);
    EXPECT_NE(Manager()->GetCollectionRecord(true)->m_fDeltaT, kfOwnDeltaT);
    EXPECT_TRUE(Brain()->m_UndoStack.empty());

    // The kind already there stays: nothing is removed, so the data it holds is not stored away.
    MainColumn(pVoltage)->AddValueCell(1.5);
    const std::size_t nSets = World()->GetDataSetIDs().size();
    // Dropping the same kind again still answers true, although nothing is replaced.
    EXPECT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), 1, L"VP"));
    EXPECT_EQ(World()->GetDataSetIDs().size(), nSets);
    EXPECT_EQ(SensorOn(1)->m_SensorRecord.IDName, L"VP");

    // Another kind takes the channel over.
    EXPECT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), 1, L"TMP"));
    // The sensor is looked up again because pVoltage points to the one that was just replaced.
    EXPECT_EQ(SensorOn(1)->m_SensorRecord.IDName, L"TMP");
    EXPECT_TRUE(SensorOn(1)->m_bManualSetup);

    // A second sensor leaves the settings as they are.
    Manager()->GetCollectionRecord(true)->SetDeltaT(kfOwnDeltaT);
    // Channel 1 is occupied by now, so this is not the first input sensor and the interval of 7
    // must survive.
    EXPECT_TRUE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), 2, L"VP"));
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_fDeltaT, kfOwnDeltaT);

    // A kind the catalogue does not know is refused.
    EXPECT_FALSE(ZIDIInterface::DragSensorToChannel(m_pSource->GetID(), 3, L"NO SUCH SENSOR"));
    // The refusal comes before anything is placed: the channel stays empty.
    EXPECT_EQ(SensorOn(3), nullptr);
}

TEST_F(ZIDIInterfaceSetupTest, TheVersionTextOfEachKindOfInterface)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    // Registers a source and makes it look connected, since the full text is shown just for a
    // source with a port. The same version and serial number go to each source, so the expected
    // texts differ by kind alone.
    auto online = [pServer](ZIDISource* pSource)
    {
        pServer->AddNewSource(pSource);
        pSource->m_PortRef.m_ePortType = kPortTypeSerial;
        pSource->SetFirmwareVersion(1.25);
        pSource->m_sSerialNumber = L"SN7";
        return pSource;
    };
    // Takes the version text from a source instead of writing it out, so the test does not depend
    // on how 1.25 is formatted.
    const cppstring sVersion = [&] { return online(AddSource())->m_sFirmwareVersion; }();
    // Builds the expected text by putting each value in place of its token in the template, first
    // occurrence only and in the order listed.
    auto filled = [](const wchar_t* pTemplate, std::vector<std::pair<const wchar_t*, cppstring>> vTokens)
    {
        cppstring sText = Text(pTemplate);
        for (const auto& [pToken, sValue] : vTokens)
        {
            const cppstring sToken = Text(pToken);
            sText.replace(sText.find(sToken), sToken.size(), sValue);
        }
        return sText;
    };

    auto* pBenchlink = dynamic_cast<ZIDIBenchlinkSource*>(online(new ZIDIBenchlinkSource(nullptr)));
    // The interface's text needs a status reply of 17 values. Entry 2 holds the battery state, and
    // 1 there reads as low.
    pBenchlink->m_vLastStatus.assign(17, 0.0);
    pBenchlink->m_vLastStatus[2] = 1.0;
    auto* pBox = dynamic_cast<ZIDIProbeboxSource*>(online(new ZIDIProbeboxSource(nullptr)));
    auto* pHandheld = dynamic_cast<ZIDITrekpadBaseSource*>(online(new ZIDITrekpadMiniSource(nullptr)));
    // Shown as 2.03 below: the second part of the version is padded to two digits and the rest is
    // left out.
    pHandheld->m_HandheldVersion = GVersion(L"2.3.0.0");
    pHandheld->m_sDeviceName = L"Bench 4";
    pHandheld->m_sBatteryStatusText = L"Good";
    // Two kinds use no template: Stuntman has a fixed text, and WattsUp has no full text at all,
    // though its short form still gives the version.
    const struct
    {
        ZIDISource* m_pSource;
        cppstring m_sFull;
    } cases[] = {
        {online(AddSource(kStdObjectTypeSourceRUDHopper)),
         filled(L"IDSX_ABOUT_HOPPER",
                {{L"IDSX_ABOUT_HOPPER_VERSION", sVersion}, {L"IDSX_ABOUT_HOPPER_SERIALNUMBER", L"SN7"}})},
        {online(AddSource(kStdObjectTypeSourceRUDMonocle)),
         filled(L"IDSX_ABOUT_VERSION", {{L"IDSX_ABOUT_VERSION_SUB", sVersion}})},
        {online(AddSource(kStdObjectTypeSourceRUDElutor)),
         filled(L"IDSX_ABOUT_ELUTOR", {{L"IDSX_ABOUT_ELUTOR_VERSION", sVersion}})},
        {online(AddSource(kStdObjectTypeSourceRUDUSBDirectTemp)),
         filled(L"IDSX_ABOUT_USB_DIRECT_TEMP", {{L"IDSX_ABOUT_USB_DIRECT_TEMP_VERSION", sVersion},
                                                {L"IDSX_ABOUT_USB_DIRECT_TEMP_SERIALNUMBER", L"SN7"}})},
        {online(AddSource(kStdObjectTypeSourceRUDOhausScoutPro)),
         filled(L"IDSX_ABOUT_OHAUSSCOUTPRO", {{L"IDSX_ABOUT_OHAUSSCOUTPRO_VERSION", sVersion}})},
        {online(AddSource(kStdObjectTypeSourceRUDSpectrometer)),
         filled(L"IDSX_ABOUT_SPECTROMETER", {{L"IDSX_ABOUT_SPECTROMETER_VERSION", sVersion}})},
        {online(AddSource(kStdObjectTypeSourceRUDGPSGarmin)),
         filled(L"IDSX_ABOUT_GPSGARMIN", {{L"IDSX_ABOUT_GPSGARMIN_VERSION", sVersion}})},
        {online(AddSource(kStdObjectTypeSourceRUDStuntman)), L"This is Stuntman (Cartwheel) 0.1"},
        {online(AddSource(kStdObjectTypeSourceRUDWattsUp)), L""},
        {pBenchlink,
         filled(L"IDSX_ABOUT_BENCHLINK",
                {{L"IDSX_ABOUT_BENCHLINK_VERSION", ZIDIBrain::ConvertFirmwareVersionToString(1.25)},
                 {L"IDSX_ABOUT_BENCHLINK_B", Text(L"IDSX_BATTERY_LOW")}})},
        {pBox, filled(L"IDSX_ABOUT_PROBEBOX",
                      {{L"IDSX_ABOUT_PROBEBOX_VERSION", sVersion},
                       {L"IDSX_ABOUT_PROBEBOX_NIDAQ_VERSION", pBox->GetNIDAQVersionString()}})},
        {pHandheld, filled(L"IDSX_ABOUT_TREKPAD_MINI", {{L"IDSX_ABOUT_TREKPAD_VERSION_SUB", L"2.03"},
                                                        {L"IDSX_ABOUT_TREKPAD_STREAM_NAME_SUB", L"Bench 4"},
                                                        {L"IDSX_ABOUT_TREKPAD_BATTERY_SUB", L"Good"},
                                                        {L"IDSX_ABOUT_TREKPAD_SW_VERSION_SUB", sVersion},
                                                        {L"IDSX_ABOUT_TREKPAD_SN_SUB", L"SN7"}})},
    };
    // The first handheld's own template.
    auto* pFirstHandheld = dynamic_cast<ZIDITrekpadBaseSource*>(online(new ZIDITrekpadOneSource(nullptr)));
    PlainInterface firstHandheldWindow(nullptr, pFirstHandheld->GetID());
    // Compares just the first 8 characters, which come before the values filled in. The next check
    // makes sure that this is enough to tell the two handheld templates apart.
    EXPECT_EQ(firstHandheldWindow.GetVersionInfo(true).substr(0, 8),
              Text(L"IDSX_ABOUT_TREKPAD").substr(0, 8));
    EXPECT_NE(Text(L"IDSX_ABOUT_TREKPAD").substr(0, 8), Text(L"IDSX_ABOUT_TREKPAD_MINI").substr(0, 8));
    for (const auto& c : cases)
    {
        PlainInterface window(nullptr, c.m_pSource->GetID());
        EXPECT_EQ(window.GetVersionInfo(true), c.m_sFull) << c.m_pSource->m_eStdType;
        EXPECT_EQ(window.GetVersionInfo(false), sVersion) << c.m_pSource->m_eStdType;
        // Offline, only the firmware version remains.
        const EPortType ePort = c.m_pSource->m_PortRef.m_ePortType;
        c.m_pSource->m_PortRef.m_ePortType = kPortTypeNone;
        EXPECT_EQ(window.GetVersionInfo(true), L"") << c.m_pSource->m_eStdType;
        EXPECT_EQ(window.GetVersionInfo(false), sVersion) << c.m_pSource->m_eStdType;
        // The port is put back because the Benchlink source is used again below, where an offline
        // source would answer with an empty text for the wrong reason.
        c.m_pSource->m_PortRef.m_ePortType = ePort;
    }

    // A battery status of no battery state names none.
    PlainInterface benchlinkWindow(nullptr, pBenchlink->GetID());
    // Values above, below and outside the number range: none picks a battery text, while the
    // version in the same line is still shown.
    for (double fStatus : {3.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
    {
        pBenchlink->m_vLastStatus[2] = fStatus;
        EXPECT_EQ(benchlinkWindow.GetVersionInfo(true),
                  filled(L"IDSX_ABOUT_BENCHLINK",
                         {{L"IDSX_ABOUT_BENCHLINK_VERSION", ZIDIBrain::ConvertFirmwareVersionToString(1.25)},
                          {L"IDSX_ABOUT_BENCHLINK_B", L""}}))
            << fStatus;
    }
    // An older interface without a full status reply, or without a version, shows nothing.
    pBenchlink->m_vLastStatus.resize(16);
    EXPECT_EQ(benchlinkWindow.GetVersionInfo(true), L"");
    // The reply is complete again, so the empty text that follows comes from the missing version
    // alone.
    pBenchlink->m_vLastStatus.resize(17);
    pBenchlink->m_fFirmwareVersion = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(benchlinkWindow.GetVersionInfo(true), L"");
    // No source: nothing at all.
    PlainInterface orphan(nullptr, 987654);
    EXPECT_EQ(orphan.GetVersionInfo(false), L"");
}

TEST_F(ZIDIInterfaceSetupTest, TheMenuZeroesRemovesAndSetsTheDistance)
{
    ASSERT_TRUE(Connect(2, L"VP"));
    ZIDISensor* pGate = Photogate(L"PG_GATE");
    // Without a distance in a formula the menu entry would end in an alert, as in the unsuitable
    // cases above, and no dialog would be counted.
    AddCalculated(L"Speed", L"m/s", L"0.05/\"" + MainColumn(pGate)->GetName() + L"\"");
    // Fetches the menu anew for each choice, because the previous action may have changed what the
    // channel offers, and checks that the entry is there before choosing it.
    auto choose = [this](uint64_t nChannel, const wchar_t* pKey)
    {
        std::vector<cppstring> vItems;
        std::vector<bool> vEnabled;
        std::vector<bool> vMarked;
        ZIDIInterface::GetCalibrationMenuForChannel(m_pSource->GetID(), nChannel, &vItems, &vEnabled,
                                                    &vMarked, nullptr);
        EXPECT_NE(std::find(vItems.begin(), vItems.end(), Text(pKey)), vItems.end()) << pKey;
        ZIDIInterface::DoActionFromCalibrationMenu(m_pSource->GetID(), nChannel, vItems, Text(pKey));
    };
    AnswerDistance([](SSetDistance&) { return false; });

    choose(2, L"IDSX_SENSOR_MENU_ZERO");
    // One request that names channel 2 alone; the photogate on channel 1 is not zeroed along with
    // it.
    EXPECT_EQ(m_pSource->m_vZeroRequests, std::vector<std::vector<int32_t>>{{2}});
    choose(1, L"IDSX_SENSOR_MENU_SET_DISTANCE");
    // The dialog is cancelled, but its having opened shows that the choice reached the photogate.
    EXPECT_EQ(m_vGiven.size(), 1u);
    // Removal comes last because the zero request above needs the sensor on channel 2.
    choose(2, L"IDSX_SENSOR_MENU_REMOVE_SENSOR");
    EXPECT_EQ(SensorOn(2), nullptr);
    EXPECT_NE(SensorOn(1), nullptr);
}
