// Documents saved and opened again in the program's window, with the simulated interface plugged in: its
// fits of every kind, a calculated column and a calibrated voltage probe come back as they were written,
// and stay so through the steps taken after the open.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DynamicSubmenu.h"
#include "Formula/GFunctionModel.h"
#include "GGtkMainWindowTest.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraph.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StDialogHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using H = StDialogHost;

constexpr long kBuiltInKinds = 22;
const wchar_t* const kWave = L"Wave";
const wchar_t* const kDensity = L"Density";

ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

bool HasSensor(const wchar_t* pIDName)
{
    return !Manager()->GetSensorPtrVector(cppstring(pIDName), 0).empty();
}

// The elements that say what each fit, the calculated column and the probe's calibration are, in the
// file's order, by name and content.
std::vector<std::pair<std::string, std::string>> Kept(const std::string& sFile)
{
    std::vector<std::pair<std::string, std::string>> vElements;
    const std::regex element("<(FunctionModelType|FunctionModelString|FunctionCoefficientArray|CalcEquation|"
                             "RUDCalibrationEquationType|RUDCalibrationCoefficients)>([^<]*)</");
    for (auto it = std::sregex_iterator(sFile.begin(), sFile.end(), element); it != std::sregex_iterator();
         ++it)
        vElements.emplace_back((*it)[1].str(), (*it)[2].str());
    return vElements;
}

std::vector<double> Numbers(const std::string& sText)
{
    std::vector<double> vNumbers;
    std::istringstream in(sText);
    for (double f = 0; in >> f;)
        vNumbers.push_back(f);
    return vNumbers;
}

// The same elements with the same contents; the numbers of an array alike to the last digits a fit that
// runs again after the open may move.
testing::AssertionResult SameElements(const std::vector<std::pair<std::string, std::string>>& vWritten,
                                      const std::vector<std::pair<std::string, std::string>>& vAgain)
{
    if (vAgain.size() != vWritten.size())
        return testing::AssertionFailure() << vAgain.size() << " elements for " << vWritten.size();
    for (std::size_t i = 0; i < vWritten.size(); ++i)
    {
        const auto& [sName, sText] = vWritten[i];
        bool bSame = vAgain[i].first == sName;
        if (bSame && sName.find("Coefficient") != std::string::npos)
        {
            const std::vector<double> vA = Numbers(sText);
            const std::vector<double> vB = Numbers(vAgain[i].second);
            bSame = vA.size() == vB.size() &&
                    std::equal(vA.begin(), vA.end(), vB.begin(),
                               [](double a, double b)
                               { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); });
        }
        else if (bSame)
            bSame = vAgain[i].second == sText;
        if (!bSame)
            return testing::AssertionFailure()
                   << "element " << i << ": " << sName << " " << sText << " came back as " << vAgain[i].first
                   << " " << vAgain[i].second;
    }
    return testing::AssertionSuccess();
}

// A fit's box as the user sees it: its model's kind and the box's lines.
struct SBox
{
    int32_t m_nKind = 0;
    std::vector<std::string> m_vLines;
    uint64_t m_nID = 0;
    double m_fLeft = 0;
    double m_fTop = 0;

    bool operator==(const SBox& other) const
    {
        return m_nKind == other.m_nKind && m_vLines == other.m_vLines;
    }
};
void PrintTo(const SBox& box, std::ostream* pOut)
{
    *pOut << "kind " << box.m_nKind << ":";
    for (const std::string& sLine : box.m_vLines)
        *pOut << " [" << sLine << "]";
}

