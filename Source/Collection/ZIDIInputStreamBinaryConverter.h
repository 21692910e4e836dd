#pragma once

#include "Sensors/EProbeType.h"

#include <cstdint>
#include <memory>

// Turns one binary field of a probe type into a value; fields come most significant byte first.
class ZIDIInputStreamBinaryConverter
{
public:
    explicit ZIDIInputStreamBinaryConverter(EProbeType eProbeType) : m_eProbeType(eProbeType) {}
    virtual ~ZIDIInputStreamBinaryConverter() = default;

    virtual void StartCollection() {}
    virtual EProbeType ProbeType() const { return m_eProbeType; }
    virtual uint64_t SizeInBytes() const = 0;
    virtual double GetValueFromPtr(const unsigned char* pField) = 0;
    virtual void SetSecondaryConversion(bool bOn) { m_bSecondaryConversion = bOn; }

protected:
    // Inline: every field of every row passes here.
    static uint16_t Word(const unsigned char* pField)
    {
        return static_cast<uint16_t>((static_cast<uint16_t>(pField[0]) << 8) | pField[1]);
    }
    static uint32_t DoubleWord(const unsigned char* pField)
    {
        return (static_cast<uint32_t>(pField[0]) << 24) | (static_cast<uint32_t>(pField[1]) << 16) |
               (static_cast<uint32_t>(pField[2]) << 8) | pField[3];
    }

    EProbeType m_eProbeType;
    bool m_bSecondaryConversion = false;
};

// Seconds in 0.1 ms units, signed.
class ZIDIInputStreamBinaryConverterFourBytesToTime : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterFourBytesToTime() : ZIDIInputStreamBinaryConverter(kProbeTypeTime) {}
    uint64_t SizeInBytes() const override { return 4; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

// A 12-bit count in bits 4 to 15, 0 to 5 V.
class ZIDIInputStreamBinaryConverterTwoBytesToVoltage : public ZIDIInputStreamBinaryConverter
{
public:
    explicit ZIDIInputStreamBinaryConverterTwoBytesToVoltage(EProbeType eProbeType)
        : ZIDIInputStreamBinaryConverter(eProbeType)
    {
    }
    uint64_t SizeInBytes() const override { return 2; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

// The same count, -10 to +10 V.
class ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterTwoBytesTo10Voltage() : ZIDIInputStreamBinaryConverter(kProbeTypeAnalog10V)
    {
    }
    uint64_t SizeInBytes() const override { return 2; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

class ZIDIInputStreamBinaryConverterTwoBytesToMeters : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterTwoBytesToMeters() : ZIDIInputStreamBinaryConverter(kProbeTypeMD) {}
    uint64_t SizeInBytes() const override { return 2; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

// The count, or with secondary conversion seconds in 0.4 µs ticks (all ones: no time, NaN).
class ZIDIInputStreamBinaryConverterFourBytesToPhotogate : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterFourBytesToPhotogate() : ZIDIInputStreamBinaryConverter(kProbeTypePhotogate)
    {
    }
    uint64_t SizeInBytes() const override { return 4; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

class ZIDIInputStreamBinaryConverterFourBytesToUnsignedCount : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterFourBytesToUnsignedCount()
        : ZIDIInputStreamBinaryConverter(kProbeTypeDigitalCount)
    {
    }
    uint64_t SizeInBytes() const override { return 4; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

class ZIDIInputStreamBinaryConverterFourBytesToSignedCount : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterFourBytesToSignedCount() : ZIDIInputStreamBinaryConverter(kProbeTypeRotary)
    {
    }
    uint64_t SizeInBytes() const override { return 4; }
    double GetValueFromPtr(const unsigned char* pField) override;
};

// Wraps a motion-detector converter: readings outside 20 to 60000 are no reading (NaN). It counts its
// values modulo N, which the older interface's stream resets at each start.
class ZIDIInputStreamBinaryConverterUndersample : public ZIDIInputStreamBinaryConverter
{
public:
    ZIDIInputStreamBinaryConverterUndersample(ZIDIInputStreamBinaryConverter* pWrapped, uint64_t nN)
        : ZIDIInputStreamBinaryConverter(kProbeTypeNone), m_pWrapped(pWrapped), m_nN(nN)
    {
    }
    void StartCollection() override { m_nCount = 0; }
    EProbeType ProbeType() const override { return m_pWrapped->ProbeType(); }
    uint64_t SizeInBytes() const override { return m_pWrapped->SizeInBytes(); }
    double GetValueFromPtr(const unsigned char* pField) override;

private:
    std::unique_ptr<ZIDIInputStreamBinaryConverter> m_pWrapped;
    uint64_t m_nN;
    uint64_t m_nCount = 0;
};

// A new converter for the probe type (the caller owns it); null, after an assertion, for any other type.
ZIDIInputStreamBinaryConverter* MakeInputStreamBinaryConverter(EProbeType eProbeType);
