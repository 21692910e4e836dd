// Spectra read and turned into data: the pixel of a wavelength, the value of a wavelength, band or range,
// the intensity factors, reads that fail or come short, and a full spectrum moved into the shared
// wavelength column, stored every n-th time.
#include "Spectrometers/SpectrometerFixture.h"

#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Sensors/ZIDICommon.h"
#include "Support/Base/StEnvironmentVariable.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

namespace
{
using Source = ZIDISpectrometerSource;
// Marks "no value" in the tables below. NaN is unequal even to itself, so such cases are tested
// with isnan and not by comparison.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A source with a wavelength table of its own and no device.
struct SOffline
{
    explicit SOffline(std::vector<double> vWavelengths)
    {
        source.m_vdWavelengths = std::move(vWavelengths);
        // Read from the member, because the parameter was emptied by the move. The count has to
        // equal the table's size, since a spectrum of another length gives no value.
        source.m_nNumPixels = source.m_vdWavelengths.size();
    }
    // Built before the constructor's body runs, so the body can already fill its fields. The null
    // pointer leaves it without a device.
    Source source{nullptr};
};

TEST(ZIDISpectrometerPixelTest, AWavelengthFindsItsNearestPixelTheLowerOnATie)
{
    // The spacing is uneven on purpose of the search: 1 nm between pixels 2 and 3, about 50
    // elsewhere, so an index worked out from an even step would be wrong.
    SOffline o({400.0, 450.0, 499.5, 500.5, 550.0, 600.0});
    struct SCase
    {
        double m_fWavelength;
        uint64_t m_nIndex;
    };
    // 500.0 is 0.5 away from both pixel 2 and pixel 3, and the lower one wins. In the same way
    // 425.0 lies midway and gives 0, while 425.1 gives 1. 300 and 900 lie outside the table and
    // take its first and last pixel.
    for (const SCase& c :
         {SCase{500.0, 2}, SCase{500.25, 3}, SCase{499.5, 2}, SCase{300.0, 0}, SCase{400.0, 0},
          SCase{600.0, 5}, SCase{900.0, 5}, SCase{425.0, 0}, SCase{425.1, 1}, SCase{574.9, 4}})
        EXPECT_EQ(o.source.GetIndexFromWavelength(c.m_fWavelength), c.m_nIndex) << c.m_fWavelength;
    EXPECT_EQ(o.source.GetWavelengthFromIndex(3), 500.5);
}

TEST_F(SpectrometerTest, TheValueOfAWavelengthBandOrRange)
{
    SOffline o({400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412});
    // Each value equals its pixel's index and also its wavelength less 400, so the expected means
    // can be worked out from the wavelengths.
    const std::vector<double> vSpectrum = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct SCase
    {
        int32_t m_nSampleMode;
        double m_fWavelength;
        // -1 stands for no end, which leaves one wavelength or a band around it.
        double m_fEnd;
        double m_fValue;
    };
    // The band around 406 takes the values 1 to 11, whose mean is 6. The band around 390 would end
    // at 395, below the first pixel at 400, so it has no value. The range from 402 to 405 gives (2
    // + 3 + 4 + 5) / 4 = 3.5. 404.2 and 403.9 both have 404 as their nearest pixel, hence 4.
    for (const SCase& c : {
             SCase{0, 403.0, -1, 3.0},    // one pixel
             SCase{-1, 403.2, -1, 3.0},   // not yet chosen: one pixel too
             SCase{1, 406.0, -1, 6.0},    // band of +-5 nm: 401 to 411
             SCase{1, 390.0, -1, kNaN},   // a band ending at or below the first pixel
             SCase{0, 402.0, 405.0, 3.5}, // a range: its mean
             SCase{0, 405.0, 402.0, 3.5}, // given backwards: the same range
             SCase{0, 404.2, 403.9, 4.0}, // both ends on one pixel: that pixel
         })
    {
        // The sample mode belongs to the source and the wavelengths to the sensor; the value
        // depends on both.
        o.source.m_nWavelengthSampleMode = c.m_nSampleMode;
        ZIDISensor sensor;
        sensor.m_fWavelength = c.m_fWavelength;
        sensor.m_fWavelengthEnd = c.m_fEnd;
        const double f = o.source.ComputeValueForSensor(&sensor, vSpectrum);
        if (std::isnan(c.m_fValue))
            EXPECT_TRUE(std::isnan(f)) << c.m_fWavelength;
        else
            EXPECT_DOUBLE_EQ(f, c.m_fValue) << c.m_fWavelength << " to " << c.m_fEnd;
    }
    // A spectrum that does not fit the pixels gives no value.
    ZIDISensor sensor;
    sensor.m_fWavelength = 403.0;
    // Two values against thirteen pixels: pixel 3 would lie past the end of this spectrum.
    EXPECT_TRUE(std::isnan(o.source.ComputeValueForSensor(&sensor, {1.0, 2.0})));
}

TEST_F(SpectrometerTest, AFailedOrShortReadIsNoSpectrumAndLeavesTheLastOne)
{
    Source* pSource = Connect(Unit("RD", 0x1002, 50));
    ASSERT_NE(pSource, nullptr);
    std::vector<double> vSpectrum;
    // The 20 and the 4 are the sample time and the scans to average, which the unit's last read
    // repeats below.
    ASSERT_TRUE(pSource->GetValuesFromDevice(&vSpectrum, 20, 0, 4));
    ASSERT_EQ(vSpectrum.size(), 50u);
    // The source keeps its own record of the spectrum besides filling the caller's list.
    EXPECT_EQ(pSource->m_vdLatestSpectrum, vSpectrum);
    const SSimulatedSpectrometer unit = m_Library.Unit("RD");
    EXPECT_EQ(unit.m_LastRead.m_nSampleTimeMs, 20);
    EXPECT_EQ(unit.m_LastRead.m_nScansToAverage, 4);
    EXPECT_EQ(unit.m_LastRead.m_fMinWavelength, pSource->m_dWavelengthMin);
    // What both the caller's list and the source's record must still hold after each of the
    // failing reads.
    const std::vector<double> vKept = vSpectrum;
    struct SCase
    {
        const char* m_pFault;
        std::function<void(SSimulatedSpectrometer&)> m_Fault;
    };
    // The three faults are a read that fails, a read with 47 of the 50 values, and a read that
    // times out.
    for (const SCase& c : {SCase{"failed", [](SSimulatedSpectrometer& u) { u.m_nFailedReads = 1; }},
                           SCase{"short", [](SSimulatedSpectrometer& u) { u.m_nShortBy = 3; }},
                           SCase{"lock", [](SSimulatedSpectrometer& u) { u.m_nReadTimeouts = 1; }}})
    {
        m_Library.Modify("RD", c.m_Fault);
        // The caller's list is left as it was and still looks like a good spectrum, so the
        // returned false is the sole sign that nothing new was read.
        EXPECT_FALSE(pSource->GetValuesFromDevice(&vSpectrum, 20, 0, 4)) << c.m_pFault;
        EXPECT_EQ(vSpectrum, vKept) << c.m_pFault;
        EXPECT_EQ(pSource->m_vdLatestSpectrum, vKept) << c.m_pFault;
        // Takes the shortness off again, so that each case meets no fault but its own.
        m_Library.Modify("RD", [](SSimulatedSpectrometer& u) { u.m_nShortBy = 0; });
    }
    // Live readouts of a short spectrum give nothing in wavelength mode, where one value per pixel is
    // needed.
    Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeTimeBased;
    // A wavelength sensor, in keeping with the time based mode set just before.
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1,
                                                  ZIDICommon::k_sSpectrometerIntWavelengthIDName, 0, false));
    pSource->SetActiveSensor(kSpecChannelIntensity);
    m_Library.Modify("RD", [](SSimulatedSpectrometer& u) { u.m_nShortBy = 1; });
    // Starts at 0 so that the NaN tested below must have been written by the failing query.
    double fValue = 0;
    EXPECT_FALSE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isnan(fValue));
    m_Library.Modify("RD", [](SSimulatedSpectrometer& u) { u.m_nShortBy = 0; });
    // The same query works as soon as the unit delivers all its pixels, so a short spectrum leaves
    // nothing behind that blocks later readouts.
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isfinite(fValue));
}

