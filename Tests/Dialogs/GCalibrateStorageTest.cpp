// The calibration dialog's storage tab and what the owner writes to a smart sensor after OK.
#include "Dialogs/CalibrateDialogTestSupport.h"

#include "Dialogs/GBurnSmartSensorDlg.h"
#include "Sensors/ZIDISensorMap.h"

#include <cstring>

namespace
{
// Runs the calibration dialog from queued scripts against a simulated smart sensor and checks the
// options it hands back. SmartSensor() puts a factory image into the simulated memory, plugs the
// sensor in and reads it. A test then takes its options from the sensor, queues one script for the
// dialog and, where a click opens a second dialog, another script behind it. The dialog edits the
// record inside the options, so most checks look at that copy. The last test goes through the
// manager instead and checks the bytes that reach the simulated memory.
class GCalibrateStorageTest : public CalibrateDialogTest
{
protected:
    void SetUp() override
    {
        CalibrateDialogTest::SetUp();
        // The tests click these outlets by name and read back whether they are on, so their kinds
        // have to be set before a script runs.
        for (const char* pOutlet : {"mStorageSmartSensor", "mStorageComputer", "mStorageFile", "mAddPageRadioBn",
                                    "mReplaceRadioBn"})
            m_Host.SetKind(pOutlet, EControlKind::kRadioButton);
        for (const char* pOutlet : {"mStorageSetSensorCalibration", "mStorageSetFactory", "mStorageSetDefaultPage"})
            m_Host.SetKind(pOutlet, EControlKind::kPushButton);
        // The rows of the type picker are mSelectNames0Check to mSelectNames7Check. The factory
        // tests use row 0 for type 26 and row 1 for type 27.
        for (int n = 0; n < 8; ++n)
            m_Host.SetKind("mSelectNames" + std::to_string(n) + "Check", EControlKind::kRadioButton);
    }

    // A force sensor whose memory holds the factory image of its type with the pages given.
    ZIDISensor* SmartSensor(int32_t nType = 26)
    {
        GSensorDDSRec image = {};
        // The checks in this helper are EXPECT and not ASSERT because gtest's ASSERT macros return
        // without a value, which a function returning a pointer cannot do. A failure is recorded
        // and the helper runs on.
        EXPECT_TRUE(ZIDISensorMap::FindFactoryDefaultSensorBurnData(L"DFS", nType, &image));
        // The serial number, lot code and manufacturer are set after the factory data is loaded,
        // which would otherwise overwrite them. They let a test tell this sensor's identity from
        // the plain factory record.
        image.SerialNum[0] = 0x12;
        image.SerialNum[1] = 0x34;
        image.SerialNum[2] = 0x56;
        image.LotCodeYY = 0x25;
        image.LotCodeWW = 0x11;
        image.ManufacturerID = 2;
        ZIDISimulatedSource::Block block = {};
        ZIDISensor::MarshallDDSRec(block.data(), image, false, nullptr);
        // The memory is filled before the sensor is plugged in and read, so the read below finds
        // the image. The same number 1 has to be used for the memory, the plug, the connection and
        // the lookup.
        m_pLive->m_Memory[1] = block;
        m_pLive->PlugIn(1, nType);
        EXPECT_TRUE(Connect(1, L"DFS", nType, false, m_pLive));
        ZIDISensor* pSensor = SensorOn(1, m_pLive);
        EXPECT_EQ(pSensor->ReadSmartSensorData(true), 0);
        return pSensor;
    }
    static float Float(const ZIDISimulatedSource::Block& block, std::size_t nOffset)
    {
        // The stored form is little-endian, as this machine is.
        float f = 0;
        // The bytes are copied because a float in the block need not be aligned: page 1 starts at
        // offset 89. The caller must leave four readable bytes at nOffset.
        std::memcpy(&f, block.data() + nOffset, sizeof(f));
        return f;
    }
    // Finds the first calibration that matches both the storage and the page, and gives its
    // position in the list, not its page number. The result is -1 if there is none.
    static int64_t IndexOf(const SCalibrateOptions& options, ECalibrationStorageType eStorage, int64_t nDDSIndex)
    {
        for (std::size_t i = 0; i < options.m_vCalibrations.size(); ++i)
            if (options.m_vCalibrations[i].StorageType == eStorage && options.m_vCalibrations[i].DDSIndex == nDDSIndex)
                return static_cast<int64_t>(i);
        return -1;
    }
    // Fills one page and leaves LastValidCalPage alone, so the caller decides whether the page
    // counts as used. nPage is not checked against the size of the array.
    static void SetPage(GSensorDDSRec* pRecord, uint64_t nPage, const cppstring& sUnits, float fK0, float fK1)
    {
        GCalibrationPage& page = pRecord->CalibrationPages[nPage];
        ZIDISensor::EncodeDDSUnits(sUnits, page.Units, kSensorDDSUnitsLength);
        page.CalibrationCoefficientA = fK0;
        page.CalibrationCoefficientB = fK1;
        // A leftover K2 that a later write has to replace. If a write copied just its two typed
        // coefficients, this 7 would survive and the check for 0 would fail.
        page.CalibrationCoefficientC = 7.0f;
    }
    // The session calibration the equation tab makes, with the coefficients given.
    static std::vector<H::SStep> TypedSession(const wchar_t* pK0, const wchar_t* pK1)
    {
        // The tab comes first and Apply last, as the typed coefficients become a calibration at
        // Apply.
        return {H::Click("mEquationTab"), H::Type("mEQK0Edit", pK0), H::Type("mEQK1Edit", pK1), H::Click("mEQApply")};
    }
};
} // namespace

