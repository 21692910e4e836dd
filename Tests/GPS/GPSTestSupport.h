#pragma once

#include "Collection/GSourceServer.h"
#include "GPS/GMBLGPSGarminSource.h"
#include "Objects/GStdObject.h"
#include "Platform/Serial/UTermios.h"
#include "Transports/GSerialDevice.h"

#include <gtest/gtest.h>

#include <string>

// A serial GPS source of the factory whose port is the slave end of a test's pseudo-terminal, open.
inline GMBLGPSGarminSource* SerialSourceOnPeer(const std::string& sSlavePath)
{
    auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
    auto* pSource = new GMBLGPSGarminSource(pServer);
    pServer->AddNewSource(pSource);
    GPortRef port(kPortTypeSerial, L"peer", L"peer", 0, 0, nullptr, 0);
    EXPECT_EQ(pSource->InitDevice(&port), 0);
    auto* pSerial = dynamic_cast<GSerialDevice*>(pSource->GetDevice());
    EXPECT_NE(pSerial, nullptr);
    if (pSerial == nullptr)
        return pSource;
    pSerial->AttachPort(UTermios_MakePort(sSlavePath.c_str()));
    EXPECT_EQ(pSerial->Open(nullptr), 0);
    return pSource;
}