TEST_F(SpectrometerTest, LiveReadoutsOfAnUncalibratedAbsorbanceChannelAreNaN)
{
    Source* pSource = Connect(Unit("LV"));
    ASSERT_NE(pSource, nullptr);
    double fValue = 0;
    EXPECT_FALSE(pSource->QueryForLiveData(1, &fValue)) << "no sensor";
    ASSERT_TRUE(Manager()->ConnectSensorToChannel(pSource->GetID(), 1,
                                                  ZIDICommon::k_sSpectrometerAbsWavelengthIDName, 0, false));
    pSource->SetActiveSensor(kSpecChannelAbsorbance);
    // True together with NaN: the query is answered, but the channel has no value until it is
    // calibrated. A missing sensor or a short spectrum returns false instead.
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_TRUE(std::isnan(fValue));
    // Sets the unit's flag directly, which spares this test the calibration dialog.
    m_Library.Modify("LV", [](SSimulatedSpectrometer& u) { u.m_vCalibrated[kSpecChannelAbsorbance] = true; });
    pSource->GetSpectrometerSensor()->m_fWavelength = 600.0;
    EXPECT_TRUE(pSource->QueryForLiveData(1, &fValue));
    EXPECT_NEAR(fValue, 1.0, 0.01) << "the simulated peak";
}

