#pragma once

// Simulated devices for the walk over the dialog table: each set-up connects what one device dialog's
// logic needs and answers a pointer that owns the simulation until the walk lets it go. Where the dialog is
// given the device itself, that pointer is the device's source.
#include <memory>
#include <string>

class ZIDIStuntmanSource;
class ZIDITrekpadSource;
struct SStuntmanRetrieveRemoteData;
struct STrekpadFileTransport;

namespace GDialogsWalkDevices
{
// The older interface on the fake USB stack, connected with a voltage probe on channel 1.
std::shared_ptr<void> ConnectedBenchlink();
// A wireless dynamics sensor unit with the altimeter and an accelerometer connected and two stored runs.
std::shared_ptr<void> ConnectedStuntman();
// A full-size handheld plugged in, with a data folder, and its source opened on it.
std::shared_ptr<void> ConnectedHandheld();

// The connected unit of the acquisition manager, or null when none is.
ZIDIStuntmanSource* TheStuntman();
ZIDITrekpadSource* TheHandheld();

// The record as the callers fill it: the connected unit's stored runs (none without a unit), and the
// browse of the handheld's data folder.
void FillFromTheStuntmansRuns(SStuntmanRetrieveRemoteData& record);
void BrowseTheHandheldsData(STrekpadFileTransport& record);

// The document with the connected unit kept offline: its source's port is none.
std::wstring WithTheStuntmanOffline(const std::wstring& sDocument);
} // namespace GDialogsWalkDevices
