/*
 * Drives the analog and digital output set-ups of the acquisition manager against simulated
 * sources, with scripted answers in place of the modal dialogs. A test adds a source, installs an
 * answer that edits the dialog's record or refuses it, calls the manager with the source's ID, and
 * then reads the result from the source, the document's constants, the page's controls and the
 * control units. The answer has to be installed before the manager is called, since the dialog is
 * answered during that call. Constants are found by their resource text, so the checks do not
 * depend on literal names.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Devices/SDigitalOutTrigger.h"
#include "Instruments/ControlUnit/GMBLSWBSource.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUIConstant.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class ZIDIBrainOutputsTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        // The handler captures this fixture, so it has to go before the fixture does.
        GDialogResponder::SetModalDialogHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static GSourceServer* Server()
    {
        // The cast gives null if the object is of another type; callers use the result unchecked.
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    GDocument* Document() const { return Brain()->m_pDocument; }

    // The raw pointer stays with the test for inspection after the server has been given the
    // source; the tests never delete it.
    static ZIDISimulatedSource* AddSource()
    {
        auto* pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDBenchlink);
        Server()->AddNewSource(pSource);
        return pSource;
    }

    // Every dialog is answered by the function, which may edit the record: true is OK.
    void AnswerDialogs(std::function<bool(const SModalDialogRequest&)> answer)
    {
        // Starting afresh means the list holds only the dialogs opened since the latest call.
        m_vDialogs.clear();
        // The handler keeps a copy of the answer, but locals the answer captured by reference must
        // outlive the last dialog it serves.
        GDialogResponder::SetModalDialogHandler(
            [this, answer](const SModalDialogRequest& request) -> long
            {
                // The name is noted before the answer runs, so a cancelled dialog is listed as
                // well.
                m_vDialogs.push_back(request.m_sNibName);
                return answer(request) ? 1 : 0;
            });
    }

    // Keeps the order in which the page returns the IDs; the first test relies on amplitude coming
    // before frequency.
    std::vector<GUIConstant*> ParameterControls() const
    {
        std::vector<GUIConstant*> vControls;
        for (uint64_t nID : Brain()->GetCurrentPage()->GetObjectIDsOfType(kStdObjectTypePageConstant))
            vControls.push_back(dynamic_cast<GUIConstant*>(GStdObject::GetStdObjectPtr(nID)));
        return vControls;
    }

    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }

    // Looks the constant up by the text behind the key. Leave pConstant null to ask only whether
    // it exists; otherwise it receives the constant for checks of value, increment and units.
    bool HasConstant(const wchar_t* pKey, SMathConstant* pConstant = nullptr) const
    {
        return Document()->GetMathConstant(Text(pKey), pConstant);
    }

    // Collects the units from the server anew on each call, so a size taken before and after a
    // set-up shows whether one was made.
    std::vector<GMBLSWBSource*> Units() const
    {
        std::vector<GMBLSWBSource*> vUnits;
        for (GStdObject* pChild : Server()->GetVectorOfChildPtrsByType(kStdObjectTypeSourceRUDSWB))
            vUnits.push_back(dynamic_cast<GMBLSWBSource*>(pChild));
        return vUnits;
    }

    std::vector<std::string> m_vDialogs;
};

SAnalogOut Settings(int32_t nWaveform, double fFrequency, double fAmplitude, bool bConstants)
{
    // Fields not assigned here keep the defaults of the record.
    SAnalogOut settings;
    settings.m_nWaveform = nWaveform;
    settings.m_fFrequency = fFrequency;
    settings.m_fAmplitude = fAmplitude;
    settings.m_bCreateConstants = bConstants;
    return settings;
}
} // namespace

TEST_F(ZIDIBrainOutputsTest, AnalogOutputReachesTheDeviceAndMakesItsConstantsOnce)
{
    ZIDISimulatedSource* pSource = AddSource();
    pSource->m_bAnalogOutCapable = true;
    // Captured by reference below, so assigning a new value changes what the next dialog returns
    // without installing another handler.
    SAnalogOut chosen = Settings(2, 10.0, 3.0, false);
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            *static_cast<SAnalogOut*>(request.m_pRecord) = chosen;
            return true;
        });

    // Without the flag: the source and the device only.
    Manager()->UserAnalogOut(pSource->GetID());
    // Exactly one dialog is expected, which also shows that the answer really ran.
    EXPECT_EQ(m_vDialogs, std::vector<std::string>{"AnalogOutDlg"});
    ASSERT_EQ(pSource->m_vAppliedAnalogOut.size(), 1u);
    EXPECT_DOUBLE_EQ(pSource->m_AnalogOut.m_fFrequency, 10.0);
    EXPECT_FALSE(HasConstant(L"IDSX_AMPLITUDE_CONSTANT"));
    EXPECT_TRUE(ParameterControls().empty());

    // Same waveform, frequency and amplitude as before; only the flag differs, so the constants
    // that now appear come from it.
    chosen = Settings(2, 10.0, 3.0, true);
    Manager()->UserAnalogOut(pSource->GetID());
    SMathConstant amplitude, frequency;
    ASSERT_TRUE(HasConstant(L"IDSX_AMPLITUDE_CONSTANT", &amplitude));
    ASSERT_TRUE(HasConstant(L"IDSX_FREQUENCY_CONSTANT", &frequency));
    EXPECT_DOUBLE_EQ(amplitude.m_fValue, 3.0);
    // The steps differ: the amplitude of 3 gets a step of 1, the frequency of 10 a step of 0.5.
    EXPECT_DOUBLE_EQ(amplitude.m_fIncrement, 1.0);
    EXPECT_EQ(amplitude.m_sUnits, Text(L"IDSX_AMPLITUDE_CONSTANT_UNITS"));
    EXPECT_DOUBLE_EQ(frequency.m_fValue, 10.0);
    EXPECT_DOUBLE_EQ(frequency.m_fIncrement, 0.5);
    std::vector<GUIConstant*> vControls = ParameterControls();
    ASSERT_EQ(vControls.size(), 2u);
    // Each control is tied to its constant by name, amplitude first.
    EXPECT_EQ(vControls[0]->m_sConstantName, amplitude.m_sName);
    EXPECT_EQ(vControls[1]->m_sConstantName, frequency.m_sName);

    // Again: the values change, the units and the controls stay.
    chosen = Settings(2, 20.0, 4.0, true);
    Manager()->UserAnalogOut(pSource->GetID());
    ASSERT_TRUE(HasConstant(L"IDSX_AMPLITUDE_CONSTANT", &amplitude));
    EXPECT_DOUBLE_EQ(amplitude.m_fValue, 4.0);
    EXPECT_EQ(amplitude.m_sUnits, Text(L"IDSX_AMPLITUDE_CONSTANT_UNITS"));
    ASSERT_TRUE(HasConstant(L"IDSX_FREQUENCY_CONSTANT", &frequency));
    EXPECT_DOUBLE_EQ(frequency.m_fValue, 20.0);
    // Still two: the third set-up reuses the controls made by the second.
    EXPECT_EQ(ParameterControls().size(), 2u);

    // Cancel changes nothing. (The source also follows its constants, so it has applied more than three.)
    const std::size_t nApplied = pSource->m_vAppliedAnalogOut.size();
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    Manager()->UserAnalogOut(pSource->GetID());
    EXPECT_EQ(pSource->m_vAppliedAnalogOut.size(), nApplied);
    // The amplitude of the last accepted set-up remains, 4 and not the earlier 3.
    EXPECT_DOUBLE_EQ(pSource->m_AnalogOut.m_fAmplitude, 4.0);
}

// Waveform 1 gets an amplitude constant only, although the record carries a frequency of 10 and
// asks for constants; waveform 2 in the test above gets both.
TEST_F(ZIDIBrainOutputsTest, TheWaveformWithoutFrequencyMakesNoFrequencyConstant)
{
    ZIDISimulatedSource* pSource = AddSource();
    pSource->m_bAnalogOutCapable = true;
    AnswerDialogs(
        [](const SModalDialogRequest& request)
        {
            *static_cast<SAnalogOut*>(request.m_pRecord) = Settings(1, 10.0, 3.0, true);
            return true;
        });
    Manager()->UserAnalogOut(pSource->GetID());
    EXPECT_TRUE(HasConstant(L"IDSX_AMPLITUDE_CONSTANT"));
    EXPECT_FALSE(HasConstant(L"IDSX_FREQUENCY_CONSTANT"));
    EXPECT_EQ(ParameterControls().size(), 1u);
}

TEST_F(ZIDIBrainOutputsTest, AnalogOutputOfASourceWithoutItIsFatal)
{
    // In this style the child process runs the test again from its start instead of continuing
    // from a fork, so the source is built anew there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZIDISimulatedSource* pSource = AddSource();
    // The capability flag was left at its default, and the call must end the process with exit
    // code 1 rather than return.
    EXPECT_EXIT(Manager()->UserAnalogOut(pSource->GetID()), ::testing::ExitedWithCode(1), "");
}

TEST_F(ZIDIBrainOutputsTest, TheFirstDigitalSetUpOfAChannelMakesTheUnitAndTheLimitsOnce)
{
    ZIDISimulatedSource* pInterface = AddSource();
    GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Run");
    // Serves as the column that a trigger line watches further down.
    GColumn* pColumn = pSet->AddNewColumn(L"Temperature");
    // Cancelled: the unit and the limits stay all the same.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    Manager()->UserDigitalOut(pInterface->GetID(), 2);
    ASSERT_EQ(Units().size(), 1u);
    GMBLSWBSource* pUnit = Units().front();
    // The unit takes both its channel and its link from the arguments of the call.
    EXPECT_EQ(pUnit->m_Trigger.m_nChannelIndex, 2u);
    EXPECT_EQ(pUnit->m_nLinkedSourceID, pInterface->GetID());
    SMathConstant limit;
    for (const wchar_t* pKey :
         {L"IDSX_SWB_CONSTANT_LIMIT1", L"IDSX_SWB_CONSTANT_LIMIT2", L"IDSX_SWB_CONSTANT_LIMIT3"})
    {
        ASSERT_TRUE(HasConstant(pKey, &limit)) << pKey;
        EXPECT_DOUBLE_EQ(limit.m_fValue, 1.0);
        EXPECT_DOUBLE_EQ(limit.m_fIncrement, 1.0);
        EXPECT_TRUE(limit.m_sUnits.empty());
    }
    // Taken after the first set-up, so the second can be shown to add no further limits.
    const std::size_t nConstants = Document()->m_vMathConstants.size();
    // Cleared so that the dirty flag checked below can only come from the accepted set-up.
    Document()->SetDirty(false);

    // OK with line 1 watching the column: the unit listens to it.
    uint64_t nOfferedOwner = 0;
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            auto* pRecord = static_cast<SDigitalOutTrigger*>(request.m_pRecord);
            // Remembers which source the record names: it is the control unit and not the
            // interface the call was made with.
            nOfferedOwner = pRecord->m_nSourceID;
            pRecord->m_vLines[0].m_bEnabled = true;
            pRecord->m_vLines[0].m_ExpressionOne.m_nColumnID = pColumn->GetID();
            return true;
        });
    // Counted just before the call, because the check is for one more step and not for a total.
    const std::size_t nUndoSteps = Brain()->m_UndoStack.size();
    Manager()->UserDigitalOut(pInterface->GetID(), 2);
    EXPECT_EQ(Units().size(), 1u);
    EXPECT_EQ(nOfferedOwner, pUnit->GetID());
    EXPECT_EQ(Document()->m_vMathConstants.size(), nConstants);
    EXPECT_TRUE(pUnit->m_Trigger.m_vLines[0].m_bEnabled);
    // The trigger reports only the column of the enabled line, and the column in turn broadcasts
    // to the unit.
    EXPECT_EQ(pUnit->GetTriggerColumns(), std::vector<uint64_t>{pColumn->GetID()});
    EXPECT_TRUE(pColumn->IsBroadcastingTo(pUnit->GetID()));
    EXPECT_EQ(Brain()->m_UndoStack.size(), nUndoSteps + 1);
    EXPECT_TRUE(Document()->m_bDirty);

    // The line switched off again: the unit stops listening.
    AnswerDialogs(
        [&](const SModalDialogRequest& request)
        {
            // Only the enabled flag is changed here; the column ID is not touched, so the flag
            // alone decides whether the unit listens.
            static_cast<SDigitalOutTrigger*>(request.m_pRecord)->m_vLines[0].m_bEnabled = false;
            return true;
        });
    Manager()->UserDigitalOut(pInterface->GetID(), 2);
    EXPECT_FALSE(pColumn->IsBroadcastingTo(pUnit->GetID()));

    // Another channel has a unit of its own.
    Manager()->UserDigitalOut(pInterface->GetID(), 3);
    // The handler from the previous step is still installed and answers this dialog too.
    EXPECT_EQ(Units().size(), 2u);
}

TEST_F(ZIDIBrainOutputsTest, AControlUnitIsReAttachedByChannel)
{
    ZIDISimulatedSource* pFirst = AddSource();
    ZIDISimulatedSource* pSecond = AddSource();
    // A refused dialog is enough here, because the unit is made even on cancel.
    AnswerDialogs([](const SModalDialogRequest&) { return false; });
    Manager()->UserDigitalOut(pFirst->GetID(), 2);
    GMBLSWBSource* pUnit = Units().front();

    // Moved to channel 2 of another interface: found by its channel.
    Manager()->HookupSWBWithSource(pSecond->GetID(), 2);
    // Only the link moves; the channel, 2, is what identified the unit.
    EXPECT_EQ(pUnit->m_nLinkedSourceID, pSecond->GetID());

    // Another channel with no unit sensor connected: nothing changes.
    Manager()->HookupSWBWithSource(pFirst->GetID(), 4);
    EXPECT_EQ(pUnit->m_nLinkedSourceID, pSecond->GetID());
    EXPECT_EQ(pUnit->m_Trigger.m_nChannelIndex, 2u);

    // The one unit sensor on another channel: the one unit follows it.
    ZUZESensorRecord record;
    // The record describes the sensor built next, so the test stops here if it is not found.
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(ZIDICommon::k_sDigitalControlUnitIDName, &record));
    // The sensor sits on channel 4 of the first interface, the very pair that changed nothing a
    // moment ago. Its presence is what lets the same call succeed now.
    auto* pSensor = new ZIDISensor(record, pFirst->GetID(), 4,
                                   ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
    // The parent is set by hand before the sensor is inserted into the manager.
    pSensor->m_pParent = Manager();
    Manager()->InsertObject(pSensor, 0, true);
    Manager()->HookupSWBWithSource(pFirst->GetID(), 4);
    EXPECT_EQ(pUnit->m_nLinkedSourceID, pFirst->GetID());
    // The channel moves from 2 to 4 along with the link, unlike in the match by channel.
    EXPECT_EQ(pUnit->m_Trigger.m_nChannelIndex, 4u);

    // Two units and no channel match: nothing changes.
    Manager()->UserDigitalOut(pFirst->GetID(), 1);
    // The units are now on channels 4 and 1. Channel 3 matches neither, and with two candidates
    // there is no single unit to move.
    Manager()->HookupSWBWithSource(pSecond->GetID(), 3);
    EXPECT_EQ(pUnit->m_nLinkedSourceID, pFirst->GetID());
    EXPECT_EQ(Units()[1]->m_nLinkedSourceID, pFirst->GetID());
}