// Adds a folder of its own for the adjustment file and a source without a device, which takes its
// factors from that file.
class SpectrometerAdjustmentTest : public SpectrometerTest
{
protected:
    void SetUp() override
    {
        SpectrometerTest::SetUp();
        // File names are appended to this path as they are, so it has to end in a separator.
        m_sFolder = MakeTemporaryFolder("spectrometer-adjust");
    }
    void TearDown() override
    {
        // The folder goes first, and the base class then takes down the application as for the
        // other tests.
        std::filesystem::remove_all(m_sFolder);
        SpectrometerTest::TearDown();
    }
    // The factors the source takes from the file, or none.
    std::vector<double> FactorsFrom(const std::optional<std::string>& sFile,
                                    const cppstring& sSwitch = L"yes")
    {
        // The stream is a temporary and closes at the end of its statement, so the file is
        // complete before the source reads it. Without a text, the file of an earlier call is
        // removed.
        if (sFile)
            std::ofstream(m_sFolder + "SpectrometerIntensityAdjustments.txt") << *sFile;
        else
            std::filesystem::remove(m_sFolder + "SpectrometerIntensityAdjustments.txt");
        // This and the resource text below are named objects because both have to last until
        // InitializeIntensityAdjustment has run.
        StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", m_sFolder);
        StResourceText use(L"IDSX_SPECTROMETER_USE_INTENSITY_ADJUSTMENTS", sSwitch);
        // The table goes in before the factors are worked out, one for each wavelength. 350 and
        // 650 lie outside the points of the test's good file, and 450 and 550 lie between them.
        m_Source.m_vdWavelengths = {350.0, 400.0, 450.0, 500.0, 550.0, 600.0, 650.0};
        m_Source.m_nNumPixels = m_Source.m_vdWavelengths.size();
        m_Source.InitializeIntensityAdjustment();
        // The source is kept from call to call, so an empty result after a good one means that the
        // old factors were dropped.
        return m_Source.m_vdIntensityAdjustment;
    }
    std::string m_sFolder;
    Source m_Source{nullptr};
};

