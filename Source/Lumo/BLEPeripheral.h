#pragma once

#include "Base/QBXTypes.h"

#include <memory>

namespace Lumo
{
// One remote Bluetooth LE device as the kit sees it. So far its name and its identifier, which is fixed for
// the object's life; connecting and discovery come with the radio's layer.
class BLEPeripheral : public std::enable_shared_from_this<BLEPeripheral>
{
public:
    BLEPeripheral(cppstring sIdentifier, cppstring sName)
        : m_identifier(std::move(sIdentifier)), m_name(std::move(sName))
    {
    }
    virtual ~BLEPeripheral() = default;
    BLEPeripheral(const BLEPeripheral&) = delete;
    BLEPeripheral& operator=(const BLEPeripheral&) = delete;

    virtual cppstring Name() const { return m_name; }
    virtual cppstring Identifier() const { return m_identifier; }

private:
    const cppstring m_identifier;
    cppstring m_name;
};
} // namespace Lumo
