#pragma once

#include <cstdint>
#include <string>

// Base64 with the standard alphabet and "=" padding, no line breaks.
std::string base64_encode(const unsigned char* bytes_to_encode, std::uint32_t in_len);

// Decodes up to the first "=" or the first character outside the alphabet; never fails.
std::string base64_decode(const std::string& encoded_string);