TEST_F(SpectrometerAdjustmentTest, FactorsAreInterpolatedBetweenThePointsOfTheFile)
{
    // The first line gives the number of points, and each further line a wavelength and its
    // factor.
    const std::string sGood = "3\n400 1.0\n500 2.0\n600 1.0\n";
    // 450 lies halfway between 400 and 500, so it gets (1.0 + 2.0) / 2 = 1.5, and 550 likewise.
    // 350 and 650 lie outside the points and get 1.0.
    EXPECT_EQ(FactorsFrom(sGood), (std::vector<double>{1.0, 1.0, 1.5, 2.0, 1.5, 1.0, 1.0}));
    EXPECT_TRUE(FactorsFrom(sGood, L"Yes").empty()) << "only exactly \"yes\"";
    StTraceCapture traces;
    // A missing file is traced but is no damage: it ends in the same empty list, under a message
    // of its own.
    EXPECT_TRUE(FactorsFrom(std::nullopt).empty());
    EXPECT_EQ(traces.Count(L"Could not open "), 1u);
}

TEST_F(SpectrometerAdjustmentTest, ADamagedFileIsTracedAndGivesNoFactors)
{
    // In turn: a single point, a factor that is NaN, fewer points than announced, a count that is
    // no number, an infinite wavelength, and an empty file. One bad point spoils the whole file,
    // so the good points beside it give no factors either.
    for (const char* pFile : {"1\n400 1.0\n", "3\n400 1.0\n500 nan\n600 1.0\n", "3\n400 1.0\n500 2.0\n",
                              "two\n400 1\n500 2\n", "2\n400 inf\n500 2\n", ""})
    {
        // A new capture for each file, so that the count of one is that file's own trace.
        StTraceCapture traces;
        EXPECT_TRUE(FactorsFrom(std::string(pFile)).empty()) << pFile;
        EXPECT_EQ(traces.Count(L"Damaged intensity adjustment file"), 1u) << pFile;
    }
}

// A spectrometer in full-spectrum mode with its sensor and the latest data set's wavelength column.
class SpectrometerFullSpectrumTest : public SpectrometerTest
{
protected:
    Source* ConnectFull(const SSimulatedSpectrometer& unit)
    {
        // Set before the sensor is connected, so that the full-spectrum sensor meets a mode that
        // fits it.
        Manager()->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
        Source* pSource = Connect(unit);
        // The ASSERT macros need a function that returns nothing, so a failed connection is handed
        // on as null for the test to check.
        if (pSource == nullptr)
            return nullptr;
        Manager()->ConnectSensorToChannel(pSource->GetID(), 1,
                                          ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false);
        // Comes after the sensor is connected. From here on the tests look up the wavelength and
        // value columns in the latest data set.
        Manager()->HandlePrimaryColumns(true, false);
        return pSource;
    }
    // The spectrum as the worker leaves it.
    static void Deliver(Source* pSource, const std::vector<double>& vWavelengths,
                        const std::vector<double>& vValues)
    {
        // Takes the worker's place: both lists are put into the handler's shared data under its
        // lock, and the lock is given back before the source processes them. An ASSERT that fails
        // in here ends Deliver and not the test that called it.
        ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
        pHandler->MakeSharedData();
        ASSERT_TRUE(pHandler->LockSharedData(100));
        // The first list holds the wavelengths and the second the values, paired by index.
        ASSERT_EQ(pHandler->SharedData().size(), 2u);
        pHandler->SharedData()[0].m_vValues = vWavelengths;
        pHandler->SharedData()[1].m_vValues = vValues;
        pHandler->UnlockSharedData();
        pSource->RUDProcessCollectedData();
    }
    static GColumn* WavelengthColumn()
    {
        // Looked up on each call, so the helper holds no pointer to a column from one spectrum to
        // the next.
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        return pLatest->GetColumn(pLatest->GetWavelengthColumnID());
    }
    static GColumn* ValueColumn(const Source* pSource)
    {
        const ZIDISensor* pSensor = pSource->GetSpectrometerSensor();
        // Takes the sensor's first column, so the sensor must have at least one by the time this
        // is called.
        return ZIDIBrain::GetLatestDataSetPtr()->GetColumn(pSensor->GetSensorColumnIDs().front());
    }
};

