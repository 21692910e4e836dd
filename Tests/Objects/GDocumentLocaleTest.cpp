// A document holding a number of every kind the program writes, saved under one locale of the process and
// opened and saved again under another: a decimal comma's or the classic period's, as GTK sets the
// desktop's at start. The values and the files are the same whatever the locale.
#include "DocumentFileTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Formula/GFunctionModel.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Sensors/SensorTestSupport.h"
#include "Support/Base/StProcessLocale.h"
#include "Support/TallyscopeTest.h"
#include "TablesMeters/GUIDigitalMeter.h"
#include "TablesMeters/GUIThermometer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One of the two locales is the classic one, spelled "C", and the other writes a decimal comma.
// The test finds the comma locale by looking at the first letter of m_pWritten alone, so a new
// case has to keep to that pattern.
struct SLocaleCase
{
    // This becomes the last part of the test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* m_pName;
    const char* m_pWritten; // the process's locale while the document is saved
    const char* m_pRead;    // and while it is opened and saved again
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be reported as raw bytes.
void PrintTo(const SLocaleCase& c, std::ostream* pOut)
{
    *pOut << c.m_pName;
}

// What the numbers of the document read back as.
struct SNumbers
{
    // The string of each pair takes part in the comparison, but PrintTo leaves it out. A
    // difference that lies only there prints two lists that look equal.
    std::vector<std::pair<cppstring, std::vector<double>>> m_vData;
    // The plain numbers start at zero and stay so when the object they belong to is not found, so
    // an object lost in the file shows up as a changed number.
    double m_fAlarm = 0;
    double m_fMapMin = 0;
    double m_fMapMax = 0;
    // In this order: base minimum, base maximum, left minimum, left maximum. It stays empty when
    // the page does not hold exactly one graph.
    std::vector<double> m_vRanges;
    std::vector<double> m_vFit;
    std::vector<double> m_vFitIncrements;
    double m_fThermometerMin = 0;
    double m_fThermometerMax = 0;
    double m_fDeltaT = 0;
    double m_fDuration = 0;
    // The coefficients come first, then YMin and YMax, so a linear calibration gives four numbers.
    std::vector<double> m_vCalibration;
    double m_fZeroOffset = 0;
    // The comparison is exact, with no tolerance: a double that comes back with one bit changed
    // fails the test. A new member is compared without further work, but it has to be added to
    // Numbers and PrintTo by hand.
    bool operator==(const SNumbers&) const = default;
};

void PrintTo(const SNumbers& n, std::ostream* pOut)
{
    // Seventeen significant digits tell any two different doubles apart. With the stream's usual
    // six, two unequal numbers could be printed alike.
    pOut->precision(17);
    const auto list = [pOut](const std::vector<double>& v)
    {
        for (double f : v)
            *pOut << ' ' << f;
        *pOut << ';';
    };
    *pOut << "data";
    for (const auto& column : n.m_vData)
        list(column.second);
    *pOut << " alarm " << n.m_fAlarm << "; map " << n.m_fMapMin << ' ' << n.m_fMapMax << "; ranges";
    list(n.m_vRanges);
    *pOut << " fit";
    list(n.m_vFit);
    list(n.m_vFitIncrements);
    *pOut << " thermometer " << n.m_fThermometerMin << ' ' << n.m_fThermometerMax << "; collection "
          << n.m_fDeltaT << ' ' << n.m_fDuration << "; calibration";
    list(n.m_vCalibration);
    *pOut << " zero " << n.m_fZeroOffset;
}

// The lines of the first text that the second does not have in their place, each with its number. Object
// numbers are left out: the source that each opening makes for the sensors takes the next free one.
std::string LinesApart(const std::string& sFirst, const std::string& sSecond)
{
    // This matches an element whose name ends in ID and which holds nothing but digits and spaces.
    // A ColumnID of "12 7" becomes "#" in both texts, while a value such as -1 does not match and
    // is still compared.
    const std::regex number("<(\\w*ID)>[0-9 ]*</\\w*ID>");
    std::istringstream first(std::regex_replace(sFirst, number, "<$1>#</$1>"));
    std::istringstream second(std::regex_replace(sSecond, number, "<$1>#</$1>"));
    std::string sApart;
    std::string sLine;
    std::string sOther;
    // Lines are paired by their place alone. One line added near the top can therefore report many
    // of the lines after it, and the first one reported is the one to look at.
    for (int nLine = 1; std::getline(first, sLine); ++nLine)
        if (!std::getline(second, sOther) || sLine != sOther)
            sApart += std::to_string(nLine) + ": " + sLine + " (not " + sOther + ")\n";
    // When the first text runs out, the loop ends before it reads from the second, so the next
    // line of the second is still there to be found. Only that one is quoted, however many follow.
    if (std::getline(second, sOther))
        sApart += "and more lines from " + sOther + "\n";
    return sApart;
}

class GDocumentLocaleTest : public DocumentFileTest, public ::testing::WithParamInterface<SLocaleCase>
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        // Opening a document ends the sources the last one made.
        RemoveRecorder();
    }
    // The sensor that Fill makes hangs below the acquisition manager and not below the document,
    // so it is removed here, before the base class takes down its own part.
    void TearDown() override
    {
        DevUZABrain(true)->DestroyAllChildren();
        DocumentFileTest::TearDown();
    }
    // T has to be the class the factory makes for eType, as the cast gives null for any other and
    // the expectation fails.
    template <class T> static T* Create(GPage* pPage, EStdObjectType eType, const GRealRect& bounds)
    {
        auto* pObject = dynamic_cast<T*>(GDocument::FactoryCreate(eType, pPage));
        EXPECT_NE(pObject, nullptr);
        pPage->InsertObject(pObject, 0, false);
        pObject->SetXBounds(bounds);
        return pObject;
    }
    // Gives null when the first page holds no object of the type and also when it holds several,
    // so an object read twice is noticed as well as one that is missing.
    template <class T> T* Only(EStdObjectType eType) const
    {
        const std::vector<uint64_t> vIDs = Document()->GetPageByIndex(0)->GetChildIDVectorByType(eType);
        return vIDs.size() == 1 ? dynamic_cast<T*>(GStdObject::GetStdObjectPtr(vIDs.front())) : nullptr;
    }

    // Data, a meter with its alarm, a graph with its ranges and a fit, a thermometer's scale, the map
    // export's colour range, the collection's settings and a sensor's calibration.
    void Fill()
    {
        FillData();
        // The pages go and one new page takes their place, so that Only can rely on index 0. The
        // data that FillData made is not among the document's children and is still there to be
        // used below.
        Document()->DestroyAllChildren();
        GPage* pPage = Document()->CreatePage();
        Document()->InsertObject(pPage, 0, false);
        Document()->m_nCurrentPageIndex = 0;
        const auto* pSet = dynamic_cast<GDataSet*>(
            GStdObject::GetStdObjectPtr(Brain()->m_pDataWorld->GetDataSetIDs().front()));
        // At least two columns are needed: the first is the graph's base, the second is its trace
        // and also the column of the meter and of the fit.
        const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);

        auto* pMeter =
            Create<GUIDigitalMeter>(pPage, kStdObjectTypePageDigitalMeter, GRealRect(0.25, 0.5, 2.75, 1.5));
        pMeter->m_nColumnID = vColumns[1];
        pMeter->m_bAlarmEnabled = true;
        pMeter->m_bAlarmAbove = true;
        // The fraction matters. Text such as 12,75 read by a parser that expects a period would
        // stop at 12, which a whole number here would never show.
        pMeter->m_fAlarmValue = 12.75;

        auto* pGraph =
            Create<GUIGraphCartesian>(pPage, kStdObjectTypePageGraphCartesian, GRealRect(3, 0.5, 9, 4.5));
        pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
        pGraph->SetBaseColumnID(static_cast<unsigned long>(vColumns[0]), true);
        // The base range is 0.25 to 1.625 and the trace range -3.5 to 2.75. Numbers reads the
        // latter back from the left axis.
        pGraph->SetBaseMin(0.25, false);
        pGraph->SetBaseMax(1.625, false);
        pGraph->SetTraceMin(-3.5, false, false);
        pGraph->SetTraceMax(2.75, false, false);
        auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(
            GDocument::FactoryCreate(kStdObjectTypePageHelperDataCurveFit, pPage));
        // A fatal assertion in a helper leaves only the helper, so the test asks HasFatalFailure
        // after calling Fill.
        ASSERT_NE(pFit, nullptr);
        pPage->InsertObject(pFit, 0, false);
        pGraph->AddSubordinateObject(pFit);
        pFit->SetInitialRange(0, 1.5, vColumns[1]);
        pFit->InitializeLinearFit();
        // One increment for each of the line's two coefficients. They are set after the fit is
        // initialised, so that these are the values saved whatever the initialising put there.
        pFit->m_vCoefficientIncrements = {0.5, 0.25};

        auto* pThermometer = Create<GUIThermometer>(
            pPage, kStdObjectTypePageThermometer,
            GRealRect(0.25, 2, 0.25 + GUIThermometer::kfDefaultWidth, 2 + GUIThermometer::kfDefaultHeight));
        pThermometer->SetLeftMin(-20.5, false);
        pThermometer->SetLeftMax(120.25, false);

        ZIDIBrain* pManager = DevUZABrain(true);
        // The map settings belong to the manager and outlive the document's objects, which is why
        // OpenUnder has to put them back to their defaults.
        pManager->m_GoogleMaps.m_bDrawLine = true;
        pManager->m_GoogleMaps.m_bDrawLineAutoScale = false;
        pManager->m_GoogleMaps.m_fDrawLineMin = 1.5;
        pManager->m_GoogleMaps.m_fDrawLineMax = 12.25;
        GCollectionRecord* pCollection = pManager->GetCollectionRecord(true);
        pCollection->m_fDeltaT = 0.025;
        pCollection->m_fMaxDuration = 12.5;

        ZUZESensorRecord record;
        ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(L"DVP", &record));
        // On no source: opening a document ends every source there is.
        auto* pSensor =
            new ZIDISensor(record, 0, 1, ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
        pSensor->m_pParent = pManager;
        pManager->InsertObject(pSensor, 0, false);
        // The second coefficient is negative and well below one, so a sign and a small magnitude
        // have to survive the file too.
        ZUZECalibrationRecord calibration =
            MakeSensorCalibration(L"MINE", L"V", kEquationLinear, {1.5, -2.25e-3}, record.BaseID);
        calibration.YMin = -6.5;
        calibration.YMax = 6.25;
        calibration.StorageType = kCalibrationStorageDocument;
        // Adding puts the calibration in the sensor's list, and changing makes it the current one.
        // Numbers reads the current one, so both steps are needed.
        pSensor->AddCalibrationToList(calibration);
        pSensor->ChangeCalibration(calibration, false, false);
        pSensor->m_eCalibrationStorage = kCalibrationStorageDocument;
        pSensor->SetZeroOffset(0.125);
        Document()->SetDirty(true);
    }
    SNumbers Numbers() const
    {
        SNumbers numbers;
        numbers.m_vData = Data();
        if (const auto* pMeter = Only<GUIDigitalMeter>(kStdObjectTypePageDigitalMeter))
            numbers.m_fAlarm = pMeter->m_fAlarmValue;
        if (const auto* pGraph = Only<GUIGraphCartesian>(kStdObjectTypePageGraphCartesian))
            numbers.m_vRanges = {pGraph->m_fBaseMin, pGraph->m_fBaseMax, pGraph->m_fLeftMin,
                                 pGraph->m_fLeftMax};
        if (const auto* pFit = Only<GUIHelperDataCurveFit>(kStdObjectTypePageHelperDataCurveFit))
        {
            // A fit without a model leaves the coefficients empty, which then differs from a
            // reading that has them.
            if (pFit->GetModel() != nullptr)
                numbers.m_vFit = pFit->GetModel()->m_vCoefficients;
            numbers.m_vFitIncrements = pFit->m_vCoefficientIncrements;
        }
        if (const auto* pThermometer = Only<GUIThermometer>(kStdObjectTypePageThermometer))
        {
            numbers.m_fThermometerMin = pThermometer->m_LeftAxis.m_fMin;
            numbers.m_fThermometerMax = pThermometer->m_LeftAxis.m_fMax;
        }
        ZIDIBrain* pManager = DevUZABrain(true);
        numbers.m_fMapMin = pManager->m_GoogleMaps.m_fDrawLineMin;
        numbers.m_fMapMax = pManager->m_GoogleMaps.m_fDrawLineMax;
        numbers.m_fDeltaT = pManager->GetCollectionRecord(true)->m_fDeltaT;
        numbers.m_fDuration = pManager->GetCollectionRecord(true)->m_fMaxDuration;
        const std::vector<ZIDISensor*> vSensors = pManager->GetSensorPtrVector(cppstring(), 0);
        ZUZECalibrationRecord calibration;
        // With no sensor, or more than one, the calibration stays empty. The test's check for four
        // exact numbers then fails, so it also proves that the sensor came back.
        if (vSensors.size() == 1 && vSensors.front()->GetCurrentCalibrationRecord(&calibration))
        {
            numbers.m_vCalibration = calibration.Coefficients;
            numbers.m_vCalibration.push_back(calibration.YMin);
            numbers.m_vCalibration.push_back(calibration.YMax);
            numbers.m_fZeroOffset = vSensors.front()->GetZeroOffset();
        }
        return numbers;
    }
    // The document saved to the file under the locale: the file's bytes.
    std::string SavedUnder(const char* pLocale, const cppstring& sPath)
    {
        // The locale is set before the save starts and stays until the function returns.
        StProcessLocale locale(pLocale);
        GFileRef target(sPath);
        EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
        return ReadFileBytes(Narrow(sPath));
    }
    // The document, and what the acquisition manager keeps of it, in place of every object before.
    void OpenUnder(const char* pLocale, const cppstring& sPath)
    {
        // Everything the file is to bring back is cleared first. Otherwise a number left from the
        // last document, such as the map's 12.25, could pass for one that was read.
        Brain()->m_pDataWorld->DestroyDataWorld();
        Document()->DestroyAllChildren();
        DevUZABrain(true)->DestroyAllChildren();
        DevUZABrain(true)->m_GoogleMaps = GGoogleMaps();
        StProcessLocale locale(pLocale);
        GFileRef ref(sPath);
        ASSERT_TRUE(Document()->OpenFile(&ref, false, cppstring(), false));
    }
};
} // namespace

