#pragma once

#include <cstdint>

// Message numbers. A message is a number and an untyped data pointer whose meaning the number fixes.
namespace GMsg
{
enum EMessage : int32_t
{
    kDebugTrace = 57,          // trace yourself; data: null, or a cppstring to trace
    kGetDecimalPointChar = 59, // data: address of a wide character that receives the decimal point
};
} // namespace GMsg