TEST_F(SpectrometerFullSpectrumTest, TwoSpectrometersShareTheUnionOfTheirWavelengths)
{
    Source* pA = ConnectFull(Unit("FA"));
    Source* pB = ConnectFull(Unit("FB"));
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(ZIDIBrain::GetLatestDataSetPtr()->GetWavelengthColumnID(), 0u);
    // The first spectrum finds no rows, so its wavelengths become the column as they are.
    Deliver(pA, {400, 410, 420}, {1, 2, 3});
    EXPECT_EQ(WavelengthColumn()->GetValueCellVectorWithNANs(), (std::vector<double>{400, 410, 420}));
    EXPECT_EQ(ValueColumn(pA)->GetValueCellVectorWithNANs(), (std::vector<double>{1, 2, 3}));
    // Interleaved: new rows go in between, and every spectrometer's values wait for its next spectrum.
    Deliver(pB, {405, 410, 430}, {7, 8, 9});
    EXPECT_EQ(WavelengthColumn()->GetValueCellVectorWithNANs(),
              (std::vector<double>{400, 405, 410, 420, 430}));
    // A's three values belonged to rows 0 to 2 of the old column. With 405 and 430 added they
    // would stand beside the wrong wavelengths, so they are emptied.
    EXPECT_TRUE(ValueColumn(pA)->GetValueCellVectorWithNANs().empty());
    const std::vector<double> vB = ValueColumn(pB)->GetValueCellVectorWithNANs();
    ASSERT_EQ(vB.size(), 5u);
    // B's 405, 410 and 430 are rows 1, 2 and 4 of the union; 410 was already there and is shared.
    // Rows 0 and 3 belong to A alone and read as NaN.
    EXPECT_EQ(vB[1], 7);
    EXPECT_EQ(vB[2], 8);
    EXPECT_EQ(vB[4], 9);
    EXPECT_TRUE(std::isnan(vB[0]) && std::isnan(vB[3]));
    // A spectrum on existing rows adds none and empties nothing else.
    Deliver(pA, {400, 410, 420}, {4, 5, 6});
    EXPECT_EQ(WavelengthColumn()->GetNumCells(), 5u);
    EXPECT_EQ(ValueColumn(pB)->GetNumCells(), 5u);
    const std::vector<double> vA = ValueColumn(pA)->GetValueCellVectorWithNANs();
    // A's last wavelength, 420, is row 3. The size is checked from below, since row 4 holds no
    // value of A's.
    ASSERT_GE(vA.size(), 4u);
    EXPECT_EQ(vA[0], 4);
    EXPECT_EQ(vA[2], 5);
    EXPECT_EQ(vA[3], 6);
    // Lists that do not pair up are dropped and keep the columns.
    Deliver(pA, {400, 410}, {1});
    // Two wavelengths against one value: the 4 from the spectrum before is still there.
    EXPECT_EQ(ValueColumn(pA)->GetValueCellVectorWithNANs()[0], 4);
}

