// Choosing wavelengths: the dialog's record from the spectrum and the sensors, and the sensors, columns
// and collection settings rebuilt from the answer.
#include "Spectrometers/SpectrometerFixture.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Sensors/ZIDICommon.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"

#include <functional>
#include <optional>

namespace
{
using Source = ZIDISpectrometerSource;
using Options = SSelectWavelengthsDialogOptions;

class SpectrometerWavelengthsTest : public SpectrometerTest
{
protected:
    // The dialog answers OK after the change, or Cancel; the record it was given is kept.
    void Answer(std::function<void(Options&)> change, bool bOK = true)
    {
        // The answer and the change are captured by value, so they remain valid after Answer
        // returns. The handler stays installed and serves each later SelectWavelengths until
        // Answer is called again.
        GDialogResponder::SetModalDialogHandler(
            [this, change, bOK](const SModalDialogRequest& request) -> long
            {
                // The record pointer has no type, so the name is checked before the cast. Other
                // dialogs are answered with 0.
                if (request.m_sNibName != "SelectWavelengthsDlg")
                    return 0;
                auto* pOptions = static_cast<Options*>(request.m_pRecord);
                // Copied before the change is applied, so m_Shown holds what the dialog opened
                // with. The change itself goes into the caller's record.
                m_Shown = *pOptions;
                if (change)
                    change(*pOptions);
                return bOK ? 1 : 0;
            });
    }
    static std::vector<ZIDISensor*> Sensors(const Source* pSource)
    {
        return Manager()->GetSensorPtrVector(cppstring(), pSource->GetID());
    }
    Source* ConnectWithSensor(const std::string& sSerial, EUserCollectMode eMode, const wchar_t* pSensor)
    {
        // The collection mode is set before the source and its sensor are made, so that both are
        // set up under the mode the test is about.
        Manager()->GetCollectionRecord(true)->m_eUserCollectMode = eMode;
        Source* pSource = Connect(Unit(sSerial));
        // A failed connection is passed on as null, and the callers stop on it with their own
        // ASSERT_NE.
        if (pSource != nullptr)
            Manager()->ConnectSensorToChannel(pSource->GetID(), 1, pSensor, 0, false);
        return pSource;
    }
    Options m_Shown;
};

TEST_F(SpectrometerWavelengthsTest, TheDialogOpensOnTheSpectrumsMaximumOrTheSensorsChoice)
{
    Source* pSource = ConnectWithSensor("SW", kUserCollectModeFullSpectrum,
                                        ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName);
    ASSERT_NE(pSource, nullptr);
    Answer(nullptr, false);
    pSource->SelectWavelengths();
    // The simulated spectrum has its maximum at 600, so the pixel nearest to it is the one the
    // dialog should propose. The count of one below rules out further proposals.
    const std::size_t nPeak = pSource->GetIndexFromWavelength(600.0);
    ASSERT_EQ(m_Shown.m_vSelected.size(), pSource->m_nNumPixels);
    EXPECT_TRUE(m_Shown.m_vSelected[nPeak]);
    EXPECT_EQ(std::count(m_Shown.m_vSelected.begin(), m_Shown.m_vSelected.end(), true), 1);
    EXPECT_EQ(m_Shown.m_nSampleMode, 1) << "absorbance samples a band by default";
    EXPECT_EQ(m_Shown.m_eCollectMode, kUserCollectModeFullSpectrum);
    EXPECT_EQ(m_Shown.m_vvPreviewData.size(), 2u);
    EXPECT_EQ(m_Shown.m_vRowLabels.size(), pSource->m_nNumPixels);
    // Cancel changes nothing.
    EXPECT_EQ(Sensors(pSource).size(), 1u);
    EXPECT_EQ(Sensors(pSource)[0]->m_SensorRecord.IDName, L"SPEC_ABS");

    // With a range sensor the dialog opens contiguous, the whole range chosen.
    Manager()->RemoveSensorFromChannel(pSource->GetID(), 1, true, false);
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeTimeBased;
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1, L"SPEC_ABS_WAVE", 0, false));
    // The two ends are taken from the pixel table itself, so that they can be turned back into
    // exactly pixels 5 and 8. Both ends belong to the range: 5, 6, 7 and 8 are selected, 4 and 9
    // are not.
    Sensors(pSource)[0]->m_fWavelength = pSource->m_vdWavelengths[5];
    Sensors(pSource)[0]->m_fWavelengthEnd = pSource->m_vdWavelengths[8];
    pSource->SelectWavelengths();
    EXPECT_TRUE(m_Shown.m_bContiguous);
    for (std::size_t i = 0; i < m_Shown.m_vSelected.size(); ++i)
        EXPECT_EQ(m_Shown.m_vSelected[i], i >= 5 && i <= 8) << i;
}

