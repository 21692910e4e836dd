/*
 * Carries out the page work that the acquisition manager asks for through the GAcquisitionPages
 * interface. Several methods only forward to members of ZIDIBrain or of the spectrometer source,
 * while the others create a parameter control or adjust graphs directly. The object keeps no state
 * of its own: each call works on its arguments, the current page or the current document, and
 * those that need a page or document do nothing without one.
 */
#include "Acquisition/PageObjects/GAcquisitionPageObjects.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/GStdObject.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"
#include "TablesMeters/GUIConstant.h"

GAcquisitionPageObjects& GAcquisitionPageObjects::Instance()
{
    // Built on the first call and shared by all later ones; initialisation of a local static is
    // thread-safe in C++.
    static GAcquisitionPageObjects pages;
    return pages;
}

void GAcquisitionPageObjects::SetTimeAxisForGraphs(ZIDIBrain& manager)
{
    manager.SetTimeAxisForGraphs();
}

void GAcquisitionPageObjects::SetupGPSGraph(ZIDIBrain& manager)
{
    manager.SetupGPSGraph();
}

void GAcquisitionPageObjects::SetupGraphsForDropCounter(ZIDIBrain& manager, std::vector<uint64_t>* pvPageIDs)
{
    manager.SetupGraphsForDropCounter(pvPageIDs);
}

GUIGraph2D* GAcquisitionPageObjects::CheckGraphSuitability(const ZIDIBrain& manager,
                                                           const std::vector<uint64_t>& vGraphIDs,
                                                           uint64_t nBaseColumnID, ZIDISensor* pSensor,
                                                           GColumn* pColumn, bool* pbUseRightAxis)
{
    return manager.CheckGraphSuitability(vGraphIDs, nBaseColumnID, pSensor, pColumn, pbUseRightAxis);
}

// The page returns the new object's ID, which must resolve to a GUIConstant before the name can be
// stored. Without a current page no control is made.
void GAcquisitionPageObjects::AddConstantControl(const cppstring& sConstantName)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage == nullptr)
        return;
    auto* pControl = dynamic_cast<GUIConstant*>(
        GStdObject::GetStdObjectPtr(pPage->CreateNewUIObject(GMsg::kNewConstant, nullptr)));
    GUtils::AssertPreamble(pControl != nullptr, __FILE__, __func__, __LINE__, L"No parameter control");
    if (pControl != nullptr)
        pControl->m_sConstantName = sConstantName;
}

void GAcquisitionPageObjects::TweakSettingsForNewSensor(ZIDISpectrometerSource& source, ZIDISensor* pSensor,
                                                        EUserCollectMode eMode)
{
    source.TweakSettingsForNewSensor(pSensor, eMode);
}

// A full spectrometer gets its base axis from the calibrated wavelengths, written both as the
// present range and as the axis defaults so that the two agree.
void GAcquisitionPageObjects::SetupSpecialSensor(ZIDISpectrometerSource& source, ZIDISensor* pSensor,
                                                 GUIGraph2D* pGraph)
{
    if (pSensor == nullptr || pGraph == nullptr)
        return;
    if (pSensor->IsSpectrometerFull())
    {
        pGraph->SetBaseAutoscale(2);
        pGraph->m_nLeftAutoscale = 2;
        pGraph->m_nRightAutoscale = 2;
        pGraph->SetBaseMin(source.GetCalibrationWavelengthMin(), true);
        pGraph->m_BaseAxis.m_fDefaultMin = source.GetCalibrationWavelengthMin();
        pGraph->SetBaseMax(source.GetCalibrationWavelengthMax(), true);
        pGraph->m_BaseAxis.m_fDefaultMax = source.GetCalibrationWavelengthMax();
        pGraph->m_bDrawRainbow = source.ShouldDisplayRainbow();
    }
    // Tested apart from the full case, because a sensor can pass this test without passing
    // IsSpectrometerFull.
    if (pSensor->IsSpectrometer())
        pGraph->m_bConnectLines = source.ShouldConnectLines();
}

// fMin and fMax are local copies that ApplyYRangeRule rewrites, so the range settled for one graph
// is the starting range for the next. nLine serves only the assertion's report.
void GAcquisitionPageObjects::WidenGraphsTracing(uint64_t nColumnID, double fMin, double fMax,
                                                 const cppstring* pUnits, int32_t nLine)
{
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument == nullptr)
        return;
    for (uint64_t nGraphID : pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nGraphID));
        GUtils::AssertPreamble(pGraph != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", nLine,
                               L"Not a Cartesian graph");
        if (pGraph == nullptr || !pGraph->IsTraceID(static_cast<unsigned long>(nColumnID)))
            continue;
        // With pUnits given, a graph is passed over when its first trace cannot be resolved or
        // already has those units. With null, each graph tracing the column is adjusted.
        if (pUnits != nullptr)
        {
            const std::vector<uint64_t> vTraces = pGraph->GetTraceColumnIDs(false);
            auto* pFirst = vTraces.empty()
                               ? nullptr
                               : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vTraces.front()));
            if (pFirst == nullptr || pFirst->GetUnits() == *pUnits)
                continue;
        }
        ZIDIBrain::ApplyYRangeRule(pGraph, &fMin, &fMax);
    }
}

void GAcquisitionPageObjects::GraphNewDefaultDataSet(ZIDIBrain& manager, uint64_t nDataSetID)
{
    manager.GraphNewDefaultDataSet(nDataSetID);
}

void GAcquisitionPageObjects::ShowSensorColumns(ZIDIBrain& manager, ZIDISensor* pSensor,
                                                const ZIDIBrain::SSensorColumnLists& lists, bool bNewFamily,
                                                bool bHeatPulser)
{
    manager.ShowSensorColumns(pSensor, lists, bNewFamily, bHeatPulser);
}