class ReopeningInTheWindowTest : public GGtkMainWindowTest
{
protected:
    void SetUp() override
    {
        m_Units.emplace("TALLYSCOPE_SIMULATED_UNITS", "temperature,interface,motion");
        GGtkMainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            GRunLoop::Main().RunUntil([] { return HasSensor(L"VP") && HasSensor(L"USB_TMP"); }, 30000));
    }
    void TearDown() override
    {
        if (ZIDIBrain* pManager = Manager())
        {
            pManager->StopCollection();
            pManager->DestroyAllRUDSources();
        }
        GMessenger::ClearPendingMessages();
        GGtkMainWindowTest::TearDown();
        m_Units.reset();
    }
    GDocument* Document() const { return Brain()->m_pDocument; }

    // The document saved uncompressed by its own save, as the file reads.
    std::string Save(const wchar_t* pName)
    {
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(TempPath(pName));
        EXPECT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
        return ReadFileBytes(GCodecvtUTF8::WideToFileName(TempPath(pName)));
    }
    void Write(const wchar_t* pName, const std::string& sText)
    {
        std::ofstream out(GCodecvtUTF8::WideToFileName(TempPath(pName)), std::ios::binary);
        out << sText;
    }
    void Open(const wchar_t* pName)
    {
        GFileRef source(TempPath(pName));
        ASSERT_TRUE(Document()->OpenFile(&source, false, cppstring(pName), false));
        GMessenger::DeliverAllPendingMessages();
        // Drawn as the window shows it, which lays the fit boxes out on their graphs.
        Shoot();
    }

    // Experiment > Calibrate for the interface's voltage probe, its dialog played by the script.
    void CalibrateProbe(std::vector<H::SStep> vSteps)
    {
        H host;
        host.Script(std::move(vSteps));
        const ZIDISensor* pProbe = Manager()->GetSensorPtrVector(cppstring(L"VP"), 0).front();
        DynamicSubmenu submenu;
        ASSERT_TRUE(submenu.ChooseForSensor(GDynamicMenus::ksExperimentCalibrate, pProbe));
        GMessenger::DeliverAllPendingMessages();
        ASSERT_EQ(host.m_vResults.size(), 1u);
        EXPECT_EQ(host.m_nRefusedOKs, 0);
    }
    // The probe's equation doubled as typed on the Equation tab, then zeroed as Experiment > Zero does.
    void CalibrateAndZeroProbe(bool bKeptInTheDocument)
    {
        std::vector<H::SStep> vSteps{H::Click("mEquationTab"), H::Type("mEQK1Edit", L"2"),
                                     H::Click("mEQApply")};
        if (bKeptInTheDocument)
            vSteps.insert(vSteps.end(), {H::Click("mStorageTab"), H::Click("mStorageFile")});
        vSteps.push_back(H::OK());
        CalibrateProbe(std::move(vSteps));
        AppController().performMenuCommand(GDynamicMenus::ksExperimentZero, nullptr);
        GMessenger::DeliverAllPendingMessages();
    }

    // A data set of its own on the first page, over X 1 to 12: a damped wave above zero with a ripple, which
    // every built-in kind fits to a single answer but one, and beside it a density that the normal
    // distribution fits; each shown by a graph of its own, the first at a place that no decimal writes
    // exactly. A column whose name holds a colon, and a calculated column of it.
    void MakeFitGraphs()
    {
        GDataSet* pSet = Brain()->m_pDataWorld->AddNewDataSet(L"Curve");
        GColumn* pX = pSet->AddNewColumn(L"X");
        GColumn* pWave = pSet->AddNewColumn(kWave);
        GColumn* pDensity = pSet->AddNewColumn(kDensity);
        GColumn* pRatio = pSet->AddNewColumn(L"Ratio a:b");
        for (int i = 2; i <= 24; ++i)
        {
            const double x = 0.5 * i;
            const double fRipple = 0.05 * std::cos(5.1 * x);
            pX->AddValueCell(x);
            pWave->AddValueCell(3.0 + 2.0 * std::exp(-0.15 * x) * std::sin(1.3 * x + 0.4) + fRipple);
            pDensity->AddValueCell(std::exp(-(x - 6) * (x - 6) / 8) / std::sqrt(8 * M_PI) + 0.01 * fRipple);
            pRatio->AddValueCell(0.5 * x);
        }
        pSet->AddNewCalcColumn(L"Twice", L"T", L"", L"2*\"Ratio a:b\"+\"Wave\"");
        const GRealRect bounds[] = {GRealRect(1.0 / 3, 2.0 / 7, 9.5, 7.5), GRealRect(1, 1, 7, 5)};
        const GColumn* pTraces[] = {pWave, pDensity};
        for (int i = 0; i < 2; ++i)
        {
            auto* pGraph = dynamic_cast<GUIGraphCartesian*>(
                GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, Page()));
            ASSERT_NE(pGraph, nullptr);
            Page()->InsertObject(pGraph, 0, false);
            pGraph->SetXBounds(bounds[i]);
            pGraph->AppendTraceID(static_cast<unsigned long>(pTraces[i]->GetID()),
                                  static_cast<unsigned long>(pX->GetID()));
        }
    }
    // The graph of that column, also after an open.
    GUIGraph2D* GraphOf(const wchar_t* pTrace) const
    {
        for (const uint64_t nID : Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian))
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)))
                for (const uint64_t nTraceID : pGraph->GetTraceColumnIDs(false))
                    if (const auto* pColumn =
                            dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nTraceID));
                        pColumn != nullptr && pColumn->GetName() == pTrace)
                        return pGraph;
        return nullptr;
    }
    // Analyze > Curve Fit on the graph of the column alone, with the equation of that row chosen, tried and
    // accepted; a user function is defined first when a definition is given.
    void Fit(long nRow, const wchar_t* pTrace = kWave, const cppstring& sDefinition = cppstring())
    {
        GUIGraph2D* pGraph = GraphOf(pTrace);
        ASSERT_NE(pGraph, nullptr);
        Page()->SelectAll(false);
        pGraph->SetSelected(true);
        const long nRows = kBuiltInKinds + static_cast<long>(Document()->m_vCustomCurveFits.size());
        const long nPosition = std::min(nRow, std::max(nRows - 6, 0L));
        H host;
        std::vector<H::SStep> vSteps;
        if (!sDefinition.empty())
            vSteps.push_back(H::Click("mCurvefitDefineFunctionBt"));
        else
            vSteps.insert(vSteps.end(),
                          {H::Call([nPosition](GHeadlessControlStore& c)
                                   { c.Control("mCurveFitEquationScroll")->SetScrollValue(nPosition); }),
                           H::Click("mCurveFitEquationScroll"),
                           H::Click("mCurveFitEquations" + std::to_string(nRow - nPosition) + "Radio")});
        vSteps.insert(vSteps.end(), {H::Click("mCurveFitTryFitBt"), H::OK()});
        host.Script(std::move(vSteps));
        if (!sDefinition.empty())
            host.Script({H::Type("mCurvefitCustomDefineEdit", sDefinition),
                         H::Type("mCurvefitCustomDescriptionEdit", L"Decay"), H::OK()});
        AppController().performMenuCommand(GDynamicMenus::ksAnalyzeCurveFit, nullptr);
        GMessenger::DeliverAllPendingMessages();
        EXPECT_EQ(host.m_nRefusedOKs, 0) << "no fit of row " << nRow;
    }
    // A fit of every built-in kind and one of a user function.
    void FitEveryKind()
    {
        for (long nRow = 0; nRow < kBuiltInKinds; ++nRow)
            Fit(nRow, nRow == kFunctionTypeNormalDistribution ? kDensity : kWave);
        Fit(kBuiltInKinds, kWave, L"A*exp(-B*X)+C");
        ASSERT_EQ(Boxes().size(), static_cast<std::size_t>(kBuiltInKinds + 1));
    }
    std::vector<SBox> Boxes() const
    {
        std::vector<SBox> vBoxes;
        std::vector<GStdObject*> vFits;
        for (const wchar_t* pTrace : {kWave, kDensity})
            if (GUIGraph2D* pGraph = GraphOf(pTrace))
            {
                const std::vector<GStdObject*> vOfGraph =
                    pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit);
                vFits.insert(vFits.end(), vOfGraph.begin(), vOfGraph.end());
            }
        for (GStdObject* pObject : vFits)
        {
            auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(pObject);
            const GFunctionModel* pModel = pFit != nullptr ? pFit->GetModel() : nullptr;
            if (pModel == nullptr)
                continue;
            SBox box;
            box.m_nKind = pModel->m_eFunctionType;
            for (const cppstring& sLine : pFit->GetDisplayStrings())
                box.m_vLines.push_back(GtkTest::Narrow(sLine));
            box.m_nID = pFit->GetID();
            box.m_fLeft = pFit->GetXBounds().left;
            box.m_fTop = pFit->GetXBounds().top;
            vBoxes.push_back(box);
        }
        std::sort(vBoxes.begin(), vBoxes.end(),
                  [](const SBox& a, const SBox& b) { return a.m_nKind < b.m_nKind; });
        return vBoxes;
    }
    void Undo()
    {
        ChooseCommand(L"IDSX_MENU_EDIT", GDynamicMenus::ksEditUndo);
        GMessenger::DeliverAllPendingMessages();
    }

    GFakeUSBBackend m_USB;
    std::optional<StEnvironmentVariable> m_Units;
};

