// The spectrometer's settings in its document element (172), written to disk and read back.
#include "Spectrometers/SpectrometerFixture.h"

#include "Collection/GSourceServer.h"
#include "FileFormat/GFileIO.h"
#include "Support/StTraceCapture.h"

#include <sstream>

namespace
{
using Source = ZIDISpectrometerSource;

// Sends a source's settings through a real UTF-8 file and back into a second source, so a test
// sees what survives the whole trip, encoding included. Written produces the text, which a test
// may edit before ReadInto parses it.
class SpectrometerDocumentTest : public SpectrometerTest
{
protected:
    static GSourceServer* Server()
    {
        return dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    }
    // The source's element on disk.
    std::wstring Written(Source* pSource)
    {
        std::wostringstream out;
        pSource->WriteSourceElement(&out);
        WriteFileBytes(TempFile("spectrometer.txt"),
                       GTextUtils::ConvertUTF16WideStringToUTF8String(out.str()));
        return GTextUtils::ConvertUTF8StringToUTF16WideString(ReadFileBytes(TempFile("spectrometer.txt")));
    }
    // The element's tags read into the source.
    static void ReadInto(Source* pSource, const std::wstring& sText)
    {
        // This helper returns void because ASSERT_EQ requires it. A wrong tag therefore ends the
        // helper but not the calling test.
        std::wistringstream in(sText);
        GFileIO reader(&in, 0, L"spectrometer");
        // The opening tag has to be consumed here, because ReadFromFile starts with the reader
        // already inside the element.
        ASSERT_EQ(reader.GetNextTag(), kTagRUDOceanOpticsSource);
        pSource->ReadFromFile(reader);
    }
};

TEST_F(SpectrometerDocumentTest, TheSixSettingsComeBackAndTheSampleModeKeepsMinusOne)
{
    Source source(nullptr);
    source.m_nSampleTime = 27;
    source.m_nBoxcar = 3;
    source.m_nAverage = 7;
    // Both limits have exact binary values and few digits, so they can be compared with EXPECT_EQ
    // after passing through decimal text.
    source.m_dWavelengthMin = 401.5;
    source.m_dWavelengthMax = 799.25;
    const std::wstring sText = Written(&source);
    EXPECT_NE(sText.find(L"<RUDOceanOpticsSource>"), std::wstring::npos) << Narrow(sText);
    EXPECT_NE(sText.find(L"<RUDOceanOpticsDSF>27</RUDOceanOpticsDSF>"), std::wstring::npos) << Narrow(sText);
    EXPECT_NE(sText.find(L"<RUDSpectrometerWavelengthSampleMode>-1</RUDSpectrometerWavelengthSampleMode>"),
              std::wstring::npos);
    for (const int32_t nMode : {-1, 1})
    {
        source.m_nWavelengthSampleMode = nMode;
        // A new source for each mode keeps values read in the -1 pass from hiding a setting lost
        // in the 1 pass.
        Source back(nullptr);
        ReadInto(&back, Written(&source));
        EXPECT_EQ(back.m_nSampleTime, 27);
        // With no collection running, the read also updates the copies that a collection works
        // from.
        EXPECT_EQ(back.m_nCollectSampleTime, 27);
        EXPECT_EQ(back.m_nBoxcar, 3);
        EXPECT_EQ(back.m_nAverage, 7);
        EXPECT_EQ(back.m_nCollectAverage, 7);
        EXPECT_EQ(back.m_dWavelengthMin, 401.5);
        EXPECT_EQ(back.m_dWavelengthMax, 799.25);
        EXPECT_EQ(back.m_nWavelengthSampleMode, nMode);
    }
}

TEST_F(SpectrometerDocumentTest, ADocumentReadDuringACollectionLeavesTheCollectionItsTiming)
{
    Source source(nullptr);
    source.m_nSampleTime = 90;
    source.m_nAverage = 5;
    const std::wstring sText = Written(&source);
    Source running(nullptr);
    // The setters fill both the stored settings and the collection's copies, which gives the 20
    // and 2 expected below.
    running.SetSampleTime(20);
    running.SetAverage(2);
    // The flag alone stands in for a collection. It is cleared before the checks, and a failed
    // assertion inside ReadInto still returns here to clear it.
    Manager()->m_bCollecting = true;
    ReadInto(&running, sText);
    Manager()->m_bCollecting = false;
    EXPECT_EQ(running.m_nSampleTime, 90);
    EXPECT_EQ(running.m_nAverage, 5);
    EXPECT_EQ(running.m_nCollectSampleTime, 20);
    EXPECT_EQ(running.m_nCollectAverage, 2);
}

TEST_F(SpectrometerDocumentTest, ASettingThatIsNoNumberIsTracedAndKeepsItsValue)
{
    Source source(nullptr);
    source.m_dWavelengthMin = 410;
    std::wstring sText = Written(&source);
    const std::wstring sTag = L"<RUDOceanOpticsWavelengthRangeMin>";
    const std::size_t nAt = sText.find(sTag);
    ASSERT_NE(nAt, std::wstring::npos);
    // The text after the tag starts with 410, so replacing three characters leaves abc at the
    // front whatever decimals follow.
    sText.replace(nAt + sTag.size(), 3, L"abc");
    Source back(nullptr);
    // 333 differs from the 410 written, so it can only be the value held before the read.
    back.m_dWavelengthMin = 333;
    StTraceCapture traces;
    ReadInto(&back, sText);
    EXPECT_EQ(back.m_dWavelengthMin, 333);
    EXPECT_EQ(traces.Count(L"not a number"), 1u);
}

TEST(ZIDISpectrometerOptionsTest, DefaultsWithoutASourceComeFromTheTunables)
{
    SSpectrometerOpts options;
    options.SetDefaults(nullptr);
    EXPECT_EQ(options.m_nBoxcar, 0);
    EXPECT_EQ(options.m_nAverage, 10);
    EXPECT_EQ(options.m_dWavelengthMin, 380);
    EXPECT_EQ(options.m_dWavelengthMax, 950);
    Source source(nullptr);
    for (const auto& [eType, nKey] :
         {std::pair{kSpecChannelTransmittance, 1}, std::pair{kSpecChannelAbsorbance, 1},
          std::pair{kSpecChannelIntensity, 3}})
    {
        // Transmittance and absorbance share mode key 1, while intensity has its own.
        source.SetActiveSensor(eType);
        EXPECT_EQ(source.GetModeIDForCurrentMode(), nKey);
    }
}
} // namespace