TEST_P(GDocumentLocaleTest, EveryNumberReadsBackTheSameAndTheFilesAreTheSame)
{
    const SLocaleCase& c = GetParam();
    // Plain text, to be compared line by line.
    StResourceText compression(L"IDSX_FILE_USE_COMPRESSION", L"0");
    Fill();
    ASSERT_FALSE(HasFatalFailure());
    {
        // The case written under "C" takes its reading locale here, and the others their writing
        // locale. If the system lacks that locale the test fails at once, rather than running
        // under a period throughout and passing without having tried a comma.
        StProcessLocale comma(c.m_pWritten[0] == 'C' ? c.m_pRead : c.m_pWritten);
        ASSERT_EQ(StProcessLocale::OneAndAHalf(), "1,5") << "the case runs under a decimal comma";
    }
    // The document is saved twice without a change between, so the two files may differ only by
    // what the locale does to them.
    const std::string sClassic = SavedUnder("C", TempPath(L"classic.vavu"));
    const cppstring sWritten = TempPath(L"written.vavu");
    EXPECT_EQ(LinesApart(SavedUnder(c.m_pWritten, sWritten), sClassic), "") << "saved under " << c.m_pWritten;

    // Opened and saved again under the classic locale and under the case's.
    OpenUnder("C", sWritten);
    // Both openings read the same file, the one written under the case's locale, so the reading
    // locale is the only difference between the two sets of numbers.
    const SNumbers classic = Numbers();
    // The second save is compared with this one and not with the first classic file, because
    // opening makes the objects anew and a reopened document need not save line for line like the
    // one built by Fill.
    const std::string sClassicAgain = SavedUnder("C", TempPath(L"classic-again.vavu"));
    OpenUnder(c.m_pRead, sWritten);
    const SNumbers read = Numbers();
    // These literals are needed beside the comparison below: if both openings lost the fraction
    // and read 12, they would still equal each other.
    EXPECT_EQ(read.m_fAlarm, 12.75);
    EXPECT_EQ(read.m_fMapMin, 1.5);
    EXPECT_EQ(read.m_fMapMax, 12.25);
    EXPECT_EQ(read.m_vCalibration, (std::vector<double>{1.5, -2.25e-3, -6.5, 6.25}));
    EXPECT_EQ(read, classic) << "read under " << c.m_pRead;
    EXPECT_EQ(LinesApart(SavedUnder(c.m_pRead, TempPath(L"again.vavu")), sClassicAgain), "")
        << "saved again under " << c.m_pRead;
    EXPECT_TRUE(m_vAlerts.empty()) << Narrow(m_vAlerts.empty() ? cppstring() : m_vAlerts.front());
}

// Each comma locale runs in both directions, since writing a comma and reading a period wrongly
// are separate mistakes.
INSTANTIATE_TEST_SUITE_P(Locales, GDocumentLocaleTest,
                         ::testing::Values(SLocaleCase{"PeriodThenGermanComma", "C", "de_DE.UTF-8"},
                                           SLocaleCase{"GermanCommaThenPeriod", "de_DE.UTF-8", "C"},
                                           SLocaleCase{"PeriodThenFrenchComma", "C", "fr_FR.UTF-8"},
                                           SLocaleCase{"FrenchCommaThenPeriod", "fr_FR.UTF-8", "C"}),
                         [](const ::testing::TestParamInfo<SLocaleCase>& info)
                         { return std::string(info.param.m_pName); });
