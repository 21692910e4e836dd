/*
 * Wraps the JSON library's strict reader, giving either a verdict with the value or the value
 * alone.
 */
#include "DataServer/StrictJSON.h"

#include <memory>

bool ParsesStrictly(const std::string& sBody, Json::Value* pRoot)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> pReader(builder.newCharReader());
    Json::Value root;
    std::string sErrors;
    const bool bOK = pReader->parse(sBody.data(), sBody.data() + sBody.size(), &root, &sErrors);
    // Copied even after a failure, so callers must check the result before using it.
    if (pRoot != nullptr)
        *pRoot = root;
    return bOK;
}

Json::Value ParseStrictJSON(const std::string& sBody)
{
    Json::Value root;
    return ParsesStrictly(sBody, &root) ? root : Json::Value();
}