// Our documents said "1.0.0", below every threshold of the readers of older forms: the fits from kind 4 on
// changed kind on opening and on every Undo, the calculated column's colon became a data-set separator.
// And a new box took the first place of the walk, whose box read back lay a hair off it.
TEST_F(ReopeningInTheWindowTest, EveryFitTheCalculatedColumnAndTheCalibrationComeBackAsWritten)
{
    CalibrateAndZeroProbe(true);
    MakeFitGraphs();
    FitEveryKind();
    const std::vector<SBox> vBefore = Boxes();
    const std::string sFirst = Save(L"first.vavu");
    const std::vector<std::pair<std::string, std::string>> vWritten = Kept(sFirst);
    ASSERT_EQ(std::count_if(vWritten.begin(), vWritten.end(),
                            [](const auto& element) { return element.first == "FunctionModelType"; }),
              kBuiltInKinds + 1);

    Open(L"first.vavu");
    const std::vector<SBox> vOpened = Boxes();
    EXPECT_EQ(vOpened, vBefore);
    EXPECT_TRUE(SameElements(vWritten, Kept(Save(L"second.vavu"))));

    // A second fit after the open lands clear of every box read back; Undo takes it away and leaves the
    // others as they were.
    Fit(kFunctionTypeLinear);
    const std::vector<SBox> vAfter = Boxes();
    ASSERT_EQ(vAfter.size(), vOpened.size() + 1);
    const auto itAdded =
        std::find_if(vAfter.begin(), vAfter.end(),
                     [&](const SBox& box)
                     {
                         return std::none_of(vOpened.begin(), vOpened.end(),
                                             [&](const SBox& old) { return old.m_nID == box.m_nID; });
                     });
    ASSERT_NE(itAdded, vAfter.end());
    for (const SBox& old : vOpened)
        EXPECT_FALSE(std::fabs(old.m_fLeft - itAdded->m_fLeft) < 0.1 &&
                     std::fabs(old.m_fTop - itAdded->m_fTop) < 0.1)
            << "the new box lies on the box of kind " << old.m_nKind;
    Undo();
    EXPECT_EQ(Boxes(), vBefore);
}