TEST_F(SpectrometerWavelengthsTest, AnOfflineSourcePreviewsARisingLineAndProposesItsLastPixel)
{
    // An empty port reference makes a source without a device, the offline case.
    const uint64_t nID = Manager()->CreateRUDSource(kStdObjectTypeSourceRUDSpectrometer, GPortRef());
    auto* pSource = dynamic_cast<Source*>(ZIDIBrain::GetSourceByID(nID, true));
    ASSERT_NE(pSource, nullptr);
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
    // Creating the source may already have given it a sensor, so one is connected only if it is
    // missing.
    if (pSource->GetSpectrometerSensor() == nullptr)
    {
        ASSERT_TRUE(Manager()->ConnectSensorToChannel(
            nID, 1, ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false));
    }
    Answer(nullptr, false);
    pSource->SelectWavelengths();
    // The second preview column holds the values. It starts at 100 and reaches 108 at the third
    // pixel, so on a rising line the maximum, and with it the proposal, is the last pixel.
    ASSERT_EQ(m_Shown.m_vvPreviewData[1].size(), 326u);
    EXPECT_EQ(m_Shown.m_vvPreviewData[1][0], 100.0);
    EXPECT_EQ(m_Shown.m_vvPreviewData[1][2], 108.0);
    EXPECT_TRUE(m_Shown.m_vSelected.back());
}

TEST_F(SpectrometerWavelengthsTest, ChosenPixelsBecomeSensorsRunsOnceWhenContiguous)
{
    struct SCase
    {
        bool m_bContiguous;
        // First and last pixel of each expected sensor, with -1 as the last for a sensor of a
        // single pixel.
        std::vector<std::pair<int, int>> m_vSensors;
    };
    // The same four pixels are chosen both times. Contiguous, the run 10 to 12 becomes one range
    // sensor and 20 a single one, on two channels; otherwise each pixel gets its own sensor, on
    // four.
    for (const SCase& c :
         {SCase{true, {{10, 12}, {20, -1}}}, SCase{false, {{10, -1}, {11, -1}, {12, -1}, {20, -1}}}})
    {
        Source* pSource = ConnectWithSensor(c.m_bContiguous ? "CT" : "NC", kUserCollectModeFullSpectrum,
                                            ZIDICommon::k_sSpectrometerTransFullSpectrumIDName);
        ASSERT_NE(pSource, nullptr);
        Answer(
            [&c](Options& o)
            {
                o.m_eCollectMode = kUserCollectModeTimeBased;
                o.m_bContiguous = c.m_bContiguous;
                // The dialog opens with a proposal of its own. It is cleared first, or its pixel
                // would become an extra sensor.
                o.m_vSelected.assign(o.m_vSelected.size(), false);
                for (int i : {10, 11, 12, 20})
                    o.m_vSelected[static_cast<std::size_t>(i)] = true;
            });
        pSource->SelectWavelengths();
        const std::vector<ZIDISensor*> vSensors = Sensors(pSource);
        ASSERT_EQ(vSensors.size(), c.m_vSensors.size());
        for (std::size_t i = 0; i < vSensors.size(); ++i)
        {
            // Channels count from 1 while the vector counts from 0.
            EXPECT_EQ(vSensors[i]->m_nChannelIndex, i + 1);
            EXPECT_EQ(vSensors[i]->m_SensorRecord.IDName, L"SPEC_TRANS_WAVE") << "the kind is kept";
            EXPECT_EQ(vSensors[i]->m_fWavelength,
                      pSource->m_vdWavelengths[static_cast<std::size_t>(c.m_vSensors[i].first)]);
            const int nEnd = c.m_vSensors[i].second;
            // A sensor of a single pixel is marked by an end wavelength of -1, not by an end equal
            // to its start.
            EXPECT_EQ(vSensors[i]->m_fWavelengthEnd,
                      nEnd < 0 ? -1.0 : pSource->m_vdWavelengths[static_cast<std::size_t>(nEnd)]);
        }
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        EXPECT_EQ(pRecord->m_eUserCollectMode, kUserCollectModeTimeBased);
        EXPECT_EQ(pRecord->m_fDeltaT, 1.0);
        EXPECT_EQ(pRecord->m_fMaxDuration, 200.0);
        // The unit is released so that the next pass again starts with one spectrometer.
        Release(pSource, c.m_bContiguous ? "CT" : "NC");
    }
}