TEST_F(SpectrometerFullSpectrumTest, LongSpectraLandAtTheirRowsAndAWavelengthTwiceKeepsItsLastValue)
{
    Source* pA = ConnectFull(Unit("LA"));
    Source* pB = ConnectFull(Unit("LB"));
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    // Longer than the columns write at a time, and interleaved.
    constexpr std::size_t kPixels = 1500;
    std::vector<double> vWaveA(kPixels), vWaveB(kPixels), vValuesA(kPixels), vValuesB(kPixels);
    for (std::size_t i = 0; i < kPixels; ++i)
    {
        // A has the whole numbers and B the halves, so the union alternates: pixel i of A is row
        // 2i and pixel i of B is row 2i + 1.
        vWaveA[i] = 200.0 + static_cast<double>(i);
        vWaveB[i] = 200.5 + static_cast<double>(i);
        vValuesA[i] = 0.25 + static_cast<double>(i);
        vValuesB[i] = 0.75 + static_cast<double>(i);
    }
    Deliver(pA, vWaveA, vValuesA);
    Deliver(pB, vWaveB, vValuesB);
    // B's new rows emptied A's column, so A is sent once more, with 1000 added to tell these
    // values from its first ones.
    for (double& f : vValuesA)
        f += 1000.0;
    Deliver(pA, vWaveA, vValuesA);
    const std::vector<double> vA = ValueColumn(pA)->GetValueCellVectorWithNANs();
    const std::vector<double> vB = ValueColumn(pB)->GetValueCellVectorWithNANs();
    ASSERT_EQ(WavelengthColumn()->GetNumCells(), 2 * kPixels);
    // A's last pixel, 1499, is row 2998, so its column ends after 2999 cells. B's last pixel is
    // row 2999, one further.
    ASSERT_EQ(vA.size(), 2 * kPixels - 1);
    ASSERT_EQ(vB.size(), 2 * kPixels);
    for (std::size_t i = 0; i < kPixels; ++i)
    {
        ASSERT_EQ(vA[2 * i], vValuesA[i]) << "row " << 2 * i;
        ASSERT_EQ(vB[2 * i + 1], vValuesB[i]) << "row " << 2 * i + 1;
        ASSERT_TRUE(std::isnan(vB[2 * i])) << "row " << 2 * i;
        // A's column has no cell after its last pixel, so the gap behind pixel 1499 is not read.
        if (i + 1 < kPixels)
        {
            ASSERT_TRUE(std::isnan(vA[2 * i + 1])) << "row " << 2 * i + 1;
        }
    }
    // 201 is row 2, behind B's 200.5. It takes the 2 and then the 3, and the last one stays.
    Deliver(pA, {200, 201, 201}, {1, 2, 3});
    const std::vector<double> vTwice = ValueColumn(pA)->GetValueCellVectorWithNANs();
    EXPECT_EQ(vTwice[0], 1);
    EXPECT_TRUE(std::isnan(vTwice[1]));
    EXPECT_EQ(vTwice[2], 3);
    // Row 4 is A's 202, which the short spectrum does not reach, so it still holds 0.25 + 2 + 1000
    // = 1002.25.
    EXPECT_EQ(vTwice[4], vValuesA[2]) << "rows past the spectrum keep their values";
}

// A spectrum of the same wavelengths after the shared column was edited: its rows are the ones walking
// the column finds, whether the rows the spectra before found still hold or not. The rows of the other
// spectrometer between its own are left as they are.
struct SEditedRowsCase
{
    const char* m_pName;
    std::vector<double> m_vWavelengthsOfA;
    std::vector<double> m_vWavelengthsOfB;
    // The row of the shared column that is overwritten, with the value below, just before A's last
    // spectrum.
    uint64_t m_nRow;
    double m_fValue;
    // The whole shared column expected after A's last spectrum, with the edited cell and any rows
    // added.
    std::vector<double> m_vWavelengths;
    // Where the values of A's last spectrum must land, in rising order, since the last entry is
    // used as the highest row.
    std::vector<uint64_t> m_vRowsOfA;
};

class SpectrometerEditedRows : public SpectrometerFullSpectrumTest,
                               public ::testing::WithParamInterface<SEditedRowsCase>
{
};