// A calibration kept where the sensor's catalogue is (the default) gives way to the catalogue's on opening,
// and stays in the list as the document's. The recovery file written at the end of a run counted as a
// save of the document: the catalogue's calibration took the document's place in the list.
TEST_F(ReopeningInTheWindowTest, AfterARunTheCalibrationStoredInTheDocumentIsStillTheDocuments)
{
    CalibrateAndZeroProbe(false);
    const std::string sFile = Save(L"calibrated.vavu");
    const std::vector<std::pair<std::string, std::string>> vWritten = Kept(sFile);
    Open(L"calibrated.vavu");

    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.5);
    pRecord->SetMaxDuration(1.0);
    AppController().performMenuCommand(GDynamicMenus::ksExperimentCollectStop, nullptr);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(GRunLoop::Main().RunUntil([] { return !Manager()->m_bCollecting; }, 60000));
    GMessenger::DeliverAllPendingMessages();
    ASSERT_TRUE(Brain()->GetAutoSaveFileRef().OSIsFileExists()) << "the run's end writes the recovery file";

    std::smatch probe;
    ASSERT_TRUE(std::regex_search(sFile, probe,
                                  std::regex("<RUDChannelSensorIDName>VP</RUDChannelSensorIDName>[^]*?"
                                             "<RUDCalibrationCoefficients>([^<]*)<")));
    const std::vector<double> vDocument = Numbers(probe[1].str());
    ASSERT_EQ(vDocument.size(), 3u);
    ASSERT_EQ(vDocument[2], 2.0) << "the calibration typed";
    const cppstring sStoredInTheDocument =
        QBXResourceStrings::StringValueForKey(L"IDSX_CALIBRATION_STORAGE_DESC_DOC");
    CalibrateProbe(
        {H::Click("mEquationTab"),
         H::Call(
             [&](GHeadlessControlStore& c)
             {
                 const GHeadlessControl* pPopup = c.Control("mEQ_CalibPopup");
                 ASSERT_EQ(pPopup->m_vItems.size(), 2u);
                 EXPECT_NE(pPopup->m_vItems[1].m_sTitle.find(sStoredInTheDocument), cppstring::npos)
                     << GtkTest::Narrow(pPopup->m_vItems[1].m_sTitle);
             }),
         H::Select("mEQ_CalibPopup", 1),
         H::Call(
             [&](GHeadlessControlStore& c)
             {
                 for (std::size_t k = 0; k < 2; ++k)
                     EXPECT_NEAR(
                         GTextUtils::CPPStringToReal(c.Control("mEQK" + std::to_string(k) + "Edit")->m_sText),
                         vDocument[k + 1], 1e-3 * std::fabs(vDocument[k + 1]))
                         << "K" << k;
             }),
         H::OK()});
    EXPECT_TRUE(SameElements(vWritten, Kept(Save(L"again.vavu"))));
}