TEST_F(GCalibrateStorageTest, TheTabOffersWhatTheSensorAndItsConnectionAllow)
{
    ZIDISensor* pSmart = SmartSensor();
    ZIDISensor* pPlain = On(2, L"TMP");
    // This sensor gets a source of its own, so closing it does not close the one that pSmart is
    // on.
    auto* pClosed = AddSource<ZIDISimulatedLiveSource>();
    ZIDISensor* pAway = On(1, L"DFS", pClosed);
    // The source is closed after the sensor is connected, so the sensor is still known but cannot
    // be written.
    pClosed->m_bDeviceOpen = false;
    // The last row separates two conditions: a smart sensor is enough to show the controls, but
    // writing also needs an open source.
    const struct
    {
        const char* m_pCase;
        ZIDISensor* m_pSensor;
        bool m_bOnSensor;
        bool m_bSmartShown;
        bool m_bWrite;
    } cases[] = {
        {"smart sensor", pSmart, true, true, true},
        {"plain sensor", pPlain, false, false, false},
        {"smart sensor, closed source", pAway, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pCase);
        SCalibrateOptions options = Options(c.m_pSensor);
        // The dialog is cancelled at once. The states are read afterwards, as the host keeps its
        // controls when the dialog has closed.
        m_Host.Script({H::Click("mStorageTab"), H::Cancel()});
        GDialogs::OSCalibrateDialog(&options);
        EXPECT_EQ(Enabled("mStorageSmartSensor"), c.m_bOnSensor);
        EXPECT_EQ(Shown("mStorageSetSensorCalibration"), c.m_bSmartShown);
        EXPECT_EQ(Shown("mStorageDefaultPagePopup"), c.m_bSmartShown);
        EXPECT_EQ(Enabled("mStorageSetSensorCalibration"), c.m_bWrite);
        EXPECT_EQ(Enabled("mStorageSetFactory"), c.m_bWrite);
        EXPECT_FALSE(Shown("mStorageWarningText")) << "the copy is the sensor's memory";
        // The text is filled in even while the control is hidden, with its placeholder already
        // replaced by the wording for OK.
        EXPECT_EQ(m_Host.Text("mStorageWarningText"),
                  GTextUtils::StringReplace(Text(L"IDSX_CALIBRATION_STORAGE_INFO"),
                                            Text(L"IDSX_CALIBRATION_STORAGE_OKAY_DONE_SUB"), Text(L"IDSX_OK_REPLACEMENT"),
                                            L"", L""));
    }
}