TEST_P(SpectrometerEditedRows, FindTheRowsTheWalkFinds)
{
    const SEditedRowsCase& c = GetParam();
    Source* pA = ConnectFull(Unit("EA"));
    Source* pB = ConnectFull(Unit("EB"));
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    // Values 1, 2, ... for A, 7, 8, ... for B, then 11, 12, ... for A's last spectrum.
    const auto ValuesFrom = [](double fFirst, std::size_t nCount)
    {
        std::vector<double> v(nCount);
        for (std::size_t i = 0; i < nCount; ++i)
            v[i] = fFirst + static_cast<double>(i);
        return v;
    };
    const std::vector<double>& vWaveA = c.m_vWavelengthsOfA;
    Deliver(pA, vWaveA, ValuesFrom(1, vWaveA.size()));
    Deliver(pB, c.m_vWavelengthsOfB, ValuesFrom(7, c.m_vWavelengthsOfB.size()));
    // The number of rows before the edit, kept to tell afterwards whether A's last spectrum added
    // any.
    const uint64_t nUnion = WavelengthColumn()->GetNumCells();
    const uint64_t nRowsOfB = ValueColumn(pB)->GetNumCells();
    // The first of these two refills the values that B's new rows emptied. The second finds its
    // wavelengths on rows that have not changed since.
    Deliver(pA, vWaveA, ValuesFrom(1, vWaveA.size()));
    Deliver(pA, vWaveA, ValuesFrom(1, vWaveA.size()));
    // Row 1 lies between A's first two rows.
    ValueColumn(pA)->SetCellValue(1, 99);
    WavelengthColumn()->SetCellValue(c.m_nRow, c.m_fValue);
    Deliver(pA, vWaveA, ValuesFrom(11, vWaveA.size()));

    const std::vector<double> vWave = WavelengthColumn()->GetValueCellVectorWithNANs();
    ASSERT_EQ(vWave.size(), c.m_vWavelengths.size());
    for (std::size_t i = 0; i < vWave.size(); ++i)
        EXPECT_TRUE(vWave[i] == c.m_vWavelengths[i] || (std::isnan(vWave[i]) && std::isnan(c.m_vWavelengths[i])))
            << "row " << i << ": " << vWave[i];
    const std::vector<double> vA = ValueColumn(pA)->GetValueCellVectorWithNANs();
    // Makes sure that the highest expected row exists before the loop reads it.
    ASSERT_GT(vA.size(), c.m_vRowsOfA.back());
    for (std::size_t i = 0; i < c.m_vRowsOfA.size(); ++i)
        EXPECT_EQ(vA[c.m_vRowsOfA[i]], 11.0 + static_cast<double>(i)) << "row " << c.m_vRowsOfA[i];
    const std::vector<double> vB = ValueColumn(pB)->GetValueCellVectorWithNANs();
    // An unchanged size means that all of A's wavelengths were found, so nothing else may have
    // moved. Otherwise a row was added.
    if (vWave.size() == nUnion)
    {
        EXPECT_EQ(vA[1], 99) << "a row between keeps its value";
        ASSERT_EQ(vB.size(), nRowsOfB);
        EXPECT_EQ(vB[1], 7);
        // B's values count up from 7, so the last of n is 6 + n: 8 for two wavelengths.
        EXPECT_EQ(vB.back(), 6.0 + static_cast<double>(c.m_vWavelengthsOfB.size()));
    }
    else
    {
        EXPECT_TRUE(vB.empty()) << "new rows empty every spectrometer's values";
    }
}

const std::vector<double> kEveryOther{400, 410, 420};
// Together with A's three wavelengths this makes 400, 405, 410, 415, 420, with A on rows 0, 2 and
// 4.
const std::vector<double> kBetween{405, 415};
// A's rows three apart: 0, 3, 6, 9.
const std::vector<double> kEveryThird{400, 410, 420, 430};
// Two wavelengths in each gap of A's, for a union of ten rows.
const std::vector<double> kTwoBetween{403, 406, 413, 416, 423, 426};

