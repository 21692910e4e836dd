#include "Platform/GDialogsWalkAnalysis.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Devices/SCalibrateOptions.h"
#include "Dialogs/Framework/SCurveFitDialogOptions.h"
#include "Dialogs/Framework/SDropCalib.h"
#include "Dialogs/GSpectrometerCalibrationDlg.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/SSelectWavelengthsDialogOptions.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "Support/Simulated/GSimulatedSpectrometerLibrary.h"
#include "Support/Simulated/ZIDISimulatedLiveSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DialogWalkAnalysis
{
namespace
{
ZIDIBrain* Manager()
{
    return DevUZABrain(true);
}

// The record the opener hands to the dialog of that layout; the dialog itself answers Cancel.
template <class TRecord> void AsOpened(const char* pNib, TRecord& record, const std::function<void()>& open)
{
    bool bShown = false;
    GDialogResponder::SetModalDialogHandler(
        [&](const SModalDialogRequest& request) -> long
        {
            if (request.m_sNibName == pNib && request.m_pRecord != nullptr)
            {
                record = *static_cast<const TRecord*>(request.m_pRecord);
                bShown = true;
            }
            return 0;
        });
    open();
    GDialogResponder::SetModalDialogHandler(nullptr);
    EXPECT_TRUE(bShown) << "the opener did not open " << pNib;
}

// An open simulated interface in the source factory, as a found device is; its workers stop when the walk
// is done with it.
class StSimulatedInterface
{
public:
    template <class TSource> static std::shared_ptr<StSimulatedInterface> Open()
    {
        // Of a family the document writes without asking its own class (the older interface's is asked).
        TSource* pSource = AddOpenedSimulatedSource<TSource>(kStdObjectTypeSourceRUDProbebox);
        if (pSource == nullptr)
        {
            ADD_FAILURE() << "no source factory";
            return nullptr;
        }
        EXPECT_TRUE(pSource->IsDeviceOpen());
        return std::make_shared<StSimulatedInterface>(pSource->GetID());
    }
    explicit StSimulatedInterface(uint64_t nSourceID) : m_nSourceID(nSourceID) {}
    ~StSimulatedInterface()
    {
        if (auto* pSource = dynamic_cast<ZIDISimulatedSource*>(ZIDIBrain::GetSourceByID(m_nSourceID, false)))
        {
            pSource->RUDStopCollection();
            pSource->RUDStopLiveReadouts();
        }
    }
    StSimulatedInterface(const StSimulatedInterface&) = delete;
    StSimulatedInterface& operator=(const StSimulatedInterface&) = delete;

    bool Connect(uint64_t nChannel, const wchar_t* pIDName) const
    {
        return Manager()->ConnectSensorToChannel(m_nSourceID, nChannel, pIDName, 0, false);
    }

private:
    uint64_t m_nSourceID;
};

std::shared_ptr<void> InterfaceWith(const std::shared_ptr<StSimulatedInterface>& pInterface,
                                    uint64_t nChannel, const wchar_t* pIDName)
{
    if (pInterface == nullptr)
        return nullptr;
    EXPECT_TRUE(pInterface->Connect(nChannel, pIDName))
        << GTextUtils::ConvertUTF16WideStringToUTF8String(pIDName);
    return pInterface;
}

// The connected sensor of that ID name; none when nothing was set up (the other tables over the rows make
// their records without it).
const ZIDISensor* SensorNamed(const wchar_t* pIDName)
{
    const std::vector<ZIDISensor*> vSensors = Manager()->GetSensorPtrVector(cppstring(pIDName), 0);
    return vSensors.empty() ? nullptr : vSensors.back();
}

// A spectrometer unit plugged into the simulated library and connected by the manager's scan; it is
// disconnected and pulled out before the library goes.
class StSimulatedSpectrometer
{
public:
    static constexpr const char* kSerial = "WALK";
    static constexpr const wchar_t* kLocation = L"WALK";

    StSimulatedSpectrometer()
    {
        ZIDISpectrometerSource::ResetClassStateForTesting();
        SSimulatedSpectrometer unit;
        unit.m_sSerialNumber = kSerial;
        m_Library.Plug(unit);
        Manager()->ConnectOrCreateUSBDevices(true);
        ZIDISpectrometerSource* pSource = Source();
        EXPECT_NE(pSource, nullptr) << "the scan found no spectrometer";
        if (pSource == nullptr)
            return;
        m_nSourceID = pSource->GetID();
        if (pSource->GetSpectrometerSensor() == nullptr)
            Manager()->ConnectSensorToChannel(m_nSourceID, 1,
                                              ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false);
        pSource->SetActiveSensor(kSpecChannelAbsorbance);
        EXPECT_NE(pSource->GetSpectrometerSensor(), nullptr);
    }
    ~StSimulatedSpectrometer()
    {
        if (ZIDIBrain* pManager = DevUZABrain(false))
        {
            pManager->StopCollection();
            pManager->StopLiveReadouts();
            if (ZIDIBrain::GetSourceByID(m_nSourceID, false) != nullptr)
                pManager->DestroyRUDSource(m_nSourceID, false);
        }
        m_Library.Unplug(kSerial);
        GMessenger::DeliverAllPendingMessages();
        ZIDISpectrometerSource::ResetClassStateForTesting();
    }
    StSimulatedSpectrometer(const StSimulatedSpectrometer&) = delete;
    StSimulatedSpectrometer& operator=(const StSimulatedSpectrometer&) = delete;

    // The scan's source of the unit.
    static ZIDISpectrometerSource* Source()
    {
        for (uint64_t nID : Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDSpectrometer))
        {
            auto* pSource = dynamic_cast<ZIDISpectrometerSource*>(ZIDIBrain::GetSourceByID(nID, false));
            if (pSource != nullptr && pSource->GetPortRef().m_sLocation == kLocation)
                return pSource;
        }
        return nullptr;
    }

private:
    GSimulatedSpectrometerLibrary m_Library;
    uint64_t m_nSourceID = 0;
};

GDocument* Document()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDocument : nullptr;
}