TEST_F(GCalibrateStorageTest, AnotherStorageAndBackLeavesTheSensorsOwn)
{
    ZIDISensor* pSensor = SmartSensor();
    // The sensor starts on its own storage, so the way to the file and back has a known value to
    // return to.
    pSensor->m_eCalibrationStorage = kCalibrationStorageSmartSensor;
    SCalibrateOptions options = Options(pSensor);
    m_Host.Script({H::Click("mStorageTab"), H::Click("mStorageFile"),
                   Look(
                       [&]
                       {
                           EXPECT_TRUE(On("mStorageFile"));
                           EXPECT_FALSE(On("mStorageSmartSensor"));
                           // The choice reaches the options at the click and not at OK, so it can
                           // be seen while the dialog is still open.
                           EXPECT_EQ(options.m_eStorage, kCalibrationStorageDocument);
                       }),
                   H::Click("mStorageSmartSensor"), H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    EXPECT_EQ(options.m_eStorage, kCalibrationStorageSmartSensor);
    EXPECT_TRUE(On("mStorageSmartSensor"));
}

TEST_F(GCalibrateStorageTest, TheWriteDialogProposesAPageAndNeverPageZero)
{
    ZIDISensor* pSensor = SmartSensor();
    // The proposal is the page after the highest one while there is room: highest 0 gives page 1,
    // highest 1 gives page 2. With all three in use it is the page whose units match the
    // calibration in N, and otherwise page 2. A highest page of 255 is treated as 2, and 2 is what
    // the record holds afterwards.
    const struct
    {
        const char* m_pCase;
        uint8_t m_nHighest;
        const wchar_t* m_pPage1Units;
        uint64_t m_nWritten;
        uint8_t m_nHighestAfter;
    } cases[] = {
        {"one page: a new page 1", 0, L"V", 1, 1},
        {"two pages: a new page 2", 1, L"V", 2, 2},
        {"full, page 1 in the same units", 2, L"N", 1, 2},
        {"full, no page in the same units", 2, L"V", 2, 2},
        // A memory that claims more pages than it holds has three.
        {"highest page 255", 255, L"V", 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pCase);
        SCalibrateOptions options = Options(pSensor);
        // The case is set up in the options, which are taken anew each time, so one sensor serves
        // all the cases.
        options.m_DDSRecord.LastValidCalPage = c.m_nHighest;
        SetPage(&options.m_DDSRecord, 1, c.m_pPage1Units, 1.0f, 2.0f);
        // Pages 1 and 2 get contents even where the highest page says they are unused. The written
        // page must replace them completely.
        SetPage(&options.m_DDSRecord, 2, L"kPa", 3.0f, 4.0f);
        const GCalibrationPage page0 = options.m_DDSRecord.CalibrationPages[0];
        // A session calibration in N, written into the proposed page.
        m_Host.Script(Then(TypedSession(L"-1.5", L"2.5"), {H::Click("mStorageTab"), H::Click("mStorageSetSensorCalibration"), H::OK()}));
        // This script answers the write dialog that the click opens. Pressing OK without touching
        // anything accepts the proposed page.
        m_Host.Script({H::OK()});
        EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
        const GSensorDDSRec& copy = options.m_DDSRecord;
        EXPECT_EQ(copy.LastValidCalPage, c.m_nHighestAfter);
        EXPECT_EQ(copy.ActiveCalPage, c.m_nWritten) << "the written page is the proposed default";
        const GCalibrationPage& written = copy.CalibrationPages[c.m_nWritten];
        EXPECT_EQ(ZIDISensor::DecodeDDSUnits(written.Units, kSensorDDSUnitsLength), L"N");
        // Exact comparison works because -1.5 and 2.5 have exact float values.
        EXPECT_EQ(float(written.CalibrationCoefficientA), -1.5f);
        EXPECT_EQ(float(written.CalibrationCoefficientB), 2.5f);
        EXPECT_EQ(float(written.CalibrationCoefficientC), 0.0f) << "two coefficients leave K2 at 0";
        EXPECT_EQ(std::memcmp(&copy.CalibrationPages[0], &page0, sizeof(page0)), 0);
        // The session calibration became the page's, chosen.
        EXPECT_EQ(IndexOf(options, kCalibrationStorageUnsaved, 0), -1);
        // The test stops here on -1, which the cast below would turn into a huge index.
        ASSERT_GE(options.m_nSelected, 0);
        const ZUZECalibrationRecord& chosen = options.m_vCalibrations[static_cast<std::size_t>(options.m_nSelected)];
        EXPECT_EQ(chosen.StorageType, kCalibrationStorageSmartSensor);
        EXPECT_EQ(chosen.DDSIndex, static_cast<int64_t>(c.m_nWritten));
        // The copy now differs from the sensor's memory, so the warning that stays hidden in the
        // first test is shown.
        EXPECT_TRUE(Shown("mStorageWarningText"));
    }
}

TEST_F(GCalibrateStorageTest, ADefaultPagePastThePagesShowsNoChoiceAndIsKeptUntilOneIsChosen)
{
    ZIDISensor* pSensor = SmartSensor();
    SCalibrateOptions options = Options(pSensor);
    // The record claims 256 pages and a default page of 200, while the popup can list just the
    // three that exist.
    options.m_DDSRecord.LastValidCalPage = 255;
    options.m_DDSRecord.ActiveCalPage = 200;
    SetPage(&options.m_DDSRecord, 1, L"V", 1.0f, 2.0f);
    SetPage(&options.m_DDSRecord, 2, L"kPa", 3.0f, 4.0f);
    std::vector<cppstring> vPages;
    m_Host.Script({H::Click("mStorageTab"),
                   Look(
                       [&]
                       {
                           GHeadlessControl& popup = m_Host.Control("mStorageDefaultPagePopup");
                           for (int32_t i = 0; i < popup.NumberOfItems(); ++i)
                               vPages.push_back(popup.m_vItems[static_cast<std::size_t>(i)].m_sTitle);
                           // Page 200 has no entry, so nothing is selected. Pressing the button in
                           // that state must leave the 200 in place rather than fall back to page
                           // 0.
                           EXPECT_EQ(popup.IndexOfSelectedItem(), -1);
                       }),
                   H::Click("mStorageSetDefaultPage"),
                   Look([&] { EXPECT_EQ(options.m_DDSRecord.ActiveCalPage, 200); }),
                   H::Select("mStorageDefaultPagePopup", 2), H::Click("mStorageSetDefaultPage"), H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    // Three names are expected in spite of the 255. Page 0 keeps its units from the factory image,
    // the others have those set above.
    EXPECT_EQ(vPages, (std::vector<cppstring>{
                          GBurnSmartSensorDlg::PageName(0, GTextUtils::ParenthesizeString(L"N")),
                          GBurnSmartSensorDlg::PageName(1, GTextUtils::ParenthesizeString(L"V")),
                          GBurnSmartSensorDlg::PageName(2, GTextUtils::ParenthesizeString(L"kPa"))}));
    // Entry 2 of the popup is page 2, as the list starts with page 0 and has no gaps.
    EXPECT_EQ(options.m_DDSRecord.ActiveCalPage, 2);
}

TEST_F(GCalibrateStorageTest, AListWithoutPageCalibrationsTakesTheWrittenPageAtItsEnd)
{
    ZIDISensor* pSensor = SmartSensor();
    SCalibrateOptions options = Options(pSensor);
    // A smart sensor whose memory gave no page calibration.
    std::erase_if(options.m_vCalibrations, [](const ZUZECalibrationRecord& record)
                  { return record.StorageType == kCalibrationStorageSmartSensor; });
    // Erasing entries can shift the list, so the selection is set anew to a calibration that is
    // still there.
    options.m_nSelected = 0;
    const uint64_t nCatalogue = options.m_vCalibrations.size();
    m_Host.Script({H::Click("mStorageTab"), H::Click("mStorageSetSensorCalibration"), H::OK()});
    m_Host.Script({H::OK()});
    EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
    // Two entries are added, not one: page 0 comes into the list together with the new page 1. The
    // test stops on another size, as the next lines index past the old end.
    ASSERT_EQ(options.m_vCalibrations.size(), nCatalogue + 2);
    EXPECT_EQ(options.m_vCalibrations[nCatalogue].StorageType, kCalibrationStorageSmartSensor);
    EXPECT_EQ(options.m_vCalibrations[nCatalogue + 1].DDSIndex, 1);
    // The catalogue calibration written stays chosen.
    EXPECT_EQ(options.m_nSelected, 0);
}

TEST_F(GCalibrateStorageTest, FactoryDefaultsKeepTheSensorsOwnPageZeroOnlyForItsOwnType)
{
    const struct
    {
        const char* m_pCase;
        int32_t m_nRow;
        int32_t m_nType;
        bool m_bOwnPage0;
    } cases[] = {{"same type", 0, 26, true}, {"other type", 1, 27, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_pCase);
        ZIDISensor* pSensor = SmartSensor();
        SCalibrateOptions options = Options(pSensor);
        // These coefficients differ from the factory's, so the check can tell which page 0 was
        // kept.
        SetPage(&options.m_DDSRecord, 0, L"N", -11.0f, 5.0f);
        // An extra page that the factory record does not count. Afterwards the highest page must
        // be the factory's again.
        options.m_DDSRecord.LastValidCalPage = 1;
        SetPage(&options.m_DDSRecord, 1, L"V", 1.0f, 2.0f);
        // The dialog changes the record in place, so the old contents are copied for the
        // comparison.
        const GSensorDDSRec before = options.m_DDSRecord;
        GSensorDDSRec factory = {};
        ASSERT_TRUE(ZIDISensorMap::FindFactoryDefaultSensorBurnData(L"DFS", c.m_nType, &factory));
        // The other type is confirmed (the first button).
        m_Answer = [](const SAlertRequest&) { return 0; };
        // Alerts from the previous case are dropped, because the count below is for one case.
        m_vAlerts.clear();
        m_Host.Script({H::Click("mStorageTab"), H::Click("mStorageSetFactory"), H::OK()});
        m_Host.Script({H::Click("mSelectNames" + std::to_string(c.m_nRow) + "Check"), H::OK()});
        EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
        const GSensorDDSRec& copy = options.m_DDSRecord;
        EXPECT_EQ(options.m_nSensorIDValue, c.m_nType);
        EXPECT_EQ(copy.SensorNumber, c.m_nType);
        EXPECT_EQ(std::memcmp(copy.SerialNum, before.SerialNum, 3), 0);
        EXPECT_EQ(copy.LotCodeYY, before.LotCodeYY);
        EXPECT_EQ(copy.ManufacturerID, before.ManufacturerID);
        // With type 26 again, page 0 stays the sensor's own calibration. With type 27 that
        // calibration belongs to another type, so the factory's page is taken, while serial
        // number, lot code and manufacturer stay in both cases.
        const GCalibrationPage& expected = c.m_bOwnPage0 ? before.CalibrationPages[0] : factory.CalibrationPages[0];
        EXPECT_EQ(std::memcmp(&copy.CalibrationPages[0], &expected, sizeof(expected)), 0);
        EXPECT_EQ(copy.LastValidCalPage, factory.LastValidCalPage);
        EXPECT_TRUE(options.m_bFactoryWrite);
        EXPECT_EQ(m_vAlerts.size(), c.m_bOwnPage0 ? 0U : 1U) << "a change of type is confirmed";
    }
}

TEST_F(GCalibrateStorageTest, ARefusedChangeOfTypeOrACancelledPickChangesNothing)
{
    ZIDISensor* pSensor = SmartSensor();
    // The first pass cancels the picker. The second picks row 1, which is another type, and
    // refuses the question that follows.
    for (bool bPick : {false, true})
    {
        SCOPED_TRACE(bPick ? "type change refused" : "pick cancelled");
        SCalibrateOptions options = Options(pSensor);
        const GSensorDDSRec before = options.m_DDSRecord;
        const auto vBefore = options.m_vCalibrations;
        // Answer 1 is the second button, which refuses. The test above confirms with 0.
        m_Answer = [](const SAlertRequest&) { return 1; };
        m_Host.Script({H::Click("mStorageTab"), H::Click("mStorageSetFactory"), H::OK()});
        if (bPick)
            m_Host.Script({H::Click("mSelectNames1Check"), H::OK()});
        else
            m_Host.Script({H::Cancel()});
        // The calibration dialog itself still ends with OK and returns true, so unchanged options
        // cannot be put down to a cancel.
        EXPECT_TRUE(GDialogs::OSCalibrateDialog(&options));
        EXPECT_EQ(std::memcmp(&options.m_DDSRecord, &before, sizeof(before)), 0);
        EXPECT_EQ(options.m_nSensorIDValue, 26);
        EXPECT_EQ(options.m_vCalibrations.size(), vBefore.size());
        EXPECT_FALSE(options.m_bFactoryWrite);
    }
}

TEST_F(GCalibrateStorageTest, ThroughTheManagerAWrittenPageLandsByteExactInTheBurnedMemory)
{
    ZIDISensor* pSensor = SmartSensor();
    m_Answer = [](const SAlertRequest&) { return 0; };
    // Earlier writes are dropped, so the count below covers this calibration alone.
    m_pLive->m_vWrittenBlocks.clear();
    m_Host.Script(Then(TypedSession(L"-3.25", L"6.5"), {H::Click("mStorageTab"), H::Click("mStorageSetSensorCalibration"), H::OK()}));
    m_Host.Script({H::OK()});
    // The manager opens the dialog and, after OK, writes the sensor. Both scripts and the answer
    // to alerts must therefore be in place before the call.
    Manager()->UserCalibrateSensor(m_pLive->GetID(), 1, false, kCalibrationSubPageCalibrate);
    ASSERT_EQ(m_pLive->m_vWrittenBlocks.size(), 1U);
    const ZIDISimulatedSource::Block& block = m_pLive->m_vWrittenBlocks.back();
    EXPECT_EQ(block[68], 1) << "two pages now";
    EXPECT_EQ(block[69], 1) << "the new page is the default";
    // The pages start at byte 70 and take 19 bytes each, so page 1 starts at 89. Its three floats
    // are at 89, 93 and 97 and its units at 101. Three pages end at 70 + 3 * 19 = 127, where the
    // checksum stands.
    constexpr std::size_t kPage1 = 70 + 19;
    EXPECT_EQ(Float(block, kPage1), -3.25f);
    EXPECT_EQ(Float(block, kPage1 + 4), 6.5f);
    EXPECT_EQ(Float(block, kPage1 + 8), 0.0f);
    // The expected units go through the same encoding into a zeroed buffer, so the whole field can
    // be compared, not just its first letter.
    char vUnits[kSensorDDSUnitsLength] = {};
    ZIDISensor::EncodeDDSUnits(L"N", vUnits, kSensorDDSUnitsLength);
    EXPECT_EQ(std::memcmp(block.data() + kPage1 + 12, vUnits, kSensorDDSUnitsLength), 0);
    EXPECT_EQ(block[2], 0x12);
    // The checksum has to fit the block with the new page in it, so it must be computed after the
    // page is filled in.
    EXPECT_EQ(block[127], ZIDISensor::CalculateDDSDataChecksum(block.data()));
    // The sensor reads its new page back and takes it.
    EXPECT_EQ(pSensor->m_DDSRecord.LastValidCalPage, 1);
    // The new page is in use for readings: a raw 2.0 becomes -3.25 + 6.5 * 2.0 = 9.75.
    EXPECT_NEAR(pSensor->CalibrateData(2.0), -3.25 + 6.5 * 2.0, 1e-6);
}