TEST_F(SpectrometerWavelengthsTest, AnUnchangedOKRebuildsOnlyWithSeveralSpectrometers)
{
    Source* pA = ConnectWithSensor("U1", kUserCollectModeTimeBased, L"SPEC_ABS_WAVE");
    ASSERT_NE(pA, nullptr);
    Sensors(pA)[0]->m_fWavelength = pA->m_vdWavelengths[30];
    // The ID tells a rebuilt sensor from a kept one, which the wavelength cannot, as it is the
    // same in both cases.
    const uint64_t nBefore = Sensors(pA)[0]->GetID();
    Answer(nullptr);
    pA->SelectWavelengths();
    EXPECT_EQ(Sensors(pA)[0]->GetID(), nBefore) << "one spectrometer: nothing changes";
    Source* pB = ConnectWithSensor("U2", kUserCollectModeTimeBased, L"SPEC_ABS_WAVE");
    ASSERT_NE(pB, nullptr);
    // The same unchanged OK as before. Only the second connected spectrometer makes the
    // difference, and the new sensor must take over the wavelength of pixel 30.
    pA->SelectWavelengths();
    ASSERT_EQ(Sensors(pA).size(), 1u);
    EXPECT_NE(Sensors(pA)[0]->GetID(), nBefore) << "two: set up again";
    EXPECT_EQ(Sensors(pA)[0]->m_fWavelength, pA->m_vdWavelengths[30]);
}

TEST_F(SpectrometerWavelengthsTest, LeavingFullSpectrumWithDataAsksToStoreAndCancelKeepsAll)
{
    Source* pSource = ConnectWithSensor("Q1", kUserCollectModeFullSpectrum,
                                        ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName);
    ASSERT_NE(pSource, nullptr);
    Manager()->HandlePrimaryColumns(true, false);
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    // One point, 500 with the value 0.5, is enough to make the latest run storable. Without it
    // there would be nothing to ask about, so the next check stops the test if the run does not
    // count as data.
    pLatest->GetColumn(pLatest->GetWavelengthColumnID())->AddValueCell(500);
    pLatest->GetColumn(Sensors(pSource)[0]->GetSensorColumnIDs().front())->AddValueCell(0.5);
    ASSERT_TRUE(Manager()->IsLatestDataSetStorable(false));
    Answer([](Options& o) { o.m_eCollectMode = kUserCollectModeEventsWithEntry; });
    // The dialog answers OK, and the Cancel is given to the question about storing. It has to come
    // before any change, since sensor and mode must both be the old ones afterwards.
    m_nAlertAnswer = 2;
    pSource->SelectWavelengths();
    EXPECT_EQ(CountAlerts(L"IDSX_SPECTROMETER_SELECTED_WAVELENGTHS_STORE_LATEST"), 1u);
    EXPECT_EQ(Sensors(pSource)[0]->m_SensorRecord.IDName, L"SPEC_ABS");
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, kUserCollectModeFullSpectrum);
    // Yes keeps the run and goes on.
    m_nAlertAnswer = 0;
    pSource->SelectWavelengths();
    EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_eUserCollectMode, kUserCollectModeEventsWithEntry);
    EXPECT_EQ(Sensors(pSource)[0]->m_SensorRecord.IDName, L"SPEC_ABS_WAVE");
}

TEST_F(SpectrometerWavelengthsTest, EmptyTimeTextsFallBackEachOnItsOwn)
{
    struct SCase
    {
        std::optional<cppstring> m_sLength;
        std::optional<cppstring> m_sDelta;
        double m_fLength;
        double m_fDelta;
    };
    int n = 0;
    // An empty length gives 200 and leaves the interval at the 0.5 from its text; an empty
    // interval gives 1 and leaves the length at 30. One empty text must not discard the other.
    for (const SCase& c :
         {SCase{cppstring(), cppstring(L"0.5"), 200, 0.5}, SCase{cppstring(L"30"), cppstring(), 30, 1}})
    {
        // Both texts stay in force until the end of the pass, so they cover the SelectWavelengths
        // call that reads them.
        StResourceText length(L"IDSX_SPECTROMETER_TIME_COLLECTION_LENGTH", c.m_sLength);
        StResourceText delta(L"IDSX_SPECTROMETER_TIME_COLLECTION_DELTA", c.m_sDelta);
        const std::string sSerial = "T" + std::to_string(n++);
        Source* pSource = ConnectWithSensor(sSerial, kUserCollectModeFullSpectrum,
                                            ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName);
        ASSERT_NE(pSource, nullptr);
        // The change from full spectrum to time based makes the OK a real change, so the
        // collection settings are rebuilt from the two texts.
        Answer([](Options& o) { o.m_eCollectMode = kUserCollectModeTimeBased; });
        pSource->SelectWavelengths();
        EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_fMaxDuration, c.m_fLength);
        EXPECT_EQ(Manager()->GetCollectionRecord(true)->m_fDeltaT, c.m_fDelta);
        Release(pSource, sSerial);
    }
}
} // namespace
