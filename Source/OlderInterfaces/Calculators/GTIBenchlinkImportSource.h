#pragma once

#include "OlderInterfaces/Calculators/GTICalculatorSourceCBL2.h"

// The data stored in the older interface, read with the CBL 2's numeric commands sent as the interface's
// command text on its own serial or USB port, its replies read as text.
class GTIBenchlinkImportSource : public GTICalculatorSourceCBL2
{
public:
    explicit GTIBenchlinkImportSource(GStdObject* pParent);

    const char* GetClassnameString() const override { return "GTIBenchlinkImportSource"; }
    int64_t InitDevice(GPortRef* pPortRef) override;
    int64_t SendCBL2Cmd(const std::vector<double>& vCommand) override;
    int64_t GetCBL2Response(std::vector<double>* pValues, std::string* pLabel) override;
    int64_t SendBenchlinkGet() override;

    int64_t WakeBenchlink(uint64_t nMilliseconds);

    static constexpr uint64_t kPollPauseMs = 75;
    static constexpr int32_t kCollectRounds = 10;
    static constexpr uint64_t kReadChunk = 1024;
    static constexpr long kSerialBaud = 38400;
    static constexpr long kSerialBufferSize = 6144;
};