// The equation of the curve's calculated column in a file.
std::string Equation(const std::string& sFile)
{
    std::smatch equation;
    return std::regex_search(sFile, equation, std::regex("<CalcEquation>([^<]*Ratio a[^<]*)</"))
               ? equation[1].str()
               : std::string();
}

struct SOlderCase
{
    const char* m_pName;
    const char* m_pVersion;
    // The kinds as that version numbered them, for the kinds of this program that it knew otherwise.
    std::vector<std::pair<int32_t, int32_t>> m_vOlderKinds;
    // Column references named their data set with a colon, which reads as the bar of today.
    bool m_bOldSeparator;
};

// Older documents of this program numbered the kinds from 4 on two lower (before 3.4) and the three
// from the normal distribution one lower (before 3.8.4.2), and named a column's data set with a colon
// (before 3.4); ours said "1.0.0" before the program's version came above every threshold. An older
// document converts once, on opening: an Undo afterwards read the step again as the file's, so that its
// fits changed kind once more.
TEST_F(ReopeningInTheWindowTest, AnOlderDocumentConvertsOnOpeningAsItsVersionSaysAndNotAgainOnUndo)
{
    MakeFitGraphs();
    for (const int32_t nKind : {kFunctionTypeLinear, kFunctionTypeGaussian, kFunctionTypeCosine})
        Fit(nKind);
    Fit(kFunctionTypeNormalDistribution, kDensity);
    const std::vector<SBox> vSaved = Boxes();
    const std::string sSaved = Save(L"current.vavu");
    const std::string sVersion =
        "<Version>" + GtkTest::Narrow(Brain()->m_pPreferences->m_sVersion) + "</Version>";
    ASSERT_NE(sSaved.find(sVersion), std::string::npos);
    const std::string sEquation = Equation(sSaved);
    ASSERT_NE(sEquation.find("Ratio a:b"), std::string::npos);
    const SOlderCase kCases[] = {
        {"ours before the version change", "1.0.0", {}, false},
        {"before 3.4",
         "3.2",
         {{kFunctionTypeNormalDistribution, 15}, {kFunctionTypeGaussian, 16}, {kFunctionTypeCosine, 18}},
         true},
        {"before 3.8.4.2",
         "3.8.4.1",
         {{kFunctionTypeNormalDistribution, 17}, {kFunctionTypeGaussian, 18}, {kFunctionTypeCosine, 19}},
         false},
        {"3.8.4.2", "3.8.4.2", {}, false},
    };
    for (const SOlderCase& c : kCases)
    {
        SCOPED_TRACE(c.m_pName);
        std::string sOlder = sSaved;
        sOlder.replace(sOlder.find(sVersion), sVersion.size(),
                       std::string("<Version>") + c.m_pVersion + "</Version>");
        for (const auto& [nKind, nOlder] : c.m_vOlderKinds)
            sOlder =
                std::regex_replace(sOlder, std::regex("<FunctionModelType>" + std::to_string(nKind) + "<"),
                                   "<FunctionModelType>" + std::to_string(nOlder) + "<");
        Write(L"older.vavu", sOlder);
        Open(L"older.vavu");
        std::string sExpected = sEquation;
        if (c.m_bOldSeparator)
            sExpected = std::regex_replace(sExpected, std::regex(":"), "|");
        for (const char* pWhen : {"opened", "after an Undo"})
        {
            SCOPED_TRACE(pWhen);
            EXPECT_EQ(Boxes(), vSaved);
            EXPECT_EQ(Equation(Save(L"again.vavu")), sExpected);
            Fit(kFunctionTypeLinear);
            Undo();
        }
    }
}

