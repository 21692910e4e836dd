// The graphs that show a spectrometer's sensor, set up for its collect mode.
#include "Spectrometers/ZIDISpectrometerSource.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDISensor.h"

// Takes the first of the sensor's column IDs, walks the current document's Cartesian graphs and
// restyles each one that traces that column. The collect mode picks the autoscaling, base range
// and rainbow, and in some modes the points and lines. Time-based and events modes read base
// limits from the strings file, while full spectrum uses the source's own wavelength limits. A
// null sensor, an empty column list or an ID that is no column stops at the assert, before a graph
// is touched.
void ZIDISpectrometerSource::TweakSettingsForNewSensor(ZIDISensor* pSensor, EUserCollectMode eMode)
{
    const std::vector<uint64_t> vColumns =
        pSensor != nullptr ? pSensor->GetSensorColumnIDs() : std::vector<uint64_t>();
    auto* pColumn =
        vColumns.empty() ? nullptr : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(vColumns.front()));
    if (!GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No sensor column"))
        return;
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (pDocument == nullptr)
        return;
    const GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    // Counted on the current page before the loop: with two or more graphs there, each restyled
    // graph is also selected; with one, or no page, none is.
    const bool bSelect = pPage != nullptr && pPage->GetNumOfType(kStdObjectTypePageGraphCartesian) >= 2;
    for (const uint64_t nID : pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
        if (!GUtils::AssertPreamble(pGraph != nullptr, __FILE__, __func__, __LINE__, L"Not a graph"))
            continue;
        if (!pGraph->IsTraceID(static_cast<unsigned long>(pColumn->GetID())))
            continue;
        // Messages already queued are handled before the settings below are written, not after
        // them.
        GMessenger::DeliverAllPendingMessages();
        switch (eMode)
        {
        case kUserCollectModeTimeBased:
            pGraph->m_bDrawRainbow = false;
            pGraph->SetBaseAutoscale(3);
            pGraph->m_nLeftAutoscale = 3;
            pGraph->m_nRightAutoscale = 3;
            pGraph->m_bShowPointProtectors = false;
            pGraph->m_bConnectLines = true;
            // Only the upper limit is set; the base minimum stays as it was.
            pGraph->SetBaseMax(
                QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_TIME_COLLECTION_LENGTH", 200),
                true);
            break;
        case kUserCollectModeEventsWithEntry:
        {
            const double fMin =
                QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_EWE_GRAPH_BASE_MIN", 0);
            const double fMax =
                QBXResourceStrings::GetRealFromStringsFile(L"IDSX_SPECTROMETER_EWE_GRAPH_BASE_MAX", 1);
            pGraph->SetBaseAutoscale(1);
            pGraph->m_nLeftAutoscale = 1;
            pGraph->m_nRightAutoscale = 1;
            pGraph->m_bShowPointProtectors = true;
            pGraph->m_bConnectLines = false;
            // These two belong to the column, not the graph, and the other modes leave them alone.
            pColumn->m_nDisplayPPInterval = 1;
            pColumn->m_bDisplayPPIntervalAuto = false;
            pGraph->SetBaseMin(fMin, true);
            pGraph->SetBaseMax(fMax, true);
            // The axis defaults get the same pair as the current limits, so both describe one
            // range.
            pGraph->m_BaseAxis.m_fDefaultMax = fMax;
            pGraph->m_BaseAxis.m_fDefaultMin = fMin;
            pGraph->m_bDrawRainbow = false;
            break;
        }
        case kUserCollectModeFullSpectrum:
            // The one mode that can turn the rainbow on; point protectors and connecting lines
            // keep their state here.
            pGraph->m_bDrawRainbow = ShouldDisplayRainbow();
            pGraph->SetBaseMin(m_dWavelengthMin, true);
            pGraph->SetBaseMax(m_dWavelengthMax, true);
            pGraph->SetBaseAutoscale(3);
            pGraph->m_nLeftAutoscale = 3;
            pGraph->m_nRightAutoscale = 3;
            break;
        // Other modes keep the graph's settings, yet the graph can still be selected below.
        default:
            break;
        }
        if (bSelect)
            pGraph->SetSelected(true);
    }
}