// The graph that ShowTraceOnGraph laid on the page, the last one made; none when nothing was set up.
GUIGraph2D* WalkGraph()
{
    GDocument* pDocument = Document();
    const std::vector<uint64_t> vGraphs = pDocument != nullptr
                                              ? pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian)
                                              : std::vector<uint64_t>{};
    return vGraphs.empty() ? nullptr : dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(vGraphs.back()));
}

void FitRecord(SCurveFitDialogOptions& record, bool bCurveFit)
{
    GUIGraph2D* pGraph = WalkGraph();
    if (pGraph != nullptr)
        AsOpened("CurveFitDlg", record, [pGraph, bCurveFit] { pGraph->DoCurveFit(bCurveFit); });
}
} // namespace

std::shared_ptr<void> ConnectDropCounter()
{
    return InterfaceWith(StSimulatedInterface::Open<ZIDISimulatedSource>(), 2, L"QDC");
}

void DropCounterRecord(SDropCalib& record)
{
    if (const ZIDISensor* pCounter = SensorNamed(L"QDC"))
        AsOpened("CalibrateDropCounterDlg", record,
                 [pCounter]
                 { Manager()->DoDropCounterCalibration(pCounter->m_nSourceID, pCounter->m_nChannelIndex); });
}

std::shared_ptr<void> ConnectSensor()
{
    return InterfaceWith(StSimulatedInterface::Open<ZIDISimulatedLiveSource>(), 1, L"PH");
}

void CalibrateRecord(SCalibrateOptions& record)
{
    if (const ZIDISensor* pSensor = SensorNamed(L"PH"))
        AsOpened("CalibrateDlg", record,
                 [pSensor]
                 {
                     Manager()->UserCalibrateSensor(pSensor->m_nSourceID, pSensor->m_nChannelIndex, false,
                                                    kCalibrationSubPageCalibrate);
                 });
}

std::shared_ptr<void> ConnectSpectrometer()
{
    return std::make_shared<StSimulatedSpectrometer>();
}

void SelectWavelengthsRecord(SSelectWavelengthsDialogOptions& record)
{
    if (ZIDISpectrometerSource* pSource = StSimulatedSpectrometer::Source())
        AsOpened("SelectWavelengthsDlg", record, [pSource] { pSource->SelectWavelengths(); });
}

void SpectrometerCalibrationRecord(SSpectrometerCalibration& record)
{
    if (ZIDISpectrometerSource* pSource = StSimulatedSpectrometer::Source())
        AsOpened("SpectrometerCalibrationDlg", record, [pSource] { pSource->DoCalibration(); });
}

std::shared_ptr<void> ShowTraceOnGraph()
{
    GDocument* pDocument = Document();
    GApplicationBrain* pBrain = GetAppBrain();
    if (pDocument == nullptr || pBrain == nullptr || pBrain->m_pDataWorld == nullptr)
    {
        ADD_FAILURE() << "no document";
        return nullptr;
    }
    if (pDocument->GetCurrentPage() == nullptr)
        pDocument->CreateDummyFirstPage();
    GPage* pPage = pDocument->GetCurrentPage();
    auto* pGraph =
        dynamic_cast<GUIGraphCartesian*>(GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
    if (pPage == nullptr || pGraph == nullptr)
    {
        ADD_FAILURE() << "no page or graph";
        return nullptr;
    }
    pPage->InsertObject(pGraph, 0, false);
    pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
    // y = 2x + 1 for x from 0 to 9.9, on ranges of 0 to 10 both ways.
    GDataSet* pSet = pBrain->m_pDataWorld->AddNewDataSet(L"Run");
    GColumn* pX = pSet->AddNewColumn(L"X");
    GColumn* pY = pSet->AddNewColumn(L"Y");
    for (int i = 0; i < 100; ++i)
    {
        pX->AddValueCell(i * 0.1);
        pY->AddValueCell(2.0 * i * 0.1 + 1.0);
    }
    pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
    pGraph->SetBaseMin(0, false);
    pGraph->SetBaseMax(10, false);
    pGraph->SetTraceMin(0, false, false);
    pGraph->SetTraceMax(10, false, false);
    // The curve-fit data set is made on a document's first fit and stays, hidden, after a Cancel: the
    // walk's document has had its first fit.
    GDataSet::GetOrCreateCurveFitDataSet();
    // The document keeps the graph and its data.
    return nullptr;
}

void CurveFitRecord(SCurveFitDialogOptions& record)
{
    FitRecord(record, true);
}

void ModelRecord(SCurveFitDialogOptions& record)
{
    FitRecord(record, false);
}
} // namespace DialogWalkAnalysis
