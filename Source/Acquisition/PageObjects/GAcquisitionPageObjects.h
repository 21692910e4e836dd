/*
 * Declares the page-side implementation of GAcquisitionPages, through which the acquisition
 * manager reaches graphs, tables and parameter controls. The manager or spectrometer source comes
 * in as an argument where one is needed, so the single shared object holds no reference to either.
 */
#pragma once

#include "Acquisition/GAcquisitionPages.h"

// The acquisition manager's page work, by the manager's members defined on the pages floor.
class GAcquisitionPageObjects final : public GAcquisitionPages
{
public:
    static GAcquisitionPageObjects& Instance();

    void SetTimeAxisForGraphs(ZIDIBrain& manager) override;
    void SetupGPSGraph(ZIDIBrain& manager) override;
    void SetupGraphsForDropCounter(ZIDIBrain& manager, std::vector<uint64_t>* pvPageIDs) override;
    // Null means that no listed graph suits the column; pbUseRightAxis tells which axis to use
    // when one does.
    GUIGraph2D* CheckGraphSuitability(const ZIDIBrain& manager, const std::vector<uint64_t>& vGraphIDs,
                                      uint64_t nBaseColumnID, ZIDISensor* pSensor, GColumn* pColumn,
                                      bool* pbUseRightAxis) override;
    void AddConstantControl(const cppstring& sConstantName) override;
    void TweakSettingsForNewSensor(ZIDISpectrometerSource& source, ZIDISensor* pSensor,
                                   EUserCollectMode eMode) override;
    void SetupSpecialSensor(ZIDISpectrometerSource& source, ZIDISensor* pSensor, GUIGraph2D* pGraph) override;
    // A null pUnits drops the units test, and nLine is only reported by an assertion.
    void WidenGraphsTracing(uint64_t nColumnID, double fMin, double fMax, const cppstring* pUnits,
                            int32_t nLine) override;
    void GraphNewDefaultDataSet(ZIDIBrain& manager, uint64_t nDataSetID) override;
    void ShowSensorColumns(ZIDIBrain& manager, ZIDISensor* pSensor,
                           const ZIDIBrain::SSensorColumnLists& lists, bool bNewFamily,
                           bool bHeatPulser) override;
};