// In APassedRowNowAbove the 405 in row 1 becomes 412. Coming from 400, the walk meets 412 before
// it finds 410, so it adds a new 410 at row 1. For 420 it then passes 412, the old 410 and 415 and
// stops at row 5. In APassedRowStillBelow the same row becomes 406, which is still under 410, so
// all rows hold. In AnOwnRowNaN the 420 is gone, and a new one is added in front of the NaN.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrometerEditedRows,
    ::testing::Values(
        SEditedRowsCase{"APassedRowStillBelow", kEveryOther, kBetween, 1, 406, {400, 406, 410, 415, 420}, {0, 2, 4}},
        SEditedRowsCase{"APassedRowNowAbove", kEveryOther, kBetween, 1, 412, {400, 410, 412, 410, 415, 420},
                        {0, 1, 5}},
        SEditedRowsCase{"AnOwnRowChanged", kEveryOther, kBetween, 2, 411, {400, 405, 410, 411, 415, 420},
                        {0, 2, 5}},
        SEditedRowsCase{"AnOwnRowNaN", kEveryOther, kBetween, 4, std::numeric_limits<double>::quiet_NaN(),
                        {400, 405, 410, 415, 420, std::numeric_limits<double>::quiet_NaN()},
                        {0, 2, 4}},
        SEditedRowsCase{"TheFirstRowRaised", kEveryOther, kBetween, 0, 401, {400, 401, 405, 410, 415, 420},
                        {0, 3, 5}},
        SEditedRowsCase{"RowsThreeApartAPassedRowStillBelow", kEveryThird, kTwoBetween, 5, 419,
                        {400, 403, 406, 410, 413, 419, 420, 423, 426, 430},
                        {0, 3, 6, 9}},
        SEditedRowsCase{"RowsThreeApartAPassedRowNowAbove", kEveryThird, kTwoBetween, 7, 431,
                        {400, 403, 406, 410, 413, 416, 420, 430, 431, 426, 430},
                        {0, 3, 6, 7}}),
    [](const ::testing::TestParamInfo<SEditedRowsCase>& info) { return info.param.m_pName; });

TEST_F(SpectrometerFullSpectrumTest, EveryNthSpectrumFirstStoresTheLatestRun)
{
    Source* pSource = ConnectFull(Unit("ST"));
    ASSERT_NE(pSource, nullptr);
    Manager()->GetCollectionRecord(true)->m_nStoreLatestMax = 3;
    // The countdown starts at 2 and not at the full 3, so the first store comes with the second
    // spectrum and the later ones three apart: 2, 5 and 8.
    Manager()->m_nAutoStoreCountdown = 2;
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    // The latest data set is already among these, so the count grows by the stored runs alone.
    const std::size_t nBefore = pWorld->GetDataSetIDs().size();
    for (int k = 1; k <= 8; ++k)
    {
        Deliver(pSource, {500, 510}, {double(k), double(k)});
        // The latest set shows the new spectrum after each pass, also when the one before it was
        // just stored.
        EXPECT_EQ(ValueColumn(pSource)->GetValueCellVectorWithNANs(),
                  (std::vector<double>{double(k), double(k)}));
    }
    std::vector<GDataSet*> vSets;
    for (uint64_t nID : pWorld->GetDataSetIDs())
        vSets.push_back(dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nID)));
    ASSERT_EQ(vSets.size(), nBefore + 3) << "spectra 2, 5 and 8 stored the run before them";
    std::vector<double> vStored;
    // Picks the value columns out of the stored sets: two cells, and not the wavelength column,
    // which starts with 500. The cell count is tested first, so an empty column is never indexed.
    for (GDataSet* pSet : vSets)
        if (pSet != ZIDIBrain::GetLatestDataSetPtr())
            for (uint64_t nID : pSet->GetColumnIDs(false))
                if (pSet->GetColumn(nID)->GetNumCells() == 2 &&
                    pSet->GetColumn(nID)->GetValueCellVectorWithNANs()[0] != 500)
                    vStored.push_back(pSet->GetColumn(nID)->GetValueCellVectorWithNANs()[0]);
    // Spectrum 2 stores run 1, spectrum 5 stores run 4 and spectrum 8 stores run 7, as storing
    // comes before the new values are written.
    EXPECT_EQ(vStored, (std::vector<double>{1, 4, 7}));
}
} // namespace
