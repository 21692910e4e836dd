#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Advertises services on the local network (DNS Service Discovery). The data server holds one; the
// platform gives the real one, tests a recording one.
class QBXServiceRegistrar
{
public:
    virtual ~QBXServiceRegistrar();

    // Registers a service on every interface under the name, type ("_x._tcp." form), port and TXT record
    // (the DNS-SD form: length-prefixed entries; one zero byte for none). 0 with a handle, or an error
    // number.
    virtual int32_t Register(const std::string& sName, const std::string& sType, uint16_t nPort,
                             const std::vector<uint8_t>& vTxt, uint64_t* pHandle) = 0;
    // Ends the advertisement of a registration.
    virtual void Deregister(uint64_t nHandle) = 0;
};

// The platform's registrar.
std::unique_ptr<QBXServiceRegistrar> NewPlatformServiceRegistrar();
