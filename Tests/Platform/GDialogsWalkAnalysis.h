#pragma once

// What the dialog-table walk sets up before it opens the calibration, spectrometer and curve-fit dialogs:
// a simulated interface with the sensor, a simulated spectrometer, a graph showing a trace. Each set-up
// answers what keeps its device alive until the walk's checks are done; each record is the one the
// dialog's own opener fills for what was set up.
#include <memory>

struct SCalibrateOptions;
struct SCurveFitDialogOptions;
struct SDropCalib;
struct SSelectWavelengthsDialogOptions;
struct SSpectrometerCalibration;

namespace DialogWalkAnalysis
{
// A drop counter on channel 2 of a simulated interface; the record as the acquisition manager fills it.
std::shared_ptr<void> ConnectDropCounter();
void DropCounterRecord(SDropCalib& record);

// A pH sensor on channel 1 of a simulated interface whose live volts stand still; the record as the
// acquisition manager fills it for the calibrate page.
std::shared_ptr<void> ConnectSensor();
void CalibrateRecord(SCalibrateOptions& record);

// A simulated spectrometer, connected by the acquisition manager's scan, with its absorbance sensor; the
// records as the spectrometer's source fills them.
std::shared_ptr<void> ConnectSpectrometer();
void SelectWavelengthsRecord(SSelectWavelengthsDialogOptions& record);
void SpectrometerCalibrationRecord(SSpectrometerCalibration& record);

// A graph on the current page showing a line of 100 points; the records as the graph fills them for a
// curve fit and for a model.
std::shared_ptr<void> ShowTraceOnGraph();
void CurveFitRecord(SCurveFitDialogOptions& record);
void ModelRecord(SCurveFitDialogOptions& record);
} // namespace DialogWalkAnalysis
