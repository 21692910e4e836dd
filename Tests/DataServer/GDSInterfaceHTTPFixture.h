#pragma once

#include "DataServer/DataServerHTTPFixture.h"
#include "DataServer/QBXDataServer.h"
#include "DataServer/StrictJSON.h"
#include "Support/TallyscopeTest.h"

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <string>

class GSourceServer;
class ZIDISensor;
class ZIDISimulatedSource;

// The application's model on its shared server over HTTP, on the real main loop and its 500 ms tick.
class GDSInterfaceHTTPTest : public TallyscopeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QBXDataServer* Server() { return QBXDataServer::GetSharedServer(); }
    static uint16_t Port() { return static_cast<uint16_t>(Server()->m_nActualPort); }
    static bool RunUntil(const std::function<bool()>& condition, int64_t nMs = 10000);
    // A request while the main loop runs, as the server's questions to the main thread need.
    static SCurlReply Request(const std::string& sPath, const std::string& sMethod = "GET");
    static std::string ClientID(uint64_t nObjectID);

    // A simulated interface with one identity sensor ("Potential") in the latest data set, set up to
    // collect every fDeltaT seconds for fSeconds; taken away again at the end of the test.
    ZIDISensor* AddSimulatedSensor(double fDeltaT, double fSeconds);

private:
    GSourceServer* m_pSources = nullptr;
    ZIDISimulatedSource* m_pSource = nullptr;
};
