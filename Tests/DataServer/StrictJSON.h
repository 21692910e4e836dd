#pragma once

#include <json/json.h>

#include <string>

// Whether a strict reader takes the bytes as one JSON document, and what it read.
bool ParsesStrictly(const std::string& sBody, Json::Value* pRoot = nullptr);
// What a strict reader reads of the bytes; null when it refuses them.
Json::Value ParseStrictJSON(const std::string& sBody);