// The five graphs of the new experiment on a large screen stand in one column, as a stack leaves them room to
// show their data, and a saved document opens with each graph at its place and its plot as it was.
TEST_F(ReopeningInTheWindowTest, TheNewExperimentsGraphsOnALargeScreenStackAndReopenAsTheyWereSaved)
{
    struct SLaidOut
    {
        GRealRect m_Bounds;
        GRealRect m_Plot;
    };
    const auto laidOut = [&]
    {
        std::vector<SLaidOut> vGraphs;
        for (const uint64_t nID : Page()->GetChildIDVectorByType(kStdObjectTypePageGraphCartesian))
            if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)))
                vGraphs.push_back({pGraph->GetXBounds(), pGraph->GetXDataBounds()});
        return vGraphs;
    };
    ASSERT_TRUE(GtkTest::RunLoopUntil(
        [&]
        {
            Shoot();
            return laidOut().size() == 5 && !Page()->m_bArrangePending;
        },
        std::chrono::seconds(60)));
    const std::vector<SLaidOut> vSaved = laidOut();
    for (std::size_t i = 1; i < vSaved.size(); ++i)
    {
        EXPECT_DOUBLE_EQ(vSaved[i].m_Bounds.left, vSaved[0].m_Bounds.left);
        EXPECT_DOUBLE_EQ(vSaved[i].m_Bounds.right, vSaved[0].m_Bounds.right);
        EXPECT_GT(vSaved[i].m_Bounds.top, vSaved[i - 1].m_Bounds.bottom) << "graph " << i + 1;
    }
    Save(L"experiment.vavu");
    Open(L"experiment.vavu");
    const std::vector<SLaidOut> vOpened = laidOut();
    ASSERT_EQ(vOpened.size(), vSaved.size());
    // Alike to the twelve digits the document keeps of a number.
    const auto same = [](const GRealRect& a, const GRealRect& b)
    {
        const double f = 1e-9;
        return std::fabs(a.left - b.left) < f && std::fabs(a.top - b.top) < f &&
               std::fabs(a.right - b.right) < f && std::fabs(a.bottom - b.bottom) < f;
    };
    for (std::size_t i = 0; i < vSaved.size(); ++i)
    {
        SCOPED_TRACE("graph " + std::to_string(i + 1));
        EXPECT_TRUE(same(vOpened[i].m_Bounds, vSaved[i].m_Bounds));
        EXPECT_TRUE(same(vOpened[i].m_Plot, vSaved[i].m_Plot));
    }
}
} // namespace
